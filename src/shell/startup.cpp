#include "shell/startup.h"

#include "lib/archive_leftovers.h"
#include "lib/files.h"
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/window_helpers.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"
#include "shell/crew_list.h"
#include "shell/crew_register.h"
#include "shell/department.h"
#include "shell/file_names.h"
#include "shell/folder_owner.h"
#include "shell/holders.h"
#include "shell/instance_lock.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/ranks_book.h"
#include "shell/restore_guard.h"
#include "shell/restore_recovery.h"
#include "shell/ship_load.h"
#include "shell/ship_selection.h"
#include "shell/startup_tables.h"
#include "shell/trap.h"
#include "shell/trusted_files.h"

#include <QDir>
#include <QSettings>

#include <utility>

namespace shell {
namespace {

// Takes the lock; throws sheet::Error naming the lock file and why no lock can be taken, so
// that the program never runs unguarded. False when another copy holds it.
bool takeInstanceLock(const QString& dataFolder) {
    const QString path = dataFolder + QStringLiteral("/Tarvorest.lock");
    // Where the program must write anyway: a program folder this user may not write would
    // otherwise let every copy run.
    try {
        lib::MakeFolderPath(dataFolder);
    } catch (const sheet::Error& error) {
        throw sheet::Error(error.number(),
                           QStringLiteral("Cannot make %1: %2").arg(path, error.message()));
    }
    return TakeInstanceLock(path);
}

} // namespace

bool CheckProgramInstance(const QString& programFolder) {
    try {
        if (takeInstanceLock(programFolder + QStringLiteral("/Data")))
            return true;
    } catch (const sheet::Error& error) {
        lib::ShowMessage(QStringLiteral("The program can not make sure that no other copy of it "
                                        "runs :") +
                         lib::kLineBreak + error.message() + lib::kLineBreak +
                         QStringLiteral("therefore program will be terminated"));
        return false;
    }
    lib::ShowMessage(QStringLiteral("An instance of this program") + lib::kLineBreak +
                     QStringLiteral("is already running !"));
    return false;
}

void ReleaseProgramInstance() {
    ReleaseInstanceLock();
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

QStringList ProgramSubfolders() {
    const ProgramState& s = state();
    return {s.CalcPath, s.FormsPath, s.DataPath, s.ExcelPath, s.ZipPath};
}

void CreateProgramFolders() {
    for (const QString& folder : ProgramSubfolders()) {
        if (!lib::IsFolder(folder))
            TrapStep([&] { lib::MakeFolder(folder); });
    }
}

void RemoveKilledSaveTemporaries() {
    for (const QString& folder : ProgramSubfolders())
        sheet::removeLeftoverTemporariesIn(folder);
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
    // Every folder, before anything is made, read or written in any of them.
    BuildProgramPaths(env.programFolder);
    if (!ProgramFoldersAreOwn(QStringList{env.programFolder} + ProgramSubfolders()))
        return StartupResult::ForeignFolder;
    // And every file read from them, by whichever road.
    InstallTrustedFileGuard(env.programFolder);
    if (!CheckProgramInstance(env.programFolder))
        return StartupResult::AlreadyRunning;
    ProgramState& s = state();
    s.ScreenClass = lib::GetScreenClass();
    if (env.readSystemLocale)
        lib::InitLocale();
    SyncHolderLocale();

    s.FormHeaderOn = 0;
    s.CurShipNo = 1;
    CreateProgramFolders();
    // The files read as the user's records; a marker another user may write names what a
    // replay would put in place, and is refused instead when it is read.
    NarrowOwnFilesOthersMayWrite({s.CalcPath, s.DataPath, s.FormsPath},
                                 {QDir::cleanPath(RestoreMarkerPath())});
    // Before anything writes a crew file: a restore the program was killed in is run again to
    // its end. What restores of earlier versions left is named, never used or removed.
    TellEarlierRestoreLeftovers();
    InstallRestoreWriteGuard();
    FinishInterruptedRestore();
    lib::RemoveBackupLeftovers(s.ZipPath);
    s.CursorIconFile = s.FormsPath + QStringLiteral("Hand2.ico");
    WriteFirstStartSettings(env.programFolder);
    RemoveKilledSaveTemporaries();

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
    // The colour file as this run finds it is the one its saves may replace.
    TakeToolbarStateFile();
    UpdateMainCaption();
    return StartupResult::Ok;
}

} // namespace shell
