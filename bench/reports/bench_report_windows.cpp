// The opening and the first Start of each department report window over 100 crew members (the
// register's size) with three-year books, as a user meets them: each measured in a fresh
// process of its own (this program started again with --measure). Also 31 crew, the
// templates' size, to compare, and the reader alone reading the same books one after another.
// Run pinned to two cores (taskset -c 0,1), the size of the machines the program runs on.
#include "forms/template_writer.h"
#include "lib/clock.h"
#include "lib/freed_memory.h"
#include "reports/crew_files/crew_file_list.h"
#include "reports/month_workbook/save_work_xl.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "reports/summaries/work_hrs_rpt.h"
#include "reports/summaries/work_hrs_tbl.h"
#include "sheet/book.h"
#include "sheet/values_read.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/startup_tables.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/templates/templates.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kFirstYear = 2023;
namespace wh = workhours::col;

// The program state of a department in root with crewCount in its register (register in
// memory only; its books are written by writeBooks).
void setUpState(const QString& root, int crewCount) {
    shell::resetState();
    shell::ProgramState& s = shell::state();
    s.FormsPath = root + QStringLiteral("Forms/");
    s.CalcPath = root + QStringLiteral("Calcs/");
    s.ExcelPath = root + QStringLiteral("Excel/");
    s.DesktopPath = root + QStringLiteral("Desktop/");
    s.CalcFileExt = QStringLiteral("c01");
    s.DeptShort = QStringLiteral("Dk");
    s.CurDept = 0;
    s.ShipFileTag = QStringLiteral("BENCHDk");
    shell::FillProgramFiles();
    shell::InitGlobalTables();
    s.Opa90Mode = 1;
    sheet::Book& reg = shell::CrewBook();
    reg.SetNumberSRC(1, 1, 15, crewCount);
    for (int i = 1; i <= crewCount; ++i) {
        reg.SetTextSRC(1, i + 2, 1, QStringLiteral("Crew%1").arg(i, 3, 10, QLatin1Char('0')));
        reg.SetTextSRC(1, i + 2, 2, QStringLiteral("First"));
        reg.SetTextSRC(1, i + 2, 3, QStringLiteral("AB"));
        reg.SetNumberSRC(1, i + 2, 10, i);
        reg.SetTextSRC(1, i + 2, 11, QStringLiteral("44927%1").arg(i, 5, 10, QLatin1Char('0')));
    }
}

QString calcFileOf(int i) {
    const sheet::Book& reg = shell::CrewBook();
    return shell::state().CalcPath +
           shell::MakeCrewCalcFileName(reg.TextSRC(1, i + 2, 1), reg.TextSRC(1, i + 2, 11));
}

// The templates and one book a crew member, every day of the three years recorded (a breach on
// every seventh), the period March 2024.
void writeBooks(const QString& root, int crewCount) {
    for (const char* f : {"Forms", "Calcs", "Excel", "Desktop"})
        QDir().mkpath(root + QLatin1String(f));
    setUpState(root, crewCount);
    forms::WriteAllTemplates(shell::state().FormsPath);
    sheet::Book book;
    workhours::BuildWorkDatTemplate(book);
    workhours::BuildWorkBookCalendar(book, kFirstYear);
    for (int row : workhours::BookDayRows(kFirstYear)) {
        for (int k = 0; k < 16; ++k)
            book.SetTextSRC(1, row, wh::FirstHalfHour + k, QStringLiteral("X"));
        book.SetNumberSRC(1, row, wh::WorkHrs, 8);
        book.SetNumberSRC(1, row, wh::RestHrs, 16);
        book.SetNumberSRC(1, row, wh::FlagRest10, row % 7 == 0);
        book.SetNumberSRC(1, row, wh::PeriodCount, 2);
        book.SetNumberSRC(1, row, wh::PeriodLongest, 10);
        book.SetNumberSRC(1, row, wh::PeriodSecond, 6);
    }
    for (int y = 0; y < 3; ++y)
        for (int m = 1; m <= 12; ++m) {
            const int first = workhours::MonthBlockRow(y, m);
            book.SetNumberSRC(1, first, wh::MonthHasData, 1);
            book.SetNumberSRC(1, first, wh::MonthRestTotal, 480);
            book.SetNumberSRC(1, first, wh::MonthWorkTotal, 240);
            book.SetNumberSRC(1, first, wh::MonthFlagCountFirst + 1, 4);
        }
    const sheet::Book& reg = shell::CrewBook();
    for (int i = 1; i <= crewCount; ++i) {
        using namespace workhours::hdr;
        book.SetTextSRC(1, LastNameRow, LastNameCol, reg.TextSRC(1, i + 2, 1));
        book.SetTextSRC(1, FirstNameRow, FirstNameCol, QStringLiteral("First"));
        book.SetTextSRC(1, RankRow, RankCol, QStringLiteral("AB"));
        book.SetTextSRC(1, CrewIdRow, CrewIdCol, reg.TextSRC(1, i + 2, 11));
        book.SetNumberSRC(1, RankOrderRow, RankOrderCol, i);
        book.SetNumberSRC(1, 1, wh::BookFirstYear, kFirstYear);
        book.Write(calcFileOf(i), sheet::kFileTypeOwn);
    }
}

