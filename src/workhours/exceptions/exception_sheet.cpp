/*
 * Lays out and fills the sheets of the two exception viewers. SpecOf gives, for each kind, how
 * many days are listed each way, which input-grid column holds the mark, and the last shown row;
 * build and fill both use it, so the layout and the data have the same size. BuildExceptionSheet
 * writes the headings, the offset numbers, the week captions and the note, and sets widths,
 * heights and the view. FillExceptionSheet must come after it: it clears the previous fill, then
 * writes the chosen day's date and, for each offset, the date and mark of the day that many rows
 * before and after it.
 */
#include "workhours/exceptions/exception_sheet.h"

#include "lib/sheet_view.h"
#include "sheet/book.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"

#include <QStringList>

namespace workhours {

namespace {

// The chosen day's date goes to D4; the lists start on row 5, so offset v sits on row 4 + v.
constexpr int kDateRow = 4, kDateCol = 4;
constexpr int kFirstListRow = 5;
// The before list has dates in B and marks in C; the after list has dates in F and marks in G.
// Columns A and E hold the offset numbers.
constexpr int kBeforeDate = 2, kBeforeMark = 3, kAfterDate = 6, kAfterMark = 7;
constexpr int kNoteCol = 9;
// Written in place of a date wherever the source row gives empty date text.
const QString kNoCalendar = QStringLiteral("No Caledar");

const QStringList kNote24 = {
    QStringLiteral("The minimum of 10"),
    QStringLiteral("hours of rest in any"),
    QStringLiteral("24 hours still holds."),
    QString(),
    QStringLiteral("The rest, normally"),
    QStringLiteral("taken in at most two"),
    QStringLiteral("periods, may then be"),
    QStringLiteral("split into three:"),
    QStringLiteral("one of at least 6"),
    QStringLiteral("consecutive hours,"),
    QStringLiteral("the others of at"),
    QStringLiteral("least 1 hour each."),
    QString(),
    QStringLiteral("The exception may be"),
    QStringLiteral("used on at most two"),
    QStringLiteral("separate 24-hour"),
    QStringLiteral("periods in any 7"),
    QStringLiteral("days."),
};

// Its 15 lines run from row 4 to row 18.
const QStringList kNote7 = {
    QStringLiteral("The exception allows"),
    QStringLiteral("70 hours of rest"),
    QStringLiteral("instead of 77 in any"),
    QStringLiteral("7-day period."),
    QString(),
    QStringLiteral("It may not be used"),
    QStringLiteral("for more than two"),
    QStringLiteral("consecutive weeks."),
    QString(),
    QStringLiteral("By a 2:1 ratio, the"),
    QStringLiteral("period of a use must"),
    QStringLiteral("elapse before it is"),
    QStringLiteral("applied again, so it"),
    QStringLiteral("serves for one or two"),
    QStringLiteral("weeks at a time."),
};

// Every write of these sheets goes to sheet 1.
void Put(sheet::Book& book, int row, int col, const QString& text) {
    book.SetTextSRC(1, row, col, text);
}

} // namespace

ExceptionViewerSpec SpecOf(ExceptionKind kind) {
    // Day24 lists 31 days each way, so its list ends on row 35 and rows 1-36 are shown. Day7 lists
    // 42, so its list ends on row 46 and rows 1-47 are shown.
    return kind == ExceptionKind::Day24 ? ExceptionViewerSpec{31, col::Exc24Mark, 36}
                                        : ExceptionViewerSpec{42, col::Exc7DMark, 47};
}

void BuildExceptionSheet(sheet::Book& book, ExceptionKind kind) {
    const ExceptionViewerSpec spec = SpecOf(kind);
    const bool day24 = kind == ExceptionKind::Day24;
    const QString markHeading = day24 ? QStringLiteral("24H") : QStringLiteral("7 Day");
    Put(book, 1, 2, QStringLiteral("DATE"));
    Put(book, 1, 6, QStringLiteral("DATE"));
    Put(book, 1, 3, markHeading);
    Put(book, 1, 7, markHeading);
    Put(book, 1, 4, QStringLiteral("CURRENT   DATE"));
    Put(book, 1, kNoteCol, QStringLiteral("COMMENTS"));
    Put(book, 2, 1, QStringLiteral("DAYS"));
    Put(book, 2, 5, QStringLiteral("DAYS"));
    Put(book, 2, 3, QStringLiteral("Exceptions"));
    Put(book, 2, 7, QStringLiteral("Exceptions"));
    Put(book, 3, 1, QStringLiteral("BEFORE"));
    Put(book, 3, 3, QStringLiteral("Marked"));
    Put(book, 3, 5, QStringLiteral("AFTER"));
    Put(book, 3, 7, QStringLiteral("Marked"));
    Put(book, 3, kNoteCol,
        day24 ? QStringLiteral("24 Hour Exception :") : QStringLiteral("7 Day Exception :"));
    for (int v = 1; v <= spec.days; ++v) {
        book.SetNumberSRC(1, kFirstListRow - 1 + v, 1, v);
        book.SetNumberSRC(1, kFirstListRow - 1 + v, 5, v);
    }
    const QStringList weeks = {QStringLiteral("1st Week"), QStringLiteral("2nd Week"),
                               QStringLiteral("3rd Week"), QStringLiteral("4th Week"),
                               QStringLiteral("5th Week"), QStringLiteral("6th Week")};
    // Captions go in column D on rows 11, 18, 25 and so on, beside offsets 7, 14, 21 and so on.
    // The 31-day lists get four captions, the last on row 32 (offset 28); the 42-day lists get
    // six, the last on row 46 (offset 42).
    for (int w = 0; w < (day24 ? 4 : 6); ++w)
        Put(book, 11 + 7 * w, 4, weeks[w]);
    const QStringList& note = day24 ? kNote24 : kNote7;
    for (int i = 0; i < note.size(); ++i)
        Put(book, kDateRow + i, kNoteCol, note[i]);

    // Both lists and the note fit the window side by side, dates whole; rows low enough that
    // the 24-hour viewer shows all its lines at once.
    book.SetSelection(1, 1, spec.lastRow, 10);
    book.SetFontSize(8);
    // Widths for columns 1-9, in order. Column 8 holds nothing and stays narrow between the after
    // list and the note.
    const int widths[] = {1408, 2048, 1792, 2560, 1280, 2048, 1792, 256, 4608};
    for (int c = 1; c <= kNoteCol; ++c)
        book.SetColumnWidthOf(c, widths[c - 1]);
    for (int row = 1; row <= spec.lastRow; ++row)
        book.SetRowHeightOf(row, 195);
    book.SetSelection(1, 1, 3, 10);
    book.SetFontBold(true);
    book.SetSelection(kFirstListRow, 3, spec.lastRow, 3);
    book.SetHAlign(3);
    book.SetSelection(kFirstListRow, 7, spec.lastRow, 7);
    book.SetHAlign(3);

    lib::SetupSheetView(book, 1);
    book.SetMinRow(1);
    book.SetMaxRow(spec.lastRow);
    book.SetMinCol(1);
    book.SetMaxCol(10);
    book.SetViewScale(100);
    // Column 10 lies inside the shown range (SetMaxCol 10) but holds nothing and is kept very
    // narrow.
    book.SetColumnWidthOf(10, 120);
    book.SetTopRow(1);
    book.SetSelection(kDateRow, kDateCol, kDateRow, kDateCol);
    book.SetActiveCell(kDateRow, kDateCol);
}

void FillExceptionSheet(sheet::Book& book, const sheet::Book& grid, int row, ExceptionKind kind) {
    const ExceptionViewerSpec spec = SpecOf(kind);
    const auto dateOf = [&](int r) { return DayRowDateText(grid, r); };
    const auto markOf = [&](int r) { return grid.TextSRC(1, r, spec.markColumn); };
    // The date cell and both list blocks are cleared over the full list length first. Otherwise a
    // mark from an earlier day would stay beside a "No Caledar" entry, since fillPair writes no
    // mark in that case.
    book.ClearRange(kDateRow, kDateCol, kDateRow, kDateCol, 3);
    const int last = kFirstListRow - 1 + spec.days;
    book.ClearRange(kFirstListRow, kBeforeDate, last, kBeforeMark, 3);
    book.ClearRange(kFirstListRow, kAfterDate, last, kAfterMark, 3);
    Put(book, kDateRow, kDateCol, dateOf(row));
    // Where the source row gives a date, the date and its mark (read as text from the spec's
    // column) are written; where it gives none, only the placeholder is written and the mark cell
    // stays cleared.
    const auto fillPair = [&](int sheetRow, int source, int dateCol, int markCol) {
        const QString date = dateOf(source);
        if (date.isEmpty()) {
            Put(book, sheetRow, dateCol, kNoCalendar);
            return;
        }
        Put(book, sheetRow, dateCol, date);
        Put(book, sheetRow, markCol, markOf(source));
    };
    // Offset v reads row - v for the before list and row + v for the after list. For row 40 with
    // 31 days, these are rows 39 down to 9 and rows 41 up to 71; no bound is applied here.
    for (int v = 1; v <= spec.days; ++v)
        fillPair(kFirstListRow - 1 + v, row - v, kBeforeDate, kBeforeMark);
    for (int v = 1; v <= spec.days; ++v)
        fillPair(kFirstListRow - 1 + v, row + v, kAfterDate, kAfterMark);
    // After the fill the sheet is scrolled back to the top and the cursor returns to D4.
    book.SetTopRow(1);
    book.SetActiveCell(kDateRow, kDateCol);
}

} // namespace workhours
