#pragma once

#include <QString>
#include <QStringList>

namespace sheet {
class Book;
}

namespace sheet::xls {

// The book's sheet names as Excel accepts them: 1 to 31 characters, none of : \ / ? * [ ],
// not starting or ending with an apostrophe, each different from the others whatever the case.
QStringList excelSheetNames(const Book& book);

} // namespace sheet::xls
