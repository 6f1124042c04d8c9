// A book's save is refused over a file replaced since the book read or wrote it, whoever
// replaced it and however quickly, and over any file it was not read from; its own saves, and
// saves where nothing stands, are not.
#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/book_read_ahead.h"
#include "sheet/error.h"
#include "sheet/file_stamp.h"
#include "sheet/io/workbook_file_read.h"
#include "sheet/values_read.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>

using namespace sheet;

namespace {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int errorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

class FileStampTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    // Another book's save at `at`, replacing whatever stands there.
    void writeMarked(const QString& at, const QString& marker) {
        Book other;
        other.SetTextSRC(1, 1, 1, marker);
        FileStamp standing;
        standing.Take(at);
        other.SetFileName(at, standing);
        other.Write(at, kFileTypeOwn);
    }
    QString markerAt(const QString& at) {
        Book b;
        b.Read(at);
        return b.TextSRC(1, 1, 1);
    }
    QTemporaryDir dir;
};

// Each way the file can change behind the book, within the same second as the read: refused
// with the component's own number and the true box; nothing written; the book keeps its work.
TEST_F(FileStampTest, ASaveOverAFileReplacedSinceIsRefused) {
    struct Row {
        const char* what;
        std::function<void(const QString&)> replace;
    };
    const Row rows[] = {
        {"rewritten by another book", [this](const QString& at) { writeMarked(at, "theirs"); }},
        {"rewritten in place",
         [](const QString& at) {
             QFile f(at);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("x");
         }},
        {"rewritten in place, same size, only its times tell",
         [](const QString& at) {
             const QByteArray name = QFile::encodeName(at);
             struct stat before {};
             ASSERT_EQ(::stat(name.constData(), &before), 0);
             QFile f(at);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const QByteArray bytes = f.readAll();
             ASSERT_TRUE(f.seek(bytes.size() - 1));
             ASSERT_TRUE(f.putChar(char(~bytes.back())));
             f.close();
             // A second on, however coarse the file system's clock.
             timespec times[2] = {before.st_atim, before.st_mtim};
             ++times[1].tv_sec;
             ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
             struct stat after {};
             ASSERT_EQ(::stat(name.constData(), &after), 0);
             ASSERT_EQ(after.st_ino, before.st_ino);
             ASSERT_EQ(after.st_size, before.st_size);
         }},
        {"renamed over by a copy",
         [this](const QString& at) {
             ASSERT_TRUE(QFile::copy(at, path("copy")));
             ASSERT_EQ(std::rename(QFile::encodeName(path("copy")).constData(),
                                   QFile::encodeName(at).constData()),
                       0);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString at = path("crew.c01");
        writeMarked(at, "first");
        Book book;
        book.Read(at);
        book.SetTextSRC(1, 1, 1, "mine");
        row.replace(at);
        const QByteArray before = readBytes(at);
        EXPECT_EQ(errorNumberOf([&] { book.CheckSave(at); }), err::ReplacedSince);
        try {
            book.Write(at, kFileTypeOwn);
            ADD_FAILURE() << "written";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::ReplacedSince);
            EXPECT_EQ(e.message(), ReplacedSinceText("crew.c01"));
        }
        EXPECT_EQ(readBytes(at), before);
        EXPECT_EQ(book.TextSRC(1, 1, 1), "mine");
        QFile::remove(at);
    }
    EXPECT_EQ(ReplacedSinceText("crew.c01"),
              "crew.c01 is NOT saved.\r\n\r\nThe file was replaced since it was read here (by a "
              "restore, or another way): your changes were made on the earlier file, and saving "
              "them would undo what replaced it.\r\n\r\nNothing was written: your changes stay "
              "in the window.");
}

// A file replaced while it is read, after its bytes were read, on every road a workbook is read
// by: the holder of what was read takes it as replaced since (its save refused), never the
// file that now stands there as the one it read.
TEST_F(FileStampTest, AFileReplacedWhileItIsReadIsTakenAsReplaced) {
    struct Held {
        QString marker;
        FileStamp stamp;
    };
    static const CellsToKeep a1{.sheet = 1, .wholeRows = 1, .columns = {}};
    // A walk whose reading thread has read the file before the walk asks for it.
    const auto readAhead = [](const QString& at, const CellsToKeep* cells) {
        Book b;
        std::promise<void> read;
        BookReadAhead::Probe probe;
        probe.afterRead = [&read](int) { read.set_value(); };
        const BookReadAhead walk(b, {at}, probe, cells);
        if (walk.threads() > 0)
            read.get_future().wait();
        b.Read(at);
        return Held{b.TextSRC(1, 1, 1), b.Stamp()};
    };
    struct Row {
        const char* what;
        std::function<Held(const QString&)> read;
    };
    const Row rows[] = {
        {"read whole",
         [](const QString& at) {
             Book b;
             b.Read(at);
             EXPECT_EQ(errorNumberOf([&] { b.CheckSave(at); }), err::ReplacedSince);
             return Held{b.TextSRC(1, 1, 1), b.Stamp()};
         }},
        {"looked at",
         [](const QString& at) {
             const ValuesRead look = ReadValues(at, Book::defaultLocale(), a1);
             return Held{look.book->TextSRC(1, 1, 1), look.stamp};
         }},
        {"read ahead by a walk", [&](const QString& at) { return readAhead(at, nullptr); }},
        {"looked at ahead by a walk", [&](const QString& at) { return readAhead(at, &a1); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString at = path("crew.c01");
        writeMarked(at, "first");
        std::atomic<bool> replaced = false;
        const BytesReadWatch replace = [&](const QString& read, qint64) {
            if (!replaced.exchange(true))
                writeMarked(read, "theirs");
        };
        SetBytesReadWatchForTests(&replace);
        const Held held = row.read(at);
        SetBytesReadWatchForTests(nullptr);
        ASSERT_TRUE(replaced);
        ASSERT_EQ(markerAt(at), "theirs");
        // A walk reads the file again when it was replaced after its reading ahead.
        if (held.marker != "theirs") {
            EXPECT_EQ(held.marker, "first");
            EXPECT_TRUE(held.stamp.Replaced());
            EXPECT_FALSE(held.stamp.Unchanged());
        }
        QFile::remove(at);
    }
}

// The book's own saves follow each other without a refusal (many within one second); a book
// read again takes the file as it now is; a file removed since is written again; a save under
// another name where nothing stands is not refused.
TEST_F(FileStampTest, TheBooksOwnSavesAndNewFilesAreNotRefused) {
    const QString at = path("crew.c01");
    writeMarked(at, "first");
    Book book;
    book.Read(at);
    for (int i = 0; i < 20; ++i) {
        book.SetNumberSRC(1, 2, 1, i);
        ASSERT_NO_THROW(book.Write(at, kFileTypeOwn)) << i;
    }
    writeMarked(at, "theirs");
    book.Read(at);
    EXPECT_NO_THROW(book.Write(at, kFileTypeOwn));
    // A file removed since holds nothing newer: the save brings it back.
    ASSERT_TRUE(QFile::remove(at));
    EXPECT_NO_THROW(book.Write(at, kFileTypeOwn));
    EXPECT_EQ(markerAt(at), "theirs");
    EXPECT_NO_THROW(book.Write(path("other.c01"), kFileTypeOwn));
    EXPECT_EQ(markerAt(path("other.c01")), "theirs");
    // Then that file is the one it holds.
    writeMarked(path("other.c01"), "changed behind");
    EXPECT_EQ(errorNumberOf([&] { book.Write(path("other.c01"), kFileTypeOwn); }),
              err::ReplacedSince);
}

// A copy is written only over the file it was read from or saved to: a save under another
// name that leads to any other file is refused with the true box, nothing written, whatever
// stands there; CheckSave says the same without writing.
TEST_F(FileStampTest, ASaveUnderAnotherNameIsRefusedWhereAnotherFileStands) {
    struct Row {
        const char* what;
        std::function<void(const QString&)> put;
    };
    const Row rows[] = {
        {"a workbook", [this](const QString& at) { writeMarked(at, "theirs"); }},
        {"an empty file",
         [](const QString& at) {
             QFile f(at);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         }},
        {"a link to another workbook",
         [this](const QString& at) {
             writeMarked(path("elsewhere.c01"), "theirs");
             ASSERT_TRUE(QFile::link(path("elsewhere.c01"), at));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString held = path("BAKER_Dk_1.c01");
        const QString other = path("BAKERS_Dk_1.c01");
        writeMarked(held, "first");
        Book book;
        book.Read(held);
        book.SetTextSRC(1, 1, 1, "mine");
        row.put(other);
        const QByteArray before = readBytes(other);
        EXPECT_EQ(errorNumberOf([&] { book.CheckSave(other); }), err::ReplacedSince);
        try {
            book.Write(other, kFileTypeOwn);
            ADD_FAILURE() << "written";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::ReplacedSince);
            EXPECT_EQ(e.message(),
                      "BAKERS_Dk_1.c01 is NOT saved.\r\n\r\nYour changes were made on "
                      "BAKER_Dk_1.c01. The file that stands under this name was never read "
                      "here, and saving them would write over it.\r\n\r\nNothing was written: "
                      "your changes stay in the window.");
        }
        EXPECT_EQ(readBytes(other), before);
        // Its own file is still its to save.
        EXPECT_NO_THROW(book.Write(held, kFileTypeOwn));
        QFile::remove(held);
        QFile::remove(other);
        QFile::remove(path("elsewhere.c01"));
    }
    // A link to the file held, and a link leading nowhere (the save makes its file), lead to
    // nothing else.
    writeMarked(path("held.c01"), "first");
    Book book;
    book.Read(path("held.c01"));
    book.SetTextSRC(1, 1, 1, "mine");
    ASSERT_TRUE(QFile::link(path("held.c01"), path("to-held.c01")));
    EXPECT_NO_THROW(book.Write(path("to-held.c01"), kFileTypeOwn));
    EXPECT_EQ(markerAt(path("held.c01")), "mine");
    ASSERT_TRUE(QFile::link(path("new.c01"), path("to-new.c01")));
    EXPECT_NO_THROW(book.Write(path("to-new.c01"), kFileTypeOwn));
    EXPECT_EQ(markerAt(path("new.c01")), "mine");
}

// A copy of no file (its read failed or was skipped, or it was built here, or named after a
// file it never read) makes a file where nothing stands, and never writes over one that
// stands: whatever stands there, read or not, with the box that says it is kept.
TEST_F(FileStampTest, ACopyOfNoFileIsNeverSavedOverAFile) {
    struct Row {
        const char* what;
        std::function<void(Book&, const QString&)> hold;
    };
    const Row rows[] = {
        {"built here", [](Book&, const QString&) {}},
        {"its read failed",
         [](Book& book, const QString& at) { EXPECT_THROW(book.Read(at), Error); }},
        {"named after it unread", [](Book& book, const QString& at) { book.SetFileName(at); }},
        {"named after it, stamped elsewhere",
         [this](Book& book, const QString& at) {
             FileStamp elsewhere;
             elsewhere.Take(path("elsewhere.vts"));
             book.SetFileName(at, elsewhere);
         }},
    };
    const std::pair<const char*, QByteArray> standing[] = {
        {"junk", QByteArray("not a workbook at all")},
        {"a truncated workbook", QByteArray()},
    };
    for (const Row& row : rows) {
        for (const auto& [kind, bytes] : standing) {
            SCOPED_TRACE(std::string(row.what) + ", " + kind);
            const QString at = path("CrewRanksDk.v01");
            if (bytes.isEmpty()) {
                writeMarked(at, "whole");
                writeFileAtomically(at, readBytes(at).left(40));
            } else {
                writeFileAtomically(at, bytes);
            }
            const QByteArray before = readBytes(at);
            Book book;
            book.SetTextSRC(1, 1, 1, "mine");
            row.hold(book, at);
            EXPECT_EQ(errorNumberOf([&] { book.CheckSave(at); }), err::ReplacedSince);
            try {
                book.Write(at, kFileTypeOwn);
                ADD_FAILURE() << "written";
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), err::ReplacedSince);
                EXPECT_EQ(e.message(), NotReadText("CrewRanksDk.v01"));
            }
            EXPECT_EQ(readBytes(at), before);
            EXPECT_EQ(book.TextSRC(1, 1, 1), "mine");
            // Where nothing stands, it makes the file; then that file is its own.
            ASSERT_TRUE(QFile::remove(at));
            EXPECT_NO_THROW(book.Write(at, kFileTypeOwn));
            EXPECT_EQ(markerAt(at), "mine");
            EXPECT_NO_THROW(book.Write(at, kFileTypeOwn));
            QFile::remove(at);
        }
    }
    EXPECT_EQ(NotReadText("CrewRanksDk.v01"),
              "CrewRanksDk.v01 is NOT saved.\r\n\r\nThe file that stands under this name could "
              "not be read here, and saving would write over it: it is kept as it is.\r\n\r\n"
              "Nothing was written: your changes stay in the window.");
}

// A file the program renames takes the copies of it along: a copy of the file as it stood is
// saved under the new name (the rename's own rewrite is no replacement), a copy of an earlier
// file stays refused there, and a copy of another file is not touched.
TEST_F(FileStampTest, ACopyFollowsItsFileThroughARename) {
    const QString from = path("BAKER_Dk_1.c01");
    const QString to = path("BAKERS_Dk_1.c01");
    const auto renameAndRewrite = [&](Book& holder) {
        FileStamp before;
        before.Take(from);
        ASSERT_EQ(
            std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
        Book rewrite;
        rewrite.Read(to);
        rewrite.SetTextSRC(1, 2, 1, "renamed");
        rewrite.Write(to, kFileTypeOwn);
        FileStamp after;
        after.Take(to);
        holder.FollowRename(before, after);
    };
    {
        SCOPED_TRACE("a copy of the file as it stood");
        writeMarked(from, "first");
        Book copy;
        copy.Read(from);
        copy.SetTextSRC(1, 1, 1, "mine");
        renameAndRewrite(copy);
        EXPECT_EQ(copy.FileName(), QFileInfo(to).absoluteFilePath());
        EXPECT_TRUE(copy.Stamp().Names(to));
        EXPECT_NO_THROW(copy.Write(to, kFileTypeOwn));
        EXPECT_EQ(markerAt(to), "mine");
        EXPECT_FALSE(QFileInfo::exists(from));
        QFile::remove(to);
    }
    {
        SCOPED_TRACE("a copy of an earlier file");
        writeMarked(from, "earlier");
        Book copy;
        copy.Read(from);
        copy.SetTextSRC(1, 1, 1, "mine");
        writeMarked(from, "restored");
        renameAndRewrite(copy);
        EXPECT_TRUE(copy.Stamp().Names(to));
        const QByteArray before = readBytes(to);
        try {
            copy.Write(to, kFileTypeOwn);
            ADD_FAILURE() << "written";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), ReplacedSinceText("BAKERS_Dk_1.c01"));
        }
        EXPECT_EQ(readBytes(to), before);
        EXPECT_EQ(markerAt(to), "restored");
        EXPECT_FALSE(QFileInfo::exists(from));
        QFile::remove(to);
    }
    {
        SCOPED_TRACE("a copy of another file");
        writeMarked(from, "first");
        writeMarked(path("ADAMS_Dk_2.c01"), "adams");
        Book copy;
        copy.Read(path("ADAMS_Dk_2.c01"));
        renameAndRewrite(copy);
        EXPECT_TRUE(copy.Stamp().Names(path("ADAMS_Dk_2.c01")));
        EXPECT_TRUE(copy.Stamp().Unchanged());
        EXPECT_EQ(copy.FileName(), path("ADAMS_Dk_2.c01"));
        QFile::remove(to);
    }
}

// A book read into a staging book and handed over holds the file as that book read it: not as
// the holder held it before.
TEST_F(FileStampTest, ABookHandedOverTakesTheStampOfWhatItHolds) {
    const QString at = path("crew.c01");
    writeMarked(at, "first");
    Book holder;
    holder.Read(at);
    writeMarked(at, "imported");
    Book staged;
    staged.Read(at);
    holder.swapContents(staged);
    holder.SetFileName(at);
    holder.SetTextSRC(1, 2, 1, "edited");
    EXPECT_NO_THROW(holder.Write(at, kFileTypeOwn));
}

// A book laid out new for a file that is not there yet: a file made there meanwhile (a restore
// bringing it back) is not written over.
TEST_F(FileStampTest, ABookLaidOutNewIsNotSavedOverAFileMadeSince) {
    const QString at = path("new.c01");
    Book book;
    book.SetTextSRC(1, 1, 1, "laid out");
    book.SetFileName(at);
    writeMarked(at, "restored");
    EXPECT_EQ(errorNumberOf([&] { book.Write(at, kFileTypeOwn); }), err::ReplacedSince);
    EXPECT_EQ(markerAt(at), "restored");
}

// The holder of a file it keeps no copy of (the colour file): a stamp of nothing refuses the
// file that stands; taken as it stands, refused once it is replaced, taken again after.
TEST_F(FileStampTest, AStampAloneRefusesAReplacedFileUntilTakenAgain) {
    const QString at = path("TBarColor.txt");
    writeFileAtomically(at, QByteArray("0\r\n0\r\n"));
    FileStamp stamp;
    EXPECT_FALSE(stamp.Replaced());
    EXPECT_EQ(errorNumberOf([&] { stamp.CheckBeforeSave(at); }), err::ReplacedSince);
    stamp.Take(at);
    EXPECT_NO_THROW(stamp.CheckBeforeSave(at));
    EXPECT_TRUE(stamp.Names(at));
    EXPECT_FALSE(stamp.Replaced());
    writeFileAtomically(at, QByteArray("0\r\n1\r\n"));
    EXPECT_TRUE(stamp.Replaced());
    EXPECT_EQ(errorNumberOf([&] { stamp.CheckBeforeSave(at); }), err::ReplacedSince);
    stamp.Take(at);
    EXPECT_NO_THROW(stamp.CheckBeforeSave(at));
}

} // namespace
