/*
 * Handles the one-row edit line of the crew register window. Its key, focus, click and edit events
 * show a hint for the active column in lblMsg and the record's completeness in lblEdMsg, and they
 * turn typed text into the stored entry. A typed or cleared field that really changes sets
 * EditLineChanged to -1 and the program's DataChanged to 1; a check box change sets only
 * EditLineChanged. ShowCrewInEditLine fills the line from a grid row and stores the watchkeeping
 * value in EditWatchKeeper, the baseline that EditObjectValueChange compares the box against.
 */
#include "crew/register/crew_register_editor.h"

#include "crew/register/register_cells.h"
#include "lib/text.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/view/typed_entry.h"
#include "shell/program_state.h"
#include "shell/whole_number.h"

namespace crew {
namespace {

// Both books of the window keep their cells on sheet 1.
constexpr int kSheet = 1;
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Shown in red instead of the hint while the cursor stands right of column 1 and the last name
// cell holds nothing.
const QString kNoLastName = QStringLiteral(
    "NO CREW LAST NAME  typed !!   therefore, You have to Type in order to proceed ...");

// Hints exist for edit-line columns 1 to 7; any other column gets an empty text, which clears the
// message.
QString fieldHint(int col) {
    switch (col) {
    case 1:
        return QStringLiteral("Type Last Name  a Max of ( 25 ) characters allowed");
    case 2:
        return QStringLiteral("Type First Name  a Max of ( 20 ) characters allowed");
    case 3:
        return QStringLiteral("Click [ Rank button ] to select rank from the Rank List Menu");
    case 4:
        return QStringLiteral("Type Nationality a Max of ( 20 ) characters allowed OR  Click [ "
                              "Nation button ] to select from Nationality List Menu");
    case 5:
        return QStringLiteral("Type S.Book  OR  Passport No.  a Max of ( 20 ) characters allowed");
    case 6:
        return QStringLiteral("Click [   ]  for Calendar to select SignOn Date");
    case 7:
        return QStringLiteral("Click [ Check box ] for Watchkeeping ( Yes )  or  ( No )");
    default:
        return QString();
    }
}

// The first n characters of a text, a character that takes two code units counted once.
QString firstCharacters(const QString& text, int n) {
    // Counts characters, not code units: a high surrogate with a unit after it advances two. For
    // "A😀B" and n = 2, units goes 1 then 3, giving "A😀"; a high surrogate at the very end counts
    // as one.
    int units = 0;
    for (int count = 0; units < text.size() && count < n; ++count)
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    return text.left(units);
}

// What an entry typed into edit-line column col becomes.
QString crewEntry(int col, const QString& text) {
    // An emptied field stays empty, with no apostrophe added.
    if (text.isEmpty())
        return QString();
    // A leading apostrophe the user typed is dropped first, so "'smith" becomes "'SMITH" and not
    // "''SMITH".
    const QString plain = lib::StripLeadingApostrophe(text);
    // The typed fields are texts whatever they look like: the apostrophe keeps digits (a
    // number-like name, a book number with leading zeros) from becoming a number.
    switch (col) {
    case editcell::LastName:
        return QStringLiteral("'") + firstCharacters(plain, 25).toUpper();
    case editcell::FirstName:
    case editcell::Nationality:
    case editcell::BookOrPassportNo:
        return QStringLiteral("'") + firstCharacters(plain, 20).toUpper();
    // Other columns keep the text with its apostrophe dropped, in its own case and length.
    default:
        return plain;
    }
}

} // namespace

void CrewRegisterEditor::ClearCrewMsg() {
    // Only the hint is cleared; the typed-data status in lblEdMsg stays.
    lblMsg = {QString(), kBlue};
}

bool CrewRegisterEditor::editCellUnlocked() const {
    // The cell counts as unlocked only when GetProtection reports it so; the hidden flag is read
    // and ignored.
    bool locked = true, hidden = false;
    f2_->GetProtection(locked, hidden);
    return !locked;
}

void CrewRegisterEditor::ShowCrewFieldHint() {
    lblMsg = {QString(), kBlue};
    lblEdMsg = {QString(), kBlue};
    int row = 1, col = 1;
    f2_->GetActiveCell(row, col);
    const int lastNameType = f2_->TypeSRC(kSheet, 1, editcell::LastName);
    // With no last name (type 0), only column 1 gets its hint. Once the last name is a text,
    // columns right of it also refresh the status line.
    if (lastNameType == 0 && col > 1) {
        lblMsg = {kNoLastName, kRed};
        return;
    }
    if (lastNameType == 2 && col > 1)
        ShowTypedDataStatus();
    lblMsg = {fieldHint(col), kBlue};
}

void CrewRegisterEditor::ShowTypedDataStatus() {
    // Blank until the last name is a text. After that, Complete decides: buildEditLineTemplate
    // makes it 1 only when all six check cells count a field longer than two characters, and a 0
    // reads as not completed.
    if (f2_->TypeSRC(kSheet, 1, editcell::LastName) != 2)
        lblEdMsg = {QString(), kBlue};
    else if (f2_->NumberSRC(kSheet, 1, editcell::Complete) == 0)
        lblEdMsg = {QStringLiteral("Typed Data NOT Completed ..."), kRed};
    else
        lblEdMsg = {QStringLiteral("Typed Data  are  OK"), kBlue};
}

QString CrewRegisterEditor::CheckCrewEntry(int row, int col, const QString& text) {
    const QString entry = crewEntry(col, text);
    // An edit that ends with what the cell already holds (begun and left as it was, or the
    // same text typed again) changes nothing of the record.
    if (sheet::typedEntryValue(entry, f2_->locale()) != f2_->value(kSheet, row, col)) {
        shell::state().DataChanged = 1;
        EditLineChanged = -1;
    }
    return entry;
}

void CrewRegisterEditor::CrewEditKeyNav(int key) {
    ClearCrewMsg();
    // Key 46 on an unlocked cell empties it and returns with no hint. No change flag is set on
    // this path; clearActiveField sets them when it empties a field that held something.
    if (key == 46 && editCellUnlocked()) {
        int row = 1, col = 1;
        f2_->GetActiveCell(row, col);
        try {
            f2_->ClearRange(row, col, row, col, 3);
        } catch (const sheet::Error&) {
        }
        return;
    }
    ShowCrewFieldHint();
}

void CrewRegisterEditor::ShowCrewInEditLine(int row) {
    // The previous record is cleared first, so a grid column that holds nothing leaves its edit
    // cell empty.
    ClearEditLine();
    const sheet::Book& grid = *f1_;
    sheet::Book& line = *f2_;
    // Texts (type 2 or -2) go to the same column of the line. Numbers (1 or -1) are taken only for
    // rank order, watchkeeper and crew id key, and any other number is dropped.
    for (int col : {1, 2, 3, 4, 5, 6, 10, 11, 12, 13}) {
        const int type = grid.TypeSRC(kSheet, row, col);
        if (type == 2 || type == -2) {
            line.SetTextSRC(kSheet, 1, col, grid.TextSRC(kSheet, row, col));
        } else if (type == 1 || type == -1) {
            const double value = grid.NumberSRC(kSheet, row, col);
            if (col == gridcol::RankOrder) {
                line.SetNumberSRC(kSheet, 1, editcell::RankOrder, shell::WholeNumber(value));
            } else if (col == gridcol::WatchKeeper) {
                const int w = shell::WholeNumber(value);
                // The linked box cell and the watchkeeper cell get the same value, which also
                // becomes the baseline for later box changes.
                line.SetNumberSRC(kSheet, 1, editcell::CheckBox, w);
                line.SetNumberSRC(kSheet, 1, editcell::WatchKeeper, w);
                EditWatchKeeper = w;
            } else if (col == gridcol::CrewIdKey) {
                line.SetNumberSRC(kSheet, 1, editcell::CrewIdKey, value);
            }
        }
    }
    line.SetActiveCell(1, editcell::ParkCol);
}

// ---- Edit line events

void CrewRegisterEditor::EditGotFocus() {
    // Returns to EditCursorCol: column 1 when an edit starts, the rank or nationality column after
    // a pick.
    f2_->SetActiveCell(1, EditCursorCol);
    ShowCrewFieldHint();
}

void CrewRegisterEditor::EditLostFocus() {
    ClearCrewMsg();
}

void CrewRegisterEditor::EditCellClick() {
    ShowCrewFieldHint();
}

void CrewRegisterEditor::EditStartCellEdit(bool& cancel) {
    ClearCrewMsg();
    const int col = f2_->Col();
    // These three are set only through their list, the date picker and the check box, so typing
    // into them is refused without a message.
    if (col == editcell::Rank || col == editcell::SignOnDate || col == editcell::WatchDisplay) {
        cancel = true;
        return;
    }
    if (!editCellUnlocked()) {
        cancel = true;
        lblMsg = {QStringLiteral("Cell is Locked !!   Edit is N/A"), kRed};
    }
}

void CrewRegisterEditor::EditEndCellEdit(QString& text) {
    // No number conversion here: every typed field of the record is a text.
    text = CheckCrewEntry(f2_->Row(), f2_->Col(), text);
}

void CrewRegisterEditor::EditObjectValueChange(int object) {
    // Ignored while LoadingGuard is above zero and for any other object.
    if (LoadingGuard > 0 || object != editcell::CheckBoxObject)
        return;
    const int value = f2_->ObjectValue(editcell::CheckBoxObject) != 0 ? 1 : 0;
    f2_->SetNumberSRC(kSheet, 1, editcell::WatchKeeper, value);
    // Compared against the value the record had when shown; ticking and then unticking leaves
    // EditLineChanged at -1.
    if (value != EditWatchKeeper)
        EditLineChanged = -1;
}

void CrewRegisterEditor::clearActiveField() {
    int row = 1, col = 1;
    f2_->GetActiveCell(row, col);
    // Clearing a field that holds nothing changes nothing of the record.
    if (f2_->value(kSheet, row, col).isEmpty())
        return;
    try {
        f2_->ClearRange(row, col, row, col, 3);
    } catch (const sheet::Error&) {
    }
    EditLineChanged = -1;
    shell::state().DataChanged = 1;
}

void CrewRegisterEditor::EditKeyPress(int& key) {
    // Letters typed into the edit line arrive in upper case.
    if (key >= 97 && key <= 122)
        key -= 32;
    // Key 8 empties the whole field, not one character.
    if (key == 8 && editCellUnlocked())
        clearActiveField();
    ShowCrewFieldHint();
}

void CrewRegisterEditor::EditKeyDown(int key) {
    // Key 46 empties the field and flags the change; CrewEditKeyNav then clears the already empty
    // cell and shows no hint.
    if (key == 46 && editCellUnlocked())
        clearActiveField();
    CrewEditKeyNav(key);
}

void CrewRegisterEditor::EditKeyUp(int key) {
    // Key up runs the same navigation, so any key but 46 refreshes the hint.
    CrewEditKeyNav(key);
}

} // namespace crew
