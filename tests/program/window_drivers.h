#pragma once

#include <QDate>
#include <QString>

namespace crew {
class CrewInfo;
class f1CrewDB;
} // namespace crew
namespace sheet {
class SheetView;
}
namespace workhours {
class CrewListPage;
class TblWorkHours;
} // namespace workhours

namespace programtest {

// The vessel information window: types the ship's name and master, picks the flag from the
// drop-down list and closes with Close, keeping the changes.
void SetVesselInfo(crew::CrewInfo& window, const QString& name, const QString& flag,
                   const QString& master);
// The same without closing the window.
void TypeVesselInfo(crew::CrewInfo& window, const QString& name, const QString& flag,
                    const QString& master);

struct NewCrewMember {
    QString last, first;
    int rank = 0; // index in the rank list
    QString nation, book;
    QDate signOn;
    bool watchkeeper = false;
};
// The crew register window: New, the fields, Save (answering Yes), Exit Edit.
void RegisterCrewMember(crew::f1CrewDB& window, const NewCrewMember& member);

// The crew register window: clicks grid row `row`, Edit, types the last name, Save (answering
// Yes), Exit Edit.
void RenameCrewMember(crew::f1CrewDB& window, int row, const QString& last);

// Selects row n of a window's crew list and presses Enter.
void ChooseFromCrewList(workhours::CrewListPage& page, int n);

// The input table. Its grid row of a day of the shown year.
int InputDayRow(workhours::TblWorkHours& window, int month, int day);
// The row button's popup menu: "Fill Whole Month" with preset p of duty group g.
void FillWholeMonth(workhours::TblWorkHours& window, int dayRow, int group, int preset);
// Types "x" into every empty half-hour cell from half-hour `from` to `to` (1 to 48).
void MarkWorked(workhours::TblWorkHours& window, int row, int from, int to);
// Clicks the window's button of the given object name.
void PressButton(workhours::TblWorkHours& window, const char* name);

} // namespace programtest
