// The grid's report of how each text in view shows: the same decision that draws "#"s and
// cuts texts off, asked without looking at pixels.
#include "view_fixture.h"

#include <QFontInfo>

#include <algorithm>

namespace {

class TextFitTest : public ViewFixture {
protected:
    // The fit of a cell's text, or a fit of row 0 when the grid drew nothing there.
    sheet::CellTextFit fitOf(int row, int col) const {
        const std::vector<sheet::CellTextFit> fits = view->textFitsInView();
        const auto it = std::find_if(fits.begin(), fits.end(), [&](const sheet::CellTextFit& f) {
            return f.row == row && f.col == col;
        });
        return it != fits.end() ? *it : sheet::CellTextFit{};
    }
};

TEST_F(TextFitTest, NumbersTurnIntoHashesAndTextsAreCutOnlyWhereTheyHaveNoRoom) {
    sheet::Book& b = *book;
    b.SetColumnWidthRange(1, 6, 3 * 256);
    b.SetNumberSRC(1, 1, 1, 7);              // fits
    b.SetNumberSRC(1, 2, 1, 123456789);      // too wide: "#"s
    b.SetTextSRC(1, 3, 1, "A long heading"); // spreads over empty neighbours
    b.SetTextSRC(1, 4, 1, "A long heading"); // a neighbour holds a value: cut
    b.SetNumberSRC(1, 4, 2, 1);
    b.SetTextSRC(1, 5, 1, "A long heading merged"); // a merged range does not spread
    b.SetSelection(5, 1, 5, 2);
    b.SetMergeCells(true);
    b.SetTextSRC(1, 6, 1, "a b c d e f g h i j"); // wraps below its row
    b.SetSelection(6, 1, 6, 1);
    b.SetWordWrap(true);
    QApplication::processEvents();

    struct Case {
        int row;
        bool hashed, cutAcross, cutDown;
    };
    for (const Case& c :
         {Case{1, false, false, false}, Case{2, true, false, false}, Case{3, false, false, false},
          Case{4, false, true, false}, Case{5, false, true, false}, Case{6, false, false, true}}) {
        SCOPED_TRACE(c.row);
        const sheet::CellTextFit fit = fitOf(c.row, 1);
        ASSERT_EQ(fit.row, c.row);
        EXPECT_EQ(fit.hashed, c.hashed);
        EXPECT_EQ(fit.cutAcross, c.cutAcross);
        EXPECT_EQ(fit.cutDown, c.cutDown);
    }
    EXPECT_EQ(fitOf(2, 1).text, "123456789");
}

// Empty cells are room only where the grid shows them: not past its last usable column, and
// not past the edge of its viewport.
TEST_F(TextFitTest, ATextSpreadsOnlyIntoCellsTheGridShows) {
    sheet::Book& b = *book;
    b.SetColumnWidthRange(1, 4, 14 * 256);
    const QString rank = QStringLiteral("ELECTRO-TECH OFFICER");
    b.SetTextSRC(1, 1, 3, rank); // room in the empty column 4
    b.SetTextSRC(1, 2, 4, rank); // column 5 lies past the usable area
    b.SetTextSRC(1, 3, 1, QStringLiteral("short"));
    b.SetMaxCol(4);
    QApplication::processEvents();
    EXPECT_TRUE(fitOf(1, 3).whole());
    EXPECT_TRUE(fitOf(2, 4).cutAcross);

    // A viewport that ends inside column 4.
    view->resize(view->cellRect(1, 4).left() + 20 + view->width() - view->viewport()->width(),
                 view->height());
    QApplication::processEvents();
    EXPECT_TRUE(fitOf(1, 3).cutAcross);
    EXPECT_TRUE(fitOf(3, 1).whole());
}

TEST_F(TextFitTest, OnlyCellsInViewAreReported) {
    book->SetTextSRC(1, 1, 1, "shown");
    book->SetTextSRC(1, 500, 1, "below the view");
    QApplication::processEvents();
    EXPECT_EQ(fitOf(1, 1).row, 1);
    EXPECT_EQ(fitOf(500, 1).row, 0);
}

} // namespace

namespace {

// The faces the windows were laid out for draw in the face with Arial's widths (scripts/bootstrap
// installs it), and the windows' own texts default to it at 8 points.
TEST(DesignFonts, DesignedFacesDrawWithArialsWidths) {
    for (const char* name : {"Arial", "Tahoma", "MS Sans Serif"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(name), 8)).family(), "Liberation Sans");
    }
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Liberation Sans");
    EXPECT_EQ(QApplication::font().pointSize(), 8);
}

} // namespace
