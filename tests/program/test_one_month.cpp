// One month of a department as a user records and reports it, through the main window's menus
// and toolbar only, checking after each step what the user would: the files written, read back
// by their readers, the verdicts shown, and that nothing else in the program folder changed.
#include "program_fixture.h"
#include "window_drivers.h"
#include "xls_checker.h"

#include "crew/register/crew_db_window.h"
#include "crew/vessel_info/crew_info.h"
#include "files/zip_bkup_files/zip_bkup_files.h"
#include "lib/messages.h"
#include "reports/month_workbook/save_work_xl.h"
#include "reports/monthly_record/print_work_rpt.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "sheet/book.h"
#include "sheet/view/print_book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "shell/ranks_book_template.h"
#include "workhours/book_layout.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/input_table/tbl_work_hours.h"
#include "workhours/viewer/view_crew_work.h"
#include "workhours/warn_report/warn_rpt.h"

#include <QJsonArray>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace programtest {
namespace {

using shell::MainMenu;
using shell::state;
namespace col = workhours::col;

constexpr int kYear = 2025, kMonth = 3;

// A report window loads its crew list when it becomes active, with its input off meanwhile.
template <typename W> bool ReportTakesInput(W& window) {
    return window.vsBtm->isEnabled();
}

class OneMonth : public ProgramTest {
protected:
    // The crew workbook of register row n (1 first), read from the calc folder.
    QString calcName(int n) const { return names[n - 1] + QStringLiteral("_Dk_") + ids[n - 1]; }
    static double bookValue(const sheet::Book& book, int day, int column) {
        return book.NumberSRC(1, workhours::DayRowOf(kYear, kYear, kMonth, day), column);
    }
    // Closes the warning that opens next, keeping its subject line.
    void expectWarning(QString* subject) {
        whenShown<workhours::WarnRpt>([subject](workhours::WarnRpt& w) {
            *subject = w.line(2)->text();
            QTest::mouseClick(w.exitButton(), Qt::LeftButton);
        });
    }

    const QStringList names{QStringLiteral("ADAMS"), QStringLiteral("BAKER"),
                            QStringLiteral("CLARK")};
    QStringList ids;
};

TEST_F(OneMonth, RecordReportBackUpAndRestoreThroughTheMenus) {
    // --- The vessel information.
    Snapshot before = snapshot();
    whenShown<crew::CrewInfo>([](crew::CrewInfo& w) {
        SetVesselInfo(w, QStringLiteral("northern light"), QStringLiteral("MALTA"),
                      QStringLiteral("peter olsen"));
    });
    menu(MainMenu::Edit, 0);
    EXPECT_EQ(state().ShipName, "NORTHERN LIGHT");
    EXPECT_EQ(state().ShipFlag, "MALTA");
    EXPECT_TRUE(main->windowTitle().contains("NORTHERN LIGHT"))
        << main->windowTitle().toStdString();
    const QString ranksFile = QStringLiteral("Calcs/") + state().CrewRanksFileName;
    // The ship list keeps the new name too.
    EXPECT_EQ(changedSince(before),
              (QStringList{ranksFile, "Forms/QCrewShips.vts", "Forms/QShipList.vts"}));
    {
        sheet::Book ranks;
        readBook(ranks, programFolder() + u'/' + ranksFile);
        EXPECT_EQ(
            ranks.TextSRC(1, shell::rankscell::MasterNameRow, shell::rankscell::MasterNameCol),
            "PETER OLSEN");
    }

    // --- Three crew members, the first a watchkeeper.
    before = snapshot();
    whenShown<crew::f1CrewDB>([](crew::f1CrewDB& w) {
        RegisterCrewMember(w, {"adams", "ann", 2, "greek", "A100", QDate(2025, 1, 2), true});
        RegisterCrewMember(w, {"baker", "bob", 3, "malta", "B200", QDate(2025, 1, 3), false});
        RegisterCrewMember(w, {"clark", "carl", 10, "malta", "C300", QDate(2025, 1, 6), false});
        EXPECT_EQ(w.editor().GridCrewCount(), 3);
        w.cmdExit()->click();
    });
    toolbar(1);
    const QString registerFile = QStringLiteral("Data/") + state().CrewFileName;
    EXPECT_EQ(changedSince(before), QStringList{registerFile});
    {
        sheet::Book crewRegister;
        readBook(crewRegister, programFolder() + u'/' + registerFile);
        EXPECT_EQ(crewRegister.NumberSRC(1, 1, 15), 3);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(crewRegister.TextSRC(1, n + 2, 1), names[n - 1]);
            EXPECT_EQ(crewRegister.NumberSRC(1, n + 2, 7), n == 1 ? 1 : 0) << n;
            ids << crewRegister.TextSRC(1, n + 2, 11);
        }
    }
    ASSERT_EQ(ids.size(), 3);

