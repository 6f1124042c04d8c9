#include "shell/crew_list.h"

#include "lib/dates.h"
#include "sheet/book.h"
#include "shell/crew_register_layout.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_state.h"

#include <algorithm>
#include <cmath>

namespace shell {
namespace {

int wholeNumber(double value) {
    if (!std::isfinite(value) || std::abs(value) > 2147483647.0)
        return 0;
    return int(std::floor(value + 0.5));
}

template <typename T> void resetArray(QVector<T>& array, int size) {
    array.clear();
    array.resize(size + 1); // entry 0 is unused
}

int yearOfSerial(double serial) {
    return lib::DateOfSerial(qint32(std::floor(serial))).year();
}

} // namespace

void LoadCrewList() {
    ProgramState& s = state();
    const sheet::Book& book = CrewBook();
    const int registerCount = std::max(
        0,
        wholeNumber(book.NumberSRC(crewreg::Sheet, crewreg::CrewCountRow, crewreg::CrewCountCol)));
    const int size = registerCount < kMaxCrewList ? registerCount + 50 : kMaxCrewList;
    s.CrewCount = std::min(registerCount, kMaxCrewList);

    resetArray(s.CrewLastName, size);
    resetArray(s.CrewFirstName, size);
    resetArray(s.CrewRank, size);
    resetArray(s.CrewNationality, size);
    resetArray(s.CrewBookNo, size);
    resetArray(s.CrewSignOnSerial, size);
    resetArray(s.CrewWatchKeeper, size);
    resetArray(s.CrewIdSerial, size);
    resetArray(s.CrewRankOrder, size);
    resetArray(s.CrewIdText, size);
    resetArray(s.CrewStartYear, size);
    resetArray(s.CrewYearLow, size);
    resetArray(s.CrewYearHigh, size);

    const int sh = crewreg::Sheet;
    for (int i = 1; i <= s.CrewCount; ++i) {
        const int row = i + crewreg::FirstCrewRow - 1;
        s.CrewLastName[i] = book.TextSRC(sh, row, crewcol::LastName);
        s.CrewFirstName[i] = book.TextSRC(sh, row, crewcol::FirstName);
        s.CrewRank[i] = book.TextSRC(sh, row, crewcol::Rank);
        s.CrewNationality[i] = book.TextSRC(sh, row, crewcol::Nationality);
        s.CrewBookNo[i] = book.TextSRC(sh, row, crewcol::BookOrPassportNo);
        s.CrewSignOnSerial[i] = lib::DateTextToSerial(book.TextSRC(sh, row, crewcol::SignOnDate));
        s.CrewIdText[i] = book.TextSRC(sh, row, crewcol::CrewId);
        s.CrewIdSerial[i] = book.NumberSRC(sh, row, crewcol::CrewIdKey);
        s.CrewWatchKeeper[i] = wholeNumber(book.NumberSRC(sh, row, crewcol::WatchKeeper));
        s.CrewRankOrder[i] = wholeNumber(book.NumberSRC(sh, row, crewcol::RankOrder));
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
