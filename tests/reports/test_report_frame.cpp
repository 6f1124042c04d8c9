// The report window frame: period at opening, year range, crew list at activation, the lock,
// and input held off while a long step runs.
#include "report_fixture.h"

#include "lib/dates.h"
#include "lib/messages.h"
#include "reports/frame/report_frame.h"
#include "sheet/view/sheet_view.h"
#include "shell/holders.h"
#include "shell/program_state.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

using reporttest::Crew;

class TestFrame : public reports::ReportFrame {
public:
    using ReportFrame::busyScope;
    using ReportFrame::progress;
    int periodChanges = 0;

protected:
    void loadOwnContent() override {
        vsPnl1Caption->setText(QStringLiteral("Test report"));
        cmdStart->setText(QStringLiteral("&Start"));
        cmdSave->setText(QStringLiteral("&Save"));
        f1Book.SetNumSheets(2);
    }
    void periodChanged() override { ++periodChanges; }
};

class ReportFrameTest : public reporttest::ReportTest {
protected:
    void open(TestFrame& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

TEST_F(ReportFrameTest, OpeningSetsTheWorkingPeriodAndTheYearRange) {
    struct Case {
        double l1; // first workbook year of the register; 0 for none
        int low;
    } cases[] = {{0, 2020}, {2009, 2020}, {2015, 2015}};
    Crew c{QStringLiteral("Smith")};
    addCrew(c);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.l1);
        shell::CrewBook().SetNumberSRC(1, 1, 12, k.l1);
        shell::state().CurYear = 2017;
        shell::state().CurMonth = shell::state().ShownMonth = 8;
        TestFrame w;
        open(w);
        EXPECT_EQ(w.XpSpinYear->minimum(), k.low);
        EXPECT_EQ(w.XpSpinYear->maximum(), 2022);
        EXPECT_EQ(w.XpSpinYear->value(), 2020);
        EXPECT_EQ(w.XpSpinMonth->value(), 3);
        EXPECT_EQ(w.lblMonths->text(), QStringLiteral("MARCH"));
        EXPECT_EQ(shell::state().CurYear, 2020);
        EXPECT_EQ(shell::state().CurMonth, 3);
        EXPECT_EQ(shell::state().ShownMonth, 3);
        EXPECT_FALSE(w.locked());
        EXPECT_EQ(w.CrewCount(), 1);
        EXPECT_EQ(w.f3.TextSRC(1, 1, 2), QStringLiteral("Smith"));
    }
}

// In the register without a workbook, signed on two years before the month: taken to have left
// the ship, he is not listed, and nothing is to report.
TEST_F(ReportFrameTest, NoCrewFileLocksAllButClose) {
    Crew c{QStringLiteral("Smith")};
    addToRegister(c);
    shell::CrewBook().SetNumberSRC(1, 3, 9, lib::DateSerial(2018, 3, 1));
    TestFrame w;
    open(w);
    EXPECT_TRUE(w.locked());
    EXPECT_EQ(w.lblMsg->text(), QStringLiteral("No Crew File(s) Found !!   Table is Locked ..."));
    for (QWidget* control : std::initializer_list<QWidget*>{w.cmdStart, w.cmdSave, w.chkDesk,
                                                            w.XpSpinYear, w.XpSpinMonth, w.f1})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(w.cmdExit->isEnabled());
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ReportFrameTest, FilesOfNoRegisteredCrewLockToo) {
    Crew c{QStringLiteral("Smith")};
    addCrew(c);
    shell::CrewBook().SetNumberSRC(1, 1, 15, 0); // the register no longer lists him
    TestFrame w;
    open(w);
    EXPECT_TRUE(w.locked());
    EXPECT_EQ(w.CrewCount(), 0);
}

TEST_F(ReportFrameTest, PeriodChangesFollowTheSpinnersAndKeepTheOtherPart) {
    Crew c{QStringLiteral("Smith")};
    addCrew(c);
    shell::CrewBook().SetNumberSRC(1, 1, 12, 2019);
    TestFrame w;
    open(w);
    w.XpSpinMonth->setValue(7);
    EXPECT_EQ(shell::state().CurMonth, 7);
    EXPECT_EQ(shell::state().ShownMonth, 7);
    EXPECT_EQ(w.lblMonths->text(), QStringLiteral("JULY"));
    EXPECT_EQ(w.f1Book.Sheet(), 2);
    w.XpSpinYear->setValue(2019);
    EXPECT_EQ(shell::state().CurYear, 2019);
    EXPECT_EQ(shell::state().CurMonth, 7);
    EXPECT_EQ(w.periodChanges, 2);
    // Rebuilding on a later activation lists the same crew again.
    w.Activated();
    EXPECT_EQ(w.CrewCount(), 1);
}

// Beyond the rows the list's count covers, the report names the number; Start stays off while the
// period stays free, so that a month whose list fits can be chosen.
TEST_F(ReportFrameTest, MoreCrewThanTheListHoldsIsRefused) {
    for (int i = 0; i < 101; ++i) {
        Crew c{QStringLiteral("Crew%1").arg(i, 3, 10, QLatin1Char('0'))};
        addToRegister(c);
        sheet::Book book;
        book.SetTextSRC(1, 1, 5, c.last);
        book.SetTextSRC(1, 2, 5, c.id);
        saveBook(book, calcName(c));
    }
    lib::MessageScript boxes{lib::vbOK};
    TestFrame w;
    open(w);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("101 Crew Members are listed")));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("100")));
    EXPECT_FALSE(w.locked());
    EXPECT_TRUE(w.XpSpinMonth->isEnabled());
    // Crew are listed: the line counts them instead of saying that none was found.
    EXPECT_EQ(w.lblMsg->text(),
              QStringLiteral("101 Crew Members listed, room for 100 !!   Table is Locked ..."));
    EXPECT_FALSE(w.cmdStart->isEnabled());
}

TEST_F(ReportFrameTest, CloseWaitsForARunningStep) {
    Crew c{QStringLiteral("Smith")};
    addCrew(c);
    TestFrame w;
    open(w);
    {
        auto scope = w.busyScope();
        EXPECT_FALSE(w.cmdExit->isEnabled() && w.cmdExit->isVisibleTo(&w) && w.vsBtm->isEnabled());
        w.close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.isVisible());
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
}

// Counts the paintings of the widget it watches.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// A step's progress repaints the window's grid at most ten times a second however many steps it
// counts (with 100 crew, a repaint a step cost more than the steps), and the bar is gone at the
// end.
TEST_F(ReportFrameTest, ProgressRepaintsTheGridAtMostTenTimesASecond) {
    TestFrame w;
    open(w);
    PaintCounter paints;
    w.f1->viewport()->installEventFilter(&paints);
    QElapsedTimer clock;
    clock.start();
    for (int p = 1; p < 100; ++p) {
        // Each step writes to the grid's book, as a report's walk does.
        w.f1Book.SetNumberSRC(1, 1, 1, p);
        w.progress().show(p);
    }
    const qint64 elapsed = clock.elapsed();
    w.progress().show(100);
    EXPECT_LE(paints.count, 3 + elapsed / 100) << "in " << elapsed << " ms";
    EXPECT_FALSE(w.findChild<QProgressBar*>(QStringLiteral("pBar"))->isVisible());
}

} // namespace
