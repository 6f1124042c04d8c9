/*
 * Starts the shell with its clock held at 15 March 2020 and loads an InputTable without a window,
 * which tests then drive as a user would. They add crew to the register and rebuild the menu grid,
 * choose a crew member, select cells, type into them and read cells back. WithModal and
 * PressOnCrewRow act on a real TblWorkHours window. SetUp must run before any helper, since each
 * one goes through table or the shell's state.
 */
#include "input_table_fixture.h"

#include "lib/clock.h"
#include "lib/dates.h"
#include "lib/paths.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/crew_list.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/cell_access.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/crew_pages/crew_menu.h"
#include "workhours/input_table/tbl_work_hours.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace inputtest {

using namespace workhours;

bool WithModal(const QWidget* owner, const std::function<void()>& step,
               const std::function<void(QWidget*)>& look) {
    // The poll fires only while an event loop turns, so step must run a loop of its own, such as a
    // modal exec, for anything to be seen. The first active modal widget other than owner is
    // handed to look once, and then the timer stops.
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == owner)
            return;
        poll.stop();
        seen = true;
        look(modal);
        // look may already have closed the window, so it is closed only if it is still shown.
        if (modal->isVisible())
            modal->close();
    });
    poll.start();
    step();
    return seen;
}

void PressOnCrewRow(TblWorkHours& window, int n, Qt::Key key) {
    sheet::SheetView* list = window.crewPage()->menuView();
    // Focus goes to the list first so that the key click reaches its handler on the chosen cell.
    list->setFocus();
    window.crewPage()->menu().SetActiveCell(n, 2);
    QTest::keyClick(list, key);
}

void InputTableTest::SetUp() {
    ShellTest::SetUp();
    // The clock is fixed before startUp so that startup and every later date in the test read 15
    // March 2020.
    lib::SetClockForTests(QDateTime(QDate(2020, 3, 15), QTime(10, 0)));
    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    table = std::make_unique<InputTable>();
    ASSERT_TRUE(table->Load());
    // The table keeps a pointer to the fixture's menu, which outlives it because TearDown resets
    // table first.
    table->f1Menu = &menu;
}

void InputTableTest::TearDown() {
    table.reset();
    lib::ResetClockForTests();
    ShellTest::TearDown();
}

void InputTableTest::addCrew(int n, const QString& lastName, const QDate& signOn, bool complete) {
    using namespace shell;
    sheet::Book& book = CrewBook();
    const int row = n + 2;
    const double serial = lib::DateSerial(signOn.year(), signOn.month(), signOn.day());
    book.SetTextSRC(1, row, crewcol::LastName, lastName);
    book.SetTextSRC(1, row, crewcol::FirstName, QStringLiteral("John %1").arg(n));
    book.SetTextSRC(1, row, crewcol::Rank, QStringLiteral("AB"));
    if (complete)
        book.SetTextSRC(1, row, crewcol::Nationality, QStringLiteral("GREEK"));
    book.SetTextSRC(1, row, crewcol::BookOrPassportNo, QStringLiteral("P%1").arg(n));
    book.SetTextSRC(1, row, crewcol::SignOnDate,
                    lib::FormatDMY(signOn.day(), signOn.month(), signOn.year()));
    book.SetNumberSRC(1, row, crewcol::WatchKeeper, 1);
    book.SetNumberSRC(1, row, crewcol::SignOnSerial, serial);
    book.SetNumberSRC(1, row, crewcol::RankOrder, 5);
    // The n/1000 term keeps apart the ids of crew signed on the same day: n = 3 signed on serial S
    // gives S + 0.503.
    book.SetTextSRC(1, row, crewcol::CrewId, CrewIdText(serial + 0.5 + n / 1000.0));
    WriteCrewRowFormulas(book, 1, row, QChar(u','));
}

void InputTableTest::reloadCrew() {
    shell::LoadCrewList();
    crewmenu::SetUpCrewMenuGrid(menu);
    crewmenu::FillCrewMenu(menu);
}

CrewChoice InputTableTest::load(int n) {
    menu.SetActiveCell(n, 2);
    return table->ChooseCrew(n, true);
}

QString InputTableTest::calcFile(int n) const {
    const shell::ProgramState& s = shell::state();
    return s.CalcPath + lib::MakeCrewCalcFileName(s.CrewLastName[n], s.CrewIdText[n], s.DeptShort,
                                                  s.CalcFileExt);
}

bool InputTableTest::type(int row, int col, const QString& text) {
    select(row, col);
    if (!table->StartCellEdit(row, col))
        return false;
    QString t = text;
    if (!table->EndCellEdit(row, col, t))
        return false;
    // What the grid then stores: numbers as numbers, anything else as text.
    bool ok = false;
    const double v = t.toDouble(&ok);
    // t holds the text as EndCellEdit left it. Emptiness is tested before the parse result, so an
    // emptied cell becomes empty text. "8" is stored as the number 8 and "8h" as text.
    if (t.isEmpty())
        table->f1.SetTextSRC(1, row, col, QString());
    else if (ok)
        table->f1.SetNumberSRC(1, row, col, v);
    else
        table->f1.SetTextSRC(1, row, col, t);
    return true;
}

void InputTableTest::select(int row, int col) {
    table->f1.SetActiveCell(row, col);
    table->SelectionChange();
}

int InputTableTest::dayRow(int month, int day) const {
    return DayRowOf(table->FirstYear(), shell::state().CurYear, month, day);
}

double InputTableTest::num(int row, int col) const {
    return NumberAt(table->f1, row, col);
}

QString InputTableTest::text(int row, int col) const {
    return table->f1.TextSRC(1, row, col);
}

bool InputTableTest::blank(int row, int col) const {
    return IsBlank(table->f1, row, col);
}

void InputTableTest::markDay(int row, const std::string& marks) {
    // Only 'X' writes a mark, and any other character clears the cell. marks is read at kHalfHours
    // positions, so it needs that many characters.
    for (int k = 0; k < kHalfHours; ++k)
        table->f1.SetTextSRC(1, row, col::FirstHalfHour + k,
                             marks[k] == 'X' ? QStringLiteral("X") : QString());
}

} // namespace inputtest
