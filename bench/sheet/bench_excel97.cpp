// Writing a department's month as an Excel 97 workbook: four sheets of 31 crew record blocks,
// 110 rows by 55 columns each, with the record form's formats.
#include "sheet/book.h"
#include "sheet/excel97_writer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Each sheet holds 31 × 110 = 3410 rows. Column 55 is BC, which gives the print area
// $A$1:$BC$3410.
constexpr int kSheets = 4;
constexpr int kBlocks = 31;
constexpr int kBlockRows = 110;
constexpr int kBlockCols = 55;

// Takes the style by value and returns the copy with thin black lines on all four sides.
sheet::Style bordered(sheet::Style s) {
    s.left = s.right = s.top = s.bottom = {sheet::BorderStyle::Thin, sheet::kBlack};
    return s;
}

void fillBlock(sheet::Book& book, int sheetNo, int block, const sheet::Style* styles) {
    // Block b starts at row b × 110 + 1: block 0 at row 1, block 1 at row 111.
    const int top = block * kBlockRows;
    book.SetTextSRC(sheetNo, top + 1, 1, QStringLiteral("Record of hours of rest"));
    book.SetCellStyle(sheetNo, top + 1, 1, styles[0]);
    book.SetTextSRC(sheetNo, top + 3, 2, QStringLiteral("Crew member %1").arg(block + 1));
    book.SetTextSRC(sheetNo, top + 3, 30, QStringLiteral("Rank %1").arg(block % 7));
    // Rows 6 to 96 give 91 day rows. Column 1 cycles through 1 to 31, so row 37 starts again at 1.
    for (int r = 6; r <= 96; ++r) {
        const int row = top + r;
        book.SetNumberSRC(sheetNo, row, 1, (r - 6) % 31 + 1);
        for (int c = 2; c <= 49; ++c) {
            // Work half-hours marked with 1 on a filled cell, rest ones left blank.
            const bool work = ((c + r + block) % 48) < 20;
            if (work)
                book.SetNumberSRC(sheetNo, row, c, 1);
            book.SetCellStyle(sheetNo, row, c, styles[work ? 1 : 2]);
        }
        for (int c = 50; c <= kBlockCols; ++c) {
            // Columns 50 to 55 get 10.5, 10.75 and so on up to 11.75.
            book.SetNumberSRC(sheetNo, row, c, 10.5 + (c - 50) * 0.25);
            book.SetCellStyle(sheetNo, row, c, styles[3]);
        }
    }
    // Remarks fill rows 100 to 110; rows 97 to 99 stay empty.
    for (int r = 100; r <= kBlockRows; ++r)
        book.SetTextSRC(sheetNo, top + r, 2, QStringLiteral("Remark %1 of %2").arg(r).arg(block));
    // Selection and merging act on the current sheet, so SetSheet must come first. Row 1 of the
    // block is merged across all 55 columns.
    book.SetSheet(sheetNo);
    book.SetSelection(top + 1, 1, top + 1, kBlockCols);
    book.SetMergeCells(true);
    book.SetRowHeightOf(top + 1, 400);
}

const sheet::Book& departmentMonth() {
    // Built once on first use and never freed, so every benchmark run writes the same book without
    // rebuilding it.
    static sheet::Book* book = [] {
        auto* b = new sheet::Book;
        b->SetRepaint(false);
        b->SetNumSheets(kSheets);
        sheet::Style title;
        title.font.bold = true;
        title.font.size = 14;
        title.hAlign = sheet::HAlign::CenterAcross;
        sheet::Style work = bordered({});
        work.pattern = 1;
        work.patternFg = sheet::bgr(255, 204, 153);
        work.hAlign = sheet::HAlign::Center;
        const sheet::Style rest = bordered({});
        sheet::Style total = bordered({});
        total.numberFormat = QStringLiteral("0.0");
        total.font.color = sheet::bgr(0, 0, 128);
        // The order must match the indexes fillBlock uses: 0 title, 1 work, 2 rest, 3 total.
        const sheet::Style styles[] = {title, work, rest, total};
        for (int s = 1; s <= kSheets; ++s) {
            b->SetSheetName(s, QStringLiteral("Dept %1").arg(s));
            for (int block = 0; block < kBlocks; ++block)
                fillBlock(*b, s, block, styles);
            // Runs after fillBlock, whose SetSheet(s) left sheet s current.
            b->SetColumnWidthRange(2, 49, 400);
            b->SetPrintArea(QStringLiteral("$A$1:$BC$%1").arg(kBlocks * kBlockRows));
        }
        // Makes sheet 1 current again after the build loop.
        b->SetSheet(1);
        return b;
    }();
    return *book;
}

void BM_WriteDepartmentMonth(benchmark::State& state) {
    const sheet::Book& book = departmentMonth();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("month.xls"));
    // Each iteration overwrites the same file; its size is read once after the loop.
    for (auto _ : state)
        sheet::writeExcel97(book, path);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_WriteDepartmentMonth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Only a core application is created; no GUI is set up.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
