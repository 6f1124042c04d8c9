// Speed of a first restore in a fresh process: of a department of 100, of 2,000 crew workbooks
// and at the limit of a department's files, and of the start-up's run of an interrupted restore
// of 2,000. What a program pays once (memory taken from the system, first uses) a restore
// repeated in one process pays only the first time, so each measurement starts this program
// again: the child runs one restore and prints the seconds it took, the benchmark reports that
// time.
#include "bench_workbooks.h"
#include "crew_book_fixture.h"
#include "files/backup/crew_backup.h"
// The same measurement is made of builds from before the restore's marker (to compare), where
// the restore was declared with the backup and had no replay.
#if __has_include("files/backup/crew_restore.h")
#define RESTORE_MARKER 1
#include "files/backup/crew_restore.h"
#include "files/backup/restore_marker.h"
#endif
// Builds from before the allocator kept freed memory are measured as they ran.
#if __has_include("lib/freed_memory.h")
#define KEEP_FREED_MEMORY 1
#include "lib/freed_memory.h"
#endif
#include "lib/numbers.h"
#include "sheet/book.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace {

const QString kArchiveName = QStringLiteral("TARVO_Backup FilesDk-05_MARCH_2019_1432.zip");
const QString kChild = QStringLiteral("--first-restore-child");
const QString kRestore = QStringLiteral("restore");
const QString kReplay = QStringLiteral("replay");

// The two workbooks measured: a realistic three-year crew workbook (its formulas and every
// day's results), and the lighter one the earlier restore benchmark used (recorded days and a few
// results, no formulas), so that figures compare with that benchmark's.
enum class Workbook { Realistic, DaysOnly };

QByteArray CrewWorkbookBytes(const QString& folder, Workbook kind) {
    sheet::Book book;
    if (kind == Workbook::Realistic)
        crewbook::buildCrewBook(book);
    else
        benchfiles::LayRecordedDays(book);
    return benchfiles::SavedBytes(book, folder);
}

using benchfiles::WriteFile;

// The department's folders and names in the program folder base (ending in "/").
files::DeptFiles DeptAt(const QString& base) {
    files::DeptFiles dept;
    dept.calcPath = base + QStringLiteral("Calcs/");
    dept.dataPath = base + QStringLiteral("Data/");
#ifdef RESTORE_MARKER
    dept.programPath = base;
    dept.zipPath = base + QStringLiteral("ZipFiles/");
    dept.shipFilePrefix = QStringLiteral("Tarvo");
#else
    dept.journalPath = base + QStringLiteral(".restore-journal");
#endif
    dept.deptCode = QStringLiteral("Dk");
    dept.calcFileExt = QStringLiteral("c01");
    dept.crewRanksFileName = QStringLiteral("CrewRanksDk.v01");
    dept.crewFileName = QStringLiteral("TarvoCrewDk.vts");
    return dept;
}

// A department of crew workbooks, its ranks workbook, colour file and register, with a backup
// of it; the restore puts back the same files.
struct Department {
    QString base;
    files::DeptFiles dept;
    QString zipPath;
    Department(const QString& folder, int crew, Workbook kind)
        : base(folder + QLatin1Char('/')), dept(DeptAt(base)),
          zipPath(base + QStringLiteral("ZipFiles/")) {
        for (const QString& path : {dept.calcPath, dept.dataPath, zipPath})
            QDir().mkpath(path);
        const QByteArray workbook = CrewWorkbookBytes(folder, kind);
        for (int i = 1; i <= crew; ++i)
            WriteFile(dept.calcPath + QStringLiteral("CREW_Dk_%1.c01").arg(lib::ZeroPad(i, 10)),
                      workbook);
        WriteFile(dept.calcPath + dept.crewRanksFileName, workbook);
        WriteFile(dept.calcPath + QStringLiteral("TBarColor.txt"), "1\r\n");
        WriteFile(dept.dataPath + dept.crewFileName, workbook);
        files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), zipPath + kArchiveName);
    }
    // Only the backup stays in the archives' folder: each restore keeps the files it replaced
    // in an archive of its own.
    void keepOnlyTheBackup() const {
        QDir zip(zipPath);
        for (const QString& name : zip.entryList(QDir::Files | QDir::Hidden)) {
            if (name != kArchiveName)
                zip.remove(name);
        }
    }
