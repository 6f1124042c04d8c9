// Speed of the read-only viewer on a crew member with three recorded years: choosing him up to
// the first shown month (the whole-book check included), a change of month or year, and a
// cursor move (the day check, the strip and the month label).
#include "sheet/book.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/input_formulas.h"
#include "workhours/templates/templates.h"
#include "workhours/viewer/crew_view.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace workhours;

namespace {

constexpr int kFirstYear = 2023;

// A temporary department with one crew member whose three-year book is written to disk once. menu,
// f1, f2, f3 and the view live for a whole benchmark.
struct Department {
    Department() {
        shell::resetState();
        shell::ProgramState& s = shell::state();
        // The crew arrays are read from index 1, so slot 0 of each stays empty and slot 1 holds
        // the only member.
        s.CalcPath = folder.path() + QStringLiteral("/");
        s.CalcFileExt = QStringLiteral("c01");
        s.CrewCount = 1;
        s.CrewLastName = {QString(), QStringLiteral("ADAMS")};
        s.CrewFirstName = {QString(), QStringLiteral("ANN")};
        s.CrewRank = {QString(), QStringLiteral("MASTER")};
        s.CrewIdText = {QString(), QStringLiteral("4500012345")};
        s.CrewWatchKeeper = {0, 1};
        s.CrewStartYear = s.CrewYearLow = {0, kFirstYear};
        s.CrewYearHigh = {0, kFirstYear + 2};
        // The current year is the middle of the three.
        s.CurYear = kFirstYear + 1;
        s.CurMonth = s.ShownMonth = 7;
        shell::CrewBook().SetNumberSRC(1, 3, 13, 1);
        // choose reads its member from row 1 of this menu.
        menu.SetTextSRC(1, 1, 2, QStringLiteral("ADAMS"));

        sheet::Book book;
        BuildWorkDatTemplate(book);
        BuildWorkBookCalendar(book, kFirstYear);
        SetBookWindowRows(book, kFirstYear);
        book.SetNumberSRC(kSheet, 1, col::BookFirstYear, kFirstYear);
        // A fixed seed gives the same days every run. Each day works half-hours 1-8 and 25-32,
        // plus four starting somewhere in 17-40. Blocks starting at 22-32 overlap 25-32, so a day
        // works 16 to 20 half-hours.
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> extra(17, 40);
        for (int row : BookDayRows(kFirstYear)) {
            book.SetNumberSRC(kSheet, row, col::DutyNo, 1);
            book.SetNumberSRC(kSheet, row, col::SeaPort, 0);
            const int from = extra(rng);
            int worked = 0;
            for (int k = 1; k <= 48; ++k)
                if (k <= 8 || (k >= 25 && k <= 32) || (k >= from && k < from + 4)) {
                    book.SetTextSRC(kSheet, row, col::FirstHalfHour + k - 1, QStringLiteral("X"));
                    ++worked;
                }
            book.SetNumberSRC(kSheet, row, col::WorkHrs, worked / 2.0);
            book.SetNumberSRC(kSheet, row, col::RestHrs, (48 - worked) / 2.0);
        }
        // The book is written under CalcPath with the name built from the member's name and ID,
        // then dropped. The view can only get it from that file.
        book.Write(s.CalcPath + shell::MakeCrewCalcFileName(QStringLiteral("ADAMS"),
                                                            QStringLiteral("4500012345")),
                   sheet::kFileTypeOwn);
        BuildViewWrkTblTemplate(f1);
        view.SetUpViewGrids();
    }

    void choose() {
        viewer::CrewView::Choice choice;
        view.CheckChoice(menu, 1, choice);
        view.LoadChoice(choice);
        view.FocusReturned();
    }

    QTemporaryDir folder;
    sheet::Book menu, f1, f2, f3;
    // Declared after f1, f2 and f3, so those exist when the view is built on them.
    viewer::CrewView view{f1, f2, f3};
};

// Each iteration repeats the whole choice: check, load and focus return.
void ViewerChooseCrew(benchmark::State& state) {
    Department dept;
    for (auto _ : state)
        dept.choose();
}
BENCHMARK(ViewerChooseCrew)->Unit(benchmark::kMillisecond);

void ViewerMonthAndYearChange(benchmark::State& state) {
    Department dept;
    dept.choose();
    int month = 1;
    for (auto _ : state) {
        // The month runs 2, 3, ..., 12, 1 and the year follows month % 3, so both change every
        // step. Month 2 goes to kFirstYear + 2, month 3 to kFirstYear, and month 4 to kFirstYear +
        // 1.
        month = month % 12 + 1;
        dept.view.YearChanged(kFirstYear + month % 3);
        dept.view.MonthChanged(month);
        dept.view.FocusReturned();
    }
}
BENCHMARK(ViewerMonthAndYearChange)->Unit(benchmark::kMillisecond);

void ViewerCursorMove(benchmark::State& state) {
    Department dept;
    dept.choose();
    int row = MonthBlockRow(1, 7);
    for (auto _ : state) {
        // Steps down 30 rows from the block start, then wraps back to it.
        row = row == MonthBlockRow(1, 7) + 29 ? MonthBlockRow(1, 7) : row + 1;
        dept.f1.SetActiveCell(row, 20);
        dept.view.CursorMoved();
    }
}
BENCHMARK(ViewerCursorMove)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
