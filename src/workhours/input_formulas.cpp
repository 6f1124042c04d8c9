/*
 * Writes the input grid's formulas and helper numbers. The formula builders return text in the
 * sheet's local syntax with the list separator passed in. BookWindowRows works out, for each day
 * row of the book in date order, the rows where its windows start. SetDayFormulas clears and
 * rewrites the work and rest formulas together with these helper rows and the week numbers;
 * SetBookWindowRows writes only the day counts and the helper rows, with no formulas.
 */
#include "workhours/input_formulas.h"

#include "sheet/book.h"
#include "sheet/cell_ref.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"

namespace workhours {

// Shown only when B and C both hold numbers. It gives 0 if BT holds a positive number, otherwise
// half the count of non-empty cells in E:AZ (columns 5-52), otherwise empty. For example, 20
// marked cells give 10 hours.
QString WorkHrsFormula(int row, const QString& s) {
    const QString r = QString::number(row);
    return QStringLiteral("If(Count(B") + r + s + QStringLiteral("C") + r + QStringLiteral(")>1") +
           s + QStringLiteral("If(BT") + r + QStringLiteral(">0") + s + QStringLiteral("0") + s +
           QStringLiteral("If(Counta(E") + r + QStringLiteral(":AZ") + r + QStringLiteral(")>0") +
           s + QStringLiteral("CountA(E") + r + QStringLiteral(":AZ") + r + QStringLiteral(")/2") +
           s + QStringLiteral("\"\"))") + s + QStringLiteral("\"\")");
}

// The tests come in the other order from the work formula: marked cells are tested first and give
// (48 - count) / 2, for example 20 marked cells give 14. A number in BT gives 24 only when no cell
// is marked.
QString RestHrsFormula(int row, const QString& s) {
    const QString r = QString::number(row);
    return QStringLiteral("If(Count(B") + r + s + QStringLiteral("C") + r + QStringLiteral(")>1") +
           s + QStringLiteral("IF(COUNTA(E") + r + QStringLiteral(":AZ") + r +
           QStringLiteral(")>0") + s + QStringLiteral("(48-Counta(E") + r + QStringLiteral(":AZ") +
           r + QStringLiteral("))/2") + s + QStringLiteral("IF(COUNT(BT") + r +
           QStringLiteral(")>0") + s + QStringLiteral("24") + s + QStringLiteral("\"\"))") + s +
           QStringLiteral("\"\")");
}

// GridErrorTotal sums the row-1 range CG1:CM1. Every other column sums its own day rows, except
// that column 91 sums MonthPeriodErrors' column. Each total shows empty when its range holds no
// number.
QString ErrorTotalFormula(int column, const QString& s) {
    QString range;
    if (column == col::GridErrorTotal)
        range = QStringLiteral("CG1:CM1");
    else {
        const QString letters =
            sheet::columnLetters(column == 91 ? col::MonthPeriodErrors : column);
        range = letters + QString::number(kFirstDayRow) + QLatin1Char(':') + letters +
                QString::number(kLastDayRow);
    }
    return QStringLiteral("If(Count(") + range + QStringLiteral(")>0") + s +
           QStringLiteral("SUM(") + range + QLatin1Char(')') + s + QStringLiteral("\"\")");
}

std::vector<DayWindowRows> BookWindowRows(int firstYear) {
    const std::vector<int> days = BookDayRows(firstYear);
    std::vector<DayWindowRows> out;
    out.reserve(days.size());
    // Goes n entries back in date order, not n rows, so it skips the spare rows after short
    // months; near the start it clamps to the first day row. For example, the third day's 7-back
    // gives kFirstDayRow.
    const auto back = [&](std::size_t i, std::size_t n) {
        return i >= n ? days[i - n] : kFirstDayRow;
    };
    for (std::size_t i = 0; i < days.size(); ++i)
        out.push_back({days[i], back(i, 6), back(i, 3), back(i, 7)});
    return out;
}

void SetTotalFormulas(sheet::Book& f1, const QString& listSep) {
    // One total per column from GridErrorTotal to 91, all on row 1.
    for (int c = col::GridErrorTotal; c <= 91; ++c)
        f1.SetFormulaLocalSRC(kSheet, 1, c, ErrorTotalFormula(c, listSep));
}

void SetDayFormulas(sheet::Book& f1, int firstYear, const QString& listSep) {
    // These columns are cleared first, because only rows that BookWindowRows lists are written
    // again.
    f1.ClearRange(kFirstDayRow, col::WorkHrs, kLastDayRow, col::RestHrs, 3);
    f1.ClearRange(kFirstDayRow, col::LeastRest24h, kLastDayRow, col::Exc7DMark, 3);
    f1.ClearRange(kFirstDayRow, col::WeekBackRow, kLastDayRow, col::SevenDayStartRow, 3);
    for (int i = 0; i < kBookYears; ++i)
        for (int month = 1; month <= 12; ++month)
            f1.SetNumberSRC(kSheet, MonthBlockRow(i, month), col::MonthDays,
                            DaysInMonthOf(firstYear + i, month));
    int dayCount = 0, weekCount = 0;
    for (const DayWindowRows& d : BookWindowRows(firstYear)) {
        // Weeks are counted across the whole book, not per month: every seventh listed day gets
        // the next week number, so the 14th day gets 2.
        const bool weekEnds = ++dayCount % 7 == 0;
        if (weekEnds)
            ++weekCount;
        f1.SetNumberSRC(kSheet, d.row, col::OwnRow, d.row);
        f1.SetFormulaLocalSRC(kSheet, d.row, col::WorkHrs, WorkHrsFormula(d.row, listSep));
        f1.SetFormulaLocalSRC(kSheet, d.row, col::RestHrs, RestHrsFormula(d.row, listSep));
        f1.SetNumberSRC(kSheet, d.row, col::SevenDayStartRow, d.sevenDayStart);
        f1.SetNumberSRC(kSheet, d.row, col::Opa90StartRow, d.opa90Start);
        f1.SetNumberSRC(kSheet, d.row, col::WeekBackRow, d.weekBack);
        if (weekEnds)
            f1.SetNumberSRC(kSheet, d.row, col::WeekNo, weekCount);
    }
}

void SetBookWindowRows(sheet::Book& workBook, int firstYear) {
    // Clears only the window-row columns and writes no formulas and no week numbers, so the other
    // columns of the workbook are left as they are.
    workBook.ClearRange(kFirstDayRow, col::Opa90StartRow, kLastDayRow, col::SevenDayStartRow, 3);
    for (int i = 0; i < kBookYears; ++i)
        for (int month = 1; month <= 12; ++month)
            workBook.SetNumberSRC(kSheet, MonthBlockRow(i, month), col::MonthDays,
                                  DaysInMonthOf(firstYear + i, month));
    for (const DayWindowRows& d : BookWindowRows(firstYear)) {
        workBook.SetNumberSRC(kSheet, d.row, col::OwnRow, d.row);
        workBook.SetNumberSRC(kSheet, d.row, col::SevenDayStartRow, d.sevenDayStart);
        workBook.SetNumberSRC(kSheet, d.row, col::Opa90StartRow, d.opa90Start);
    }
}

} // namespace workhours
