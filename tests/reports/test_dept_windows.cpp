// The month workbook and non-conformance windows driven as a user would: open, Start, tick,
// Save, change the month, close while a Start runs.
#include "dept_fixture.h"

#include "app/window_table.h"
#include "lib/dates.h"
#include "lib/messages.h"
#include "reports/month_workbook/save_work_xl.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "reports/summaries/work_hrs_rpt.h"
#include "reports/summaries/work_hrs_tbl.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/holders.h"
#include "shell/window_registry.h"
#include "workhours/book_layout.h"
#include "workhours/warn_report/warn_rpt.h"

#include <QApplication>

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <map>
#include <mutex>
#include <type_traits>
#include <utility>

namespace reporttest {
namespace {

namespace wh = workhours::col;

class DeptWindowTest : public DeptReportTest {
protected:
    void SetUp() override {
        DeptReportTest::SetUp();
        good.recordDay(2024, 3, 4, 14, 8, 6);
        good.setTotals(2024, 3, {{wh::MonthRestTotal, 420}});
        bad.recordDay(2024, 3, 4, 9, 5, 4);
        bad.set(2024, 3, 4, wh::FlagRest10, 1);
        bad.setTotals(2024, 3, {{wh::MonthFlagCountFirst + 1, 1}});
        // The rest of March and April 1 recorded and compliant for both: no day aboard without
        // records.
        for (StoredCrewBook* c : {&good, &bad}) {
            for (int d = 5; d <= 31; ++d)
                c->recordDay(2024, 3, d, 14, 8, 6);
            c->recordDay(2024, 4, 1, 14, 8, 6);
        }
        good.save();
        bad.save();
        RegisterCrew({&good, &bad});
    }
    template <class Window> void open(Window& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static QStringList excelFiles() {
        return QDir(shell::state().ExcelPath).entryList(QDir::Files);
    }
    static QStringList desktopFiles() {
        return QDir(shell::state().DesktopPath).entryList(QDir::Files);
    }

    StoredCrewBook good{"Ames", "Rob", "MASTER", "0000000031", 2024, 0, 1};
    StoredCrewBook bad{"Bolt", "Joe", "AB", "0000000032", 2024, 1, 5};
};

TEST_F(DeptWindowTest, NonConformanceTableStartSaveAndMonthChange) {
    reports::QWrkErrors w;
    open(w);
    EXPECT_EQ(w.windowTitle(), "        Crew Hour Rest  Non-Conformance Error Table");
    EXPECT_EQ(w.lblDpts->text(), "DECK DEPARTMENT");
    EXPECT_EQ(w.CrewCount(), 2);
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.chkDesk->isEnabled());
    EXPECT_TRUE(w.cmdStart->isEnabled());

    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    EXPECT_EQ(w.f1Book.TextSRC(1, 2, 3), "Ames"); // sorted by rank order
    EXPECT_EQ(w.f1Book.TextSRC(1, 52, 3), "Bolt");
    EXPECT_EQ(w.f1Book.TextSRC(1, 53, 13), "YES");
    EXPECT_EQ(w.f1Book.TextSRC(1, 65, 14), "5.0 N/C");
    EXPECT_EQ(w.model.NcCount, 1);
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.chkDesk->isEnabled());

    QTest::mouseClick(w.chkDesk, Qt::LeftButton);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    const QString name = shell::state().ShipFileTag + QStringLiteral("- Error -05_MARCH_2024.xls");
    EXPECT_EQ(excelFiles(), QStringList{name});
    EXPECT_EQ(desktopFiles(), QStringList{name});

