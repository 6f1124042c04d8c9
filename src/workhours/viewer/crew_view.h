#pragma once

#include "workhours/viewer_context.h"

#include <QString>

#include <functional>

namespace sheet {
class Book;
}

// What the viewer window does with its grids, apart from the widgets: choosing a crew member
// and loading his three years into the day grid `f1` (with the header strip `f2` and the status
// strip `f3`), the cursor row's month, and moving to a month or year. Nothing here writes a file
// or a cell of the open crew workbook; it only replaces WorkBook and CalcFileName with the
// chosen member's book.
namespace workhours::viewer {

constexpr int kArrowObject = 1;

// How a choice of a crew member ended.
enum class ChooseOutcome {
    Loaded,      // his table is in the grids
    NothingDone, // an empty row, a row beyond the crew, a book he cannot have
    Refused,     // a box told the user why (incomplete record, unsaved calc kept, unreadable book)
};

class CrewView {
public:
    // Shows the load's progress (0 to 100; 100 ends it) and lets pending events run.
    using Progress = std::function<void(int percent)>;

    CrewView(sheet::Book& f1, sheet::Book& f2, sheet::Book& f3);

    void setProgress(Progress progress) { progress_ = std::move(progress); }

    // Window variables, under the names the input table uses too.
    int CrewIndex = 0;
    QString CrewCalcName;
    int FirstYear = 0, LastYear = 0;
    int SpinYearMin = 0, SpinYearMax = 0;
    int SavedTopRow = 11, ActiveRow = 11, ActiveCol = 2;

    // Grid set-up at window load: the day grid's and header strip's views.
    void SetUpViewGrids();

    // Choosing the crew member on the list's row, in two steps so that the window can show
    // its wait label between them. CheckChoice refuses an empty row, a row beyond the crew, an
    // incomplete record (with its box) and a member who cannot have a book (no first year or
    // no plain file name), and asks about an unsaved calc. LoadChoice opens his book and fills
    // the grids. On anything but Loaded the window's variables, WorkBook and CalcFileName stay.
    struct Choice {
        int crewNo = 0;
        int firstYear = 0;
        QString calcName;
    };
    // The first step of every choice: today's year and month, no changes pending.
    static void StartChoice();
    ChooseOutcome CheckChoice(const sheet::Book& menu, int row, Choice& choice);
    ChooseOutcome LoadChoice(const Choice& choice);

    void WriteViewHeader(int crewNo);
    void ClearViewHeader();
    void LoadViewTable();
    // Fills AC2/AO2 from the row's date; returns the text of the month label.
    QString ShowRowMonth(int row);

    // The row of the first day of CurMonth in CurYear; SavedTopRow and ActiveRow go there.
    void GoToShownMonth();
    // Month and year spinners: AO2 or AC2 written, the cursor to the month's first day.
    void MonthChanged(int month);
    void YearChanged(int year);

    // In-sheet arrow beside the cursor row; ActiveRow follows it.
    void PlaceRowArrow();
    // A new cursor cell: arrow, day check, month; returns the month label text.
    QString CursorMoved();
    // The grid regains the focus: scrolled back to SavedTopRow, cursor at (ActiveRow,
    // ActiveCol), day check and month; returns the month label text.
    QString FocusReturned();
    // A click on a day row: month and day check; returns the label text, or a null string
    // when the click was outside the day rows.
    QString CellClicked(int row, int col);

    static QString MonthLabelText(const QString& monthText);

private:
    bool askToKeepUnsavedCalc();
    int DayRowOfShownMonth() const;

    sheet::Book& f1_;
    sheet::Book& f2_;
    sheet::Book& f3_;
    ViewerContext ctx_;
    Progress progress_;
};

} // namespace workhours::viewer
