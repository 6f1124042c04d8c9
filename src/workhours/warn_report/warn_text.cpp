#include "workhours/warn_report/warn_text.h"

#include "sheet/book.h"
#include "shell/program_state.h"

namespace workhours {

QString WarnRptSubject(int source, const sheet::Book* inputHeader) {
    const shell::ProgramState& s = shell::state();
    if (source == kWarnFromInputTable) {
        if (!inputHeader)
            return QString();
        return inputHeader->TextSRC(1, 1, 5) + QStringLiteral("  ") +
               inputHeader->TextSRC(1, 1, 29);
    }
    if (source == kWarnFromMonthWorkbook) {
        const QString month =
            s.ShownMonth >= 1 && s.ShownMonth <= 12 ? s.MonthNameUC[s.ShownMonth] : QString();
        return s.ShipFileTag + QStringLiteral("-") + month + QStringLiteral("_") +
               QString::number(s.CurYear) + QStringLiteral(".xls");
    }
    return QString();
}

} // namespace workhours
