#pragma once

#include <QDate>
#include <QString>

#include <bitset>
#include <optional>
#include <vector>

namespace sheet {
class Book;
}

namespace reports {

// What the rule of who was aboard reads of a crew workbook: the years its book has set up and
// the days recorded in them. Taken once from a book (a look at the crew list's cells will do),
// it answers for any month without the book, so that a crew list can be built for another month
// without reading the workbook again.
class RecordedDays {
public:
    static RecordedDays Of(const sheet::Book& crewBook);

    // Whether day (1-31) of the month is recorded; false outside the years set up.
    bool recorded(int year, int month, int day) const;
    bool holdsDayOf(int year, int month) const;
    std::optional<QDate> first() const;
    std::optional<QDate> last() const;

private:
    static constexpr int kYears = 3, kDaysPerYear = 12 * 31;
    bool yearSetUp(int year) const;
    int bit(int year, int month, int day) const {
        return (year - *firstYear_) * kDaysPerYear + (month - 1) * 31 + day - 1;
    }
    std::optional<int> firstYear_; // none when the book has set up no year
    std::bitset<kYears> setUp_;
    std::bitset<kYears * kDaysPerYear> days_;
};

// True when the crew workbook holds a recorded day of the month (a day whose rest hours hold a
// number, as the checks decide it) in a year its book has set up; the papers copy nothing else.
bool HoldsRecordedDayOf(const sheet::Book& crewBook, int year, int month);

// The last recorded day of the crew workbook in the years its book has set up; none when it
// holds no recorded day.
std::optional<QDate> LastRecordedDay(const sheet::Book& crewBook);

// A crew member signed on by a month's end who has no recorded day in it is either aboard
// without records (the month's papers cannot be verified), or taken to have left the ship: his
// recorded days all lie before the month, or he has none and signed on kServiceMonths or more
// before the month's end (a seafarer's service on board stays under twelve months). A sign-on
// date that is not known leaves him aboard: nothing is guessed in his favour.
enum class WithoutRecords { Aboard, Left };
constexpr int kServiceMonths = 12;
WithoutRecords StandingWithoutRecords(int year, int month,
                                      const std::optional<QDate>& lastRecordedDay,
                                      const std::optional<QDate>& signOn);

// Where a crew member's workbook stands: a readable workbook, nothing, something other than a
// regular file (a folder, a pipe, a link to either), or a file that could not be read. The crew
// list keeps it as its number.
enum class WorkbookPlace { Workbook = 0, NoWorkbook = 1, NotAFile = 2, Unreadable = 3 };

// What a month's papers show for one crew member. Every paper takes it from ClassifyCrewMonth.
enum class CrewMonthKind {
    Recorded,             // every day aboard in the month recorded
    RecordedWithGaps,     // recorded days, and days aboard without records: not verified
    AboardWithoutRecords, // no recorded day in the month while aboard: not verified
    LeftShip,             // no recorded day, taken to have left: named, not laid out
    NotSignedOn,          // no recorded day, signed on after the month: not aboard
    Unread,               // the workbook could not be read: not verified
};

// Consecutive days of a month, first to last.
struct DayRun {
    QDate first, last;
    int days() const { return int(first.daysTo(last)) + 1; }
};

struct CrewMonth {
    CrewMonthKind kind = CrewMonthKind::Recorded;
    // Days of the month aboard without records (RecordedWithGaps).
    std::vector<DayRun> gaps;
    std::optional<QDate> lastRecordedDay; // LeftShip
    // NotSignedOn while his sign-on is not known: the first recorded day that stands for it.
    std::optional<QDate> firstRecordedDay;
    // AboardWithoutRecords: kNoWorkbook, kNotAFile or kNoDayOfMonth; Unread: why; LeftShip: the
    // left-the-ship reason.
    QString reason;
    // Days aboard without records in the six days before the month (a recorded month): its
    // first seven-day rest figures reach back into them.
    std::vector<DayRun> gapsBefore;

    // Whether the month's papers lay him out (a block, record pages, a row).
    bool laidOut() const {
        return kind != CrewMonthKind::LeftShip && kind != CrewMonthKind::NotSignedOn;
    }
    bool notVerified() const {
        return kind == CrewMonthKind::RecordedWithGaps ||
               kind == CrewMonthKind::AboardWithoutRecords || kind == CrewMonthKind::Unread;
    }
    // Whether the month holds days of his to copy.
    bool recorded() const {
        return kind == CrewMonthKind::Recorded || kind == CrewMonthKind::RecordedWithGaps;
    }
    int gapDays() const;
    // Every day aboard without records that a seven-day figure of the month reaches.
    std::vector<DayRun> sevenDayGaps() const;
};

// The one rule of who was aboard, day by day. book: his workbook when place is Workbook (else
// ignored); unreadReason: why it could not be read when place is Unreadable.
// - A recorded day of the month lists him whatever his sign-on date.
// - A day of the month without records is a day aboard without records when it lies on or
//   after his sign-on (his first recorded day when the sign-on is not known) and before a later
//   recorded day of his; days before the sign-on and after his last recorded day are not.
// - A month without a recorded day: not signed on when the sign-on (his first recorded day
//   when the sign-on is not known) lies after it, else
//   StandingWithoutRecords decides (aboard without records, or taken to have left). Something
//   other than a file in the workbook's place is aboard without records once signed on; no
//   workbook follows the standing rule with no day recorded.
CrewMonth ClassifyCrewMonth(const sheet::Book* book, WorkbookPlace place,
                            const QString& unreadReason, const std::optional<QDate>& signOn,
                            int year, int month);
// The same rule for a readable workbook from the days it records, taken from it before.
CrewMonth ClassifyCrewMonth(const RecordedDays& days, const std::optional<QDate>& signOn, int year,
                            int month);

// True when the seven days ending with day hold a day aboard without records before it: its
// seven-day rest figure counts that day as rest nobody recorded.
bool SevenDaysHoldGap(const std::vector<DayRun>& gaps, const QDate& day);
// What every paper shows in place of such a figure.
inline const QString kSevenDaysNotVerified = QStringLiteral("N/V");

// "N days aboard without records: 01/02-27/02/2025 - NOT VERIFIED": every run of the days, each
// with its dates in this computer's short form (the first date of a run without its year when
// the year is the same).
QString DaysWithoutRecordsLine(const std::vector<DayRun>& gaps);

// The reason the papers give for a crew member taken to have left: "last recorded day <date>"
// (the date in this computer's short form) or "no day recorded".
QString LeftShipReason(const std::optional<QDate>& lastRecordedDay);

} // namespace reports
