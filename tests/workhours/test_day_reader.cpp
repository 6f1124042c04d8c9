// The day reader the checks share: what it reads of a day row, and that rows it keeps apart
// never give each other's cells.
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/values_read.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/half_hours.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

using namespace workhours;

namespace {

// Turns a half-hour column into its bit of a DayBits mask, counted from col::FirstHalfHour: the
// first half-hour column gives 1 and the fourth gives 1 << 3 = 8. The offset must lie from 0 to 63
// for the shift to be defined.
constexpr std::uint64_t Bit(int halfHourCol) {
    return std::uint64_t(1) << (halfHourCol - col::FirstHalfHour);
}

// Each kind of rest-hours cell is read. A number, zero included, is a recorded day with its value.
// The text "13" is unrecorded and reads 0. A formula counts by its result, so TRUE gives 1 hour
// unrecorded, while A1+7 with A1 empty gives a recorded 7. An empty-text formula and an untouched
// row give nothing.
TEST(DayReader, ReadsRestHoursAsTheRulesDo) {
    sheet::Book grid;
    grid.SetNumberSRC(kSheet, 11, col::RestHrs, 13.5);
    grid.SetNumberSRC(kSheet, 12, col::RestHrs, 0); // worked round the clock
    grid.SetTextSRC(kSheet, 13, col::RestHrs, QStringLiteral("13"));
    grid.SetFormulaLocalSRC(kSheet, 14, col::RestHrs, QStringLiteral("TRUE"));
    grid.SetFormulaLocalSRC(kSheet, 15, col::RestHrs, QStringLiteral("A1+7"));
    grid.SetFormulaLocalSRC(kSheet, 16, col::RestHrs, QStringLiteral("\"\""));
    const struct {
        int row;
        bool recorded;
        double hours;
    } cases[] = {{11, true, 13.5}, {12, true, 0},  {13, false, 0}, {14, false, 1},
                 {15, true, 7},    {16, false, 0}, {17, false, 0}};
    HalfHourReader days(grid);
    // The second pass asks the same rows again, so whatever the reader keeps from the first
    // answers must give them back unchanged.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : cases) {
            SCOPED_TRACE(c.row);
            EXPECT_EQ(days.rest(c.row).recorded, c.recorded);
            EXPECT_DOUBLE_EQ(days.rest(c.row).hours, c.hours);
        }
}

// Text of any case or length, a formula's text result and the error of 1/0 all land in the text
// mask, and the number 1 lands in the number mask. WorkCells joins the two, and RestCells is every
// other bit of kAll.
TEST(DayReader, EveryCellThatHoldsAnythingIsWork) {
    sheet::Book grid;
    grid.SetTextSRC(kSheet, 20, 5, QStringLiteral("X"));
    grid.SetTextSRC(kSheet, 20, 6, QStringLiteral("x"));
    grid.SetTextSRC(kSheet, 20, 7, QStringLiteral("XX"));
    grid.SetNumberSRC(kSheet, 20, 8, 1);
    grid.SetFormulaLocalSRC(kSheet, 20, 9, QStringLiteral("\"X\""));
    grid.SetFormulaLocalSRC(kSheet, 20, 10, QStringLiteral("1/0"));
    grid.SetTextSRC(kSheet, 20, 52, QStringLiteral("X"));
    HalfHourReader days(grid);
    const DayBits bits = days.day(20);
    EXPECT_EQ(bits.text, Bit(5) | Bit(6) | Bit(7) | Bit(9) | Bit(10) | Bit(52));
    EXPECT_EQ(bits.number, Bit(8));
    const std::uint64_t marked = Bit(5) | Bit(6) | Bit(7) | Bit(8) | Bit(9) | Bit(10) | Bit(52);
    EXPECT_EQ(WorkCells(bits), marked);
    EXPECT_EQ(RestCells(bits), DayBits::kAll & ~marked);
    // Row 21 was never written, so every half-hour of it reads as rest.
    EXPECT_EQ(WorkCells(days.day(21)), 0u);
}

TEST(DayReader, RowsSharingAPlaceKeepTheirOwnCells) {
    sheet::Book grid;
    // Far enough apart to share a place in the reader whatever its size.
    const int rows[] = {11, 11 + 16, 11 + 32, 11 + 64, 11 + 128};
    // Each row gets its own rest hours, 10 to 14, and its own single marked half-hour, so an
    // answer taken from another row shows up as a wrong number or a wrong bit.
    for (int i = 0; i < 5; ++i) {
        grid.SetNumberSRC(kSheet, rows[i], col::RestHrs, i + 10);
        grid.SetTextSRC(kSheet, rows[i], col::FirstHalfHour + i, QStringLiteral("X"));
    }
    HalfHourReader days(grid);
    for (int pass = 0; pass < 2; ++pass)
        for (int i : {0, 3, 1, 4, 2, 0}) {
            SCOPED_TRACE(rows[i]);
            EXPECT_DOUBLE_EQ(days.rest(rows[i]).hours, i + 10);
            EXPECT_EQ(WorkCells(days.day(rows[i])), Bit(col::FirstHalfHour + i));
            EXPECT_DOUBLE_EQ(days.rest(rows[i]).hours, i + 10);
        }
}

// A look at a workbook that keeps the rest hours: the checks' own readers of cells read them,
// and refuse every cell left out, as the book's accessors do, rather than read it as blank.
TEST(DayReader, ALookRefusesTheCellsItLeftOut) {
    sheet::Book grid;
    grid.SetNumberSRC(kSheet, 11, col::RestHrs, 14);
    grid.SetNumberSRC(kSheet, 11, col::WorkHrs, 10);
    grid.SetTextSRC(kSheet, 11, col::FirstHalfHour, QStringLiteral("X"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crew.c01"));
    grid.Write(path, sheet::kFileTypeOwn);
    static const sheet::CellsToKeep restHours{
        .sheet = kSheet, .wholeRows = 2, .columns = {col::RestHrs}};
    const sheet::ValuesRead look = sheet::ReadValues(path, grid.locale(), restHours);
    const sheet::Book& book = *look.book;
    EXPECT_TRUE(IsRecordedDay(book, 11));
    EXPECT_DOUBLE_EQ(NumberAt(book, 11, col::RestHrs), 14);
    EXPECT_DOUBLE_EQ(HalfHourReader(book).rest(11).hours, 14);
    EXPECT_THROW(NumberAt(book, 11, col::WorkHrs), sheet::CellNotRead);
    // Row 12's work hours were never written, yet the look still refuses them: a left-out cell
    // throws whether or not it held anything.
    EXPECT_THROW(HoldsNumber(book, 12, col::WorkHrs), sheet::CellNotRead);
    EXPECT_THROW(IsBlank(book, 11, col::FirstHalfHour), sheet::CellNotRead);
    EXPECT_THROW(ReadDayBits(book, 11), sheet::CellNotRead);
    EXPECT_THROW(HalfHourReader(book).day(11), sheet::CellNotRead);
}

} // namespace
