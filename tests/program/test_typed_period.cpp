// A month typed into a window's month box counts for whatever follows it, however that is
// started: a button's Alt letter (which presses the button without taking the focus), a click on
// a button that takes no focus, Tab. What the window then saves, prints or shows is the month it
// shows afterwards, and Tab goes on to the next control.
#include "../support/department_fixture.h"
#include "typed_keys.h"
#include "window_drivers.h"
#include "xls_checker.h"

#include "lib/clock.h"
#include "lib/messages.h"
#include "reports/month_workbook/save_work_xl.h"
#include "reports/monthly_record/print_work_rpt.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "reports/summaries/work_hrs_rpt.h"
#include "reports/summaries/work_hrs_tbl.h"
#include "sheet/book.h"
#include "sheet/view/print_book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/errors_table/tbl_wrk_errors.h"
#include "workhours/input_table/input_table.h"
#include "workhours/input_table/tbl_work_hours.h"
#include "workhours/viewer/view_crew_work.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

// A key to whatever has the keyboard focus. A button's Alt letter presses it as the mouse
// would, down for a moment then up: the key returns once it is up again and has acted.
void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, mods);
    const bool released = QTest::qWaitFor([] {
        const auto buttons = QApplication::allWidgets();
        return std::none_of(buttons.begin(), buttons.end(), [](QWidget* w) {
            auto* button = qobject_cast<QAbstractButton*>(w);
            return button && button->isDown();
        });
    });
    ASSERT_TRUE(released);
}

using programtest::FocusName;
using programtest::Type;

// Every text of every sheet of a book, one a line.
QString BookText(const sheet::Book& book) {
    QStringList texts;
    for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
        const sheet::SheetData& data = book.sheetData(sheet);
        for (int row = 1; row <= data.usedRowCount(); ++row)
            for (int col = 1; col <= int(data.rows[std::size_t(row - 1)].size()); ++col)
                texts << book.displayText(sheet, row, col);
    }
    return texts.join(u'\n');
}

// Every text cell of an .xls file, one a line, after its name.
QString XlsText(const QString& path) {
    QStringList texts{QFileInfo(path).fileName()};
    const QJsonObject file = checkXls(path);
    for (const auto& sheet : file[QStringLiteral("sheets")].toArray())
        for (const auto& cell : sheet.toObject()[QStringLiteral("cells")].toArray())
            if (cell.toArray()[2].toInt() == kXlText)
                texts << cell.toArray()[3].toString();
    return texts.join(u'\n');
}

QString PdfText(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The files under a folder with their last-modified times.
std::map<QString, QDateTime> FilesUnder(const QString& folder) {
    std::map<QString, QDateTime> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = QFileInfo(path).lastModified();
    }
    return files;
}

// The papers a window gives out from here on: the .xls files it writes into the program
// folder or onto the Desktop and the pages it prints, each as its text.
class Papers {
public:
    explicit Papers(QStringList folders) : folders_(std::move(folders)) {
        for (const QString& folder : folders_)
            before_.merge(FilesUnder(folder));
        sheet::setPrintHookForTests([this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(
                pdfs_.filePath(QStringLiteral("print%1.pdf").arg(printed_.size() + 1)));
            printed_ << printer.outputFileName();
            return true;
        });
    }
    ~Papers() { sheet::setPrintHookForTests({}); }

    QStringList texts() const {
        QStringList texts;
        for (const QString& folder : folders_)
            for (const auto& [path, time] : FilesUnder(folder)) {
                const auto old = before_.find(path);
                if (path.endsWith(QLatin1String(".xls")) &&
                    (old == before_.end() || old->second != time))
                    texts << XlsText(path);
            }
        for (const QString& pdf : printed_)
            texts << PdfText(pdf);
        return texts;
    }

private:
    QStringList folders_;
    std::map<QString, QDateTime> before_;
    QTemporaryDir pdfs_;
    QStringList printed_;
};

template <class W> std::function<std::unique_ptr<QWidget>()> Make() {
    return [] { return std::make_unique<W>(); };
}

class TypedPeriod : public depttest::DepartmentTest {
protected:
    void SetUp() override {
        DepartmentTest::SetUp();
        // The crew members with a workbook of 2019: the papers of a month then raise no box.
        std::vector<depttest::CrewSpec> crew = depttest::StandardCrew();
        std::erase_if(crew, [](const depttest::CrewSpec& c) {
            return c.books != depttest::CrewSpec::Books::Written || c.signOn.year() != 2019;
        });
        buildDepartment(crew);
        // The windows open on March 2019, in which SMITH breaks each rule once.
        lib::SetClockForTests(QDateTime(depttest::BreachDay::Unrecorded, QTime(10, 0)));
    }
    void TearDown() override {
        lib::ResetClockForTests();
        DepartmentTest::TearDown();
    }
    static void show(QWidget& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QStringList paperFolders() const {
        return {programFolder() + QStringLiteral("/Excel"),
                QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)};
    }
};

