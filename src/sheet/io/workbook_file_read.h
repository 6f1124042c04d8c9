#pragma once

#include "sheet/locale_record.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace sheet {

class Book;
class FileStamp;

// Reads the workbook file at path into a new book with decode (readNativeWorkbook, or a reading
// of its values): stamp takes the file just before it is read, and every failure is thrown as
// Book::Read throws it (its error numbers, the file named in the message, a reading past its
// budget as a damaged file). Any thread may call it.
std::unique_ptr<Book> ReadWorkbookFile(const QString& path, const LocaleRecord& locale,
                                       FileStamp& stamp,
                                       const std::function<void(const QByteArray&, Book&)>& decode);

// A test's watch on the bytes each reading of a workbook file takes from the disk (any thread);
// null: none.
using BytesReadWatch = std::function<void(const QString& path, qint64 bytes)>;
void SetBytesReadWatchForTests(const BytesReadWatch* watch);

} // namespace sheet
