// Start in each department report window over 100 crew members (the register's size) with
// three-year books, as a user presses it: the crew list built again for the month, then the
// window's own work. Also 31 crew, the templates' size, to compare.
#include "forms/template_writer.h"
#include "lib/clock.h"
#include "reports/month_workbook/save_work_xl.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "reports/summaries/work_hrs_rpt.h"
#include "reports/summaries/work_hrs_tbl.h"
#include "sheet/book.h"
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
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kFirstYear = 2023;
namespace wh = workhours::col;

// A program folder with the templates, a register of crewCount and their books, every day of
// the three years recorded (a breach on every seventh), the period March 2024.
class Department {
public:
    explicit Department(int crewCount) {
        shell::resetState();
        shell::ProgramState& s = shell::state();
        const QString root = dir_.path() + QLatin1Char('/');
        for (const char* f : {"Forms", "Calcs", "Excel", "Desktop"})
            QDir().mkpath(root + QLatin1String(f));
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
        forms::WriteAllTemplates(s.FormsPath);
        s.Opa90Mode = 1;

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
        sheet::Book& reg = shell::CrewBook();
        reg.SetNumberSRC(1, 1, 15, crewCount);
        for (int i = 1; i <= crewCount; ++i) {
            const QString last = QStringLiteral("Crew%1").arg(i, 3, 10, QLatin1Char('0'));
            const QString id = QStringLiteral("44927%1").arg(i, 5, 10, QLatin1Char('0'));
            reg.SetTextSRC(1, i + 2, 1, last);
            reg.SetTextSRC(1, i + 2, 2, QStringLiteral("First"));
            reg.SetTextSRC(1, i + 2, 3, QStringLiteral("AB"));
            reg.SetNumberSRC(1, i + 2, 10, i);
            reg.SetTextSRC(1, i + 2, 11, id);
            using namespace workhours::hdr;
            book.SetTextSRC(1, LastNameRow, LastNameCol, last);
            book.SetTextSRC(1, FirstNameRow, FirstNameCol, QStringLiteral("First"));
            book.SetTextSRC(1, RankRow, RankCol, QStringLiteral("AB"));
            book.SetTextSRC(1, CrewIdRow, CrewIdCol, id);
            book.SetNumberSRC(1, RankOrderRow, RankOrderCol, i);
            book.SetNumberSRC(1, 1, wh::BookFirstYear, kFirstYear);
            book.Write(s.CalcPath + shell::MakeCrewCalcFileName(last, id), sheet::kFileTypeOwn);
        }
    }

private:
    QTemporaryDir dir_;
};

std::unique_ptr<Department>& dept(int crewCount) {
    static std::unique_ptr<Department> d;
    static int made = 0;
    if (made != crewCount) {
        d.reset();
        d = std::make_unique<Department>(crewCount);
        made = crewCount;
    }
    return d;
}

// Opens the window, lists the crew as its activation does, then presses Start each round.
template <class Window> void StartIn(benchmark::State& state) {
    dept(int(state.range(0)));
    // The windows open on this month: March 2024, inside every book.
    lib::SetClockForTests(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    QElapsedTimer clock;
    clock.start();
    Window w;
    w.show();
    w.Activated();
    // What the user meets first: the window's opening (its crew list read), then the first Start.
    state.counters["open_ms"] = double(clock.elapsed());
    bool first = true;
    for (auto _ : state) {
        clock.restart();
        w.cmdStart->click();
        if (first)
            state.counters["first_start_ms"] = double(clock.elapsed());
        first = false;
    }
    w.close();
}

void NonConformanceStart(benchmark::State& state) {
    StartIn<reports::QWrkErrors>(state);
}
void MonthWorkbookStart(benchmark::State& state) {
    StartIn<reports::SaveWorkXL>(state);
}
void ErrorSummaryStart(benchmark::State& state) {
    StartIn<reports::WorkHrsTbl>(state);
}
void HoursSummaryStart(benchmark::State& state) {
    StartIn<reports::WorkHrsRpt>(state);
}

BENCHMARK(NonConformanceStart)->Arg(31)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MonthWorkbookStart)->Arg(31)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ErrorSummaryStart)->Arg(31)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(HoursSummaryStart)->Arg(31)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
