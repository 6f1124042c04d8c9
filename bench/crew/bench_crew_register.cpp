// The crew register window and the ship list as the user meets them: opening the register
// window until its grid is first painted, closing it after a change (sort, write-back, save,
// crew list), and opening the ship list.
#include "crew_program.h"

#include "crew/register/crew_db_window.h"
#include "crew/register/register_cells.h"
#include "crew/ship_list/ship_lb.h"
#include "lib/messages.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Counts the paints of one widget.
class PaintWatch : public QObject {
public:
    // The event filter goes on the watched widget. The flag is only ever set, so painted() stays
    // true after the first paint.
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted_ = true;
        // Returning false lets the paint event reach the widget as usual; the filter only records
        // that it arrived.
        return false;
    }

private:
    bool painted_ = false;
};

// Shows the window and lets events run until the grid has been painted once.
bool showUntilPainted(QWidget& window, sheet::SheetView& grid) {
    // The grid's viewport is watched, not the window, so "painted" means the grid itself has
    // drawn.
    PaintWatch watch(grid.viewport());
    window.show();
    // At most 1000 passes of the event loop. If no paint has come by then, the function returns
    // false rather than waiting forever.
    for (int i = 0; i < 1000 && !watch.painted(); ++i)
        QCoreApplication::processEvents();
    return watch.painted();
}

double seconds(const QElapsedTimer& timer) {
    // Nanoseconds to seconds, the unit SetIterationTime takes.
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_OpenRegisterWindow(benchmark::State& state) {
    // state.range(0) crew members in the register and three ships in the list.
    CrewProgram program(int(state.range(0)), 3);
    if (!program.ok()) {
        state.SkipWithError("program not started");
        return;
    }
    // Checked after the loop: any message box that came up during the iterations marks the run as
    // failed.
    lib::MessageScript boxes;
    for (auto _ : state) {
        QElapsedTimer timer;
        // The timed part covers constructing the window and showing it until the first paint.
        // Destruction happens after SetIterationTime, so it is not counted.
        timer.start();
        auto window = std::make_unique<crew::f1CrewDB>();
        const bool painted = showUntilPainted(*window, *window->f1());
        state.SetIterationTime(seconds(timer));
        // The iteration also fails if the grid does not hold exactly as many crew as were
        // registered.
        if (!painted || window->editor().GridCrewCount() != state.range(0)) {
            state.SkipWithError("register not shown");
            break;
        }
    }
    if (boxes.count() > 0)
        state.SkipWithError("a message box came up");
}
BENCHMARK(BM_OpenRegisterWindow)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CloseRegisterAfterChange(benchmark::State& state) {
    CrewProgram program(int(state.range(0)), 3);
    if (!program.ok()) {
        state.SkipWithError("program not started");
        return;
    }
    lib::MessageScript boxes;
    // round alternates the first name, JAMES on odd rounds and JOHN on even ones, so each close
    // follows a real change to the cell.
    int round = 0;
    for (auto _ : state) {
        auto window = std::make_unique<crew::f1CrewDB>();
        showUntilPainted(*window, *window->f1());
        // A record saved into the grid, as Save does.
        crew::CrewRegisterEditor& editor = window->editor();
        editor.f1().SetTextSRC(1, 1, crew::gridcol::FirstName,
                               ++round % 2 ? QStringLiteral("JAMES") : QStringLiteral("JOHN"));
        editor.RegisterChanged = -1;

        QElapsedTimer timer;
        // Only close() is timed; opening, painting and the edit above are left out.
        timer.start();
        const bool closed = window->close();
        state.SetIterationTime(seconds(timer));
        // A refused close, or any message box up to this point, stops the run.
        if (!closed || boxes.count() > 0) {
            state.SkipWithError("the window did not close quietly");
            break;
        }
    }
}
BENCHMARK(BM_CloseRegisterAfterChange)
    ->Arg(100)
    ->Arg(998)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_OpenShipList(benchmark::State& state) {
    // Three crew members and state.range(0) ships.
    CrewProgram program(3, int(state.range(0)));
    if (!program.ok()) {
        state.SkipWithError("program not started");
        return;
    }
    lib::MessageScript boxes;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto window = std::make_unique<crew::ShipLB>();
        // Short-circuit evaluation: the window is shown only if loaded() is true, otherwise the
        // iteration counts as not painted.
        const bool painted = window->loaded() && showUntilPainted(*window, *window->f1());
        state.SetIterationTime(seconds(timer));
        // ListShipCount must match the number of ships CrewProgram wrote into the ship list.
        if (!painted || window->list().ListShipCount != state.range(0)) {
            state.SkipWithError("ship list not shown");
            break;
        }
    }
    if (boxes.count() > 0)
        state.SkipWithError("a message box came up");
}
BENCHMARK(BM_OpenShipList)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication rather than QGuiApplication, because these benchmarks create widget windows.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
