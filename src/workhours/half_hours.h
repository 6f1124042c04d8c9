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

// What a half-hour cell holds. Every rule of both copies reads it one way (WorkCells below):
// the program marks work with "X", but a book written elsewhere may hold other marks, and the
// day's work and rest hours count every cell that holds anything as work.
enum class Slot : std::uint8_t { Empty, Number, Text };

// The 48 half-hour cells of a day; index 0 is column 5 (00:00-00:30).
using DaySlots = std::array<Slot, 48>;

DaySlots ReadDaySlots(const sheet::Book& book, int row);
DaySlots EmptyDaySlots();

// '0' rest, '1' work.
inline char KindBit(Slot s) {
    return s == Slot::Empty ? '0' : '1';
}

// The slot of half-hour column c (5-52) of a day.
inline Slot SlotAt(const DaySlots& day, int c) {
    return day[std::size_t(c - 5)];
}

// The same 48 cells as bit masks, bit k for column 5 + k, so that a window is a shift and a
// count instead of a walk over cells.
struct DayBits {
    static constexpr std::uint64_t kAll = (std::uint64_t(1) << 48) - 1;
    std::uint64_t text = 0;   // a text (any mark) or an error value
    std::uint64_t number = 0; // a number or a truth value
};

// The one reading of a half-hour cell, in every window, run and period of both copies of the
// rules: a cell that holds anything is work, only an empty cell is rest. It agrees with the
// day's work and rest hours (column 53 and 54 count the cells that hold anything), so a day's
// windows never find more rest than the day itself holds.
inline std::uint64_t WorkCells(const DayBits& day) {
    return (day.text | day.number) & DayBits::kAll;
}
inline std::uint64_t RestCells(const DayBits& day) {
    return DayBits::kAll & ~WorkCells(day);
}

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
