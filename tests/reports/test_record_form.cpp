// The monthly record form: the standard form's cells, copies at a row offset, the header and
// the day grid on both kinds of form.
#include "../lib/locale_guard.h"
#include "reports/record_form/record_form.h"
#include "sheet/book.h"
#include "sheet/style.h"
#include "workhours/book_layout.h"

#include <gtest/gtest.h>

namespace {

using reports::FormCells;
using reports::RecordFormKind;

// Short names for the two form kinds; they choose the layout in every call below and tag failures
// through int(kind).
const RecordFormKind kStd = RecordFormKind::Standard;
const RecordFormKind kShip = RecordFormKind::Ship;

TEST(RecordForm, StandardTemplateHasItsPagesHourRowsAndCentredImo) {
    sheet::Book book;
    reports::BuildWorkRptTemplate(book);
    // Two printed pages over columns A to BC (1 to 55): rows 1 to 45 and rows 51 to 106, with rows
    // 46 to 50 left out between them; fitWidth 1 squeezes the 55 columns onto one page width.
    EXPECT_EQ(book.PrintArea(), QStringLiteral("Sheet1!$A$1:$BC$45,$A$51:$BC$106"));
    EXPECT_EQ(book.Page().fitWidth, 1);
    // Row 10, columns 36 to 40, centre across the selection, so the IMO written at R10C36 (see
    // HeaderCellsPerKind) centres over those five cells.
    for (int c = 36; c <= 40; ++c)
        EXPECT_EQ(book.CellStyle(1, 10, c).hAlign, sheet::HAlign::CenterAcross) << c;
    for (int row : {60, 96}) {
        // Hour n sits in column 2n, so hour 10 is in column 20 and hour 24 in column 48; the
        // template already holds 10 to 24 on both hour rows, 60 and 96.
        for (int n = 10; n <= 24; ++n)
            EXPECT_EQ(book.NumberSRC(1, row, 2 * n), n) << row << " " << n;
        for (int n = 1; n <= 9; ++n)
            EXPECT_EQ(book.TypeSRC(1, row, 2 * n), 0) << "written when the window loads";
    }
    // Every cell the program fills is empty in the template.
    const auto& c = FormCells(kStd);
    for (const reports::FormCell& cell :
         {c.company, c.company2, c.ship, c.imo, c.flag, c.crewName, c.rank, c.monthYear,
          c.watchkeeper, c.signOfficer, c.signOfficerTitle, c.master, c.crewSignature,
          c.flagSignature, c.crewPage2, c.rankPage2, c.tick1, c.tick2})
        EXPECT_EQ(book.TypeSRC(1, cell.row, cell.col), 0) << cell.row << "," << cell.col;
    // The 31 day rows, 65 to 95, over 54 columns; ASSERT stops at the first filled cell instead of
    // reporting up to 1674 failures.
    for (int d = 0; d < 31; ++d)
        for (int col = 1; col <= 54; ++col)
            ASSERT_EQ(book.TypeSRC(1, 65 + d, col), 0);
}

// The month workbook lays one copy of the form per crew member, 110 rows apart.
TEST(RecordForm, CopiesAtAnOffsetMatchTheFirstCopy) {
    // The reference copy, laid at row offset 0 on sheet 1 of its own book.
    sheet::Book single;
    reports::LayStandardRecordForm(single, 1, 0);
    sheet::Book blocks;
    blocks.SetNumSheets(2);
    // Three copies on sheet 2 at offsets 0, kStandardFormRows and twice that.
    for (int k = 0; k < 3; ++k)
        reports::LayStandardRecordForm(blocks, 2, k * reports::kStandardFormRows);
    EXPECT_EQ(blocks.Sheet(), 1) << "the current sheet is kept";
    for (int k = 0; k < 3; ++k) {
        const int b = k * reports::kStandardFormRows;
        for (int r = 1; r <= reports::kStandardFormRows; ++r)
            for (int col = 1; col <= reports::kFormColumns; ++col) {
                // Each copy must match the reference cell for cell, in its text and in its whole
                // style.
                ASSERT_EQ(blocks.TextSRC(2, b + r, col), single.TextSRC(1, r, col))
                    << "block " << k << " R" << r << "C" << col;
                ASSERT_EQ(blocks.CellStyle(2, b + r, col), single.CellStyle(1, r, col))
                    << "block " << k << " R" << r << "C" << col;
            }
        // The centred span of row 10 must move with each block, checked here at column 38 inside
        // 36 to 40.
        EXPECT_EQ(blocks.CellStyle(2, b + 10, 38).hAlign, sheet::HAlign::CenterAcross);
    }
}

TEST(RecordForm, HeaderCellsPerKind) {
    reports::RecordHeader h;
    // The doubled spaces in the ship and crew names are kept as written: the expected texts below
    // repeat them.
    h.ship = QStringLiteral("MV  NORTHERN STAR");
    h.imo = 9123456;
    h.flag = QStringLiteral("MALTA");
    h.crewName = QStringLiteral("SMITH   JOHN");
    h.rank = QStringLiteral("AB");
    h.monthYear = reports::MonthYearText(QStringLiteral("MARCH"), 2019);
    h.watchkeeper = true;
    h.signOfficer = QStringLiteral("OFFICER");
    h.signOfficerTitle = QStringLiteral("CH. OFFICER");
    h.master = QStringLiteral("MASTER NAME");
    h.dept = QStringLiteral("ENGINE DEPARTMENT");
    EXPECT_EQ(h.monthYear, QStringLiteral("MARCH / 2019"));

    struct Expect {
        int row, col;
        const char* text;
    };
    // The standard form has 18 cells: the flag twice, the crew name three times, the rank twice,
    // and the watchkeeper answer "YES" at R56C51.
    const Expect standard[] = {{10, 4, "MV  NORTHERN STAR"},
                               {10, 36, "9123456"},
                               {10, 50, "MALTA"},
                               {13, 7, "SMITH   JOHN"},
                               {13, 50, "AB"},
                               {16, 5, "MARCH / 2019"},
                               {56, 51, "YES"},
                               {32, 22, "OFFICER"},
                               {32, 47, "CH. OFFICER"},
                               {35, 14, "MASTER NAME"},
                               {35, 39, "SMITH   JOHN"},
                               {39, 44, "MALTA"},
                               {56, 7, "SMITH   JOHN"},
                               {56, 35, "AB"},
                               // Each page names the ship, the department and the month.
                               {16, 36, "ENGINE DEPARTMENT"},
                               {55, 7, "MV  NORTHERN STAR"},
                               {55, 35, "ENGINE DEPARTMENT"},
                               {55, 51, "MARCH / 2019"}};
    // The ship's form has 11 cells, with no department and no officer title, and its watchkeeper
    // answer sits in the header at R7C50.
    const Expect ship[] = {{5, 4, "MV  NORTHERN STAR"},
                           {5, 36, "9123456"},
                           {5, 50, "MALTA"},
                           {6, 7, "SMITH   JOHN"},
                           {6, 50, "AB"},
                           {7, 5, "MARCH / 2019"},
                           {7, 50, "YES"},
                           {56, 14, "OFFICER"},
                           {55, 14, "MASTER NAME"},
                           {55, 41, "SMITH   JOHN"},
                           {58, 51, "MALTA"}};
    // Each kind is paired with its expected cells and their count; the count below proves nothing
    // else was written.
    for (const auto& [kind, cells, count] : {std::tuple{kStd, standard, std::size(standard)},
                                             std::tuple{kShip, ship, std::size(ship)}}) {
        sheet::Book book;
        reports::WriteRecordHeader(book, 1, kind, 0, h);
        int written = 0;
        // The scan covers a whole 110-row block over 55 columns, so a cell of the other kind's
        // layout would raise the count.
        for (int r = 1; r <= 110; ++r)
            for (int c = 1; c <= 55; ++c)
                written += book.TypeSRC(1, r, c) != 0;
        EXPECT_EQ(written, int(count)) << "no cell of the other kind";
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(book.displayText(1, cells[i].row, cells[i].col),
                      QString::fromLatin1(cells[i].text))
                << int(kind) << " R" << cells[i].row << "C" << cells[i].col;
        // The IMO cell must report type 1; its text was compared above through displayText.
        EXPECT_EQ(book.TypeSRC(1, FormCells(kind).imo.row, FormCells(kind).imo.col), 1);

        // Clearing empties the header but leaves the tick cells alone.
        book.SetTextSRC(1, 15, 22, QStringLiteral("X"));
        // R15C22 is not among the expected cells of either kind, so the "X" placed there must
        // survive the clear.
        reports::ClearRecordHeader(book, 1, kind, 0);
        EXPECT_EQ(book.TextSRC(1, 15, 22), QStringLiteral("X"));
        EXPECT_EQ(book.TypeSRC(1, FormCells(kind).ship.row, FormCells(kind).ship.col), 0);
        EXPECT_EQ(book.TypeSRC(1, FormCells(kind).monthYear.row, FormCells(kind).monthYear.col), 0);
        // These are the standard form's department and page-2 cells; on the ship's form they were
        // never written, so the check holds for both kinds.
        for (auto [r, c] : {std::pair{16, 36}, {55, 7}, {55, 35}, {55, 51}})
            EXPECT_EQ(book.TypeSRC(1, r, c), 0) << int(kind) << " R" << r << "C" << c;
    }
    sheet::Book noWatch;
    h.watchkeeper = false;
    // A row offset of 110 moves the standard watchkeeper cell from row 56 to row 166, and a false
    // flag writes "NO".
    reports::WriteRecordHeader(noWatch, 1, kStd, 110, h);
    EXPECT_EQ(noWatch.TextSRC(1, 166, 51), QStringLiteral("NO"));
}

// Day grid: a worked half-hour shows "X" on the standard form and an empty cell on a ship's
// form, where a rested half-hour of a recorded day shows "X" (a day without records shows no
// rest); numbers lose their sign; remarks and spare rows are copied as they stand.
TEST(RecordForm, DayGridOnBothKinds) {
    // Source columns map to form columns three lower: date 4 to 1, half-hours 5 to 52 to 2 to 49,
    // then 53 to 57 to 50 to 54.
    sheet::Book source;
    const int first = 100;
    source.SetTextSRC(1, first, 4, QStringLiteral("01/03/2019"));
    source.SetTextSRC(1, first, 5, QStringLiteral("X"));  // 00:00-00:30 worked
    // Column 52 is the 48th half-hour (5 + 47). The ship's form shows it empty, because only an
    // empty, rested half-hour gets an "X" there.
    source.SetTextSRC(1, first, 52, QStringLiteral("?")); // odd text in a half-hour
    source.SetNumberSRC(1, first, 53, 0.5);
    // Expected at form column 51 as 23.5, with the sign dropped.
    source.SetNumberSRC(1, first, 54, -23.5);
    source.SetTextSRC(1, first, 55, QStringLiteral("In port"));
    source.SetNumberSRC(1, first, 56, 14);
    source.SetNumberSRC(1, first, 57, 77.25);
    // Day 2 dated without records: no rest to mark on either form.
    source.SetTextSRC(1, first + 1, 4, QStringLiteral("02/03/2019"));
    // Day 31 of a 30-day month: a spare row holding nothing.

    struct Case {
        RecordFormKind kind;
        int row;
        const char* halfHour1;  // grid column 2
        const char* halfHour2;  // grid column 3 (rest)
        const char* halfHour48; // grid column 49 ("?")
    } cases[] = {{kStd, 65, "X", "", "?"}, {kShip, 17, "", "X", ""}};
    for (const Case& c : cases) {
        sheet::Book form;
        std::vector<int> days;
        // The callback is handed each day the copy walks; it is called 31 times even though only
        // two days carry a date.
        reports::CopyMonthDays(source, first, form, 1, c.kind, 0,
                               [&](int d) { days.push_back(d); });
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(days.size(), 31u);
        EXPECT_EQ(form.TextSRC(1, c.row, 1), QStringLiteral("01/03/2019"));
        EXPECT_EQ(form.TextSRC(1, c.row, 2), QString::fromLatin1(c.halfHour1));
        EXPECT_EQ(form.TextSRC(1, c.row, 3), QString::fromLatin1(c.halfHour2));
        EXPECT_EQ(form.TextSRC(1, c.row, 49), QString::fromLatin1(c.halfHour48));
        EXPECT_EQ(form.NumberSRC(1, c.row, 50), 0.5);
        EXPECT_EQ(form.NumberSRC(1, c.row, 51), 23.5);
        EXPECT_EQ(form.TextSRC(1, c.row, 52), QStringLiteral("In port"));
        EXPECT_EQ(form.NumberSRC(1, c.row, 53), 14);
        EXPECT_EQ(form.NumberSRC(1, c.row, 54), 77.25);
        // Day 2's date is copied, but its 53 other cells must stay empty: an empty half-hour
        // counts as rest only on a recorded day.
        EXPECT_EQ(form.TextSRC(1, c.row + 1, 1), QStringLiteral("02/03/2019"));
        for (int col = 2; col <= 54; ++col)
            ASSERT_EQ(form.TypeSRC(1, c.row + 1, col), 0) << "day without records stays empty";
        for (int col = 1; col <= 54; ++col)
            ASSERT_EQ(form.TypeSRC(1, c.row + 30, col), 0) << "undated row stays empty";

        // Clearing at offset 0 must empty every grid column of the first day row on either kind.
        reports::ClearDayGrid(form, 1, c.kind, 0);
        for (int col = 1; col <= 54; ++col)
            ASSERT_EQ(form.TypeSRC(1, c.row, col), 0);
    }
}

// A book written on a computer that writes dates day first, printed on computers of other
// orders: the form's days are in this computer's order.
TEST(RecordForm, DaysInThisComputersOrder) {
    sheet::Book source;
    // DayRowOf is given this first year, 2019, to find the row of 1 March 2019.
    source.SetNumberSRC(1, 1, workhours::col::BookFirstYear, 2019);
    const int first = workhours::DayRowOf(2019, 2019, 3, 1);
    source.SetTextSRC(1, first, workhours::col::DayDate, QStringLiteral("01/03/2019"));
    for (const auto& [locale, march1] :
         {std::pair{"en_US", "03/01/2019"}, std::pair{"de_DE", "01.03.2019"},
          std::pair{"ja_JP", "2019/03/01"}}) {
        LocaleGuard guard(locale);
        sheet::Book form;
        reports::CopyMonthDays(source, first, form, 1, kStd, 0, {});
        // The day-first source text "01/03/2019" is rewritten in the order and separator of the
        // active locale.
        EXPECT_EQ(form.TextSRC(1, 65, 1), QString::fromLatin1(march1)) << locale;
        // Only 1 March is dated, so the next form row stays empty.
        EXPECT_EQ(form.TypeSRC(1, 66, 1), 0) << locale;
    }
}

TEST(RecordForm, HourNumbersOnBothKinds) {
    for (const RecordFormKind kind : {kStd, kShip}) {
        sheet::Book form;
        reports::WriteHourNumbers(form, 1, kind, 0);
        const auto& c = FormCells(kind);
        for (int n = 1; n <= 9; ++n) {
            // Both hour rows get labels 1 to 9 at columns 2 to 18.
            EXPECT_EQ(form.NumberSRC(1, c.hourRow1, 2 * n), n);
            EXPECT_EQ(form.NumberSRC(1, c.hourRow2, 2 * n), n);
            // Only the even column of each pair is written: hour 9 fills column 18 and column 19
            // stays empty.
            EXPECT_EQ(form.TypeSRC(1, c.hourRow1, 2 * n + 1), 0);
        }
    }
}

} // namespace
