/*
 * Builds and reads the monthly error summary table on sheet 1: the header grid's texts and styles,
 * a design copy with column widths, count formulas in rows 109-110 and an arrow button, then
 * numbering and ruling once the crew rows are in. TotalColumns pairs month-total columns with
 * table columns, and BreachCountColumns derives from it by dropping the two hours columns.
 * ErrorsFound reads the row-110 formulas laid by LayTableDesign, so its answer depends on that
 * design and on the crew rows being in place.
 */
#include "reports/summaries/error_summary_sheet.h"

#include "reports/unread_crew_files.h"
#include "sheet/book.h"
#include "sheet/style.h"
#include "workhours/book_layout.h"

#include <algorithm>

namespace reports::errsum {

namespace {

// Widths are given in characters and multiplied by this to get the units SetColumnWidthOf takes; a
// width of 22 gives 5632.
constexpr int kChar = 256;

void put(sheet::Book& b, int row, int col, const char* text) {
    b.SetTextSRC(1, row, col, QString::fromLatin1(text));
}

// Gives one letter only, so it serves columns 1-26; column 14 gives "N".
QString columnLetter(int col) {
    return QString(QChar(u'A' + col - 1));
}

} // namespace

// 12 files give 30 rows, 45 give 55, and 120 give 130, which is capped at 108.
int GridRowCount(int fileCount) {
    const int rows = fileCount < 30 ? 30 : fileCount + 10;
    return std::min(rows, kLastGridRow);
}

void LayHeaderGrid(sheet::Book& h) {
    h.SetSheet(1);
    put(h, 4, 1, "REF");
    put(h, 5, 1, "NO.");
    put(h, 5, 2, "LAST NAME");
    put(h, 5, 3, "FIRST NAME");
    put(h, 5, 4, "RANK");
    put(h, 1, 5, "M  O  N  T  H  L  Y    H  O  U  R  S");
    put(h, 2, 5, "REST IN");
    put(h, 3, 5, "24 HOURS");
    put(h, 4, 5, "TOTAL");
    put(h, 5, 5, "HOURS");
    put(h, 4, 6, "< 6Hrs");
    put(h, 5, 6, "ERR");
    put(h, 4, 7, "< 10Hrs");
    put(h, 5, 7, "ERR");
    put(h, 2, 8, "WORK IN");
    put(h, 3, 8, "24 HOURS");
    put(h, 4, 8, "TOTAL");
    put(h, 5, 8, "HOURS");
    put(h, 4, 9, ">14Hrs");
    put(h, 5, 9, "ERR");
    // The two periods' headings stand on two lines each, to leave the names their room.
    put(h, 1, 10, "REST IN ANY");
    put(h, 2, 10, "24H");
    put(h, 3, 10, "Period");
    put(h, 4, 10, "< 10Hrs");
    put(h, 5, 10, "ERR");
    put(h, 2, 11, "7D");
    put(h, 3, 11, "Period");
    put(h, 4, 11, "< 77Hrs");
    put(h, 5, 11, "ERR");
    put(h, 2, 12, "BACK");
    put(h, 3, 12, "24 HRS");
    put(h, 5, 12, "ERR");
    put(h, 2, 13, "PERIODS");
    put(h, 3, 13, "of Rest");
    put(h, 5, 13, "ERR");
    put(h, 2, 14, "OPA 90");
    put(h, 3, 14, "of Rest");
    put(h, 4, 14, "<36Hrs");
    put(h, 5, 14, "ERR");
    h.SetSelection(1, 1, 5, kLastResultCol);
    h.SetFont(QStringLiteral("Arial"), 7, true, false, false, false, sheet::kBlack);
    h.SetHAlign(int(sheet::HAlign::Center));
    h.SetPattern(1, sheet::bgr(220, 220, 240), sheet::bgr(220, 220, 240));
    // The row-1 title stands over E to H.
    h.SetSelection(1, 5, 1, 8);
    h.SetHAlign(int(sheet::HAlign::CenterAcross));
    // "REST IN ANY" heads both the 24-hour and the 7-day column.
    h.SetSelection(1, 10, 1, 11);
    h.SetHAlign(int(sheet::HAlign::CenterAcross));
    h.SetSelection(1, 1, 5, kLastResultCol);
    h.SetBorder(1, -1, 1, -1, -1, sheet::bgr(128, 128, 128));
    // No lines through the headings centred across columns.
    h.SetSelection(1, 5, 1, 7);
    h.SetBorder(-1, -1, int(sheet::BorderStyle::None), -1, -1, sheet::bgr(128, 128, 128));
    h.SetSelection(1, 10, 1, 10);
    h.SetBorder(-1, -1, int(sheet::BorderStyle::None), -1, -1, sheet::bgr(128, 128, 128));
    h.SetSelection(1, 1, 1, 1);
}

void LayTableDesign(sheet::Book& t) {
    t.SetSheet(1);
    // The names and ranks whole in their small type (the longest names the register keeps, the
    // longest rank of the lists), the counts as wide as their headings above them (the header
    // grid copies these widths).
    const double widths[] = {3, 22, 18, 16.5, 7, 4.5, 5, 7, 4.8, 5.1, 5.1, 5, 6, 4.8};
    for (int c = 1; c <= kLastResultCol; ++c) {
        t.SetColumnWidthOf(c, int(widths[c - 1] * kChar));
    }
    // The spacer column O takes a raw width, not a count of characters.
    t.SetColumnWidthOf(kShownCols, 60);
    t.SetSelection(1, 1, kRoom + 1, kLastResultCol);
    t.SetFont(QStringLiteral("Arial"), 8, false, false, false, false, sheet::kBlack);
    // The names, and the lines under the crew rows down to the count rows.
    t.SetSelection(1, 2, kLastGridRow, 4);
    t.SetFont(QStringLiteral("Arial"), 7, false, false, false, false, sheet::kBlack);
    t.SetSelection(1, 1, kRoom + 1, 1);
    t.SetHAlign(int(sheet::HAlign::Center));
    t.SetSelection(1, 5, kRoom + 1, kLastResultCol);
    t.SetHAlign(int(sheet::HAlign::Center));
    t.SetNumberFormat(QStringLiteral("0"));
    put(t, kCntRow, 1, "Cnt");
    // A110 counts the filled cells of P1:P100 and stays blank when there are none.
    t.SetFormulaSRC(1, kCountRow, 1, QStringLiteral("=IF(COUNTA(P1:P100)>0,COUNTA(P1:P100),\"\")"));
    // Each of F to N counts the numbers in its rows 1-100, so the hours column H is counted here
    // too.
    for (int c = 6; c <= kLastResultCol; ++c) {
        const QString range =
            columnLetter(c) + QStringLiteral("1:") + columnLetter(c) + QStringLiteral("100");
        t.SetFormulaSRC(1, kCountRow, c,
                        QStringLiteral("=IF(COUNT(%1)>0,COUNT(%1),\"\")").arg(range));
    }
    // D110 is 1 when any breach column's count in row 110 is a number; H110 is left out because it
    // counts hours, not breaches.
    t.SetFormulaSRC(1, kCountRow, 4,
                    QStringLiteral("=IF(COUNT(F110,G110,I110,J110,K110,L110,M110,N110)>0,1,\"\")"));
    // PlaceArrow later moves object 1, which this button is taken to be.
    const int arrow = t.ObjCreate(sheet::ObjectType::Button, 1, 1, 2, 2);
    t.SetObjectText(arrow, QStringLiteral("--->"));
    t.SetSelection(1, 1, 1, 1);
}

void FinishCrewTable(sheet::Book& t, int gridRows, const QString& listSep) {
    t.SetSheet(1);
    t.SetFillModeSwitch(1, false);
    for (int i = 1; i <= gridRows; ++i)
        t.SetNumberSRC(1, i, 1, i);
    t.SetSelection(1, 1, gridRows, kLastResultCol);
    t.SetBorder(-1, -1, -1, int(sheet::BorderStyle::Thin), int(sheet::BorderStyle::Thin),
                sheet::bgr(192, 192, 192));
    t.SetFillModeSwitch(1, true);
    t.SetTopRow(1);
    t.SetActiveCell(1, 1);
    const QString n = QString::number(gridRows);
    // P1 is entered in local syntax, so the list separator comes from the caller; with ";" and 40
    // rows it reads IF(COUNTA($Q1:$Q40)>0;COUNTA($Q1:$Q40);"").
    t.SetFormulaLocalSRC(1, 1, 16,
                         QStringLiteral("IF(COUNTA($Q1") + QStringLiteral(":$Q") + n +
                             QStringLiteral(")>0") + listSep + QStringLiteral("COUNTA($Q1") +
                             QStringLiteral(":$Q") + n + QStringLiteral(")") + listSep +
                             QStringLiteral("\"\"") + QStringLiteral(")"));
}

std::vector<TotalColumn> TotalColumns(bool opa90) {
    using namespace workhours::col;
    // The first of each pair is the month-total column read, the second the table column it fills;
    // without OPA 90 the last table column is 13.
    std::vector<TotalColumn> columns = {
        {MonthRestTotal, kRestHoursCol},
        {85, 6},
        {86, 7},
        {MonthWorkTotal, kWorkHoursCol},
        {87, 9},
        {88, 10},
        {89, 11},
        {90, 12},
        {MonthPeriodErrors, 13},
    };
    if (opa90)
        columns.push_back({MonthOpa90Breaches, kOpa90Col});
    return columns;
}

// Without OPA 90 this gives 6, 7, 9, 10, 11, 12 and 13; with it, 14 follows.
std::vector<int> BreachCountColumns(bool opa90) {
    std::vector<int> columns;
    for (const auto& [from, to] : TotalColumns(opa90))
        if (to != kRestHoursCol && to != kWorkHoursCol)
            columns.push_back(to);
    return columns;
}

void ClearResults(sheet::Book& t) {
    // The active sheet is put back afterwards, so callers working on another sheet keep it.
    const int keep = t.Sheet();
    t.SetSheet(1);
    t.ClearRange(1, 5, kRoom + 1, kLastResultCol, 3);
    t.SetSheet(keep);
}

// Both are needed: A110 tells that crew rows are listed, and D110 that some breach column holds a
// count.
bool ErrorsFound(const sheet::Book& t) {
    return t.NumberSRC(1, kCountRow, 1) > 0 && t.NumberSRC(1, kCountRow, 4) > 0;
}

bool NoDataInAnyRow(const UnreadCrewFiles::Counts& counts, int crewRows) {
    // Each crew row is counted once: no data, no records, or taken to have left; any other row
    // holds totals or was not read.
    return crewRows > 0 && counts.noData + counts.withoutRecords + counts.left == crewRows;
}

void PlaceArrow(sheet::Book& t, int row) {
    // A table with no objects has no arrow to move.
    if (t.ObjectCount() < 1)
        return;
    // The arrow spans columns 1 to 2 and the given row to the next.
    t.SetObjectPos(1, 1, row, 2, row + 1);
    t.SetObjectText(1, QStringLiteral("--->"));
}

} // namespace reports::errsum
