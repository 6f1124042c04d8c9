// Speed of the department reports over 31 crew members with three recorded years each: the
// month workbook's load, Start and Save, and the non-conformance table's Start and Save.
#include "forms/template_writer.h"
#include "lib/dates.h"
#include "lib/paths.h"
#include "reports/month_workbook/month_workbook_context.h"
#include "reports/month_workbook/record_blocks.h"
#include "reports/nonconformance/error_processing.h"
#include "reports/nonconformance/error_report.h"
#include "reports/nonconformance/error_table_context.h"
#include "sheet/book.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/startup_tables.h"
#include "workhours/book_layout.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

namespace wh = workhours::col;
// Thirty-one crew members, each with a workbook in Calcs and a row in the list.
constexpr int kCrew = 31;
// The three recorded years are 2023 to 2025, so the March 2024 period falls in the second one.
constexpr int kFirstYear = 2023;

// A program folder with the templates and 31 crew workbooks, the period March 2024.
struct Department {
    Department() {
        // Starts from a reset state. Paths are set before FillProgramFiles and InitGlobalTables
        // run, and the templates are then written into the Forms folder just created.
        shell::resetState();
        shell::ProgramState& s = shell::state();
        const QString root = dir.path() + QLatin1Char('/');
        for (const char* f : {"Forms", "Calcs", "Excel", "Desktop"})
            QDir().mkpath(root + QLatin1String(f));
        s.FormsPath = root + QStringLiteral("Forms/");
        s.CalcPath = root + QStringLiteral("Calcs/");
        s.ExcelPath = root + QStringLiteral("Excel/");
        s.DesktopPath = root + QStringLiteral("Desktop/");
        s.CalcFileExt = QStringLiteral("c01");
        s.ShipFileTag = QStringLiteral("TARVORodiZudoDk");
        shell::FillProgramFiles();
        shell::InitGlobalTables();
        forms::WriteAllTemplates(s.FormsPath);
        s.CurYear = 2024;
        // The current and shown month are both March 2024.
        s.CurMonth = s.ShownMonth = 3;
        s.Opa90Mode = 1;
        for (int i = 1; i <= kCrew; ++i)
            writeCrewBook(i);
        // Cell (1, 26) of the first row holds the crew count; rows 1 to 31 are filled by
        // writeCrewBook.
        list.SetNumberSRC(1, 1, 26, kCrew);
    }

    // Writes member i's workbook and its row i in the list. Header cells sit in rows 1 and 2. Each
    // month block starts at MonthBlockRow(year index, month), and day d of the month sits at that
    // row + d − 1.
    void writeCrewBook(int i) {
        sheet::Book book;
        const QString last = QStringLiteral("Crew%1").arg(i);
        // Padded to ten digits, so member 5 gets "0000000005".
        const QString id = QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
        book.SetTextSRC(1, 1, 5, last);
        book.SetTextSRC(1, 1, 27, QStringLiteral("First"));
        book.SetTextSRC(1, 1, 53, QStringLiteral("AB"));
        book.SetNumberSRC(1, 1, wh::BookFirstYear, kFirstYear);
        book.SetTextSRC(1, 2, 5, id);
        book.SetNumberSRC(1, 1, wh::YearMark, 1);
        for (int y = 0; y < 3; ++y) {
            // The year mark goes on the January block of each of the three years.
            book.SetNumberSRC(1, workhours::MonthBlockRow(y, 1), wh::YearMark, 1);
            for (int m = 1; m <= 12; ++m) {
                const int first = workhours::MonthBlockRow(y, m);
                book.SetNumberSRC(1, first, wh::MonthHasData, 1);
                for (int c = wh::MonthRestTotal; c <= wh::MonthFlagCountLast; ++c)
                    book.SetNumberSRC(1, first, c, c == wh::MonthRestTotal ? 420 : i % 3);
                // Day counts come from the calendar, so February 2024 has 29 day rows.
                for (int d = 1; d <= lib::GetDaysInMonth(kFirstYear + y, m); ++d) {
                    const int r = first + d - 1;
                    book.SetTextSRC(1, r, wh::DayDate, lib::FormatDMY(d, m, kFirstYear + y));
                    for (int k = 0; k < 16; ++k)
                        book.SetTextSRC(1, r, wh::FirstHalfHour + k, QStringLiteral("X"));
                    const double values[] = {8, 16, 16, 112};
                    for (int c = 0; c < 4; ++c)
                        book.SetNumberSRC(1, r, wh::WorkHrs + (c < 2 ? c : c + 1), values[c]);
                    // The boolean becomes 1 on days 7, 14, 21 and 28, and 0 on every other day.
                    book.SetNumberSRC(1, r, wh::FlagRest10, d % 7 == 0);
                    book.SetNumberSRC(1, r, wh::PeriodCount, 2);
                    book.SetNumberSRC(1, r, wh::PeriodLongest, 10);
                    book.SetNumberSRC(1, r, wh::PeriodSecond, 6);
                    book.SetNumberSRC(1, r, wh::Opa90Rest, 40);
                }
            }
        }
        // The file name is built with the same helper and department code the reports read by, and
        // the list's column 11 takes that name's title.
        const QString name =
            lib::MakeCrewCalcFileName(last, id, QStringLiteral("Dk"), shell::state().CalcFileExt);
        book.Write(shell::state().CalcPath + name, sheet::kFileTypeOwn);
        list.SetTextSRC(1, i, 2, last);
        list.SetTextSRC(1, i, 3, QStringLiteral("First"));
        list.SetTextSRC(1, i, 4, QStringLiteral("AB"));
        list.SetNumberSRC(1, i, 5, kFirstYear);
        list.SetTextSRC(1, i, 11, lib::FileTitleOf(name));
    }

