/*
 * Builds the cover sheet of the rest-hour reports in a sheet::Book in three steps. LayCoverSheet
 * puts labels, fonts, borders, column widths and row heights on a template sheet. WriteCoverCells
 * fills the ship and period cells from the shared program state, and WriteCoverVerdict writes the
 * verdict and its notes. The note functions turn the counts of unread files and the crew taken to
 * have left into sentences. CoverNotes orders those sentences so the not-verified notes come first
 * and the rule note last, and WriteCoverVerdict relies on that order to colour and size each row.
 */
#include "reports/cover/report_cover.h"

#include "lib/dates.h"
#include "reports/month_records.h"
#include "reports/record_form/record_form.h"
#include "reports/whole_line.h"
#include "sheet/book.h"
#include "shell/program_state.h"

#include <utility>

namespace reports::cover {

namespace {

constexpr sheet::Bgr kRed = sheet::bgr(255, 0, 0);
constexpr sheet::Bgr kBlue = sheet::bgr(0, 0, 255);
constexpr sheet::Bgr kDarkBlue = sheet::bgr(0, 0, 128);
constexpr sheet::Bgr kOrange = sheet::bgr(255, 102, 0);
// The default verdict size, also set by LayCoverSheet; WriteCoverVerdict switches between this and
// kNotVerifiedSize.
constexpr double kVerdictSize = 20;
// The longer verdict, smaller, so that it stays inside its column.
constexpr double kNotVerifiedSize = 14;

// Writes a label and styles only its own cell, always in dark blue Arial; the selection is set
// before the font call, as every styling step in this file does.
void Label(sheet::Book& book, int sheet, int row, int col, const QString& text, double size,
           bool bold) {
    book.SetTextSRC(sheet, row, col, text);
    book.SetSelection(row, col, row, col);
    book.SetFont(QStringLiteral("Arial"), size, bold, false, false, false, kDarkBlue);
}

// A value cell: its font, and a thin line under it across the given columns.
void ValueCell(sheet::Book& book, int row, int col, int lastCol, double size) {
    // The font goes on the value cell alone, while the border selection stretches to lastCol. For
    // example, the month cells run from column 5 to 5 and the ship cells from 4 to 6.
    book.SetSelection(row, col, row, col);
    book.SetFont(QStringLiteral("Arial"), size, true, false, false, false, sheet::kBlack);
    book.SetSelection(row, col, row, lastCol);
    book.SetBorder(-1, -1, -1, -1, 1, sheet::kBlack);
}

} // namespace

void LayCoverSheet(sheet::Book& book, int sheet) {
    book.SetSheet(sheet);
    // Widths are character counts times 256, so column 2 is 24 characters wide.
    book.SetColumnWidthOf(1, 3 * 256);
    book.SetColumnWidthOf(2, 24 * 256);
    book.SetColumnWidthOf(3, 3 * 256);
    book.SetColumnWidthOf(4, 16 * 256);
    // A vessel value of 30 wide capitals after the ship's prefix, and the master's name of 30
    // characters, in a spreadsheet program's wider type too.
    book.SetColumnWidthOf(5, 42 * 256);
    book.SetColumnWidthOf(6, 10 * 256);

    // The company value starts in column 2 and its line runs to column 6, the cover's last printed
    // column.
    ValueCell(book, kCompanyRow, kCompanyCol, 6, 12);
    Label(book, sheet, 4, 2, QStringLiteral("RECORD OF HOURS OF REST"), 18, true);
    Label(book, sheet, 6, 2, QStringLiteral("Monthly Compliance Report"), 12, false);
    // Rows as tall as their large type, which a standard row cuts at its top.
    for (auto [row, twips] : {std::pair{4, 480}, std::pair{6, 330}, std::pair{kDeptRow, 375},
                              std::pair{24, 330}, std::pair{39, 330}})
        book.SetRowHeightOf(row, twips);
    Label(book, sheet, kShipRow, 2, QStringLiteral("Name of Ship :"), 10, true);
    Label(book, sheet, kFlagRow, 2, QStringLiteral("Flag of Ship :"), 10, true);
    Label(book, sheet, kImoRow, 2, QStringLiteral("IMO Number :"), 10, true);
    ValueCell(book, kShipRow, kShipCol, 6, 10);
    ValueCell(book, kFlagRow, kFlagCol, 6, 10);
    ValueCell(book, kImoRow, kImoCol, 6, 10);
    // A whole-number format, so an IMO number written as a number shows without decimals.
    book.SetSelection(kImoRow, kImoCol, kImoRow, kImoCol);
    book.SetHAlign(1);
    book.SetNumberFormat(QStringLiteral("0"));

    ValueCell(book, kDeptRow, kDeptCol, 6, 14);
    Label(book, sheet, 24, 2, QStringLiteral("Period of the Report"), 12, true);
    Label(book, sheet, kMonthEndRow, 2, QStringLiteral("Month Ending :"), 10, true);
    Label(book, sheet, kMonthRow, 2, QStringLiteral("Month :"), 10, true);
    Label(book, sheet, kYearRow, 2, QStringLiteral("Year :"), 10, true);
    ValueCell(book, kMonthEndRow, kMonthEndCol, 5, 11);
    ValueCell(book, kMonthRow, kMonthEndCol, 5, 11);
    ValueCell(book, kYearRow, kYearCol, 5, 11);
    // WriteCoverCells writes the year with SetNumberSRC, so this "0" format keeps it from showing
    // as a decimal.
    book.SetSelection(kYearRow, kYearCol, kYearRow, kYearCol);
    book.SetNumberFormat(QStringLiteral("0"));
    book.SetHAlign(1);

    Label(book, sheet, 39, 2, QStringLiteral("Hours of Rest of the Department :"), 12, true);
    // Blue is only the layout's default: WriteCoverVerdict sets the verdict's size and colour
    // again each time it writes.
    book.SetSelection(kVerdictRow, kVerdictCol, kVerdictRow, kVerdictCol);
    book.SetFont(QStringLiteral("Arial"), kVerdictSize, true, false, false, false, kBlue);
    book.SetRowHeightOf(kVerdictRow, 480);

    Label(book, sheet, kMasterRow, 2, QStringLiteral("Master :"), 10, true);
    ValueCell(book, kMasterRow, kMasterCol, 6, 10);
    // Leaves A1 selected and active, so the formatting selections above do not remain on the
    // sheet.
    book.SetSelection(1, 1, 1, 1);
    book.SetActiveCell(1, 1);
}

QString MonthEndDate(int year, int month) {
    // GetDaysInMonth supplies the last day; for example, 2024 and 2 give the 29th, formatted with
    // month 2 and year 2024.
    return lib::FormatDMY(lib::GetDaysInMonth(year, month), month, year);
}

void WriteCoverCells(sheet::Book& book) {
    const shell::ProgramState& s = shell::state();
    // All cells come from shell::state(), so the period written is whatever CurYear and CurMonth
    // hold at the time of the call.
    const QString monthEndDate = MonthEndDate(s.CurYear, s.CurMonth);
    book.SetTextSRC(kSheet, kCompanyRow, kCompanyCol, s.CompanyName);
    book.SetTextSRC(kSheet, kShipRow, kShipCol, s.ShipTitlePrefix + s.ShipName);
    book.SetTextSRC(kSheet, kFlagRow, kFlagCol, s.ShipFlag);
    WriteImoNumber(book, kSheet, kImoRow, kImoCol, s.ShipImoNumber);
    book.SetTextSRC(kSheet, kMonthEndRow, kMonthEndCol, monthEndDate);
    // A month outside 1 to 12 reads entry 0 of MonthNameUC, so the table is never indexed past its
    // end.
    const int month = s.CurMonth >= 1 && s.CurMonth <= 12 ? s.CurMonth : 0;
    book.SetTextSRC(kSheet, kMonthRow, kMonthCol, s.MonthNameUC[size_t(month)]);
    book.SetNumberSRC(kSheet, kYearRow, kYearCol, s.CurYear);
    book.SetTextSRC(kSheet, kMasterRow, kMasterCol, s.MasterName);
}

namespace {

QString crewMembers(int n) {
    // One takes the singular; 3 gives "3 crew members". Callers return early for counts of zero or
    // less.
    return n == 1 ? QStringLiteral("1 crew member") : QStringLiteral("%1 crew members").arg(n);
}

} // namespace

QString UnreadCoverNote(int unreadCount) {
    if (unreadCount <= 0)
        return {};
    return QStringLiteral("The records of ") + crewMembers(unreadCount) +
           QStringLiteral(" could not be read: not verified");
}

QString NoRecordsCoverNote(int count, int withGaps) {
    // Both kinds share one line, and the wording is chosen by which of them is present. For
    // example, count 1 and withGaps 2 give all 3 and the "for the month or days of it" ending.
    const int all = count + withGaps;
    if (all <= 0)
        return {};
    const QString what = withGaps <= 0 ? QStringLiteral(" no records for the month")
                         : count <= 0  ? QStringLiteral(" days without records")
                                       : QStringLiteral(" no records for the month or days of it");
    return crewMembers(all) +
           (all == 1 ? QStringLiteral(" aboard has") : QStringLiteral(" aboard have")) + what +
           QStringLiteral(": not verified");
}

// Names are added one at a time. A name is admitted only if the line, plus the " and N more" tail
// still needed, stays within kNamesLineLength. The first name is always admitted, however long it
// is.
QString LeftCrewNames(const QList<UnreadCrewFiles::LeftCrew>& leftCrew) {
    QString line;
    const int n = int(leftCrew.size());
    for (int k = 0; k < n; ++k) {
        const UnreadCrewFiles::LeftCrew& c = leftCrew[k];
        const QString name =
            c.name + (c.lastRecordedDay.isEmpty()
                          ? QStringLiteral(" (no day recorded)")
                          : QStringLiteral(" (") + c.lastRecordedDay + QLatin1Char(')'));
        const QString next = line.isEmpty() ? name : line + QStringLiteral(", ") + name;
        const int rest = n - k - 1;
        const QString more = rest > 0 ? QStringLiteral(" and %1 more").arg(rest) : QString();
        if (next.size() + more.size() > kNamesLineLength && !line.isEmpty())
            return line + QStringLiteral(" and %1 more").arg(n - k);
        line = next;
    }
    return line;
}

QString LeftShipCoverLine(int count) {
    // Counts of zero or less give an empty string, which CoverNotes drops.
    if (count <= 0)
        return {};
    return crewMembers(count) +
           (count == 1 ? QStringLiteral(" has no records for the month and is taken to have "
                                        "left the ship")
                       : QStringLiteral(" have no records for the month and are taken to have "
                                        "left the ship"));
}

QString LeftShipRuleNote() {
    return QStringLiteral("(every recorded day before the month, or none and signed on %1 months "
                          "or more before its end)")
        .arg(kServiceMonths);
}

QStringList CoverNotes(const UnreadCrewFiles::Counts& counts,
                       const QList<UnreadCrewFiles::LeftCrew>& leftCrew) {
    // Empty lines are dropped, so the rule note appended after the loop is always the last line
    // whenever counts.left > 0.
    QStringList lines;
    for (const QString& line : {UnreadCoverNote(counts.notRead),
                                NoRecordsCoverNote(counts.withoutRecords, counts.withGaps),
                                LeftShipCoverLine(counts.left), LeftCrewNames(leftCrew)})
        if (!line.isEmpty())
            lines << line;
    if (counts.left > 0)
        lines << LeftShipRuleNote();
    return lines;
}

void WriteCoverVerdict(sheet::Book& book, bool notComply, const UnreadCrewFiles::Counts& counts,
                       const QList<UnreadCrewFiles::LeftCrew>& leftCrew) {
    book.SetSheet(kSheet);
    book.SetSheetSelected(kSheet, true);
    const QStringList notes = CoverNotes(counts, leftCrew);
    // The red lines are the first notVerifiedLines notes, because the unread and no-records notes
    // come first in CoverNotes. For example, notRead 2 with no gaps gives one red line.
    const int notVerifiedLines =
        (counts.notRead > 0 ? 1 : 0) + (counts.withoutRecords + counts.withGaps > 0 ? 1 : 0);
    // Every one of the kNoteRows rows is written. notes.value(k) gives an empty string for rows
    // past the last note.
    for (int k = 0; k < kNoteRows; ++k) {
        const int row = kUnreadNoteRow + k;
        // The rule note is found by its position as the last note, which CoverNotes guarantees
        // when counts.left > 0.
        const bool rule = counts.left > 0 && k == notes.size() - 1;
        book.SetSelection(row, kUnreadNoteCol, row, kUnreadNoteCol);
        // What leaves the month not verified in red; the crew taken to have left, who do not
        // turn the verdict, in the cover's blue, their rule smaller.
        book.SetFont(QStringLiteral("Arial"), rule ? 8 : 10, !rule, rule, false, false,
                     k < notVerifiedLines ? kRed : kDarkBlue);
        // Whole across the cover, wrapped onto further lines when longer.
        WriteWholeLine(book, kSheet, row, kUnreadNoteCol, kLastCol, notes.value(k));
    }
    // A breach among the records read stands whatever the unread ones hold.
    const bool notVerified =
        !notComply && counts.notRead + counts.withoutRecords + counts.withGaps > 0;
    // notVerified already excludes notComply, so a breach gives red "NOT COMPLY" at kVerdictSize.
    // Otherwise, any unread file, missing record or gap gives orange "NOT VERIFIED" at size 14.
    // Only when all three counts are zero is the verdict blue "COMPLY". counts.left never affects
    // the verdict.
    book.SetActiveCell(kVerdictRow, kVerdictCol);
    book.SetSelection(kVerdictRow, kVerdictCol, kVerdictRow, kVerdictCol);
    book.SetFontSize(notVerified ? kNotVerifiedSize : kVerdictSize);
    book.SetFontColor(notComply ? kRed : notVerified ? kOrange : kBlue);
    book.SetTextSRC(kSheet, kVerdictRow, kVerdictCol,
                    notComply     ? kNotComply
                    : notVerified ? kNotVerified
                                  : kComply);
}

} // namespace reports::cover
