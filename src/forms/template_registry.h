#pragma once

#include <QString>

#include <vector>

namespace sheet {
class Book;
}

namespace forms {

using TemplateBuilder = void (*)(sheet::Book&);

struct TemplateEntry {
    const char* fileName; // in the program's Forms folder
    TemplateBuilder build;
};

// Every template workbook the program expects in its Forms folder, in the order of the
// program's template table.
const std::vector<TemplateEntry>& TemplateEntries();

// The builder of one template, or nullptr for a name that is not a template.
TemplateBuilder FindTemplateBuilder(const QString& fileName);

// A template whose window fills it itself: one empty sheet.
void BuildEmptyBook(sheet::Book& book);

} // namespace forms
