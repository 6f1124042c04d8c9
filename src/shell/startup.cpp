#include "shell/startup.h"

#include "lib/files.h"
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/window_helpers.h"
#include "shell/crew_list.h"
#include "shell/crew_register.h"
#include "shell/department.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/ranks_book.h"
#include "shell/restore_recovery.h"
#include "shell/ship_load.h"
#include "shell/ship_selection.h"
#include "shell/startup_tables.h"
#include "shell/trap.h"

#include <QLockFile>
#include <QSettings>

#include <memory>
#include <utility>

namespace shell {
namespace {

std::unique_ptr<QLockFile>& instanceLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

} // namespace

bool CheckProgramInstance(const QString& programFolder) {
    auto lock = std::make_unique<QLockFile>(programFolder + QStringLiteral("/Tarvorest.lock"));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        instanceLock() = std::move(lock);
        return true;
    }
    if (lock->error() != QLockFile::LockFailedError)
        return true; // the folder allows no lock file: nothing tells of another instance
    lib::ShowMessage(QStringLiteral("An instance of this program") + lib::kLineBreak +
                     QStringLiteral("is already running !"));
    return false;
}

void ReleaseProgramInstance() {
    instanceLock().reset();
}

void BuildProgramPaths(const QString& programFolder) {
    ProgramState& s = state();
    s.AppPath = programFolder + QLatin1Char('/');
    s.CalcPath = programFolder + QStringLiteral("/Calcs/");
    s.FormsPath = programFolder + QStringLiteral("/Forms/");
    s.DataPath = programFolder + QStringLiteral("/Data/");
    s.ExcelPath = programFolder + QStringLiteral("/Excel/");
    s.ZipPath = programFolder + QStringLiteral("/ZipFiles/");
    s.SettingsFileName = QStringLiteral("ShipProgID.vts");
}

void CreateProgramFolders() {
    const ProgramState& s = state();
    for (const QString& folder : {s.CalcPath, s.FormsPath, s.DataPath, s.ExcelPath, s.ZipPath}) {
        if (!lib::IsFolder(folder))
            TrapStep([&] { lib::MakeFolder(folder); });
    }
}

void WriteFirstStartSettings(const QString& programFolder) {
    QSettings settings(QStringLiteral("Kestrova"), QStringLiteral("Program"));
    if (!settings.value(QStringLiteral("Author")).toString().isEmpty())
        return;
    settings.setValue(QStringLiteral("Author"), QStringLiteral("R.M"));
    settings.setValue(QStringLiteral("Location"), programFolder);
}

namespace {
std::function<void()>& workPatternLoader() {
    static std::function<void()> loader;
    return loader;
}
} // namespace

void SetWorkPatternLoader(std::function<void()> loader) {
    workPatternLoader() = std::move(loader);
}

const std::function<void()>& WorkPatternLoader() {
    return workPatternLoader();
}

StartupResult RunStartup(const StartupEnv& env) {
    if (!CheckProgramInstance(env.programFolder))
        return StartupResult::AlreadyRunning;
    ProgramState& s = state();
    s.ScreenClass = lib::GetScreenClass();
    if (env.readSystemLocale)
        lib::InitLocale();
    SyncHolderLocale();

    s.FormHeaderOn = 0;
    s.CurShipNo = 1;
    BuildProgramPaths(env.programFolder);
    CreateProgramFolders();
    // Before any file of the department is read, so that a register half restored is never
    // taken for a missing one.
    const bool journalLeft = RestoreJournalLeft();
    RecoverInterruptedRestore();
    RemoveInterruptedLeftovers(!journalLeft);
    s.CursorIconFile = s.FormsPath + QStringLiteral("Hand2.ico");
    WriteFirstStartSettings(env.programFolder);

    if (!CheckProgramFiles())
        return StartupResult::MissingTemplate;
    // Without its ship list the program cannot tell which ships and registers are the user's.
    if (LoadRequiredFile(ShipsBook(), kShipsBookFile) != TemplateLoad::Loaded)
        return StartupResult::MissingTemplate;
    if (env.showWindow)
        env.showWindow();

    if (LoadFormTemplate(WorkBook(), kWorkDatTemplate, TemplateUse::Startup) ==
        TemplateLoad::Missing)
        return StartupResult::MissingTemplate;
    s.DesktopPath = env.desktopFolder + QLatin1Char('/');
    s.CalcFileName.clear();
    s.CalcDirty = 0;

    InitGlobalTables();
    if (env.loadWorkPatterns)
        env.loadWorkPatterns();
    s.CalcFileName.clear();
    s.CalcTitle.clear();

    s.CurDept = s.SelDept;
    LoadShipDeptSelection();
    s.DeptShort = DeptCodeOf(s.CurDept);
    LoadShip(s.CurShipNo);
    OpenCrewDataBook();
    LoadCrewList();
    OpenRanksBook();
    ReadRanksHeader();
    UpdateMainCaption();
    return StartupResult::Ok;
}

} // namespace shell