    // --- A month for each: a watch for the first two; the third a dayman with a short rest on
    // the 3rd and the 5th worked round the clock. Crew Menu warns of the third's breaches.
    before = snapshot();
    QString warnedOf;
    whenShown<workhours::TblWorkHours>([&](workhours::TblWorkHours& w) {
        const int groups[] = {2, 3, 4}; // watch 4-8, watch 8-12, dayman
        for (int n = 1; n <= 3; ++n) {
            ChooseFromCrewList(*w.crewPage(), n);
            ASSERT_TRUE(w.table().TablePageShown) << n;
            FillWholeMonth(w, InputDayRow(w, kMonth, 1), groups[n - 1], 1);
            if (n == 3) {
                MarkWorked(w, InputDayRow(w, kMonth, 3), 13, 16); // 06:00-08:00
                MarkWorked(w, InputDayRow(w, kMonth, 3), 35, 44); // 17:00-22:00
                MarkWorked(w, InputDayRow(w, kMonth, 5), 1, 48);
                expectWarning(&warnedOf);
            }
            PressButton(w, "cmdMenu");
            EXPECT_FALSE(w.table().TablePageShown) << n;
        }
        QTest::mouseClick(w.crewPage()->closeButton(), Qt::LeftButton);
    });
    toolbar(2);
    EXPECT_EQ(warnedOf, "CLARK  CARL");
    EXPECT_EQ(changedSince(before),
              (QStringList{"Calcs/" + calcName(1) + ".c01", "Calcs/" + calcName(2) + ".c01",
                           "Calcs/" + calcName(3) + ".c01"}));
    {
        sheet::Book book;
        readBook(book, calcPath() + calcName(3) + ".c01");
        EXPECT_EQ(bookValue(book, 1, col::RestHrs), 16);
        EXPECT_EQ(bookValue(book, 3, col::RestHrs), 9);
        EXPECT_EQ(bookValue(book, 3, col::WorkHrs), 15);
        EXPECT_EQ(bookValue(book, 5, col::RestHrs), 0);
        EXPECT_EQ(bookValue(book, 5, col::WorkHrs), 24);
        readBook(book, calcPath() + calcName(1) + ".c01");
        EXPECT_EQ(bookValue(book, 31, col::WorkHrs), 8);
        EXPECT_EQ(book.TextSRC(1, workhours::DayRowOf(kYear, kYear, kMonth, 31), 4 + 9), "X");
    }

    // --- The read-only viewer shows the third's breaches and writes nothing.
    before = snapshot();
    whenShown<workhours::viewer::ViewCrewWork>([](workhours::viewer::ViewCrewWork& w) {
        ChooseFromCrewList(*w.crewListPage(), 3);
        ASSERT_TRUE(w.tablePageShown());
        EXPECT_TRUE(w.windowTitle().endsWith("CLARK"));
        struct Verdict {
            int day;
            const char *rest, *work;
        };
        for (const Verdict& v : {Verdict{1, "OK", "OK"}, Verdict{3, "<10Hrs", "Wk>14"},
                                 Verdict{5, "<10Hrs", "Wk>14"}}) {
            w.dayGrid().SetActiveCell(workhours::DayRowOf(kYear, kYear, kMonth, v.day), 10);
            EXPECT_EQ(w.statusStrip().TextSRC(1, 2, 3), v.rest) << v.day;
            EXPECT_EQ(w.statusStrip().TextSRC(1, 2, 4), v.work) << v.day;
        }
        QTest::mouseClick(w.findChild<QPushButton*>("cmdMenu"), Qt::LeftButton);
        QTest::mouseClick(w.crewListPage()->closeButton(), Qt::LeftButton);
    });
    toolbar(4);
    EXPECT_EQ(changedSince(before), QStringList());

