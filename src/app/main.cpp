#include "app/window_table.h"
#include "files/backup/crew_restore.h"
#include "lib/freed_memory.h"
#include "lib/paths.h"
#include "sheet/view/design_fonts.h"
#include "shell/qp_main.h"
#include "shell/restore_recovery.h"
#include "shell/startup.h"
#include "workhours/work_patterns.h"

#include <QApplication>

#include <clocale>
#include <csignal>

int main(int argc, char* argv[]) {
    // A write past a file-size limit then fails and is reported like a full disk, instead of
    // the signal ending the program in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
    lib::KeepFreedMemoryForReuse();
    QApplication app(argc, argv);
    sheet::UseDesignFonts();
    // Numbers in files and formulas are always read with a '.'; the locale record says how to show
    // them.
    std::setlocale(LC_NUMERIC, "C");
    app::RegisterProgramWindows();
    shell::SetWorkPatternLoader([] { workhours::WorkPatterns(); });
    shell::SetInterruptedRestoreFinisher(files::FinishInterruptedRestoreAtStart);
    shell::QpMain window;
    const shell::StartupResult started =
        window.Start(QCoreApplication::applicationDirPath(), lib::UserDesktopFolder());
    if (started != shell::StartupResult::Ok) {
        shell::ReleaseProgramInstance();
        return 1;
    }
    const int code = app.exec();
    shell::ReleaseProgramInstance();
    return code;
}
