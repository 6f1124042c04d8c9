#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace sheet::xls {

// The largest payload of one record; longer data goes on in CONTINUE records.
constexpr std::size_t kMaxRecordData = 8224;

// A BIFF8 record stream built in memory. Each record is a 16-bit type, a 16-bit payload
// length and the payload, all little-endian.
class BiffStream {
public:
    void begin(std::uint16_t type);
    void end();
    void emptyRecord(std::uint16_t type) {
        begin(type);
        end();
    }
    void u16Record(std::uint16_t type, std::uint16_t value) {
        begin(type);
        u16(value);
        end();
    }
    void f64Record(std::uint16_t type, double value) {
        begin(type);
        f64(value);
        end();
    }
    void u8(std::uint8_t v) { buf_.push_back(char(v)); }
    void u16(std::uint16_t v) {
        buf_.push_back(char(v & 0xFF));
        buf_.push_back(char(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(std::uint16_t(v & 0xFFFF));
        u16(std::uint16_t(v >> 16));
    }
    void f64(double v);
    void bytes(const char* data, std::size_t n) { buf_.append(data, n); }
    void zeros(std::size_t n) { buf_.append(n, '\0'); }

    std::size_t size() const { return buf_.size(); }
    // Position of the open record's header, and how much payload it holds so far.
    std::size_t recordStart() const { return start_; }
    std::size_t payloadSize() const { return buf_.size() - start_ - 4; }
    std::size_t room() const { return kMaxRecordData - payloadSize(); }

    void patchU32(std::size_t at, std::uint32_t v);
    std::uint32_t readU32(std::size_t at) const;
    void append(const BiffStream& other) { buf_ += other.buf_; }
    void reserve(std::size_t n) { buf_.reserve(n); }
    const std::string& data() const { return buf_; }
    std::string take() { return std::move(buf_); }

private:
    std::string buf_;
    std::size_t start_ = 0;
    bool open_ = false;
};

} // namespace sheet::xls