    // A new month empties the table and keeps Save off until the next Start.
    w.XpSpinMonth->setValue(4);
    EXPECT_EQ(shell::state().CurMonth, 4);
    EXPECT_EQ(w.lblMonths->text(), "APRIL");
    EXPECT_EQ(w.f1Book.TextSRC(1, 2, 3), "");
    EXPECT_EQ(w.f1Book.TextSRC(1, 65, 14), "");
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.chkDesk->isEnabled());
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_EQ(w.model.NcCount, 0);
    EXPECT_EQ(w.model.f4.TextSRC(1, 43, 5), "C O M P L Y");

    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(DeptWindowTest, MonthWorkbookWarnsExactlyWhenTheMonthDoesNotComply) {
    for (bool withBreach : {true, false}) {
        SCOPED_TRACE(withBreach);
        if (!withBreach) {
            bad.setTotals(2024, 3, {{wh::MonthFlagCountFirst + 1, 0}});
            bad.save();
        }
        reports::SaveWorkXL w;
        int warnings = 0;
        w.openWarning = [&](QWidget* owner) {
            EXPECT_EQ(owner, &w);
            ++warnings;
        };
        open(w);
        EXPECT_TRUE(w.vsPnl1Caption->text().startsWith(
            "         Crew Records will be Saved as Excel File    ( Deck Department )"));
        EXPECT_EQ(w.cmdStart->text(), "&Start Crew Records");
        EXPECT_FALSE(w.chkDesk->isChecked());
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        EXPECT_EQ(warnings, withBreach ? 1 : 0);
        EXPECT_EQ(w.f1Book.TextSRC(1, 43, 5), withBreach ? "NOT  C O M P L Y" : "C O M P L Y");
        EXPECT_EQ(w.f1Book.TextSRC(4, 7, 2), "Bolt");

        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        EXPECT_EQ(excelFiles(),
                  QStringList{shell::state().ShipFileTag + QStringLiteral("-05_MARCH_2024.xls")});
        QFile::remove(shell::state().ExcelPath + excelFiles().value(0));
        w.close();
    }
}

TEST_F(DeptWindowTest, FromTheMainWindowANonComplyingMonthIsFollowedByTheWarning) {
    app::RegisterProgramWindows();
    shell::state().WarnRptSource = 2; // as the File menu sets it
    QString subject;
    bool started = false;
    bool startReturned = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* warning = qobject_cast<workhours::WarnRpt*>(modal)) {
            subject = warning->line(2)->text();
            QTest::mouseClick(warning->exitButton(), Qt::LeftButton);
        } else if (auto* w = qobject_cast<reports::SaveWorkXL*>(modal)) {
            // Start once the window has loaded its month, as a user would.
            if (!started && w->isActiveWindow() && w->cmdStart->isEnabled()) {
                started = true;
                // Clicked from its own timer: this one must keep firing while Start runs.
                QTimer::singleShot(0, w, [&, w] {
                    QTest::mouseClick(w->cmdStart, Qt::LeftButton);
                    startReturned = true;
                });
            } else if (startReturned) {
                // Save as the warning led the user to: the file it named is the one written.
                QTest::mouseClick(w->cmdSave, Qt::LeftButton);
                w->close();
            }
        }
    });
    poll.start();
    EXPECT_TRUE(shell::OpenProgramWindow(shell::ProgramWindow::SaveWorkXL, nullptr));
    EXPECT_TRUE(startReturned);
    EXPECT_EQ(subject, shell::state().ShipFileTag + QStringLiteral("-05_MARCH_2024.xls"));
    EXPECT_EQ(excelFiles(), QStringList{subject});
    shell::ClearWindowRegistry();
}

TEST_F(DeptWindowTest, InputIsOffWhileStartRunsAndCloseWaits) {
    reports::SaveWorkXL w;
    int warnings = 0;
    w.openWarning = [&](QWidget*) { ++warnings; };
    open(w);
    std::vector<bool> inputDuringStart;
    bool closeTried = false;
    w.model.showProgress = [&](int) {
        inputDuringStart.push_back(w.cmdSave->isEnabled() && w.vsBtm->isEnabled());
        if (!closeTried) {
            closeTried = true;
            w.close();
            EXPECT_TRUE(w.isVisible());
        }
    };
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    ASSERT_FALSE(inputDuringStart.empty());
    for (bool on : inputDuringStart)
        EXPECT_FALSE(on);
    // The close asked for during the Start is made once it has ended, without the warning.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }));
    EXPECT_EQ(warnings, 0);
}

// Register members without a workbook who signed on two years before the month are taken to
// have left the ship: nobody is listed, and the windows say so.
TEST_F(DeptWindowTest, WithoutCrewFilesBothWindowsLockThemselves) {
    QFile::remove(shell::state().CalcPath + good.fileName());
    QFile::remove(shell::state().CalcPath + bad.fileName());
    for (int row : {3, 4})
        shell::CrewBook().SetNumberSRC(1, row, 9, lib::DateSerial(2022, 3, 1));
    reports::QWrkErrors errors;
    open(errors);
    EXPECT_EQ(errors.lblMsg->text(), "No Crew File(s) Found !!   Table is Locked ...");
    EXPECT_FALSE(errors.cmdStart->isEnabled());
    EXPECT_FALSE(errors.cmdSave->isEnabled());
    EXPECT_TRUE(errors.cmdExit->isEnabled());
    errors.close();
    reports::SaveWorkXL book;
    open(book);
    EXPECT_FALSE(book.cmdStart->isEnabled());
    EXPECT_FALSE(book.cmdSave->isEnabled());
    EXPECT_TRUE(book.cmdExit->isEnabled());
}

