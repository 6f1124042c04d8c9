#include "lib/period_keys.h"

#include <QSpinBox>

namespace lib {

void TakeTypedPeriodWhole(QSpinBox* year, QSpinBox* month) {
    year->setKeyboardTracking(false);
    month->setKeyboardTracking(false);
}

bool PeriodBoxHasFocus(const QSpinBox* year, const QSpinBox* month) {
    return year->hasFocus() || month->hasFocus();
}

} // namespace lib
