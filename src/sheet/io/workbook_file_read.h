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

// Told the path and size of every workbook file ReadWorkbookFile read the bytes of, on the
// thread that read them, before they are decoded: a test counts the bytes each step reads, or
// changes the file there to find which file the stamp took. Null: none. Set it only while no
// reading runs.
using BytesReadWatch = std::function<void(const QString& path, qint64 bytes)>;
void SetBytesReadWatchForTests(const BytesReadWatch* watch);

} // namespace sheet
