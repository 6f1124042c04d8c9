#pragma once

#include <QChar>
#include <QString>

#include <utility>
#include <vector>

namespace sheet {
class Book;
}

namespace shell {

// Where things stand in a department's crew register workbook (sheet 1). Every reader and
// writer of the register takes its cells from here.
namespace crewcol {
constexpr int LastName = 1;
constexpr int FirstName = 2;
constexpr int Rank = 3;
constexpr int Nationality = 4;
constexpr int BookOrPassportNo = 5;
constexpr int SignOnDate = 6;
constexpr int WatchKeeper = 7;
constexpr int CrewIdKey = 8;
constexpr int SignOnSerial = 9;
constexpr int RankOrder = 10;
constexpr int CrewId = 11;
constexpr int RecordComplete = 13;
constexpr int FirstCheck = 27;  // AA: ten completeness tests, AA to AJ
constexpr int LastCheck = 36;   // AJ
constexpr int LastCleared = 40; // AN: the writers clear crew rows up to here
} // namespace crewcol

namespace crewreg {
constexpr int Sheet = 1;
constexpr int FirstCrewRow = 3; // crew member i stands on row i + 2
constexpr int LastCrewAreaRow = 1000;
constexpr int MaxCrewRows = LastCrewAreaRow - FirstCrewRow + 1;
constexpr int LastKeyRow = 103;    // the earliest key looks at the first 101 members only
constexpr int LastCountRow = 3003; // the crew count and summaries look this far down

// Header cells as (row, column).
constexpr int FirstCrewYearRow = 1, FirstCrewYearCol = 12; // L1
constexpr int EarliestKeyRow = 2, EarliestKeyCol = 12;     // L2
constexpr int CrewCountRow = 1, CrewCountCol = 15;         // O1
constexpr int DepartmentRow = 1, DepartmentCol = 26;       // Z1
constexpr int SignOnHeadRow1 = 1, SignOnHeadRow2 = 2;      // I1 "SIGN ON", I2 "SERIAL"

// Number format of the crew id key and the sign-on serial.
inline QString KeyNumberFormat() {
    return QStringLiteral("0.00000");
}
} // namespace crewreg

// The formulas of the register, with listSep between function arguments. They carry no
// leading "=" and are meant for SetFormulaLocalSRC with the same separator (or for
// SetFormulaSRC when listSep is ',').
QString FirstCrewYearFormula(QChar listSep);   // L1: year of the earliest crew id key
QString EarliestCrewKeyFormula(QChar listSep); // L2: earliest crew id key of rows 3 to 103
QString CrewCountFormula(QChar listSep);       // O1: number of crew rows

// The formulas of crew row `row`: H, M and AA to AJ, as (column, text) from left to right.
std::vector<std::pair<int, QString>> CrewRowFormulas(int row, QChar listSep);

// Writes the formulas of one crew row through SetFormulaLocalSRC; listSep must be the list
// separator of the book's locale.
void WriteCrewRowFormulas(sheet::Book& book, int sheet, int row, QChar listSep);

// The crew id key: the key value (sign-on date serial plus time of day) rounded to 5
// decimals, a resolution of 0.864 seconds.
double CrewIdKeyValue(double keyValue);

// The crew id: the rounded key times 100000 as a string of digits (ten digits for today's
// dates: five for the day, five for the time of day).
QString CrewIdText(double keyValue);

} // namespace shell
