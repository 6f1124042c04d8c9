#pragma once

namespace sheet {
class Book;
}

namespace shell {

// The workbooks held open for the whole run without being shown. Each is created once and
// lives until the program ends; reloading replaces a book's content in place, so references
// to them stay valid.
sheet::Book& WorkBook();      // the open crew work/rest workbook
sheet::Book& CrewBook();      // the department's crew register
sheet::Book& RanksBook();     // the department's ranks and report-header workbook
sheet::Book& ShipsBook();     // the ship list
sheet::Book& SelectionBook(); // the ship selection file while it is read or written

// Gives every holder the locale record new books get (after the locale is read).
void SyncHolderLocale();

// Empties every holder; the ranks holder gets its built-in workbook back.
void resetHolders();

} // namespace shell
