// Every window of the program opened at the size it opens with, over the department's data
// (a month with breaches) and with each field holding the longest value it takes, and every
// cell its grids show looked at: no number shows as "#"s and no text is cut off by a neighbour,
// its merged range or its row, nor spreads over a neighbouring box. The grids say how each text
// shows. The warning's lines and the file windows' lists are measured with their fonts.
#include "../support/department_fixture.h"
#include "window_drivers.h"

#include "app/window_table.h"
#include "crew/vessel_info/crew_info.h"
#include "files/dept_files.h"
#include "lib/clock.h"
#include "lib/messages.h"
#include "reports/month_workbook/month_workbook_layout.h"
#include "reports/monthly_record/print_work_rpt.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/crew_reference_lists.h"
#include "shell/program_state.h"
#include "shell/window_registry.h"
#include "workhours/book_layout.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/exceptions/exception_viewer.h"
#include "workhours/input_table/tbl_work_hours.h"
#include "workhours/viewer/view_crew_work.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using shell::ProgramWindow;

// 25 characters, the most a last name keeps, in wide capitals.
const QString kLongestLastName = QStringLiteral("MCWILLIAMS-MONTGOMERYWARD");
// 30 wide letters, the most a vessel information value keeps.
const QString kWidestValue(30, u'W');
// 20 characters, the most a book or passport number keeps.
const QString kLongestBookNo = QStringLiteral("GB1234567890ABCDCD12");
// The remarks the exceptions leave, and a comment of the 30 characters the table takes.
const QStringList kSmithRemarks = {
    QStringLiteral("24H Exeption Applied"), QStringLiteral("7Day Exeption Applied"),
    QStringLiteral("24H/7D Exeption Applied"), QStringLiteral("24H/7D Eexption Applied"),
    QStringLiteral("Mooring Stations Fore And Aft,")};

// The crew workbooks the walk writes (the reports take up to 100; more would only slow it).
constexpr int kMostReportedCrew = 31;

// Every rank of the program's own lists: the deck and engine lists and the ranks table.
QStringList ProgramRanks() {
    QStringList ranks = shell::DeckRankTitles() + shell::EngineRankTitles();
    for (const shell::RankGroupEntry& entry : shell::RankTableEntries())
        ranks << QString::fromLatin1(entry.title);
    ranks.removeDuplicates();
    return ranks;
}

// A window that loads on its activation turns its panel's input off meanwhile.
bool TakesInput(const QWidget& window) {
    const QWidget* panel = window.findChild<QWidget*>(QStringLiteral("vsBtm"));
    return window.isEnabled() && (!panel || panel->isEnabled());
}

// Acts on the next modal window to show over `over`, once it is active and takes input, from
// inside its own event loop; closes it afterwards.
void OnNextWindow(QWidget* over, std::function<void(QWidget&)> act, int tries = 400) {
    QTimer::singleShot(10, [over, act, tries] {
        QWidget* window = QApplication::activeModalWidget();
        if (window && window != over && window->isVisible() && window->isActiveWindow() &&
            TakesInput(*window)) {
            act(*window);
            if (window->isVisible())
                window->close();
            return;
        }
        if (tries > 0)
            OnNextWindow(over, act, tries - 1);
        else
            ADD_FAILURE() << "the window did not open";
    });
}

QPushButton* ButtonCaptioned(QWidget& window, const QString& caption) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled() && b->text().remove(u'&').contains(caption))
            return b;
    return nullptr;
}

// The hours summary centres its "24 HOURS" heading and a member's "NO DATA" over the total
// and the first count column; they read whole, only off the column's centre.
bool HoursSummarySpread(const sheet::CellTextFit& fit) {
    return fit.col == 5 && !fit.hashed && !fit.cutAcross && !fit.cutDown &&
           (fit.text == QLatin1String("24 HOURS") || fit.text == QLatin1String("NO DATA") ||
            fit.text == QLatin1String("NO RECORDS"));
}

