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

// The first year of the book, or none when it has set up no year.
std::optional<int> bookFirstYear(const sheet::Book& book) {
    if (book.NumberSRC(workhours::kSheet, 1, wh::YearMark) == 0)
        return std::nullopt;
    return shell::WholeNumber(book.NumberSRC(workhours::kSheet, 1, wh::BookFirstYear));
}

bool yearSetUp(const sheet::Book& book, int y0, int year) {
    return year >= y0 && year < y0 + workhours::kBookYears &&
           book.NumberSRC(workhours::kSheet, workhours::MonthBlockRow(year - y0, 1),
                          wh::YearMark) != 0;
}

const QString kLastRecordedDay = QStringLiteral("last recorded day ");
const QString kNoDayRecorded = QStringLiteral("no day recorded");

} // namespace

bool HoldsRecordedDayOf(const sheet::Book& book, int year, int month) {
    const std::optional<int> y0 = bookFirstYear(book);
    if (month < 1 || month > 12 || !y0 || !yearSetUp(book, *y0, year))
        return false;
    const int first = workhours::MonthBlockRow(year - *y0, month);
    const int days = lib::GetDaysInMonth(year, month);
    for (int d = 0; d < days; ++d)
        if (workhours::IsRecordedDay(book, first + d))
            return true;
    return false;
}

std::optional<QDate> LastRecordedDay(const sheet::Book& book) {
    const std::optional<int> y0 = bookFirstYear(book);
    if (!y0)
        return std::nullopt;
    for (int year = *y0 + workhours::kBookYears - 1; year >= *y0; --year) {
        if (!yearSetUp(book, *y0, year))
            continue;
        for (int month = 12; month >= 1; --month) {
            const int first = workhours::MonthBlockRow(year - *y0, month);
            for (int d = lib::GetDaysInMonth(year, month); d >= 1; --d)
                if (workhours::IsRecordedDay(book, first + d - 1))
                    return QDate(year, month, d);
        }
    }
    return std::nullopt;
}

WithoutRecords StandingWithoutRecords(int year, int month,
                                      const std::optional<QDate>& lastRecordedDay,
                                      const std::optional<QDate>& signOn) {
    const QDate first(year, month, 1);
    if (!first.isValid())
        return WithoutRecords::Aboard;
    if (lastRecordedDay)
        return *lastRecordedDay < first ? WithoutRecords::Left : WithoutRecords::Aboard;
    const QDate monthEnd = first.addDays(first.daysInMonth() - 1);
    // Counted forward from the sign-on: twelve months from 29 February end on 28 February.
    if (signOn && signOn->isValid() && signOn->addMonths(kServiceMonths) <= monthEnd)
        return WithoutRecords::Left;
    return WithoutRecords::Aboard;
}

QString LeftShipReason(const std::optional<QDate>& lastRecordedDay) {
    if (!lastRecordedDay || !lastRecordedDay->isValid())
        return kNoDayRecorded;
    return kLastRecordedDay + lib::FormatDMY(lastRecordedDay->day(), lastRecordedDay->month(),
                                             lastRecordedDay->year());
}

