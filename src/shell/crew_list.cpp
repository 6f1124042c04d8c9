/*
 * Rebuilds the program state's crew arrays from the register held in CrewBook, which must already
 * be loaded. The count cell fixes how many rows are read and how large the arrays are; list entry
 * i comes from register row FirstCrewRow + i - 1, and a year window is derived from each crew ID
 * serial.
 */
#include "shell/crew_list.h"

#include "lib/dates.h"
#include "sheet/book.h"
#include "shell/crew_register_layout.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/register_sign_on.h"
#include "shell/whole_number.h"

#include <algorithm>
#include <cmath>

namespace shell {
namespace {

// Empties each array and gives it size entries from 1 (entry 0 is unused).
template <typename... Arrays> void resetArrays(int size, Arrays&... arrays) {
    ((arrays.clear(), arrays.resize(size + 1)), ...);
}

// Drops the fractional part first, so a serial of 100.75 is taken as day 100.
int yearOfSerial(double serial) {
    return lib::DateOfSerial(qint32(std::floor(serial))).year();
}

} // namespace

void LoadCrewList() {
    ProgramState& s = state();
    const sheet::Book& book = CrewBook();
    const int registerCount = std::max(
        0,
        WholeNumber(book.NumberSRC(crewreg::Sheet, crewreg::CrewCountRow, crewreg::CrewCountCol)));
    // Leaves spare room after the listed crew: a count of 30 gives entries 1 to 80, while a count
    // at or above kMaxCrewList gives exactly kMaxCrewList entries and lists only that many.
    const int size = registerCount < kMaxCrewList ? registerCount + 50 : kMaxCrewList;
    s.CrewCount = std::min(registerCount, kMaxCrewList);

    // Every array is reset together, so no entry of a previously loaded list survives.
    resetArrays(size, s.CrewLastName, s.CrewFirstName, s.CrewRank, s.CrewNationality, s.CrewBookNo,
                s.CrewSignOnSerial, s.CrewWatchKeeper, s.CrewIdSerial, s.CrewRankOrder,
                s.CrewIdText, s.CrewStartYear, s.CrewYearLow, s.CrewYearHigh);

    const int sh = crewreg::Sheet;
    for (int i = 1; i <= s.CrewCount; ++i) {
        const int row = i + crewreg::FirstCrewRow - 1;
        s.CrewLastName[i] = book.TextSRC(sh, row, crewcol::LastName);
        s.CrewFirstName[i] = book.TextSRC(sh, row, crewcol::FirstName);
        s.CrewRank[i] = book.TextSRC(sh, row, crewcol::Rank);
        s.CrewNationality[i] = book.TextSRC(sh, row, crewcol::Nationality);
        s.CrewBookNo[i] = book.TextSRC(sh, row, crewcol::BookOrPassportNo);
        s.CrewSignOnSerial[i] = RegisterSignOnSerial(book, row);
        s.CrewIdText[i] = book.TextSRC(sh, row, crewcol::CrewId);
        s.CrewIdSerial[i] = book.NumberSRC(sh, row, crewcol::CrewIdKey);
        s.CrewWatchKeeper[i] = WholeNumber(book.NumberSRC(sh, row, crewcol::WatchKeeper));
        s.CrewRankOrder[i] = WholeNumber(book.NumberSRC(sh, row, crewcol::RankOrder));
        // Entries without a positive, finite ID serial keep the defaults the reset gave them; a
        // year of 2021 gives the window 2021 to 2023.
        if (s.CrewIdSerial[i] > 0 && std::isfinite(s.CrewIdSerial[i])) {
            const int year = yearOfSerial(s.CrewIdSerial[i]);
            s.CrewStartYear[i] = year;
            s.CrewYearLow[i] = year;
            s.CrewYearHigh[i] = year + 2;
        }
    }
    s.DeptShort = DeptCodeOf(s.CurDept);
}

} // namespace shell
