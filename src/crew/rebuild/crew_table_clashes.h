#pragma once

#include <QString>

#include <vector>

namespace sheet {
class Book;
}

namespace crew::table {

// A register holds one record per crew id, so entries of the table that carry the same crew
// id may not be saved together. The groups of such entries (rows 1 to the row count), each
// in row order, the groups in the order of their first rows; entries without a crew id clash
// with none.
std::vector<std::vector<int>> ClashingRows(const sheet::Book& grid);

// "Rows 2 and 3" for one group, "Rows 2 and 3; rows 5, 6 and 7" for more. At most `named`
// rows are named, so that the line keeps room for what the user is to do; the rest are
// counted: "Rows 2 and 3; rows 5 and 6; and 14 more", "Rows 1, 2, 3, 4, 5, 6 and 24 more".
QString ClashingRowsText(const std::vector<std::vector<int>>& groups, int named = 6);

} // namespace crew::table
