/*
 * Fills a workbook with a fixed guide to the input table. The texts of kTexts go on sheet 1 at
 * their rows and columns, then the section headings are made bold and coloured. Column widths and
 * row heights are set, and two pictures of the row button are drawn. The view is limited to rows
 * 1-40 and columns 1-28, and the grid is then disabled. Each style call acts on the cells picked
 * by the SetSelection just before it, so a selection must precede its font calls.
 */
#include "workhours/input_table/help_sheet.h"

#include "lib/sheet_view.h"
#include "sheet/book.h"

namespace workhours {

namespace {

// One text of the guide: its row, its column and a Latin-1 literal.
struct HelpText {
    int row, col;
    const char* text;
};

// clang-format off
const HelpText kTexts[] = {
    {1, 1, " Crew Working Input Rest Table"},
    {3, 1, " Column Duties ( D ) :"},
    {4, 2, "- Type appropriate number for Crew Duties ( see Working Hours bellow )"},
    {4, 19, "- Click above button in order to select duty menu"},
    {5, 2, "0 = Master / Ch.Engineer"},
    {5, 11, " 1 =  Watch ( 00 - 04 | 12 - 16 )"},
    {5, 19, "- from menu select Fill Method ( Month / Day )"},
    {6, 2, "2 = Watch ( 04 - 08 | 16 - 20 )"},
    {6, 11, " 3 = Watch ( 08 - 12 | 20 - 24 )"},
    {6, 19, "- from Fill menu select Rank"},
    {7, 2, "4 = Dayman ( 08-12 | 13 - 17 )"},
    {7, 11, " 5 = Cabin Work   ( 06 - 12 | 14 - 17 )"},
    {7, 19, "- from Rank menu select Duty Hours"},
    {9, 2, "Automaticaly will mark with ( X )  the appropriate Hour of the day."},
    {10, 18, "MESSAGES  FOR  WORK / REST ERRORS :"},
    {11, 1, " 24 Hour Rest Selection :"},
    {12, 19, "24 HOUR REST :"},
    {13, 2, "for 24 Hour Rest must be selected from the MENU drop down list."},
    {13, 19, "If consecutive hours of rest are less than 6 Hrs"},
    {14, 19, "or  less than min. of 10Hrs then will be marked"},
    {15, 19, "as "},
    {15, 20, "<6H / <10H"},
    {15, 23, "if not then "},
    {15, 25, "OK"},
    {18, 1, " Column Hours ( 1 - 24 ) :"},
    {18, 19, "24 HOUR WORK :"},
    {19, 2, "- Type any Character or click with mouse to mark with ( X )  the appropriate Hour of the day."},
    {19, 19, "If hours of work are more than 14 Hrs"},
    {20, 19, "then will be marked"},
    {20, 23, "as "},
    {20, 24, ">14H"},
    {21, 1, " Column Comments :"},
    {21, 19, "if not then will be marked"},
    {21, 24, "OK"},
    {22, 2, "- Type Comments a maximum of 20 characters allowed."},
    {24, 1, " Select Month :"},
    {24, 19, "24 HOUR of REST :"},
    {25, 2, "- Click buttons >, >|, <, |<  in order to change Month ( January to December )"},
    {25, 19, "If hours of Rest in any 24 Hrs period are less"},
    {26, 2, "  of the current year."},
    {26, 19, " than 6 hrs then will be marked as"},
    {26, 23, "as "},
    {26, 24, "< 6H"},
    {27, 19, "if not then will be marked"},
    {27, 24, "OK"},
    {28, 1, " Calendar :"},
    {29, 2, "- Click Calendar in order to view Calendar"},
    {31, 1, " Check in ...  :"},
    {31, 19, "7DAYS HOURS of REST :"},
    {32, 2, "- Click ( Check in ) in order to calculate "},
    {32, 19, "If hours of rest in any 7Day period are less"},
    {33, 2, "- ( 24hrs rest  /  Hours of work in any 24-hour period  /  Hours of work in any 7-day period"},
    {33, 19, " than 77hrs then will be marked as"},
    {33, 23, "as "},
    {33, 24, "<77H"},
    {34, 2, "- those numbers who are out of range will be colored with red color."},
    {34, 19, "if not then will be marked"},
    {34, 24, "OK"},
    {36, 1, " To Clear Day Row  :"},
    {36, 19, "24 HRS BACK :"},
    {37, 2, "- Use [ Delete button ]  or  [ Backspace button ] at Duties Column to clear the whore Day row."},
    {37, 19, "Check hours of work / rest from current hour"},
    {38, 19, "24 hours back and display errors."},
};
// clang-format on

} // namespace

void BuildHelpSheet(sheet::Book& book) {
    book.SetSelection(1, 1, 40, 28);
    book.SetFontName(QStringLiteral("Arial"));
    book.SetFontSize(7);
    // Written in table order. Each literal is read as Latin-1.
    for (const HelpText& t : kTexts)
        book.SetTextSRC(1, t.row, t.col, QString::fromLatin1(t.text));
    // These rows hold the section titles in column 1. They get the same colour value as kHintBlue.
    for (int row : {1, 3, 11, 18, 21, 24, 28, 31, 36}) {
        book.SetSelection(row, 1, row, 1);
        book.SetFontBold(true);
        book.SetFontColor(128 << 16);
    }
    // The headings of the error messages: row 10's sits in column 18, the others in column 19.
    // Rows 18, 24, 31 and 36 are in both lists because they carry a heading on both sides. The
    // colour equals kRefusalRed.
    for (int row : {10, 12, 18, 24, 31, 36}) {
        book.SetSelection(row, row == 10 ? 18 : 19, row, row == 10 ? 18 : 19);
        book.SetFontBold(true);
        book.SetFontColor(255);
    }
    // The whole guide fits the window: the grid takes no input, so it cannot be scrolled. The
    // steps' lines span columns 2-18, the messages' columns 19-22 up to their marks.
    book.SetColumnWidthOf(1, 384);
    // Steps' text columns.
    for (int c = 2; c <= 18; ++c)
        book.SetColumnWidthOf(c, 850);
    // Messages' text columns.
    for (int c = 19; c <= 22; ++c)
        book.SetColumnWidthOf(c, 1200);
    book.SetColumnWidthOf(23, 1100);
    book.SetColumnWidthOf(24, 640);
    for (int c = 25; c <= 28; ++c)
        book.SetColumnWidthOf(c, 512);
    // One height for every shown row.
    for (int row = 1; row <= 40; ++row)
        book.SetRowHeightOf(row, 195);
    // Pictures of the row button beside the lines that speak of it, on rows without text.
    const int first = book.ObjCreate(sheet::ObjectType::Button, 19, 2, 21, 3);
    book.SetObjectText(first, QStringLiteral("menu->"));
    const int second = book.ObjCreate(sheet::ObjectType::Button, 2, 12, 4, 13);
    book.SetObjectText(second, QStringLiteral("menu->"));

    lib::SetupSheetView(book, 1);
    book.SetViewScale(100);
    // The bounds match the block selected at the start, 40 rows by 28 columns.
    book.SetMinRow(1);
    book.SetMaxRow(40);
    book.SetMinCol(1);
    book.SetMaxCol(28);
    book.SetTopRow(1);
    // The cursor outside the shown block, so that no cell shows as selected.
    book.SetSelection(1, 32, 1, 32);
    book.SetActiveCell(1, 32);
    // Disabled last, after every cell, object and view setting is in place.
    book.SetEnabled(false);
}

} // namespace workhours
