#pragma once

#include <QDate>
#include <QDateTime>

// Temporary stand-in until the program's settable clock lands; same names and behaviour.
namespace lib {

inline QDateTime& ClockOverrideForTests() {
    static QDateTime fixed;
    return fixed;
}
inline QDateTime Now() {
    return ClockOverrideForTests().isValid() ? ClockOverrideForTests()
                                             : QDateTime::currentDateTime();
}
inline QDate Today() {
    return Now().date();
}
inline void SetClockForTests(const QDateTime& now) {
    ClockOverrideForTests() = now;
}
inline void ResetClockForTests() {
    ClockOverrideForTests() = QDateTime();
}

} // namespace lib
