/*
 * Runs the one-sheet vessel information form. SetupInfoSheet lays out the captions, the bordered
 * value cells, the instructions and two drop-downs, and FillVesselInfo then copies the program
 * state into them. The edit, key, cursor and drop-down handlers keep hint, hintColor, cell
 * protection and the flag cell in step, and mark shell::state().DataChanged. CloseChecks validates
 * the ship's name and flag and records the user's answer in editFlag. WriteBack uses that answer
 * to copy the cells back through StoreVesselInfo and save them, putting the earlier state back
 * when not every file is written.
 */
#include "crew/vessel_info/vessel_info_sheet.h"

#include "lib/clock.h"
#include "lib/messages.h"
#include "lib/numbers.h"
#include "lib/sheet_view.h"
#include "lib/text.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/view/sheet_geometry.h"
#include "shell/department.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/ranks_book.h"
#include "shell/ship_load.h"
#include "shell/startup_tables.h"
#include "shell/vessel_info_save.h"
#include "shell/whole_number.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace crew {
namespace {

constexpr int kSheet = 1;
constexpr int kValueCol = 5;
// The numbers by which the later methods address the drop-downs; SetupInfoSheet creates the rank
// drop-down before the flag drop-down.
constexpr int kRankObject = 1, kFlagObject = 2;
constexpr int kFlagRow = 4, kRankRow = 8, kListLastCol = 9; // the drop-downs' cells
// The cell the rank drop-down writes its chosen item into; StoreVesselInfo reads the rank from
// here, not from the drop-down.
constexpr int kRankIndexRow = 1, kRankIndexCol = 12;
const QColor kBlue(0, 0, 255), kRed(255, 0, 0);
// Used both to size the value columns and to cut typed values in CheckInfoEntry.
constexpr int kValueChars = 30; // the longest value a cell keeps

struct Caption {
    int row;
    const char* text;
    int lastCol; // the value cell is merged up to this column; 0 for none
};
// Row 8 has lastCol 0 yet is still merged to column 9 in SetupInfoSheet; rows 10 and 11 keep a
// single value cell in column 5.
const Caption kCaptions[] = {
    {2, " SHIP  NAME", 9},
    {3, " SHIP  IMO NUMBER", 6},
    {4, " SHIP FLAG", 9},
    {5, " MASTER  NAME", 9},
    {6, " CHIEF ENGINEER NAME", 9},
    {7, " AUTHORIZED PERSON", 9},
    {8, " AUTHORIZED PERSON RANK", 0},
    {10, " WORK CURRENT YEAR", 0},
    {11, " WORK CURRENT MONTH", 0},
};

// Accepts a number in the C locale first, then in the system locale, after trimming: " 42 " and
// "12.5" pass everywhere, "12,5" only where the system uses a decimal comma.
bool readsAsNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    trimmed.toDouble(&ok);
    if (!ok)
        QLocale::system().toDouble(trimmed, &ok);
    return ok;
}

// The distributor's firm, e-mail address and telephone, as the installation sets them.
QString distributorContact() {
    // An empty string when no "Distributor" value is stored.
    return QSettings(QStringLiteral("Kestrova"), QStringLiteral("Program"))
        .value(QStringLiteral("Distributor"))
        .toString();
}

// Width of each of the five columns a value cell spans, so that the 30 characters a value
// keeps fit in the cells' bold type: measured on the widest capital at 96 dpi, as the sheet
// lays out.
int valueColumnWidth() {
    // A 1×1 image serves only as the paint device, so the metrics follow its resolution and not
    // the screen's.
    QImage image(1, 1, QImage::Format_ARGB32);
    // 96 / 0.0254 ≈ 3779.5, rounded to 3780 dots per metre.
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    font.setBold(true);
    // Thirty capital W's plus 8 pixels of margin.
    const double text =
        QFontMetricsF(font, &image).horizontalAdvance(QString(kValueChars, u'W')) + 8;
    // Splits the text width over five columns, in units of the sheet's digit width.
    const double perColumn = text / 5 / sheet::SheetGeometry::digitWidth();
    // Widths are in 1/256 of a digit width, never below six digits; e.g. a 258 px text with 7 px
    // digits gives 258/5/7 ≈ 7.37, so ceil(1887.1) = 1888.
    return std::max(6 * 256, int(std::ceil(perColumn * 256)));
}

