#pragma once

#include <QString>

namespace sheet {
class Book;
}

// The crew list grid `f1Menu` that the input table and the viewer show on their crew list page:
// crew member n on row n (last name, first name, rank in columns 2-4, crew id in column 7
// outside the shown columns), the row numbers in column 1, and the in-sheet button "Load-->"
// (object 1) beside the cursor row. No widget is needed: everything works on the grid's Book.
namespace workhours::crewmenu {

namespace col {
constexpr int RowNo = 1;
constexpr int LastName = 2;
constexpr int FirstName = 3;
constexpr int Rank = 4;
constexpr int Narrow = 5; // the narrowed last shown column
constexpr int CrewId = 7;
} // namespace col

constexpr int kShownRows = 100;
constexpr int kClearedRows = 1000;
constexpr int kLoadButton = 1;

// The grid set-up both windows share: the program's sheet view, rows 1-100 and columns 1-5
// usable, column 5 narrowed, the column headings "No.", "L  A  S  T    N  A  M  E", ... shown,
// the row numbers in column 1, cursor at row 1, column 1, and the "Load-->" button created.
void SetUpCrewMenuGrid(sheet::Book& menu);

// Clears rows 1-1000, columns 2-7, then writes crew members 1..CrewCount of the crew list;
// a member with an empty last name leaves his row empty, so row n always stands for crew n.
void FillCrewMenu(sheet::Book& menu);

// Puts "Load-->" into column 1 of the cursor row.
void PlaceLoadButton(sheet::Book& menu);

// A click on the column headings: first shown row 1, cursor at row 1, column 4.
void OnMenuHeadingClick(sheet::Book& menu);
// Focus gained (and, in the viewer, lost): first shown row and column 1, cursor at row 1, column 1.
void ResetMenuPosition(sheet::Book& menu);

// The hint under the list: the choosing hint while the list holds crew, else the no-crew text.
QString CrewMenuHint();
inline const QString kCrewListHint =
    QStringLiteral(" Select Crew Name then click [ Load--> ] button  OR  press [ ENTER ] Key.");
inline const QString kNoCrewText =
    QStringLiteral("NO CREW DATA TYPED !!  in the CREW TABLE LIST    therefore current form is "
                   "Locked ...");

// The last name shown on a row of the list ("" for an empty row).
QString NameOnRow(const sheet::Book& menu, int row);

// Whether crew member n's register record is complete: column 13 of his register row in
// CrewBook, read as a whole number, is not 0 (an empty cell reads as 0).
bool CrewRecordComplete(int crewNo);
// The "Crew Data not Completed" box naming the row's last name.
void ShowCrewDataNotCompleted(const QString& lastName);
QString CrewDataNotCompletedText(const QString& lastName);

} // namespace workhours::crewmenu
