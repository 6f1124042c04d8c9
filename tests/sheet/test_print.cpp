#include "sheet/book.h"
#include "sheet/error.h"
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

using sheet::Book;
using sheet::Range;

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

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
    void SetUp() override {
        pdf = dir.filePath("out.pdf");
        sheet::setPrintHookForTests([this](QPrinter& printer) {
            ++dialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return !cancel;
        });
    }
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
        book.swapContents(fresh);
        label(1, 110, 55);
        for (int r = 1; r <= 110; ++r) {
            book.SetTextSRC(1, r, 20, QStringLiteral("E%1").arg(r));
            book.SetTextSRC(1, r, 7, QStringLiteral("E%1").arg(r));
        }
        book.SetPrintArea(c.area);
        book.SetPageFlagA(c.fitWidth);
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
    cancel = true;
    sheet::PrintBook(book, true);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

// Left edge (points) of a word on page 1, from pdftotext's word boxes; -1 when missing.
double wordLeft(const QString& pdf, const QString& word) {
    const QString html = run("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    const auto m =
        QRegularExpression("xMin=\"([0-9.]+)\"[^>]*>" + QRegularExpression::escape(word) + "<")
            .match(html);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

TEST_F(Printing, MarginsAndCentring) {
    label(1, 3, 2);
    book.SetPrintArea("$A$1:$B$3");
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

} // namespace
