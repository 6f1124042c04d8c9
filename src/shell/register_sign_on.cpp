#include "shell/register_sign_on.h"

#include "lib/dates.h"
#include "sheet/book.h"
#include "shell/crew_register_layout.h"

#include <cmath>

namespace shell {

std::optional<QDate> RegisterSignOnDate(const sheet::Book& crewRegister, int row) {
    const int type = crewRegister.TypeSRC(crewreg::Sheet, row, crewcol::SignOnSerial);
    if (type == 1 || type == -1) {
        const double serial =
            std::floor(crewRegister.NumberSRC(crewreg::Sheet, row, crewcol::SignOnSerial));
        if (std::isfinite(serial) && serial >= 1 && serial <= lib::DateSerial(9999, 12, 31))
            return lib::DateOfSerial(qint32(serial));
    }
    const qint32 serial =
        lib::DateTextToSerial(crewRegister.TextSRC(crewreg::Sheet, row, crewcol::SignOnDate));
    if (serial > 0)
        return lib::DateOfSerial(serial);
    return std::nullopt;
}

} // namespace shell
