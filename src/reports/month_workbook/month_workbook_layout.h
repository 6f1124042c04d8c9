#pragma once

// Sheets and cells of the department month workbook: the cover, the record blocks (one copy
// of the monthly record's standard print form per crew member, 110 rows each) and the
// summary of the month totals.
namespace reports::monthbook {

constexpr int kCoverSheet = 1;
constexpr int kFirstBlockSheet = 2;  // blocks 1-16 of the template
constexpr int kSecondBlockSheet = 3; // blocks 17-31 of the template
constexpr int kSummarySheet = 4;

constexpr int kBlockRows = 110;
constexpr int kBlocksOnFirstSheet = 16;
constexpr int kBlocksOnSecondSheet = 15;
constexpr int kBlocks = kBlocksOnFirstSheet + kBlocksOnSecondSheet; // 31, in the template
// A longer list, up to the crew the register holds, gets further blocks of the same form, the
// crew shared out evenly between the two record sheets: at most 50 a sheet, whose 100 pages an
// Excel print area still names.
constexpr int kRoom = 100;
constexpr int kMostBlocksOnSheet = 50;
constexpr int kLastTrimRow = kMostBlocksOnSheet * kBlockRows + 10;

// The blocks on the first record sheet for n listed crew members.
constexpr int BlocksOnFirstSheet(int n) {
    return n <= kBlocks ? kBlocksOnFirstSheet : (n + 1) / 2;
}
// The sheet and block number of listed crew member i of n.
constexpr int BlockSheet(int i, int n) {
    return i > BlocksOnFirstSheet(n) ? kSecondBlockSheet : kFirstBlockSheet;
}
constexpr int BlockNumber(int i, int n) {
    return i > BlocksOnFirstSheet(n) ? i - BlocksOnFirstSheet(n) : i;
}
constexpr int BlockBase(int k) {
    return kBlockRows * (k - 1);
}
// A row of the form that holds a title in every laid block (column 1).
constexpr int kFormTitleRow = 3;

// Cells of the print form in a block (form row, column).
namespace form {
constexpr int CompanyRow = 1, CompanyCol = 3;
constexpr int Company2Row = 52, Company2Col = 3;
constexpr int ShipRow = 10, ShipCol = 4;
constexpr int ImoRow = 10, ImoCol = 36, ImoLastCol = 40;
constexpr int FlagRow = 10, FlagCol = 50;
constexpr int CrewRow = 13, CrewCol = 7;
constexpr int RankRow = 13, RankCol = 50;
constexpr int MonthRow = 16, MonthCol = 5;
constexpr int WatchRow = 56, WatchCol = 51;
constexpr int SignOfficerRow = 32, SignOfficerCol = 22;
constexpr int SignTitleRow = 32, SignTitleCol = 47;
constexpr int MasterRow = 35, MasterCol = 14;
constexpr int SignCrewRow = 35, SignCrewCol = 39;
constexpr int SignFlagRow = 39, SignFlagCol = 44;
constexpr int Crew2Row = 56, Crew2Col = 7;
constexpr int Rank2Row = 56, Rank2Col = 35;
constexpr int HourRow1 = 60, HourRow2 = 96;
// A crew member whose records could not be read, or who has none for the month: a line under
// his name at the top of each page, so that his record is never taken for one to sign.
constexpr int UnreadRow1 = 14, UnreadRow2 = 57, UnreadCol = 7;
constexpr int FirstDayRow = 65; // day d on row 64 + d
constexpr int LastDayRow = 95;
constexpr int GridCols = 54; // grid column c takes crew workbook column c + 3
} // namespace form

// The summary sheet: crew member i on row 5 + i; the template rules 40 rows, a longer list gets
// more of the same, printed 40 a page.
namespace summary {
constexpr int FirstRow = 6;
constexpr int LastClearedRow = 45;
constexpr int RowsAPage = 40;
constexpr int LastRoomRow = FirstRow + kRoom - 1;
constexpr int LastCol = 15;
constexpr int Number = 1, LastName = 2, FirstName = 3, Rank = 4, RestTotal = 5, WorkTotal = 8,
              Opa90 = 14;
constexpr int UnreadReason = 6; // beside "UNREAD", over the empty counts
// A column no count takes: "NOT VERIFIED" on the row of a crew member whose month is not
// verified, with his days aboard without records named whole (wrapped within it).
constexpr int NotVerified = 15;
} // namespace summary

} // namespace reports::monthbook
