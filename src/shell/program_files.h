#pragma once

#include <QString>

namespace sheet {
class Book;
}

namespace shell {

// Entries of the template table in the forms folder.
enum ProgramFile : int {
    kWorkDatTemplate = 0,    // the empty crew work/rest workbook
    kRanksTemplate = 1,      // only its presence is tested
    kCurrentRegister = 2,    // the register name when the table was filled
    kCurrentRanks = 3,       // the ranks workbook name when the table was filled
    kWorkRptTemplate = 4,    // the monthly record's standard print form
    kShipsBookFile = 5,      // the ship list
    kRegisterTemplate = 6,   // template of a new crew register
    kCrewWorkXlTemplate = 7, // the department month workbook
    kWrkTblTemplate = 8,     // the input table's grid
    kViewWrkTblTemplate = 9, // the viewer's grid
    kShipListFile = 10,      // the ship selection list
    kWrkErrorsXlTemplate = 11,
    kCrewErrXlTemplate = 12,
};

// Fills the template table of the program state.
void FillProgramFiles();

// Fills the table and tests the templates the program cannot start without. At the first
// missing one shows the "Missing Program File" box (the "Damaged Program File" box with the
// cause when something that cannot be read stands in its place) and returns false: the
// program then ends.
bool CheckProgramFiles();

// What LoadFormTemplate found.
enum class TemplateLoad {
    Loaded,  // read into the book (or present, for the entries that are only tested)
    Missing, // the file is not there, or is no file that can be read; the box was shown
    Failed,  // reading failed and the user left the step
};

// Who asks for a template: a missing one ends the program at start-up, while a window that
// asks later is refused on its own and the program goes on.
enum class TemplateUse { Startup, Window };

// Reads template entry index from the forms folder into book and sets its file name. Entries
// 3, 7 and 12 are only tested for presence. A missing file shows the "Missing Program File"
// box worded for the given use; the book is then left as it was.
TemplateLoad LoadFormTemplate(sheet::Book& book, int index, TemplateUse use);

// Reads a file of the forms folder that holds the user's own data and that the program cannot
// start without (the ship list). A missing file is reported as LoadFormTemplate reports it at
// start-up; a file that cannot be read gets a box naming it as damaged and Failed: the program
// then ends rather than go on without it.
TemplateLoad LoadRequiredFile(sheet::Book& book, int index);

} // namespace shell
