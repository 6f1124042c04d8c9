#include "crew_book_shape.h"

#include "sheet/formula/formula.h"
#include "sheet/formula_engine.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

using namespace bench;

// The user marks or clears one half-hour cell; the shown month's totals and the book's
// totals are read back.
void BM_PutHalfHourThenReadMonthTotals(benchmark::State& state) {
    sheet::Book book;
    buildCrewBook(book);
    (void)book.NumberSRC(1, 2, kWorkTotalCol); // everything computed once, as after a load
    int step = 0;
    for (auto _ : state) {
        const int m = step % 36;
        const int row = monthRow(m) + step % 28;
        const int col = 5 + step % 48;
        if (book.TypeSRC(1, row, col) == 0)
            book.SetTextSRC(1, row, col, QStringLiteral("X"));
        else
            book.SetTextSRC(1, row, col, QString());
        const int r0 = monthRow(m);
        double total = book.NumberSRC(1, row, 53) + book.NumberSRC(1, row, 54);
        total += book.NumberSRC(1, r0, kWorkTotalCol) + book.NumberSRC(1, r0, kRestTotalCol);
        total += book.NumberSRC(1, 1, kWorkTotalCol) + book.NumberSRC(1, 2, kWorkTotalCol);
        total += book.NumberSRC(1, 1, 84);
        benchmark::DoNotOptimize(total);
        ++step;
    }
}
BENCHMARK(BM_PutHalfHourThenReadMonthTotals)->Unit(benchmark::kMicrosecond);

// What loading a saved book costs in formulas: the day formulas of all rows read from their
// canonical text.
void BM_ParseDayFormulas(benchmark::State& state) {
    sheet::Book source;
    buildCrewBook(source);
    std::vector<std::tuple<int, int, QString>> texts;
    for (int r = 1; r <= kLastDayRow; ++r)
        for (int c = 1; c <= 110; ++c)
            if (QString f = source.FormulaSRC(1, r, c); !f.isEmpty())
                texts.emplace_back(r, c, f);
    for (auto _ : state) {
        sheet::Book book;
        for (const auto& [r, c, f] : texts)
            book.SetFormulaSRC(1, r, c, f);
        benchmark::DoNotOptimize(book.NumSheets());
    }
    state.counters["formulas"] = double(texts.size());
}
BENCHMARK(BM_ParseDayFormulas)->Unit(benchmark::kMillisecond);

void BM_FullRecalc(benchmark::State& state) {
    sheet::Book book;
    buildCrewBook(book);
    for (auto _ : state) {
        book.Recalc();
        benchmark::DoNotOptimize(book.NumberSRC(1, 1, 84));
    }
}
BENCHMARK(BM_FullRecalc)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// The formula texts alone, without putting them into cells.
void BM_ParseOnly(benchmark::State& state) {
    sheet::Book source;
    bench::buildCrewBook(source);
    std::vector<QString> texts;
    for (int r = 1; r <= bench::kLastDayRow; ++r)
        for (int c = 1; c <= 110; ++c)
            if (QString f = source.FormulaSRC(1, r, c); !f.isEmpty())
                texts.push_back(f);
    sheet::Book book;
    for (auto _ : state)
        for (const auto& f : texts)
            benchmark::DoNotOptimize(book.engine().parse(f, false, 1, 1, 1));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
