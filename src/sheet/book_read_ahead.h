#pragma once

#include "sheet/cells_to_keep.h"
#include "sheet/locale_record.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace sheet {

class Book;

// Reads the files a walk will read into one book one file ahead, on a reading thread of its
// own, so that the walk's own work and the reading overlap (a report walks a hundred crew
// workbooks, and reading them is most of its time). While it stands, the book's Read(path)
// takes the copy read ahead when path is one of the files still to come and that file stands
// on disk exactly as it was read (same file, size and times); anything else (a file changed
// since, a read that failed, a path not in the list, a second read of one path, a read not yet
// begun) is read there and then, so the book holds and throws exactly what Read would.
//
// Each book read ahead is freed on the thread that built it: the contents a book gives up for
// the next one go back to their reading thread. At most one book waits to be taken, so the
// memory of a walk stays that of the walk's book, the one waiting and the one being read.
class BookReadAhead {
public:
    // What a test may watch and hold; none of it is used by the program.
    struct Probe {
        // On the reading thread, before the file at index of the list is read.
        std::function<void(int index)> beforeRead;
        // On the reading thread, once the book read from index may be taken.
        std::function<void(int index)> afterRead;
        // On the walk's thread, as the walk ends, before it waits for its reads.
        std::function<void()> ending;
        // On the walk's thread, before reading thread k is started: a test throws
        // std::system_error here, as the start of a thread the system refuses throws.
        std::function<void(int k)> startingThread;
    };

    // paths: the files in the order the walk reads them (it may skip some). With cells, each
    // file is read as a look that keeps them (Book::Kept), or whole when the look cannot know
    // one of them (ValuesRead::knowsEveryKeptCell); cells must outlive the walk's book.
    BookReadAhead(Book& book, QStringList paths, const CellsToKeep* cells = nullptr);
    BookReadAhead(Book& book, QStringList paths, Probe probe, const CellsToKeep* cells = nullptr);
    // Stops the reading and waits for the reads in flight.
    ~BookReadAhead();
    BookReadAhead(const BookReadAhead&) = delete;
    BookReadAhead& operator=(const BookReadAhead&) = delete;

    // How many reads of the walk were taken from the reading ahead.
    int taken() const { return taken_; }
    // How many reading threads the walk has (0: none could be started, and it reads every
    // file itself).
    int threads() const;

private:
    friend class Book;
    struct Pool;

    static std::unique_ptr<Book> ReadFor(const QString& path, const LocaleRecord& locale,
                                         const CellsToKeep* cells);

    // Book::Read(path) while the walk stands.
    void read(const QString& path);
    // The book read ahead of path, ready to be taken over, and the thread that built it; null
    // when path must be read now.
    std::unique_ptr<Book> take(const QString& path, int& builtBy);

    Book& book_;
    const QStringList paths_;
    const CellsToKeep* const cells_;
    const LocaleRecord locale_;
    const std::function<void()> ending_;
    int next_ = 0;      // the first path not yet taken or passed over
    int heldFrom_ = -1; // the reading thread whose book book_ holds (-1: none of this walk's)
    int taken_ = 0;
    std::unique_ptr<Pool> pool_;
};

} // namespace sheet