// A linear search of kCaptions that returns an empty string for a row without a caption, such as
// row 9.
QString captionOf(int row) {
    for (const Caption& caption : kCaptions)
        if (caption.row == row)
            return QString::fromLatin1(caption.text);
    return QString();
}

// The first n characters of a text, a character that takes two code units counted once.
QString firstCharacters(const QString& text, int n) {
    // units counts code units and count counts characters; a high surrogate in the last position
    // counts as one unit. E.g. "A😀B" with n = 2 keeps 3 units, "A😀".
    int units = 0;
    for (int count = 0; units < text.size() && count < n; ++count)
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    return text.left(units);
}

} // namespace

VesselInfoSheet::VesselInfoSheet() : f1_(std::make_unique<sheet::Book>()) {}

VesselInfoSheet::~VesselInfoSheet() = default;

// Reads the current ship number on every call, so the answer follows changes to the program state.
bool VesselInfoSheet::Editable() {
    return shell::ShipEditable(shell::state().CurShipNo);
}

void VesselInfoSheet::SetupInfoSheet() {
    sheet::Book& book = *f1_;
    lib::SetupSheetView(book, kSheet);
    sheet::ViewOptions view = book.view();
    view.showGridLines = false; // a form: the value cells have their own borders
    book.setViewOptions(view);
    book.SetMinRow(1);
    book.SetMaxRow(17);
    book.SetMinCol(1);
    book.SetMaxCol(10);
    // 2 * 256 is two digit widths; the 1140 given to column 10 is about 4.45.
    book.SetColumnWidthOf(1, 2 * 256);
    book.SetColumnWidthOf(2, 24 * 256);
    for (int c = 3; c <= 4; ++c)
        book.SetColumnWidthOf(c, 2 * 256);
    const int valueWidth = valueColumnWidth();
    for (int c = 5; c <= 9; ++c)
        book.SetColumnWidthOf(c, valueWidth);
    book.SetColumnWidthOf(10, 1140);
    for (const Caption& caption : kCaptions) {
        book.SetTextSRC(kSheet, caption.row, 2, QString::fromLatin1(caption.text));
        book.SetSelection(caption.row, 2, caption.row, 2);
        book.SetFont(QStringLiteral("Arial"), 9, true, false, false, false, sheet::bgr(0, 0, 128));
        // E.g. row 3 merges columns 5–6, row 8 merges 5–9, and rows 10 and 11 stay a single cell
        // in column 5.
        const int last = caption.lastCol ? caption.lastCol : (caption.row == 8 ? 9 : kValueCol);
        book.SetSelection(caption.row, kValueCol, caption.row, last);
        if (last > kValueCol)
            book.SetMergeCells(true);
        // A grey border and a white fill mark each value cell, since gridlines are off.
        book.SetBorder(1, -1, -1, -1, -1, sheet::bgr(128, 128, 128));
        book.SetPattern(1, sheet::kWhite, sheet::kWhite);
        book.SetFont(QStringLiteral("Arial"), 9, true, false, false, false, sheet::bgr(0, 0, 255));
        book.SetHAlign(int(sheet::HAlign::Left));
    }
    book.SetTextSRC(kSheet, 14, 2, QStringLiteral("Instructions:"));
    book.SetTextSRC(kSheet, 15, 2, QStringLiteral("  1.  Input ship' s name (optional feature)"));
    book.SetTextSRC(kSheet, 15, 7, QStringLiteral(" 3.  Type Authorized Person"));
    book.SetTextSRC(kSheet, 16, 2,
                    QStringLiteral("  2.  Select Flag from menu list (optional feature)"));
    book.SetTextSRC(kSheet, 16, 7, QStringLiteral(" 4.  Select Rank from menu list"));
    // Small type, so that the instructions of column 7 end inside the shown columns.
    book.SetSelection(14, 2, 16, 9);
    book.SetFont(QStringLiteral("Arial"), 8, false, false, false, false, sheet::kBlack);
    // The cells open to typing: the names, and the ship's name where the ship allows it.
    for (int row : {5, 6, 7}) {
        book.SetSelection(row, kValueCol, row, 9);
        book.ProtectSelection(false, false);
    }
    if (Editable()) {
        book.SetSelection(2, kValueCol, 2, 9);
        book.ProtectSelection(false, false);
    }
    // The fractional coordinates 8.05 and 8.95 keep the drop-down inside row 8, over the merged
    // value cell.
    const int rank = book.ObjCreate(sheet::ObjectType::DropDown, 5, 8.05, 10, 8.95);
    // Seven items: a blank at 0 and the officer titles 1–6, matching the 0–6 clamps in
    // FillVesselInfo and StoreVesselInfo.
    for (int i = 0; i <= 6; ++i)
        book.AddObjectItem(rank, i == 0 ? QStringLiteral(" ") : shell::SignOfficerTitleOf(i));
    book.SetObjectLinkedCell(rank, kRankIndexRow, kRankIndexCol);
    // The flag drop-down stays empty until FillVesselInfo fills it from the program state.
    book.ObjCreate(sheet::ObjectType::DropDown, 5, 4.05, 10, 4.95);
    book.SetActiveCell(5, kValueCol);
}

