/*
 * Measures the crew book in the program's own file format: writing it to disk, encoding it to
 * bytes with no disk involved, reading it back, copying each cell into another book, and the
 * memory that one loaded book takes. The fixture's crew book is written once into a shared
 * temporary folder, and the read, copy and memory benchmarks reuse that file. Memory figures come
 * from /proc/self/statm and glibc's mallinfo2 and malloc_trim, so these figures need Linux with
 * glibc.
 */
#include "crew_book_fixture.h"

#include "sheet/book.h"
#include "sheet/io/native_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

using sheet::Book;

namespace {

const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// A written crew book, made once.
QString crewBookFile() {
    // Built on the first call only, as a function-local static. Later calls return the same file
    // without writing it again.
    static const QString path = [] {
        Book b;
        crewbook::buildCrewBook(b);
        const QString p = folder().filePath(QStringLiteral("crew.vts"));
        b.Write(p, sheet::kFileTypeOwn);
        return p;
    }();
    return path;
}

// The second field of statm is the count of resident pages. It is multiplied by the page size and
// divided by 2^20: 25600 pages of 4096 bytes give 100 MB. If the file cannot be opened, or has
// fewer than two fields, the result is 0.
double residentMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1 << 20)
                             : 0;
}

double heapMegabytes() {
    // uordblks counts the bytes that malloc currently has handed out, so this is live heap rather
    // than resident memory.
    return double(mallinfo2().uordblks) / (1 << 20);
}

void BM_OwnFormatWrite(benchmark::State& state) {
    Book b;
    crewbook::buildCrewBook(b);
    const QString path = folder().filePath(QStringLiteral("write.vts"));
    // Each iteration overwrites the same file, so the size read after the loop is that of one
    // write.
    for (auto _ : state)
        b.Write(path, sheet::kFileTypeOwn);
    state.counters["file_kB"] = double(QFileInfo(path).size()) / 1024;
}
BENCHMARK(BM_OwnFormatWrite)->Unit(benchmark::kMillisecond);

// The same without the file system: how much of a write is the format itself.
void BM_OwnFormatEncode(benchmark::State& state) {
    Book b;
    crewbook::buildCrewBook(b);
    for (auto _ : state)
        benchmark::DoNotOptimize(sheet::nativeWorkbookBytes(b));
}
BENCHMARK(BM_OwnFormatEncode)->Unit(benchmark::kMillisecond);

void BM_OwnFormatRead(benchmark::State& state) {
    const QString path = crewBookFile();
    Book b;
    for (auto _ : state)
        b.Read(path);
}
BENCHMARK(BM_OwnFormatRead)->Unit(benchmark::kMillisecond);

// Every cell of the crew book into another book, as the program copies a record.
void BM_CopyEveryCell(benchmark::State& state) {
    Book source;
    source.Read(crewBookFile());
    for (auto _ : state) {
        Book target;
        for (int r = 1; r <= crewbook::kLastRow; ++r)
            for (int c = 1; c <= crewbook::kLastCol; ++c) {
                // Type codes 1 and -1 are copied as numbers and 2 and -2 as text. Every other
                // type, empty cells included, is skipped.
                switch (source.TypeSRC(1, r, c)) {
                case 1:
                case -1:
                    target.SetNumberSRC(1, r, c, source.NumberSRC(1, r, c));
                    break;
                case 2:
                case -2:
                    target.SetTextSRC(1, r, c, source.TextSRC(1, r, c));
                    break;
                default:
                    break;
                }
            }
        // Reading back a cell of the target keeps the compiler from discarding the copying.
        benchmark::DoNotOptimize(target.NumberSRC(1, crewbook::kLastRow, 1));
    }
}
BENCHMARK(BM_CopyEveryCell)->Unit(benchmark::kMillisecond);

// What a loaded crew book costs in memory: resident set and heap growth around one read.
void BM_LoadedBookMemory(benchmark::State& state) {
    const QString path = crewBookFile();
    double rss = 0, heap = 0;
    for (auto _ : state) {
        // Freed heap is returned to the system before the baseline is taken, so memory freed
        // earlier does not hide the growth caused by this read.
        malloc_trim(0);
        const double rssBefore = residentMegabytes(), heapBefore = heapMegabytes();
        auto b = std::make_unique<Book>();
        b->Read(path);
        // Reads each work cell from kFirstRow to kLastRow, so the figures include anything the
        // book builds on first access.
        for (int r = crewbook::kFirstRow; r <= crewbook::kLastRow; ++r)
            benchmark::DoNotOptimize(b->NumberSRC(1, r, crewbook::kWorkCol));
        // Each iteration overwrites the figures. With Iterations(1) the counters hold exactly one
        // measurement.
        rss = residentMegabytes() - rssBefore;
        heap = heapMegabytes() - heapBefore;
    }
    state.counters["rss_growth_MB"] = rss;
    state.counters["heap_growth_MB"] = heap;
}
BENCHMARK(BM_LoadedBookMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
