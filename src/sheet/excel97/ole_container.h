#pragma once

#include <QByteArray>

#include <string>

namespace sheet::xls {

// The bytes of an OLE2 compound file holding workbookStream as its "Workbook" stream.
// Throws sheet::Error(err::WriteFailed) when the container cannot be built.
QByteArray oleContainer(const std::string& workbookStream);

} // namespace sheet::xls