namespace {

std::optional<QDate> firstRecordedDay(const sheet::Book& book) {
    const std::optional<int> y0 = bookFirstYear(book);
    if (!y0)
        return std::nullopt;
    for (int year = *y0; year < *y0 + workhours::kBookYears; ++year) {
        if (!yearSetUp(book, *y0, year))
            continue;
        for (int month = 1; month <= 12; ++month) {
            const int first = workhours::MonthBlockRow(year - *y0, month);
            const int days = lib::GetDaysInMonth(year, month);
            for (int d = 1; d <= days; ++d)
                if (workhours::IsRecordedDay(book, first + d - 1))
                    return QDate(year, month, d);
        }
    }
    return std::nullopt;
}

// The recorded days of the month, by day number (index 0 unused); empty when none.
std::vector<bool> recordedDaysOf(const sheet::Book& book, int year, int month) {
    const std::optional<int> y0 = bookFirstYear(book);
    if (month < 1 || month > 12 || !y0 || !yearSetUp(book, *y0, year))
        return {};
    const int first = workhours::MonthBlockRow(year - *y0, month);
    const int days = lib::GetDaysInMonth(year, month);
    std::vector<bool> recorded(size_t(days) + 1, false);
    bool any = false;
    for (int d = 1; d <= days; ++d)
        any |= recorded[size_t(d)] = workhours::IsRecordedDay(book, first + d - 1);
    return any ? recorded : std::vector<bool>{};
}

CrewMonth withoutRecords(CrewMonthKind kind, const QString& reason) {
    CrewMonth m;
    m.kind = kind;
    m.reason = reason;
    return m;
}

bool signedOnAfter(const std::optional<QDate>& signOn, const QDate& monthEnd) {
    return signOn && signOn->isValid() && *signOn > monthEnd;
}

// The date text without its year (and the separator beside it).
QString withoutYear(const QDate& date) {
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

int CrewMonth::gapDays() const {
    int n = 0;
    for (const DayRun& run : gaps)
        n += run.days();
    return n;
}

std::vector<DayRun> CrewMonth::sevenDayGaps() const {
    std::vector<DayRun> all = gapsBefore;
    all.insert(all.end(), gaps.begin(), gaps.end());
    return all;
}

CrewMonth ClassifyCrewMonth(const sheet::Book* book, WorkbookPlace place,
                            const QString& unreadReason, const std::optional<QDate>& signOn,
                            int year, int month) {
    const QDate first(year, month, 1);
    const QDate monthEnd = first.isValid() ? first.addDays(first.daysInMonth() - 1) : QDate();
    switch (place) {
    case WorkbookPlace::Unreadable:
        // Nothing read can tell whether he was aboard: not verified whatever his sign-on.
        return withoutRecords(CrewMonthKind::Unread, unreadReason);
    case WorkbookPlace::NotAFile:
        if (signedOnAfter(signOn, monthEnd))
            return withoutRecords(CrewMonthKind::NotSignedOn, {});
        return withoutRecords(CrewMonthKind::AboardWithoutRecords, kNotAFile);
    case WorkbookPlace::NoWorkbook:
        if (signedOnAfter(signOn, monthEnd))
            return withoutRecords(CrewMonthKind::NotSignedOn, {});
        if (StandingWithoutRecords(year, month, std::nullopt, signOn) == WithoutRecords::Left)
            return withoutRecords(CrewMonthKind::LeftShip, LeftShipReason(std::nullopt));
        return withoutRecords(CrewMonthKind::AboardWithoutRecords, kNoWorkbook);
    case WorkbookPlace::Workbook:
        break;
    }
    if (!book || !first.isValid())
        return withoutRecords(CrewMonthKind::AboardWithoutRecords, kNoWorkbook);
    const std::vector<bool> recorded = recordedDaysOf(*book, year, month);
    const std::optional<QDate> last = LastRecordedDay(*book);
    const bool signOnKnown = signOn && signOn->isValid();
    const std::optional<QDate> firstRecorded = signOnKnown ? std::nullopt : firstRecordedDay(*book);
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
    const std::optional<QDate> from = signOnKnown ? signOn : firstRecorded;
    auto noteGap = [&](std::vector<DayRun>& runs, const QDate& day, bool dayRecorded) {
        if (dayRecorded || !from || day < *from || !last || day >= *last)
            return;
        if (!runs.empty() && runs.back().last.addDays(1) == day)
            runs.back().last = day;
        else
            runs.push_back({day, day});
    };
    for (int d = 1; d < int(recorded.size()); ++d)
        noteGap(m.gaps, QDate(year, month, d), recorded[size_t(d)]);
    // The same rule for the days before the month that its seven-day figures count.
    const QDate before = first.addMonths(-1);
    const std::vector<bool> recordedBefore = recordedDaysOf(*book, before.year(), before.month());
    for (QDate day = first.addDays(-6); day < first; day = day.addDays(1))
        noteGap(m.gapsBefore, day, !recordedBefore.empty() && recordedBefore[size_t(day.day())]);
    if (!m.gaps.empty())
        m.kind = CrewMonthKind::RecordedWithGaps;
    return m;
}

bool SevenDaysHoldGap(const std::vector<DayRun>& gaps, const QDate& day) {
    const QDate from = day.addDays(-6), to = day.addDays(-1);
    for (const DayRun& run : gaps)
        if (run.first <= to && run.last >= from)
            return true;
    return false;
}

QString DaysWithoutRecordsLine(const std::vector<DayRun>& gaps) {
    int n = 0;
    QStringList runs;
    for (const DayRun& run : gaps) {
        n += run.days();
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
