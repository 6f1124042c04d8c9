#pragma once

#include "workhours/day_rules.h"
#include "workhours/viewer_context.h"

// The read-only viewer's copy of the rest-hour rules. It recomputes the loaded days in its
// own grid and writes nothing back into the book; the rest periods (columns 97 and 100) it
// reads as the book stores them.
namespace workhours {

void ViewCheckDay(ViewerContext& ctx, int row, int col);
void ViewCheckAllDays(ViewerContext& ctx);

void ViewLeastRest24h(ViewerContext& ctx, int row);
void ViewCheck24HourRest(ViewerContext& ctx, int row, int col);
void ViewCheck7DayRest(ViewerContext& ctx, int row, int col);
void ViewSum7DayRest(ViewerContext& ctx, int row);
void ViewCheckOpa90(ViewerContext& ctx, int row, int col);

// The last day row of the month before the row's month; 11 within the first month block.
int ViewPrevMonthLastRow(const sheet::Book& grid, int row);

} // namespace workhours
