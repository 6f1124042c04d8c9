#pragma once

#include <utility>

// Rows and columns of the non-conformance table: one 50-row block per crew member, day d of
// the month on block row 11 + d. The report book's second sheet has the same layout in its
// first 20 columns.
namespace reports::errtable {

constexpr int kTableSheet = 1;  // of the window's table
constexpr int kReportSheet = 2; // the table's copy in the report book

constexpr int kBlockRows = 50;
constexpr int kBlocks = 31;                      // in the templates
constexpr int kTableRows = kBlockRows * kBlocks; // 1550
// A longer crew list gets further blocks of the same layout, up to the crew the register holds.
constexpr int kRoom = 100;
constexpr int kLastRoomRow = kBlockRows * kRoom;

constexpr int BlockBase(int crewNo) {
    return kBlockRows * (crewNo - 1);
}

// Block rows.
constexpr int kTitleRow = 1;
constexpr int kHeadingRow = 10;
constexpr int kFirstDayRow = 12; // day 1
constexpr int kLastDayRow = 42;  // day 31
constexpr int kLegendRow = 44;
constexpr int kNcTotalRow = 46;

// Header cells (block row, column).
constexpr int kLastNameRow = 2, kLastNameCol = 3;
constexpr int kFirstNameRow = 3, kFirstNameCol = 3;
constexpr int kRankRow = 2, kRankCol = 12;
constexpr int kWatchRow = 3, kWatchCol = 13;
// The line of a crew member whose records could not be read.
constexpr int kUnreadRow = 6, kUnreadCol = 2;
// The ship, the department and the month, so that each block's page can be read alone. The
// ship's line is its own: a name of 30 wide letters after its prefix.
constexpr int kShipRow = 4, kShipCol = 3;
constexpr int kDeptRow = 5, kDeptCol = 3;
constexpr int kMonthRow = 5, kMonthCol = 13;

// The cells a Start writes into a block's header, emptied with it.
inline constexpr std::pair<int, int> kHeaderCells[] = {
    {kLastNameRow, kLastNameCol}, {kFirstNameRow, kFirstNameCol}, {kRankRow, kRankCol},
    {kWatchRow, kWatchCol},       {kUnreadRow, kUnreadCol},       {kShipRow, kShipCol},
    {kDeptRow, kDeptCol},         {kMonthRow, kMonthCol},
};

// Day-row columns.
namespace col {
constexpr int DayNo = 1;
constexpr int Date = 2;
constexpr int WorkHrs = 3;
constexpr int RestHrs = 4;
constexpr int LeastRest24h = 5;
constexpr int Rest7Days = 6;
// 7-13: one column per rule a block counts, marked by the template's formulas.
constexpr int RuleRest10 = 7;
constexpr int RuleWork14 = 8;
constexpr int RuleAny24h = 9;
constexpr int RuleRest77 = 10;
constexpr int RuleRest6 = 11;
constexpr int RulePeriods = 12;
constexpr int RuleBack24h = 13;
constexpr int LongestMark = 14;
constexpr int SecondMark = 15;
constexpr int ThirdMark = 16;
constexpr int Exc24Mark = 18;
constexpr int Exc7DMark = 19;
constexpr int Opa90Mark = 20;
constexpr int Margin = 21;
constexpr int FirstFlag = 22; // 22-27: the six breach flags
constexpr int FlagRest6 = 22;
constexpr int FlagRest10 = 23;
constexpr int FlagWork14 = 24;
constexpr int FlagAny24h = 25;
constexpr int FlagRest77 = 26;
constexpr int FlagBack24h = 27;
constexpr int LastFlag = 27;
constexpr int PeriodCount = 28;
constexpr int Longest = 29;
constexpr int Second = 30;
constexpr int Third = 31;
constexpr int PeriodFlag = 32;
constexpr int Exc24Flag = 34;
constexpr int Exc7DFlag = 35;
constexpr int Opa90Rest = 36;
constexpr int DayNc = 37;   // 1 on a day with a rule mark or an OPA 90 N/C (template formula)
constexpr int NcTotal = 23; // on the total row: the block's days with a non-conformance
} // namespace col

// The mark a rule column shows on a day that breaks its rule.
constexpr const char* kRuleMark = "N/C";

constexpr int kReportLastCol = 20; // the report copies columns 1-20
constexpr int kShownLastCol = 21;  // the table's usable columns end here

} // namespace reports::errtable
