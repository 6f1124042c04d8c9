/*
 * Reads the 48 half-hour cells of a day row in two forms: an array of slot kinds, and two bit
 * masks (number-like and text-like) built straight from the row's stored cells. HalfHourReader
 * caches the masks and rest-hour readings per row in a 16-place table chosen by the row, so a
 * check reads each row from the book once. Its cache is only right while nothing writes those
 * cells during the reader's life.
 */
#include "workhours/half_hours.h"

#include "sheet/book.h"
#include "sheet/sheet_data.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"

#include <algorithm>
#include <vector>

namespace workhours {

namespace {
Slot SlotOf(const sheet::Value& v) {
    // Truth values count as numbers and errors as text, the same split ReadDayBits makes.
    if (v.isNumber() || v.isBool())
        return Slot::Number;
    if (v.isText() || v.isError())
        return Slot::Text;
    return Slot::Empty;
}

void SetBit(DayBits& bits, std::size_t k, Slot s) {
    const std::uint64_t bit = std::uint64_t(1) << k;
    switch (s) {
    case Slot::Empty:
        break;
    case Slot::Number:
        bits.number |= bit;
        break;
    case Slot::Text:
        bits.text |= bit;
        break;
    }
}
} // namespace

DaySlots ReadDaySlots(const sheet::Book& book, int row) {
    DaySlots cells = EmptyDaySlots();
    // Rows above the first day row give an all-empty day.
    if (row < kFirstDayRow)
        return cells;
    for (int c = col::FirstHalfHour; c <= col::LastHalfHour; ++c)
        cells[std::size_t(c - col::FirstHalfHour)] = SlotOf(book.value(kSheet, row, c));
    return cells;
}

DaySlots EmptyDaySlots() {
    DaySlots cells;
    cells.fill(Slot::Empty);
    return cells;
}

DayBits ReadDayBits(const sheet::Book& book, int row) {
    DayBits bits;
    if (row < kFirstDayRow)
        return bits;
    if (book.Kept())
        for (int c = col::FirstHalfHour; c <= col::LastHalfHour; ++c)
            RefuseLeftOut(book, row, c);
    const sheet::SheetData& sheet = book.sheetData(kSheet);
    // A row past the stored rows has no cells, so it gives no marks.
    if (row > sheet.usedRowCount())
        return bits;
    // The row's cells side by side; a formula whose result is out of date is brought up to
    // date first.
    const std::vector<sheet::Cell>& cells = sheet.rows[std::size_t(row - 1)];
    // A stored row may be shorter than 52 cells; columns past its end stay unset and count as
    // empty. The vector is zero-based, so column c sits at index c - 1.
    const int last = std::min(col::LastHalfHour, int(cells.size()));
    // Sorted by kind without a branch on it, so that the cells' loads overlap.
    for (int c = col::FirstHalfHour; c <= last; ++c) {
        const sheet::Cell& cell = cells[std::size_t(c - 1)];
        const sheet::ValueKind kind =
            cell.formula && cell.dirty ? ValueAt(book, row, c).kind : cell.kind();
        // Column 5 sets bit 0 and column 52 sets bit 47.
        const std::uint64_t bit = std::uint64_t(1) << (c - col::FirstHalfHour);
        bits.number |=
            kind == sheet::ValueKind::Number || kind == sheet::ValueKind::Boolean ? bit : 0;
        bits.text |= kind == sheet::ValueKind::Text || kind == sheet::ValueKind::Error ? bit : 0;
    }
    return bits;
}

DayBits BitsOf(const DaySlots& day) {
    DayBits bits;
    for (std::size_t k = 0; k < day.size(); ++k)
        SetBit(bits, k, day[k]);
    return bits;
}

HalfHourReader::Entry& HalfHourReader::entry(int row) {
    // One place per row, chosen by the row: rows a walk needs together never share one.
    Entry& e = recent_[std::size_t(unsigned(row) % recent_.size())];
    if (e.row != row) {
        e = Entry{};
        e.row = row;
    }
    return e;
}

DayBits HalfHourReader::day(int row) {
    Entry& e = entry(row);
    // Masks and rest are filled lazily and separately, so a row read only for its rest never reads
    // its half-hours.
    if (!e.hasBits) {
        e.bits = ReadDayBits(grid_, row);
        e.hasBits = true;
    }
    return e.bits;
}

DayRest HalfHourReader::rest(int row) {
    Entry& e = entry(row);
    if (!e.hasRest) {
        e.rest = {IsRecordedDay(grid_, row), NumberAt(grid_, row, col::RestHrs)};
        e.hasRest = true;
    }
    return e.rest;
}

} // namespace workhours