// The peak memory of this process so far, in MB.
double peakMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// One measurement in this fresh process; prints "name=value" words on one line.
template <class Window> void measureWindow() {
    // The windows open on this month: March 2024, inside every book.
    lib::SetClockForTests(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    QElapsedTimer clock;
    clock.start();
    Window w;
    w.show();
    w.Activated();
    // What the user meets first: the window's opening (its crew list read), then the first Start.
    const qint64 open = clock.elapsed();
    clock.restart();
    w.cmdStart->click();
    const qint64 start = clock.elapsed();
    std::printf("open_ms=%lld first_start_ms=%lld peak_mb=%.1f\n", (long long)open,
                (long long)start, peakMb());
    w.close();
}

// The project's reader alone: every crew workbook read one after another into one book.
void measureDecode(int crewCount) {
    QElapsedTimer clock;
    clock.start();
    sheet::Book book;
    for (int i = 1; i <= crewCount; ++i)
        book.Read(calcFileOf(i));
    std::printf("decode_ms=%lld peak_mb=%.1f\n", (long long)clock.elapsed(), peakMb());
}

// The crew list's look alone: every crew workbook's values read one after another.
void measureLook(int crewCount) {
    QElapsedTimer clock;
    clock.start();
    const sheet::LocaleRecord locale = sheet::Book().locale();
    for (int i = 1; i <= crewCount; ++i)
        sheet::ReadValues(calcFileOf(i), locale, reports::CellsTheListReads());
    std::printf("look_ms=%lld peak_mb=%.1f\n", (long long)clock.elapsed(), peakMb());
}

int measure(const QString& what, const QString& root, int crewCount) {
    setUpState(root, crewCount);
    if (what == QLatin1String("decode"))
        measureDecode(crewCount);
    else if (what == QLatin1String("look"))
        measureLook(crewCount);
    else if (what == QLatin1String("nc"))
        measureWindow<reports::QWrkErrors>();
    else if (what == QLatin1String("workbook"))
        measureWindow<reports::SaveWorkXL>();
    else if (what == QLatin1String("errors"))
        measureWindow<reports::WorkHrsTbl>();
    else if (what == QLatin1String("hours"))
        measureWindow<reports::WorkHrsRpt>();
    else
        return 2;
    return 0;
}

// The department of the current run, laid out once for each crew count.
QString departmentOf(int crewCount) {
    static std::unique_ptr<QTemporaryDir> dir;
    static int made = 0;
    if (made != crewCount) {
        dir = std::make_unique<QTemporaryDir>();
        writeBooks(dir->path() + QLatin1Char('/'), crewCount);
        made = crewCount;
    }
    return dir->path() + QLatin1Char('/');
}

// Runs one measurement in a fresh process of this program (so that each figure is what a user
// meets when the program starts: nothing read or allocated before) and returns its words.
QMap<QString, double> measureApart(const QString& what, int crewCount) {
    const QString root = departmentOf(crewCount);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--measure"), what, root, QString::number(crewCount)});
    QMap<QString, double> words;
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return words;
    for (const QByteArray& word : child.readAllStandardOutput().simplified().split(' ')) {
        const int eq = int(word.indexOf('='));
        if (eq > 0)
            words[QString::fromLatin1(word.left(eq))] = word.mid(eq + 1).toDouble();
    }
    return words;
}

// Opening and first Start of a window, each round in its own process; beside them the
// reader's own time for the same workbooks, measured in a process of its own before each round
// (the median of them, as the machine's load varies), and the budget's ratio to it.
void OpenAndFirstStart(benchmark::State& state, const char* what) {
    const int crewCount = int(state.range(0));
    std::vector<double> decodes;
    double open = 0, start = 0, peak = 0;
    int rounds = 0;
    for (auto _ : state) {
        decodes.push_back(
            measureApart(QStringLiteral("decode"), crewCount)[QStringLiteral("decode_ms")]);
        const QMap<QString, double> w = measureApart(QString::fromLatin1(what), crewCount);
        if (w.isEmpty()) {
            state.SkipWithError("the measuring process failed");
            break;
        }
        state.SetIterationTime((w["open_ms"] + w["first_start_ms"]) / 1000.0);
        open += w["open_ms"];
        start += w["first_start_ms"];
        peak = std::max(peak, w["peak_mb"]);
        ++rounds;
    }
    if (rounds == 0)
        return;
    std::sort(decodes.begin(), decodes.end());
    const double decode = decodes[decodes.size() / 2];
    state.counters["open_ms"] = open / rounds;
    state.counters["first_start_ms"] = start / rounds;
    state.counters["peak_mb"] = peak;
    state.counters["decode_ms"] = decode;
    if (decode > 0)
        state.counters["x_decode"] = (open + start) / rounds / decode;
}

BENCHMARK_CAPTURE(OpenAndFirstStart, NonConformance, "nc")
    ->Arg(31)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(OpenAndFirstStart, MonthWorkbook, "workbook")
    ->Arg(31)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(OpenAndFirstStart, ErrorSummary, "errors")
    ->Arg(31)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(OpenAndFirstStart, HoursSummary, "hours")
    ->Arg(31)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // As the program starts.
    lib::KeepFreedMemoryForReuse();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "--measure")
        return measure(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                       QByteArray(argv[4]).toInt());
    // A department kept for a profiler to run --measure against.
    if (argc == 4 && QByteArray(argv[1]) == "--lay-out") {
        writeBooks(QDir::cleanPath(QString::fromLocal8Bit(argv[2])) + QLatin1Char('/'),
                   QByteArray(argv[3]).toInt());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
