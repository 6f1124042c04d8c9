#include "crew/rebuild/crew_table_save.h"

#include "crew/rebuild/crew_table_grid.h"
#include "crew/rebuild/crew_table_layout.h"
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "shell/crew_list.h"
#include "shell/crew_register.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/whole_number.h"

#include <algorithm>
#include <cmath>

namespace crew::table {
namespace {

int copyFailureAfterRows = -1;

// Grid column to register column, in the order each entry is copied.
constexpr std::pair<int, int> kColumnMap[] = {
    {col::LastName, shell::crewcol::LastName},
    {col::FirstName, shell::crewcol::FirstName},
    {col::Rank, shell::crewcol::Rank},
    {col::Nationality, shell::crewcol::Nationality},
    {col::BookOrPassportNo, shell::crewcol::BookOrPassportNo},
    {col::SignOnDate, shell::crewcol::SignOnDate},
    {col::WatchKeeper, shell::crewcol::WatchKeeper},
    {col::RankOrder, shell::crewcol::RankOrder},
    {col::CrewIdText, shell::crewcol::CrewId},
};

// TEMPORARY stand-in until the register window's preparation lands.
void prepareRegisterRows(int rows) {
    sheet::Book& book = shell::CrewBook();
    const int sh = shell::crewreg::Sheet;
    book.SetSheet(sh);
    book.ClearRange(shell::crewreg::FirstCrewRow, 1, shell::crewreg::LastCrewAreaRow,
                    shell::crewcol::LastCleared, 3);
    const QString& listSep = lib::Locale().listSep;
    for (int r = shell::crewreg::FirstCrewRow; r < shell::crewreg::FirstCrewRow + rows; ++r) {
        book.SetSelection(r, shell::crewcol::CrewIdKey, r, shell::crewcol::CrewIdKey);
        book.SetNumberFormat(shell::crewreg::KeyNumberFormat());
        shell::WriteCrewRowFormulas(book, sh, r, listSep.isEmpty() ? QChar(u',') : listSep.at(0));
    }
}

// Register rows past the crew area that an earlier, larger table left behind.
void clearRowsPastCrewArea(sheet::Book& book, int rows) {
    const int sh = shell::crewreg::Sheet;
    const int oldCount =
        std::max(0, shell::WholeNumber(book.NumberSRC(sh, shell::crewreg::CrewCountRow,
                                                      shell::crewreg::CrewCountCol)));
    const int last = std::max(oldCount, rows) + shell::crewreg::FirstCrewRow - 1;
    if (last <= shell::crewreg::LastCrewAreaRow)
        return;
    book.SetSheet(sh);
    book.ClearRange(shell::crewreg::LastCrewAreaRow + 1, 1, std::min(last, sheet::kMaxRows),
                    shell::crewcol::LastCleared, 3);
}

void readRegisterBack() {
    shell::OpenCrewDataBook();
}

} // namespace

void SortCrewTable(sheet::Book& grid) {
    const int rows = CrewTableRowCount(grid);
    if (rows <= 0)
        return;
    grid.SetSheet(Sheet);
    grid.SortRows(1, 1, rows, col::LastEntry, true, col::RankOrder, col::CrewIdKey, col::RankOrder);
}

void CopyTableToCrewBook(const sheet::Book& grid) {
    sheet::Book& book = shell::CrewBook();
    const int sh = shell::crewreg::Sheet;
    const int rows = CrewTableRowCount(grid);
    clearRowsPastCrewArea(book, rows);
    prepareRegisterRows(rows);
    for (int g = 1; g <= rows; ++g) {
        if (copyFailureAfterRows >= 0 && g > copyFailureAfterRows)
            throw sheet::Error(sheet::err::BadArgument, QStringLiteral("Copy failure for tests"));
        const int target = g + shell::crewreg::FirstCrewRow - 1;
        for (const auto& [from, to] : kColumnMap) {
            const sheet::Value v = grid.value(Sheet, g, from);
            if (v.isNumber())
                book.SetNumberSRC(sh, target, to, std::nearbyint(v.number));
            else if (v.isText())
                book.SetTextSRC(sh, target, to, v.text);
        }
    }
    shell::UpgradeCrewDataBook();
}

SaveOutcome SaveCrewTable(sheet::Book& grid) {
    shell::ProgramState& s = shell::state();
    if (s.DataChanged < 1)
        return SaveOutcome::NothingPending;
    SortCrewTable(grid);
    try {
        CopyTableToCrewBook(grid);
    } catch (const sheet::Error& error) {
        const QString br = lib::kLineBreak;
        lib::ShowMessage(QStringLiteral("The Crew Table could NOT be written into the Crew "
                                        "Register !!") +
                         br + error.message() + br + br +
                         QStringLiteral("Nothing is saved: the Crew Register stays as it was."));
        readRegisterBack();
        s.DataChanged = 1;
        return SaveOutcome::CopyFailed;
    }
    const bool written = shell::SaveCrewDataBook();
    shell::LoadCrewList();
    return written ? SaveOutcome::Saved : SaveOutcome::WriteFailed;
}

void SetCopyFailureAfterRowsForTests(int rows) {
    copyFailureAfterRows = rows;
}

} // namespace crew::table
