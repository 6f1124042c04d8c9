/*
 * Prints a book's print ranges. PrintBook refuses a look, sets up a high-resolution QPrinter from
 * the book's page set-up, and lets the dialog or the test hook cancel. printBookTo then plans the
 * pages with planPrint and paints them one by one. Pages are laid out in 96 dpi logical pixels,
 * and the painter is scaled by the printer's logical dpi and the plan's scale, so screen and paper
 * share one layout. Two function-local statics, the test hook and the fits vector, are shared by
 * every printout.
 */
#include "sheet/view/print_book.h"

#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/view/cell_painter.h"
#include "sheet/view/print_layout.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <limits>
#include <vector>

namespace sheet {

namespace {

std::function<bool(QPrinter&)>& printHook() {
    static std::function<bool(QPrinter&)> hook;
    return hook;
}

// The vector is not owned here; the test that sets it keeps it alive until it resets it to null.
std::vector<CellTextFit>*& printFits() {
    static std::vector<CellTextFit>* fits = nullptr;
    return fits;
}

// Codes 1 and 5 pick Letter and Legal; every other code, 0 included, prints on A4.
QPageSize::PageSizeId paperSize(int code) {
    switch (code) {
    case 1:
        return QPageSize::Letter;
    case 5:
        return QPageSize::Legal;
    default:
        return QPageSize::A4;
    }
}

void applyPageSetup(QPrinter& printer, const PageSetup& page) {
    printer.setPageSize(QPageSize(paperSize(page.paper)));
    printer.setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(
        QMarginsF(page.leftMargin, page.topMargin, page.rightMargin, page.bottomMargin),
        QPageLayout::Inch);
    printer.setColorMode(page.blackAndWhite ? QPrinter::GrayScale : QPrinter::Color);
}

// The columns start after the row heading strip. A block of repeated title rows comes first when
// the page has one, then the page's own rows. The limit is unbounded because planPrint already
// sized the page.
void paintPage(QPainter& painter, const Book& book, const PrintPlan& plan, const PrintPage& page,
               const PageSetup& setup, QSizeF printable, double unitsPerPixel) {
    const SheetData& sheet = book.sheetData(page.sheet);
    const SheetGeometry g(sheet, 1.0);
    constexpr double kUnbounded = std::numeric_limits<double>::max();
    const Axis cols =
        layoutColumns(g, page.cells.col1, page.cells.col2, plan.headingWidth, kUnbounded);
    // The rows to repeat come first, then the page's own rows below them.
    std::vector<Axis> blocks;
    double top = plan.headingHeight;
    if (page.titleFirstRow > 0) {
        blocks.push_back(layoutRows(g, page.titleFirstRow, page.titleLastRow, top, kUnbounded));
        top = blocks.back().end();
    }
    blocks.push_back(layoutRows(g, page.cells.row1, page.cells.row2, top, kUnbounded));
    const double width = cols.end(), height = blocks.back().end();
    // printable is in unscaled 96 dpi pixels, and dividing by the scale gives the room in layout
    // units. A printable width of 720 at scale 0.5 gives 1440 units, so a page 1000 wide that is
    // centred moves right by 220.
    const double room = 1.0 / plan.scale;
    const double dx = setup.centerH ? std::max(0.0, (printable.width() * room - width) / 2) : 0;
    const double dy = setup.centerV ? std::max(0.0, (printable.height() * room - height) / 2) : 0;
    // Reset first, so the scale and shift of the previous page do not add up.
    painter.resetTransform();
    // unitsPerPixel turns 96 dpi pixels into printer units: at 1200 dpi it is 12.5.
    painter.scale(unitsPerPixel * plan.scale, unitsPerPixel * plan.scale);
    painter.translate(dx, dy);
    GridPaintOptions options;
    options.gridLines = setup.gridlines;
    options.fits = printFits();
    for (const Axis& rows : blocks)
        paintCells(painter, book, page.sheet, rows, cols, options);
    // Headings are drawn after the cells, over them, at zoom 1 because the painter already carries
    // the scale. Each row block gets its own row headings, so repeated title rows show their own
    // numbers.
    if (setup.headings) {
        const Style* style =
            book.HasHeadingStyle(page.sheet) ? &book.HeadingStyle(page.sheet) : nullptr;
        paintColumnHeadings(painter, sheet, style, cols, 0, plan.headingHeight, 1.0);
        for (const Axis& rows : blocks)
            paintRowHeadings(painter, sheet, style, rows, 0, plan.headingWidth, 1.0);
        paintHeadingCorner(painter, style, QRectF(0, 0, plan.headingWidth, plan.headingHeight));
    }
}

} // namespace

void setPrintHookForTests(std::function<bool(QPrinter&)> hook) {
    printHook() = std::move(hook);
}

void setPrintFitsForTests(std::vector<CellTextFit>* fits) {
    printFits() = fits;
}

void printBookTo(const Book& book, QPrinter& printer) {
    book.RefuseLook(err::PrintFailed);
    const auto ranges = book.PrintRanges();
    const PageSetup& setup = book.Page();
    // The paint rectangle inside the margins, in inches, times 96 gives 96 dpi pixels: 8 inches
    // wide becomes 768.
    const QSizeF printable = printer.pageLayout().paintRect(QPageLayout::Inch).size() * 96.0;
    const PrintPlan plan = planPrint(book, ranges, setup, printable);
    if (plan.pages.empty())
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(err::PrintFailed, QStringLiteral("The printer could not be opened"));
    const double unitsPerPixel = printer.logicalDpiX() / 96.0;
    for (std::size_t i = 0; i < plan.pages.size(); ++i) {
        // Every page but the first starts with newPage. On failure the painter is ended before the
        // throw.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            throw Error(err::PrintFailed, QStringLiteral("The printer refused a new page"));
        }
        paintPage(painter, book, plan, plan.pages[i], setup, printable, unitsPerPixel);
    }
    if (!painter.end())
        throw Error(err::PrintFailed, QStringLiteral("The printout could not be finished"));
}

void PrintBook(Book& book, bool showDialog, QWidget* parent) {
    // Before the dialog: a look is never printed.
    book.RefuseLook(err::PrintFailed);
    // With nothing to print, no dialog is shown and nothing is reported.
    if (book.PrintRanges().empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    applyPageSetup(printer, book.Page());
    bool go = true;
    // A set hook takes precedence over the dialog and runs even when showDialog is false.
    if (printHook()) {
        go = printHook()(printer);
    } else if (showDialog) {
        QPrintDialog dialog(&printer, parent);
        go = dialog.exec() == QDialog::Accepted;
    }
    if (go)
        printBookTo(book, printer);
}

} // namespace sheet
