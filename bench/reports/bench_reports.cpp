// Speed of the report steps over a department of 100 crew members with three-year books.
#include "lib/files.h"
#include "reports/crew_files/crew_file_list.h"
#include "reports/monthly_record/monthly_record.h"
#include "reports/record_form/record_form.h"
#include "reports/summaries/error_summary_sheet.h"
#include "reports/summaries/month_totals.h"
#include "sheet/book.h"
#include "sheet/view/print_book.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/templates/templates.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The crew count drives the register, the state vectors and the cycle in ChooseMember.
constexpr int kCrew = 100;
constexpr int kFirstYear = 2019;

// A function-local static, so it lives until exit. The workbooks and the PDF outlive each
// benchmark and are shared between them.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Program state, register and 100 crew workbooks with three years of watch-keeping days.
QStringList department() {
    // Built on the first call, and later calls return the cached list. An empty list counts as not
    // built, so the department would be written again on the next call.
    static QStringList files;
    if (!files.isEmpty())
        return files;
    shell::resetState();
    shell::ProgramState& s = shell::state();
    s.CalcPath = folder().path() + QStringLiteral("/Calcs/");
    s.FormsPath = folder().path() + QStringLiteral("/Forms/");
    QDir().mkpath(s.CalcPath);
    QDir().mkpath(s.FormsPath);
    s.CalcFileExt = QStringLiteral("c01");
    s.DeptShort = QStringLiteral("Dk");
    s.CurDept = 0;
    // Fills MonthNameUC[1] to [12] with "MONTH1" to "MONTH12"; index 0 is not set.
    for (int m = 1; m <= 12; ++m)
        s.MonthNameUC[m] = QStringLiteral("MONTH%1").arg(m);

    sheet::Book book;
    workhours::BuildWorkDatTemplate(book);
    workhours::BuildWorkBookCalendar(book, kFirstYear);
    // Every day row gets its first 8 half-hour cells marked, 4 work hours and 20 rest hours.
    for (int row : workhours::BookDayRows(kFirstYear)) {
        for (int k = 0; k < 8; ++k)
            book.SetTextSRC(1, row, workhours::col::FirstHalfHour + k, QStringLiteral("X"));
        book.SetNumberSRC(1, row, workhours::col::WorkHrs, 4);
        book.SetNumberSRC(1, row, workhours::col::RestHrs, 20);
    }
    sheet::Book& reg = shell::CrewBook();
    // The register keeps the crew count at row 1, column 15, and crew member i at row i + 2, so
    // member 1 is on row 3.
    reg.SetNumberSRC(1, 1, 15, kCrew);
    s.CrewCount = kCrew;
    // Sized kCrew + 1 so that indexes 1 to 100 match the register; index 0 stays unused.
    for (auto* v : {&s.CrewLastName, &s.CrewFirstName, &s.CrewRank, &s.CrewIdText})
        v->resize(kCrew + 1);
    for (auto* v : {&s.CrewWatchKeeper, &s.CrewStartYear, &s.CrewYearLow, &s.CrewYearHigh})
        v->resize(kCrew + 1);
    for (int i = 1; i <= kCrew; ++i) {
        const QString last = QStringLiteral("Crew%1").arg(i, 3, 10, QLatin1Char('0'));
        // The number i is zero-padded to five digits: i = 7 gives "4352500007".
        const QString id = QStringLiteral("43525%1").arg(i, 5, 10, QLatin1Char('0'));
        reg.SetTextSRC(1, i + 2, 1, last);
        reg.SetTextSRC(1, i + 2, 11, id);
        s.CrewLastName[i] = last;
        s.CrewIdText[i] = id;
        // Years 2019 to 2021, the three years the calendar was built for.
        s.CrewStartYear[i] = s.CrewYearLow[i] = kFirstYear;
        s.CrewYearHigh[i] = kFirstYear + 2;
        // One book is reused for every member. Only these header cells change before each Write,
        // so all 100 files share the same day data. Column 57 gets i % 7, which runs 0 to 6.
        book.SetTextSRC(1, 1, 5, last);
        book.SetTextSRC(1, 2, 5, id);
        book.SetNumberSRC(1, 1, 57, i % 7);
        book.SetNumberSRC(1, 1, 67, kFirstYear);
        const QString name = shell::MakeCrewCalcFileName(last, id);
        book.Write(s.CalcPath + name, sheet::kFileTypeOwn);
    }
    // The list returned is what ListCalcFiles finds in the folder with the c01 extension, not the
    // names written above.
    files = reports::ListCalcFiles(s.CalcPath, s.CalcFileExt);
    return files;
}

void ListBuild(benchmark::State& state) {
    const QStringList files = department();
    for (auto _ : state) {
        // Fresh books on each iteration, so no cells carry over from the previous build.
        sheet::Book reader, list;
        reports::PrepareDepartmentList(list);
        const auto result =
            reports::BuildCrewList(files, reader, list, reports::DepartmentListColumns(), {});
        benchmark::DoNotOptimize(result.listed);
    }
}
BENCHMARK(ListBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void ErrorSummaryBuildAndStart(benchmark::State& state) {
    const QStringList files = department();
    for (auto _ : state) {
        sheet::Book reader, table;
        reports::errsum::LayTableDesign(table);
        reports::CrewListColumns columns = reports::SummaryListColumns(1);
        // Caps the list at kRoom rows. The grid is then finished for the full file count.
        columns.maxRows = reports::errsum::kRoom;
        const auto built = reports::BuildCrewList(files, reader, table, columns, {});
        reports::errsum::FinishCrewTable(table, reports::errsum::GridRowCount(int(files.size())),
                                         QStringLiteral(","));
        reports::MonthTotalsJob job;
        job.crewRows = built.written(columns);
        job.columns = reports::errsum::TotalColumns(true);
        // Collects totals for March 2020, a month inside every book's 2019 to 2021 range.
        benchmark::DoNotOptimize(reports::CollectMonthTotals(table, reader, job, 2020, 3, {}));
    }
}
BENCHMARK(ErrorSummaryBuildAndStart)->Unit(benchmark::kMillisecond)->Iterations(3);

void ChooseMember(benchmark::State& state) {
    department();
    sheet::Book form;
    reports::BuildWorkRptTemplate(form);
    reports::MonthlyRecord record(form);
    // The year and month must be set before ChooseCrew runs.
    shell::state().CurYear = 2020;
    shell::state().ShownMonth = 3;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(record.ChooseCrew(1 + (i++ % kCrew)));
}
BENCHMARK(ChooseMember)->Unit(benchmark::kMillisecond)->Iterations(10);

void PrintStandardForm(benchmark::State& state) {
    sheet::Book form;
    reports::BuildWorkRptTemplate(form);
    const QString pdf = folder().path() + QStringLiteral("/form.pdf");
    // Sends each print to a PDF in the temporary folder, and every iteration overwrites it.
    sheet::setPrintHookForTests([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    for (auto _ : state)
        sheet::PrintBook(form, true);
    // Clears the hook so that later printing is not sent to this file.
    sheet::setPrintHookForTests({});
}
BENCHMARK(PrintStandardForm)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless the environment names one, so the benchmark runs without
    // a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
