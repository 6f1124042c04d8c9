// Speed of the input table on a crew member with three recorded years: the load, the month
// changes, Crew Menu's save, a typed half-hour and the errors table.
#include "forms/template_writer.h"
#include "lib/clock.h"
#include "lib/dates.h"
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "sheet/book.h"
#include "shell/crew_list.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/startup.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/crew_pages/crew_menu.h"
#include "workhours/errors_table/errors_table_sheet.h"
#include "workhours/input_table/input_table.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace workhours;

namespace {

// A program folder with one crew member whose book holds three recorded years.
struct Program {
    // Declared first, so it is destroyed last, after the destructor body has run and table and
    // menu are gone.
    QTemporaryDir root;
    sheet::Book menu;
    // table holds a pointer to menu through f1Menu. menu is declared before table, so it outlives
    // that pointer.
    InputTable table;

    // The locale and clock are fixed before resetState and RunStartup, so every run starts from
    // the same day and formats.
    Program() {
        const QString folder = root.path() + QStringLiteral("/Program");
        QDir().mkpath(folder);
        forms::WriteAllTemplates(folder + QStringLiteral("/Forms/"));
        lib::UseLocale(QStringLiteral("en_GB"));
        lib::SetClockForTests(QDateTime(QDate(2020, 6, 15), QTime(10, 0)));
        shell::resetState();
        shell::StartupEnv env;
        env.programFolder = folder;
        env.desktopFolder = root.path() + QStringLiteral("/Desktop");
        env.readSystemLocale = false;
        shell::RunStartup(env);
        sheet::Book& reg = shell::CrewBook();
        // Row 3 of the crew register gets one member. His ID text is built from the sign-on serial
        // plus half a day.
        const double serial = lib::DateSerial(2019, 1, 2);
        reg.SetTextSRC(1, 3, shell::crewcol::LastName, QStringLiteral("SMITH"));
        reg.SetTextSRC(1, 3, shell::crewcol::FirstName, QStringLiteral("JOHN"));
        reg.SetTextSRC(1, 3, shell::crewcol::Rank, QStringLiteral("AB"));
        reg.SetTextSRC(1, 3, shell::crewcol::Nationality, QStringLiteral("GREEK"));
        reg.SetTextSRC(1, 3, shell::crewcol::BookOrPassportNo, QStringLiteral("P1"));
        reg.SetTextSRC(1, 3, shell::crewcol::SignOnDate, lib::FormatDMY(2, 1, 2019));
        reg.SetNumberSRC(1, 3, shell::crewcol::WatchKeeper, 1);
        reg.SetNumberSRC(1, 3, shell::crewcol::SignOnSerial, serial);
        reg.SetNumberSRC(1, 3, shell::crewcol::RankOrder, 5);
        reg.SetTextSRC(1, 3, shell::crewcol::CrewId, shell::CrewIdText(serial + 0.5));
        // The row formulas are written with ',' before the crew list is loaded from the filled
        // register.
        shell::WriteCrewRowFormulas(reg, 1, 3, QChar(u','));
        shell::LoadCrewList();
        crewmenu::SetUpCrewMenuGrid(menu);
        crewmenu::FillCrewMenu(menu);
        table.Load();
        table.f1Menu = &menu;
        // Three recorded years, written through the table as the user's fills do.
        menu.SetActiveCell(1, 2);
        table.ChooseCrew(1, true);
        // All twelve months of each of the three years are filled through the table. CrewMenu then
        // runs and the member is chosen again before the next ChangeYear.
        for (int year = 2019; year <= 2021; ++year) {
            table.ChangeYear(year);
            for (int month = 1; month <= 12; ++month) {
                table.ChangeMonth(month);
                table.ActiveRow = table.monthFirstRow();
                table.PopupItemClicked(6); // whole month of watches
            }
            table.CrewMenu();
            table.ChooseCrew(1, true);
        }
        // Leaves the middle of the three years shown for the benchmarks.
        table.ChangeYear(2020);
    }
    ~Program() {
        shell::ReleaseProgramInstance(); // the lock is given back before the folder goes
        lib::ResetClockForTests();
        shell::resetState();
    }
};

// Made at the first benchmark and torn down in main: the state's reset parses formulas, which
// must not happen during the program's exit, after the formula parser's thread-local buffers
// are gone.
std::unique_ptr<Program>& programHolder() {
    // A function-local static, so main can reset it explicitly while app and boxes still exist.
    static std::unique_ptr<Program> p;
    return p;
}

// Builds the program on first use only. All benchmarks share this one instance and its state, so
// each one except LoadToShownMonth starts with ChooseCrew(1, true).
Program& program() {
    std::unique_ptr<Program>& p = programHolder();
    if (!p)
        p = std::make_unique<Program>();
    return *p;
}

void LoadToShownMonth(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state)
        p.table.ChooseCrew(1, true);
}
BENCHMARK(LoadToShownMonth)->Unit(benchmark::kMillisecond);

