/*
 * Builds a synthetic crew-hours book for the sheet benchmarks, with one row per day from kFirstRow
 * to kLastRow. Each day row holds a date serial, a weekday, "X" marks in the half-hour columns,
 * two hour formulas and a few plain numbers. Each month's first row gets that month's totals.
 * buildCrewBook runs the steps in a fixed order with repainting off: selection-based formatting,
 * headings, day rows, then month totals. The helpers agree on the layout only through the header's
 * row and column constants.
 */
#include "crew_book_fixture.h"

#include "sheet/cell_ref.h"

#include <QDate>

namespace crewbook {

namespace {
using sheet::Book;

QString column(int col) {
    return sheet::columnLetters(col);
}

// Every Set* call styles whatever range the last SetSelection chose. Moving a line across a
// SetSelection therefore moves its format onto another block.
void formatBlocks(Book& b) {
    b.SetSelection(kFirstRow, kDateCol, kLastRow, kDateCol);
    b.SetNumberFormat(QStringLiteral("0"));
    b.SetHAlign(3);
    b.SetSelection(kFirstRow, kFirstHalfHourCol, kLastRow, kFirstHalfHourCol + kHalfHours - 1);
    b.SetBorder(1, 1, 1, 1, 1, sheet::bgr(128, 128, 128));
    b.SetHAlign(3);
    b.ProtectSelection(false, false);
    b.SetSelection(kFirstRow, kWorkCol, kLastRow, kRestCol);
    b.SetNumberFormat(QStringLiteral("0.0"));
    b.SetPattern(1, sheet::bgr(220, 220, 240), sheet::bgr(220, 220, 240));
    b.SetSelection(kFirstRow, kFirstNumberCol, kLastRow, kLastUsedCol);
    b.SetNumberFormat(QStringLiteral("0.00"));
    b.ProtectSelection(false, false);
    b.SetSelection(kFirstRow, kMonthWorkCol, kLastRow, kMonthRestCol);
    b.SetFontBold(true);
    for (int c = kFirstHalfHourCol; c < kFirstHalfHourCol + kHalfHours; ++c)
        b.SetColumnWidthOf(c, 420);
    b.SetColHidden(kMonthRestCol + 1, true);
}

// Row 10 gets an hour label over every second half-hour column, so hour 5 becomes "05" at column 3
// + 10 = 13. Row 5 of the two month-total columns sums those columns over all day rows, where only
// month first rows hold values.
void fillHeadings(Book& b) {
    b.SetTextSRC(1, 1, 1, QStringLiteral("Record of hours of work and rest"));
    b.SetTextSRC(1, 2, 1, QStringLiteral("Name"));
    b.SetTextSRC(1, 2, 3, QStringLiteral("Anna Example"));
    b.SetTextSRC(1, 3, 1, QStringLiteral("Rank"));
    b.SetTextSRC(1, 3, 3, QStringLiteral("Second officer"));
    b.SetNumberSRC(1, 4, 3, 1234567);
    for (int h = 0; h < 24; ++h)
        b.SetTextSRC(1, 10, kFirstHalfHourCol + 2 * h,
                     QStringLiteral("%1").arg(h, 2, 10, QChar(u'0')));
    b.SetFormulaSRC(
        1, 5, kMonthWorkCol,
        QStringLiteral("=SUM(%1%2:%1%3)").arg(column(kMonthWorkCol)).arg(kFirstRow).arg(kLastRow));
    b.SetFormulaSRC(
        1, 5, kMonthRestCol,
        QStringLiteral("=SUM(%1%2:%1%3)").arg(column(kMonthRestCol)).arg(kFirstRow).arg(kLastRow));
}

// The date is stored as a day count from the spreadsheet serial epoch. The weekday comes from the
// C locale, so it does not follow the system language.
void fillDay(Book& b, int row, const QDate& day) {
    const int serial = int(QDate(1899, 12, 30).daysTo(day));
    b.SetNumberSRC(1, row, kDateCol, serial);
    b.SetTextSRC(1, row, kWeekdayCol, QLocale::c().dayName(day.dayOfWeek(), QLocale::ShortFormat));
    // Watches of four hours twice a day, shifted now and then, plus some day work.
    const int shift = (row / 7) % 3;
    for (int k = 0; k < kHalfHours; ++k) {
        const int hour = k / 2;
        // The +24 keeps the left operand of % non-negative, since hour - 8 can be -8. Shift 0
        // marks hours 0-3 and 12-15, shift 1 marks 4-7 and 16-19, and shift 2 marks 8-11 and
        // 20-23.
        const bool watch = (hour - 4 * shift + 24) % 12 < 4;
        // Row 20 has shift 2 and is a fifth row, so it gets 16 watch marks plus 4 here. The
        // formulas then give 10 hours of work and 14 of rest. Under shift 0 these hours already
        // lie in a watch.
        const bool dayWork = row % 5 == 0 && hour >= 13 && hour < 15;
        if (watch || dayWork)
            b.SetTextSRC(1, row, kFirstHalfHourCol + k, QStringLiteral("X"));
    }
    const QString first = column(kFirstHalfHourCol),
                  last = column(kFirstHalfHourCol + kHalfHours - 1);
    // arg(first, last) fills %1 and %2, then arg(row) fills %3 at both ends of the range.
    b.SetFormulaSRC(1, row, kWorkCol,
                    QStringLiteral("=COUNTA($%1%3:$%2%3)/2").arg(first, last).arg(row));
    b.SetFormulaSRC(1, row, kRestCol, QStringLiteral("=24-%1%2").arg(column(kWorkCol)).arg(row));
    b.SetNumberSRC(1, row, kFirstNumberCol, row % 4 == 0 ? 1.5 : 0);
    b.SetNumberSRC(1, row, kFirstNumberCol + 1, serial + 0.5);
    b.SetNumberSRC(1, row, kFirstNumberCol + 2, row % 3);
    if (row % 10 == 0)
        b.SetTextSRC(1, row, kFirstNumberCol + 3, QStringLiteral("Port stay"));
}

// The loop walks one row past the last day so the final month also closes. A row closes the month
// before it when its date is a 1st or it is that extra row. With start on a 1st and a 31-day first
// month, row 42 closes it, so row 11 gets =SUM(AY11:AY41).
void fillMonthTotals(Book& b, const QDate& start) {
    int monthFirstRow = kFirstRow;
    for (int row = kFirstRow; row <= kLastRow + 1; ++row) {
        const QDate day = start.addDays(row - kFirstRow);
        const bool monthEnds = row == kLastRow + 1 || day.day() == 1;
        if (!monthEnds || row == kFirstRow)
            continue;
        for (auto [total, source] :
             {std::pair{kMonthWorkCol, kWorkCol}, std::pair{kMonthRestCol, kRestCol}})
            b.SetFormulaSRC(1, monthFirstRow, total,
                            QStringLiteral("=SUM(%1%2:%1%3)")
                                .arg(column(source))
                                .arg(monthFirstRow)
                                .arg(row - 1));
        monthFirstRow = row;
    }
}
} // namespace

// start must be the same date as the one fillMonthTotals uses, or the month totals cut at the
// wrong rows.
void buildCrewBook(Book& b) {
    b.SetRepaint(false);
    b.SetSheetName(1, QStringLiteral("Sheet1"));
    formatBlocks(b);
    fillHeadings(b);
    const QDate start(2021, 1, 1);
    for (int row = kFirstRow; row <= kLastRow; ++row)
        fillDay(b, row, start.addDays(row - kFirstRow));
    fillMonthTotals(b, start);
    b.SetMinRow(kFirstRow);
    b.SetMaxRow(kLastRow);
    b.SetMaxCol(kLastCol);
    b.SetPrintArea(QStringLiteral("$A$1:$CH$45"));
    // The cursor lands on the last day, and the view starts 20 rows above it.
    b.SetActiveCell(kLastRow, kFirstHalfHourCol);
    b.SetTopRow(kLastRow - 20);
    b.SetRepaint(true);
}

} // namespace crewbook
