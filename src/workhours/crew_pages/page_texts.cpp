/*
 * Builds three display texts from the program state: the department label, the current date line
 * and the OPA 90 line.
 */
#include "workhours/crew_pages/page_texts.h"

#include "lib/dates.h"
#include "lib/text.h"
#include "shell/program_state.h"

namespace workhours::pagetexts {

QString DeptLabelText() {
    return QStringLiteral("( ") + lib::ProperCase(shell::state().CurDeptName) +
           QStringLiteral(" )");
}

QString CurrentDateText(const QDate& today) {
    return QStringLiteral("Current Date : ") + lib::BuildDateFormats(today);
}

QString Opa90LineText() {
    const shell::ProgramState& s = shell::state();
    // Disabled wins over any mode; a mode above 0 counts as applied, and a mode of 0 or below
    // gives the NO line.
    if (s.Opa90Enabled == 0)
        return {};
    if (s.Opa90Mode > 0)
        return QStringLiteral(" OPA 90\u2013in US Waters  has been Applied ...");
    return QStringLiteral(" NO  OPA-90 has been Applied");
}

} // namespace workhours::pagetexts
