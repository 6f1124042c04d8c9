/*
 * Sets up and fills the crew list grid and serves its heading clicks and focus changes, all
 * through the grid's Book. SetUpCrewMenuGrid must run first, because it creates the in-sheet
 * button that PlaceLoadButton moves. PlaceLoadButton does nothing until that object exists.
 * FillCrewMenu rewrites the rows from the program state's crew lists, while CrewRecordComplete and
 * the message texts read the crew register book.
 */
#include "workhours/crew_pages/crew_menu.h"

#include "lib/messages.h"
#include "lib/sheet_view.h"
#include "sheet/book.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/whole_number.h"

namespace workhours::crewmenu {

namespace {
constexpr int kSheet = 1;
constexpr double kNamePoints = 7.5;
} // namespace

void SetUpCrewMenuGrid(sheet::Book& menu) {
    menu.SetRepaint(false);
    lib::SetupSheetView(menu, kSheet);
    menu.SetMinRow(1);
    menu.SetMaxRow(kShownRows);
    menu.SetMinCol(1);
    menu.SetMaxCol(col::Narrow);
    menu.SetViewScale(100);
    menu.viewOptions().showColHeading = true;

    // The four columns fill the list's width beside its vertical scroll bar; in the names'
    // small type a last name shows its 25 capitals, a first name its 20 and the rank the
    // longest of the rank lists ("ELECTRO-TECH OFFICER").
    menu.SetColumnWidthOf(col::RowNo, 7 * 256);
    // Widths are in 256ths of a character: the first name gets 19.5 characters, and column 5 gets
    // 10/256 of one, which narrows it to almost nothing.
    menu.SetColumnWidthOf(col::LastName, 25 * 256);
    menu.SetColumnWidthOf(col::FirstName, 19 * 256 + 128);
    menu.SetColumnWidthOf(col::Rank, 19 * 256);
    menu.SetColumnWidthOf(col::Narrow, 10);
    menu.SetColText(col::RowNo, QStringLiteral("No."));
    menu.SetColText(col::LastName, QStringLiteral("L  A  S  T    N  A  M  E"));
    menu.SetColText(col::FirstName, QStringLiteral("F I R S T   N A M E"));
    menu.SetColText(col::Rank, QStringLiteral("R  A  N  K"));

    for (int row = 1; row <= kShownRows; ++row)
        menu.SetNumberSRC(kSheet, row, col::RowNo, row);
    menu.SetSelection(1, col::RowNo, kShownRows, col::RowNo);
    menu.SetHAlign(int(sheet::HAlign::Center));
    menu.SetFontBold(true);
    menu.SetSelection(1, col::LastName, kShownRows, col::Rank);
    menu.SetFontSize(kNamePoints);

    // The button is only created while the book has no object yet, so a second set-up adds no
    // other one and the button stays object 1.
    if (menu.ObjectCount() < kLoadButton)
        menu.ObjCreate(sheet::ObjectType::Button, 1, 1, 2, 2);
    menu.SetActiveCell(1, 1);
    menu.SetSelection(1, 1, 1, 1);
    // This runs after the cursor is set to row 1, so the button starts beside row 1.
    PlaceLoadButton(menu);
    menu.SetRepaint(true);
}

void FillCrewMenu(sheet::Book& menu) {
    const shell::ProgramState& s = shell::state();
    menu.SetRepaint(false);
    // The range runs on to column 7 through the columns outside the view, so no old crew id stays
    // behind.
    menu.ClearRange(1, col::LastName, kClearedRows, col::CrewId, 3);
    // Index 0 is never read. n < size keeps the last-name index in range when CrewCount is larger
    // than that list, and the other lists use value(), which gives an empty text past their end.
    for (int n = 1; n <= s.CrewCount && n < s.CrewLastName.size(); ++n) {
        if (s.CrewLastName[n].isEmpty())
            continue;
        menu.SetTextSRC(kSheet, n, col::LastName, s.CrewLastName[n]);
        menu.SetTextSRC(kSheet, n, col::FirstName, s.CrewFirstName.value(n));
        menu.SetTextSRC(kSheet, n, col::Rank, s.CrewRank.value(n));
        menu.SetTextSRC(kSheet, n, col::CrewId, s.CrewIdText.value(n));
    }
    menu.SetRepaint(true);
}

void PlaceLoadButton(sheet::Book& menu) {
    if (menu.ObjectCount() < kLoadButton)
        return;
    // Row() is the cursor row, so each call moves the button beside wherever the cursor now is.
    const int row = menu.Row();
    menu.SetObjectPos(kLoadButton, 1, row, 2, row + 1);
    menu.SetObjectText(kLoadButton, QStringLiteral("Load-->"));
}

void OnMenuHeadingClick(sheet::Book& menu) {
    menu.SetTopRow(1);
    menu.SetActiveCell(1, col::Rank);
}

void ResetMenuPosition(sheet::Book& menu) {
    menu.SetTopRow(1);
    menu.SetLeftCol(1);
    menu.SetActiveCell(1, 1);
}

QString CrewMenuHint() {
    return shell::state().CrewCount != 0 ? kCrewListHint : kNoCrewText;
}

QString NameOnRow(const sheet::Book& menu, int row) {
    // A row outside 1-1000, the cleared range, gives an empty text without reading the grid.
    if (row < 1 || row > kClearedRows)
        return {};
    return menu.TextSRC(kSheet, row, col::LastName);
}

bool CrewRecordComplete(int crewNo) {
    // Crew n's register row is n + FirstCrewRow - 1, so crew 1 sits on FirstCrewRow.
    const double mark = shell::CrewBook().NumberSRC(shell::crewreg::Sheet,
                                                    crewNo + shell::crewreg::FirstCrewRow - 1,
                                                    shell::crewcol::RecordComplete);
    return shell::WholeNumber(mark) != 0;
}

QString CrewDataNotCompletedText(const QString& lastName) {
    const QString& br = lib::kLineBreak;
    return lastName + QStringLiteral("  Crew Data") + br + QStringLiteral("NOT Completed !!") + br +
           br + QStringLiteral("Therefore, Edit Crew Data is N/A") + br +
           QStringLiteral("in order to proceed you have to check") + br +
           QStringLiteral("and retype missing data info") + br + br;
}

void ShowCrewDataNotCompleted(const QString& lastName) {
    lib::MsgBox(CrewDataNotCompletedText(lastName), lib::vbExclamation + lib::vbOKOnly,
                QStringLiteral("Crew Data not Completed"));
}

} // namespace workhours::crewmenu
