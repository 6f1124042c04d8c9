#include "shell/department.h"

#include "lib/files.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "shell/crew_list.h"
#include "shell/crew_register.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/ranks_book.h"
#include "shell/restore_guard.h"
#include "shell/ship_load.h"
#include "shell/ship_selection.h"
#include "shell/trap.h"

namespace shell {
namespace {

std::function<void()>& captionListener() {
    static std::function<void()> listener;
    return listener;
}

QString deptTitle() {
    const ProgramState& s = state();
    return s.DeptName[s.CurDept < 1 ? 0 : 1];
}

} // namespace

void SetCaptionListener(std::function<void()> listener) {
    captionListener() = std::move(listener);
}

void UpdateMainCaption() {
    ProgramState& s = state();
    s.ToolbarCaption = QStringLiteral("'");
    if (s.CurShipNo < 0) {
        s.MainCaption = QStringLiteral("  NO SHIP LOADED !!");
    } else {
        s.MainCaption = QStringLiteral("   RURU  VURE  DADA  DEVUZ :  ") + QStringLiteral("  ") +
                        s.ShipName + QStringLiteral("    ( ") + deptTitle() +
                        QStringLiteral(" ) : ");
        s.ToolbarCaption = s.ShipTitlePrefix + s.ShipName + QStringLiteral("    ( ") + deptTitle() +
                           QStringLiteral(" )") + QString(10, u' ');
    }
    if (captionListener())
        captionListener()();
}

void SkipOnError(const std::function<void()>& step) {
    try {
        step();
    } catch (const sheet::Error&) {
    }
}

void LoadUnloadForms() {
    ProgramState& s = state();
    bool registerReady = true;
    // While an interrupted restore of this department is still to be settled, a missing register
    // is one its archives hold: no template is saved in its place. Nor is it where something
    // stands that cannot be read: opening the register reports that.
    if (!s.CrewFileName.isEmpty() && lib::NothingAt(s.DataPath + s.CrewFileName) &&
        !HeldByRestore(s.DataPath + s.CrewFileName)) {
        sheet::Book& book = CrewBook();
        if (LoadFormTemplate(book, kRegisterTemplate, TemplateUse::Window) ==
            TemplateLoad::Loaded) {
            s.CrewBookLoaded = true;
            Quietly([&] {
                book.SetNumberSRC(crewreg::Sheet, crewreg::DepartmentRow, crewreg::DepartmentCol,
                                  s.CurDept);
            });
            SaveCrewDataBook();
        } else {
            // The user has been told the template is missing; opening would only say it again.
            registerReady = false;
            MarkCrewBookNotLoaded();
        }
    }
    if (registerReady)
        OpenCrewDataBook();
    LoadCrewList();
    OpenRanksBook();
    ReadRanksHeader();
}

void CrewDeptMenu() {
    ProgramState& s = state();
    s.CurDept = s.SelDept < 1 ? 0 : 1;
    SetShipFileNames(s.CurShipNo);
    LoadUnloadForms();
    s.CurDept = s.SelDept < 1 ? 0 : 1;
    if (!CrewBook().FileName().isEmpty()) {
        Quietly([&] {
            CrewBook().SetNumberSRC(crewreg::Sheet, crewreg::DepartmentRow, crewreg::DepartmentCol,
                                    s.CurDept);
        });
    }
    // The colour file, which every department shares, is held while an interrupted restore
    // stands: the restore writes it. The department is remembered in the ship selection, and
    // the change of department is no save of the user's that a box would have to refuse.
    if (!HeldByRestore(s.CalcPath + QString::fromUtf16(kToolbarColorFile)))
        SaveToolbarState();
    UpdateMainCaption();
}

void ReloadShip() {
    ProgramState& s = state();
    SkipOnError([&] { LoadShip(s.CurShipNo); });
    SkipOnError([] { OpenCrewDataBook(); });
    SkipOnError([] { LoadCrewList(); });
    SkipOnError([] {
        OpenRanksBook();
        ReadRanksHeader();
    });
    SkipOnError([] { SaveLastShipDept(); });
}

} // namespace shell
