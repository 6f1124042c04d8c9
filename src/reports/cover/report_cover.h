#pragma once

#include "reports/unread_crew_files.h"

#include <QString>
#include <QStringList>

namespace sheet {
class Book;
}

// The cover sheet shared by the department month workbook and the non-conformance report:
// ship, month and the department's verdict on the rest-hour rules.
namespace reports::cover {

constexpr int kSheet = 1;
// The cover prints columns 1 to kLastCol.
constexpr int kLastCol = 6;

constexpr int kCompanyRow = 1, kCompanyCol = 2;
constexpr int kShipRow = 10, kShipCol = 4;
constexpr int kFlagRow = 13, kFlagCol = 4;
constexpr int kImoRow = 16, kImoCol = 4;
constexpr int kDeptRow = 21, kDeptCol = 2;
constexpr int kMonthEndRow = 27, kMonthEndCol = 5;
constexpr int kMonthRow = 31, kMonthCol = 5;
constexpr int kYearRow = 35, kYearCol = 5;
constexpr int kVerdictRow = 43, kVerdictCol = 5;
constexpr int kMasterRow = 50, kMasterCol = 5;
// Under the verdict, one line each from this row down: how many listed crew members' records
// could not be read, how many aboard have no records for the month or days of it, how many are
// taken to have left the ship without records, their names, and the rule that takes them so.
constexpr int kUnreadNoteRow = 45, kUnreadNoteCol = 2;
constexpr int kNoteRows = 5;
// The longest names line: as many names as fit across the cover, then "and N more".
constexpr int kNamesLineLength = 110;

inline const QString kComply = QStringLiteral("C O M P L Y");
inline const QString kNotComply = QStringLiteral("NOT  C O M P L Y");
// While a listed crew member's records could not be read, the department's compliance is not
// known: the cover neither certifies it nor finds against it.
inline const QString kNotVerified = QStringLiteral("NOT  V E R I F I E D");

// Lays the cover's labels and frames on the given sheet of a template.
void LayCoverSheet(sheet::Book& book, int sheet);

// The cover's "Month Ending" date: the month's last day (the 29th of a leap February), in this
// computer's date order and separator, as every other date of the papers.
QString MonthEndDate(int year, int month);

// Writes the ship's cells (company, ship, flag, IMO number), the month-end date, the month and
// year cells and the master from the program state for the chosen period.
void WriteCoverCells(sheet::Book& book);

// Writes the verdict into its cell, red when the month does not comply, else blue; with crew
// members not read or aboard without records a month without a breach among the records read
// is "not verified", in orange; crew taken to have left the ship do not turn it. The notes
// under the verdict (CoverNotes) name the counts. Leaves the verdict cell active on the cover.
void WriteCoverVerdict(sheet::Book& book, bool notComply, const UnreadCrewFiles::Counts& counts,
                       const QList<UnreadCrewFiles::LeftCrew>& leftCrew = {});

// The note under the verdict for unreadCount crew members whose records could not be read.
QString UnreadCoverNote(int unreadCount);
// The note for crew aboard without records for the month, and for those aboard with days
// without records.
QString NoRecordsCoverNote(int count, int withGaps = 0);
// The line for crew taken to have left the ship, and the rule's note beside it.
QString LeftShipCoverLine(int count);
QString LeftShipRuleNote();
// The crew taken to have left, each with his last recorded day, as many as fit in
// kNamesLineLength characters, then "and N more".
QString LeftCrewNames(const QList<UnreadCrewFiles::LeftCrew>& leftCrew);
// The lines under the verdict, in order.
QStringList CoverNotes(const UnreadCrewFiles::Counts& counts,
                       const QList<UnreadCrewFiles::LeftCrew>& leftCrew = {});

} // namespace reports::cover
