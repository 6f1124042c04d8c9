#pragma once

#include "sheet/locale_record.h"
#include "sheet/sheet_data.h"

#include <QString>
#include <QStringList>

#include <future>
#include <memory>
#include <vector>

class QThread;

namespace sheet {

class Book;

// Reads the files a walk will read into one book a few files ahead, on other threads, so that
// the walk's own work and the reading overlap (a report walks a hundred crew workbooks, and
// reading them is most of its time). While it stands, the book's Read(path) takes the copy
// read ahead when path is one of the files still to come and that file stands on disk exactly
// as it was read (same file, size and times); anything else (a file changed since, a read
// that failed, a path not in the list, a second read of one path) is read there and then, so
// the book holds and throws exactly what Read would.
class BookReadAhead {
public:
    // paths: the files in the order the walk reads them (it may skip some).
    BookReadAhead(Book& book, QStringList paths);
    // Waits for the reads in flight.
    ~BookReadAhead();
    BookReadAhead(const BookReadAhead&) = delete;
    BookReadAhead& operator=(const BookReadAhead&) = delete;

private:
    friend class Book;
    using Sheets = std::vector<std::unique_ptr<SheetData>>;
    struct Result {
        std::unique_ptr<Book> book; // null when the read failed
    };

    // The book read ahead of path, ready to be taken over; null when path must be read now.
    std::unique_ptr<Book> take(const QString& path);
    // The sheets a book held before it took a read over: freed by the next read's thread.
    void dispose(Sheets sheets);
    void launchUpTo(int end);

    Book& book_;
    QStringList paths_;
    LocaleRecord locale_;
    QThread* owner_;
    int ahead_;
    int next_ = 0; // the first path not yet taken or passed over
    bool cannotLaunch_ = false;
    std::vector<std::future<Result>> reads_;
    std::shared_ptr<Sheets> garbage_;
};

} // namespace sheet
