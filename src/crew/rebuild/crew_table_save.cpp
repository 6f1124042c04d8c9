#include "crew/rebuild/crew_table_save.h"

#include "crew/crew_book_rows.h"
#include "crew/rebuild/crew_table_grid.h"
#include "crew/rebuild/crew_table_layout.h"
#include "crew/rebuild/register_match.h"
#include "crew/stored_sign_ons.h"
#include "lib/dates.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "shell/crew_list.h"
#include "shell/crew_register.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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
    // What the register holds now is read before its rows are cleared: a member's sign-on
    // that the table shows as the register gave it goes back as the register held it.
    StoredSignOns signOns;
    signOns.ReadRegister(book);
    // Each entry's member, found in the register by the rule the table was built with: a
    // member renamed in the register keeps his sign-on, whichever name his workbook has.
    std::vector<QString> signOnKeys;
    signOnKeys.reserve(std::size_t(std::max(rows, 0)));
    for (int g = 1; g <= rows; ++g)
        signOnKeys.push_back(SignOnKeyOf(book, grid.TextSRC(Sheet, g, col::CrewIdText),
                                         grid.TextSRC(Sheet, g, col::LastName),
                                         grid.TextSRC(Sheet, g, col::FirstName)));
    PrepareCrewBook(book, rows, SignOnSerialFormat::Leave);
    for (int g = 1; g <= rows; ++g) {
        if (copyFailureAfterRows >= 0 && g > copyFailureAfterRows)
            throw sheet::Error(sheet::err::BadArgument, QStringLiteral("Copy failure for tests"));
        const int target = g + shell::crewreg::FirstCrewRow - 1;
        for (const auto& [from, to] : kColumnMap) {
            if (from == col::SignOnDate)
                continue;
            const sheet::Value v = grid.value(Sheet, g, from);
            if (v.isNumber())
                book.SetNumberSRC(sh, target, to, std::nearbyint(v.number));
            else if (v.isText())
                book.SetTextSRC(sh, target, to, v.text);
        }
        // The table's other sign-on dates are the serials it was built from, written in this
        // computer's form: their serials go in with them, so that nothing reads them again.
        const auto [text, serial] = signOns.toWrite(signOnKeys[std::size_t(g - 1)],
                                                    grid.TextSRC(Sheet, g, col::SignOnDate));
        if (!text.isEmpty())
            book.SetTextSRC(sh, target, shell::crewcol::SignOnDate, text);
        if (serial > 0)
            book.SetNumberSRC(sh, target, shell::crewcol::SignOnSerial, serial);
    }
    shell::UpgradeCrewDataBook();
}

SaveOutcome SaveCrewTable(sheet::Book& grid) {
    shell::ProgramState& s = shell::state();
    if (s.DataChanged < 1)
        return SaveOutcome::NothingPending;
    // A register that could not be read is replaced whole by the rebuilt one.
    if (!s.CrewBookLoaded && !shell::StartNewCrewDataBook())
        return SaveOutcome::WriteFailed;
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
