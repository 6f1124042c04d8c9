/*
 * Chooses the warning's third line by source: the header strip's names, the given month file name
 * or a name built from program state. An unknown source or a missing header gives an empty string.
 */
#include "workhours/warn_report/warn_text.h"

#include "lib/clock.h"
#include "sheet/book.h"
#include "shell/file_names.h"
#include "shell/program_state.h"

namespace workhours {

QString WarnRptSubject(int source, const sheet::Book* inputHeader, const QString& monthBookFile) {
    const shell::ProgramState& s = shell::state();
    if (source == kWarnFromInputTable) {
        if (!inputHeader)
            return QString();
        return inputHeader->TextSRC(1, 1, 5) + QStringLiteral("  ") +
               inputHeader->TextSRC(1, 1, 29);
    }
    if (source == kWarnFromMonthWorkbook) {
        if (!monthBookFile.isEmpty())
            return monthBookFile;
        const QString month =
            s.ShownMonth >= 1 && s.ShownMonth <= 12 ? s.MonthNameUC[s.ShownMonth] : QString();
        return shell::MonthBookFileName(s.ShipFileTag, lib::Today().day(), month, s.CurYear);
    }
    return QString();
}

} // namespace workhours
