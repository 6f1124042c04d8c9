#pragma once

#include <QDate>
#include <QDateTime>

namespace lib {

// The one source of today's date and the time of day for the whole program, so that report
// dates, archive names and the shown year can be checked by tests at a fixed moment.
QDate Today();
QDateTime Now();

// Stops the clock at moment until ResetClockForTests; every reading gives that moment.
void SetClockForTests(const QDateTime& moment);
void ResetClockForTests();

} // namespace lib
