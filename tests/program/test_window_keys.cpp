// The report windows, the department choice and the tools by the keyboard alone: Tab reaches
// every control a user changes, in reading order, both ways round; a report's year and month are
// typed into their boxes (reached by their Alt keys) and the report then lists that month.
#include "../support/department_fixture.h"
#include "tab_order.h"
#include "typed_keys.h"

#include "crew/department/crew_dept.h"
#include "lib/clock.h"
#include "lib/messages.h"
#include "reports/month_workbook/save_work_xl.h"
#include "reports/monthly_record/print_work_rpt.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "reports/summaries/work_hrs_rpt.h"
#include "reports/summaries/work_hrs_tbl.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "tools/calculator/calculator.h"
#include "tools/calendar/calendar.h"
#include "workhours/crew_pages/crew_list_page.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '"' << texts.join(QStringLiteral("\", \"")).toStdString() << '"';
}

namespace {

using depttest::CrewSpec;

// A key to whatever has the keyboard focus (the active window where nothing has it).
void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, mods);
    // A button's Alt key presses it as the mouse would, down for a moment then up.
    if (mods & Qt::AltModifier)
        QTest::qWait(250);
}

using programtest::FocusName;
using programtest::Type;

// The cells of every sheet of the book whose shown text holds the given text.
QStringList CellsHolding(const sheet::Book& book, const QString& text) {
    QStringList cells;
    for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
        const sheet::SheetData& data = book.sheetData(sheet);
        for (int row = 1; row <= data.usedRowCount(); ++row)
            for (int col = 1; col <= int(data.rows[std::size_t(row - 1)].size()); ++col)
                if (book.displayText(sheet, row, col).contains(text))
                    cells << QStringLiteral("%1!R%2C%3").arg(sheet).arg(row).arg(col);
    }
    return cells;
}

// Two crew members aboard and recorded every day from January 2019 to the end of 2020.
std::vector<CrewSpec> CrewAboardThroughout() {
    using depttest::WorkDuring;
    using depttest::Worked;
    const QDate last(2020, 12, 31);
    auto member = [&](const char* lastName, const char* rank, const char* bookNo, bool watch,
                      const depttest::HourMarks& marks) {
        CrewSpec c;
        c.lastName = QString::fromLatin1(lastName);
        c.firstName = QStringLiteral("ANN");
        c.rank = QString::fromLatin1(rank);
        c.nationality = QStringLiteral("BRITISH");
        c.bookNo = QString::fromLatin1(bookNo);
        c.signOn = QDate(2019, 1, 2);
        c.watchKeeper = watch;
        c.days = [marks, last](const QDate& day) {
            return day <= last ? Worked(marks) : depttest::Unrecorded();
        };
        c.bookKey = QStringLiteral("keys-") + c.lastName;
        return c;
    };
    return {member("NORTH", "MASTER", "KB2001", true, WorkDuring({{0, 4}, {12, 16}})),
            member("SOUTH", "A.B.", "KB2002", false, WorkDuring({{8, 12}, {13, 17}}))};
}

class WindowKeys : public depttest::DepartmentTest {
protected:
    void SetUp() override {
        DepartmentTest::SetUp();
        buildDepartment(CrewAboardThroughout());
        lib::SetClockForTests(QDateTime(QDate(2019, 3, 28), QTime(10, 0)));
    }
    void TearDown() override {
        lib::ResetClockForTests();
        DepartmentTest::TearDown();
    }
    // To look at a window with the focus on one of its controls: run under a virtual X screen
    // with TARVOREST_SHOT_DIR set.
    static void shoot(const QString& name, QWidget* focus) {
        const QString shots = qEnvironmentVariable("TARVOREST_SHOT_DIR");
        if (shots.isEmpty() || !focus)
            return;
        focus->window()->activateWindow();
        QTest::qWait(200);
        focus->setFocus(Qt::TabFocusReason);
        // As after a Tab: the style frames the control that has the focus.
        focus->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        focus->update();
        QTest::qWait(300);
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"),
                           shots + u'/' + name + QStringLiteral(".png")});
    }
    static void show(QWidget& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static void click(QWidget& w, const char* button) {
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // The monthly record's first crew member chosen with Return on the list.
    static void chooseFirstCrewMember(reports::PrintWorkRpt& w) {
        w.vsTop->menu().SetActiveCell(1, 2);
        w.vsTop->menuView()->setFocus();
        Press(Qt::Key_Return);
        ASSERT_TRUE(w.reportPageShown());
    }
};

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    // Brings the shown window to the state whose controls are walked.
    std::function<void(QWidget&)> prepare;
    QStringList order; // the Tab order from its first control
};

