#pragma once

#include "crew/stored_sign_ons.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace sheet {
class Book;
}

namespace crew {

// Which of the register window's controls is to take the focus.
enum class RegisterFocus { Grid, EditLine };

// A one-line label: its text and colour.
struct HintLine {
    QString text;
    QColor color = QColor(0, 0, 255);
};

// What the window shows of the editor's state; the window applies it after every event.
struct RegisterControls {
    std::array<bool, 7> buttonVisible{}; // cmdBtns(0 to 6)
    bool exitVisible = true;
    bool editing = false; // lists, picker, lblEdit and lblEdMsg
    bool gridEnabled = true;
    bool editLineEnabled = false;
    QString editCaption; // the caption of the edit panel
};

// The button masks: "1" shows a button, "0" or "2" hides it.
inline const QString kBrowseMask = QStringLiteral("1110222");
inline const QString kEditingMask = QStringLiteral("0000111");

// The crew register editor behind the window f1CrewDB: the register grid f1, the edit line
// f2, the window's members, and every command and event handler that works on them. It holds
// no widgets; the window forwards its controls' events here and shows `controls`, `lblMsg`
// and `lblEdMsg`. Message boxes go through lib::MsgBox, DelRec and ExitEdit through their
// scripts, so the whole editor runs headless.
class CrewRegisterEditor {
public:
    // owner: the window the dialogs are centred over (may be null).
    explicit CrewRegisterEditor(QWidget* owner = nullptr);
    ~CrewRegisterEditor();
    CrewRegisterEditor(const CrewRegisterEditor&) = delete;
    CrewRegisterEditor& operator=(const CrewRegisterEditor&) = delete;

    sheet::Book& f1() const { return *f1_; }
    sheet::Book& f2() const { return *f2_; }

    // The window calls these when it needs a control to take the focus or the picker to show
    // another date; unset hooks are skipped.
    std::function<void(RegisterFocus)> requestFocus;
    std::function<void(const QDateTime&)> setPickerDate;
    // The picker shows no date: the record's date is not known here.
    std::function<void()> clearPickerDate;
    // The window shows lblMsg and lblEdMsg as they are now: a question is asked beside them.
    std::function<void()> showMessages;

    // ---- The window's members
    int LoadingGuard = 0;
    int EditMode = 0;
    int CurRow = 1, CurCol = 1;
    int GridTopRow = 1;
    int EditRow = 0;
    // The watchkeeper value the shown record holds stored: a tick is a change against it.
    int EditWatchKeeper = 0;
    int EditCursorCol = 1;
    int RegisterChanged = 0; // -1 after a save into or a delete from the grid
    int EditLineChanged = 0; // -1 after a change of the open record
    QString EditDateText;
    int GridMaxRow = 101;
    int RegisterCount = 0; // the register's crew count when the window opened
    // The date the picker shows, a date the user chose or the open record's own; invalid when
    // it shows none. The window keeps it in step.
    QDate PickerDate;

    RegisterControls controls;
    HintLine lblMsg, lblEdMsg;

    // ---- Loading, activation, closing (the window's own events)
    void Load();     // everything the window's load does to its data, in order
    void Activate(); // the first activation ends LoadingGuard
    // Closing by any way: true when the window may close. Writes the register back when it
    // changed; false keeps the window open (the user chose to re-edit, or the write-back
    // failed and was reported).
    bool QueryUnload();

    // ---- The button dispatcher and the button masks
    void ButtonClick(int index);
    void SetEditButtons(const QString& mask, bool browsing);

    // ---- Pick lists and date picker
    static QStringList RankList(int dept); // empty first item, then the ranks in upper case
    static QStringList NationList();       // empty first item, then the nationalities
    void RankChosen(int index, const QString& text);
    void NationChosen(int index, const QString& text);
    void PickerGotFocus();
    void PickerLostFocus(const QDate& pickedDate);
    // A date the user picked or typed in the picker: it shows in its cell at once, and the
    // typed-data status follows it.
    void PickerDateChosen(const QDate& pickedDate);

