#pragma once

#include <array>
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

} // namespace workhours