template <class W> std::function<std::unique_ptr<QWidget>()> Make() {
    return [] { return std::make_unique<W>(); };
}

TEST_F(WindowKeys, TabReachesEveryControlInReadingOrderBothWays) {
    const auto start = [](QWidget& w) {
        lib::MessageScript boxes; // any question: Enter
        auto* b = w.findChild<QPushButton*>(QStringLiteral("cmdStart"));
        ASSERT_NE(b, nullptr);
        b->click();
    };
    const QStringList reportFrame = {"f1",      "XpSpinYear", "XpSpinMonth", "chkDesk",
                                     "cmdSave", "cmdStart",   "cmdExit"};
    QStringList calculator = {"Number7", "Number8",  "Number9", "Cancel",    "CancelEntry",
                              "Number4", "Number5",  "Number6", "Operator1", "Operator3",
                              "Number1", "Number2",  "Number3", "Operator2", "Operator0",
                              "Number0", "Decimals", "Percent", "Operator4"};
    for (const char* panel : {"cmdVol", "cmdUKey", "cmdWt", "cmdHyd", "cmdTemp"})
        for (int i = 0;
             i < (QLatin1String(panel) == "cmdTemp" || QLatin1String(panel) == "cmdWt" ? 2 : 6);
             ++i)
            calculator << QString::fromLatin1(panel) + QString::number(i);
    calculator << "cmdExit";
    QStringList calendar = {"previousYear", "nextYear"};
    for (int m = 1; m <= 12; ++m)
        calendar << QStringLiteral("month%1").arg(m);
    calendar << "cmdExit";

    const WindowCase cases[] = {
        {"department workbook", Make<reports::SaveWorkXL>(), start, reportFrame},
        {"non-conformance table", Make<reports::QWrkErrors>(), start, reportFrame},
        {"error summary",
         Make<reports::WorkHrsTbl>(),
         start,
         {"f1", "XpSpinYear", "XpSpinMonth", "cmdStart", "cmdExit"}},
        {"hours summary",
         Make<reports::WorkHrsRpt>(),
         start,
         {"f1", "XpSpinYear", "XpSpinMonth", "cmdStart", "cmdPrint", "cmdExit"}},
        {"monthly record's crew list", Make<reports::PrintWorkRpt>(), {}, {"f1Menu", "cmdExit"}},
        {"monthly record",
         Make<reports::PrintWorkRpt>(),
         [this](QWidget& w) { chooseFirstCrewMember(static_cast<reports::PrintWorkRpt&>(w)); },
         {"XpSpinView", "f1", "cmdSave", "cmdPg0", "cmdPg1", "cmdPrint", "XpSpinYear",
          "XpSpinMonth", "cmdMenu"}},
        {"department choice", Make<crew::CrewDept>(), {}, {"imgDpt0", "imgDpt1", "cmdExit"}},
        {"calculator", Make<tools::Calculator>(), {}, calculator},
        {"calendar", Make<tools::Calendar>(), {}, calendar},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> window = c.make();
        show(*window);
        if (c.prepare)
            c.prepare(*window);
        QWidget* first = window->findChild<QWidget*>(c.order.front());
        ASSERT_NE(first, nullptr);
        shoot(c.name, window->findChild<QWidget*>(c.order.value(1)));
        first->setFocus();
        for (const bool backwards : {false, true}) {
            SCOPED_TRACE(backwards ? "Shift+Tab" : "Tab");
            const taborder::Walk walk = taborder::WalkTabOrder(window.get(), backwards);
            QStringList expected = c.order;
            if (backwards)
                std::reverse(expected.begin() + 1, expected.end());
            EXPECT_EQ(taborder::Names(walk.reached), expected);
            EXPECT_TRUE(walk.backToStart);
            EXPECT_TRUE(walk.leftWithCtrlTab.isEmpty())
                << taborder::Names(walk.leftWithCtrlTab).join(", ").toStdString();
            EXPECT_TRUE(taborder::Unreached(window.get(), walk).isEmpty())
                << taborder::Names(taborder::Unreached(window.get(), walk))
                       .join(", ")
                       .toStdString();
        }
        window->close();
    }
}

