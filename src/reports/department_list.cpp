#include "reports/department_list.h"

#include "lib/messages.h"
#include "lib/notices.h"
#include "sheet/book.h"
#include "shell/program_state.h"

namespace reports::crewlist {

QString CalcFilePath(const sheet::Book& list, int i) {
    const shell::ProgramState& s = shell::state();
    return s.CalcPath + list.TextSRC(kSheet, i, FileTitle) + QLatin1Char('.') + s.CalcFileExt;
}

bool FitsReport(int listed, int room, const QString& reportName) {
    if (listed <= room)
        return true;
    lib::ShowMessage(QString::number(listed) + QStringLiteral(" Crew Files are listed !!") +
                     lib::kLineBreak + QStringLiteral("The ") + reportName +
                     QStringLiteral(" has room for ") + QString::number(room) +
                     QStringLiteral(" Crew Members only") + lib::kLineBreak +
                     QStringLiteral("Therefore Start is N/A"));
    return false;
}

} // namespace reports::crewlist
