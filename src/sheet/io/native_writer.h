#pragma once

#include <QByteArray>

namespace sheet {

class Book;

// The whole book in the component's own file format (see docs/workbook-format.md).
QByteArray nativeWorkbookBytes(const Book& book);

} // namespace sheet
