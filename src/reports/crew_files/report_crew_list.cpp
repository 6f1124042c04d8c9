/*
 * Carries out the rules of ReportCrewList. took records a build's count, left crew and stamp.
 * state() derives a single State from the fields in a fixed order of precedence, and line,
 * controls, mayStart and tellTooManyOnce each switch on that State, so they cannot disagree.
 * TellStartFirst is the box that mayGiveOutPapers shows when Start has not run.
 */
#include "reports/crew_files/report_crew_list.h"

#include "lib/messages.h"
#include "reports/frame/frame_logic.h"

namespace reports {

void ReportCrewList::took(const CrewListResult& built, const QString& stamp) {
    // The same files for the same month (a window active again): the month's Start stands.
    if (stamp.isEmpty() || stamp != stamp_)
        started_ = false;
    if (built.stopped) {
        // No crew read before the stop stands as the department, for the rest of this opening.
        stopped_ = true;
        stoppedAt_ = built.stoppedAt;
        listed_ = 0;
        left_.clear();
        // With the stamp cleared, any later took resets started_, even one with the same stamp.
        stamp_.clear();
        return;
    }
    listed_ = built.listed;
    left_ = built.left;
    stamp_ = stamp;
}

// The checks run in order of precedence: a locked window reports Locked even when it also has too
// many files or a stopped build, and a stop outranks an empty or oversized list.
ReportCrewList::State ReportCrewList::state() const {
    if (locked_)
        return State::Locked;
    if (tooManyFiles())
        return State::TooManyFiles;
    if (stopped_)
        return State::Stopped;
    if (listed_ <= 0)
        return State::Empty;
    // For example, with 30 crew listed and room_ 25 the state is TooMany; with exactly 25 it is
    // Ready.
    if (listed_ > room_)
        return State::TooMany;
    return State::Ready;
}

QString ReportCrewList::line() const {
    switch (state()) {
    case State::Ready:
        return {};
    case State::Empty:
    case State::Locked:
        return kNoCrewFilesText;
    case State::TooMany:
        return TooManyCrewText(listed_, room_);
    case State::TooManyFiles:
        return TooManyFilesText(files_, fileLimit_);
    case State::Stopped:
        return CrewListIncompleteLine(stoppedAt_);
    }
    return {};
}

ReportCrewList::Controls ReportCrewList::controls() const {
    Controls c;
    switch (state()) {
    case State::Ready:
        c.start = true;
        c.save = c.print = started_;
        break;
    case State::Empty:
    case State::TooMany:
    case State::TooManyFiles:
        // Another month may hold a list that fits; the files stay too many, but the period
        // stays free as in every state a user may look from.
        break;
    case State::Stopped:
        c.start = c.save = c.print = true;
        break;
    case State::Locked:
        c.spinners = false;
        break;
    }
    return c;
}

bool ReportCrewList::mayStart() const {
    switch (state()) {
    case State::Ready:
        return true;
    case State::Stopped:
        TellCrewListIncomplete(stoppedAt_);
        return false;
    case State::TooMany:
        ShowTooManyCrew(listed_, room_);
        return false;
    case State::TooManyFiles:
        ShowTooManyFiles(files_);
        return false;
    case State::Empty:
    case State::Locked:
        return false;
    }
    return false;
}

bool ReportCrewList::mayGiveOutPapers(const QString& monthText) const {
    // The state check comes first, so a list that is not Ready shows its own box instead of the
    // Start-first one.
    if (!mayStart())
        return false;
    if (started_)
        return true;
    TellStartFirst(monthText);
    return false;
}

void ReportCrewList::tellTooManyOnce() {
    const State s = state();
    // toldTooMany_ is never cleared here, so this object shows the box at most once.
    if ((s != State::TooMany && s != State::TooManyFiles) || toldTooMany_)
        return;
    toldTooMany_ = true;
    if (s == State::TooManyFiles)
        ShowTooManyFiles(files_);
    else
        ShowTooManyCrew(listed_, room_);
}

void TellStartFirst(const QString& monthText) {
    const QString& br = lib::kLineBreak;
    lib::MsgBox(QStringLiteral("No records are collected for ") + monthText +
                    QStringLiteral(" !!") + br + QStringLiteral("Click Start for the month first"),
                lib::vbExclamation | lib::vbOKOnly, QStringLiteral("Crew List"));
}

} // namespace reports
