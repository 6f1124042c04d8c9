#pragma once

#include "../shell/shell_fixture.h"

#include "workhours/book_layout.h"
#include "workhours/input_table/input_table.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace workhours {
class TblWorkHours;
}

namespace inputtest {

// Puts the window's crew-list cursor on list row n and presses the key there, as the user does.
void PressOnCrewRow(workhours::TblWorkHours& window, int n, Qt::Key key = Qt::Key_Return);

// Runs the step, closing the modal window it opens over the owner after looking at it; true
// when one opened.
bool WithModal(const QWidget* owner, const std::function<void()>& step,
               const std::function<void(QWidget*)>& look);

// A program folder started up with a crew register of the test's own, and an input table (its
// logic, no window) whose crew list is that register. The clock stands at 15 March 2020.
class InputTableTest : public shelltest::ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Crew member n on register row n + 2, signed on at the date; an incomplete record lacks
    // its nationality. Call reloadCrew() after the last one.
    void addCrew(int n, const QString& lastName, const QDate& signOn, bool complete = true);
    void reloadCrew();

    // Loads crew member n as Enter on his list row would.
    workhours::CrewChoice load(int n);
    // The calc file of crew member n.
    QString calcFile(int n) const;

    // Types a text into a cell of the input grid as the user would (the checks of the grid's
    // edit events); returns false when the edit was refused.
    bool type(int row, int col, const QString& text);
    // Puts the grid's cursor on a cell as a click would.
    void select(int row, int col);
    // The row of a day of the shown year.
    int dayRow(int month, int day) const;

    double num(int row, int col) const;
    QString text(int row, int col) const;
    bool blank(int row, int col) const;

    // A day's marks: 'X' worked, '.' rest, 48 characters.
    void markDay(int row, const std::string& marks);

    sheet::Book menu;
    std::unique_ptr<workhours::InputTable> table;
};

} // namespace inputtest
