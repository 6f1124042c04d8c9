#include "reports/nonconformance/month_errors.h"

#include "lib/dates.h"
#include "lib/notices.h"
#include "reports/nonconformance/error_table_context.h"
#include "reports/nonconformance/error_table_layout.h"
#include "reports/rounding.h"
#include "sheet/error.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/rest_periods.h"

namespace reports {

namespace {

using namespace errtable;
namespace wh = workhours::col;

constexpr double kOpa90Limit = 36;

// Source column of the crew workbook and its column in the table, in the order they are
// copied.
struct ColumnPair {
    int source;
    int table;
};
constexpr ColumnPair kPairs[] = {
    {wh::WorkHrs, col::WorkHrs},
    {wh::RestHrs, col::RestHrs},
    {wh::LeastRest24h, col::LeastRest24h},
    {wh::Rest7Days, col::Rest7Days},
    {wh::FlagRest6, col::FlagRest6},
    {wh::FlagRest10, col::FlagRest10},
    {wh::FlagWork14, col::FlagWork14},
    {wh::FlagAny24h, col::FlagAny24h},
    {wh::FlagRest77, col::FlagRest77},
    {wh::FlagBack24h, col::FlagBack24h},
    {wh::PeriodCount, col::PeriodCount},
    {wh::PeriodLongest, col::Longest},
    {wh::PeriodSecond, col::Second},
    {wh::PeriodThird, col::Third},
    {wh::PeriodsNonConform, col::PeriodFlag},
    {wh::Exc24Flag, col::Exc24Flag},
    {wh::Exc7DFlag, col::Exc7DFlag},
    {wh::Opa90Rest, col::Opa90Rest},
};

bool HoldsNumber(int type) {
    return type == 1 || type == -1;
}
bool HoldsText(int type) {
    return type == 2 || type == -2;
}

// What decides a day's period marks, read from the source row before its pairs are copied.
struct DayPeriods {
    bool periodsBreak; // the day's rest-period mark (column 100)
    bool exception24h; // a 24-hour exception applies: its division decides the marks
    double third;      // the third period, which the exception's division counts too
};

// The mark a copied number gets, by the workbook column it came from. Periods are marked only
// on a day that breaks the rest-period rule in force: a 24-hour exception within its limits is
// none, and on an excepted day the marks follow the exception's division.
void ApplyMark(sheet::Book& table, int row, int source, double v, const DayPeriods& day) {
    const int sh = kTableSheet;
    const double longest = table.NumberSRC(sh, row, col::Longest);
    const double second = table.NumberSRC(sh, row, col::Second);
    const auto marks = [&](double l, double s, double t) {
        return workhours::MarkedPeriods(l, s, t, day.periodsBreak, day.exception24h);
    };
    switch (source) {
    case wh::PeriodLongest:
        table.SetTextSRC(sh, row, col::LongestMark, MarkText(v, marks(v, 0, 0).longest));
        break;
    case wh::PeriodSecond:
        table.SetTextSRC(sh, row, col::SecondMark,
                         v == 0 ? QString() : MarkText(v, marks(longest, v, day.third).second));
        break;
    case wh::PeriodThird:
        if (v >= 0)
            table.SetTextSRC(sh, row, col::ThirdMark,
                             v == 0 ? QString() : MarkText(v, marks(longest, second, v).third));
        break;
    case wh::Exc24Flag:
        if (v > 0)
            table.SetTextSRC(sh, row, col::Exc24Mark, QStringLiteral("X"));
        break;
    case wh::Exc7DFlag:
        if (v > 0)
            table.SetTextSRC(sh, row, col::Exc7DMark, QStringLiteral("X"));
        break;
    case wh::Opa90Rest:
        if (shell::state().Opa90Mode > 0)
            table.SetTextSRC(sh, row, col::Opa90Mark,
                             v >= kOpa90Limit ? QStringLiteral("OK") : MarkText(v, true));
        break;
    default:
        break;
    }
}

void CopyDay(const sheet::Book& book, int src, sheet::Book& table, int row) {
    const int ws = workhours::kSheet;
    // In this computer's form, whatever computer wrote the book.
    const QString date = workhours::DayRowDateText(book, src);
    if (!date.isEmpty())
        table.SetTextSRC(kTableSheet, row, col::Date, date);
    // A recorded day holds its rest hours as a number, 0 for a day worked round the clock.
    if (!HoldsNumber(book.TypeSRC(ws, src, wh::RestHrs)))
        return;
    const auto number = [&](int c) {
        return HoldsNumber(book.TypeSRC(ws, src, c)) ? double(float(book.NumberSRC(ws, src, c)))
                                                     : 0.0;
    };
    const DayPeriods periods{number(wh::PeriodsNonConform) > 0, number(wh::Exc24Flag) > 0,
                             number(wh::PeriodThird)};
    for (const ColumnPair& pair : kPairs) {
        const int type = book.TypeSRC(ws, src, pair.source);
        if (HoldsText(type)) {
            table.SetTextSRC(kTableSheet, row, pair.table, book.TextSRC(ws, src, pair.source));
            continue;
        }
        if (!HoldsNumber(type) && pair.source != wh::PeriodLongest)
            continue;
        const double v = number(pair.source);
        table.SetNumberSRC(kTableSheet, row, pair.table, v);
        ApplyMark(table, row, pair.source, v, periods);
    }
}

} // namespace

QString MarkText(double hours, bool nonConforming) {
    QString text = lib::FormatDecimals(hours, 1);
    if (nonConforming)
        text += QStringLiteral(" N/C");
    return text;
}

void ClearBlockDays(sheet::Book& table, int i) {
    const int b = BlockBase(i);
    table.SetSheet(kTableSheet);
    const int first = b + kFirstDayRow, last = b + kLastDayRow;
    table.ClearRange(first, col::Date, last, col::Rest7Days, 3);
    table.ClearRange(first, col::LongestMark, last, col::ThirdMark, 3);
    table.ClearRange(first, col::Exc24Mark, last, col::Opa90Rest, 3);
}

void CopyMonthErrors(ErrorTableContext& ctx, int year, int month, int i) {
    try {
        ClearBlockDays(ctx.f1, i);
        const sheet::Book& book = ctx.f2;
        const int ws = workhours::kSheet;
        if (book.NumberSRC(ws, 1, wh::YearMark) == 0)
            return;
        if (year < ctx.CrewFirstYear || year > ctx.CrewLastYear)
            return;
        const int yearRow = workhours::MonthBlockRow(year - ctx.CrewFirstYear, 1);
        if (book.NumberSRC(ws, yearRow, wh::YearMark) == 0)
            return;
        const int b = BlockBase(i);
        const int first = workhours::MonthBlockRow(year - ctx.CrewFirstYear, month);
        for (int d = 1; d <= 31; ++d)
            CopyDay(book, first + d - 1, ctx.f1, b + 11 + d);
        const double total = ctx.f1.NumberSRC(kTableSheet, b + kNcTotalRow, col::NcTotal);
        ctx.NcCount = int(RoundHalfEven(ctx.NcCount + total));
        ctx.FocusRow = kFirstDayRow;
    } catch (const sheet::Error&) {
        // This crew member's copy ends here; what was written stays.
    }
}

} // namespace reports
