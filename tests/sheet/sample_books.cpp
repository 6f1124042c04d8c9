/*
 * Builds sample books for the file tests and compares two books field by field.
 * fillEveryFeatureBook names three sheets before filling them, because the formulas refer to
 * sheets by name. It then fills cells, formats, objects, page setup and view through the book's
 * public setters, and ends on sheet 2. expectSameBook checks sheet count, settings, cells,
 * columns, rows, merges, page setup, objects and view limits in turn. withHeader rewrites a file
 * header and recomputes its length and checksum.
 */
#include "sample_books.h"

#include "sheet/io/crc32.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace sheet;

namespace {

// Sheet 1 gets numbers in row 1, texts in row 2, booleans and errors in row 3 and formulas in row
// 4; sheet 2 gets a formula that reads sheet 1 by its name.
void fillCells(Book& b) {
    // Values of every kind, including numbers that need a full double.
    b.SetNumberSRC(1, 1, 1, 42);
    b.SetNumberSRC(1, 1, 2, -7);
    b.SetNumberSRC(1, 1, 3, 0.1);
    b.SetNumberSRC(1, 1, 4, 1e300);
    // Negative zero, kept apart from 0 by expectSameBook's sign check.
    b.SetNumberSRC(1, 1, 5, -0.0);
    // A whole number far beyond any 32-bit integer, so only a full double can hold it.
    b.SetNumberSRC(1, 1, 6, 9007199254740993.0 * 4);
    b.SetNumberSRC(1, 1, 7, 45292); // a date serial
    b.SetTextSRC(1, 2, 1, "X");
    // The same text twice, side by side.
    b.SetTextSRC(1, 2, 2, "X");
    // A digit string kept as text, so its leading zero must survive.
    b.SetTextSRC(1, 2, 3, "0123");
    // Text that starts with "=" must stay text and not turn into a formula.
    b.SetTextSRC(1, 2, 4, "=A1");
    b.SetTextSRC(1, 2, 5, QString::fromUtf8("Ärztin \xF0\x9F\x9A\xA2 \xE2\x9C\x93"));
    b.SetTextSRC(1, 2, 6, QString(300, u'w'));
    // A lone surrogate survives because strings are kept as UTF-16.
    b.SetTextSRC(1, 2, 7, QString(QChar(0xD800)) + QStringLiteral("x"));
    // An empty text value, which is not the same as an empty cell.
    b.setValue(1, 2, 8, Value::fromText(QString()));
    b.setValue(1, 3, 1, Value::fromBool(true));
    b.setValue(1, 3, 2, Value::fromBool(false));
    b.setValue(1, 3, 3, Value::fromError(ErrorCode::Div0));
    b.setValue(1, 3, 4, Value::fromError(ErrorCode::NA));
    b.SetFormulaSRC(1, 4, 1, "=SUM(A1:C1)");
    b.SetFormulaSRC(1, 4, 2, "=IF(A3,\"yes\",\"no\")");
    b.SetFormulaSRC(1, 4, 3, "=Summary!B2*2");
    b.SetFormulaSRC(2, 1, 1, "=COUNTA(Crew!$A$2:$H$2)");
    b.SetNumberSRC(2, 2, 2, 3.5);
}

// The format setters act on the current selection, so each group begins with SetSelection.
void fillFormats(Book& b) {
    b.SetSelection(5, 1, 6, 3);
    b.SetFont(QStringLiteral("Courier New"), 11.5, true, true, true, true, bgr(200, 10, 30));
    b.SetHAlign(int(HAlign::CenterAcross));
    b.SetVAlign(int(VAlign::Top));
    b.SetWordWrap(true);
    b.SetNumberFormat(QStringLiteral("0.00"));
    b.SetPattern(1, bgr(220, 230, 240), bgr(1, 2, 3));
    b.SetBorder(1, 2, 3, 4, 5, bgr(0, 128, 0));
    b.ProtectSelection(false, true);
    // A styled blank cell in the middle of a row, and one at the end of a row.
    b.SetSelection(1, 10, 1, 10);
    b.SetFontColor(bgr(0, 0, 255));
    b.SetSelection(7, 2, 7, 2);
    b.SetNumberFormat(QStringLiteral("0.00000"));
    // Whole columns take a column style.
    b.SetSelection(1, 20, kMaxRows, 21);
    b.SetFontItalic(true);
    // A value inside a styled column.
    b.SetNumberSRC(1, 8, 20, 5);
    b.SetColumnWidthOf(1, 512);
    // Zero width for columns 30 to 40.
    b.SetColumnWidthRange(30, 40, 0);
    b.SetColHidden(3, true);
    b.SetColHidden(256, true);
    b.SetRowHeightOf(2, 600);
    // A row far below the used cells still keeps its height.
    b.SetRowHeightOf(1000, 30);
    b.SetSelection(10, 1, 11, 4);
    b.SetMergeCells(true);
    b.SetSelection(12, 5, 20, 5);
    b.SetMergeCells(true);
    b.SetColText(2, QStringLiteral("Mon"));
    b.SetColText(256, QStringLiteral("Last"));
    b.SetRowText(3, QStringLiteral("Third"));
}

// ObjCreate returns the handle that the later setters use. The drop-down has an empty third item
// and is hidden. The fill-mode switches mix true and false.
void fillObjects(Book& b) {
    const int button = b.ObjCreate(ObjectType::Button, 1.5, 2.25, 3, 4);
    b.SetObjectText(button, QStringLiteral("Save"));
    b.SetObjectEnabled(button, false);
    const int box = b.ObjCreate(ObjectType::CheckBox, 5, 6, 7.75, 8);
    b.SetObjectText(box, QStringLiteral("Night work"));
    b.SetObjectLinkedCell(box, 30, 2);
    b.SetObjectValue(box, 1);
    const int list = b.ObjCreate(ObjectType::DropDown, 9, 10, 11, 12);
    b.AddObjectItem(list, QStringLiteral("Deck"));
    b.AddObjectItem(list, QStringLiteral("Engine"));
    b.AddObjectItem(list, QString());
    b.SetObjectValue(list, 1);
    b.SetObjectVisible(list, false);
    b.SetFillModeSwitch(5, false);
    b.SetFillModeSwitch(7, true);
    b.SetFillModeSwitch(12, false);
}

// Sheet 1 gets a two-block print area and every page setting; sheet 2 gets a print area and
// repeated title rows 1 to 2.
void fillPageAndView(Book& b) {
    PageSetup& p = b.PageSetupOf(1);
    p.printArea = QStringLiteral("Crew!$A$1:$BC$45,$A$51:$BC$106");
    p.paper = 1;
    p.landscape = true;
    p.leftMargin = 0.25;
    p.rightMargin = 0.3;
    p.topMargin = 0.4;
    p.bottomMargin = 0.45;
    p.headerMargin = 0.1;
    p.footerMargin = 0.2;
    p.scale = 85;
    p.fitWidth = 1;
    p.fitHeight = 2;
    p.centerH = true;
    p.centerV = true;
    p.gridlines = true;
    p.headings = true;
    p.blackAndWhite = true;
    p.header = QStringLiteral("&CRecord");
    p.footer = QStringLiteral("&P of &N");
    b.PageSetupOf(2).printArea = QStringLiteral("$A$1:$B$2");
    b.PageSetupOf(2).titleFirstRow = 1;
    b.PageSetupOf(2).titleLastRow = 2;

    b.SetMinRow(11);
    b.SetMaxRow(1126);
    b.SetMinCol(2);
    b.SetMaxCol(90);
    b.SetTopRow(40);
    b.SetLeftCol(3);
    // The corners are given lower-right first.
    b.SetSelection(44, 6, 41, 2); // the active cell is a corner of the block

    ViewOptions v;
    v.showColHeading = false;
    v.showRowHeading = false;
    v.showEditBar = true;
    v.showEditBarCellRef = true;
    v.showTabs = 3;
    v.allowDelete = false;
    v.allowDesigner = true;
    v.showLockedCellsError = false;
    v.showSelections = false;
    v.showGridLines = false;
    v.fixedRows = 10;
    v.showVScrollBar = 1;
    v.showHScrollBar = 0;
    v.viewScale = 85;
    v.enabled = false;
    v.mousePointer = 99;
    v.customCursorFile = QStringLiteral("pen.cur");
    b.setViewOptions(v);
    b.SetEnableProtection(true);
}

} // namespace

