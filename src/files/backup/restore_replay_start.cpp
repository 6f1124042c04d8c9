// What the start-up tells of a restore it ran again: the progress while it runs, and the box.
#include "files/backup/crew_restore.h"

#include "files/backup/restore_marker.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/text.h"
#include "shell/program_state.h"
#include "shell/restore_recovery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace files {
namespace {

// Milliseconds a replay runs before its progress window first appears; tests change it through
// SetReplayProgressDelayForTests.
int progressDelay = 700;

// A small window, shown once the replay has taken more than a moment, with what it does and
// how far it has come, as the Files window shows a restore's.
class ReplayProgress {
public:
    ReplayProgress() { clock_.start(); }
    void show(const QString& doing, int done, int all) {
        // Until the window exists, calls within the delay do nothing, so a quick replay never
        // shows a window.
        if (!window_ && clock_.elapsed() < progressDelay)
            return;
        // qint64 keeps done * 100 from overflowing int, and all == 0 shows 0. For example, 3 of 8
        // gives 300 / 8 = 37.
        const int percent = all > 0 ? int(qint64(done) * 100 / all) : 0;
        // Repaints only when the step or the whole percent changes, except on the last call (done
        // == all), so the final "N of N" is always shown.
        if (window_ && lastDoing_ == doing && lastPercent_ == percent && done < all)
            return;
        if (!window_)
            open();
        lastDoing_ = doing;
        lastPercent_ = percent;
        label_->setText(QStringLiteral("%1 : %2 of %3").arg(doing).arg(done).arg(all));
        bar_->setValue(percent);
        // Lets the window paint while the replay holds the thread; user input stays queued, so
        // nothing can be clicked mid-replay.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    void open() {
        // Owned by window_ with no parent, so the window goes when the ReplayProgress does.
        window_ = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::WindowTitleHint);
        window_->setObjectName(QStringLiteral("ReplayProgress"));
        window_->setWindowTitle(QStringLiteral("Ruru Vure Dada Devuz"));
        auto* layout = new QVBoxLayout(window_.get());
        layout->addWidget(new QLabel(QStringLiteral("Finishing an interrupted restore of the crew "
                                                    "files ..."),
                                     window_.get()));
        label_ = new QLabel(window_.get());
        label_->setObjectName(QStringLiteral("lblProgress"));
        layout->addWidget(label_);
        bar_ = new QProgressBar(window_.get());
        bar_->setRange(0, 100);
        layout->addWidget(bar_);
        window_->setMinimumWidth(380);
        window_->show();
    }

    QElapsedTimer clock_;
    std::unique_ptr<QWidget> window_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QString lastDoing_;
    int lastPercent_ = -1;
};

// The marker's place as the user is shown it, relative to the program folder.
QString markerShown() {
    return QStringLiteral("Data/") + QString::fromUtf16(shell::kRestoreMarkerName);
}

// The question of a restore that nothing can settle, and what each answer does.
QString giveUpQuestion(const ReplayResult& replay) {
    const QString br = lib::kLineBreak;
    // Three cases. An unreadable marker can only be settled by restoring a Zipped File in the
    // Files window. With no before-archive, only the archive can finish the restore. Otherwise
    // either archive settles it.
    const QString putBack =
        replay.markerUnreadable
            ? QStringLiteral("restore a Zipped File of the department in the Files window to "
                             "settle it")
            : (replay.before.isEmpty()
                   ? QStringLiteral("put %1 back into the ZipFiles folder, and the next start "
                                    "finishes the restore")
                         .arg(replay.archive)
                   : QStringLiteral("put %1 or %2 back into the ZipFiles folder, and the next "
                                    "start settles the restore")
                         .arg(replay.archive, replay.before));
    return QStringLiteral("Keep the crew files as they are now ?") + br + br +
           QStringLiteral("Yes: the restore is given up: %1 goes, no crew file is touched, and "
                          "saves and backups work again.")
               .arg(markerShown()) +
           br +
           QStringLiteral("No: %1 stays: %2. Until then no crew file is saved and no backup is "
                          "made.")
               .arg(markerShown(), putBack);
}

} // namespace

void SetReplayProgressDelayForTests(int milliseconds) {
    progressDelay = milliseconds;
}