void VesselInfoSheet::FillVesselInfo() {
    const shell::ProgramState& s = shell::state();
    sheet::Book& book = *f1_;
    const QDate today = lib::Today();
    book.SetSheet(kSheet);
    book.SetSheetSelected(kSheet, true);
    book.SetTextSRC(kSheet, 2, kValueCol, s.ShipName);
    book.SetTextSRC(kSheet, 3, kValueCol, s.ShipImo);
    book.SetTextSRC(kSheet, 5, kValueCol, s.MasterName);
    book.SetTextSRC(kSheet, 6, kValueCol, s.ChiefEngineerName);
    book.SetTextSRC(kSheet, 7, kValueCol, s.SignOfficerName);
    // An out-of-range stored number still shows an existing item: 9 becomes 6 and -1 becomes 0.
    book.SetObjectValue(kRankObject, std::clamp(s.SignOfficerNo, 0, 6));
    // Cleared on each fill, so calling FillVesselInfo again does not repeat the items.
    book.ClearObjectItems(kFlagObject);
    // For a ship that may not be changed, the flag list holds only the ship's own flag, and the
    // name and flag cells are locked and shaded.
    if (!Editable()) {
        book.AddObjectItem(kFlagObject, s.ShipFlag);
        book.SetObjectValue(kFlagObject, 0);
        book.SetTextSRC(kSheet, 4, kValueCol, s.ShipFlag);
        for (int row : {4, 2}) {
            book.SetSelection(row, kValueCol, row, 9);
            book.ProtectSelection(true, true);
            book.SetPattern(1, sheet::bgr(255, 255, 227), sheet::kWhite);
            book.SetFont(QStringLiteral("Arial"), 9, true, true, false, false,
                         sheet::bgr(119, 4, 0));
        }
        book.SetFillModeSwitch(kFlagObject, false);
        book.SetActiveCell(5, kValueCol);
    } else {
        int selected = -1;
        // FlagStates[0] is skipped, so item i is FlagStates[i + 1]. E.g. {"", "A", "B"} with flag
        // "B" gives items A, B, selected 1, and the cell shows FlagStates[2]. When a flag appears
        // twice, the last match wins.
        for (int k = 1; k < s.FlagStates.size(); ++k) {
            book.AddObjectItem(kFlagObject, s.FlagStates[k]);
            if (s.FlagStates[k] == s.ShipFlag)
                selected = k - 1;
        }
        // A flag that is not in the list, or none, stays as it is: the drop-down shows no
        // choice (the ship's own flag in grey) until the user makes one.
        book.SetObjectValue(kFlagObject, selected);
        book.SetObjectText(kFlagObject, selected < 0 ? s.ShipFlag : QString());
        // The cell keeps the ship's flag unchanged when it is not in the list.
        book.SetTextSRC(kSheet, 4, kValueCol,
                        selected < 0 ? s.ShipFlag : s.FlagStates[selected + 1]);
        book.SetActiveCell(2, kValueCol);
    }
    // Year and month come from today's date, not from the program state.
    book.SetNumberSRC(kSheet, 10, kValueCol, today.year());
    book.SetNumberSRC(kSheet, 11, kValueCol, today.month());
}