// The names come first because the formulas that fillCells writes refer to the sheets by name. The
// book ends with sheet 2 current, an active cell set after the switch, and one more button.
void fillEveryFeatureBook(Book& b) {
    b.SetNumSheets(3);
    b.SetSheetName(1, QStringLiteral("Crew"));
    b.SetSheetName(2, QStringLiteral("Summary"));
    b.SetSheetName(3, QString::fromUtf8("Übersicht \xF0\x9D\x84\x9E"));
    fillCells(b);
    fillFormats(b);
    fillObjects(b);
    fillPageAndView(b);
    b.SetSheet(2);
    b.SetActiveCell(2, 2);
    b.ObjCreate(ObjectType::Button, 1, 1, 2, 2);
}

void fillSmallBook(Book& b) {
    b.SetNumberSRC(1, 1, 1, 1);
    b.SetTextSRC(1, 1, 2, QStringLiteral("X"));
    b.SetFormulaSRC(1, 1, 3, "=A1+1");
    b.SetSelection(1, 1, 1, 2);
    b.SetFontBold(true);
}

// Fatal assertions stop the comparison when sheet counts or object counts differ, since the loops
// after them index both books alike.
void expectSameBook(const Book& a, const Book& b) {
    ASSERT_EQ(a.NumSheets(), b.NumSheets());
    EXPECT_EQ(a.Sheet(), b.Sheet());
    EXPECT_TRUE(a.view() == b.view());
    EXPECT_EQ(a.EnableProtection(), b.EnableProtection());
    EXPECT_EQ(a.fillModeSwitches(), b.fillModeSwitches());
    for (int s = 1; s <= a.NumSheets(); ++s) {
        SCOPED_TRACE(QStringLiteral("sheet %1").arg(s).toStdString());
        const SheetData& x = a.sheetData(s);
        const SheetData& y = b.sheetData(s);
        EXPECT_EQ(x.name, y.name);
        // Each row is compared up to the longer of the two rows, so cells that only one book has
        // are still checked.
        const int rows = std::max(x.usedRowCount(), y.usedRowCount());
        for (int r = 1; r <= rows; ++r) {
            const int cols = std::max(r <= x.usedRowCount() ? int(x.rows[r - 1].size()) : 0,
                                      r <= y.usedRowCount() ? int(y.rows[r - 1].size()) : 0);
            for (int c = 1; c <= cols; ++c) {
                SCOPED_TRACE(QStringLiteral("R%1C%2").arg(r).arg(c).toStdString());
                const QString formula = a.FormulaSRC(s, r, c);
                EXPECT_EQ(formula, b.FormulaSRC(s, r, c));
                // Values of formula cells are not compared; only their formula text is.
                if (formula.isEmpty()) {
                    const Value va = a.value(s, r, c), vb = b.value(s, r, c);
                    EXPECT_EQ(va.kind, vb.kind);
                    EXPECT_EQ(va.error, vb.error);
                    EXPECT_EQ(va.text, vb.text);
                    // Bitwise, so that -0 and 0 differ.
                    EXPECT_EQ(std::signbit(va.number), std::signbit(vb.number));
                    EXPECT_EQ(va.number, vb.number);
                }
                EXPECT_TRUE(a.CellStyle(s, r, c) == b.CellStyle(s, r, c));
            }
        }
        for (int c = 1; c <= kMaxCols; ++c) {
            // Column styles are indices into the book's style list, so the styles they point to
            // are compared rather than the indices.
            EXPECT_TRUE(a.styles().at(x.columnStyles[c - 1]) ==
                        b.styles().at(y.columnStyles[c - 1]))
                << c;
            EXPECT_EQ(x.columnWidths[c - 1], y.columnWidths[c - 1]) << c;
            EXPECT_EQ(x.columnHidden[c - 1], y.columnHidden[c - 1]) << c;
        }
        for (int r = 1; r <= int(std::max(x.rowHeights.size(), y.rowHeights.size())); ++r)
            EXPECT_EQ(x.rowHeight(r), y.rowHeight(r)) << r;
        // An index past the end reads as an empty text, so a missing entry matches an empty one.
        auto text = [](const std::vector<QString>& t, int i) {
            return i <= int(t.size()) ? t[i - 1] : QString();
        };
        for (int c = 1; c <= kMaxCols; ++c)
            EXPECT_EQ(text(x.columnTexts, c), text(y.columnTexts, c));
        for (int r = 1; r <= int(std::max(x.rowTexts.size(), y.rowTexts.size())); ++r)
            EXPECT_EQ(text(x.rowTexts, r), text(y.rowTexts, r));
        EXPECT_EQ(x.merges, y.merges);
        EXPECT_TRUE(x.page == y.page);
        ASSERT_EQ(x.objects.size(), y.objects.size());
        for (std::size_t i = 0; i < x.objects.size(); ++i) {
            const SheetObject &o = x.objects[i], &p = y.objects[i];
            EXPECT_EQ(o.type, p.type) << i;
            EXPECT_EQ(o.x1, p.x1);
            EXPECT_EQ(o.y1, p.y1);
            EXPECT_EQ(o.x2, p.x2);
            EXPECT_EQ(o.y2, p.y2);
            EXPECT_EQ(o.text, p.text);
            EXPECT_EQ(o.items, p.items);
            EXPECT_EQ(o.value, p.value);
            EXPECT_EQ(o.enabled, p.enabled);
            EXPECT_EQ(o.visible, p.visible);
            EXPECT_EQ(o.linkedRow, p.linkedRow);
            EXPECT_EQ(o.linkedCol, p.linkedCol);
        }
        EXPECT_EQ(x.activeRow, y.activeRow);
        EXPECT_EQ(x.activeCol, y.activeCol);
        EXPECT_EQ(x.selection, y.selection);
        EXPECT_EQ(x.topRow, y.topRow);
        EXPECT_EQ(x.leftCol, y.leftCol);
        EXPECT_EQ(x.minRow, y.minRow);
        EXPECT_EQ(x.maxRow, y.maxRow);
        EXPECT_EQ(x.minCol, y.minCol);
        EXPECT_EQ(x.maxCol, y.maxCol);
    }
}

// Bytes 8 and 10 take the two versions. Bytes 12 to 15 take the length of everything after the
// 20-byte header: a 100-byte file gets 80. The CRC-32 is chained over bytes 8 to 15 and then over
// byte 20 to the end, skipping its own field at 16. It is stored last, after the fields it covers
// are written. The input must be at least 20 bytes.
QByteArray withHeader(QByteArray bytes, quint16 version, quint16 minReader) {
    qToLittleEndian(version, bytes.data() + 8);
    qToLittleEndian(minReader, bytes.data() + 10);
    qToLittleEndian(quint32(bytes.size() - 20), bytes.data() + 12);
    quint32 crc = sheet::crc32(bytes.constData() + 8, 8);
    crc = sheet::crc32(bytes.constData() + 20, bytes.size() - 20, crc);
    qToLittleEndian(crc, bytes.data() + 16);
    return bytes;
}