    QTemporaryDir dir;
    sheet::Book list;
};

Department& Dept() {
    // Built on first use and shared by every benchmark below; it lives until the program exits.
    static Department department;
    return department;
}

void MonthWorkbookLoad(benchmark::State& state) {
    Department& d = Dept();
    bool loaded = false;
    for (auto _ : state) {
        // Fresh books on each iteration, so every load starts from empty. The counter reports only
        // the last iteration's result.
        sheet::Book f1, f2;
        reports::MonthWorkbookContext ctx{f1, f2, d.list};
        loaded = reports::LoadMonthWorkbook(ctx);
    }
    state.counters["loaded"] = loaded;
}
BENCHMARK(MonthWorkbookLoad)->Unit(benchmark::kMillisecond);

void MonthWorkbookStart(benchmark::State& state) {
    Department& d = Dept();
    sheet::Book f1, f2;
    reports::MonthWorkbookContext ctx{f1, f2, d.list};
    // The load happens once, outside the loop; only StartCrewRecords runs repeatedly, on the same
    // context.
    reports::LoadMonthWorkbook(ctx);
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::StartCrewRecords(ctx));
}
BENCHMARK(MonthWorkbookStart)->Unit(benchmark::kMillisecond);

void MonthWorkbookSave(benchmark::State& state) {
    Department& d = Dept();
    sheet::Book f1, f2;
    reports::MonthWorkbookContext ctx{f1, f2, d.list};
    reports::LoadMonthWorkbook(ctx);
    reports::StartCrewRecords(ctx);
    // Load and Start run once beforehand; only writing the workbook is timed.
    for (auto _ : state)
        reports::WriteExcelFile(ctx);
    // The saved workbook's size in megabytes, counted as 10⁶ bytes, read from ExcelPath plus the
    // file name the context holds.
    state.counters["file_MB"] =
        double(QFileInfo(shell::state().ExcelPath + ctx.MonthBookFileName).size()) / 1e6;
}
BENCHMARK(MonthWorkbookSave)->Unit(benchmark::kMillisecond);

struct ErrorTable {
    // f1 and f2 are declared before ctx, so they already exist when ctx is built with references
    // to them. The template is read into f1 before LoadReportTemplate runs.
    explicit ErrorTable(Department& d) : ctx{f1, f2, d.list} {
        f1.Read(shell::state().FormsPath + QStringLiteral("QWrkErrorsXL.vts"));
        reports::LoadReportTemplate(ctx);
    }
    sheet::Book f1, f2;
    reports::ErrorTableContext ctx;
};

void ErrorTableStart(benchmark::State& state) {
    ErrorTable t(Dept());
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::ProcessCrewRecords(t.ctx));
    // The context's NcCount after the last iteration.
    state.counters["nc"] = t.ctx.NcCount;
}
BENCHMARK(ErrorTableStart)->Unit(benchmark::kMillisecond);

void ErrorTableSave(benchmark::State& state) {
    ErrorTable t(Dept());
    // Processed once beforehand; copying the table into the report and saving it are timed
    // together.
    reports::ProcessCrewRecords(t.ctx);
    for (auto _ : state) {
        reports::CopyTableToReport(t.ctx);
        reports::SaveErrorsAsExcel(t.ctx);
    }
}
BENCHMARK(ErrorTableSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication with the offscreen fallback, so report code that needs a GUI application runs
    // without a display.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
