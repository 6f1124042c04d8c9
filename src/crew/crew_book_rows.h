#pragma once

namespace sheet {
class Book;
}

namespace crew {

// Whether the sign-on serial column gets the key's number format too; the rebuild leaves it
// to the register upgrade that runs after it.
enum class SignOnSerialFormat { Set, Leave };

// Readies the register's crew area for crewRows members written from row 3 down: every old
// crew row is cleared (rows 3 to 1000, and any further rows an earlier, longer register used),
// formats stay; then each of the rows 3 to crewRows + 2 gets the key's number format and its
// formulas (H, M, AA to AJ) with the book's list separator. The caller writes the values.
// Failures of the workbook component pass to the caller.
void PrepareCrewBook(sheet::Book& book, int crewRows, SignOnSerialFormat serialFormat);

} // namespace crew
