#pragma once

#include "sheet/book.h"
#include "workhours/input_table_context.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace workhours {

// Colours of the hint line and the wait texts.
constexpr sheet::Bgr kHintBlue = 128 << 16; // RGB 0, 0, 128
constexpr sheet::Bgr kRefusalRed = 255;
constexpr sheet::Bgr kLoadingBlue = 255 << 16;
constexpr sheet::Bgr kSavingRed = 192;
constexpr sheet::Bgr kCheckingBlack = 0;

// What the table's logic asks of its window. An empty member shows nothing (tests of the
// logic alone).
struct InputTableUi {
    std::function<void(const QString& text, sheet::Bgr colour, bool bold)> message; // lblMsg
    std::function<void(const QString& tag, sheet::Bgr colour)> saveLabel;           // lblSave
    std::function<void(bool visible, bool saving)> waitLabel;                       // XpLblWrn
    std::function<void(int percent)> showWaitProgress; // pBar1 with lblSave
    std::function<void(int percent)> showProgress;     // pBar, during a crew load
    std::function<void()> yieldToEvents;
    // The exception viewers (24 or 7 days), modal over the table.
    std::function<void(int days)> openExceptionViewer;
    // The grid's cursor and scroll position changed by the logic: show row top first.
    std::function<void(int topRow)> scrollGridTo;
};

// How the choice of a crew member on the crew list ended.
enum class CrewChoice {
    Ignored, // no Enter and no "Load-->", an empty row, or no crew: nothing happened
    Refused, // the user was told why (incomplete record, no file name or year, save failed)
    Failed,  // the workbook could not be opened; the user was told, nothing changed
    Loaded,
};

// The monthly input table without its widgets: the grids as workbooks, the window's members
// and every routine behind its controls, so that a test drives it without a screen and the
// window only forwards events.
class InputTable {
public:
    InputTable();
    InputTable(const InputTable&) = delete;
    InputTable& operator=(const InputTable&) = delete;

    // ---- Grids
    sheet::Book f1;                // the input grid: three years in the crew workbook's layout
    sheet::Book f2;                // the header strip
    sheet::Book f3;                // the selected day's status strip
    sheet::Book f4;                // the strip above it
    sheet::Book* f1Menu = nullptr; // the crew list, on the window's crew list page
    InputTableContext ctx;
    InputTableUi ui;

    // ---- Members
    int CrewIndex = 0;
    QString CrewCalcName;
    int LastYear = 0;
    int ActiveRow = 11, ActiveCol = 2, SavedTopRow = 1;
    bool TablePageShown = false;
    int ChildWindowOpen = 0;
    int ErrorsViewOpen = 0;
    int MonthEdited = 0;
    int RecheckPending = 0;
    std::vector<int> EditedRows; // 1131 entries while a crew member is loaded
    QString CopiedRemark;
    int CopiedRow = 0;
    int PopupGroup = 0, PopupPreset = 0, PopupSeaPort = 0;
    bool PopupHeader = true;
    int ExceptionRow = 0;
    // Day items 77, 78, 79, 81 and 85 of the popup menu (the others are always enabled).
    std::array<bool, 89> MenuEnabled{};

    int FirstYear() const { return ctx.FirstYear; }
    bool loaded() const { return ctx.FirstYear > 0; }

    // ---- Opening (grids laid out, today's period); false when the grid's template is missing.
    bool Load();
    // The activation of the window: spinners' period, day menu, total formulas.
    void Activate();

    // ---- Crew list
    // A key (13 = Enter) or a click on the list's object (1 = "Load-->") on list row r.
    CrewChoice ChooseCrew(int row, bool enterOrLoad);
    QString CrewListHintText() const;

    // ---- Loading and saving
    bool WriteCrewHeader(int n);
    void LoadHoursTable(int year);
    void ShowTableMonth(int month);
    void ClearBookYear(int year);
    void SaveCrewYear(int year, int n);
    void SaveCrewMonth(int month);
    // Rechecks the shown month and the six days after it (across month and year ends) so that
    // the results are current before they are written back.
    void RecheckShownMonthAndFollowing();
    // Writes the day rows after the shown month that the recheck touched into the workbook.
    void WriteBackFollowingDays();

