#pragma once

#include <QString>

namespace reports {

// Texts and numbers of the report windows that need no screen.

inline const QString kNoCrewFilesText =
    QStringLiteral("No Crew File(s) Found !!   Table is Locked ...");

// Year range of a report's year spinner: from the register's first workbook year (L1 of the
// crew register) when that is 2010 or later, else from this year, to this year + 2.
struct YearRange {
    int low = 0;
    int high = 0;
};
YearRange RegisterYearRange(int thisYear);
// This year - 2 (this year when that is before 2010) to this year + 2.
YearRange RecentYearRange(int thisYear);

// Window size limits in twips.
struct FrameSizes {
    int minHeight = 0, minWidth = 0;
    int startHeight = 0, startWidth = 0;
    int maxHeight = 0, maxWidth = 0;
};
FrameSizes ReportFrameSizes(int screenWidthTwips, int screenHeightTwips, int screenClass);

// The box shown when more calc files are listed than a report can go through, and the red line
// the window then shows: it counts the calc files and names the limit.
void ShowTooManyFiles(int fileCount, const QString& title = QStringLiteral("Calc Files"));
QString TooManyFilesText(int fileCount, int fileLimit);
// The box shown when more crew are listed than the reports have room for, and the red line a
// window then shows in place of kNoCrewFilesText: it counts the crew members listed (files and
// register members without one), not the files.
void ShowTooManyCrew(int crewCount, int room);
QString TooManyCrewText(int crewCount, int room);

} // namespace reports
