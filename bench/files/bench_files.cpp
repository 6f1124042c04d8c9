// Speed of a backup of a department of 100 crew workbooks and of listing a folder of 1000
// archives. A restore is measured in a fresh process of its own (bench_first_restore).
#include "bench_workbooks.h"
#include "files/backup/crew_backup.h"
#include "files/zip_bkup_files/archive_list.h"
#include "lib/numbers.h"
#include "sheet/book.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Number of crew workbooks in the backed-up department.
constexpr int kCrew = 100;

// A single save produces the bytes that every crew file, the ranks workbook and the register are
// all given.
QByteArray CrewWorkbookBytes(const QString& folder) {
    sheet::Book book;
    benchfiles::LayRecordedDays(book);
    return benchfiles::SavedBytes(book, folder);
}

using benchfiles::WriteFile;

// Owns a temporary program folder with Calcs, Data and ZipFiles, and points each DeptFiles path
// into it with a trailing slash. Everything is removed when the benchmark's Department goes out of
// scope.
struct Department {
    QTemporaryDir root;
    files::DeptFiles dept;
    QString archive;
    Department() {
        const QString base = root.path();
        QDir().mkpath(base + QStringLiteral("/Calcs"));
        QDir().mkpath(base + QStringLiteral("/Data"));
        QDir().mkpath(base + QStringLiteral("/ZipFiles"));
        dept.calcPath = base + QStringLiteral("/Calcs/");
        dept.dataPath = base + QStringLiteral("/Data/");
        dept.deptCode = QStringLiteral("Dk");
        dept.calcFileExt = QStringLiteral("c01");
        dept.crewRanksFileName = QStringLiteral("CrewRanksDk.v01");
        dept.crewFileName = QStringLiteral("TarvoCrewDk.vts");
        dept.programPath = base + QStringLiteral("/");
        dept.zipPath = base + QStringLiteral("/ZipFiles/");
        dept.shipFilePrefix = QStringLiteral("Tarvo");
        // A fixed archive name, so every iteration writes the same archive.
        archive = base + QStringLiteral("/ZipFiles/TARVO_Backup FilesDk-05_MARCH_2019_1432.zip");
        const QByteArray workbook = CrewWorkbookBytes(base);
        for (int i = 1; i <= kCrew; ++i)
            WriteFile(dept.calcPath + QStringLiteral("CREW_Dk_%1.c01").arg(lib::ZeroPad(i, 10)),
                      workbook);
        // The ranks workbook, colour file and register are written too, so the backup covers a
        // complete department rather than crew workbooks alone.
        WriteFile(dept.calcPath + dept.crewRanksFileName, workbook);
        WriteFile(dept.calcPath + QStringLiteral("TBarColor.txt"), "1\r\n");
        WriteFile(dept.dataPath + dept.crewFileName, workbook);
    }
};

void BM_Backup100CrewWorkbooks(benchmark::State& state) {
    Department department;
    for (auto _ : state) {
        // The file list is built inside the loop, so listing the Calcs folder is part of each
        // measured backup.
        const files::BackupResult result = files::ZipCrewFiles(
            department.dept, files::ListDeptCalcFiles(department.dept), department.archive);
        if (!result.written)
            state.SkipWithError("backup failed");
    }
}
BENCHMARK(BM_Backup100CrewWorkbooks)->Unit(benchmark::kMillisecond);

void BM_List1000Archives(benchmark::State& state) {
    QTemporaryDir root;
    // A thousand empty archives whose names differ only in the padded number; their contents are
    // irrelevant, since only listing is measured.
    for (int i = 0; i < 1000; ++i)
        WriteFile(root.path() + QStringLiteral("/TARVO_Backup FilesDk-%1_MARCH_2019_1432.zip")
                                    .arg(lib::ZeroPad(i, 4)),
                  "");
    for (auto _ : state) {
        const files::ArchiveListing listing = files::ListDeptArchives(
            root.path() + QLatin1Char('/'), QStringLiteral("Tarvo"), QStringLiteral("Dk"));
        // Keeps the listing in use so the call cannot be optimised away.
        benchmark::DoNotOptimize(listing.deptArchives.size());
    }
}
BENCHMARK(BM_List1000Archives)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A QCoreApplication is enough here, since nothing is drawn.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
