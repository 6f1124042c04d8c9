/*
 * Drives the crew work viewer on a started program with the clock fixed at 14 March 2025. setCrew
 * fills the program state's 1-based crew lists and the crew register's completeness flags.
 * writeBook then saves books under names that calcName derives from that state, so it must come
 * after setCrew. snapshotFiles and expectFilesUnchanged compare every file under the program
 * folder. open must come before choose, dayRow and strip, which all read the window it creates.
 */
#include "viewer_fixture.h"

#include "lib/clock.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/input_formulas.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <cmath>

namespace viewertest {

using namespace workhours;

// Hours are doubled and rounded to half-hour indices; for example, {0, 4} turns indices 0 to 7
// into rest, and {12.5, 13} turns only index 25 into rest.
Marks RestDuring(std::initializer_list<std::pair<double, double>> ranges) {
    Marks marks(48, 'X');
    for (const auto& [from, to] : ranges)
        for (int k = int(std::lround(from * 2)); k < int(std::lround(to * 2)); ++k)
            marks[std::size_t(k)] = '.';
    return marks;
}

void ViewerTest::SetUp() {
    ShellTest::SetUp();
    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    lib::SetClockForTests(QDateTime(QDate(2025, 3, 14), QTime(10, 0)));
}

void ViewerTest::TearDown() {
    // The window is released before the clock and the shell state it was opened with are reset.
    win.reset();
    lib::ResetClockForTests();
    ShellTest::TearDown();
}

void ViewerTest::setCrew(const std::vector<Member>& crew) {
    shell::ProgramState& s = shell::state();
    s.CrewCount = int(crew.size());
    // Index 0 of each list is left unused, so a crew of 3 needs lists of 4.
    const int size = s.CrewCount + 1;
    // Clearing before resizing leaves no entry from an earlier crew in the lists.
    auto reset = [size](auto& list) {
        list.clear();
        list.resize(size);
    };
    reset(s.CrewLastName);
    reset(s.CrewFirstName);
    reset(s.CrewRank);
    reset(s.CrewIdText);
    reset(s.CrewWatchKeeper);
    reset(s.CrewStartYear);
    reset(s.CrewYearLow);
    reset(s.CrewYearHigh);
    sheet::Book& reg = shell::CrewBook();
    for (int n = 1; n <= s.CrewCount; ++n) {
        const Member& m = crew[std::size_t(n - 1)];
        s.CrewLastName[n] = m.last;
        s.CrewFirstName[n] = m.first;
        s.CrewRank[n] = m.rank;
        s.CrewIdText[n] = m.id;
        s.CrewWatchKeeper[n] = m.watchkeeper;
        s.CrewStartYear[n] = s.CrewYearLow[n] = m.firstYear;
        // The book spans three years from firstYear; a member without a first year keeps 0 here.
        s.CrewYearHigh[n] = m.firstYear > 0 ? m.firstYear + 2 : 0;
        // The flag for member n goes in column 13 of register row n + 2 on sheet 1.
        reg.SetNumberSRC(1, n + 2, 13, m.complete ? 1 : 0);
    }
}

QString ViewerTest::calcName(int n) const {
    const shell::ProgramState& s = shell::state();
    return shell::MakeCrewCalcFileName(s.CrewLastName[n], s.CrewIdText[n]);
}

void ViewerTest::writeBook(int n, const std::vector<Day>& days, int firstYear) {
    // A firstYear of 0 takes the member's CrewYearLow, which setCrew must already have set.
    if (firstYear == 0)
        firstYear = shell::state().CrewYearLow[n];
    sheet::Book book;
    book.Read(formsPath() + QStringLiteral("QWorkDat.vts"));
    BuildWorkBookCalendar(book, firstYear);
    SetBookWindowRows(book, firstYear);
    book.SetNumberSRC(kSheet, 1, col::BookFirstYear, firstYear);
    for (const Day& d : days) {
        const int row = DayRowOf(firstYear, d.year, d.month, d.day);
        book.SetNumberSRC(kSheet, row, col::DutyNo, 1);
        book.SetNumberSRC(kSheet, row, col::SeaPort, 0);
        int worked = 0;
        for (int k = 0; k < 48; ++k) {
            const bool work = d.marks[std::size_t(k)] == 'X';
            worked += work;
            if (work)
                book.SetTextSRC(kSheet, row, col::FirstHalfHour + k, QStringLiteral("X"));
        }
        // Hours come from the 'X' count; for example, 20 worked half-hours give 10 work and 14
        // rest hours.
        book.SetNumberSRC(kSheet, row, col::WorkHrs, worked / 2.0);
        book.SetNumberSRC(kSheet, row, col::RestHrs, (48 - worked) / 2.0);
    }
    shelltest::ShellTest::writeBook(book, calcPath() + calcName(n));
}

void ViewerTest::snapshotFiles() {
    files.clear();
    QDirIterator it(programFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = {fileBytes(path), QFileInfo(path).lastModified()};
    }
}

void ViewerTest::expectFilesUnchanged() const {
    QStringList now;
    QDirIterator it(programFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        now << it.next();
    // Both lists are sorted so that the order of the directory walk does not matter; an added or a
    // removed file fails this comparison.
    now.sort();
    QStringList before = files.keys();
    before.sort();
    EXPECT_EQ(now, before);
    for (auto i = files.begin(); i != files.end(); ++i) {
        EXPECT_EQ(fileBytes(i.key()), i.value().first) << i.key().toStdString();
        EXPECT_EQ(QFileInfo(i.key()).lastModified(), i.value().second) << i.key().toStdString();
    }
}

viewer::ViewCrewWork& ViewerTest::open() {
    win = std::make_unique<viewer::ViewCrewWork>();
    EXPECT_TRUE(win->templateLoaded());
    win->show();
    // The window is made active and events are processed so that key clicks reach it.
    QApplication::setActiveWindow(win.get());
    QApplication::processEvents();
    return *win;
}

void ViewerTest::choose(int row) {
    sheet::SheetView* menu = win->crewListPage()->menuView();
    menu->setFocus();
    QApplication::processEvents();
    // The cursor is put on column 2 of the list row before Return is pressed on the menu.
    win->crewListPage()->menu().SetActiveCell(row, 2);
    QTest::keyClick(menu, Qt::Key_Return);
    QApplication::processEvents();
}

int ViewerTest::dayRow(int year, int month, int day) const {
    // Rows are counted from the first year held by the open window's logic.
    return DayRowOf(win->logic().FirstYear, year, month, day);
}

QString ViewerTest::strip(int col) const {
    return win->statusStrip().TextSRC(1, 2, col);
}

QString ViewerTest::monthLabel() const {
    return win->findChild<QLabel*>(QStringLiteral("XplblMonth"))->text();
}

QString ViewerTest::caption() const {
    return win->windowTitle();
}

} // namespace viewertest
