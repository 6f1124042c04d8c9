#pragma once

#include <functional>
#include <vector>

class QPrinter;
class QWidget;

namespace sheet {

class Book;
struct CellTextFit;

// Prints the book's print area with its page set-up. With showDialog the printer dialog
// comes first; cancelling it prints nothing and says nothing. Throws Error(err::PrintFailed)
// when the printer cannot be written.
void PrintBook(Book& book, bool showDialog, QWidget* parent = nullptr);

// Prints to a printer already chosen and set up (PrintBook's last step).
void printBookTo(const Book& book, QPrinter& printer);

// Tests replace the printer dialog: the hook gets the printer already set up from the page
// set-up, may change it (a PDF file, say) and returns false for a cancelled dialog. An empty
// hook brings the real dialog back.
void setPrintHookForTests(std::function<bool(QPrinter&)> hook);

// Tests read how each printed text fits its room: while set, every text a printout draws is
// added here, as the grid reports the texts it shows. Null stops it.
void setPrintFitsForTests(std::vector<CellTextFit>* fits);

} // namespace sheet
