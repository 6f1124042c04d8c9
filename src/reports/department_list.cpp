#include "reports/department_list.h"

#include "reports/frame/frame_logic.h"
#include "sheet/book.h"
#include "shell/program_state.h"

namespace reports::crewlist {

QString CalcFilePath(const sheet::Book& list, int i) {
    const shell::ProgramState& s = shell::state();
    return s.CalcPath + list.TextSRC(kSheet, i, FileTitle) + QLatin1Char('.') + s.CalcFileExt;
}

bool FitsReport(int listed, int room) {
    if (listed <= room)
        return true;
    ShowTooManyCrew(listed, room);
    return false;
}

} // namespace reports::crewlist
