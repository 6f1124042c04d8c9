#pragma once

namespace sheet {
class Book;
}

// Builders of the template workbooks of the work/rest hours: the empty crew workbook, the
// input table's grid and the viewer's grid. They share one day-row layout.
namespace workhours {

void BuildWorkDatTemplate(sheet::Book& book);
void BuildWrkTblTemplate(sheet::Book& book);
void BuildViewWrkTblTemplate(sheet::Book& book);

} // namespace workhours
