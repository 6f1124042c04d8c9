// Speed of a backup of a department of 100 crew workbooks, of its restore (also at the limit of
// a department's files), and of listing a folder of 1000 archives.
#include "bench_workbooks.h"
#include "files/backup/crew_backup.h"
#include "files/backup/crew_restore.h"
#include "files/zip_bkup_files/archive_list.h"
#include "lib/numbers.h"
#include "sheet/book.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kCrew = 100;

QByteArray CrewWorkbookBytes(const QString& folder) {
    sheet::Book book;
    benchfiles::LayRecordedDays(book);
    return benchfiles::SavedBytes(book, folder);
}

using benchfiles::WriteFile;

struct Department {
    QTemporaryDir root;
    files::DeptFiles dept;
    QString archive;
    explicit Department(int crew = kCrew) {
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
        archive = base + QStringLiteral("/ZipFiles/TARVO_Backup FilesDk-05_MARCH_2019_1432.zip");
        const QByteArray workbook = CrewWorkbookBytes(base);
        for (int i = 1; i <= crew; ++i)
            WriteFile(dept.calcPath + QStringLiteral("CREW_Dk_%1.c01").arg(lib::ZeroPad(i, 10)),
                      workbook);
        WriteFile(dept.calcPath + dept.crewRanksFileName, workbook);
        WriteFile(dept.calcPath + QStringLiteral("TBarColor.txt"), "1\r\n");
        WriteFile(dept.dataPath + dept.crewFileName, workbook);
    }
};

void BM_Backup100CrewWorkbooks(benchmark::State& state) {
    Department department;
    for (auto _ : state) {
        const files::BackupResult result = files::ZipCrewFiles(
            department.dept, files::ListDeptCalcFiles(department.dept), department.archive);
        if (!result.written)
            state.SkipWithError("backup failed");
    }
}
BENCHMARK(BM_Backup100CrewWorkbooks)->Unit(benchmark::kMillisecond);

// Restores a backup of a department of crewCount crew workbooks, over and over.
void RestoreRepeatedly(benchmark::State& state, int crewCount) {
    Department department(crewCount);
    files::ZipCrewFiles(department.dept, files::ListDeptCalcFiles(department.dept),
                        department.archive);
    for (auto _ : state) {
        const files::RestoreResult result =
            files::RestoreCrewFiles(department.dept, department.archive);
        if (!result.restored) {
            state.SkipWithError(("restore failed: " + result.failure.toStdString()).c_str());
            break;
        }
    }
}

void BM_Restore100CrewWorkbooks(benchmark::State& state) {
    RestoreRepeatedly(state, kCrew);
}
BENCHMARK(BM_Restore100CrewWorkbooks)->Unit(benchmark::kMillisecond);

// The most files a department may hold: a crew workbook for every row the register counts,
// with the ranks workbook, the colour file and the register (3,004 files).
void BM_RestoreAtTheLimit(benchmark::State& state) {
    RestoreRepeatedly(state, 3001);
}
BENCHMARK(BM_RestoreAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_List1000Archives(benchmark::State& state) {
    QTemporaryDir root;
    for (int i = 0; i < 1000; ++i)
        WriteFile(root.path() + QStringLiteral("/TARVO_Backup FilesDk-%1_MARCH_2019_1432.zip")
                                    .arg(lib::ZeroPad(i, 4)),
                  "");
    for (auto _ : state) {
        const files::ArchiveListing listing = files::ListDeptArchives(
            root.path() + QLatin1Char('/'), QStringLiteral("Tarvo"), QStringLiteral("Dk"));
        benchmark::DoNotOptimize(listing.deptArchives.size());
    }
}
BENCHMARK(BM_List1000Archives)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