// Marks the data changed even for an empty or unchanged entry.
QString VesselInfoSheet::CheckInfoEntry(const QString& text, int row) {
    shell::state().DataChanged = 1;
    if (text.isEmpty())
        return QString();
    const QString plain = lib::StripLeadingApostrophe(text);
    // The text rows are cut to 30 characters, upper-cased and prefixed with an apostrophe after
    // any earlier one is stripped, so "'abc" becomes "'ABC", not "''ABC". Other rows return the
    // stripped text as typed.
    if (row == 2 || row == 4 || row == 5 || row == 6 || row == 7)
        return QStringLiteral("'") + firstCharacters(plain, kValueChars).toUpper();
    return plain;
}

void VesselInfoSheet::ClearInfoMsg() {
    hint.clear();
    hintColor = kBlue;
}

void VesselInfoSheet::ShowInfoHint() {
    ClearInfoMsg();
    const sheet::Book& book = *f1_;
    bool locked = true, hidden = false;
    book.GetProtection(locked, hidden);
    const int row = book.Row();
    // The flag cell is never unlocked; it changes only through its drop-down, so its hint comes
    // before the lock test.
    if (Editable() && row == 4) {
        hint = QStringLiteral("Please select a Flag state from the drop-down list");
        return;
    }
    if (locked)
        return;
    // Rows 3, 8, 10 and 11 get no hint.
    if (row == 2 || row == 5 || row == 6 || row == 7)
        hint = QStringLiteral("Type ") + captionOf(row) +
               QStringLiteral(" - a max of ( 30 ) characters allowed");
}

void VesselInfoSheet::InfoKeyNav(int key) {
    ClearInfoMsg();
    bool locked = true, hidden = false;
    f1_->GetProtection(locked, hidden);
    // On an unlocked cell, key 46 clears the active cell and shows no hint; any other key, or a
    // locked cell, shows the hint.
    if (key == 46 && !locked) {
        const int row = f1_->Row(), col = f1_->Col();
        // A sheet::Error from clearing is dropped, and the data is still marked changed.
        try {
            f1_->ClearRange(row, col, row, col, 3);
        } catch (const sheet::Error&) {
        }
        // A cleared name is an edit like any other: it is stored when the window closes.
        shell::state().DataChanged = 1;
        return;
    }
    ShowInfoHint();
}

void VesselInfoSheet::StartCellEdit(bool& cancel) {
    ClearInfoMsg();
    bool locked = true, hidden = false;
    f1_->GetProtection(locked, hidden);
    // cancel is set only on a locked cell; otherwise it keeps the caller's value.
    if (locked) {
        hint = QStringLiteral("Cell is Locked !!   Edit is N/A");
        hintColor = kRed;
        cancel = true;
    }
}

void VesselInfoSheet::EndCellEdit(QString& text) {
    ClearInfoMsg();
    text = CheckInfoEntry(text, f1_->Row());
}

void VesselInfoSheet::ObjectValueChange(int object) {
    if (object == kFlagObject) {
        const QStringList items = f1_->ObjectItems(kFlagObject);
        const int index = f1_->ObjectValue(kFlagObject);
        // An index outside the items, such as -1 with nothing chosen, leaves the row-4 cell as it
        // is.
        if (index >= 0 && index < items.size())
            f1_->SetTextSRC(kSheet, 4, kValueCol, items[index]);
    }
    // A rank change only marks the data; the rank itself is read from the linked cell when stored.
    // Other objects are ignored.
    if (object == kFlagObject || object == kRankObject)
        shell::state().DataChanged = 1;
}

void VesselInfoSheet::CursorMoved() {
    sheet::Book& book = *f1_;
    const int row = book.Row(), col = book.Col();
    // The arrows coming down or up a column beside a list would leave the cursor where F4
    // opens nothing.
    if ((row == kFlagRow || row == kRankRow) && (col < kValueCol || col > kListLastCol))
        book.SetActiveCell(row, kValueCol);
}

