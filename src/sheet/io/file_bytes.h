#pragma once

#include <QByteArray>
#include <QString>

namespace sheet {

// The whole contents of a plain file. Throws sheet::Error with the mapped operating-system
// number (53 no such file, 76 no such folder, 70 no permission, 75 a folder or device) or
// err::BadFile for a file too large to be a workbook.
QByteArray readWholeFile(const QString& path);

} // namespace sheet