// The text shown after a replay: "" for NoMarker, so the caller shows nothing, and the replay's
// own reason for InTheWay.
QString ReplayText(const ReplayResult& replay) {
    const QString br = lib::kLineBreak;
    const QString kept =
        replay.before.isEmpty()
            ? QString()
            : QStringLiteral("The crew files it replaced are kept in %1.").arg(replay.before);
    switch (replay.outcome) {
    case ReplayOutcome::NoMarker:
        return {};
    case ReplayOutcome::InTheWay:
        return replay.why;
    case ReplayOutcome::Finished: {
        QString text = QStringLiteral("The interrupted restore of %1 was finished: its crew files "
                                      "are in place.")
                           .arg(replay.archive);
        if (!kept.isEmpty())
            text += br + br + kept;
        // keptAsFound lists the entries the archive holds as damaged, which the restore left
        // untouched; BoundedLines shows them one per line.
        if (!replay.restore.keptAsFound.isEmpty())
            text += br + br +
                    QStringLiteral("Not restored, as the Zipped File holds them damaged, and left "
                                   "as they are:") +
                    br + lib::BoundedLines(replay.restore.keptAsFound, br);
        return text;
    }
    case ReplayOutcome::NotFinished:
        break;
    }
    // Reached only for NotFinished. The sentence about nothing written is added only when
    // anyWritten is false.
    QString text =
        QStringLiteral("An interrupted restore could not be finished: %1.").arg(replay.why) + br +
        br + (replay.anyWritten ? QString() : QStringLiteral("No crew file was written. ")) +
        QStringLiteral("The crew files in place may be a mix of the files from before "
                       "the restore and restored ones.");
    // When the restore may be given up, the text ends with the Yes/No question. First it says why
    // the before-archive cannot settle it: none was made, or whyNotBefore. An unreadable marker
    // gets neither sentence, as its answer already names the Files window.
    if (replay.mayGiveUp) {
        if (!replay.markerUnreadable && replay.before.isEmpty())
            text += QStringLiteral(" It made no Zipped File of the files it replaced.");
        else if (!replay.markerUnreadable)
            text += QStringLiteral(" Nor can the Zipped File of the files it replaced settle it: "
                                   "%1.")
                        .arg(replay.whyNotBefore);
        return text + br + br + giveUpQuestion(replay);
    }
    // Otherwise the restore can still be settled, so the text names the before-archive and says
    // how to settle it from the Files window.
    if (!kept.isEmpty())
        text += QLatin1Char(' ') + kept;
    text += br + br +
            QStringLiteral("%1 names the restore and stays until it is settled: restore %2")
                .arg(markerShown(), replay.archive) +
            (replay.before.isEmpty() ? QString() : QStringLiteral(" or %1").arg(replay.before)) +
            QStringLiteral(" in the Files window. Until then no crew file is saved and no backup "
                           "is made.");
    return text;
}

// Only the four folder paths are taken from the program state; the department fields stay as
// DeptFiles defaults.
void FinishInterruptedRestoreAtStart() {
    const shell::ProgramState& s = shell::state();
    DeptFiles folders;
    folders.programPath = s.AppPath;
    folders.calcPath = s.CalcPath;
    folders.dataPath = s.DataPath;
    folders.zipPath = s.ZipPath;
    ReplayResult replay;
    {
        // Shared with the callback. The scope ends the local copy before any box below; the window
        // closes once the last copy of the callback is gone.
        auto progress = std::make_shared<ReplayProgress>();
        replay =
            ReplayInterruptedRestore(folders, [progress](const QString& doing, int done, int all) {
                progress->show(doing, done, all);
            });
    }
    // No marker: start-up goes on without a word.
    if (replay.outcome == ReplayOutcome::NoMarker)
        return;
    // When the restore cannot be given up, the text is only a notice with nothing to answer.
    if (!replay.mayGiveUp) {
        lib::ShowMessage(ReplayText(replay));
        return;
    }
    // No is the default button (vbDefaultButton2), so pressing Enter keeps the marker and leaves
    // every crew file as it is.
    const int answer =
        lib::MsgBox(ReplayText(replay), lib::vbYesNo | lib::vbQuestion | lib::vbDefaultButton2,
                    QStringLiteral("Ruru Vure Dada Devuz"));
    // Only Yes runs GiveUpInterruptedRestore; if the marker cannot be removed, the user is told
    // that the restore stays unsettled.
    if (answer == lib::vbYes && !GiveUpInterruptedRestore(folders))
        lib::ShowMessage(QStringLiteral("%1 could not be removed: the restore stays unsettled.")
                             .arg(markerShown()));
}

} // namespace files
