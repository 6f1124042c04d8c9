/*
 * Registers with the shell's window registry one opener per program window; each opener gets the
 * owner widget and shows its window modally. Most openers build the dialog as a local and call
 * exec, so the dialog exists only while it is open and is destroyed when the opener returns. A few
 * hand the owner to an opening function of their own subsystem. main calls RegisterProgramWindows
 * before the main window starts, and the header says that a window left unregistered stays
 * disabled in the menus and toolbar.
 */
#include "app/window_table.h"

#include "crew/crew_windows.h"
#include "crew/rebuild/re_create_db.h"
#include "files/delete/delete_window.h"
#include "files/export/export_window.h"
#include "files/import/import_window.h"
#include "files/zip_bkup_files/zip_bkup_files.h"
#include "reports/month_workbook/save_work_xl.h"
#include "reports/monthly_record/print_work_rpt.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "reports/summaries/work_hrs_rpt.h"
#include "reports/summaries/work_hrs_tbl.h"
#include "shell/about_box.h"
#include "shell/window_registry.h"
#include "tools/calculator/calculator.h"
#include "tools/calendar/calendar.h"
#include "workhours/input_table/tbl_work_hours.h"
#include "workhours/viewer/view_crew_work.h"
#include "workhours/warn_report/warn_rpt.h"

namespace app {

using shell::frmAbout;
using shell::ProgramWindow;
using shell::RegisterWindow;

void RegisterProgramWindows() {
    // One line a window; a window not listed here stays disabled in the menus and toolbar.
    RegisterWindow(ProgramWindow::About, [](QWidget* owner) {
        frmAbout box(owner);
        box.exec();
    });
    RegisterWindow(ProgramWindow::Export, [](QWidget* owner) {
        files::Export window(owner);
        window.exec();
    });
    RegisterWindow(ProgramWindow::Delete, [](QWidget* owner) {
        files::Delete window(owner);
        window.exec();
    });
    RegisterWindow(ProgramWindow::Import, [](QWidget* owner) {
        files::Import window(owner);
        window.exec();
    });
    RegisterWindow(ProgramWindow::Calendar, [](QWidget* owner) {
        tools::Calendar window(owner);
        window.exec();
    });
    RegisterWindow(ProgramWindow::Calculator, [](QWidget* owner) {
        tools::Calculator window(owner);
        window.exec();
    });
    RegisterWindow(ProgramWindow::ZipBkupFiles, [](QWidget* owner) {
        files::ZipBkupFiles window(owner);
        window.exec();
    });
    // The work-hours table is opened through its subsystem's own function and is not built here.
    RegisterWindow(ProgramWindow::TblWorkHours,
                   [](QWidget* owner) { workhours::OpenTblWorkHours(owner); });
    RegisterWindow(ProgramWindow::ViewCrewWork, [](QWidget* owner) {
        workhours::viewer::ViewCrewWork viewer(owner);
        // The viewer is shown only when its template has loaded; otherwise the opener returns and
        // nothing appears.
        if (viewer.templateLoaded())
            viewer.exec();
    });
    RegisterWindow(ProgramWindow::ReCreateDB, [](QWidget* owner) {
        crew::ReCreateDB window(owner);
        window.exec();
    });
    RegisterWindow(ProgramWindow::PrintWorkRpt, [](QWidget* owner) {
        reports::PrintWorkRpt window(owner);
        // As with the viewer, a form that failed to load ends the opener without showing anything.
        if (window.formLoaded())
            window.exec();
    });
    RegisterWindow(ProgramWindow::WorkHrsTbl, [](QWidget* owner) {
        reports::WorkHrsTbl window(owner);
        window.exec();
    });
    RegisterWindow(ProgramWindow::WorkHrsRpt, [](QWidget* owner) {
        reports::WorkHrsRpt window(owner);
        window.exec();
    });
    RegisterWindow(ProgramWindow::SaveWorkXL, [](QWidget* owner) {
        reports::SaveWorkXL window(owner);
        // A month that does not comply is followed by the warning, centred on the screen; it
        // names the file that Save writes.
        window.openWarning = [&window](QWidget* over) {
            // Capturing window by reference holds only while exec runs, because window is a local
            // of this opener. MonthBookFileName is read when the warning opens, not when
            // openWarning is set.
            workhours::OpenWarnRpt(nullptr, nullptr, over, window.model.MonthBookFileName);
        };
        window.exec();
    });
    RegisterWindow(ProgramWindow::QWrkErrors, [](QWidget* owner) {
        reports::QWrkErrors window(owner);
        window.exec();
    });
    // These four openers are plain crew functions that already take the owner, so they are
    // registered directly without a lambda.
    RegisterWindow(ProgramWindow::f1CrewDB, crew::OpenCrewRegister);
    RegisterWindow(ProgramWindow::CrewInfo, crew::OpenVesselInfo);
    RegisterWindow(ProgramWindow::CrewDept, crew::OpenDepartmentChoice);
    RegisterWindow(ProgramWindow::ShipLB, crew::OpenShipList);
}

} // namespace app