    // ---- Register grid events
    void GridGotFocus();
    void GridLostFocus();
    void GridSelectionChange();
    // The grid cursor as the buttons act on it, when the grid still has the focus.
    void CaptureGridCursor();

    // ---- Edit line events
    void EditGotFocus();
    void EditLostFocus();
    void EditCellClick();
    void EditStartCellEdit(bool& cancel);
    void EditEndCellEdit(QString& text);
    void EditObjectValueChange(int object);
    void EditKeyPress(int& key);
    void EditKeyDown(int key);
    void EditKeyUp(int key);

    // ---- Grid and edit line
    void SetupCrewTables();
    void SetCrewRowFormulas(int row);
    void LoadCrewTable();
    void ClearCrewTable();
    void ClearEditLine();
    void ColorEditLine(bool editing);
    bool IsNewCrewMember() const;
    int GridCrewCount() const; // cell (1, 15) of the grid
    // What the sign-on cell of grid row row says of itself: why a text kept as the register
    // stores it is not read; "" for a date read here.
    QString SignOnTip(int row) const;

    // ---- Edit line checks and hints
    void ClearCrewMsg();
    void ShowCrewFieldHint();
    // The typed-data status of a record that has its last name; nothing without one.
    void ShowTypedDataStatus();
    QString CheckCrewEntry(int row, int col, const QString& text);
    void CrewEditKeyNav(int key);
    void ShowCrewInEditLine(int row);

    // ---- Commands
    void ClearCrewData();
    void DeleteCrewMember(int row);
    void DeleteCrewRow(int row);
    void AskSaveCrewData(int row);
    void SaveCrewRow(int row);
    void ExitCrewEdit();
    void SortCrewTable();
    void MarkTypedData();
    bool AllCrewComplete() const;
    bool StoreCrewDB();
    bool WriteCrewBook();

    // Test seams: the removal of a crew workbook file, and a failure of the write-back at
    // crew row n (0: none), so that tests can make both fail.
    static void SetFileRemoverForTests(std::function<bool(const QString&)> remover);
    static void FailWriteBackAtRowForTests(int row);

private:
    void focus(RegisterFocus target);
    // A Yes/No question with No the default, asked with the messages of the record it is about.
    bool askNoDefault(const QString& text, const QString& title);
    void growGrid(int rowsNeeded);
    bool editCellUnlocked() const;
    // Delete or Backspace on the edit line's active field.
    void clearActiveField();
    QString newCrewId(double& keyValue, const QString& lastName, int row) const;
    QString workbookOfRow(int row) const;
    bool fileNameTaken(const QString& fileName, int exceptRow) const;
    void renameWorkbooks();
    // Who the member on a row of the grid is, for the kept sign-on texts: the crew id, or the
    // names where there is none.
    QString memberKey(const sheet::Book& book, int row) const;
    // True when grid row row shows its sign-on text as the register stores it, because it is
    // no date here and the user picked none.
    bool keepsStoredSignOn(int row) const;
    // Grey italics on each sign-on cell kept unread, the grid's own look on the others.
    void markKeptSignOns();
    // The picker's date goes into the edit line, the present time into its time stamp.
    void takePickerDate(const QDate& date);
    // The picker shows no date, and none goes into the edit line.
    void clearPicker();

    std::unique_ptr<sheet::Book> f1_, f2_;
    QWidget* owner_ = nullptr;
    bool parkingCursor_ = false;
    // Members whose last name changed while their workbook keeps its old name, by crew id:
    // the file to rename once the register is saved.
    std::map<QString, QString> pendingRenames_;
    // The sign-on dates of the register as it was read, by member: a row whose date the user
    // did not set is written back with the register's own text and serial.
    StoredSignOns signOns_;
    bool signOnPicked_ = false; // the user set another date for the open record
    QDate recordSignOn_;        // the open record's own date as the picker showed it
};

} // namespace crew
