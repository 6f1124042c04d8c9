#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace files {

struct DeptFiles;

// Why the file at path cannot go into an archive, as a box names it ("a folder", "not a
// file", "a link that leads nowhere", "cannot be read"); "" when it is a regular file, or a
// link to one, that opens for reading, and "" when nothing is there.
QString WhyNotReadable(const QString& path);

// A file that a backup leaves out, and why.
struct LeftOutFile {
    QString name;
    QString reason;
    // As a box names it: "name (reason)".
    QString line() const { return name + QStringLiteral(" (") + reason + QLatin1Char(')'); }
};

// The entries of the calcs folder that look like the department's crew workbooks
// (LooksLikeDeptCalcFile) but that no backup can take, in the folder list's order: a name the
// crew workbook rule does not take, whatever lies there, and a crew workbook's name with no
// readable regular file there. A restore could not give them back.
std::vector<LeftOutFile> CalcFolderLeftOuts(const DeptFiles& dept);

} // namespace files
