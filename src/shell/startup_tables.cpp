/*
 * Fills the program state's fixed lookup tables, and marks the vessel report header as changed on
 * reset.
 */
#include "shell/startup_tables.h"

#include "shell/program_state.h"

namespace shell {

void InitGlobalTables() {
    ProgramState& s = state();
    // Index d gives a format with d decimals, for d from 0 to 5; index 6 is empty.
    s.NumFormat = {QStringLiteral("0"),
                   QStringLiteral("0.0"),
                   QStringLiteral("0.00"),
                   QStringLiteral("0.000"),
                   QStringLiteral("0.0000"),
                   QStringLiteral("0.00000"),
                   QString()};
    // Index 0 is unused, so month m is at index m; February holds 28.
    s.DaysInMonth = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Index 0 is empty, so month m's name is at index m.
    s.MonthNameUC = {QString(),
                     QStringLiteral("JANUARY"),
                     QStringLiteral("FEBRUARY"),
                     QStringLiteral("MARCH"),
                     QStringLiteral("APRIL"),
                     QStringLiteral("MAY"),
                     QStringLiteral("JUNE"),
                     QStringLiteral("JULY"),
                     QStringLiteral("AUGUST"),
                     QStringLiteral("SEPTEMBER"),
                     QStringLiteral("OCTOBER"),
                     QStringLiteral("NOVEMBER"),
                     QStringLiteral("DECEMBER")};
    // Index 0 is the deck title and 1 the engine title, as SetShipFileNames picks them from
    // CurDept.
    s.DeptName = {QStringLiteral("DECK DEPARTMENT"), QStringLiteral("ENGINE DEPARTMENT")};
}

void ResetFormRevision() {
    state().InfoChanged = 1;
}

} // namespace shell
