#include "reports/department_list.h"

#include "sheet/book.h"
#include "shell/program_state.h"

namespace reports::crewlist {

QString CalcFilePath(const sheet::Book& list, int i) {
    const shell::ProgramState& s = shell::state();
    return s.CalcPath + list.TextSRC(kSheet, i, FileTitle) + QLatin1Char('.') + s.CalcFileExt;
}

} // namespace reports::crewlist
