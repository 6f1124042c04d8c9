/*
 * Checks the exception sheets and windows of the input table against a calendar grid built for
 * 2019. Each sheet is filled around one day row: the chosen date, then a list of days before it
 * and a list after it, each with its marks. Entries that fall on a spare row or outside the book
 * read "No Caledar". Further tests open the two exception viewers, the guide window and the
 * calendar window, and close them by button or close box.
 */
#include "../shell/shell_fixture.h"

#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/exceptions/exception_sheet.h"
#include "workhours/exceptions/exception_viewer.h"
#include "workhours/input_table/help_sheet.h"
#include "workhours/input_table/small_windows.h"

#include <QPushButton>
#include <QTest>

namespace {

using namespace workhours;

class ExceptionSheets : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        BuildWorkBookCalendar(grid, 2019);
    }
    // List entry v sits on sheet row 4 + v. The before list defaults to column 2 and the after
    // list to column 6.
    QString before(const sheet::Book& s, int v, int c = 2) const { return s.TextSRC(1, 4 + v, c); }
    QString after(const sheet::Book& s, int v, int c = 6) const { return s.TextSRC(1, 4 + v, c); }
    sheet::Book grid;
};

TEST_F(ExceptionSheets, EarlyDaysOfTheBookHaveNoCalendarBefore) {
    sheet::Book s;
    BuildExceptionSheet(s, ExceptionKind::Day24);
    FillExceptionSheet(s, grid, 20, ExceptionKind::Day24);
    // Row 20 is 10 January 2019, so entry 9 before it is 1 January, the book's first day, and
    // entries 10 to 31 have no day to show.
    EXPECT_EQ(s.TextSRC(1, 4, 4), QStringLiteral("10/01/2019"));
    EXPECT_EQ(before(s, 9), QStringLiteral("01/01/2019"));
    for (int v = 10; v <= 31; ++v)
        EXPECT_EQ(before(s, v), QStringLiteral("No Caledar")) << v;
    EXPECT_EQ(after(s, 1), QStringLiteral("11/01/2019"));
    EXPECT_EQ(s.TextSRC(1, 1, 3), QStringLiteral("24H"));
}

TEST_F(ExceptionSheets, SpareRowsAndTheBooksEndShowNoCalendar) {
    sheet::Book s;
    BuildExceptionSheet(s, ExceptionKind::Day7);
    // 1 May 2019 follows the 30 days of April: one spare row before it.
    const int may1 = DayRowOf(2019, 2019, 5, 1);
    // Two rows up from 1 May is 30 April, because one spare row lies between. So entry 1 of the
    // before list is the spare row and entry 2 carries the X mark.
    grid.SetTextSRC(1, may1 - 2, col::Exc7DMark, QStringLiteral("X"));
    FillExceptionSheet(s, grid, may1, ExceptionKind::Day7);
    EXPECT_EQ(before(s, 1), QStringLiteral("No Caledar"));
    EXPECT_EQ(before(s, 2), QStringLiteral("30/04/2019"));
    EXPECT_EQ(before(s, 2, 3), QStringLiteral("X"));
    EXPECT_EQ(before(s, 3, 3), QString());
    EXPECT_EQ(s.NumberSRC(1, 46, 5), 42);

    const int last = DayRowOf(2019, 2021, 12, 30);
    // Refilling the same sheet at 30 December 2021 leaves only 31 December after it. That is the
    // last day of the three years the book holds, so entries 2 to 42 show no calendar.
    FillExceptionSheet(s, grid, last, ExceptionKind::Day7);
    EXPECT_EQ(after(s, 1), QStringLiteral("31/12/2021"));
    EXPECT_EQ(after(s, 2), QStringLiteral("No Caledar"));
    EXPECT_EQ(after(s, 42), QStringLiteral("No Caledar"));
    EXPECT_EQ(before(s, 2, 3), QString()); // marks of the earlier fill are gone
}

TEST_F(ExceptionSheets, ViewersCloseByTheirButtonAndCloseBox) {
    for (ExceptionKind kind : {ExceptionKind::Day24, ExceptionKind::Day7}) {
        ExceptionViewer v(kind, grid, 40);
        v.show();
        // The viewer's sheet runs to the last row its kind's spec gives. Column 9 of row 4 is the
        // note, whose right edge must lie inside the viewport.
        EXPECT_EQ(v.sheet().MaxRow(), SpecOf(kind).lastRow);
        // Both lists and the note stand side by side, with no need to scroll sideways.
        const QRect note = v.view()->cellRect(4, 9);
        EXPECT_LE(note.right(), v.view()->viewport()->width());
        QTest::mouseClick(v.exitButton(), Qt::LeftButton);
        EXPECT_FALSE(v.isVisible());
        v.show();
        v.close();
        EXPECT_FALSE(v.isVisible());
    }
}

TEST_F(ExceptionSheets, TheGuideSheetHoldsItsTextsAndTakesNoInput) {
    Help1 help;
    const sheet::Book& s = help.sheet();
    EXPECT_EQ(s.TextSRC(1, 1, 1), QStringLiteral(" Crew Working Input Rest Table"));
    EXPECT_EQ(s.TextSRC(1, 37, 2),
              QStringLiteral("- Use [ Delete button ]  or  [ Backspace button ] at Duties Column "
                             "to clear the whore Day row."));
    EXPECT_EQ(s.TextSRC(1, 15, 20), QStringLiteral("<6H / <10H"));
    // The guide sheet holds two objects and is disabled. The click and the key press below change
    // no text and leave the cursor in column 32.
    EXPECT_EQ(s.ObjectCount(), 2);
    EXPECT_FALSE(s.Enabled());
    help.show();
    QTest::mouseClick(help.view()->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    QTest::keyClick(help.view(), Qt::Key_A);
    EXPECT_EQ(s.TextSRC(1, 1, 1), QStringLiteral(" Crew Working Input Rest Table"));
    EXPECT_EQ(s.Col(), 32);
    QTest::mouseClick(help.exitButton(), Qt::LeftButton);
    EXPECT_FALSE(help.isVisible());

    // The grid cannot be scrolled, so the whole guide stands inside it.
    const QRect corner = help.view()->cellRect(40, 28);
    EXPECT_LE(corner.right(), help.view()->viewport()->width());
    EXPECT_LE(corner.bottom(), help.view()->viewport()->height());

    Kalendar calendar;
    calendar.show();
    calendar.close();
    EXPECT_FALSE(calendar.isVisible());
}

} // namespace