bool VesselInfoSheet::CloseChecks() {
    if (!Editable())
        return true;
    sheet::Book& book = *f1_;
    const shell::ProgramState& s = shell::state();
    // For the example where the cursor stands at row 8, column 2, CursorMoved would move it to (8,
    // 5); here the cursor starts on the IMO row before the checks.
    book.SetActiveCell(3, kValueCol);
    const QString title = QStringLiteral("Ruru Vure Dada Devuz - ");
    // Shows the message, puts the cursor on the offending row, and returns false so the window
    // stays open.
    auto refuse = [&](const QString& text, const QString& what, int row) {
        lib::MsgBox(text, lib::vbExclamation | lib::vbOKOnly, title + what);
        book.SetActiveCell(row, kValueCol);
        return false;
    };
    const QString name = book.TextSRC(kSheet, 2, kValueCol);
    if (name.isEmpty())
        return refuse(QStringLiteral("Please fill in the ship's name, in the appropriate field."),
                      QStringLiteral("Input ship's name..."), 2);
    // A name such as "12345" or "1,5" is refused.
    if (readsAsNumber(name))
        return refuse(QStringLiteral("Please only use characters in ship's name field."),
                      QStringLiteral("Invalid ship name..."), 2);
    // Only a flag the user chose is checked: a ship kept without a flag, or with one outside
    // the list, closes as it is.
    const QString flag = book.TextSRC(kSheet, 4, kValueCol);
    // Compared after trimming, so added spaces alone are no change. The name is compared with
    // InfoShipName and the flag with ShipFlag.
    const bool flagChanged = flag.trimmed() != s.ShipFlag.trimmed();
    if (flagChanged && flag.isEmpty())
        return refuse(QStringLiteral("Please fill in the ship's flag, in the appropriate field."),
                      QStringLiteral("Input ship's flag..."), 4);
    if (flagChanged && readsAsNumber(flag))
        return refuse(QStringLiteral("Please only use characters in ship's flag field."),
                      QStringLiteral("Invalid ship's flag..."), 4);
    const bool nameChanged = name.trimmed() != s.InfoShipName.trimmed();
    QString question;
    // With neither changed, no question is asked and editFlag keeps its value from an earlier
    // close attempt.
    if (nameChanged && flagChanged)
        question = QStringLiteral(
            "Your vessel's Flag and Name have been changed. Do you want to keep these changes?");
    else if (nameChanged)
        question = QStringLiteral("Your vessel's Name has been changed to ") + name +
                   QStringLiteral(". Do you want to keep the change?");
    else if (flagChanged)
        question = QStringLiteral("Your vessel's Flag has been changed to ") + flag +
                   QStringLiteral(". Do you want to keep the change?");
    if (!question.isEmpty()) {
        const int answer =
            lib::MsgBox(question, lib::vbYesNo | lib::vbQuestion | lib::vbDefaultButton1,
                        title + QStringLiteral("Save changes...?"));
        // Yes gives -1 and any other answer gives 0; either way the window may close.
        editFlag = answer == lib::vbYes ? -1 : 0;
    }
    // The notice appears whenever editFlag is -1, including a close without a change after an
    // earlier Yes.
    if (editFlag == -1) {
        const QString& br = lib::kLineBreak;
        QString attention =
            QStringLiteral("Attention:") + br +
            QStringLiteral("The defined vessel's Flag/Name must be in line with the current "
                           "vessel's Flag/Name, otherwise observations by the Authorities "
                           "could be risen!") +
            br + br +
            QStringLiteral("Please report every relevant change of the vessel's details to your "
                           "distributor, so that the vessel's records and later updates of the "
                           "application stay consistent.");
        // Without a contact line set, the box ends with the reminder, not with blank lines.
        const QString contact = distributorContact().trimmed();
        // The contact follows two blank lines only when one is set.
        if (!contact.isEmpty())
            attention += br + br + br + contact;
        lib::MsgBox(attention, lib::vbExclamation | lib::vbOKOnly,
                    QStringLiteral("Vessel's Flag/name update..."));
    }
    return true;
}

