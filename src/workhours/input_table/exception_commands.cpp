/*
 * Applies, lifts and opens viewers for the 24-hour and 7-day exceptions on a day row of the input
 * grid f1. SetException sends each popup item to its case. Applying first runs Check24HException
 * or Check7DException, and only when that passes writes the mark, the flag and the day remark.
 * Lifting clears the mark, the remark and the flag, and puts back the other exception's remark
 * when that one is still marked. A check that fails shows its reason through Refuse before
 * returning false. The 7-day check passes the book's calendar day indices to
 * JudgeNewWeeklyException, and WeeklyLimitReason turns a breach into text.
 */
#include "workhours/input_table/input_table.h"

#include "lib/dates.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/weekly_exception_limits.h"

#include <QDate>

#include <algorithm>

namespace workhours {

namespace {

// Check24HException returns false for any row below this without showing a reason, so the apply
// item does nothing there.
constexpr int kFirstJudgedRow = 18; // the book's first week has no 24-hour exception
// The forward window holds the selected day plus up to seven following day rows, so eight rows
// when the book has them. The same value is the distance at which a forward flag no longer blocks.
constexpr int kForwardDays = 7;

// Appends the fixed closing line to the reason and shows it. Every caller returns false right
// after, so the user always learns why a check failed.
void Refuse(const QString& reason) {
    lib::ShowMessage(reason + lib::kLineBreak +
                     QStringLiteral("therefore, Exception can NOT be Applied   "));
}

// Only book types 2 and -2 count as text. Any other type counts as no mark.
bool HoldsText(const sheet::Book& book, int row, int col) {
    const int kind = book.TypeSRC(kSheet, row, col);
    return kind == 2 || kind == -2;
}

// The longest period must lie between 6 and 10 hours.
bool LongestPeriodAllowed(double p1) {
    // Both bounds are inclusive, so 6 and 10 hours pass.
    if (p1 < 6) {
        Refuse(QStringLiteral("1st Period is less than 6 Hours !!"));
        return false;
    }
    if (p1 > 10) {
        Refuse(QStringLiteral("1st Period is More than 10 Hours !!"));
        return false;
    }
    return true;
}

// The reason lines for a 7-day exception beyond its limits; dayOne is the date of day 0.
QString WeeklyLimitReason(const WeeklyExceptionVerdict& verdict, const QDate& dayOne) {
    // Days are offsets from dayOne. For example, with dayOne 1 January, day 31 formats as 1
    // February of that year.
    const auto date = [&](int day) {
        const QDate d = dayOne.addDays(day);
        return lib::FormatDMY(d.day(), d.month(), d.year());
    };
    const auto span = [&](const ExceptionPeriod& p) {
        return QStringLiteral("from %1 to %2 ( %3 Days )")
            .arg(date(p.first), date(p.last))
            .arg(p.length());
    };
    const QString& br = lib::kLineBreak;
    const QString interval = QStringLiteral("The interval after a period of 7Day Exceptions") + br +
                             QStringLiteral("must be at least twice the period's length !!") + br;
    // TooLong reports the new period. TooSoonAfter reports the earlier period and its next allowed
    // day. TooCloseBefore reports the new period and the start of the following one. Kept yields
    // an empty string, but the caller returns before reaching it.
    switch (verdict.limit) {
    case WeeklyExceptionLimit::TooLong:
        return QStringLiteral("7Day Exceptions may NOT run for more than 2 consecutive Weeks !!") +
               br + QStringLiteral("The period would run ") + span(verdict.period) + br;
    case WeeklyExceptionLimit::TooSoonAfter:
        return interval + QStringLiteral("The period ") + span(verdict.other) + br +
               QStringLiteral("allows the next 7Day Exception from ") +
               date(verdict.other.nextAllowedDay()) + br;
    case WeeklyExceptionLimit::TooCloseBefore:
        return interval + QStringLiteral("The period would run ") + span(verdict.period) + br +
               QStringLiteral("and the next period starts ") + date(verdict.other.first) + br;
    case WeeklyExceptionLimit::Kept:
        break;
    }
    return QString();
}

} // namespace

// A longest period of exactly 10 skips the three split rules. Below 10, the second period must be
// under 4, the third at most 2, and the three must sum to at least 10. For example, 7 + 2 + 0.5 =
// 9.5 is refused, while 8 + 2 + 0 = 10 passes.
bool InputTable::Check24HException(int row) {
    if (row < kFirstJudgedRow)
        return false;
    const double p1 = NumberAt(f1, row, col::PeriodLongest);
    const double p2 = NumberAt(f1, row, col::PeriodSecond);
    const double p3 = NumberAt(f1, row, col::PeriodThird);
    if (!LongestPeriodAllowed(p1))
        return false;
    if (p1 < 10) {
        if (p2 >= 4) {
            Refuse(QStringLiteral("The sum of (1st / 2nd ) Periods is ( >=10 Hours ) !!"));
            return false;
        }
        if (p3 > 2) {
            Refuse(QStringLiteral("The 3rd Period is More than ( 2 Hours ) !!"));
            return false;
        }
        if (p1 + p2 + p3 < 10) {
            Refuse(QStringLiteral("The sum of (1st / 2nd / 3rd) Periods Must be ( 10 Hours ) !!"));
            return false;
        }
    }
    // Exceptions already applied in the seven days back (calendar rows of column 65) ...
    int back = 0;
    // A stored start row before the first day row is raised to it. Starting at min(from, row)
    // means the selected row itself is always counted.
    const int from = std::max(kFirstDayRow, int(NumberAt(f1, row, col::SevenDayStartRow)));
    for (int r = std::min(from, row); r <= row; ++r)
        if (NumberAt(f1, r, col::Exc24Flag) > 0)
            ++back;
    // ... and in the seven calendar days forward, spare rows after short months skipped.
    const std::vector<int> days = BookDayRows(ctx.FirstYear);
    // A row that is not a calendar day row (such as a spare row) gets a forward window of only
    // itself.
    auto it = std::find(days.begin(), days.end(), row);
    std::vector<int> forward;
    if (it != days.end())
        for (; it != days.end() && int(forward.size()) <= kForwardDays; ++it)
            forward.push_back(*it);
    else
        forward.push_back(row);
    int ahead = 0, lastFlagged = -1;
    for (int i = 0; i < int(forward.size()); ++i)
        if (NumberAt(f1, forward[i], col::Exc24Flag) > 0) {
            ++ahead;
            lastFlagged = i;
        }
    // Counts the rows between the last flagged row and the window's end. For example, with eight
    // rows and the last flag at index 2, distance is 8 - 1 - 2 = 5. With no flag, distance is 0.
    const int distance = ahead == 0 ? 0 : int(forward.size()) - 1 - lastFlagged;
    // Accepted when the new exception makes at most two in the counted days. Otherwise, with a
    // full eight-row window, distance reaches 7 only when the last flag found is at index 0, the
    // selected row itself. Near the book's end the window is shorter, so only the count can pass.
    if (back + ahead + 1 <= 2 || distance >= kForwardDays)
        return true;
    const QString& br = lib::kLineBreak;
    Refuse(QStringLiteral("2 Exceptions Already Exists !!") + br +
           QStringLiteral("from the selected Day ") + br +
           QStringLiteral("and 7 Days back OR 7 Days forward") + br);
    return false;
}

// The checks run in order and stop at the first failure, so only one reason is shown. The rest
// bounds 70 and 76.5 are inclusive.
bool InputTable::Check7DException(int row) {
    const double r7 = NumberAt(f1, row, col::Rest7Days);
    if (r7 < 70 || r7 > 76.5) {
        const QString& br = lib::kLineBreak;
        Refuse(QStringLiteral("The Criteria for  7Day Excemption ") + br +
               QStringLiteral("must be between ( 70 Hrs and 76.5 Hrs )") + br);
        return false;
    }
    if (!LongestPeriodAllowed(NumberAt(f1, row, col::PeriodLongest)))
        return false;
    return WeeklyExceptionWithinLimits(row);
}

// The grid holds every day of the crew member's book, all three years, so the whole history
// of his exceptions is judged; days are counted in calendar order, spare rows left out.
bool InputTable::WeeklyExceptionWithinLimits(int row) {
    // Days are indices into the calendar rows. The selected row is left out of stored even if it
    // is flagged. A row that is not found is let through unjudged.
    const std::vector<int> days = BookDayRows(ctx.FirstYear);
    int day = -1;
    std::vector<int> stored;
    for (int i = 0; i < int(days.size()); ++i) {
        if (days[std::size_t(i)] == row)
            day = i;
        else if (NumberAt(f1, days[std::size_t(i)], col::Exc7DFlag) > 0)
            stored.push_back(i);
    }
    if (day < 0)
        return true;
    const WeeklyExceptionVerdict verdict = JudgeNewWeeklyException(stored, day);
    if (verdict.limit == WeeklyExceptionLimit::Kept)
        return true;
    // Indices become dates counted from 1 January of the first year, so day 0 must be that date
    // for the message to name the right days.
    Refuse(WeeklyLimitReason(verdict, QDate(ctx.FirstYear, 1, 1)));
    return false;
}

// Items 82 and 86 apply the 24-hour and 7-day exceptions, 83 and 87 lift them, and 84 and 88 open
// the viewers. Every other item does nothing except record ExceptionRow and reset
// CheckShowsProgress.
void InputTable::SetException(int row, int item) {
    shell::ProgramState& s = shell::state();
    ExceptionRow = row;
    ctx.CheckShowsProgress = 0;
    // Marks the table, the month and a pending recheck as changed. With recheck, the next check
    // also shows progress.
    const auto changed = [&](bool recheck) {
        s.DataChanged = 1;
        s.TableModified = 1;
        MonthEdited = 1;
        RecheckPending = 1;
        if (recheck) {
            ctx.CheckShowsProgress = 1;
            ctx.EditKind = 1;
        }
    };
    switch (item) {
    case 82:
    case 86: {
        const bool day24 = item == 82;
        const int mark = day24 ? col::Exc24Mark : col::Exc7DMark;
        const int other = day24 ? col::Exc7DMark : col::Exc24Mark;
        // Applying over an existing mark does nothing and shows nothing.
        if (!IsBlank(f1, row, mark))
            return;
        if (!(day24 ? Check24HException(row) : Check7DException(row)))
            return;
        f1.SetTextSRC(kSheet, row, mark, QStringLiteral("X"));
        f1.SetNumberSRC(kSheet, row, day24 ? col::Exc24Flag : col::Exc7DFlag, 1);
        // The remark names both exceptions when the other mark already holds text, otherwise only
        // this one.
        const bool both = HoldsText(f1, row, other);
        QString remark;
        if (day24)
            remark = both ? QStringLiteral("24H/7D Eexption Applied")
                          : QStringLiteral("24H Exeption Applied");
        else
            remark = both ? QStringLiteral("24H/7D Exeption Applied")
                          : QStringLiteral("7Day Exeption Applied");
        f1.SetTextSRC(kSheet, row, col::DayRemarks, remark);
        // The breach that the exception excuses is cleared from the day: non-conforming periods
        // for 24 hours, the 77-hour rest flag for 7 days.
        ClearCell(f1, row, day24 ? col::PeriodsNonConform : col::FlagRest77);
        changed(true);
        return;
    }
    case 83:
    case 87: {
        const bool day24 = item == 83;
        const int mark = day24 ? col::Exc24Mark : col::Exc7DMark;
        const int other = day24 ? col::Exc7DMark : col::Exc24Mark;
        // Lifting a day without this mark does nothing.
        if (!HoldsText(f1, row, mark))
            return;
        ClearCell(f1, row, mark);
        ClearCell(f1, row, col::DayRemarks);
        ClearCell(f1, row, day24 ? col::Exc24Flag : col::Exc7DFlag);
        if (HoldsText(f1, row, other))
            f1.SetTextSRC(kSheet, row, col::DayRemarks,
                          day24 ? QStringLiteral("7Day Exeption Applied")
                                : QStringLiteral("24H Exeption Applied"));
        // The lifted breach comes back at once.
        changed(true);
        return;
    }
    case 84:
    case 88:
        // Set even when no viewer is wired. Only item 88 puts the cursor back afterwards.
        ChildWindowOpen = 1;
        if (ui.openExceptionViewer)
            ui.openExceptionViewer(item == 84 ? 24 : 7);
        if (item == 88)
            putCursor(ActiveRow, ActiveCol);
        return;
    default:
        return;
    }
}

} // namespace workhours