// The guide's lines on rows 26 and 33 end in "as", and so does the cell after them: the design
// hides the line's own "as" under it.
bool DesignedCut(const QString& where, const sheet::CellTextFit& fit) {
    if (where.startsWith(QLatin1String("WorkHrsTbl")))
        return HoursSummarySpread(fit);
    return where == QLatin1String("Help1") && fit.col == 19 && (fit.row == 26 || fit.row == 33) &&
           fit.text.endsWith(QLatin1String("marked as"));
}

class WindowsReadWhole : public depttest::DepartmentTest {
protected:
    void SetUp() override {
        DepartmentTest::SetUp();
        // Every crew member whose workbook can be read: a damaged one only brings a message.
        std::vector<depttest::CrewSpec> crew = depttest::StandardCrew();
        std::erase_if(crew, [](const depttest::CrewSpec& c) {
            return c.books == depttest::CrewSpec::Books::Damaged;
        });
        // Members whose fields take all the characters a register field keeps, with the
        // longest rank and nationality of the lists.
        depttest::CrewSpec longest = crew[2];
        longest.lastName = kLongestLastName;
        longest.firstName = QStringLiteral("WILHELMINA MARGARETH");
        longest.rank = QStringLiteral("ELECTRO-TECH OFFICER");
        longest.nationality = QStringLiteral("MARSHALL ISLANDER");
        longest.bookNo = kLongestBookNo;
        longest.books = depttest::CrewSpec::Books::Written;
        longest.bookKey.clear();
        crew.push_back(longest);
        longest.lastName = QStringLiteral("VANDERWESTHUIZEN-MORALESA");
        longest.firstName = QStringLiteral("MARIA-FERNANDA LUISA");
        longest.signOnTime = QTime(13, 0);
        crew.push_back(longest);
        // A member of every rank of the program's lists. The walk keeps to 31 crew members
        // with workbooks: the widest ranks get a workbook (of no days), the others are in the
        // register only, signed on after the months reported.
        QStringList ranks = ProgramRanks();
        const QFontMetrics metrics(QApplication::font());
        std::stable_sort(ranks.begin(), ranks.end(), [&](const QString& a, const QString& b) {
            return metrics.horizontalAdvance(a) > metrics.horizontalAdvance(b);
        });
        for (int i = 0; i < ranks.size(); ++i) {
            depttest::CrewSpec member = crew[2];
            member.lastName = QStringLiteral("RANKED%1").arg(i + 1);
            member.rank = ranks[i];
            member.signOnTime = QTime(14, 0).addSecs(60 * i);
            const auto books = std::count_if(crew.begin(), crew.end(), [](const auto& c) {
                return c.books == depttest::CrewSpec::Books::Written;
            });
            if (books < kMostReportedCrew)
                member.books = depttest::CrewSpec::Books::Written;
            else // signed on after the reported months, so on none of their papers
                member.signOn = QDate(2022, 1, 1);
            member.bookKey.clear();
            crew.push_back(member);
        }
        buildDepartment(crew);
        // SMITH's remarks and comment, on the days after his first breach.
        sheet::Book smith;
        smith.Read(calcFile(1));
        for (int i = 0; i < kSmithRemarks.size(); ++i)
            smith.SetTextSRC(1, dayRow(1, depttest::BreachDay::Rest10.addDays(1 + i)),
                             workhours::col::DayRemarks, kSmithRemarks[i]);
        smith.Write(calcFile(1), sheet::kFileTypeOwn);
        // SMITH's month with a day of each breach.
        lib::SetClockForTests(QDateTime(depttest::BreachDay::Unrecorded, QTime(10, 0)));
        shell::state().CurYear = 2019;
        shell::state().CurMonth = 3;
        app::RegisterProgramWindows();
    }
    void TearDown() override {
        shell::ClearWindowRegistry();
        DepartmentTest::TearDown();
    }

