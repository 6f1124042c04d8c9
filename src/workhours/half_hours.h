#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace sheet {
class Book;
}

namespace workhours {

// What a half-hour cell holds. The rules read it in three ways: by its text (empty is
// rest, anything else work), by its kind (a number is left out of a window) and by the
// work mark itself (only "X" is work).
enum class Slot : std::uint8_t { Empty, Number, Text, MarkX };

// The 48 half-hour cells of a day; index 0 is column 5 (00:00-00:30).
using DaySlots = std::array<Slot, 48>;

DaySlots ReadDaySlots(const sheet::Book& book, int row);
DaySlots EmptyDaySlots();

inline bool IsRestByText(Slot s) {
    return s == Slot::Empty;
}
inline bool IsWorkByMark(Slot s) {
    return s == Slot::MarkX;
}
inline bool HoldsTextSlot(Slot s) {
    return s == Slot::Text || s == Slot::MarkX;
}
// '0' rest, '1' work, or 0 for a cell left out of a window.
inline char KindBit(Slot s) {
    switch (s) {
    case Slot::Empty:
        return '0';
    case Slot::Text:
    case Slot::MarkX:
        return '1';
    case Slot::Number:
        break;
    }
    return 0;
}

// The slot of half-hour column c (5-52) of a day.
inline Slot SlotAt(const DaySlots& day, int c) {
    return day[std::size_t(c - 5)];
}

// The same 48 cells as bit masks, bit k for column 5 + k, so that a window is a shift and a
// count instead of a walk over cells.
struct DayBits {
    static constexpr std::uint64_t kAll = (std::uint64_t(1) << 48) - 1;
    std::uint64_t text = 0;   // a text or an error value: work when read by text
    std::uint64_t number = 0; // a number or a truth value: left out of a window's text
    std::uint64_t mark = 0;   // the work mark "X" (a part of text)
    // Empty cells: rest when read by text.
    std::uint64_t empty() const { return kAll & ~(text | number); }
};

DayBits ReadDayBits(const sheet::Book& book, int row);
DayBits BitsOf(const DaySlots& day);

// Bits 0 to n - 1.
constexpr std::uint64_t LowBits(int n) {
    return n <= 0 ? 0 : n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
}
inline int CountBits(std::uint64_t bits) {
    return std::popcount(bits);
}

// A day's rest hours (column 54) as the rules read them.
struct DayRest {
    bool recorded = false; // the cell holds a number: the day has a rest record
    double hours = 0;      // that number; 0 for anything else
};

// Reads each day row's half-hours and rest hours once for checks that write neither. It
// keeps the rows read last, enough for one day's check and for a walk through the book in
// date order (a 7-day window with the spare rows after a short month).
class HalfHourReader {
public:
    explicit HalfHourReader(const sheet::Book& grid) : grid_(grid) {}
    const sheet::Book& grid() const { return grid_; }
    DayBits day(int row);
    DayRest rest(int row);

private:
    struct Entry {
        int row = 0;
        bool hasBits = false;
        bool hasRest = false;
        DayBits bits;
        DayRest rest;
    };
    Entry& entry(int row);
    const sheet::Book& grid_;
    std::array<Entry, 16> recent_{};
};

} // namespace workhours
