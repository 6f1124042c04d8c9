#include "sheet/book.h"
#include "sheet/view/laid_out_texts.h"
#include "sheet/view/sheet_view.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <clocale>

namespace {

constexpr int kRows = 1126;
constexpr int kCols = 111;

// A grid the size of the largest table, with the formats a report gives it.
void fillFormatted(sheet::Book& book) {
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) {
            if (c % 3 == 0)
                book.SetTextSRC(1, r, c, QStringLiteral("T%1").arg(r));
            else
                book.SetNumberSRC(1, r, c, r * 0.5 + c);
        }
    book.SetSelection(1, 1, kRows, kCols);
    book.SetNumberFormat("0.0");
    book.SetBorder(1, 1, 1, 1, 1, sheet::kBlack);
    book.SetSelection(1, 1, kRows, 4);
    book.SetPattern(1, sheet::bgr(160, 224, 224), sheet::bgr(160, 224, 224));
    book.SetFontBold(true);
    book.SetActiveCell(1, 1);
}

// A full-screen grid, shown, and an image of its viewport's size to paint into.
struct ShownGrid {
    explicit ShownGrid(sheet::Book& book) : view(book) {
        view.resize(1920, 1080);
        view.show();
        QApplication::processEvents();
        image = QImage(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    void paint() {
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    sheet::SheetView view;
    QImage image;
};

void BM_PaintFullViewport(benchmark::State& state) {
    sheet::Book book;
    fillFormatted(book);
    ShownGrid grid(book);
    for (auto _ : state)
        grid.paint();
}
BENCHMARK(BM_PaintFullViewport)->Unit(benchmark::kMillisecond);

// The same with nothing laid out before: the first paint of new content.
void BM_PaintFullViewportFirstTime(benchmark::State& state) {
    sheet::Book book;
    fillFormatted(book);
    ShownGrid grid(book);
    for (auto _ : state) {
        sheet::clearLaidOutTexts();
        grid.paint();
    }
}
BENCHMARK(BM_PaintFullViewportFirstTime)->Unit(benchmark::kMillisecond);

// Three years of half-hour cells of one crew member written into a shown grid with the
// repaint switch off, then shown once.
void BM_BulkWriteThenOneRepaint(benchmark::State& state) {
    sheet::Book book;
    ShownGrid grid(book);
    double value = 0;
    for (auto _ : state) {
        book.SetRepaint(false);
        value += 1;
        for (int r = 1; r <= 3 * 366; ++r)
            for (int c = 1; c <= 60; ++c)
                book.SetNumberSRC(1, r, c, value);
        book.SetRepaint(true);
        grid.paint();
    }
}
BENCHMARK(BM_BulkWriteThenOneRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