    // Every text of the grids now showing in the window, as "where: text (how)" for those
    // that do not show whole.
    void look(QWidget& window, const QString& where) {
        ++looked;
        // To look at them too: run under a virtual X screen with TARVOREST_SHOT_DIR set.
        const QString shots = qEnvironmentVariable("TARVOREST_SHOT_DIR");
        if (!shots.isEmpty()) {
            QTest::qWait(200);
            QProcess::execute(QStringLiteral("import"),
                              {QStringLiteral("-window"), QStringLiteral("root"),
                               QStringLiteral("%1/%2 %3.png")
                                   .arg(shots)
                                   .arg(looked, 2, 10, QChar(u'0'))
                                   .arg(where)});
        }
        QApplication::processEvents();
        lookAtLists(window, where);
        if (where == QLatin1String("WarnRpt"))
            lookAtLabels(window, where);
        for (sheet::SheetView* grid : window.findChildren<sheet::SheetView*>()) {
            if (!grid->isVisible())
                continue;
            for (const sheet::CellTextFit& fit : grid->textFitsInView()) {
                if (fit.whole() || DesignedCut(where, fit))
                    continue;
                faults << QStringLiteral("%1 %2 R%3C%4: \"%5\" %6")
                              .arg(where, grid->objectName())
                              .arg(fit.row)
                              .arg(fit.col)
                              .arg(fit.text, fit.hashed      ? QStringLiteral("as #")
                                             : fit.cutAcross ? QStringLiteral("cut at its side")
                                             : fit.cutDown   ? QStringLiteral("cut below")
                                                             : QStringLiteral("over its edge"));
            }
        }
    }

    // Looks at a window again with its grid scrolled down a page at a time, until the rows of
    // every crew member have shown; then back at the top.
    void lookDown(QWidget& window, const QString& where, const char* gridName) {
        auto* grid = window.findChild<sheet::SheetView*>(QString::fromLatin1(gridName));
        ASSERT_NE(grid, nullptr) << gridName;
        sheet::Book& book = grid->book();
        const int top = book.TopRow();
        // The last row the grid shows whole, counting down from row.
        const auto lastWholeFrom = [&](int row) {
            while (grid->viewport()->rect().contains(grid->cellRect(row + 1, 1)))
                ++row;
            return row;
        };
        int lastShown = top;
        while (lastShown < crewCount()) {
            const int row = lastWholeFrom(book.TopRow());
            if (row <= book.TopRow() || row >= book.MaxRow())
                break;
            book.SetTopRow(row);
            lastShown = lastWholeFrom(row);
            look(window, QStringLiteral("%1 from row %2").arg(where).arg(row));
        }
        EXPECT_GE(lastShown, crewCount()) << qPrintable(where);
        book.SetTopRow(top);
    }

    // Every entry of a visible list shows whole without scrolling sideways.
    void lookAtLists(QWidget& window, const QString& where) {
        for (QListWidget* list : window.findChildren<QListWidget*>()) {
            if (!list->isVisible())
                continue;
            for (int i = 0; i < list->count(); ++i) {
                const QRect item = list->visualItemRect(list->item(i));
                const int need = list->fontMetrics().horizontalAdvance(list->item(i)->text());
                if (item.width() > list->viewport()->width() ||
                    need > list->viewport()->width() - 4)
                    faults << QStringLiteral("%1 %2: \"%3\" cut at its side (%4 of %5)")
                                  .arg(where, list->objectName(), list->item(i)->text())
                                  .arg(need)
                                  .arg(list->viewport()->width());
            }
        }
    }

