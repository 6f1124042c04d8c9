#include "crew/register/crew_register_editor.h"

#include "crew/crew_book_rows.h"
#include "crew/register/register_cells.h"
#include "lib/dates.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/file_guard.h"
#include "shell/crew_list.h"
#include "shell/crew_register.h"
#include "shell/crew_register_layout.h"
#include "shell/file_names.h"
#include "shell/held_file_rename.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/refused_close.h"
#include "shell/trap.h"
#include "shell/whole_number.h"
#include "workhours/book_layout.h"

#include <QFile>

namespace crew {
namespace {

constexpr int kSheet = 1;

int& failingRow() {
    static int row = 0;
    return row;
}

} // namespace

void CrewRegisterEditor::FailWriteBackAtRowForTests(int row) {
    failingRow() = row;
}

bool CrewRegisterEditor::WriteCrewBook() {
    using namespace shell;
    const int n = GridCrewCount();
    if (RegisterChanged == 0 && n == 0)
        return true;
    const sheet::Book& grid = *f1_;
    sheet::Book& book = CrewBook();
    const std::pair<int, int> copied[] = {
        {gridcol::LastName, crewcol::LastName},
        {gridcol::FirstName, crewcol::FirstName},
        {gridcol::Rank, crewcol::Rank},
        {gridcol::Nationality, crewcol::Nationality},
        {gridcol::BookOrPassportNo, crewcol::BookOrPassportNo},
        {gridcol::SignOnDate, crewcol::SignOnDate},
        {gridcol::WatchKeeper, crewcol::WatchKeeper},
        {gridcol::RankOrder, crewcol::RankOrder},
        {gridcol::CrewId, crewcol::CrewId},
    };
    const StepOutcome outcome = TrapStep([&] {
        PrepareCrewBook(book, n, SignOnSerialFormat::Set);
        for (int r = 1; r <= n; ++r) {
            if (r == failingRow())
                throw sheet::Error(sheet::err::BadArgument,
                                   QStringLiteral("Write-back failed on row %1").arg(r));
            const int target = r + crewreg::FirstCrewRow - 1;
            for (const auto& [from, to] : copied) {
                const int type = std::abs(grid.TypeSRC(kSheet, r, from));
                if (from == gridcol::SignOnDate) {
                    // A date nobody changed goes back as the register held it, text and
                    // serial; a date the user set, in this computer's form, with its serial.
                    const auto [text, serial] = signOns_.toWrite(
                        memberKey(grid, r), type == 2 ? grid.TextSRC(kSheet, r, from) : QString());
                    if (serial > 0)
                        book.SetNumberSRC(crewreg::Sheet, target, crewcol::SignOnSerial, serial);
                    if (!text.isEmpty())
                        book.SetTextSRC(crewreg::Sheet, target, to, text);
                } else if (type == 1) {
                    book.SetNumberSRC(crewreg::Sheet, target, to,
                                      WholeNumber(grid.NumberSRC(kSheet, r, from)));
                } else if (type == 2) {
                    book.SetTextSRC(crewreg::Sheet, target, to, grid.TextSRC(kSheet, r, from));
                }
            }
        }
    });
    // Half a register is never saved: anything but a complete copy leaves it to the caller
    // to read the register back from its file.
    if (outcome != StepOutcome::Done)
        return false;
    RegisterChanged = 0;
    EditLineChanged = 0;
    return true;
}

bool CrewRegisterEditor::StoreCrewDB() {
    shell::ProgramState& s = shell::state();
    if (s.DataChanged < 1)
        return true;
    SortCrewTable();
    if (!WriteCrewBook()) {
        shell::OpenCrewDataBook();
        shell::LoadCrewList();
        s.DataChanged = 1;
        return false;
    }
    // A register save refused or failed keeps the window open with the changes, as its box
    // says, unless the user gives them up: the register is then read back from its file. The
    // workbooks keep their names until a register naming them is written.
    if (!shell::SaveCrewDataBook()) {
        if (!shell::AskCloseWithoutSaving()) {
            s.DataChanged = 1;
            return false;
        }
        shell::OpenCrewDataBook();
        shell::LoadCrewList();
        pendingRenames_.clear();
        s.DataChanged = 0;
        return true;
    }
    renameWorkbooks();
    shell::LoadCrewList();
    return true;
}

void CrewRegisterEditor::renameWorkbooks() {
    shell::ProgramState& s = shell::state();
    const int count = GridCrewCount();
    for (const auto& [crewId, oldFile] : pendingRenames_) {
        QString lastName;
        for (int row = 1; row <= count; ++row) {
            if (f1_->TextSRC(kSheet, row, gridcol::CrewId) == crewId) {
                lastName = f1_->TextSRC(kSheet, row, gridcol::LastName);
                break;
            }
        }
        const QString newFile = shell::MakeCrewCalcFileName(lastName, crewId);
        if (newFile.isEmpty() || newFile == oldFile)
            continue;
        const QString oldPath = s.CalcPath + oldFile;
        const QString newPath = s.CalcPath + newFile;
        if (lib::NothingAt(oldPath))
            continue;
        // Only a workbook that can be read is renamed, and only to a name nothing holds. The
        // workbook keeps the new last name too; a copy the program holds goes with it.
        const auto rewrite = [&lastName](const QString& renamedPath) {
            sheet::Book workbook;
            shell::TrapStep([&] {
                workbook.Read(renamedPath);
                workbook.SetTextSRC(1, workhours::hdr::LastNameRow, workhours::hdr::LastNameCol,
                                    lastName);
                workbook.Write(renamedPath, sheet::kFileTypeOwn);
            });
        };
        bool renamed = false;
        if (lib::FileExists(oldPath) && lib::NothingAt(newPath)) {
            try {
                shell::RenameHeldFile(oldPath, newPath, rewrite);
                renamed = true;
            } catch (const sheet::Error& error) {
                // An interrupted restore holds it: its own box says what settles it.
                if (error.number() == sheet::err::FileGuarded) {
                    lib::ShowMessage(error.message());
                    continue;
                }
            }
        }
        if (!renamed) {
            lib::ShowMessage(QStringLiteral("Crew File  [ ") + oldFile +
                             QStringLiteral(" ]  could NOT be renamed to  [ ") + newFile +
                             QStringLiteral(" ] !!") + lib::kLineBreak +
                             QStringLiteral("Please rename it in the Calcs folder, otherwise the "
                                            "crew member's hours are not found."));
            continue;
        }
        if (s.CalcFileName == newPath) {
            shell::Quietly([&] {
                shell::WorkBook().SetTextSRC(1, workhours::hdr::LastNameRow,
                                             workhours::hdr::LastNameCol, lastName);
            });
        }
    }
    pendingRenames_.clear();
}

} // namespace crew
