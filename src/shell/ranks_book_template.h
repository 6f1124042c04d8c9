#pragma once

namespace sheet {
class Book;
}

namespace shell {

// Cells of a department's ranks workbook (sheet 1) as (row, column).
namespace rankscell {
constexpr int ShipNoRow = 1, ShipNoCol = 4;                    // D1, written when the file is made
constexpr int ShipNameRow = 1, ShipNameCol = 7;                // G1
constexpr int ShipPrefixRow = 2, ShipPrefixCol = 7;            // G2
constexpr int ShipFlagRow = 3, ShipFlagCol = 7;                // G3
constexpr int ShipImoRow = 1, ShipImoCol = 9;                  // I1
constexpr int ThemeRow = 2, ThemeCol = 9;                      // I2
constexpr int SignOfficerNoRow = 2, SignOfficerNoCol = 11;     // K2
constexpr int SignOfficerNameRow = 3, SignOfficerNameCol = 11; // K3
constexpr int MasterNameRow = 10, MasterNameCol = 7;           // G10
constexpr int ChiefEngineerNameRow = 11, ChiefEngineerNameCol = 7; // G11
// A new department signs as chief officer until the vessel sheet says otherwise.
constexpr int DefaultSignOfficerNo = 2;
} // namespace rankscell

// Replaces the book's content with the ranks workbook a department starts from: the labels,
// the signatory index, the rank table, the form-revision block, the department rank lists and
// the nationality list. The ship cells and the names are left empty.
void BuildDefaultRanksBook(sheet::Book& book);

} // namespace shell
