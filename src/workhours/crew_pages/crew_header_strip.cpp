/*
 * Builds the header strip sheet that stands above the day grid. LayCrewHeaderStrip turns repaint
 * off, copies the day grid's column widths and paints the panel colour with a white heading area.
 * It then calls layLabels, layHeadings and formatHeadings in that order, sizes the rows, and
 * limits and disables the view. The writers only put texts, and formatHeadings runs last because
 * it first centres the whole heading area and then overrides parts of it. ClearHeaderValues
 * empties the value cells when a different crew member's data is to be shown.
 */
#include "workhours/crew_pages/crew_header_strip.h"

#include "lib/sheet_view.h"
#include "sheet/book.h"
#include "workhours/book_layout.h"

#include <QStringList>

namespace workhours::headerstrip {

namespace {

constexpr int kSheet = 1;
constexpr int kHeadingsFirstRow = 3;
constexpr double kFontSize = 7;
constexpr double kSmallFontSize = 6;
const sheet::Bgr kFill = 0xF0DCDC;       // RGB 220, 220, 240: the panels' colour
const sheet::Bgr kLabelColor = 0x800000; // dark blue

// SetHAlign, SetFontBold and SetFontColor take no cell and act on the selection, so the one cell
// is selected first. Right alignment puts each label's end against its value cell in the next
// column: label in column 4, value in 5.
void putLabel(sheet::Book& b, int row, int col, const QString& text) {
    b.SetTextSRC(kSheet, row, col, text);
    b.SetSelection(row, col, row, col);
    b.SetHAlign(int(sheet::HAlign::Right));
    b.SetFontBold(true);
    b.SetFontColor(kLabelColor);
}

// Left and bold, so a value starts right after the label that ends at the cell before it.
void valueCell(sheet::Book& b, int row, int col) {
    b.SetSelection(row, col, row, col);
    b.SetHAlign(int(sheet::HAlign::Left));
    b.SetFontBold(true);
}

// One word a row, downwards from firstRow.
void putColumnWords(sheet::Book& b, int col, int firstRow, const QStringList& words) {
    for (int i = 0; i < words.size(); ++i)
        b.SetTextSRC(kSheet, firstRow + i, col, words[i]);
}

void layLabels(sheet::Book& b) {
    putLabel(b, 1, 4, QStringLiteral("SEAFARERS NAME : "));
    putLabel(b, 1, 28, QStringLiteral("FIRST NAME : "));
    putLabel(b, 1, 54, QStringLiteral("RANK : "));
    putLabel(b, 2, 4, QStringLiteral("FILE NAME : "));
    putLabel(b, 2, 28, QStringLiteral("YEAR : "));
    putLabel(b, 2, 40, QStringLiteral("MONTH : "));
    putLabel(b, 2, 54, QStringLiteral("WATCHKEEPER : "));
    for (auto [row, col] : {std::pair{LastNameRow, LastNameCol},
                            {FirstNameRow, FirstNameCol},
                            {RankRow, RankCol},
                            {FileNameRow, FileNameCol},
                            {YearRow, YearCol},
                            {MonthRow, MonthCol},
                            {WatchkeeperRow, WatchkeeperCol}})
        valueCell(b, row, col);
    // The year is a number: it needs room of its own, where a text would run on.
    b.SetSelection(YearRow, YearCol, YearRow, YearCol + 5);
    // Row 2, columns 29 to 34 (AC2 to AH2), become one cell.
    b.SetMergeCells(true);
}

void layHeadings(sheet::Book& b) {
    // Each vertical stack ends on row 10 (kRows): DAY from row 8 fills rows 8-10, DUTY from row 7
    // fills 7-10, and the eight SEA or PORT words fill 3-10.
    putColumnWords(b, col::DayNo, 8, {"D", "A", "Y"});
    putColumnWords(b, col::DutyNo, 7, {"D", "U", "T", "Y"});
    putColumnWords(b, col::SeaPort, 3, {"S", "E", "A", "or", "P", "O", "R", "T"});
    // formatHeadings right-aligns this cell, so its 0 ends at the left edge of the first half-hour
    // column, where the day begins.
    b.SetTextSRC(kSheet, 6, col::DayDate, QStringLiteral("Hours 0"));
    b.SetTextSRC(kSheet, 8, col::DayDate, QStringLiteral("DATE"));
    b.SetTextSRC(kSheet, 3, col::FirstHalfHour,
                 QStringLiteral("Please mark periods of work, as applicable with an X  or using a "
                                "continuous line or arrow"));
    // Written as texts so that a two-digit hour may reach into the empty half-hour before it.
    for (int hour = 1; hour <= 24; ++hour)
        b.SetTextSRC(kSheet, 6, col::FirstHalfHour + 2 * hour - 1, QString::number(hour));
    putColumnWords(b, col::WorkHrs, 3, {"Hours of", "Work in", "24-hour", "period"});
    // The tags (.1.) to (.4.) on row 10 mark the four hour columns.
    b.SetTextSRC(kSheet, 10, col::WorkHrs, QStringLiteral("(.1.)"));
    putColumnWords(b, col::RestHrs, 3, {"Hours of", "Rest in", "24-hour", "period"});
    b.SetTextSRC(kSheet, 10, col::RestHrs, QStringLiteral("(.2.)"));
    b.SetTextSRC(kSheet, 5, col::DayRemarks, QStringLiteral("COMMENTS"));
    b.SetTextSRC(kSheet, 3, col::LeastRest24h, QStringLiteral("Not to be completed"));
    b.SetTextSRC(kSheet, 4, col::LeastRest24h, QStringLiteral("by the seafarer"));
    putColumnWords(b, col::LeastRest24h, 5, {"Hours of", "Rest, in", "any", "24-hour", "period"});
    b.SetTextSRC(kSheet, 10, col::LeastRest24h, QStringLiteral("(.3.)"));
    putColumnWords(b, col::Rest7Days, 5, {"Hours of", "Rest, in", "any", "7-day", "period"});
    b.SetTextSRC(kSheet, 10, col::Rest7Days, QStringLiteral("(.4.)"));
    // Both exception columns get EXEPT on rows 3-7; row 9 then holds 24 or 7 as a number, and row
    // 10 holds H or D.
    for (int c : {col::Exc24Mark, col::Exc7DMark})
        putColumnWords(b, c, 3, {"E", "X", "E", "P", "T"});
    b.SetNumberSRC(kSheet, 9, col::Exc24Mark, 24);
    b.SetTextSRC(kSheet, 10, col::Exc24Mark, QStringLiteral("H"));
    b.SetNumberSRC(kSheet, 9, col::Exc7DMark, 7);
    b.SetTextSRC(kSheet, 10, col::Exc7DMark, QStringLiteral("D"));
}

void formatHeadings(sheet::Book& b) {
    // Centre and unbold the whole heading area first; every later selection overrides part of it,
    // so this step must stay first.
    b.SetSelection(kHeadingsFirstRow, 1, kRows, col::Exc7DMark);
    b.SetHAlign(int(sheet::HAlign::Center));
    b.SetFontBold(false);
    // The notice runs across the half-hour columns; the hour numbers stand at each hour's end.
    b.SetSelection(3, col::FirstHalfHour, 3, col::LastHalfHour);
    b.SetHAlign(int(sheet::HAlign::CenterAcross));
    b.SetFontBold(true);
    // Only the "Hours 0" cell and the hour row are right-aligned; the rest of the area stays
    // centred.
    b.SetSelection(6, col::DayDate, 6, col::DayDate);
    b.SetHAlign(int(sheet::HAlign::Right));
    b.SetSelection(6, col::FirstHalfHour, 6, col::LastHalfHour);
    b.SetHAlign(int(sheet::HAlign::Right));
    // "Not to be completed by the seafarer" covers both result columns.
    b.SetSelection(3, col::LeastRest24h, 4, col::Rest7Days);
    b.SetHAlign(int(sheet::HAlign::CenterAcross));
    // The smaller type covers rows 3-10 from the work-hours column to the last exception column.
    b.SetSelection(kHeadingsFirstRow, col::WorkHrs, kRows, col::Exc7DMark);
    b.SetFontSize(kSmallFontSize);
    // Boxes around each heading block, as the day grid's columns below.
    const std::pair<int, int> blocks[] = {{col::DayNo, col::DayNo},
                                          {col::DutyNo, col::DutyNo},
                                          {col::SeaPort, col::SeaPort},
                                          {col::DayDate, col::DayDate},
                                          {col::FirstHalfHour, col::LastHalfHour},
                                          {col::WorkHrs, col::WorkHrs},
                                          {col::RestHrs, col::RestHrs},
                                          {col::DayRemarks, col::DayRemarks},
                                          {col::Exc24Mark, col::Exc24Mark},
                                          {col::Exc7DMark, col::Exc7DMark}};
    for (auto [c1, c2] : blocks) {
        // Each block gets its own border call over rows 3 to 10, and the 48 half-hour columns
        // count as one block.
        b.SetSelection(kHeadingsFirstRow, c1, kRows, c2);
        b.SetBorder(1, -1, -1, -1, -1, 0);
    }
    // The two result columns share their top lines.
    b.SetSelection(kHeadingsFirstRow, col::LeastRest24h, 4, col::Rest7Days);
    b.SetBorder(1, -1, -1, -1, -1, 0);
    // Below the shared rows 3-4, each result column is bordered on its own in rows 5-10.
    for (int c : {col::LeastRest24h, col::Rest7Days}) {
        b.SetSelection(5, c, kRows, c);
        b.SetBorder(1, -1, -1, -1, -1, 0);
    }
}

} // namespace

void LayCrewHeaderStrip(sheet::Book& b, const sheet::Book& dayGrid) {
    b.SetRepaint(false);
    lib::SetupSheetView(b, kSheet);
    // Columns 1 to 59 take the day grid's widths so that the headings stand over its columns;
    // column 60 gets a fixed width of 60.
    for (int c = 1; c < kCols; ++c)
        b.SetColumnWidthOf(c, dayGrid.ColumnWidthOf(c));
    b.SetColumnWidthOf(kCols, 60);
    b.SetSelection(1, 1, kRows, kCols);
    b.SetFontSize(kFontSize);
    // The whole strip gets the panel colour first, then rows 3-10 up to Exc7DMark turn white, so
    // rows 1-2 and any columns past Exc7DMark keep the panel colour.
    b.SetPattern(1, kFill, kFill);
    b.SetSelection(kHeadingsFirstRow, 1, kRows, col::Exc7DMark);
    b.SetPattern(1, 0xFFFFFF, 0xFFFFFF);
    layLabels(b);
    layHeadings(b);
    formatHeadings(b);
    for (int row = 1; row <= kRows; ++row)
        b.SetRowHeightOf(row, 2295 / kRows);

    b.SetMinRow(1);
    b.SetMaxRow(kRows);
    b.SetMinCol(1);
    b.SetMaxCol(kCols);
    b.SetViewScale(100);
    b.SetTopRow(1);
    b.SetLeftCol(1);
    // Column 92 lies past SetMaxCol(60), so no shown cell holds the cursor.
    b.SetSelection(6, 92, 6, 92);
    b.SetActiveCell(6, 92);
    b.viewOptions().showVScrollBar = 0;
    b.viewOptions().showHScrollBar = 0;
    b.SetEnabled(false);
    b.SetRepaint(true);
}

void ClearHeaderValues(sheet::Book& b) {
    // The last name and file name share column 5, so one range E1:E2 clears both; BC1:BC2 likewise
    // takes rank and watchkeeper in column 55.
    b.ClearRange(LastNameRow, LastNameCol, FileNameRow, FileNameCol, 3);
    b.ClearRange(FirstNameRow, FirstNameCol, FirstNameRow, FirstNameCol, 3);
    b.ClearRange(MonthRow, MonthCol, MonthRow, MonthCol, 3);
    b.ClearRange(RankRow, RankCol, WatchkeeperRow, WatchkeeperCol, 3);
}

} // namespace workhours::headerstrip