#ifdef RESTORE_MARKER
    // What a restore broken off after its marker leaves: the marker naming the backup.
    void markInterrupted() const {
        files::WriteRestoreMarker(files::RestoreMarkerPath(dept),
                                  {QStringLiteral("ZipFiles/") + kArchiveName,
                                   {},
                                   dept.deptCode,
                                   dept.calcFileExt,
                                   dept.crewRanksFileName,
                                   dept.crewFileName});
    }
#endif
};

Department& DepartmentOf(int crew, Workbook kind) {
    struct Made {
        QTemporaryDir root;
        Department department;
        Made(int crew, Workbook kind) : department(root.path(), crew, kind) {}
    };
    static std::map<std::pair<int, Workbook>, std::unique_ptr<Made>> made;
    auto& one = made[{crew, kind}];
    if (!one)
        one = std::make_unique<Made>(crew, kind);
    return one->department;
}

// The child: one restore or replay of the department in base; prints its seconds. Also lays
// out a department of N crew workbooks in an empty folder ("make-N", or "make-light-N" with the
// lighter workbook), for a profiler's run.
int RunChild(const QString& kind, const QString& base) {
    if (kind.startsWith(QStringLiteral("make-light-"))) {
        const Department made(base, kind.mid(11).toInt(), Workbook::DaysOnly);
        return 0;
    }
    if (kind.startsWith(QStringLiteral("make-"))) {
        const Department made(base, kind.mid(5).toInt(), Workbook::Realistic);
        return 0;
    }
    const files::DeptFiles dept = DeptAt(base + QLatin1Char('/'));
    const QString archive = base + QStringLiteral("/ZipFiles/") + kArchiveName;
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    QString failure;
    if (kind == kRestore) {
        const files::RestoreResult result = files::RestoreCrewFiles(dept, archive);
        done = result.restored;
        failure = result.failure;
    } else {
#ifdef RESTORE_MARKER
        const files::ReplayResult replay = files::ReplayInterruptedRestore(dept);
        done = replay.outcome == files::ReplayOutcome::Finished;
        failure = replay.why;
#endif
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    if (!done) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    std::printf("%.6f\n", seconds);
    return 0;
}

// Starts the child for one measurement; the seconds it reports, or a negative number.
double MeasureInChild(const QString& kind, const Department& department) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {kChild, kind, QDir::cleanPath(department.base)});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return -1;
    bool ok = false;
    const double seconds = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? seconds : -1;
}

void Measure(benchmark::State& state, const QString& kind) {
    const Department& department = DepartmentOf(
        int(state.range(0)), state.range(1) ? Workbook::DaysOnly : Workbook::Realistic);
    for (auto _ : state) {
        department.keepOnlyTheBackup();
#ifdef RESTORE_MARKER
        if (kind == kReplay)
            department.markInterrupted();
#endif
        const double seconds = MeasureInChild(kind, department);
        if (seconds < 0) {
            state.SkipWithError(("the " + kind.toStdString() + " failed").c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
    department.keepOnlyTheBackup();
}

void BM_FirstRestore(benchmark::State& state) {
    Measure(state, kRestore);
}

void BM_StartUpReplay(benchmark::State& state) {
    Measure(state, kReplay);
}

double Smallest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// One restore a process; several processes, of which the quickest and the median are the
// figures (other builds share the machine).
BENCHMARK(BM_FirstRestore)
    ->ArgNames({"workbooks", "light"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", Smallest);
BENCHMARK(BM_FirstRestore)
    ->ArgNames({"workbooks", "light"})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Smallest);
// The most files a department may hold: a crew workbook for every row the register counts, with
// the ranks workbook, the colour file and the register (3,004 files).
BENCHMARK(BM_FirstRestore)
    ->ArgNames({"workbooks", "light"})
    ->Args({3001, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(2)
    ->ComputeStatistics("min", Smallest);
#ifdef RESTORE_MARKER
BENCHMARK(BM_StartUpReplay)
    ->ArgNames({"workbooks", "light"})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Smallest);
#endif

} // namespace

int main(int argc, char** argv) {
#ifdef KEEP_FREED_MEMORY
    // As the program starts.
    lib::KeepFreedMemoryForReuse();
#endif
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == kChild)
        return RunChild(args[2], args[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
