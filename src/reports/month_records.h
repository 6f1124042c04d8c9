#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace sheet {
class Book;
}

namespace reports {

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

// The reason the papers give for a crew member taken to have left: "last recorded day <date>"
// (the date in this computer's short form) or "no day recorded".
QString LeftShipReason(const std::optional<QDate>& lastRecordedDay);
bool IsLeftShipReason(const QString& reason);

// Why a readable crew workbook without a recorded day of the month has no records: the no
// recorded day reason while he is aboard, else his left-the-ship reason. signOn as above.
QString NoDayOfMonthReason(const sheet::Book& crewBook, int year, int month,
                           const std::optional<QDate>& signOn);

} // namespace reports
