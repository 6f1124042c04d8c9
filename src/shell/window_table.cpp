#include "shell/window_table.h"

#include "shell/about_box.h"
#include "shell/window_registry.h"
#include "workhours/input_table/tbl_work_hours.h"

namespace shell {

void RegisterProgramWindows() {
    // One line a window; a window not listed here stays disabled in the menus and toolbar.
    RegisterWindow(ProgramWindow::About, [](QWidget* owner) {
        frmAbout box(owner);
        box.exec();
    });
    RegisterWindow(ProgramWindow::TblWorkHours,
                   [](QWidget* owner) { workhours::OpenTblWorkHours(owner); });
}

} // namespace shell