// In each report window, after a Start for March, the month box reached by its Alt key, "4"
// typed and a button's Alt letter pressed at once: the window shows April, its grid and every
// paper given out hold April and none March. Save and Print give out only a month a Start has
// built, so in the department windows they give out nothing for April.
TEST_F(TypedPeriod, AButtonsAltLetterActsOnTheMonthTypedBeforeIt) {
    struct Case {
        const char* window;
        std::function<std::unique_ptr<QWidget>()> make;
        Qt::Key letter;
        int papers;   // given out by the letter's button
        bool refused; // with a box naming the month shown: Start has not built it
        // Texts of the window's grid that name April and March, where the button shows its
        // month in the grid.
        const char* april;
        const char* march;
    };
    const auto workbook = Make<reports::SaveWorkXL>();
    const auto table = Make<reports::QWrkErrors>();
    const auto errors = Make<reports::WorkHrsTbl>();
    const auto hours = Make<reports::WorkHrsRpt>();
    const auto record = Make<reports::PrintWorkRpt>();
    const Case cases[] = {
        {"department workbook Start", workbook, Qt::Key_S, 0, false, "APRIL / 2019",
         "MARCH / 2019"},
        {"department workbook Save as Excel", workbook, Qt::Key_X, 0, false, nullptr, nullptr},
        {"non-conformance table Start", table, Qt::Key_S, 0, false, "30/04/2019", "31/03/2019"},
        {"non-conformance table Save as Excel", table, Qt::Key_X, 0, false, nullptr, nullptr},
        {"error summary Start", errors, Qt::Key_S, 0, false, nullptr, nullptr},
        {"hours summary Start", hours, Qt::Key_S, 0, false, "APRIL", "MARCH"},
        {"hours summary Print", hours, Qt::Key_P, 0, true, nullptr, nullptr},
        {"monthly record Save as Excel", record, Qt::Key_S, 1, false, "APRIL / 2019",
         "MARCH / 2019"},
        {"monthly record Print", record, Qt::Key_P, 1, false, "APRIL / 2019", "MARCH / 2019"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        lib::MessageScript boxes; // any question: Enter
        std::unique_ptr<QWidget> window = c.make();
        show(*window);
        auto* grid = window->findChild<sheet::SheetView*>(QStringLiteral("f1"));
        auto* month = window->findChild<QSpinBox*>(QStringLiteral("XpSpinMonth"));
        auto* shown = window->findChild<QLabel*>(QStringLiteral("lblMonths"));
        ASSERT_TRUE(grid && month && shown);
        if (auto* w = dynamic_cast<reports::PrintWorkRpt*>(window.get())) {
            programtest::ChooseFromCrewList(*w->vsTop, 1);
            ASSERT_TRUE(w->reportPageShown());
            ASSERT_TRUE(w->windowTitle().contains(QLatin1String("SMITH")));
        } else {
            // March's papers built, so that Save and Print may give them out.
            auto* start = window->findChild<QPushButton*>(QStringLiteral("cmdStart"));
            ASSERT_NE(start, nullptr);
            QTest::mouseClick(start, Qt::LeftButton);
        }
        ASSERT_EQ(month->value(), 3);
        if (c.march) {
            ASSERT_TRUE(BookText(grid->book()).contains(QLatin1String(c.march)));
        }

        const Papers papers(paperFolders());
        const int boxesBefore = boxes.count();
        if (c.refused)
            boxes.answer(lib::MessageScript::kPressEnter);
        Press(Qt::Key_O, Qt::AltModifier);
        ASSERT_EQ(FocusName(), "XpSpinMonth");
        Type("4");
        Press(c.letter, Qt::AltModifier);
        ASSERT_EQ(boxes.count(), boxesBefore + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_TRUE(boxes.last().text.contains(QLatin1String("APRIL 2019")))
                << boxes.last().text.toStdString();
        }

        EXPECT_EQ(month->value(), 4);
        EXPECT_EQ(shown->text(), "APRIL");
        const QString gridText = BookText(grid->book());
        if (c.april) {
            EXPECT_TRUE(gridText.contains(QLatin1String(c.april)));
        }
        if (c.march) {
            EXPECT_FALSE(gridText.contains(QLatin1String(c.march)));
        }
        if (auto* w = dynamic_cast<reports::WorkHrsTbl*>(window.get())) {
            EXPECT_TRUE(w->vsTopCaption->text().contains(QLatin1String(" for APRIL  2019 ")));
        }
        const QStringList given = papers.texts();
        EXPECT_EQ(given.size(), c.papers);
        for (const QString& paper : given) {
            EXPECT_TRUE(paper.contains(QLatin1String("APRIL"))) << paper.left(400).toStdString();
            EXPECT_FALSE(paper.contains(QLatin1String("MARCH"))) << paper.left(400).toStdString();
        }
        window->close();
    }
}

// Acts on the next modal window to open over `over` from inside its own event loop, then
// closes it.
void OnNextWindow(QWidget* over, std::function<void(QWidget&)> act, int tries = 400) {
    QTimer::singleShot(10, [over, act, tries] {
        QWidget* window = QApplication::activeModalWidget();
        if (window && window != over && window->isVisible() && window->isActiveWindow()) {
            act(*window);
            window->close();
            return;
        }
        if (tries > 0)
            OnNextWindow(over, act, tries - 1);
        else
            ADD_FAILURE() << "the window did not open";
    });
}

// The input table on SMITH's March: "4" typed into the month box and the errors viewed at
// once, by the button's Alt letter or a click on it (the button takes no focus): the errors
// shown are April's, the month the table then shows.
TEST_F(TypedPeriod, TheInputTablesErrorsAreThoseOfTheMonthTypedBeforeThem) {
    const std::function<void(workhours::TblWorkHours&)> roads[] = {
        [](workhours::TblWorkHours&) { Press(Qt::Key_V, Qt::AltModifier); },
        [](workhours::TblWorkHours& w) { programtest::PressButton(w, "cmdViewErrors"); },
    };
    for (const auto& viewErrors : roads) {
        SCOPED_TRACE(&viewErrors == &roads[0] ? "Alt+V" : "a click");
        lib::MessageScript boxes; // any question: Enter
        workhours::TblWorkHours w;
        show(w);
        programtest::ChooseFromCrewList(*w.crewPage(), 1);
        ASSERT_TRUE(w.table().TablePageShown);
        ASSERT_EQ(w.monthSpin()->value(), 3);

        Press(Qt::Key_O, Qt::AltModifier);
        ASSERT_EQ(FocusName(), "XpSpinMonth");
        Type("4");
        QString firstDay;
        OnNextWindow(&w, [&firstDay](QWidget& window) {
            firstDay = dynamic_cast<workhours::TblWrkErrors&>(window).table().TextSRC(1, 12, 2);
        });
        viewErrors(w);

        EXPECT_EQ(w.monthSpin()->value(), 4);
        EXPECT_EQ(shell::state().ShownMonth, 4);
        EXPECT_EQ(firstDay, "01/04/2019");
        w.close();
    }
}

// A month typed into the input table or the viewer and ended with Tab: the window shows that
// month and the keyboard goes on to the control after the month box, not back to the grid.
// The viewer's Crew Menu pressed at once by its Alt letter leaves it on the month typed.
TEST_F(TypedPeriod, TabAfterATypedMonthGoesOnToTheNextControl) {
    {
        SCOPED_TRACE("input table");
        lib::MessageScript boxes; // any question: Enter
        workhours::TblWorkHours w;
        show(w);
        programtest::ChooseFromCrewList(*w.crewPage(), 1);
        ASSERT_TRUE(w.table().TablePageShown);
        Press(Qt::Key_O, Qt::AltModifier);
        Type("4");
        Press(Qt::Key_Tab);
        EXPECT_EQ(shell::state().ShownMonth, 4);
        EXPECT_EQ(FocusName(), "cmdClear");
        w.close();
    }
    {
        SCOPED_TRACE("viewer");
        workhours::viewer::ViewCrewWork w;
        show(w);
        programtest::ChooseFromCrewList(*w.crewListPage(), 1);
        ASSERT_TRUE(w.tablePageShown());
        auto* month = w.findChild<QSpinBox*>(QStringLiteral("XpSpinMonth"));
        auto* shown = w.findChild<QLabel*>(QStringLiteral("lblMonths"));
        Press(Qt::Key_O, Qt::AltModifier);
        Type("4");
        Press(Qt::Key_Tab);
        EXPECT_EQ(shell::state().CurMonth, 4);
        EXPECT_EQ(shown->text(), "APRIL");
        EXPECT_EQ(FocusName(), "cmdMenu");

        Press(Qt::Key_O, Qt::AltModifier);
        Type("2");
        Press(Qt::Key_M, Qt::AltModifier);
        EXPECT_FALSE(w.tablePageShown());
        EXPECT_EQ(month->value(), 2);
        EXPECT_EQ(shell::state().CurMonth, 2);
        EXPECT_EQ(shown->text(), "FEBRUARY");
        w.close();
    }
}

} // namespace
