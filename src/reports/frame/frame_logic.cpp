/*
 * Computes the parts of the report windows that need no screen. These are the year ranges of the
 * year spinner, window size limits in twips fitted to the screen, and the message boxes and red
 * status lines for too many calc files or too many crew.
 */
#include "reports/frame/frame_logic.h"

#include "lib/messages.h"
#include "sheet/book.h"
#include "shell/holders.h"
#include "shell/whole_number.h"

#include <QStringList>

#include <algorithm>

namespace reports {

namespace {
// A year before this floor makes the range start at this year instead.
constexpr int kEarliestYear = 2010;
constexpr int kRegisterYearRow = 1, kRegisterYearCol = 12;
} // namespace

YearRange RegisterYearRange(int thisYear) {
    // The register's first year is read from sheet 1, row 1, column 12 of the crew book. A
    // register year of 2015 with this year 2024 gives 2015..2026, while 2008 gives 2024..2026.
    const int first =
        shell::WholeNumber(shell::CrewBook().NumberSRC(1, kRegisterYearRow, kRegisterYearCol));
    return {first < kEarliestYear ? thisYear : first, thisYear + 2};
}

YearRange RecentYearRange(int thisYear) {
    // This year 2024 gives 2022..2026; 2011 gives low 2009, which is under the floor, so the range
    // is 2011..2013.
    const int low = thisYear - 2;
    return {low < kEarliestYear ? thisYear : low, thisYear + 2};
}

FrameSizes ReportFrameSizes(int screenWidth, int screenHeight, int screenClass) {
    FrameSizes s;
    s.minHeight = 9000;
    s.minWidth = 13830;
    s.startHeight = screenHeight - 1500;
    s.startWidth = 14850;
    // A screen class of 2 or less leaves 1020 twips under the maximum height; every other class
    // leaves 1500.
    s.maxHeight = screenClass <= 2 ? screenHeight - 1020 : screenHeight - 1500;
    s.maxWidth = screenWidth - 120;
    // A screen too small for the least size still gets a window that fits on it.
    s.maxHeight = std::max(s.maxHeight, 1);
    s.maxWidth = std::max(s.maxWidth, 1);
    // The minimums are pulled down to the maximums before the clamps below, because std::clamp
    // needs low <= high. On a screen 12000 twips wide, maxWidth is 11880, so minWidth 13830
    // becomes 11880 and startWidth 14850 is clamped to 11880.
    s.minHeight = std::min(s.minHeight, s.maxHeight);
    s.minWidth = std::min(s.minWidth, s.maxWidth);
    s.startHeight = std::clamp(s.startHeight, s.minHeight, s.maxHeight);
    s.startWidth = std::clamp(s.startWidth, s.minWidth, s.maxWidth);
    return s;
}

void ShowTooManyFiles(int fileCount, const QString& title) {
    const QString& br = lib::kLineBreak;
    // The box always counts against a fixed 1000, not against a passed limit: 1012 files listed
    // read "Must Delete 12  files".
    lib::MsgBox(QStringLiteral("More than 1000 files listed !!") + br +
                    QStringLiteral("Must Delete ") + QString::number(fileCount - 1000) +
                    QStringLiteral("  files") + br + QStringLiteral(" in order to Proceed"),
                lib::vbExclamation | lib::vbOKOnly, title);
}

QString TooManyFilesText(int fileCount, int fileLimit) {
    // Unlike the box, this line names the limit it is given.
    return QString::number(fileCount) + QStringLiteral(" Calc Files listed, room for ") +
           QString::number(fileLimit) + QStringLiteral(" !!   Table is Locked ...");
}

void ShowTooManyCrew(int crewCount, int room) {
    const QString& br = lib::kLineBreak;
    // The box is titled "Crew List" and shows the count and the room as given.
    lib::MsgBox(QString::number(crewCount) + QStringLiteral(" Crew Members are listed !!") + br +
                    QStringLiteral("The reports have room for ") + QString::number(room) +
                    QStringLiteral(" Crew Members only") + br +
                    QStringLiteral("Therefore Start is N/A"),
                lib::vbExclamation | lib::vbOKOnly, QStringLiteral("Crew List"));
}

QString TooManyCrewText(int crewCount, int room) {
    return QString::number(crewCount) + QStringLiteral(" Crew Members listed, room for ") +
           QString::number(room) + QStringLiteral(" !!   Table is Locked ...");
}

} // namespace reports
