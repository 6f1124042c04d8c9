#pragma once

#include "reports/unread_crew_files.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace sheet {
class Book;
}

namespace reports {

class KeptCrewFiles;

// The summaries read the month totals that the rest-hour checks stored on the first row of a
// month in each listed crew workbook; they recompute nothing.

// A month total column of the crew workbook and the report column it goes to.
using TotalColumn = std::pair<int, int>;

inline const QString kNoData = QStringLiteral("NO DATA");
// The result line while a crew member's records could not be read, and its colour (orange:
// neither a breach found nor a month verified).
inline const QString kNotVerifiedLine = QStringLiteral("RECORDS NOT READ  -  NOT VERIFIED !!");
inline const QColor kNotVerifiedColor(255, 102, 0);
// The result line while crew aboard have no records for the month (and none is unread).
inline const QString kNoRecordsVerifiedLine =
    QStringLiteral("NO RECORDS FOR THE MONTH  -  NOT VERIFIED !!");
// A count of a crew member with days aboard without records where no breach was found among
// his records: not a verified none.
inline const QString kCountNotVerified = QStringLiteral("N/V");
// The not verified line for these counts (empty when every crew member aboard was read).
QString NotVerifiedLine(const UnreadCrewFiles::Counts& counts);
// The part of a result line that names the crew not verified beside the errors found, as
// "( 2 crew members not verified )"; empty when there are none.
QString NotVerifiedCrewText(const UnreadCrewFiles::Counts& counts);

// A month total as the summaries show it: rounded to a whole number, a half to the even one.
double RoundTotal(double hours);

enum class CollectEnd {
    Done,    // every crew row visited
    Stopped, // nothing to collect (no crew row, or a year before the first crew row's book)
    Left,    // a file failure the user chose to leave at
};

struct MonthTotalsJob {
    int firstRow = 1;      // report row of the first crew member
    int crewRows = 0;      // crew rows to visit
    int titleCol = 17;     // Q: the calc file's title
    int firstYearCol = 20; // T
    int resultCol = 5;     // E: where "NO DATA" or "UNREAD" goes
    int unreadCol = 18;    // R: why the crew list could not read the workbook
    int placeCol = 19;     // S: where the crew list found the workbook (WorkbookPlace)
    int reasonCol = 6;     // F: why his records were not read, over his empty counts
    int lastNameCol = 2;   // B
    int firstNameCol = 3;  // C
    std::vector<TotalColumn> columns;
    // Report columns of counts that read kCountNotVerified, rather than empty, in the row of a
    // crew member with days aboard without records: he is marked where his counts are read.
    std::vector<int> notVerifiedCols;
    // What the window's crew list kept of the workbooks: the month's figures of a file unchanged
    // since are taken instead of reading it. Null: every workbook is read.
    const KeptCrewFiles* kept = nullptr;
};

// For each crew row: reads his workbook into reader and writes every listed month total that
// rounds to more than 0 into his row; "NO RECORDS" (alone) when he has no workbook,
// something else stands in its place, or it holds no recorded day of the month while he is
// aboard; "NO RECORDS - " and his left-the-ship reason, in one text over the empty counts, when
// he is taken to have left (month_records.h); "NO DATA" when his month holds recorded days but no
// totals; "UNREAD" and the reason when his workbook could not be read (the list found it so, or it
// fails now); each kind counted in counts. Stops before the loop when the year lies before the
// first crew row's book. File errors go to the error reporter (Retry, Ignore the row, leave); a
// damaged workbook is named in a message. gapNotes: a DaysAboardNote for each crew member with
// days aboard without records, in row order (his counts keep his row's cells, and the empty ones
// of job.notVerifiedCols read kCountNotVerified).
CollectEnd CollectMonthTotals(sheet::Book& report, sheet::Book& reader, const MonthTotalsJob& job,
                              int year, int month,
                              const std::function<void(int percent)>& showProgress,
                              UnreadCrewFiles::Counts* counts = nullptr,
                              QStringList* gapNotes = nullptr);

// The line naming a crew member's days aboard without records under the summaries' crew rows:
// "<last name> <first name> - N days aboard without records: 01/02-27/02/2025 - NOT VERIFIED".
QString DaysAboardNote(const QString& name, const std::vector<DayRun>& gaps);

} // namespace reports
