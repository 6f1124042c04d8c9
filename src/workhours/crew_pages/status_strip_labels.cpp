/*
 * Lays the fixed labels of the status strip and sets the sheet up as a disabled display. It sets
 * the column widths, writes the labels in row 1 and in column 1 of the status row, applies the
 * shared formatting, then sets the limits and parks the cursor. Formatting goes from the whole
 * strip down to its parts, so each later selection overrides the earlier ones.
 */
#include "workhours/crew_pages/status_strip_labels.h"

#include "lib/sheet_view.h"
#include "sheet/book.h"
#include "workhours/status_strip.h"

#include <QStringList>

namespace workhours {

namespace {
constexpr int kSheet = 1;
constexpr int kLastCol = strip::Periods;
const sheet::Bgr kFill = 0xF0DCDC;       // RGB 220, 220, 240
const sheet::Bgr kLabelColor = 0x800000; // dark blue

// Widths of columns A to M, in characters.
constexpr int kWidths[kLastCol] = {19, 3, 6, 6, 9, 6, 9, 6, 21, 6, 14, 6, 7};
} // namespace

void LayStatusStripLabels(sheet::Book& b) {
    b.SetRepaint(false);
    lib::SetupSheetView(b, kSheet);
    for (int c = 1; c <= kLastCol; ++c)
        b.SetColumnWidthOf(c, kWidths[c - 1] * 256);
    const QStringList row1 = {QStringLiteral(" CURRENT DAY : "),
                              QString(),
                              QStringLiteral("Rest"),
                              QStringLiteral("Work"),
                              QStringLiteral("Rest in any"),
                              QStringLiteral("24Hrs"),
                              QStringLiteral("Rest in any"),
                              QStringLiteral("7Days"),
                              QStringLiteral("  BACK  in any 24Hrs ERR : "),
                              QStringLiteral("Rest"),
                              QStringLiteral(" OPA 90 US Waters"),
                              QStringLiteral("36Hrs"),
                              QStringLiteral(" Periods")};
    // Empty entries are skipped, so column 2 of row 1 gets no text.
    for (int c = 1; c <= kLastCol; ++c)
        if (!row1[c - 1].isEmpty())
            b.SetTextSRC(kSheet, 1, c, row1[c - 1]);
    b.SetTextSRC(kSheet, strip::Row, 1, QStringLiteral(" REST / WORK ERRORS : "));

    b.SetSelection(1, 1, strip::Row, kLastCol);
    b.SetFontSize(8);
    b.SetFontBold(true);
    b.SetHAlign(int(sheet::HAlign::Center));
    b.SetPattern(1, kFill, kFill);
    b.SetBorder(1, 1, 1, 1, 1, 0x808080);
    b.SetSelection(1, 1, strip::Row, 1);
    b.SetHAlign(int(sheet::HAlign::Left));
    b.SetFontColor(kLabelColor);
    // Row 1 from column 3 on is dark blue; column 2 has no label there.
    b.SetSelection(1, 3, 1, kLastCol);
    b.SetFontColor(kLabelColor);
    // The status row from column 2 on is white, set apart from the panel-coloured labels.
    b.SetSelection(strip::Row, 2, strip::Row, kLastCol);
    b.SetPattern(1, 0xFFFFFF, 0xFFFFFF);

    b.SetMinRow(1);
    b.SetMaxRow(strip::Row);
    b.SetMinCol(1);
    b.SetMaxCol(kLastCol);
    b.viewOptions().showVScrollBar = 0;
    b.viewOptions().showHScrollBar = 0;
    b.SetSelection(strip::Row, strip::ParkCol, strip::Row, strip::ParkCol);
    b.SetActiveCell(strip::Row, strip::ParkCol);
    b.SetEnabled(false);
    b.SetRepaint(true);
}

} // namespace workhours
