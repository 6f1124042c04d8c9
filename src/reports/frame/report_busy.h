#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

namespace reports {

// A report window's progress bar: range 0-100, hidden at rest; show(p) caps p at 100, and at
// most every kEventsEveryMs (always at 100) shows the bar at p and lets pending events run; it
// hides the bar again at 100.
class ReportProgress {
public:
    explicit ReportProgress(QProgressBar* bar = nullptr) : bar_(bar) {}
    void setBar(QProgressBar* bar) { bar_ = bar; }
    void reset();
    void show(int percent);

private:
    // Ten times a second, the pace at which a bar still reads as moving: each run of events
    // repaints the window's grid, which in a workbook's Start cost a third of its time at 25.
    static constexpr int kEventsEveryMs = 100;
    QPointer<QProgressBar> bar_;
    QElapsedTimer sinceEvents_;
};

// While a report builds, collects or copies, its input is off so that nothing re-enters the
// step (a second Start, a period change); a close request waits and is carried out when the
// step ends. Steps may nest. The control that had the keyboard focus when the step began has it
// again when the step ends (turning the input off takes it away), unless the step gave the
// focus to another.
class ReportBusy {
public:
    explicit ReportBusy(QWidget* window, QWidget* input) : window_(window), input_(input) {}
    bool busy() const { return depth_ > 0; }
    // False while busy: the close is remembered and made when the step ends.
    bool allowClose();

    class Scope {
    public:
        explicit Scope(ReportBusy& busy);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReportBusy& busy_;
    };

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> input_;
    QPointer<QWidget> focus_;
    int depth_ = 0;
    bool closePending_ = false;
    bool wasEnabled_ = true;
};

} // namespace reports
