#include "shell/startup.h"

#include "lib/files.h"
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/window_helpers.h"
#include "sheet/error.h"
#include "sheet/io/file_bytes.h"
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

#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <memory>
#include <unistd.h>
#include <utility>

namespace shell {
namespace {

std::unique_ptr<QLockFile>& instanceLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

bool processRuns(qint64 pid) {
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Takes the lock; throws sheet::Error naming why no lock can be made, so that the program
// never runs unguarded. False when another copy holds it.
bool takeInstanceLock(const QString& dataFolder) {
    // Where the program must write anyway: a program folder this user may not write would
    // otherwise let every copy run.
    if (!lib::IsFolder(dataFolder))
        lib::MakeFolderPath(dataFolder);
    const QString path = dataFolder + QStringLiteral("/Tarvorest.lock");
    // Only a plain lock file is read for the copy that holds it: a pipe would stall the start.
    if (lib::EntryPresent(path))
        sheet::openPlainFile(path, sheet::LinkUse::Refuse);
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0); // held as long as its copy runs, however long that is
    for (int attempt = 0; attempt < 2; ++attempt) {
        errno = 0;
        if (lock->tryLock(0)) {
            instanceLock() = std::move(lock);
            return true;
        }
        const int reason = errno;
        if (lock->error() != QLockFile::LockFailedError)
            throw sheet::systemError(reason != 0 ? reason : EACCES,
                                     QStringLiteral("Cannot write %1").arg(path));
        // A copy of this host that ended without removing its lock: taken over. The lock's
        // own take-over has failed here, so the reason is asked of the removal itself.
        qint64 pid = 0;
        QString host;
        QString application;
        if (!lock->getLockInfo(&pid, &host, &application) || host != QSysInfo::machineHostName() ||
            processRuns(pid))
            return false;
        if (::unlink(QFile::encodeName(path).constData()) != 0)
            throw sheet::systemError(
                errno,
                QStringLiteral("Cannot remove %1, left by a copy that no longer runs").arg(path));
    }
    return false;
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
