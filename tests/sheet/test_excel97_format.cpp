/*
 * Checks that formats reach the Excel 97 file as xlrd reads them back. It covers fonts, alignment,
 * fills, borders, number formats and protection set on cell styles or through the selection, as
 * well as colours beyond the standard palette. It also covers column widths, row heights, merges,
 * print areas and titles, page setup, and sheet names made valid. xfOf gives the described format
 * record of a cell, field walks into that record by a slash path, and colours are compared as six
 * hex digits.
 */
#include "excel97_fixture.h"

#include <QJsonDocument>

using sheet::bgr;
using sheet::Book;
using sheet::Style;

namespace {

// Six uppercase hex digits for an RGB triple, the form the JSON uses for colours. For example,
// (10, 20, 30) gives "0A141E".
QString rgbText(int r, int g, int b) {
    return QStringLiteral("%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// One format check: set changes a default Style, path picks a value out of the cell's described
// format, and expected is what that value must be.
struct FormatCase {
    const char* name;
    std::function<void(Style&)> set;
    const char* path; // field of the described XF, "a/b" for nested ones
    QJsonValue expected;
};

// Splits the path at '/' and steps through the JSON. A part that parses as an integer indexes an
// array, and any other part names an object key. For example, "borders/left/1" goes to key
// borders, then key left, then element 1.
QJsonValue field(const QJsonObject& xf, const QString& path) {
    QJsonValue v = xf;
    for (const QString& part : path.split(u'/')) {
        bool isIndex = false;
        const int i = part.toInt(&isIndex);
        v = isIndex ? v.toArray()[i] : v.toObject()[part];
    }
    return v;
}

TEST_F(Excel97Test, CellFormatsAsReadersSeeThem) {
    // Font height is in twentieths of a point, so 14.5 becomes 290. The rows using a plain Style
    // check the defaults: not bold, no fill, General format and locked.
    const std::vector<FormatCase> cases = {
        {"font name", [](Style& s) { s.font.name = "Times New Roman"; }, "font/name",
         "Times New Roman"},
        {"font size", [](Style& s) { s.font.size = 14.5; }, "font/height", 290},
        {"bold", [](Style& s) { s.font.bold = true; }, "font/bold", true},
        {"italic", [](Style& s) { s.font.italic = true; }, "font/italic", true},
        {"underline", [](Style& s) { s.font.underline = true; }, "font/underline", 1},
        {"struck out", [](Style& s) { s.font.strikeout = true; }, "font/struck", true},
        {"font colour", [](Style& s) { s.font.color = bgr(255, 0, 0); }, "font/colour", "FF0000"},
        {"plain font", [](Style&) {}, "font/bold", false},
        {"general", [](Style& s) { s.hAlign = sheet::HAlign::General; }, "halign", 0},
        {"left", [](Style& s) { s.hAlign = sheet::HAlign::Left; }, "halign", 1},
        {"centre", [](Style& s) { s.hAlign = sheet::HAlign::Center; }, "halign", 2},
        {"right", [](Style& s) { s.hAlign = sheet::HAlign::Right; }, "halign", 3},
        {"fill", [](Style& s) { s.hAlign = sheet::HAlign::Fill; }, "halign", 4},
        {"justify", [](Style& s) { s.hAlign = sheet::HAlign::Justify; }, "halign", 5},
        {"centre across selection", [](Style& s) { s.hAlign = sheet::HAlign::CenterAcross; },
         "halign", 6},
        {"top", [](Style& s) { s.vAlign = sheet::VAlign::Top; }, "valign", 0},
        {"middle", [](Style& s) { s.vAlign = sheet::VAlign::Center; }, "valign", 1},
        {"bottom", [](Style& s) { s.vAlign = sheet::VAlign::Bottom; }, "valign", 2},
        {"wrap", [](Style& s) { s.wrap = true; }, "wrap", true},
        {"solid fill",
         [](Style& s) {
             s.pattern = 1;
             s.patternFg = bgr(255, 255, 0);
         },
         "fill", "FFFF00"},
        {"solid fill pattern", [](Style& s) { s.pattern = 1; }, "pattern", 1},
        {"no fill", [](Style&) {}, "pattern", 0},
        {"left edge",
         [](Style& s) {
             s.left = {sheet::BorderStyle::Thin, bgr(0, 0, 255)};
         },
         "borders/left/0", 1},
        {"left edge colour",
         [](Style& s) {
             s.left = {sheet::BorderStyle::Thin, bgr(0, 0, 255)};
         },
         "borders/left/1", "0000FF"},
        {"right edge",
         [](Style& s) {
             s.right = {sheet::BorderStyle::Medium, 0};
         },
         "borders/right/0", 2},
        {"top edge",
         [](Style& s) {
             s.top = {sheet::BorderStyle::Double, 0};
         },
         "borders/top/0", 6},
        {"bottom edge",
         [](Style& s) {
             s.bottom = {sheet::BorderStyle::Hair, 0};
         },
         "borders/bottom/0", 7},
        {"thick edge colour",
         [](Style& s) {
             s.bottom = {sheet::BorderStyle::Thick, bgr(0, 128, 0)};
         },
         "borders/bottom/1", "008000"},
        {"built-in format", [](Style& s) { s.numberFormat = "0.00"; }, "format", "0.00"},
        {"percent", [](Style& s) { s.numberFormat = "0%"; }, "format", "0%"},
        {"custom format", [](Style& s) { s.numberFormat = "0.000"; }, "format", "0.000"},
        {"date format", [](Style& s) { s.numberFormat = "dd/mm/yyyy"; }, "format", "dd/mm/yyyy"},
        {"general format", [](Style&) {}, "format", "General"},
        {"locked", [](Style&) {}, "locked", true},
        {"unlocked", [](Style& s) { s.locked = false; }, "locked", false},
        {"hidden", [](Style& s) { s.hidden = true; }, "hidden", true},
    };
    Book book;
    // Each case styles its own cell, row i + 1 in column 1, so one written file serves every case.
    for (int i = 0; i < int(cases.size()); ++i) {
        Style s;
        cases[i].set(s);
        book.SetNumberSRC(1, i + 1, 1, i);
        book.SetCellStyle(1, i + 1, 1, s);
    }
    const QJsonObject file = writeAndCheck(book);
    for (int i = 0; i < int(cases.size()); ++i) {
        const QJsonObject xf = xfOf(file, 1, i + 1, 1);
        // On failure, the whole described format is printed beside the case name.
        EXPECT_EQ(field(xf, cases[i].path), cases[i].expected)
            << cases[i].name << ": " << QJsonDocument(xf).toJson().toStdString();
    }
}

// Row 2, columns 2 to 6 get a font, SetHAlign(7), a fill and a border through the selection. The
// same halign 6 that CenterAcross gives must reach every cell, including the empty ones.
TEST_F(Excel97Test, FormatsSetThroughTheSelectionReachTheFile) {
    Book book;
    book.SetTextSRC(1, 2, 2, "Title");
    book.SetSelection(2, 2, 2, 6);
    book.SetFont("Courier New", 12, true, true, false, false, bgr(0, 0, 128));
    book.SetHAlign(7);
    book.SetPattern(1, bgr(204, 255, 204), sheet::kWhite);
    book.SetBorder(2, -1, -1, -1, -1, bgr(128, 0, 0));
    const QJsonObject file = writeAndCheck(book);
    for (int c = 2; c <= 6; ++c) {
        const QJsonObject xf = xfOf(file, 1, 2, c);
        ASSERT_FALSE(xf.isEmpty()) << "column " << c << " has no record";
        EXPECT_EQ(xf["halign"].toInt(), 6);
        EXPECT_EQ(xf["font"].toObject()["name"].toString(), "Courier New");
        EXPECT_EQ(xf["font"].toObject()["colour"].toString(), "000080");
        EXPECT_EQ(xf["fill"].toString(), "CCFFCC");
        EXPECT_EQ(xf["borders"].toObject()["top"].toArray(), (QJsonArray{2, "800000"}));
        EXPECT_EQ(xf["borders"].toObject()["bottom"].toArray(), (QJsonArray{2, "800000"}));
    }
    // The border outlines the selection: top and bottom on every cell, left only at column 2 and
    // right only at column 6, so the inner columns have no left edge.
    EXPECT_EQ(xfOf(file, 1, 2, 2)["borders"].toObject()["left"].toArray(),
              (QJsonArray{2, "800000"}));
    EXPECT_EQ(xfOf(file, 1, 2, 3)["borders"].toObject()["left"].toArray()[0].toInt(), 0);
    EXPECT_EQ(xfOf(file, 1, 2, 6)["borders"].toObject()["right"].toArray()[0].toInt(), 2);
    // Column 4 has a format but no value, so it is written as a blank cell.
    EXPECT_EQ(xlsCell(sheetOf(file, 1), 2, 4)[0].toInt(), kXlBlank);
}

TEST_F(Excel97Test, ColoursOutsideThePaletteAreExactUpToFiftySix) {
    Book book;
    // 40 colours outside the standard palette, next to standard ones the book also uses.
    for (int i = 0; i < 40; ++i) {
        Style s;
        s.pattern = 1;
        s.patternFg = bgr(10 + i, 20 + 2 * i, 30 + 3 * i);
        s.font.color = bgr(255, 0, 0);
        book.SetNumberSRC(1, i + 1, 1, i);
        book.SetCellStyle(1, i + 1, 1, s);
    }
    const QJsonObject file = writeAndCheck(book);
    for (int i = 0; i < 40; ++i) {
        const QJsonObject xf = xfOf(file, 1, i + 1, 1);
        EXPECT_EQ(xf["fill"].toString(), rgbText(10 + i, 20 + 2 * i, 30 + 3 * i)) << i;
        EXPECT_EQ(xf["font"].toObject()["colour"].toString(), "FF0000");
    }
}

// 120 fills, more than 56 colours can hold exactly. Each comes back within a summed channel
// difference of 12 from what was asked, and at least 56 distinct fills must appear. For example, i
// = 10 asks for (20, 235, 100).
TEST_F(Excel97Test, MoreThanFiftySixColoursShareTheNearest) {
    Book book;
    const int count = 120;
    for (int i = 0; i < count; ++i) {
        Style s;
        s.pattern = 1;
        s.patternFg = bgr(i * 2, 255 - i * 2, 100);
        book.SetNumberSRC(1, i + 1, 1, i);
        book.SetCellStyle(1, i + 1, 1, s);
    }
    const QJsonObject file = writeAndCheck(book);
    QSet<QString> distinct;
    for (int i = 0; i < count; ++i) {
        const QString got = xfOf(file, 1, i + 1, 1)["fill"].toString();
        distinct.insert(got);
        const int r = got.left(2).toInt(nullptr, 16), g = got.mid(2, 2).toInt(nullptr, 16),
                  b = got.mid(4, 2).toInt(nullptr, 16);
        // The colours lie on a line two steps apart: the nearest kept one is a few steps away.
        EXPECT_LE(std::abs(r - i * 2) + std::abs(g - (255 - i * 2)) + std::abs(b - 100), 12)
            << i << " became " << got.toStdString();
    }
    EXPECT_GE(distinct.size(), 56);
}

TEST_F(Excel97Test, ColumnsRowsAndMerges) {
    Book book;
    book.SetColumnWidthOf(1, 512);
    book.SetColumnWidthRange(3, 5, 4000);
    book.SetColHidden(4, true);
    book.SetRowHeightOf(2, 600);
    book.SetRowHeightOf(70, 120); // a row with no cells
    book.SetNumberSRC(1, 2, 1, 1);
    book.SetSelection(5, 2, 6, 4);
    book.SetMergeCells(true);
    book.SetSelection(10, 1, 10, 8);
    book.SetMergeCells(true);
    book.SetSelection(1, 1, 65536, 2);
    book.SetFontItalic(true); // a whole-column format

    const QJsonObject file = writeAndCheck(book);
    const QJsonObject s = sheetOf(file, 1);
    // Column keys count from 0, and each entry is [width, hidden, format index]. Columns 3 to 5
    // become keys 2 to 4, with key 3 hidden. Column 2 keeps the default width but carries the
    // whole-column italic format, which column 3 lacks.
    const QJsonObject cols = s["columns"].toObject();
    EXPECT_EQ(cols["0"].toArray()[0].toInt(), 512);
    EXPECT_EQ(cols["1"].toArray()[0].toInt(), sheet::kDefaultColumnWidth);
    for (const char* c : {"2", "3", "4"})
        EXPECT_EQ(cols[c].toArray()[0].toInt(), 4000) << c;
    EXPECT_TRUE(cols["3"].toArray()[1].toBool());
    EXPECT_FALSE(cols["2"].toArray()[1].toBool());
    EXPECT_EQ(cols["255"].toArray()[0].toInt(), sheet::kDefaultColumnWidth);
    const int italicXf = cols["1"].toArray()[2].toInt();
    EXPECT_TRUE(file["xfs"].toArray()[italicXf].toObject()["font"].toObject()["italic"].toBool());
    EXPECT_FALSE(file["xfs"]
                     .toArray()[cols["2"].toArray()[2].toInt()]
                     .toObject()["font"]
                     .toObject()["italic"]
                     .toBool());

    // Row 2 is key 1 and row 70 is key 69, so a height is written even for a row without cells.
    const QJsonObject rows = s["rows"].toObject();
    EXPECT_EQ(rows["1"].toArray()[0].toInt(), 600);
    EXPECT_EQ(rows["69"].toArray()[0].toInt(), 120);
    QSet<QString> merged;
    for (const auto& m : s["merged"].toArray())
        merged.insert(QJsonDocument(m.toArray()).toJson(QJsonDocument::Compact));
    // Merges are [first row, last row + 1, first column, last column + 1] from 0. Rows 5 to 6 and
    // columns 2 to 4 give [4, 6, 1, 4].
    EXPECT_EQ(merged, (QSet<QString>{"[4,6,1,4]", "[9,10,0,8]"}));
}

// Each sheet's print area becomes a built-in Print_Area name scoped to that sheet from 0. An area
// is [sheet, sheet + 1, first row, last row + 1, first column, last column + 1]. For example,
// $A$1:$BC$45 gives [0, 1, 0, 45, 0, 55], column BC being the 55th.
TEST_F(Excel97Test, PrintAreaAndPageSetUp) {
    Book book;
    book.SetNumSheets(2);
    book.SetSheetName(1, "Record");
    book.SetNumberSRC(1, 1, 1, 1);
    book.SetPrintArea("$A$1:$BC$45,$A$51:$BC$106");
    book.SetPrintMargins(0.25, 0.3, 0.4, 0.5);
    book.SetPageFlagA(true);
    book.SetPageFlagB(true);
    sheet::PageSetup& p = book.PageSetupOf(1);
    p.landscape = true;
    p.paper = 1;
    p.centerV = true;
    p.gridlines = true;
    p.headings = true;
    p.blackAndWhite = true;
    book.SetSheet(2);
    book.SetPrintArea("Sheet2!B2:D9");
    book.PageSetupOf(2).scale = 85;

    const QJsonObject file = writeAndCheck(book);
    const QJsonArray names = file["names"].toArray();
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0].toObject()["name"].toString(), "Print_Area");
    EXPECT_TRUE(names[0].toObject()["builtin"].toBool());
    EXPECT_EQ(names[0].toObject()["scope"].toInt(), 0);
    EXPECT_EQ(names[0].toObject()["areas"].toArray(),
              (QJsonArray{QJsonArray{0, 1, 0, 45, 0, 55}, QJsonArray{0, 1, 50, 106, 0, 55}}));
    EXPECT_EQ(names[1].toObject()["scope"].toInt(), 1);
    EXPECT_EQ(names[1].toObject()["areas"].toArray(), (QJsonArray{QJsonArray{1, 2, 1, 9, 1, 4}}));

    // Margins read back in the order passed: left, right, top, bottom. fit_to_page with width 1
    // and height 0, and center_h, are not set through PageSetupOf, so they come from the calls
    // made before it on sheet 1.
    const QJsonObject p1 = sheetOf(file, 1)["page"].toObject();
    EXPECT_EQ(p1["paper"].toInt(), 1);
    EXPECT_FALSE(p1["portrait"].toBool());
    EXPECT_TRUE(p1["valid"].toBool());
    EXPECT_DOUBLE_EQ(p1["left"].toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(p1["right"].toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(p1["top"].toDouble(), 0.4);
    EXPECT_DOUBLE_EQ(p1["bottom"].toDouble(), 0.5);
    EXPECT_TRUE(p1["fit_to_page"].toBool());
    EXPECT_EQ(p1["fit_width"].toInt(), 1);
    EXPECT_EQ(p1["fit_height"].toInt(), 0);
    EXPECT_TRUE(p1["center_h"].toBool());
    EXPECT_TRUE(p1["center_v"].toBool());
    EXPECT_TRUE(p1["gridlines"].toBool());
    EXPECT_TRUE(p1["headings"].toBool());
    EXPECT_TRUE(p1["black_and_white"].toBool());
    // Each range of the print area after the first begins a page.
    EXPECT_EQ(p1["row_breaks"].toArray(), (QJsonArray{QJsonArray{50, 0, 255}}));

    // Sheet 2 shows the defaults apart from its scale: portrait, paper 9, no fit, no centring and
    // no gridlines. It has a single range, so it gets no row break.
    const QJsonObject p2 = sheetOf(file, 2)["page"].toObject();
    EXPECT_EQ(p2["paper"].toInt(), 9);
    EXPECT_TRUE(p2["portrait"].toBool());
    EXPECT_FALSE(p2["fit_to_page"].toBool());
    EXPECT_EQ(p2["scale"].toInt(), 85);
    EXPECT_FALSE(p2["center_h"].toBool());
    EXPECT_FALSE(p2["gridlines"].toBool());
    EXPECT_FALSE(p2.contains("row_breaks"));
}

// Rows to repeat on each page are Excel's built-in Print_Titles name of their sheet: whole
// rows, beside the sheet's Print_Area or alone.
TEST_F(Excel97Test, RowsToRepeatArePrintTitles) {
    // titleSheet, first and last are 1-based and passed to SetSheet and SetPrintTitleRows.
    struct Case {
        const char* name;
        bool printArea;
        int titleSheet, first, last;
    };
    const Case cases[] = {
        {"with a print area", true, 1, 1, 4},
        {"alone, on the second sheet", false, 2, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Book book;
        book.SetNumSheets(2);
        book.SetNumberSRC(1, 1, 1, 1);
        if (c.printArea)
            book.SetPrintArea("$A$1:$N$45,$A$46:$N$85");
        book.SetSheet(c.titleSheet);
        book.SetPrintTitleRows(c.first, c.last);
        const QJsonObject file = writeAndCheck(book);
        const QJsonArray names = file["names"].toArray();
        ASSERT_EQ(names.size(), c.printArea ? 2 : 1);
        const QJsonObject titles = names.last().toObject();
        EXPECT_EQ(titles["name"].toString(), "Print_Titles");
        EXPECT_TRUE(titles["builtin"].toBool());
        EXPECT_EQ(titles["scope"].toInt(), c.titleSheet - 1);
        const int s = c.titleSheet - 1;
        // Rows first to last become first - 1 to last across all 256 columns. For example, rows 1
        // to 4 on sheet 1 give [0, 1, 0, 4, 0, 256].
        EXPECT_EQ(titles["areas"].toArray(),
                  (QJsonArray{QJsonArray{s, s + 1, c.first - 1, c.last, 0, 256}}));
        if (c.printArea) {
            EXPECT_EQ(names[0].toObject()["name"].toString(), "Print_Area");
        }
    }
}

// The print area is set on the current sheet, 1, but names Sheet2. Once sheet 2 is removed, no
// name is written for it.
TEST_F(Excel97Test, APrintAreaNamingAGoneSheetIsLeftOut) {
    Book book;
    book.SetNumSheets(2);
    book.SetPrintArea("Sheet2!A1:B2");
    book.SetNumSheets(1);
    const QJsonObject file = writeAndCheck(book);
    EXPECT_TRUE(file["names"].toArray().isEmpty());
}

// The characters / : * ? [ ] become underscores, and names longer than 31 characters are cut to
// 31. A name equal to an earlier one apart from case gets " (2)".
TEST_F(Excel97Test, SheetNamesExcelWouldRefuseAreMadeValid) {
    Book book;
    book.SetNumSheets(4);
    book.SetSheetName(1, "a/b:c*?[d]");
    book.SetSheetName(2, "A very long sheet name that Excel cuts");
    book.SetSheetName(3, "same");
    book.SetSheetName(4, "SAME");
    const QJsonObject file = writeAndCheck(book);
    EXPECT_EQ(sheetOf(file, 1)["name"].toString(), "a_b_c___d_");
    EXPECT_EQ(sheetOf(file, 2)["name"].toString(), "A very long sheet name that Exc");
    EXPECT_EQ(sheetOf(file, 3)["name"].toString(), "same");
    EXPECT_EQ(sheetOf(file, 4)["name"].toString(), "SAME (2)");
}

} // namespace
