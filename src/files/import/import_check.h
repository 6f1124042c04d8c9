#pragma once

#include <QString>

namespace files {

// The verdict on an archive picked for import, and where it would be copied.
struct ImportCheck {
    bool accepted = false;
    QString verdict;
    QString source; // the picked file, when accepted
    QString target; // the archive folder & its name, when accepted
};

// Only the text before the first "_" of the name is checked: it must be the ship's prefix in
// upper case, letter for letter. A name holding a backslash, and a file already in the archive
// folder, are refused too.
ImportCheck CheckImportFile(const QString& folder, const QString& name,
                            const QString& shipFilePrefix, const QString& zipPath);

} // namespace files