    // ---- Navigation and buttons
    void ChangeMonth(int month);
    void ChangeYear(int year);
    void ErrorCheck();
    // Rechecks the shown month for the errors table; the caller then shows it.
    void PrepareErrorsView();
    void AfterErrorsView(int row, int col, int topRow);
    // Asks and clears the shown month; false when nothing was cleared.
    bool ClearCurrentMonth();
    // Crew Menu: saves when anything changed; returns true when the shown month holds errors
    // (the window then shows the warning). A save that failed and was not passed over leaves
    // the table page shown (TablePageShown stays set) and returns false.
    bool CrewMenu();
    // The hint line after a failed save at Crew Menu: what the user can do next. It stays, in
    // place of the cell hints, until a save succeeds or the user leaves the table.
    void ShowNotSaved();
    bool NotSavedShown() const { return notSavedShown_; }
    // The close request. Edits not yet taken to the workbook are left through Crew Menu; after
    // a save that was refused or failed, the close saves again, and when that is refused too,
    // asks whether to give the changes up: No keeps the window with them, Yes closes and
    // nothing is written later on their account.
    bool MayClose();

    // ---- Editing
    int monthFirstRow() const { return ctx.shownMonthRow(); }
    bool InMonth(int row) const;
    bool StartCellEdit(int row, int col);              // false refuses the edit
    bool EndCellEdit(int row, int col, QString& text); // false keeps the cell as it was
    bool EditCrewWorkRestTable(QString& text, int row, int col);
    void ShowCellHint(int row, int col);
    void CellDblClick(int row, int col);
    void CellClick(int row, int col);
    void SelectionChange();
    void GotFocus(bool activeControl);
    void LostFocus();
    // Keys: Windows key codes of GridKeyDown (F4 115, F5 116, Delete 46) and GridKeyPress
    // (Backspace 8). Returns true when the key is swallowed.
    bool KeyDown(int key);
    bool KeyPress(int key);

    // ---- Popup menu and day-row commands
    void EnableDayMenu(int row);
    // A click on an item of the popup menu.
    void PopupItemClicked(int item);
    void RunPopupCommand(int item, int group, int preset, int seaPort);
    void FillWholeMonth(int item, int group, int preset, int seaPort, int row);
    void FillDuty(int item, int group, int preset, int seaPort, int row);
    void PasteDayRow(int row);
    void ClearDayRow(int row);
    void ClearBookDayRow(int row);
    void ClearMonthRows(int month);
    void ClearAllRows();
    void ClearBookMonth(int month);

    // ---- Exceptions
    void SetException(int row, int item);
    bool Check24HException(int row);
    bool Check7DException(int row);
    // A 7-day exception on the day keeps to how long and how often the exception may run.
    bool WeeklyExceptionWithinLimits(int row);

    // ---- In-sheet buttons
    void PlaceSheetButtons();

    void ShowProcessing(bool on);
    void ShowWaitLabel(bool saving);

private:
    void message(const QString& text, sheet::Bgr colour, bool bold = false);
    void saveLabel(const QString& tag, sheet::Bgr colour);
    void waitProgress(int percent);
    void recheckWithProgress();
    void yield();
    void checkDay(int row, int col);
    // After an edit of the day: its results rechecked whatever cell the cursor is on, and the
    // strip showing what a check from that cell shows.
    void recheckEditedDay(int row, int col);
    // After checks of other days or at other cells: the strip shows what a check from the
    // cursor's cell shows, so that it never keeps another day's or another cell's verdict.
    void showCursorDay();
    void markEdited(int row);
    int lastDayRowOfMonth() const;
    void putCursor(int row, int col);
    void copyDayRowToBook(int row);
    bool yearMarked(int row) const;
    // Asks whether to close without the changes a save refused; Yes lets them go.
    bool giveUpChanges();

    std::vector<int> followingRows_; // rows after the shown month rechecked by the last recheck
    bool notSavedShown_ = false;     // the edits a save failed to write are still not on disk
};

// The popup menu: items 0-88 with their captions; a header heads the items after it until
// the next header of its level.
struct PopupItem {
    int index;
    QString caption;
    int group;  // -1 when the item is no preset
    int preset; // 0 for a group header
};
const std::vector<PopupItem>& PopupItems();

} // namespace workhours
