#include "workhours/templates/day_grid_layout.h"

#include "sheet/book.h"
#include "sheet/cell_ref.h"
#include "workhours/book_layout.h"

#include <QStringList>

namespace workhours {

namespace {
QString Range(int c1, int r1, int c2, int r2) {
    return sheet::columnLetters(c1) + QString::number(r1) + QLatin1Char(':') +
           sheet::columnLetters(c2) + QString::number(r2);
}

QString SumOf(int column, int first) {
    return QStringLiteral("=SUM(") + Range(column, first, column, first + kRowsPerMonth - 1) +
           QLatin1Char(')');
}
} // namespace

QString MonthTotalFormula(int column, int first) {
    const int last = first + kRowsPerMonth - 1;
    switch (column) {
    case col::MonthHasData:
        // Anything typed into the month: duty or sea/port numbers, hour marks, remarks, a
        // full rest mark. The hour formulas of a grid are left out on purpose.
        return QStringLiteral("=COUNT(%1)+COUNTA(%2)+COUNTA(%3)+COUNT(%4)")
            .arg(Range(col::DutyNo, first, col::SeaPort, last),
                 Range(col::FirstHalfHour, first, col::LastHalfHour, last),
                 Range(col::DayRemarks, first, col::DayRemarks, last),
                 Range(col::FullRest, first, col::FullRest, last));
    case col::MonthRestTotal:
        return SumOf(col::RestHrs, first);
    case col::MonthWorkTotal:
        return SumOf(col::WorkHrs, first);
    case col::MonthPeriodErrors:
        return SumOf(col::PeriodsNonConform, first);
    case col::MonthOpa90Breaches:
        return SumOf(col::Opa90Breach, first);
    default:
        break;
    }
    if (column >= col::MonthFlagCountFirst && column <= col::MonthFlagCountLast)
        return SumOf(col::FlagRest6 + column - col::MonthFlagCountFirst, first);
    return {};
}

QString Opa90BreachFormula(int row) {
    const QString cell = sheet::columnLetters(col::Opa90Rest) + QString::number(row);
    return QStringLiteral("=IF(COUNT(%1)>0,IF(%1<36,1,0),0)").arg(cell);
}

void LayDayGrid(sheet::Book& book) {
    // A template is the same book whatever the book held before.
    book.clearAll();
    book.SetRepaint(false);
    // Columns 1-60 fit the width of the input table's and the viewer's windows.
    book.SetColumnWidthRange(col::DayNo, col::SeaPort, 3 * 256);
    book.SetColumnWidthOf(col::DayDate, 9 * 256 + 128);
    book.SetColumnWidthRange(col::FirstHalfHour, col::LastHalfHour, 345);
    book.SetColumnWidthRange(col::WorkHrs, col::RestHrs, 5 * 256);
    // The remarks the exceptions leave and a comment of the 30 characters the table takes
    // show whole, in a smaller type.
    book.SetColumnWidthOf(col::DayRemarks, 21 * 256);
    book.SetColumnWidthOf(col::LeastRest24h, 5 * 256);
    // Seven days of rest reach 168: room for "167.5".
    book.SetColumnWidthOf(col::Rest7Days, 6 * 256);
    book.SetColumnWidthRange(col::Exc24Mark, col::Exc7DMark, 3 * 256);

    const QStringList labels = {QStringLiteral("Day"), QStringLiteral("Duty"),
                                QStringLiteral("S/P"), QStringLiteral("Date")};
    for (int c = 0; c < labels.size(); ++c)
        book.SetTextSRC(kSheet, 10, c + 1, labels[c]);
    for (int hour = 0; hour < 24; ++hour)
        book.SetTextSRC(kSheet, 9, col::FirstHalfHour + 2 * hour,
                        QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')));
    const QStringList results = {QStringLiteral("Work"),    QStringLiteral("Rest"),
                                 QStringLiteral("Remarks"), QStringLiteral("24Hrs"),
                                 QStringLiteral("7Days"),   QStringLiteral("Ex24"),
                                 QStringLiteral("Ex7D")};
    for (int c = 0; c < results.size(); ++c)
        book.SetTextSRC(kSheet, 10, col::WorkHrs + c, results[c]);
    book.SetSelection(9, 1, 10, col::Exc7DMark);
    book.SetFontBold(true);
    book.SetHAlign(int(sheet::HAlign::Center));
    book.SetSelection(kFirstDayRow, col::FirstHalfHour, kLastDayRow, col::LastHalfHour);
    book.SetHAlign(int(sheet::HAlign::Center));
    // A smaller mark fits the narrow half-hour columns.
    book.SetFontSize(7);
    book.SetSelection(kFirstDayRow, col::DayRemarks, kLastDayRow, col::DayRemarks);
    book.SetFontSize(7.5);

    // Every year in use carries a mark; a book or year without it is skipped by the readers.
    book.SetNumberSRC(kSheet, 1, col::YearMark, 1);
    for (int i = 0; i < kBookYears; ++i)
        book.SetNumberSRC(kSheet, MonthBlockRow(i, 1), col::YearMark, 1);

    for (int i = 0; i < kBookYears; ++i)
        for (int month = 1; month <= 12; ++month) {
            const int first = MonthBlockRow(i, month);
            for (int c : {col::MonthHasData, col::MonthRestTotal, col::MonthWorkTotal, 85, 86, 87,
                          88, 89, 90, col::MonthPeriodErrors, col::MonthOpa90Breaches})
                book.SetFormulaSRC(kSheet, first, c, MonthTotalFormula(c, first));
        }
    for (int row = kFirstDayRow; row <= kLastDayRow; ++row)
        book.SetFormulaSRC(kSheet, row, col::Opa90Breach, Opa90BreachFormula(row));
    book.SetSelection(1, 1, 1, 1);
    book.SetActiveCell(1, 1);
    book.SetRepaint(true);
}

} // namespace workhours
