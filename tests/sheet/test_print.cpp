/*
 * Checks printing end to end and the page plan behind it. The Printing fixture installs a print
 * hook that replaces the dialog: it counts each call, sends output to a PDF in a temporary folder,
 * and lets printing go on unless cancel is set. TearDown removes the hook. Tests fill the
 * fixture's book, call PrintBook, and inspect the PDF through pdfinfo and pdftotext. The PrintPlan
 * tests call planPrint directly with a printable size and compare the cells each page receives.
 */
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/values_read.h"
#include "sheet/view/print_book.h"
#include "sheet/view/print_layout.h"
#include "sheet/view/sheet_geometry.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

using sheet::Book;
using sheet::Range;

namespace {

// Waits at most 30 seconds and returns only standard output, decoded as UTF-8; a missing tool
// yields an empty string, which makes pageCount return -1 and the text checks fail.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads pdfinfo's "Pages:" line; -1 when there is none, so a missing or unreadable PDF fails the
// callers' equality checks.
int pageCount(const QString& pdf) {
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pageText(const QString& pdf, int page) {
    return run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

// Prints through the test hook into a PDF file in a fresh folder.
class Printing : public ::testing::Test {
protected:
    // The hook's result stands for the dialog's answer, so setting cancel makes PrintBook act as
    // if the dialog were dismissed.
    void SetUp() override {
        pdf = dir.filePath("out.pdf");
        sheet::setPrintHookForTests([this](QPrinter& printer) {
            ++dialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return !cancel;
        });
    }
    // An empty function removes the hook, so the lambda that captures this fixture is never called
    // after the fixture is gone.
    void TearDown() override { sheet::setPrintHookForTests({}); }

    // Labels every row of a block: "R<row>" in its first column, "E<row>" in its last.
    void label(int r1, int r2, int lastCol) {
        for (int r = r1; r <= r2; ++r) {
            book.SetTextSRC(1, r, 1, QStringLiteral("R%1").arg(r));
            book.SetTextSRC(1, r, lastCol, QStringLiteral("E%1").arg(r));
        }
    }

    QTemporaryDir dir;
    QString pdf;
    Book book;
    int dialogs = 0;
    bool cancel = false;
};

struct AreaCase {
    const char* area;
    bool fitWidth;
    int pages;
    std::vector<std::pair<int, const char*>> onPage; // page, text expected there
};

TEST_F(Printing, PrintAreasOfTheReports) {
    const AreaCase cases[] = {
        {"Sheet1!$A$1:$T$44", true, 1, {{1, "R1"}, {1, "E44"}}},
        {"Sheet1!$A$1:$BC$45,$A$51:$BC$106",
         true,
         2,
         {{1, "R1"}, {1, "E45"}, {2, "R51"}, {2, "E106"}}},
        {"Sheet1!$A$1:$BC$61", true, 1, {{1, "R1"}, {1, "E61"}}},
        {"Sheet1!$A$1:$G$42", false, 1, {{1, "R1"}, {1, "E42"}}},
    };
    for (const AreaCase& c : cases) {
        Book fresh;
        // Swapping in a fresh Book clears the previous case's cells and settings, so each case
        // starts from an empty sheet.
        book.swapContents(fresh);
        label(1, 110, 55);
        // Columns 7 (G) and 20 (T) also get the E label, as column 55 (BC) does through label, so
        // every area's last column holds E<row>.
        for (int r = 1; r <= 110; ++r) {
            book.SetTextSRC(1, r, 20, QStringLiteral("E%1").arg(r));
            book.SetTextSRC(1, r, 7, QStringLiteral("E%1").arg(r));
        }
        book.SetPrintArea(c.area);
        book.SetPageFlagA(c.fitWidth);
        // Removing the old PDF keeps an earlier case's file from passing the page count if this
        // print writes nothing.
        QFile::remove(pdf);
        sheet::PrintBook(book, true);
        ASSERT_EQ(pageCount(pdf), c.pages) << c.area;
        for (const auto& [page, text] : c.onPage)
            EXPECT_TRUE(pageText(pdf, page).contains(QString::fromUtf8(text)))
                << c.area << ": " << text << " on page " << page;
    }
}

TEST_F(Printing, LongRangeSplitsBetweenWholeRows) {
    label(1, 200, 3);
    book.SetPrintArea("$A$1:$C$200");
    sheet::PrintBook(book, true);
    const int pages = pageCount(pdf);
    ASSERT_GE(pages, 3);
    EXPECT_EQ(dialogs, 1);
    // Every row is printed exactly once, on consecutive pages in order.
    int expectedFirst = 1;
    // Each page must show the row after the previous page's last row, and the inner loop extends
    // over the rows that follow on it. The trailing newline keeps R1 from matching inside R12.
    // Ending at 201 means rows 1 to 200 all appeared, in order.
    for (int p = 1; p <= pages; ++p) {
        const QString text = pageText(pdf, p);
        EXPECT_TRUE(text.contains(QStringLiteral("R%1\n").arg(expectedFirst)))
            << "page " << p << " starts with row " << expectedFirst;
        int last = expectedFirst;
        while (last < 200 && text.contains(QStringLiteral("R%1\n").arg(last + 1)))
            ++last;
        expectedFirst = last + 1;
    }
    EXPECT_EQ(expectedFirst, 201);
}

TEST_F(Printing, CancelledDialogPrintsNothing) {
    label(1, 5, 2);
    // The hook still runs once but refuses, so no PDF file may appear.
    cancel = true;
    sheet::PrintBook(book, true);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

// Left edge (points) of a word on page 1, from pdftotext's word boxes; -1 when missing.
double wordLeft(const QString& pdf, const QString& word) {
    const QString html = run("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    // With -bbox, pdftotext writes each word as an element with box attributes; the regex takes
    // the xMin of the first element whose text is exactly the word.
    const auto m =
        QRegularExpression("xMin=\"([0-9.]+)\"[^>]*>" + QRegularExpression::escape(word) + "<")
            .match(html);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

TEST_F(Printing, MarginsAndCentring) {
    label(1, 3, 2);
    book.SetPrintArea("$A$1:$B$3");
    // The test expects the first margin to be the left one, in inches: 0.5 puts R1 near 36 points,
    // and 2 puts it near 144, each within 6 points.
    book.SetPrintMargins(0.5, 0.5, 1, 1);
    sheet::PrintBook(book, true);
    const double plain = wordLeft(pdf, "R1");
    EXPECT_NEAR(plain, 0.5 * 72, 6) << "the grid starts at the left margin";
    book.SetPrintMargins(2, 0.5, 1, 1);
    sheet::PrintBook(book, true);
    EXPECT_NEAR(wordLeft(pdf, "R1"), 2 * 72, 6);
    book.SetPageFlagB(true);
    sheet::PrintBook(book, true);
    EXPECT_GT(wordLeft(pdf, "R1"), 2 * 72 + 50) << "centred across the page";
}

TEST_F(Printing, PaperAndOrientationFromThePageSetup) {
    label(1, 5, 2);
    book.SetColText(1, "No.");
    book.PageSetupOf(1).paper = 1;
    book.PageSetupOf(1).landscape = true;
    book.PageSetupOf(1).headings = true;
    book.PageSetupOf(1).gridlines = true;
    sheet::PrintBook(book, false);
    const QString info = run("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+792 x 612 pts")))
        << info.toStdString();
    const QString text = pageText(pdf, 1);
    EXPECT_TRUE(text.contains("R5"));
    EXPECT_TRUE(text.contains("No.")) << "headings printed with the sheet's own texts";
}

TEST_F(Printing, UnwritablePrinterIsAnError) {
    label(1, 5, 2);
    // This hook replaces the fixture's own and names a file in a folder that does not exist, so
    // writing the PDF cannot succeed.
    sheet::setPrintHookForTests([this](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("missing/folder/out.pdf"));
        return true;
    });
    try {
        sheet::PrintBook(book, true);
        FAIL() << "no error";
    } catch (const sheet::Error& e) {
        EXPECT_EQ(e.number(), sheet::err::PrintFailed);
    }
}

// The words of a page with their top edges (points), from pdftotext's word boxes.
std::vector<std::pair<QString, double>> pageWords(const QString& pdf, int page) {
    const QString p = QString::number(page);
    const QString html = run("pdftotext", {"-bbox", "-f", p, "-l", p, pdf, "-"});
    std::vector<std::pair<QString, double>> words;
    // Words come back in pdftotext's order, each paired with its yMin, which is the word's top
    // edge.
    auto it = QRegularExpression("yMin=\"([0-9.]+)\"[^>]*>([^<]*)<").globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        words.emplace_back(m.captured(2), m.captured(1).toDouble());
    }
    return words;
}

// Rows to repeat: every page that begins below them carries them at its top, above its own
// rows, and no row of the print area is lost or printed twice; the page that holds them
// prints them once.
TEST_F(Printing, RowsToRepeatBeginEveryPage) {
    struct Case {
        const char* name;
        const char* area;
        int lastCol;
        std::vector<std::pair<int, int>> ranges;
    };
    const Case cases[] = {
        {"one long range", "$A$1:$C$150", 3, {{1, 150}}},
        {"ranges on pages of their own",
         "$A$1:$C$45,$A$46:$C$85,$A$86:$C$105",
         3,
         {{1, 45}, {46, 85}, {86, 105}}},
        {"a range that starts below the titles", "$A$10:$C$90", 3, {{10, 90}}},
        {"pages across too", "$A$1:$N$120", 14, {{1, 120}}},
    };
    const QRegularExpression rowWord("^([RE])(\\d+)$");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Book fresh;
        book.swapContents(fresh);
        label(1, 150, c.lastCol);
        // MARCH and DECK sit in column B; HOURS replaces row 3's E label in the last column, which
        // puts it only on the right-hand pages in the 14-column case.
        book.SetTextSRC(1, 1, 2, "MARCH");
        book.SetTextSRC(1, 2, 2, "DECK");
        book.SetTextSRC(1, 3, c.lastCol, "HOURS");
        book.SetPrintArea(c.area);
        book.SetPrintTitleRows(1, 3);
        QFile::remove(pdf);
        sheet::PrintBook(book, true);
        const int pages = pageCount(pdf);
        ASSERT_GE(pages, 2);
        // Only R labels of non-title rows are counted, so repeated titles never count as rows
        // printed twice.
        std::map<int, int> printed; // row of column A -> times printed
        for (int p = 1; p <= pages; ++p) {
            SCOPED_TRACE(p);
            std::map<QString, int> count;
            double titlesEnd = 0, bodyStart = 1e9;
            for (const auto& [word, top] : pageWords(pdf, p)) {
                ++count[word];
                const auto m = rowWord.match(word);
                // A title word is one of the three words or a label of rows 1 to 3. titlesEnd is
                // the largest top among titles, and bodyStart is the smallest top among other row
                // labels.
                const bool title = word == "MARCH" || word == "DECK" || word == "HOURS" ||
                                   (m.hasMatch() && m.captured(2).toInt() <= 3);
                if (title)
                    titlesEnd = std::max(titlesEnd, top);
                else if (m.hasMatch())
                    bodyStart = std::min(bodyStart, top);
                if (m.hasMatch() && m.captured(1) == "R" && !title)
                    ++printed[m.captured(2).toInt()];
            }
            // A page with R1 belongs to the left strip of columns. In the 14-column case the other
            // pages hold the right strip, where E1 stands for the titles.
            const bool leftHalf = count.count("R1") > 0;
            if (leftHalf) {
                EXPECT_EQ(count["R1"], 1);
                EXPECT_EQ(count["MARCH"], 1);
                EXPECT_EQ(count["DECK"], 1);
            } else {
                EXPECT_EQ(count["E1"], 1) << "the titles in the columns of the page";
            }
            EXPECT_EQ(count["HOURS"], leftHalf && c.lastCol > 3 ? 0 : 1);
            EXPECT_LT(titlesEnd, bodyStart) << "the titles stand above the page's rows";
        }
        std::map<int, int> expected;
        // Rows 1 to 3 are titles, so the expected rows start at 4; for the area from row 10 they
        // start at 10.
        for (const auto& [first, last] : c.ranges)
            for (int r = std::max(first, 4); r <= last; ++r)
                expected[r] = 1;
        EXPECT_EQ(printed, expected);
    }
}

// Rows to repeat take their room from each page below them; rows too tall to leave a page
// any room are not repeated.
TEST(PrintPlan, RowsToRepeatTakeTheirRoomFromEachPage) {
    Book book;
    const QSizeF page(300, 10 * 17 + 1); // 10 rows of the default height
    book.SetPrintTitleRows(1, 2);
    // The page holds 171 units, ten 17-unit rows. The first page contains the titles itself, so it
    // reports titleFirstRow 0 for rows 1 to 10. Later pages give 34 units to the two titles and
    // fit 8 rows in the remaining 137: rows 11 to 18, 19 to 26, and 27 to 30.
    auto plan = sheet::planPrint(book, {{1, Range{1, 1, 30, 2}}}, book.Page(), page);
    std::vector<std::tuple<int, int, int>> got; // first row, last row, first title row
    for (const auto& p : plan.pages)
        got.emplace_back(p.cells.row1, p.cells.row2, p.titleFirstRow);
    const std::vector<std::tuple<int, int, int>> want = {
        {1, 10, 0}, {11, 18, 1}, {19, 26, 1}, {27, 30, 1}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(plan.pages.back().titleLastRow, 2);
    // Eleven title rows need 187 units, more than the page, so they are not repeated.
    book.SetPrintTitleRows(1, 11);
    plan = sheet::planPrint(book, {{1, Range{1, 1, 30, 2}}}, book.Page(), page);
    ASSERT_EQ(plan.pages.size(), 3u);
    EXPECT_EQ(plan.pages[1].titleFirstRow, 0);
    book.SetPrintTitleRows(0, 0);
    EXPECT_FALSE(book.Page().hasTitleRows());
    // Row 0, a last row before the first, and row 65537 are each refused.
    for (auto [first, last] : {std::pair{0, 3}, std::pair{5, 4}, std::pair{1, 65537}})
        EXPECT_THROW(book.SetPrintTitleRows(first, last), sheet::Error);
}

TEST(PrintPlan, PagesDownThenAcrossWithinThePrintableSize) {
    Book book;
    // 10 rows and 3 columns fit on the page.
    const double colWidth =
        std::round(sheet::SheetGeometry::columnPixels(sheet::kDefaultColumnWidth));
    const QSizeF page(3 * colWidth + 1, 10 * 17 + 1);
    sheet::PageSetup setup;
    auto plan = sheet::planPrint(book, {{1, Range{1, 1, 25, 5}}}, setup, page);
    std::vector<Range> got;
    for (const auto& p : plan.pages)
        got.push_back(p.cells);
    const std::vector<Range> want = {{1, 1, 10, 3}, {11, 1, 20, 3}, {21, 1, 25, 3},
                                     {1, 4, 10, 5}, {11, 4, 20, 5}, {21, 4, 25, 5}};
    EXPECT_EQ(got, want);
    setup.fitWidth = 1;
    // Fitting five columns into three columns' width gives a scale of about 0.6, so about 16 rows
    // fit and 25 rows need two pages.
    plan = sheet::planPrint(book, {{1, Range{1, 1, 25, 5}}}, setup, page);
    EXPECT_EQ(plan.pages.size(), 2u) << "one page wide, two down at the smaller scale";
    EXPECT_LT(plan.scale, 1.0);
    book.SetColHidden(2, true);
    setup.fitWidth = 0;
    plan = sheet::planPrint(book, {{1, Range{1, 1, 10, 5}}}, setup, page);
    ASSERT_FALSE(plan.pages.empty());
    EXPECT_EQ(plan.pages.front().cells, (Range{1, 1, 10, 4})) << "a hidden column takes no room";
}

} // namespace

namespace {

// Not a check: a printout for people to look at, when SHEET_PRINT_SAMPLE names a PDF file.
TEST(PrintSample, FormattedSheet) {
    const QString out = qEnvironmentVariable("SHEET_PRINT_SAMPLE");
    if (out.isEmpty())
        GTEST_SKIP();
    Book book;
    book.SetTextSRC(1, 1, 1, "Hours of rest - monthly record");
    book.SetSelection(1, 1, 1, 6);
    book.SetHAlign(7);
    book.SetFontBold(true);
    book.SetFontSize(14);
    book.SetRowHeightOf(1, 400);
    for (int c = 1; c <= 6; ++c)
        book.SetTextSRC(1, 3, c, QStringLiteral("Head %1").arg(c));
    book.SetSelection(3, 1, 3, 6);
    book.SetPattern(1, sheet::bgr(160, 224, 224), sheet::bgr(160, 224, 224));
    book.SetBorder(1, 1, 1, 1, 1, sheet::kBlack);
    for (int r = 4; r <= 30; ++r)
        for (int c = 1; c <= 6; ++c)
            book.SetNumberSRC(1, r, c, r * 0.5 + c);
    book.SetSelection(4, 1, 30, 6);
    book.SetNumberFormat("0.0");
    book.SetBorder(2, -1, -1, -1, 1, sheet::bgr(128, 128, 128));
    book.SetPrintArea("$A$1:$F$30");
    book.PageSetupOf(1).centerH = true;
    sheet::setPrintHookForTests([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        return true;
    });
    sheet::PrintBook(book, true);
    sheet::setPrintHookForTests({});
}

// A look at a workbook holds only some of its cells: it is refused before any dialog, and
// never painted.
TEST_F(Printing, ALookIsNeverPrinted) {
    book.SetTextSRC(1, 1, 1, QStringLiteral("kept"));
    book.SetTextSRC(1, 1, 2, QStringLiteral("left out"));
    const QString path = dir.filePath("book.c01");
    book.Write(path, sheet::kFileTypeOwn);
    static const sheet::CellsToKeep columnA{.sheet = 1, .wholeRows = 0, .columns = {1}};
    const sheet::ValuesRead look = sheet::ReadValues(path, book.locale(), columnA);
    try {
        // The refusal must come before the hook is called, which dialogs staying 0 confirms.
        sheet::PrintBook(*look.book, true);
        ADD_FAILURE() << "a look was printed";
    } catch (const sheet::Error& e) {
        EXPECT_EQ(e.number(), sheet::err::PrintFailed);
    }
    EXPECT_EQ(dialogs, 0);
    // printBookTo takes a printer without any dialog; it must refuse as well and leave no PDF
    // behind.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    EXPECT_THROW(sheet::printBookTo(*look.book, printer), sheet::Error);
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
