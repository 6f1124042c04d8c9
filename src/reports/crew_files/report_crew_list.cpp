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
        stamp_.clear();
        return;
    }
    listed_ = built.listed;
    left_ = built.left;
    stamp_ = stamp;
}

ReportCrewList::State ReportCrewList::state() const {
    if (stopped_)
        return State::Stopped;
    if (listed_ <= 0)
        return State::Empty;
    if (listed_ > room_)
        return State::TooMany;
    return State::Ready;
}

QString ReportCrewList::line() const {
    switch (state()) {
    case State::Ready:
        return {};
    case State::Empty:
        return kNoCrewFilesText;
    case State::TooMany:
        return TooManyCrewText(listed_, room_);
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
        break;
    case State::Stopped:
        c.start = c.save = c.print = true;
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
    case State::Empty:
        return false;
    }
    return false;
}

bool ReportCrewList::mayGiveOutPapers(const QString& monthText) const {
    if (!mayStart())
        return false;
    if (started_)
        return true;
    TellStartFirst(monthText);
    return false;
}

void ReportCrewList::tellTooManyOnce() {
    if (state() != State::TooMany || toldTooMany_)
        return;
    toldTooMany_ = true;
    ShowTooManyCrew(listed_, room_);
}

void TellStartFirst(const QString& monthText) {
    const QString& br = lib::kLineBreak;
    lib::MsgBox(QStringLiteral("No records are collected for ") + monthText +
                    QStringLiteral(" !!") + br + QStringLiteral("Click Start for the month first"),
                lib::vbExclamation | lib::vbOKOnly, QStringLiteral("Crew List"));
}

} // namespace reports
