#include "lib/clock.h"

namespace lib {
namespace {
QDateTime fixedNow;
}

QDate Today() {
    return Now().date();
}

QDateTime Now() {
    return fixedNow.isValid() ? fixedNow : QDateTime::currentDateTime();
}

void SetClockForTests(const QDateTime& now) {
    fixedNow = now;
}

void ResetClockForTests() {
    fixedNow = QDateTime();
}

} // namespace lib
