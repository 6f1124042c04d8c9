#include "reports/department_list.h"

#include "reports/frame/frame_logic.h"
#include "sheet/book.h"
#include "shell/program_state.h"

namespace reports::crewlist {

QString CalcFilePath(const sheet::Book& list, int i) {
    const shell::ProgramState& s = shell::state();
    return s.CalcPath + list.TextSRC(kSheet, i, FileTitle) + QLatin1Char('.') + s.CalcFileExt;
}

QStringList CalcFilesToRead(const sheet::Book& list, int n) {
    QStringList paths;
    for (int i = 1; i <= n; ++i)
        if (list.TextSRC(kSheet, i, UnreadReason).isEmpty())
            paths.append(CalcFilePath(list, i));
    return paths;
}

bool FitsReport(int listed, int room) {
    if (listed <= room)
        return true;
    ShowTooManyCrew(listed, room);
    return false;
}

} // namespace reports::crewlist
