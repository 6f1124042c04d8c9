#pragma once

#include "reports/month_records.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace sheet {
class Book;
}

namespace reports {

// The monthly record of one crew member stands on a print form: the standard form (two pages,
// laid out by LayStandardRecordForm) or a ship's own one-page form. Rows below are counted from
// the form's first row; a copy of the form laid after sheet row b has form row r on row b + r.
enum class RecordFormKind { Standard = 0, Ship = 1 };

struct FormCell {
    int row = 0;
    int col = 0;
    bool isSet() const { return row > 0; }
};

// The cells the program fills on a form of either kind; a cell the kind lacks is not set.
struct RecordFormCells {
    FormCell company, company2;
    FormCell ship, imo, flag, crewName, rank, monthYear, watchkeeper;
    FormCell signOfficer, signOfficerTitle, master, crewSignature, flagSignature;
    FormCell crewPage2, rankPage2;
    // So that every page can be read alone: the department on page 1, and the ship, the
    // department and the month on page 2 (the standard form; a ship's own form has none).
    FormCell dept, shipPage2, deptPage2, monthYearPage2;
    FormCell tick1, tick2;
    // Where the line of a crew member without records for the month stands, under his name at
    // the top of each page: on a ship's one-page form the row under its header, across the day
    // grid's columns, which no copied day reaches.
    FormCell noRecords1, noRecords2;
    int hourRow1 = 0, hourRow2 = 0;
    int firstDayRow = 0; // the row of day 1; day d on firstDayRow + d - 1
    int lastRow = 0;     // the last row of the form
    std::array<FormCell, 15> headerClearList;
    const char* printArea = "";
};

const RecordFormCells& FormCells(RecordFormKind kind);

constexpr int kFormColumns = 55;    // A to BC; column 55 is a narrow margin
constexpr int kDayGridColumns = 54; // date, 48 half-hours, five results
constexpr int kFormDays = 31;
// Rows one copy of the standard form takes in a workbook of several records.
constexpr int kStandardFormRows = 110;

// Lays the standard print form on sheet of book with its first row after rowOffset: labels,
// column widths, row heights, borders and fonts. The cells the program fills stay empty; the
// IMO cell is centred across its five cells. Widths are the sheet's, so every copy shares them.
void LayStandardRecordForm(sheet::Book& book, int sheet, int rowOffset);

// The standard form alone on its sheet with its page set-up: the template "QWorkRpt.vts".
void BuildWorkRptTemplate(sheet::Book& book);

// Centres the IMO number across its five cells.
void AlignImoCell(sheet::Book& book, int sheet, RecordFormKind kind, int rowOffset);
// Writes 1 to 9 over the first half-hour column of each of the first nine hours, in both hour
// rows.
void WriteHourNumbers(sheet::Book& book, int sheet, RecordFormKind kind, int rowOffset);

// What the header of a record shows.
struct RecordHeader {
    QString ship; // vessel type prefix and name
    qint32 imo = 0;
    QString flag;
    QString crewName; // last name, three blanks, first name
    QString rank;
    QString monthYear; // "MARCH / 2019"
    QString dept;      // "DECK DEPARTMENT"
    bool watchkeeper = false;
    QString signOfficer, signOfficerTitle, master;
};

// "MARCH / 2019".
QString MonthYearText(const QString& monthName, int year);

// Empties the header cells of the kind's clearing list and the cells that name the ship, the
// department and the month again (the tick cells are not among them).
void ClearRecordHeader(sheet::Book& book, int sheet, RecordFormKind kind, int rowOffset);
// A ship's IMO number in its field; a ship without one shows an empty field, not 0.
void WriteImoNumber(sheet::Book& book, int sheet, int row, int col, qint32 imo);
// Writes every header cell of the kind but the company, the ticks and the hour numbers.
void WriteRecordHeader(sheet::Book& book, int sheet, RecordFormKind kind, int rowOffset,
                       const RecordHeader& header);
// The month and year on every page of the form that names them.
void WriteMonthYear(sheet::Book& book, int sheet, RecordFormKind kind, int rowOffset,
                    const QString& text);
// The ship, the department and the month where a page of the kind names them again.
void WritePageNames(sheet::Book& book, int sheet, RecordFormKind kind, int rowOffset,
                    const QString& ship, const QString& dept, const QString& monthYear);
// Empties the day grid: 31 rows, columns 1-54.
void ClearDayGrid(sheet::Book& book, int sheet, RecordFormKind kind, int rowOffset);

// Copies 31 day rows of a crew workbook (sheet 1, day 1 on firstSourceRow) into the day grid:
// grid column c takes workbook column c + 3; numbers as their absolute value, texts as they
// are. On a ship's form the half-hour marks are inverted on dated days (rest shows "X"). Before
// each day dayDone(d) is called when given (progress). The grid is not cleared first.
void CopyMonthDays(const sheet::Book& source, int firstSourceRow, sheet::Book& form, int sheet,
                   RecordFormKind kind, int rowOffset,
                   const std::function<void(int day)>& dayDone = {});

// Puts kSevenDaysNotVerified over each copied day's seven-day rest figure whose seven days hold
// a day aboard without records before it (SevenDaysHoldGap; gaps as CrewMonth::sevenDayGaps).
void MarkSevenDaysNotVerified(sheet::Book& form, int sheet, RecordFormKind kind, int rowOffset,
                              const std::vector<DayRun>& gaps, int year, int month);

} // namespace reports
