/*
 * Reads a crew workbook once into a bit set of its recorded days, then answers questions about any
 * month from that snapshot without reading the book again. RecordedDays::Of walks every year the
 * book has set up, and every real day of each month in it. Each lookup goes through bit(), which
 * gives every month 31 slots, so days a month lacks simply stay false. classifyCrewMonth combines
 * the snapshot with where the workbook stands and the sign-on date into a CrewMonth: a kind, a
 * reason, and the runs of days aboard without records in the month and in the six days before it.
 * SevenDaysHoldGap and DaysWithoutRecordsLine read those runs for the papers.
 */
#include "reports/month_records.h"

#include "lib/dates.h"
#include "reports/unread_crew_files.h"
#include "sheet/book.h"
#include "shell/whole_number.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"

#include <QStringList>

namespace reports {

namespace {

namespace wh = workhours::col;

const QString kLastRecordedDay = QStringLiteral("last recorded day ");
const QString kNoDayRecorded = QStringLiteral("no day recorded");

} // namespace

// The book's rows per year must match bit()'s layout of twelve months of 31 slots each.
static_assert(workhours::kRowsPerYear == 12 * 31);

RecordedDays RecordedDays::Of(const sheet::Book& book) {
    static_assert(kYears == workhours::kBookYears && kDaysPerYear == workhours::kRowsPerYear);
    RecordedDays days;
    // A zero mark in row 1 means no year is set up, so firstYear_ stays empty and every later
    // query answers false or none.
    if (book.NumberSRC(workhours::kSheet, 1, wh::YearMark) == 0)
        return days;
    days.firstYear_ = shell::WholeNumber(book.NumberSRC(workhours::kSheet, 1, wh::BookFirstYear));
    for (int y = 0; y < kYears; ++y) {
        // A year whose own mark is zero keeps its setUp_ flag false, so yearSetUp rejects it and
        // none of its days is read.
        if (book.NumberSRC(workhours::kSheet, workhours::MonthBlockRow(y, 1), wh::YearMark) == 0)
            continue;
        days.setUp_[size_t(y)] = true;
        const int year = *days.firstYear_ + y;
        for (int month = 1; month <= 12; ++month) {
            const int first = workhours::MonthBlockRow(y, month);
            // Only the month's real days are read: February 2025 reads 28 rows, and the bits for
            // its slots 29 to 31 stay false.
            const int n = lib::GetDaysInMonth(year, month);
            for (int d = 1; d <= n; ++d)
                if (workhours::IsRecordedDay(book, first + d - 1))
                    days.days_[size_t(days.bit(year, month, d))] = true;
        }
    }
    return days;
}

bool RecordedDays::yearSetUp(int year) const {
    // The year must fall in the three-year window and have its flag set; with firstYear_ 2024 the
    // window is 2024 to 2026.
    return firstYear_ && year >= *firstYear_ && year < *firstYear_ + kYears &&
           setUp_[size_t(year - *firstYear_)];
}

bool RecordedDays::recorded(int year, int month, int day) const {
    // The ranges are checked before bit() is called, because bit() dereferences firstYear_ and
    // indexes the bit set directly.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && yearSetUp(year) &&
           days_[size_t(bit(year, month, day))];
}

bool RecordedDays::holdsDayOf(int year, int month) const {
    if (month < 1 || month > 12 || !yearSetUp(year))
        return false;
    const int days = lib::GetDaysInMonth(year, month);
    for (int d = 1; d <= days; ++d)
        if (recorded(year, month, d))
            return true;
    return false;
}

std::optional<QDate> RecordedDays::first() const {
    if (!firstYear_)
        return std::nullopt;
    // Scans forward from the book's first year, so the first hit is the earliest recorded day.
    for (int year = *firstYear_; year < *firstYear_ + kYears; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int d = 1; d <= lib::GetDaysInMonth(year, month); ++d)
                if (recorded(year, month, d))
                    return QDate(year, month, d);
    return std::nullopt;
}

std::optional<QDate> RecordedDays::last() const {
    if (!firstYear_)
        return std::nullopt;
    // Mirrors first(), scanning backward from the last day of the last year.
    for (int year = *firstYear_ + kYears - 1; year >= *firstYear_; --year)
        for (int month = 12; month >= 1; --month)
            for (int d = lib::GetDaysInMonth(year, month); d >= 1; --d)
                if (recorded(year, month, d))
                    return QDate(year, month, d);
    return std::nullopt;
}

// Builds a fresh snapshot on each call; a caller asking about several months can keep a
// RecordedDays instead.
bool HoldsRecordedDayOf(const sheet::Book& book, int year, int month) {
    return RecordedDays::Of(book).holdsDayOf(year, month);
}

std::optional<QDate> LastRecordedDay(const sheet::Book& book) {
    return RecordedDays::Of(book).last();
}

WithoutRecords StandingWithoutRecords(int year, int month,
                                      const std::optional<QDate>& lastRecordedDay,
                                      const std::optional<QDate>& signOn) {
    // An impossible month, such as month 13, leaves him aboard.
    const QDate first(year, month, 1);
    if (!first.isValid())
        return WithoutRecords::Aboard;
    // A last recorded day decides on its own, and the sign-on is not consulted: a day before the
    // 1st means Left, any other means Aboard.
    if (lastRecordedDay)
        return *lastRecordedDay < first ? WithoutRecords::Left : WithoutRecords::Aboard;
    // For April 2025, monthEnd is 1 April plus 29 days, which is 30 April. With a sign-on of 15
    // March 2024, March 2025 gives 15 March 2025, which is not after 31 March, so Left; February
    // 2025 stays Aboard.
    const QDate monthEnd = first.addDays(first.daysInMonth() - 1);
    // Counted forward from the sign-on: twelve months from 29 February end on 28 February.
    if (signOn && signOn->isValid() && signOn->addMonths(kServiceMonths) <= monthEnd)
        return WithoutRecords::Left;
    return WithoutRecords::Aboard;
}

QString LeftShipReason(const std::optional<QDate>& lastRecordedDay) {
    // An invalid date reads the same as no day.
    if (!lastRecordedDay || !lastRecordedDay->isValid())
        return kNoDayRecorded;
    return kLastRecordedDay + lib::FormatDMY(lastRecordedDay->day(), lastRecordedDay->month(),
                                             lastRecordedDay->year());
}

namespace {

// The recorded days of the month, by day number (index 0 unused); empty when none.
std::vector<bool> recordedDaysOf(const RecordedDays& days, int year, int month) {
    // An empty vector is how callers tell a month without a recorded day.
    if (!days.holdsDayOf(year, month))
        return {};
    const int n = lib::GetDaysInMonth(year, month);
    // The vector holds one extra slot so that index d is day d.
    std::vector<bool> recorded(size_t(n) + 1, false);
    for (int d = 1; d <= n; ++d)
        recorded[size_t(d)] = days.recorded(year, month, d);
    return recorded;
}

CrewMonth withoutRecords(CrewMonthKind kind, const QString& reason) {
    CrewMonth m;
    m.kind = kind;
    m.reason = reason;
    return m;
}

// A sign-on that is unknown or invalid never counts as after the month.
bool signedOnAfter(const std::optional<QDate>& signOn, const QDate& monthEnd) {
    return signOn && signOn->isValid() && *signOn > monthEnd;
}

// The date text without its year (and the separator beside it).
QString withoutYear(const QDate& date) {
    // The header's example shows a run such as 01/02-27/02/2025. The year is cut from whichever
    // end holds it, together with one separator character. Text that neither starts nor ends with
    // the year is returned whole.
    const QString text = lib::FormatDMY(date.day(), date.month(), date.year());
    const QString year = QString::number(date.year());
    if (text.size() > year.size() && text.endsWith(year))
        return text.left(text.size() - year.size() - 1);
    if (text.size() > year.size() && text.startsWith(year))
        return text.mid(year.size() + 1);
    return text;
}

QString dateText(const QDate& date) {
    return lib::FormatDMY(date.day(), date.month(), date.year());
}

} // namespace

// Counts only the month's own gaps; gapsBefore is left out.
int CrewMonth::gapDays() const {
    int n = 0;
    for (const DayRun& run : gaps)
        n += run.days();
    return n;
}

std::vector<DayRun> CrewMonth::sevenDayGaps() const {
    // The runs from before the month come first, so the combined list stays in date order.
    std::vector<DayRun> all = gapsBefore;
    all.insert(all.end(), gaps.begin(), gaps.end());
    return all;
}

namespace {

CrewMonth classifyCrewMonth(const RecordedDays* days, WorkbookPlace place,
                            const QString& unreadReason, const std::optional<QDate>& signOn,
                            int year, int month) {
    const QDate first(year, month, 1);
    const QDate monthEnd = first.isValid() ? first.addDays(first.daysInMonth() - 1) : QDate();
    // Each place other than Workbook is settled here from the sign-on alone, because there are no
    // recorded days to consult.
    switch (place) {
    case WorkbookPlace::Unreadable:
        // Nothing read can tell whether he was aboard: not verified whatever his sign-on.
        return withoutRecords(CrewMonthKind::Unread, unreadReason);
    case WorkbookPlace::NotAFile:
        if (signedOnAfter(signOn, monthEnd))
            return withoutRecords(CrewMonthKind::NotSignedOn, {});
        // Something other than a file leaves him aboard once signed on, however long ago that was.
        return withoutRecords(CrewMonthKind::AboardWithoutRecords, kNotAFile);
    case WorkbookPlace::NoWorkbook:
        if (signedOnAfter(signOn, monthEnd))
            return withoutRecords(CrewMonthKind::NotSignedOn, {});
        // A missing workbook passes no last day, so only a sign-on kServiceMonths or more before
        // the month's end makes him Left.
        if (StandingWithoutRecords(year, month, std::nullopt, signOn) == WithoutRecords::Left)
            return withoutRecords(CrewMonthKind::LeftShip, LeftShipReason(std::nullopt));
        return withoutRecords(CrewMonthKind::AboardWithoutRecords, kNoWorkbook);
    case WorkbookPlace::Workbook:
        break;
    }
    // A Workbook place reached without a snapshot, or with an impossible month, is treated as
    // having no workbook.
    if (!days || !first.isValid())
        return withoutRecords(CrewMonthKind::AboardWithoutRecords, kNoWorkbook);
    const std::vector<bool> recorded = recordedDaysOf(*days, year, month);
    const std::optional<QDate> last = days->last();
    const bool signOnKnown = signOn && signOn->isValid();
    // The first recorded day is looked up only when the sign-on is unknown, since it stands in for
    // the sign-on only then.
    const std::optional<QDate> firstRecorded = signOnKnown ? std::nullopt : days->first();
    if (recorded.empty()) {
        if (signedOnAfter(signOn, monthEnd))
            return withoutRecords(CrewMonthKind::NotSignedOn, {});
        // A sign-on not known: his first recorded day stands for it, for a whole month as for
        // a day, so that a month and the month after it never disagree.
        if (!signOnKnown && signedOnAfter(firstRecorded, monthEnd)) {
            CrewMonth m = withoutRecords(CrewMonthKind::NotSignedOn, {});
            m.firstRecordedDay = firstRecorded;
            return m;
        }
        // With no recorded day and a sign-on that does not rule him out, the standing rule decides
        // between Left and aboard without records.
        if (StandingWithoutRecords(year, month, last, signOn) == WithoutRecords::Left) {
            CrewMonth m = withoutRecords(CrewMonthKind::LeftShip, LeftShipReason(last));
            m.lastRecordedDay = last;
            return m;
        }
        return withoutRecords(CrewMonthKind::AboardWithoutRecords, kNoDayOfMonth);
    }
    CrewMonth m;
    m.kind = CrewMonthKind::Recorded;
    m.lastRecordedDay = last;
    // The first day that can count as a gap is the sign-on, or else the first recorded day.
    const std::optional<QDate> from = signOnKnown ? signOn : firstRecorded;
    auto noteGap = [&](std::vector<DayRun>& runs, const QDate& day, bool dayRecorded) {
        // A day is a gap only when it is unrecorded, falls on or after from, and falls strictly
        // before the last recorded day; days after his last record are never gaps.
        if (dayRecorded || !from || day < *from || !last || day >= *last)
            return;
        // Days arrive in date order, so a day right after the last run extends that run.
        // Unrecorded days 3, 4 and 5 become the single run 3 to 5.
        if (!runs.empty() && runs.back().last.addDays(1) == day)
            runs.back().last = day;
        else
            runs.push_back({day, day});
    };
    for (int d = 1; d < int(recorded.size()); ++d)
        noteGap(m.gaps, QDate(year, month, d), recorded[size_t(d)]);
    // The same rule for the days before the month that its seven-day figures count.
    const QDate before = first.addMonths(-1);
    // The month before may hold no recorded day; its vector is then empty and each of the six days
    // counts as unrecorded.
    const std::vector<bool> recordedBefore = recordedDaysOf(*days, before.year(), before.month());
    // The six days from the 1st minus 6 to the 1st minus 1 all lie in the previous month, because
    // no month is shorter than 28 days, so day.day() indexes recordedBefore correctly.
    for (QDate day = first.addDays(-6); day < first; day = day.addDays(1))
        noteGap(m.gapsBefore, day, !recordedBefore.empty() && recordedBefore[size_t(day.day())]);
    // Gaps before the month alone leave the month Recorded; only gaps within the month make it
    // RecordedWithGaps.
    if (!m.gaps.empty())
        m.kind = CrewMonthKind::RecordedWithGaps;
    return m;
}

} // namespace

CrewMonth ClassifyCrewMonth(const sheet::Book* book, WorkbookPlace place,
                            const QString& unreadReason, const std::optional<QDate>& signOn,
                            int year, int month) {
    // A Workbook place with a null book reaches the shared rule without a snapshot and ends as
    // kNoWorkbook.
    if (place != WorkbookPlace::Workbook || !book)
        return classifyCrewMonth(nullptr, place, unreadReason, signOn, year, month);
    const RecordedDays days = RecordedDays::Of(*book);
    return classifyCrewMonth(&days, place, unreadReason, signOn, year, month);
}

CrewMonth ClassifyCrewMonth(const RecordedDays& days, const std::optional<QDate>& signOn, int year,
                            int month) {
    return classifyCrewMonth(&days, WorkbookPlace::Workbook, {}, signOn, year, month);
}

bool SevenDaysHoldGap(const std::vector<DayRun>& gaps, const QDate& day) {
    // The window is the six days before the given day, and the day itself is excluded. For 10
    // March it is 4 to 9 March, so a run of 9 to 12 March overlaps it.
    const QDate from = day.addDays(-6), to = day.addDays(-1);
    for (const DayRun& run : gaps)
        if (run.first <= to && run.last >= from)
            return true;
    return false;
}

QString DaysWithoutRecordsLine(const std::vector<DayRun>& gaps) {
    // The count adds up every run's days; the singular wording is used only when the total is
    // exactly 1.
    int n = 0;
    QStringList runs;
    for (const DayRun& run : gaps) {
        n += run.days();
        // A one-day run shows its full date; a longer run drops the first date's year only when
        // both ends share that year.
        if (run.first == run.last)
            runs << dateText(run.first);
        else
            runs << (run.first.year() == run.last.year() ? withoutYear(run.first)
                                                         : dateText(run.first)) +
                        QLatin1Char('-') + dateText(run.last);
    }
    return QString::number(n) +
           (n == 1 ? QStringLiteral(" day aboard without records: ")
                   : QStringLiteral(" days aboard without records: ")) +
           runs.join(QStringLiteral(", ")) + QStringLiteral(" - NOT VERIFIED");
}

} // namespace reports
