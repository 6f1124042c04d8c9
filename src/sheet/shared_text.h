#pragma once

#include <QString>

#include <atomic>
#include <utility>

namespace sheet {

inline const QString kNoText; // what a cell without a text reads

// A cell's text, held once on the heap and counted, so that the cells holding one string of a
// file (a work mark repeated thousands of times) share it, and a cell stays small.
class SharedText {
    struct Box {
        std::atomic<int> refs;
        const QString text;
    };

public:
    static constexpr qsizetype kHeapBytes = sizeof(Box); // besides the string's own
    SharedText() = default;                              // holds no text
    explicit SharedText(const QString& text) : box_(new Box{{1}, text}) {}
    SharedText(const SharedText& other) noexcept : box_(other.box_) { retain(); }
    SharedText(SharedText&& other) noexcept : box_(other.box_) { other.box_ = nullptr; }
    SharedText& operator=(SharedText other) noexcept {
        std::swap(box_, other.box_);
        return *this;
    }
    ~SharedText() { release(); }

    bool isNull() const { return box_ == nullptr; }
    const QString& text() const { return box_ ? box_->text : kNoText; }

private:
    void retain() const {
        if (box_)
            box_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void release() {
        if (box_ && box_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete box_;
    }

    Box* box_ = nullptr;
};

} // namespace sheet
