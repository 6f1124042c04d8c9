#pragma once

#include <QDate>
#include <QDateTime>

namespace lib {

// The program's one clock: today's date and the time now, settable by tests.
QDate Today();
QDateTime Now();
void SetClockForTests(const QDateTime& now);
void ResetClockForTests();

} // namespace lib
