#pragma once

#include <QString>

namespace sheet {
class Book;
}

namespace reports {

// Writes book as an Excel 97 file of that name on the Desktop (making a missing Desktop
// folder), replacing a file of the name; a copy that fails is named to the user with the
// reason, the file already saved in the Excel folder staying as it is. Never throws.
void WriteDesktopCopy(const sheet::Book& book, const QString& name);

} // namespace reports
