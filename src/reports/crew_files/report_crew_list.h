#pragma once

#include "reports/crew_files/crew_file_list.h"
#include "reports/unread_crew_files.h"

#include <QList>
#include <QString>

namespace reports {

// A report window's crew list for its chosen month, and the one rule for what its Start, Save,
// Print and period spinners may do with it. Every report window keeps its list here, so that
// none drifts from the others:
// - Ready: the crew fit the report; Start on; Save and Print give out papers only of a month
//   whose Start has run.
// - Empty: no crew member for the month; Start, Save and Print off; another month may be chosen.
// - TooMany: more crew to lay out than the report has room for; as Empty, with its own line.
// - TooManyFiles: more calc files than the window goes through; no list is built; as Empty, with
//   its own line, until the window is opened again.
// - Stopped: a build of this opening stopped at a file; Start, Save and Print stay on to say why
//   they refuse, whatever month is chosen, until the window is opened again.
// - Locked: no crew file and no register member to report; only Close works, the spinners too
//   are off, until the window is opened again.
class ReportCrewList {
public:
    enum class State { Ready, Empty, TooMany, TooManyFiles, Stopped, Locked };
    struct Controls {
        bool start = false;
        bool save = false;
        bool print = false;
        bool spinners = true;
    };

    // fileLimit: the most calc files the window goes through (0: no limit).
    explicit ReportCrewList(int room, int fileLimit = 0) : room_(room), fileLimit_(fileLimit) {}

    // The calc files the window lists at its opening.
    void listedFiles(int count) { files_ = count; }
    // Nothing to report at all: the window locks itself.
    void lock() { locked_ = true; }

    // A build for the month shown; stamp is CrewListStamp of its files and month.
    void took(const CrewListResult& built, const QString& stamp);
    // True when Start must build the list again: it was never built for these files and month.
    bool needsBuild(const QString& stamp) const {
        const State s = state();
        return s != State::Stopped && s != State::TooManyFiles && s != State::Locked &&
               (stamp_.isEmpty() || stamp_ != stamp);
    }
    // False while no list may be built in this opening (too many files, locked).
    bool mayBuild() const { return !tooManyFiles() && !locked_; }

    State state() const;
    int listed() const { return listed_; }
    int room() const { return room_; }
    const QString& stoppedAt() const { return stoppedAt_; }
    const QList<UnreadCrewFiles::LeftCrew>& left() const { return left_; }

    // The window's red line for the state; empty when ready.
    QString line() const;
    Controls controls() const;

    // Start ran for the month shown (papers of it may be saved or printed); a change of month
    // or a new list undoes it.
    void started() { started_ = true; }
    void monthChanged() { started_ = false; }
    bool startedForMonth() const { return started_ && state() == State::Ready; }

    // Start pressed: false, with the box saying why, unless the list is ready.
    bool mayStart() const;
    // Save or Print pressed: false, with the box saying why, unless the list is ready and Start
    // has run for the month shown (monthText names it).
    bool mayGiveOutPapers(const QString& monthText) const;
    // The too-many box (crew or files), once for each opening of the window.
    void tellTooManyOnce();

private:
    bool tooManyFiles() const { return fileLimit_ > 0 && files_ > fileLimit_; }

    int room_;
    int fileLimit_;
    int files_ = 0;
    bool locked_ = false;
    int listed_ = 0;
    bool stopped_ = false;
    bool started_ = false;
    bool toldTooMany_ = false;
    QString stoppedAt_;
    QString stamp_;
    QList<UnreadCrewFiles::LeftCrew> left_;
};

// The box of a Save or Print asked for a month whose Start has not run.
void TellStartFirst(const QString& monthText);

} // namespace reports