// The row is the shown month's fifth day. With the timer paused, each iteration reloads the member
// and double-clicks that day's 21st half-hour. Only CrewMenu, with one edited month, is timed.
void CrewMenuWithAnEditedMonth(benchmark::State& state) {
    Program& p = program();
    p.table.ChooseCrew(1, true);
    const int row = p.table.monthFirstRow() + 4;
    for (auto _ : state) {
        state.PauseTiming();
        p.table.ChooseCrew(1, true);
        p.table.f1.SetActiveCell(row, col::FirstHalfHour + 20);
        p.table.CellDblClick(row, col::FirstHalfHour + 20);
        state.ResumeTiming();
        p.table.CrewMenu();
    }
}
BENCHMARK(CrewMenuWithAnEditedMonth)->Unit(benchmark::kMillisecond);

// With Arg(1), each change follows an untimed double-click on the third day's 31st half-hour. The
// row is read each time because monthFirstRow follows the shown month. Switching between 6 and 7
// makes every call a real change.
void MonthChange(benchmark::State& state) {
    Program& p = program();
    p.table.ChooseCrew(1, true);
    const bool edited = state.range(0) != 0;
    int month = 6;
    for (auto _ : state) {
        if (edited) {
            state.PauseTiming();
            const int row = p.table.monthFirstRow() + 2;
            p.table.CellDblClick(row, col::FirstHalfHour + 30);
            state.ResumeTiming();
        }
        month = month == 6 ? 7 : 6;
        p.table.ChangeMonth(month);
    }
}
BENCHMARK(MonthChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The active cell is set once before timing, and then one cell of the 11th day is double-clicked
// again and again.
void TypedHalfHourToStrip(benchmark::State& state) {
    Program& p = program();
    p.table.ChooseCrew(1, true);
    const int row = p.table.monthFirstRow() + 10;
    const int c = col::FirstHalfHour + 36;
    p.table.f1.SetActiveCell(row, c);
    for (auto _ : state)
        p.table.CellDblClick(row, c);
}
BENCHMARK(TypedHalfHourToStrip)->Unit(benchmark::kMicrosecond);

// Each iteration builds the errors table in a new local Book, so the template and grid setup are
// timed with the fill. AfterErrorsView gets back the table's own active row, column and saved top
// row.
void ErrorsTableOpen(benchmark::State& state) {
    Program& p = program();
    p.table.ChooseCrew(1, true);
    for (auto _ : state) {
        p.table.PrepareErrorsView();
        sheet::Book table;
        errtable::BuildErrorsTableTemplate(table);
        errtable::SetUpErrorsGrid(table);
        errtable::FillErrorsTable(table, p.table.f1, p.table.f2, shell::state().MonthBaseRow,
                                  shell::state().Opa90Mode);
        benchmark::DoNotOptimize(errtable::ErrorsTableVerdict(table));
        p.table.AfterErrorsView(p.table.ActiveRow, p.table.ActiveCol, p.table.SavedTopRow);
    }
}
BENCHMARK(ErrorsTableOpen)->Unit(benchmark::kMillisecond);

} // namespace

// The offscreen platform applies only when none is set, so the run needs no display but a caller's
// choice wins.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lib::MessageScript boxes; // no box may wait for a user here
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The program is dropped here, before app and boxes go, for the reason given at programHolder.
    programHolder().reset();
    return 0;
}
