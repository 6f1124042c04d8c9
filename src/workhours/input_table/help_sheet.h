#pragma once

namespace sheet {
class Book;
}

namespace workhours {

// The guide to the input table, a fixed sheet of texts (rows 1-40, columns 1-28 shown) with
// two pictures of the row button; it takes no input.
void BuildHelpSheet(sheet::Book& book);

} // namespace workhours
