#pragma once

#include <functional>

class QWidget;

namespace shell {

// The windows the main window opens from its menus and toolbar.
enum class ProgramWindow {
    Export,
    Delete,
    ReCreateDB,
    CrewDept,
    ZipBkupFiles,
    SaveWorkXL,
    ShipLB,
    Import,
    CrewInfo,
    f1CrewDB,
    TblWorkHours,
    PrintWorkRpt,
    ViewCrewWork,
    WorkHrsTbl,
    WorkHrsRpt,
    QWrkErrors,
    Calendar,
    Calculator,
    About,
};

// Opens the window modally over owner and returns when it has closed.
using WindowOpener = std::function<void(QWidget* owner)>;

// A window can be opened once its opener is registered; until then the menu items and
// toolbar buttons that open it are disabled. Registering an empty opener removes it.
void RegisterWindow(ProgramWindow window, WindowOpener opener);
bool WindowAvailable(ProgramWindow window);
// Opens the window; false when it has no opener.
bool OpenProgramWindow(ProgramWindow window, QWidget* owner);
// Forgets every opener (tests).
void ClearWindowRegistry();

} // namespace shell
