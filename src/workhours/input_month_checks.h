#pragma once

#include "workhours/input_table_context.h"

// The input table's checks over a month and the questions it asks when the user leaves a
// month or a crew member.
namespace workhours {

// Rechecks every day of the shown month and colours its result cells; every caller passes 1.
void CheckCrewMonth(InputTableContext& ctx, int mode);
// The month recheck behind the Error Check, View Errors and Crew Menu buttons.
void UpDateCrewHours(InputTableContext& ctx);
// Completes the shown year right after a book was loaded: sums the 7-day rest of days that
// have none and clears the results of days without a rest record.
void RecheckAfterLoad(InputTableContext& ctx);
// True when the shown month holds a counted error (OPA 90 breaches too while that mode is on).
bool MonthHasErrors(const InputTableContext& ctx);
// Marks the table modified when the load changed results or the error total moved since.
void NoteTotalsChanged(InputTableContext& ctx);

} // namespace workhours
