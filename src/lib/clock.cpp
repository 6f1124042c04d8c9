#include "lib/clock.h"

namespace lib {

namespace {
QDateTime& fixedMoment() {
    static QDateTime moment;
    return moment;
}
} // namespace

QDate Today() {
    return Now().date();
}

QDateTime Now() {
    const QDateTime& fixed = fixedMoment();
    // The program's one reading of the system clock.
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

void SetClockForTests(const QDateTime& moment) {
    fixedMoment() = moment;
}

void ResetClockForTests() {
    fixedMoment() = QDateTime();
}

} // namespace lib