    // Every line of text shows whole in its label, and no control stacked above the label
    // covers the part of it where the text stands.
    void lookAtLabels(QWidget& window, const QString& where) {
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const QRect room = label->contentsRect();
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect need = label->fontMetrics().boundingRect(room, flags, label->text());
            if (need.width() > room.width() || need.height() > room.height())
                faults << QStringLiteral("%1 %2: \"%3\" needs %4x%5 in %6x%7")
                              .arg(where, label->objectName(), label->text())
                              .arg(need.width())
                              .arg(need.height())
                              .arg(room.width())
                              .arg(room.height());
            const QRect text = need.intersected(room).translated(label->pos());
            const QObjectList& siblings = label->parentWidget()->children();
            for (qsizetype i = siblings.indexOf(label) + 1; i < siblings.size(); ++i) {
                auto* above = qobject_cast<QWidget*>(siblings[i]);
                if (above && above->isVisible() && above->geometry().intersects(text))
                    faults << QStringLiteral("%1 %2: \"%3\" covered by %4")
                                  .arg(where, label->objectName(), label->text(),
                                       above->objectName());
            }
        }
    }

    // The import window opened on a folder that holds a backup of the longest name.
    void browseImportTo(QWidget& window, const QString& folder) {
        auto* dirs = window.findChild<QListWidget*>(QStringLiteral("dirSelDir"));
        ASSERT_NE(dirs, nullptr);
        for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts)) {
            const QList<QListWidgetItem*> items = dirs->findItems(part, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << part.toStdString();
            QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {},
                              dirs->visualItemRect(items.first()).center());
        }
    }

    // namesUnread: the window's Start names the crew files it holds no records of in a box.
    void open(ProgramWindow window, std::function<void(QWidget&)> steps, bool namesUnread = false) {
        lib::MessageScript boxes; // any question: Enter
        if (namesUnread)
            boxes.answer(lib::vbOK);
        OnNextWindow(nullptr, steps);
        ASSERT_TRUE(shell::OpenProgramWindow(window, nullptr));
    }

    // Looks at a window as it opens, and again after Start where it has one (and at the warning
    // Start opens over a month that does not comply).
    void openAndStart(ProgramWindow window, const QString& name, bool warns, bool wholeWidth,
                      bool namesUnread = false) {
        open(
            window,
            [this, name, warns, wholeWidth](QWidget& w) {
                look(w, name);
                if (wholeWidth)
                    expectWhole(w, name);
                if (QPushButton* start = ButtonCaptioned(w, QStringLiteral("Start"))) {
                    if (warns)
                        OnNextWindow(&w, [this](QWidget& warning) { look(warning, "WarnRpt"); });
                    QTest::mouseClick(start, Qt::LeftButton);
                    look(w, name + QStringLiteral(" after Start"));
                }
            },
            namesUnread);
    }

    // The grid f1 of the window shows its last usable column whole without scrolling, and its
    // rows down to lastRow (0: only the top row).
    void expectWhole(QWidget& window, const QString& where, int lastRow = 0) {
        auto* view = window.findChild<sheet::SheetView*>(QStringLiteral("f1"));
        ASSERT_NE(view, nullptr) << qPrintable(where);
        const sheet::Book& book = view->book();
        const int row = lastRow > 0 ? lastRow : std::max(book.TopRow(), book.MinRow());
        int col = book.MaxCol();
        while (col > 1 && book.ColumnWidthOf(col) < 256) // a closing gap, not a column
            --col;
        if (!view->viewport()->rect().contains(view->cellRect(row, col)))
            faults << QStringLiteral("%1 f1 R%2C%3: out of view (%4 of %5)")
                          .arg(where)
                          .arg(row)
                          .arg(col)
                          .arg(view->cellRect(row, col).right())
                          .arg(view->viewport()->width());
    }

    int looked = 0;
    QStringList faults;
};

