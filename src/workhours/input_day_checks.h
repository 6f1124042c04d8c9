#pragma once

#include "workhours/input_table_context.h"

// The input table's copy of the rest-hour rules for one day. Its results are the ones the
// crew workbook stores and the reports read.
namespace workhours {

void CheckCrewDay(InputTableContext& ctx, int row, int col);

void CalcLeastRest24h(InputTableContext& ctx, int row);
void Check24HourRest(InputTableContext& ctx, int row, int col);
void Check7DayRest(InputTableContext& ctx, int row, int col);
void Sum7DayRest(InputTableContext& ctx, int row);
void CalcRestPeriods(InputTableContext& ctx, int row, int col);
void CheckOpa90(InputTableContext& ctx, int row, int col);

// Row of the last day of the month before the given month of the shown year; 11 within the
// book's first month.
int PrevMonthLastRow(const InputTableContext& ctx, int row, int month);

} // namespace workhours
