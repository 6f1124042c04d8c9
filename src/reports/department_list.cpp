#include "reports/department_list.h"

#include "sheet/book.h"
#include "shell/program_state.h"
#include "shell/whole_number.h"

namespace reports::crewlist {

int ListedCount(const sheet::Book& list) {
    return shell::WholeNumber(list.NumberSRC(kSheet, 1, 26));
}

QString CalcFilePath(const sheet::Book& list, int i) {
    const shell::ProgramState& s = shell::state();
    return s.CalcPath + list.TextSRC(kSheet, i, FileTitle) + QLatin1Char('.') + s.CalcFileExt;
}

} // namespace reports::crewlist