TEST_F(WindowsReadWhole, EveryGridShowsItsTextsWhole) {
    // Texts past a grid's visible edge count as cut, and on a screen smaller than the windows
    // are laid out for the wide tables scroll sideways (ctest gives it a 1024 x 768 one).
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_TRUE(screen.width() >= 1024 && screen.height() >= 768)
        << "run on a screen of at least 1024 x 768, not " << screen.width() << " x "
        << screen.height();
    const struct {
        ProgramWindow window;
        const char* name;
        bool warns = false;
        bool wholeWidth = false; // its table shows every column at once
    } plain[] = {
        {ProgramWindow::Export, "Export"},
        {ProgramWindow::Delete, "Delete"},
        {ProgramWindow::Import, "Import"},
        {ProgramWindow::ZipBkupFiles, "ZipBkupFiles"},
        {ProgramWindow::ReCreateDB, "ReCreateDB"},
        {ProgramWindow::WorkHrsTbl, "WorkHrsTbl"},
        {ProgramWindow::WorkHrsRpt, "WorkHrsRpt"},
        {ProgramWindow::SaveWorkXL, "SaveWorkXL", true},
        {ProgramWindow::QWrkErrors, "QWrkErrors", false, true},
        {ProgramWindow::f1CrewDB, "f1CrewDB", false, true},
        {ProgramWindow::CrewInfo, "CrewInfo"},
        {ProgramWindow::CrewDept, "CrewDept"},
        {ProgramWindow::ShipLB, "ShipLB"},
        {ProgramWindow::Calendar, "Calendar"},
        {ProgramWindow::Calculator, "Calculator"},
        {ProgramWindow::About, "About"},
    };
    for (const auto& w : plain)
        // BROWN has no workbook, and two longest-named members no day of the month.
        openAndStart(w.window, QString::fromLatin1(w.name), w.warns, w.wholeWidth,
                     w.window == ProgramWindow::SaveWorkXL ||
                         w.window == ProgramWindow::QWrkErrors);

    // The vessel information with every name at its longest.
    open(ProgramWindow::CrewInfo, [this](QWidget& window) {
        sheet::Book& sheet = dynamic_cast<crew::CrewInfo&>(window).sheet().f1();
        for (int row : {2, 5, 6, 7})
            sheet.SetTextSRC(1, row, 5, kWidestValue);
        window.update();
        look(window, "CrewInfo widest");
    });

    // The register with the longest names in its edit line as well.
    open(ProgramWindow::f1CrewDB, [this](QWidget& window) {
        auto* grid = window.findChild<sheet::SheetView*>(QStringLiteral("f1"));
        ASSERT_NE(grid, nullptr);
        for (int row = 1; row <= 10; ++row)
            if (grid->book().TextSRC(1, row, 1) == kLongestLastName)
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->cellRect(row, 1).center());
        look(window, "f1CrewDB longest");
        lookDown(window, "f1CrewDB", "f1");
    });

    // The import list with a backup of the longest month's name.
    QTemporaryDir backups;
    const QString archive = files::BackupArchiveName(
        shell::state().ShipFilePrefix, shell::state().CurDept, QDate(2019, 9, 28), QTime(23, 59));
    QFile(backups.path() + u'/' + archive).open(QIODevice::WriteOnly);
    open(ProgramWindow::Import, [this, &backups, archive](QWidget& window) {
        browseImportTo(window, QDir(backups.path()).canonicalPath());
        auto* list = window.findChild<QListWidget*>(QStringLiteral("FileView"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 1);
        look(window, "Import archive");
    });

    // The input table: its crew list, SMITH's month, and the windows it opens over it. The
    // warning names the crew member, as when the main window opens the table.
    shell::state().WarnRptSource = 1;
    open(ProgramWindow::TblWorkHours, [this](QWidget& window) {
        auto& w = dynamic_cast<workhours::TblWorkHours&>(window);
        look(w, "TblWorkHours list");
        lookDown(w, "TblWorkHours list", "f1Menu");
        programtest::ChooseFromCrewList(*w.crewPage(), 1);
        ASSERT_TRUE(w.table().TablePageShown);
        const int breach = programtest::InputDayRow(w, 3, depttest::BreachDay::Rest10.day());
        w.table().f1.SetActiveCell(breach, workhours::col::DayDate);
        w.grid()->scrollToCell(breach, workhours::col::DayDate);
        look(w, "TblWorkHours");
        // The remarks and the comment his book holds, in the days after the breach.
        for (int i = 0; i < kSmithRemarks.size(); ++i)
            EXPECT_EQ(w.table().f1.TextSRC(1, breach + 1 + i, workhours::col::DayRemarks),
                      kSmithRemarks[i]);
        w.grid()->scrollToCell(breach, workhours::col::DayRemarks);
        look(w, "TblWorkHours remarks");
        w.grid()->scrollToCell(breach, workhours::col::DayDate);
        OnNextWindow(&w, [this](QWidget& help) { look(help, "Help1"); });
        programtest::PressButton(w, "cmdHelp");
        OnNextWindow(&w, [this](QWidget& errors) {
            look(errors, "TblWrkErrors");
            expectWhole(errors, "TblWrkErrors");
        });
        programtest::PressButton(w, "cmdViewErrors");
        for (auto kind : {workhours::ExceptionKind::Day24, workhours::ExceptionKind::Day7}) {
            workhours::ExceptionViewer viewer(kind, w.table().f1, breach, &w);
            viewer.show();
            const bool day24 = kind == workhours::ExceptionKind::Day24;
            const QString name = day24 ? QStringLiteral("Exept24") : QStringLiteral("Exept7D");
            look(viewer, name);
            // The 24-hour list shows all its lines at once; the longer 7-day list scrolls.
            expectWhole(viewer, name, day24 ? viewer.sheet().MaxRow() : 0);
        }
        // Back to the crew list, past the warning of SMITH's breaches.
        OnNextWindow(&w, [this](QWidget& warning) { look(warning, "WarnRpt"); });
        programtest::PressButton(w, "cmdMenu");
    });

    open(ProgramWindow::ViewCrewWork, [this](QWidget& window) {
        auto& w = dynamic_cast<workhours::viewer::ViewCrewWork&>(window);
        look(w, "ViewCrewWork list");
        lookDown(w, "ViewCrewWork list", "f1Menu");
        programtest::ChooseFromCrewList(*w.crewListPage(), 1);
        look(w, "ViewCrewWork");
    });

    open(ProgramWindow::PrintWorkRpt, [this](QWidget& window) {
        auto& w = dynamic_cast<reports::PrintWorkRpt&>(window);
        look(w, "PrintWorkRpt list");
        lookDown(w, "PrintWorkRpt list", "f1Menu");
        programtest::ChooseFromCrewList(*w.vsTop, 1);
        look(w, "PrintWorkRpt");
        // The second page: the days, with SMITH's remarks and comment.
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdPg1")), Qt::LeftButton);
        look(w, "PrintWorkRpt page 2");
    });

    EXPECT_GE(looked, 30);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace

namespace {

// The remarks the exceptions leave, and a comment of the 30 characters the input table keeps.
const char* const kRemarks[] = {"24H Exeption Applied",          "7Day Exeption Applied",
                                "24H/7D Exeption Applied",       "24H/7D Eexption Applied",
                                "Mooring Stations Fwd And Aft,", "MOORING STATIONS FWD AND AFT,"};

// 20 letters, the most a first name keeps, wide ones.
const QString kWideFirstName = QStringLiteral("MUTHUKUMARASWAMY RAJ");

// The reports of a department whose crew carry the program's own ranks and the longest names
// the register keeps, over the longest vessel values: the papers that are signed and shown.
class ReportsReadWhole : public WindowsReadWhole {
protected:
    void SetUp() override {
        depttest::DepartmentTest::SetUp();
        std::vector<depttest::CrewSpec> crew = depttest::StandardCrew();
        std::erase_if(crew, [](const depttest::CrewSpec& c) {
            return c.books != depttest::CrewSpec::Books::Written;
        });
        const depttest::CrewSpec smith = crew.front();
        const std::pair<QString, QString> more[] = {
            {QStringLiteral("2ND OFFICER"), QStringLiteral("HARRIS")},
            {QStringLiteral("3RD OFFICER"), QStringLiteral("MORGAN")},
            {QStringLiteral("RADIO OFFICER"), QStringLiteral("EVANS")},
            {QStringLiteral("ELECTRO-TECH OFFICER"), QStringLiteral("VANDERWESTHUIZEN-MORALESA")},
            {QStringLiteral("ELECTRO-TECH OFFICER"), kLongestLastName},
        };
        for (const auto& [rank, name] : more) {
            depttest::CrewSpec c = smith;
            c.rank = rank;
            c.lastName = name;
            c.bookKey.clear(); // a book of its own, with these names in its header
            c.firstName = c.lastName.size() > 20 ? QStringLiteral("MARIA-FERNANDA LUISA")
                                                 : QStringLiteral("PETER");
            crew.push_back(c);
        }
        crew.back().firstName = QStringLiteral("WILHELMINA MARGARETH");
        // A first name of 20 wide letters.
        crew[crew.size() - 3].firstName = kWideFirstName;
        buildDepartment(crew);
        lib::SetClockForTests(QDateTime(depttest::BreachDay::Unrecorded, QTime(10, 0)));
        shell::ProgramState& s = shell::state();
        s.CurYear = 2019;
        s.CurMonth = 3;
        s.ShipName = kWidestValue;
        s.MasterName = kWidestValue;
        s.SignOfficerName = kWidestValue;
        s.SignOfficerTitle = QStringLiteral("ELECTRO-TECH OFFICER");
        app::RegisterProgramWindows();
    }
    // Shows row `row` of the monthly record at the top of its grid and looks at it.
    void lookAtRecordRow(reports::PrintWorkRpt& w, int row, const QString& where) {
        w.f1Book.SetTopRow(row);
        w.f1Book.SetLeftCol(1);
        QApplication::processEvents();
        look(w, where);
    }
};

TEST_F(ReportsReadWhole, LongestNamesRanksRemarksAndVesselValuesShowWhole) {
    for (auto [window, name] : {std::pair{ProgramWindow::WorkHrsTbl, "WorkHrsTbl"},
                                std::pair{ProgramWindow::WorkHrsRpt, "WorkHrsRpt"},
                                std::pair{ProgramWindow::SaveWorkXL, "SaveWorkXL"}})
        openAndStart(window, QString::fromLatin1(name), window == ProgramWindow::SaveWorkXL, false);

    // The department workbook at the zoom it opens with: its cover, and the first page of the
    // records of the longest names, at its top and at its signatures.
    open(ProgramWindow::SaveWorkXL, [this](QWidget& window) {
        auto* grid = window.findChild<sheet::SheetView*>(QStringLiteral("f1"));
        QPushButton* start = ButtonCaptioned(window, QStringLiteral("Start"));
        ASSERT_TRUE(grid && start);
        OnNextWindow(&window, [](QWidget&) {}); // the month's warning
        QTest::mouseClick(start, Qt::LeftButton);
        sheet::Book& book = grid->book();
        const int shownSheet = book.Sheet();
        const auto lookAt = [&](int sheet, int row, const QString& where) {
            book.SetSheet(sheet);
            book.SetTopRow(row);
            book.SetLeftCol(1);
            QApplication::processEvents();
            look(window, where);
        };
        lookAt(reports::monthbook::kCoverSheet, 1, QStringLiteral("SaveWorkXL cover"));
        for (int member : {crewCount() - 1, crewCount()})
            for (int row : {1, 20})
                lookAt(reports::monthbook::kFirstBlockSheet,
                       reports::monthbook::BlockBase(member) + row,
                       QStringLiteral("SaveWorkXL record %1 row %2").arg(member).arg(row));
        book.SetSheet(shownSheet);
    });

    // The non-conformance table at the blocks of the longest names, listed last by rank.
    open(ProgramWindow::QWrkErrors, [this](QWidget& window) {
        auto& w = dynamic_cast<reports::QWrkErrors&>(window);
        QPushButton* start = ButtonCaptioned(w, QStringLiteral("Start"));
        ASSERT_NE(start, nullptr);
        QTest::mouseClick(start, Qt::LeftButton);
        for (int block : {crewCount() - 1, crewCount()}) {
            w.f1Book.SetTopRow(50 * (block - 1) + 1);
            w.f1Book.SetLeftCol(1);
            QApplication::processEvents();
            look(w, QStringLiteral("QWrkErrors block %1").arg(block));
        }
    });

    // The monthly record of each of the longest names: both pages, the remarks in the grid (its
    // crew list is the walk's above).
    for (int member : {crewCount() - 1, crewCount()}) {
        open(ProgramWindow::PrintWorkRpt, [this, member](QWidget& window) {
            auto& w = dynamic_cast<reports::PrintWorkRpt&>(window);
            programtest::ChooseFromCrewList(*w.vsTop, member);
            ASSERT_TRUE(w.reportPageShown());
            for (int i = 0; i < 6; ++i)
                w.f1Book.SetTextSRC(1, 65 + 7 + i, 52, QString::fromLatin1(kRemarks[i]));
            lookAtRecordRow(w, 1, QStringLiteral("PrintWorkRpt page 1"));
            lookAtRecordRow(w, 20, QStringLiteral("PrintWorkRpt page 1 signatures"));
            QTest::mouseClick(w.cmdPg[1], Qt::LeftButton);
            lookAtRecordRow(w, 51, QStringLiteral("PrintWorkRpt page 2"));
            lookAtRecordRow(w, 65, QStringLiteral("PrintWorkRpt remarks"));
        });
    }
    EXPECT_GE(looked, 21);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