    // --- The third's monthly record printed to PDF and saved as an Excel file.
    before = snapshot();
    QTemporaryDir out;
    const QString pdf = out.filePath("record.pdf");
    sheet::setPrintHookForTests([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    whenShown<reports::PrintWorkRpt>([](reports::PrintWorkRpt& w) {
        ChooseFromCrewList(*w.vsTop, 3);
        ASSERT_TRUE(w.reportPageShown());
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QTest::mouseClick(w.cmdMenu, Qt::LeftButton);
        QTest::mouseClick(w.vsTop->closeButton(), Qt::LeftButton);
    });
    toolbar(3);
    sheet::setPrintHookForTests({});
    const QString recordXls = "Excel/" + calcName(3) + "_c01.xls";
    EXPECT_EQ(changedSince(before), QStringList{recordXls});
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains("MARCH / 2025")) << printed.left(400).toStdString();
    EXPECT_TRUE(printed.contains("CLARK")) << printed.left(400).toStdString();
    {
        QString error;
        const QJsonObject xls = checkXls(programFolder() + u'/' + recordXls, &error);
        ASSERT_FALSE(xls.isEmpty()) << error.toStdString();
        const QJsonObject form = xls["sheets"].toArray()[0].toObject();
        EXPECT_EQ(xlsCell(form, 13, 7)[1].toString(), "CLARK   CARL");
        EXPECT_EQ(xlsCell(form, 16, 5)[1].toString(), "MARCH / 2025");
        EXPECT_EQ(xlsCell(form, 65, 18)[1].toString(), "X"); // the 1st from 08:00
        EXPECT_NE(xlsCell(form, 65, 2)[1].toString(), "X");
        EXPECT_EQ(xlsCell(form, 69, 2)[1].toString(), "X");  // the 5th from midnight
        EXPECT_EQ(xlsCell(form, 69, 49)[1].toString(), "X"); // to midnight
    }

    // --- The department's month workbook: the month does not comply, and says so.
    before = snapshot();
    QString workbookWarning;
    whenShown<reports::SaveWorkXL>(
        [&](reports::SaveWorkXL& w) {
            expectWarning(&workbookWarning);
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            EXPECT_EQ(w.f1Book.TextSRC(1, 43, 5), "NOT  C O M P L Y");
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        },
        ReportTakesInput<reports::SaveWorkXL>);
    menu(MainMenu::File, 10);
    const QString monthXls = state().ShipFileTag + "-20_MARCH_2025.xls";
    // The warning names the month's workbook its Save writes.
    EXPECT_EQ(workbookWarning, monthXls);
    EXPECT_EQ(changedSince(before), QStringList{"Excel/" + monthXls});
    {
        QString error;
        const QJsonObject xls = checkXls(programFolder() + "/Excel/" + monthXls, &error);
        ASSERT_FALSE(xls.isEmpty()) << error.toStdString();
        const QJsonArray sheets = xls["sheets"].toArray();
        ASSERT_EQ(sheets.size(), 4);
        EXPECT_EQ(xlsCell(sheets[0].toObject(), 43, 5)[1].toString(), "NOT  C O M P L Y");
        EXPECT_EQ(xlsCell(sheets[0].toObject(), 10, 4)[1].toString().trimmed(), "NORTHERN LIGHT");
        EXPECT_EQ(xlsCell(sheets[0].toObject(), 50, 5)[1].toString(), "PETER OLSEN");
        // Each crew member's record, two pages of 110 rows apart.
        const QJsonObject records = sheets[1].toObject();
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(
                xlsCell(records, 13 + 110 * (n - 1), 7)[1].toString().startsWith(names[n - 1]))
                << n;
        // The summary: the third's rest and work with his 15-hour day and his day round the
        // clock, and the days each rule was broken on.
        const QJsonObject summary = sheets[3].toObject();
        auto total = [&](int n, int column) {
            return xlsCell(summary, 5 + n, column)[1].toDouble();
        };
        for (int n = 1; n <= 2; ++n) {
            EXPECT_EQ(total(n, 5), 31 * 16) << n;
            EXPECT_EQ(total(n, 8), 31 * 8) << n;
            for (int column = 6; column <= 14; ++column) {
                if (column == 8) // the work total
                    continue;
                EXPECT_EQ(total(n, column), 0) << n << " " << column;
            }
        }
        EXPECT_EQ(total(3, 5), 31 * 16 - 7 - 16);
        EXPECT_EQ(total(3, 8), 31 * 8 + 7 + 16);
        EXPECT_EQ(total(3, 6), 1);  // no 6-hour rest period: the 5th
        EXPECT_EQ(total(3, 7), 2);  // under 10 hours of rest: the 3rd and the 5th
        EXPECT_EQ(total(3, 9), 2);  // over 14 hours of work: the same days
        EXPECT_EQ(total(3, 10), 4); // a 24-hour window short of rest ends on the 3rd to the 6th
        EXPECT_EQ(total(3, 11), 0); // 84 hours in every 7 days
    }

    // --- The non-conformance table and its report.
    before = snapshot();
    whenShown<reports::QWrkErrors>(
        [](reports::QWrkErrors& w) {
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            EXPECT_GT(w.model.NcCount, 0);
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        },
        ReportTakesInput<reports::QWrkErrors>);
    menu(MainMenu::View, 8);
    const QString errorsXls = state().ShipFileTag + "- Error -20_MARCH_2025.xls";
    EXPECT_EQ(changedSince(before), QStringList{"Excel/" + errorsXls});
    {
        QString error;
        const QJsonObject xls = checkXls(programFolder() + "/Excel/" + errorsXls, &error);
        ASSERT_FALSE(xls.isEmpty()) << error.toStdString();
        const QJsonArray sheets = xls["sheets"].toArray();
        ASSERT_EQ(sheets.size(), 2);
        EXPECT_EQ(xlsCell(sheets[0].toObject(), 43, 5)[1].toString(), "NOT  C O M P L Y");
        const QJsonObject table = sheets[1].toObject();
        // One block of 50 rows a crew member: the name on its 2nd row, day d on row 11 + d, the
        // count of days with a non-conformance on row 46.
        auto cell = [&](int n, int row, int column) -> QJsonValue {
            return xlsCell(table, 50 * (n - 1) + row, column)[1];
        };
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(cell(n, 2, 3).toString(), names[n - 1]);
            EXPECT_EQ(cell(n, 46, 20).toDouble(), n == 3 ? 4 : 0) << n;
        }
        EXPECT_EQ(cell(3, 11 + 3, 4).toDouble(), 9);
        EXPECT_EQ(cell(3, 11 + 3, 15).toString(), "1.0 N/C"); // 8.5 and 1 hours of rest
        EXPECT_EQ(cell(3, 11 + 5, 3).toDouble(), 24);
        EXPECT_EQ(cell(3, 11 + 5, 14).toString(), "5.5 N/C");
        EXPECT_EQ(cell(3, 11 + 2, 14).toString(), "15.0");
    }

