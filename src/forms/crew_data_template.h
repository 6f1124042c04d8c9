#pragma once

namespace sheet {
class Book;
}

namespace forms {

// The crew register a department starts from: headings, the count, first-year and summary
// formulas, no crew rows.
void BuildCrewDataTemplate(sheet::Book& book);

} // namespace forms
