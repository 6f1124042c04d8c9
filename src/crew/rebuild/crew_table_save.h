#pragma once

namespace sheet {
class Book;
}

namespace crew::table {

// Orders the table's entries by rank order, then crew id key.
void SortCrewTable(sheet::Book& grid);

// Writes the table's entries into the register held in CrewBook: the crew rows prepared with
// their formulas, then last and first name, rank, nationality, book number, sign-on date,
// watchkeeper, rank order and crew id of each entry, then the register's upgrade (sign-on
// serials, first-year formulas). Throws sheet::Error when the register cannot take them; the
// holder is then part-written and must be read back.
void CopyTableToCrewBook(const sheet::Book& grid);

enum class SaveOutcome {
    NothingPending, // no change was pending: nothing written
    Saved,          // the register file holds the table and the crew list was reloaded
    WriteFailed,    // the register was copied but its file could not be written
    CopyFailed,     // the table could not be copied; the register was read back unchanged
};

// Saves the table as the department's register when a change is pending (DataChanged): sorts
// it, copies it into CrewBook, writes the register file and reloads the crew list. When the
// copy fails, the user is told, nothing is written, CrewBook is read back from its file and
// the change stays pending.
SaveOutcome SaveCrewTable(sheet::Book& grid);

// Tests: the copy fails after this many entries (-1: never).
void SetCopyFailureAfterRowsForTests(int rows);

} // namespace crew::table