// Start lists the crew again from a workbook changed since the window listed them (its new
// rank, the same size of file), and from the same files without reading them again.
TEST_F(DeptWindowTest, StartListsAWorkbookChangedSinceTheWindowOpened) {
    reports::SaveWorkXL w;
    open(w);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    EXPECT_EQ(w.f1Book.TextSRC(2, 110 + 13, 50), "AB");
    QTest::qWait(5); // a later time of writing
    bad.book.SetTextSRC(1, 1, 53, QStringLiteral("OS"));
    bad.save();
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    EXPECT_EQ(w.f1Book.TextSRC(2, 110 + 13, 50), "OS");
    EXPECT_EQ(w.f1Book.TextSRC(2, 110 + 56, 35), "OS");
}

// A summary's Start takes the month's totals its opening's list kept only of a workbook
// unchanged since: one changed is read again.
TEST_F(DeptWindowTest, SummaryStartReadsAWorkbookChangedSinceTheListReadIt) {
    reports::WorkHrsTbl w;
    open(w);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    EXPECT_EQ(w.f1Book.TextSRC(1, 1, 2), "Ames");
    EXPECT_EQ(w.f1Book.NumberSRC(1, 1, 5), 420);
    QTest::qWait(5); // a later time of writing
    good.setTotals(2024, 3, {{wh::MonthRestTotal, 430}});
    good.save();
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    EXPECT_EQ(w.f1Book.NumberSRC(1, 1, 5), 430);
}

// The department windows' Starts read each crew workbook once for their month, whole or as a
// look at the cells they copy (the list of their opening looks at the values it needs).
class ReadsCounted {
public:
    ReadsCounted() { sheet::SetReadWatchForTests(&watch_); }
    ~ReadsCounted() { sheet::SetReadWatchForTests(nullptr); }
    std::map<QString, int> byFile() {
        const std::lock_guard lock(mutex_);
        return reads_;
    }

private:
    std::mutex mutex_;
    std::map<QString, int> reads_;
    // Crew workbooks only: the windows read their forms too.
    const QString crewBooks_ = QStringLiteral(".") + shell::state().CalcFileExt;
    const sheet::ReadWatch watch_ = [this](const QString& path) {
        if (!path.endsWith(crewBooks_))
            return;
        const std::lock_guard lock(mutex_);
        ++reads_[QFileInfo(path).fileName()];
    };
};

template <class Window> std::map<QString, int> readsOfOpeningAndStart() {
    ReadsCounted reads;
    {
        Window w;
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        w.close();
    }
    return reads.byFile();
}

TEST_F(DeptWindowTest, OpeningAndStartReadEachWorkbookOnce) {
    const std::map<QString, int> once = {{good.fileName(), 1}, {bad.fileName(), 1}};
    EXPECT_EQ(readsOfOpeningAndStart<reports::QWrkErrors>(), once);
    EXPECT_EQ(readsOfOpeningAndStart<reports::SaveWorkXL>(), once);
}

struct StepBytes {
    qint64 opening = 0, start = 0, monthChange = 0, startAfter = 0;
};

// A user's steps: the window opened on March, Start, April chosen, Start.
template <class Window> StepBytes bytesOfEachStep() {
    SCOPED_TRACE(typeid(Window).name());
    lib::MessageScript boxes; // the crew without records for a month named in a box
    BytesCounted bytes;
    StepBytes step;
    Window w;
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    step.opening = bytes.take();
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    step.start = bytes.take();
    w.XpSpinMonth->setValue(4);
    step.monthChange = bytes.take();
    EXPECT_TRUE(w.cmdStart->isEnabled());
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    step.startAfter = bytes.take();
    w.close();
    return step;
}

// A month change takes the crew list's cells read for the last month (the files unchanged
// since): its Start alone reads the workbooks, each once. A summary's opening keeps the figures
// of its month, so that its first Start reads nothing.
template <class Window> void ReadsEachWorkbookOnceAStep(qint64 size) {
    const StepBytes step = bytesOfEachStep<Window>();
    EXPECT_EQ(step.opening, size) << typeid(Window).name();
    if constexpr (std::is_base_of_v<reports::SummaryWindow, Window>) {
        EXPECT_EQ(step.start, 0) << typeid(Window).name();
    }
    EXPECT_EQ(step.monthChange, 0) << typeid(Window).name();
    EXPECT_EQ(step.monthChange + step.startAfter, size) << typeid(Window).name();
}

TEST_F(DeptWindowTest, AMonthChangeAndItsStartReadEachWorkbookOnce) {
    const qint64 size = QFileInfo(shell::state().CalcPath + good.fileName()).size() +
                        QFileInfo(shell::state().CalcPath + bad.fileName()).size();
    ASSERT_GT(size, 0);
    ReadsEachWorkbookOnceAStep<reports::QWrkErrors>(size);
    ReadsEachWorkbookOnceAStep<reports::SaveWorkXL>(size);
    ReadsEachWorkbookOnceAStep<reports::WorkHrsTbl>(size);
    ReadsEachWorkbookOnceAStep<reports::WorkHrsRpt>(size);
}

} // namespace
} // namespace reporttest