// A report window's year and month typed into their boxes: the window leaves the focus where the
// user types, and its Start then reports November 2020.
TEST_F(WindowKeys, TheYearAndMonthOfAReportAreTypedAndTheReportListsThatMonth) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        const char* afterMonth; // where Tab goes from the month box
        // What shows the month reported.
        std::function<QStringList(QWidget&)> shown;
    };
    auto grid = [](QWidget& w) -> const sheet::Book& {
        return w.findChild<sheet::SheetView*>(QStringLiteral("f1"))->book();
    };
    auto holding = [grid](const char* text) {
        return [grid, text](QWidget& w) { return CellsHolding(grid(w), text); };
    };
    // The error summary names the month in its title; its rows are the crew aboard in it.
    auto titleAndCrew = [grid](QWidget& w) {
        const QString title = static_cast<reports::WorkHrsTbl&>(w).vsTopCaption->text();
        QStringList shown = CellsHolding(grid(w), "NORTH");
        if (!title.contains(" for NOVEMBER  2020 "))
            shown.clear();
        return shown;
    };
    const Case cases[] = {
        {"department workbook", Make<reports::SaveWorkXL>(), "cmdStart",
         holding("NOVEMBER / 2020")},
        {"non-conformance table", Make<reports::QWrkErrors>(), "cmdStart", holding("30/11/2020")},
        {"error summary", Make<reports::WorkHrsTbl>(), "cmdStart", titleAndCrew},
        {"hours summary", Make<reports::WorkHrsRpt>(), "cmdStart", holding("NOVEMBER")},
        {"monthly record", Make<reports::PrintWorkRpt>(), "cmdMenu", holding("NOVEMBER / 2020")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lib::MessageScript boxes; // any question: Enter
        std::unique_ptr<QWidget> window = c.make();
        show(*window);
        if (auto* record = dynamic_cast<reports::PrintWorkRpt*>(window.get()))
            chooseFirstCrewMember(*record);
        auto* year = window->findChild<QSpinBox*>(QStringLiteral("XpSpinYear"));
        auto* month = window->findChild<QSpinBox*>(QStringLiteral("XpSpinMonth"));
        ASSERT_EQ(year->value(), 2019);
        ASSERT_EQ(month->value(), 3);

        Press(Qt::Key_Y, Qt::AltModifier);
        ASSERT_EQ(FocusName(), "XpSpinYear");
        Type("2020");
        // The Return that ends the year presses no button.
        int pressed = 0;
        for (QPushButton* button : window->findChildren<QPushButton*>())
            QObject::connect(button, &QPushButton::clicked, window.get(),
                             [&pressed] { ++pressed; });
        Press(Qt::Key_Return);
        EXPECT_EQ(pressed, 0);
        EXPECT_EQ(year->value(), 2020);
        EXPECT_EQ(FocusName(), "XpSpinYear");
        Press(Qt::Key_O, Qt::AltModifier);
        ASSERT_EQ(FocusName(), "XpSpinMonth");
        Type("11");
        Press(Qt::Key_Tab);
        EXPECT_EQ(month->value(), 11);
        EXPECT_EQ(FocusName(), c.afterMonth);
        if (QLatin1String(c.afterMonth) == "cmdStart")
            Press(Qt::Key_Space);
        EXPECT_FALSE(c.shown(*window).isEmpty());
        EXPECT_TRUE(CellsHolding(grid(*window), "MARCH").isEmpty())
            << CellsHolding(grid(*window), "MARCH").join(", ").toStdString();

        // The arrows step the month, and the focus stays in its box.
        month->setFocus();
        Press(Qt::Key_Down);
        EXPECT_EQ(month->value(), 10);
        EXPECT_EQ(FocusName(), "XpSpinMonth");
        window->close();
    }
}

} // namespace
