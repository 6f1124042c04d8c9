#pragma once

#include <QChar>

namespace sheet {

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// How the user's locale writes numbers, lists and dates. Given to the component rather than
// read from the system, so that each book (and each test) can fix its own.
struct LocaleRecord {
    QChar listSeparator = u',';
    QChar decimalSeparator = u'.';
    DateOrder dateOrder = DateOrder::MonthDayYear;
    QChar dateSeparator = u'/';
};

} // namespace sheet
