#pragma once

#include <QString>

namespace sheet {
class Book;
}

namespace crew::table {

// Takes entry `row` out of the table: for rows 1 and 2 only the entry, completeness and
// auxiliary columns move up (the row count and labels of those rows stay put), for any other
// row the whole row goes. The table keeps its last row; a change is pending afterwards.
void DeleteCrewRow(sheet::Book& grid, int row, int gridMaxRow);

// The crew member's workbook file of a table row, without folder: "" when the row has no last
// name or the name would not stay inside the calc folder.
QString CrewRowFileName(const sheet::Book& grid, int row);

enum class FileRemoval {
    Removed, // the file was there and is gone
    Missing, // there was no such file
    Failed,  // the file is there and could not be deleted
};

// Deletes a crew member's workbook file through the program's file guard; why, when given,
// says why it stays.
FileRemoval RemoveCrewFile(const QString& path, QString* why = nullptr);

} // namespace crew::table
