/*
 * Finds the register row that a crew workbook's member stands for, and builds the sign-on key from
 * it. SignOnKeyOf passes a trimmed id to MatchRegisterRow. When a row matches, the key comes from
 * that row's own cells, so the key follows the register rather than the workbook.
 */
#include "crew/rebuild/register_match.h"

#include "crew/stored_sign_ons.h"
#include "sheet/book.h"
#include "shell/crew_register_layout.h"
#include "shell/whole_number.h"

#include <algorithm>

namespace crew::table {

int MatchRegisterRow(const sheet::Book& reg, const QString& crewId, const QString& lastName) {
    using namespace shell;
    if (crewId.isEmpty())
        return 0;
    const int count =
        WholeNumber(reg.NumberSRC(crewreg::Sheet, crewreg::CrewCountRow, crewreg::CrewCountCol));
    // The count is capped at MaxCrewRows. A count of 5 scans FirstCrewRow through FirstCrewRow +
    // 4, and a count of 0 scans nothing.
    const int last = std::min(count, crewreg::MaxCrewRows) + crewreg::FirstCrewRow - 1;
    int onlyRow = 0, rowsWithId = 0;
    for (int row = crewreg::FirstCrewRow; row <= last; ++row) {
        if (reg.TextSRC(crewreg::Sheet, row, crewcol::CrewId).trimmed() != crewId)
            continue;
        if (reg.TextSRC(crewreg::Sheet, row, crewcol::LastName) == lastName)
            return row;
        onlyRow = row;
        ++rowsWithId;
    }
    // An id on two or more rows with no name match gives 0, as does an id found nowhere.
    return rowsWithId == 1 ? onlyRow : 0;
}

QString SignOnKeyOf(const sheet::Book& reg, const QString& crewId, const QString& lastName,
                    const QString& firstName) {
    using namespace shell;
    const int row = MatchRegisterRow(reg, crewId.trimmed(), lastName);
    if (row == 0)
        return StoredSignOns::Key(crewId, lastName, firstName);
    return StoredSignOns::Key(reg.TextSRC(crewreg::Sheet, row, crewcol::CrewId),
                              reg.TextSRC(crewreg::Sheet, row, crewcol::LastName),
                              reg.TextSRC(crewreg::Sheet, row, crewcol::FirstName));
}

} // namespace crew::table
