// Rebuilding the crew table from a thousand three-year crew workbooks, and saving it.
#include "crew_book_fixture.h"

#include "crew/rebuild/crew_table_grid.h"
#include "crew/rebuild/crew_table_layout.h"
#include "crew/rebuild/crew_table_rebuild.h"
#include "crew/rebuild/crew_table_save.h"
#include "forms/crew_data_template.h"
#include "sheet/book.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_layout.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

namespace {

// Number of crew workbooks written, and the row count that rebuild() requires RebuildCrewTable to
// report; any other count throws.
constexpr int kCrew = 1000;

const QTemporaryDir& folder() {
    // A function-local static, so a single temporary directory serves the whole process and is
    // removed with its contents when the program exits.
    static QTemporaryDir dir;
    return dir;
}

QString calcPath() {
    // The trailing slash lets plain file names be appended directly, both when writing the
    // workbooks and in the folder given to RebuildCrewTable.
    return folder().path() + QStringLiteral("/");
}

// A thousand deck crew workbooks of three years each, written once.
const QStringList& crewFiles() {
    // Runs once, on the first call. One Book is reused and only its header cells are overwritten
    // before each write, so every workbook has the same body. For example, i = 7 gives last name
    // "CREW0007", id "4358400007" and file "CREW0007_Dk_4358400007.c01".
    static const QStringList files = [] {
        namespace hdr = workhours::hdr;
        sheet::Book book;
        crewbook::buildCrewBook(book);
        QStringList names;
        for (int i = 0; i < kCrew; ++i) {
            const QString last = QStringLiteral("CREW%1").arg(i, 4, 10, QChar(u'0'));
            const QString id = QStringLiteral("43584%1").arg(i, 5, 10, QChar(u'0'));
            book.SetTextSRC(1, hdr::LastNameRow, hdr::LastNameCol, last);
            book.SetTextSRC(1, hdr::FirstNameRow, hdr::FirstNameCol, QStringLiteral("JOHN"));
            book.SetTextSRC(1, hdr::RankRow, hdr::RankCol, QStringLiteral("ABLE SEAMAN"));
            // Rank order cycles through 1 to 20 and the watchkeeper value alternates between 0 and
            // 1, so the rebuilt rows are not all alike.
            book.SetNumberSRC(1, hdr::RankOrderRow, hdr::RankOrderCol, 1 + i % 20);
            book.SetTextSRC(1, hdr::CrewIdRow, hdr::CrewIdCol, id);
            book.SetTextSRC(1, hdr::NationalityRow, hdr::NationalityCol, QStringLiteral("GREEK"));
            book.SetTextSRC(1, hdr::PassportRow, hdr::PassportCol, QStringLiteral("00123"));
            book.SetNumberSRC(1, hdr::SignOnRow, hdr::SignOnCol, 43549);
            book.SetNumberSRC(1, hdr::WatchkeeperRow, hdr::WatchkeeperCol, i % 2);
            const QString name = last + QStringLiteral("_Dk_") + id + QStringLiteral(".c01");
            book.Write(calcPath() + name, sheet::kFileTypeOwn);
            names << name;
        }
        // Only bare file names are kept; they are resolved against calcPath() inside
        // RebuildCrewTable.
        return names;
    }();
    return files;
}

// The second field of /proc/self/statm is the resident size in pages, converted here to MiB: 25600
// pages of 4096 bytes give 100. Returns 0 if the file cannot be opened or has fewer than two
// fields.
double residentMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1 << 20)
                             : 0;
}

void rebuild(sheet::Book& grid, sheet::Book& reader) {
    // The grid starts at kBaseRows rows, and that value goes to both SetupCrewGrid and
    // RebuildCrewTable.
    int gridMaxRow = crew::table::kBaseRows;
    crew::table::SetupCrewGrid(grid, gridMaxRow);
    const auto result =
        crew::table::RebuildCrewTable(grid, reader, calcPath(), crewFiles(), 0, gridMaxRow);
    if (result.rows != kCrew)
        throw std::runtime_error("rebuild missed crew");
}

void BM_RebuildFromThousandBooks(benchmark::State& state) {
    // Writing the thousand workbooks happens here, before the first iteration, so it is never part
    // of a timed rebuild.
    crewFiles();
    double growth = 0;
    for (auto _ : state) {
        // Memory freed by the previous iteration is handed back before the baseline is read, so
        // the difference reflects this rebuild only. Grid and reader are declared inside the loop
        // and destroyed at the end of each pass.
        malloc_trim(0);
        const double before = residentMegabytes();
        sheet::Book grid, reader;
        rebuild(grid, reader);
        // Read while grid and reader are still alive. Only the last iteration's growth reaches the
        // counter.
        growth = residentMegabytes() - before;
    }
    state.counters["rss_growth_MB"] = growth;
}
BENCHMARK(BM_RebuildFromThousandBooks)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SaveThousandRowTable(benchmark::State& state) {
    // The shared program state is filled in before the table is saved: the data folder, the crew
    // file name, the crew data template built into CrewBook, and the loaded flag.
    shell::ProgramState& s = shell::state();
    s.DataPath = calcPath();
    s.CrewFileName = QStringLiteral("TarvoCrewDk.vts");
    forms::BuildCrewDataTemplate(shell::CrewBook());
    s.CrewBookLoaded = true;
    sheet::Book grid, reader;
    // The thousand-row table is built once, outside the loop; only saving is timed.
    rebuild(grid, reader);
    for (auto _ : state) {
        // Set before every save, so each iteration starts with the flag raised whatever the
        // previous save left.
        s.DataChanged = 1;
        if (crew::table::SaveCrewTable(grid) != crew::table::SaveOutcome::Saved)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveThousandRowTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform unless the caller has chosen one, so the benchmark runs
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