    // --- A backup of the department's files.
    before = snapshot();
    whenShown<files::ZipBkupFiles>([](files::ZipBkupFiles& w) {
        QTest::mouseClick(w.findChild<QPushButton*>("cmdMode0"), Qt::LeftButton);
        lib::MessageScript boxes{lib::vbOK};
        QTest::mouseClick(w.findChild<QPushButton*>("cmdStart"), Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith("Crew Files Zipped and Saved"));
        QTest::mouseClick(w.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
    });
    menu(MainMenu::File, 8);
    const QString archive = "ZipFiles/" + state().CrewZipFileName;
    EXPECT_TRUE(archive.endsWith("-20_MARCH_2025_1000.zip")) << archive.toStdString();
    EXPECT_EQ(changedSince(before), QStringList{archive});
    // A new program folder has no toolbar colour file yet: the department's other files.
    QStringList archived{calcName(1) + ".c01", calcName(2) + ".c01", calcName(3) + ".c01",
                         state().CrewRanksFileName, state().CrewFileName};
    archived.sort();
    EXPECT_EQ(unzipList(programFolder() + u'/' + archive), archived);

    // --- A change of the first crew member's hours, then the restore: the change is gone.
    const Snapshot backedUp = snapshot();
    whenShown<workhours::TblWorkHours>([](workhours::TblWorkHours& w) {
        ChooseFromCrewList(*w.crewPage(), 1);
        ASSERT_TRUE(w.table().TablePageShown);
        MarkWorked(w, InputDayRow(w, kMonth, 10), 1, 2);
        PressButton(w, "cmdMenu");
        QTest::mouseClick(w.crewPage()->closeButton(), Qt::LeftButton);
    });
    menu(MainMenu::Edit, 4);
    EXPECT_EQ(changedSince(backedUp), QStringList{"Calcs/" + calcName(1) + ".c01"});

    whenShown<files::ZipBkupFiles>([](files::ZipBkupFiles& w) {
        QTest::mouseClick(w.findChild<QPushButton*>("cmdMode1"), Qt::LeftButton);
        auto* list = w.findChild<sheet::SheetView*>("f2");
        list->setFocus();
        w.archiveList().SetActiveCell(1, 2);
        QTest::keyClick(list, Qt::Key_Return);
        lib::MessageScript boxes{lib::vbYes, lib::vbOK};
        QTest::mouseClick(w.findChild<QPushButton*>("cmdStart"), Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_TRUE(boxes.last().text.startsWith("All Crew Record Backup files"));
        QTest::mouseClick(w.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
    });
    menu(MainMenu::File, 8);
    // Only the archive of the files the restore replaced is new.
    EXPECT_EQ(changedSince(backedUp),
              QStringList{"ZipFiles/TARVO_Backup FilesDk-20_MARCH_2025_1000_BeforeRestore.zip"});
    EXPECT_EQ(state().CrewCount, 3);
    EXPECT_TRUE(main->windowTitle().contains("NORTHERN LIGHT"));

    // --- Quit.
    before = snapshot();
    {
        lib::MessageScript boxes{lib::vbYes};
        toolbar(10);
        EXPECT_EQ(boxes.count(), 1);
    }
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(changedSince(before), QStringList());
}

} // namespace
} // namespace programtest
