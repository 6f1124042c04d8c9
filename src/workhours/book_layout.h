#pragma once

// Rows and columns of a crew member's work/rest workbook. The input grid and the viewer's
// grid use the same rows and columns, so every check reads them through these names.
namespace workhours {

constexpr int kSheet = 1;

constexpr int kFirstDayRow = 11;
constexpr int kLastDayRow = 1126;
constexpr int kRowsPerMonth = 31;
constexpr int kRowsPerYear = 372;
constexpr int kBookYears = 3;

// Day-row columns.
namespace col {
constexpr int DayNo = 1;
constexpr int DutyNo = 2;
constexpr int SeaPort = 3;
constexpr int DayDate = 4;
constexpr int FirstHalfHour = 5;
constexpr int LastHalfHour = 52;
constexpr int WorkHrs = 53;
constexpr int RestHrs = 54;
constexpr int DayRemarks = 55;
constexpr int LeastRest24h = 56;
constexpr int Rest7Days = 57;
constexpr int Exc24Mark = 58;
constexpr int Exc7DMark = 59;
constexpr int GridLastCol = 60;
constexpr int WeekBackRow = 61;
constexpr int Opa90StartRow = 62;
constexpr int WeekNo = 63;
constexpr int OwnRow = 64;
constexpr int SevenDayStartRow = 65;
constexpr int YearMark = 66;
constexpr int BookFirstYear = 67; // on row 1
constexpr int MonthDays = 68;     // on a month's first row
constexpr int MonthHasData = 69;  // on a month's first row
constexpr int FullRest = 72;
constexpr int FlagRest6 = 73;
constexpr int FlagRest10 = 74;
constexpr int FlagWork14 = 75;
constexpr int FlagAny24h = 76;
constexpr int FlagRest77 = 77;
constexpr int FlagBack24h = 78;
constexpr int MonthRestTotal = 83;
constexpr int MonthWorkTotal = 84;
constexpr int MonthFlagCountFirst = 85; // 85-90: days with flags 73-78
constexpr int MonthFlagCountLast = 90;
constexpr int Exc24Flag = 92;
constexpr int Exc7DFlag = 93;
constexpr int PeriodCount = 95;
constexpr int PeriodRestTotal = 96;
constexpr int PeriodLongest = 97;
constexpr int PeriodSecond = 98;
constexpr int PeriodThird = 99;
constexpr int PeriodsNonConform = 100;
constexpr int Opa90Rest = 102;
constexpr int MonthPeriodErrors = 105;
constexpr int MonthOpa90Breaches = 111;
constexpr int Opa90Breach = 112;   // per day, a template formula that column 111 adds up
constexpr int GridErrorTotal = 84; // row 1 of the input grid
} // namespace col

constexpr int kHalfHours = 48;

// Header cells.
namespace hdr {
constexpr int LastNameRow = 1, LastNameCol = 5;
constexpr int FirstNameRow = 1, FirstNameCol = 27;
constexpr int RankRow = 1, RankCol = 53;
constexpr int RankOrderRow = 1, RankOrderCol = 57;
constexpr int CrewIdRow = 2, CrewIdCol = 5;
constexpr int NationalityRow = 2, NationalityCol = 27;
constexpr int PassportRow = 2, PassportCol = 42;
constexpr int SignOnRow = 2, SignOnCol = 53;
constexpr int WatchkeeperRow = 2, WatchkeeperCol = 57;
} // namespace hdr

// First row of the block of month (1-12) of year index (0-2).
constexpr int MonthBlockRow(int yearIndex, int month) {
    return kFirstDayRow + kRowsPerYear * yearIndex + kRowsPerMonth * (month - 1);
}

// Row of a day in a book whose first year is firstYear.
constexpr int DayRowOf(int firstYear, int year, int month, int day) {
    return MonthBlockRow(year - firstYear, month) + day - 1;
}

constexpr bool IsHalfHourColumn(int c) {
    return c >= col::FirstHalfHour && c <= col::LastHalfHour;
}

} // namespace workhours
