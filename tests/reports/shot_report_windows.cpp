// Shows the report windows over a department with a crew member of each kind of month, after
// Start, for screenshots: SHOT_DIR=<folder> shot_report_windows (under a real display).

#include "dept_fixture.h"
#include "stored_crew_book.h"

#include "lib/dates.h"
#include "lib/messages.h"
#include "reports/month_workbook/month_workbook_layout.h"
#include "reports/month_workbook/save_work_xl.h"
#include "reports/monthly_record/print_work_rpt.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "reports/summaries/work_hrs_rpt.h"
#include "reports/summaries/work_hrs_tbl.h"
#include "sheet/book.h"
#include "sheet/view/print_book.h"
#include "sheet/view/sheet_view.h"
#include "shell/crew_list.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "workhours/book_layout.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/warn_report/warn_rpt.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace reporttest {
namespace {

namespace wh = workhours::col;

// Fills a department for the shots, with each member holding a different kind of record: ames
// every day of March, bolt two March days plus days in February and April, cole only February and
// April, dunn, dyer and dale twenty January days, and ford a folder where his workbook would be.
class Shots : public DeptReportTest {
protected:
    void SetUp() override {
        DeptReportTest::SetUp();
        for (int d = 1; d <= 31; ++d)
            ames.recordDay(2024, 3, d, 14, 8, 6);
        // 434 and 310 are 31 times 14 and 31 times 10, one step for each March day recorded.
        ames.setTotals(2024, 3, {{wh::MonthRestTotal, 434}, {wh::MonthWorkTotal, 310}});
        bolt.recordDay(2024, 2, 10, 14, 8, 6);
        // Only the 22nd and the 28th are recorded, leaving the five days between them without
        // records.
        for (int d = 22; d <= 28; ++d)
            if (d == 28 || d == 22)
                bolt.recordDay(2024, 3, d, 14, 8, 6);
        bolt.recordDay(2024, 4, 2, 14, 8, 6);
        // For bolt's two March days, 28 and 20 are twice 14 and twice 10.
        bolt.setTotals(2024, 3, {{wh::MonthRestTotal, 28}, {wh::MonthWorkTotal, 20}});
        cole.recordDay(2024, 2, 2, 14, 8, 6);
        cole.recordDay(2024, 4, 3, 14, 8, 6);
        for (StoredCrewBook* c : {&dunn, &dyer, &dale})
            for (int d = 1; d <= 20; ++d)
                c->recordDay(2024, 1, d, 14, 8, 6);
        for (StoredCrewBook* c : {&ames, &bolt, &cole, &dunn, &dyer, &dale})
            c->save();
        // ford's workbook is never saved; a folder takes the path of its file name instead.
        QDir().mkpath(shell::state().CalcPath + ford.fileName());
        RegisterCrew({&ames, &bolt, &cole, &ford, &dunn, &dyer, &dale});
        // Rows 3 to 9 hold the seven members in the order registered; each gets 1 January 2024 in
        // column 9 and in the crew id key column.
        for (int k = 0; k < 7; ++k) {
            shell::CrewBook().SetNumberSRC(1, 3 + k, 9, lib::DateSerial(2024, 1, 1));
            shell::CrewBook().SetNumberSRC(1, 3 + k, shell::crewcol::CrewIdKey,
                                           lib::DateSerial(2024, 1, 1));
        }
    }
    // Waits 300 ms for pending painting before grabbing the widget into SHOT_DIR/<name>.png.
    static void save(QWidget& w, const char* name) {
        QTest::qWait(300);
        w.grab().save(qEnvironmentVariable("SHOT_DIR") + "/" + name + ".png");
    }
    template <class Window> static void open(Window& w) {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    StoredCrewBook ames{"AMES", "Robert", "MASTER", "0000000061", 2024, 0, 1};
    StoredCrewBook bolt{"BOLT", "Joseph", "AB", "0000000062", 2024, 1, 2};
    StoredCrewBook cole{"COLE", "Ian", "AB", "0000000063", 2024, 1, 3};
    StoredCrewBook ford{"FORD", "Alan", "OS", "0000000064", 2024, 1, 4};
    StoredCrewBook dunn{"DUNN", "Bo", "OS", "0000000066", 2024, 1, 6};
    StoredCrewBook dyer{"DYER-MONTGOMERY", "Alexander", "OS", "0000000067", 2024, 1, 7};
    StoredCrewBook dale{"DALE", "Tom", "OS", "0000000068", 2024, 1, 8};
};

TEST_F(Shots, ReportWindows) {
    // Answers the first two message boxes raised below with OK.
    lib::MessageScript boxes{lib::vbOK, lib::vbOK};
    {
        // Each window lives in its own block and is destroyed before the next one opens.
        reports::QWrkErrors w;
        open(w);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        // The table is scrolled to row 51 before the grab.
        w.f1Book.SetTopRow(51);
        save(w, "nc_table_gap_block");
        // The saved report beside the shots, for a spreadsheet program to print.
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        // Save writes ErrorReportName in the Excel folder, and the copy places it beside the
        // shots.
        QFile::copy(shell::state().ExcelPath + w.model.ErrorReportName,
                    qEnvironmentVariable("SHOT_DIR") + "/nc_report.xls");
        // Sheet 1 of the report's book is shown in a view of its own, 900 by 1000, scrolled to row
        // 38.
        w.model.f4.SetSheet(1);
        sheet::SheetView cover(w.model.f4);
        cover.resize(900, 1000);
        cover.show();
        w.model.f4.SetTopRow(38);
        save(cover, "nc_cover");
    }
    {
        reports::SaveWorkXL w;
        // An empty openWarning keeps Start from opening the warning window; the warning is made
        // and shown by hand further down.
        w.openWarning = [](QWidget*) {};
        open(w);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        // The same view is moved across the built book's sheets: the block at BlockBase(2), the
        // cover at row 36, then the summary from row 1 and from column 5.
        w.f1Book.SetSheet(reports::monthbook::kFirstBlockSheet);
        w.f1Book.SetTopRow(reports::monthbook::BlockBase(2) + 1);
        save(w, "month_workbook_gap_record");
        w.f1Book.SetSheet(reports::monthbook::kCoverSheet);
        w.f1Book.SetTopRow(36);
        save(w, "month_workbook_cover");
        w.f1Book.SetSheet(reports::monthbook::kSummarySheet);
        w.f1Book.SetTopRow(1);
        save(w, "month_workbook_summary");
        // The column that names the days aboard without records.
        w.f1Book.SetLeftCol(5);
        save(w, "month_workbook_summary_not_verified");
        // The warning after a Start of a month that does not comply names the file Save writes.
        shell::state().WarnRptSource = 2;
        workhours::WarnRpt warning(nullptr, nullptr, w.model.MonthBookFileName);
        warning.show();
        save(warning, "month_workbook_warning");
    }
    {
        reports::WorkHrsTbl w;
        open(w);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        save(w, "error_summary");
    }
    {
        reports::WorkHrsRpt w;
        open(w);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        save(w, "hours_summary");
    }
    // The one-seafarer record: days aboard without records, a month he is laid out in (Save and
    // Print on), and a month before his sign-on (off, the form saying why).
    shell::CrewBook().SetNumberSRC(1, 9, 9, lib::DateSerial(2024, 4, 10));
    // Reloaded so that the crew list reads the date just written into row 9, column 9.
    shell::LoadCrewList();
    // Each row gets a fresh window, where it is picked from the crew menu and confirmed with
    // Enter.
    for (const auto& [row, name] :
         {std::pair{2, "monthly_record_gap"}, std::pair{1, "monthly_record_ready"},
          std::pair{7, "monthly_record_not_aboard"}}) {
        reports::PrintWorkRpt w;
        open(w);
        w.vsTop->menu().SetActiveCell(row, 2);
        w.vsTop->menuView()->setFocus();
        QTest::keyClick(w.vsTop->menuView(), Qt::Key_Return);
        save(w, name);
        if (row == 2) {
            // cmdPg[1] turns to the record's second page before the next shot.
            QTest::mouseClick(w.cmdPg[1], Qt::LeftButton);
            save(w, "monthly_record_gap_page2");
            // Its print, to look at the paper itself (pdftoppm renders a page of it).
            sheet::setPrintHookForTests([](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(qEnvironmentVariable("SHOT_DIR") +
                                          "/monthly_record_gap.pdf");
                return true;
            });
            // The hook sends this print to a PDF in SHOT_DIR instead of asking for a printer, and
            // it is cleared right after so that no later print is caught.
            QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
            sheet::setPrintHookForTests({});
        }
    }
}

// The error summary over more calc files than it goes through: its red line counts them.
TEST_F(Shots, TooManyFiles) {
    // Writes a thousand empty files, x0000.c01 to x0999.c01, into the calc folder, numbered in
    // four digits.
    for (int i = 0; i < 1000; ++i) {
        QFile f(shell::state().CalcPath +
                QStringLiteral("x%1.c01").arg(i, 4, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // One OK answer is ready for a message box.
    lib::MessageScript boxes{lib::vbOK};
    reports::WorkHrsTbl w;
    open(w);
    // The shot is taken right after the window opens, without Start.
    save(w, "error_summary_too_many_files");
}

} // namespace
} // namespace reporttest
