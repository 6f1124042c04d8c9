/*
 * Checks the helpers that prepare a sheet Book as a plain table, put its cursor home and give its
 * heading cells a font and fill, reading the book's state back after each call.
 */
#include "lib/sheet_view.h"
#include "sheet/book.h"

#include <gtest/gtest.h>

using namespace lib;

TEST(SheetView, SetupGivesThePlainTableView) {
    sheet::Book book;
    book.SetNumSheets(3);
    book.SetSheet(3);
    book.SetTopRow(40);
    book.SetMaxRow(100);
    book.SetMinCol(3);
    // Before the call, sheet 3 is current, the top row is 40 and the least column is 3. Afterwards
    // sheet 2 is current and selected, and every bound and scroll position is reset. Headings,
    // edit bar, tabs and designer are off, and protection is on.
    SetupSheetView(book, 2);
    EXPECT_EQ(book.Sheet(), 2);
    EXPECT_TRUE(book.SheetSelected(2));
    EXPECT_EQ(book.TopRow(), 1);
    EXPECT_EQ(book.LeftCol(), 1);
    EXPECT_EQ(book.MinRow(), 1);
    EXPECT_EQ(book.MinCol(), 1);
    EXPECT_EQ(book.MaxRow(), 65535);
    EXPECT_EQ(book.MaxCol(), 256);
    const sheet::ViewOptions& view = book.view();
    EXPECT_FALSE(view.showColHeading);
    EXPECT_FALSE(view.showRowHeading);
    EXPECT_FALSE(view.showEditBar);
    EXPECT_FALSE(view.showEditBarCellRef);
    EXPECT_EQ(view.showTabs, 0);
    EXPECT_FALSE(view.allowDelete);
    EXPECT_EQ(view.fixedRows, 0);
    EXPECT_EQ(view.showVScrollBar, 2);
    EXPECT_EQ(view.showHScrollBar, 2);
    EXPECT_EQ(view.viewScale, 100);
    EXPECT_FALSE(view.allowDesigner);
    EXPECT_FALSE(view.showLockedCellsError);
    EXPECT_TRUE(book.EnableProtection());
}

TEST(SheetView, GotoSheetStartPutsTheCursorHome) {
    sheet::Book book;
    book.SetNumSheets(2);
    book.SetActiveCell(20, 7);
    book.SetTopRow(15);
    book.SetLeftCol(5);
    GotoSheetStart(book, 1);
    EXPECT_EQ(book.Sheet(), 1);
    EXPECT_EQ(book.TopRow(), 1);
    EXPECT_EQ(book.LeftCol(), 1);
    EXPECT_EQ(book.Row(), 1);
    EXPECT_EQ(book.Col(), 1);
}

TEST(SheetView, FormatHeaderCellsSetsFontAndFill) {
    sheet::Book book;
    // The arguments in order are horizontal alignment 3, font name, size 9, bold, not italic,
    // white text and black fill.
    FormatHeaderCells(book, 3, "Arial", 9, true, false, sheet::kWhite, sheet::kBlack);
    EXPECT_EQ(book.HAlign(), 3);
    EXPECT_EQ(book.FontName(), "Arial");
    EXPECT_DOUBLE_EQ(book.FontSize(), 9);
    EXPECT_TRUE(book.FontBold());
    EXPECT_FALSE(book.FontItalic());
    EXPECT_EQ(book.FontColor(), sheet::kWhite);
    const sheet::Style& style = book.HeadingStyle(1);
    EXPECT_EQ(style.pattern, 1);
    EXPECT_EQ(style.patternFg, sheet::kBlack);
    EXPECT_EQ(book.CellStyle(1, 1, 1).pattern, 0) << "the cells keep their own look";
}