void VesselInfoSheet::StoreVesselInfo() {
    shell::ProgramState& s = shell::state();
    sheet::Book& book = *f1_;
    book.SetSheet(kSheet);
    book.SetSheetSelected(kSheet, true);
    // The name and flag are taken over only for an editable ship whose change the user confirmed.
    const bool confirmed = Editable() && editFlag == -1;
    if (confirmed) {
        const QString name = book.TextSRC(kSheet, 2, kValueCol);
        // One name goes into all three state fields, so the title, the list and the ranks workbook
        // agree.
        s.ShipName = s.InfoShipName = s.RanksShipName = name;
    }
    // The three names are always stored, confirmed or not.
    s.MasterName = book.TextSRC(kSheet, 5, kValueCol);
    s.ChiefEngineerName = book.TextSRC(kSheet, 6, kValueCol);
    s.SignOfficerName = book.TextSRC(kSheet, 7, kValueCol);
    // The linked cell holds the chosen item counted from 1, as a spreadsheet keeps it; the
    // signing officer's index counts the items from 0.
    const int linkedItem = shell::WholeNumber(book.NumberSRC(kSheet, kRankIndexRow, kRankIndexCol));
    // E.g. linked cell 3 gives officer number 2; 0 clamps to 0, and 8 clamps to 6.
    s.SignOfficerNo = std::clamp(linkedItem - 1, 0, 6);
    s.SignOfficerTitle = shell::SignOfficerTitleOf(s.SignOfficerNo);
    const QString flag = book.TextSRC(kSheet, 4, kValueCol);
    // The flag is replaced only when it differs after trimming.
    if (confirmed && flag.trimmed() != s.ShipFlag.trimmed())
        s.ShipFlag = flag;
}

shell::VesselInfoSaved VesselInfoSheet::WriteBack() {
    shell::ProgramState& s = shell::state();
    // Without a change nothing is stored, and All is reported.
    if (s.DataChanged <= 0)
        return shell::VesselInfoSaved::All;
    // What StoreVesselInfo changes, put back when the files are not all written: the main
    // title, the ship list and the ranks workbook then still name the same ship.
    const shell::ProgramState before = s;
    s.InfoChanged = 1;
    StoreVesselInfo();
    // Tells the save whether the user confirmed the name or flag change.
    const shell::VesselInfoSaved saved = shell::SaveVesselInfo(editFlag == -1);
    // Restores exactly the fields StoreVesselInfo writes, plus InfoChanged. DataChanged stays set,
    // so a later close tries again.
    if (saved != shell::VesselInfoSaved::All) {
        s.ShipName = before.ShipName;
        s.InfoShipName = before.InfoShipName;
        s.RanksShipName = before.RanksShipName;
        s.ShipFlag = before.ShipFlag;
        s.MasterName = before.MasterName;
        s.ChiefEngineerName = before.ChiefEngineerName;
        s.SignOfficerName = before.SignOfficerName;
        s.SignOfficerNo = before.SignOfficerNo;
        s.SignOfficerTitle = before.SignOfficerTitle;
        s.InfoChanged = before.InfoChanged;
        // A file that could not be put back holds the changes: the program names what it holds.
        if (saved == shell::VesselInfoSaved::Part) {
            // Reloads from the files, then keeps InfoChanged at its earlier value.
            shell::TakeVesselInfoFromFiles();
            s.InfoChanged = before.InfoChanged;
        }
        return saved;
    }
    // Only a save that wrote every file updates the main caption.
    shell::UpdateMainCaption();
    return saved;
}

void VesselInfoSheet::AskResetFormRevision() {
    const QString& br = lib::kLineBreak;
    // The reset runs only on a Yes answer.
    if (lib::MsgBox(QStringLiteral("Reset Form Issue/Revision data to Initial Data !!") + br + br +
                        QStringLiteral("Will you Reset ? "),
                    lib::vbYesNo | lib::vbExclamation | lib::vbDefaultButton2,
                    QStringLiteral("Reset Warn Message")) == lib::vbYes)
        shell::ResetFormRevision();
}

} // namespace crew
