// A book read through a read-ahead holds and throws exactly what its own read of the file, at
// the moment the walk asks, would: a file changed, removed or damaged after it was read ahead
// is never taken from the earlier reading.
#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/book_read_ahead.h"
#include "sheet/error.h"
#include "sheet/io/native_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>

using namespace sheet;

namespace {

class ReadAheadTest : public ::testing::Test {
public:
    QString path(int n) const { return dir.path() + QStringLiteral("/crew%1.c01").arg(n); }
    // A workbook whose A1 names it and whose B1 totals A2:A3 by formula.
    void write(int n, const QString& marker, double a2 = 1) {
        Book b;
        b.SetTextSRC(1, 1, 1, marker);
        b.SetNumberSRC(1, 2, 1, a2);
        b.SetNumberSRC(1, 3, 1, 2);
        b.SetFormulaSRC(1, 1, 2, QStringLiteral("=SUM(A2:A3)"));
        writeOver(b, path(n));
    }
    // Writes the book at path as another program would, over whatever stands there.
    static void writeOver(const Book& book, const QString& at) {
        writeFileAtomically(at, nativeWorkbookBytes(book));
    }
    QStringList paths(int count) const {
        QStringList list;
        for (int n = 1; n <= count; ++n)
            list << path(n);
        return list;
    }
    // What a plain read of the file gives: A1 and B1, or the error's number and message.
    static QString plainRead(const QString& at) {
        Book b;
        return readThrough(b, at);
    }
    static QString readThrough(Book& b, const QString& at) {
        try {
            b.Read(at);
        } catch (const Error& e) {
            return QStringLiteral("error %1: %2").arg(e.number()).arg(e.message());
        }
        return b.TextSRC(1, 1, 1) + QLatin1Char('=') + QString::number(b.NumberSRC(1, 1, 2));
    }
    // The reads ahead that ended, told by the reading threads; the test waits on it.
    class ReadsDone {
    public:
        void done(int index) {
            {
                const std::lock_guard lock(mutex_);
                done_.insert(index);
            }
            changed_.notify_all();
        }
        void waitFor(int index) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return done_.count(index) > 0; });
        }

    private:
        std::mutex mutex_;
        std::condition_variable changed_;
        std::set<int> done_;
    };
    static BookReadAhead::Probe watching(ReadsDone& reads) {
        BookReadAhead::Probe probe;
        probe.afterRead = [&reads](int index) { reads.done(index); };
        return probe;
    }

protected:
    QTemporaryDir dir;
};

TEST_F(ReadAheadTest, AWalkReadsEveryFileAsAPlainReadWould) {
    for (int n = 1; n <= 12; ++n)
        write(n, QStringLiteral("crew %1").arg(n), n);
    Book b;
    ReadsDone reads;
    const BookReadAhead ahead(b, paths(12), watching(reads));
    ASSERT_GE(ahead.threads(), 1);
    for (int n = 1; n <= 12; ++n) {
        reads.waitFor(n - 1);
        EXPECT_EQ(readThrough(b, path(n)), plainRead(path(n))) << n;
        // Taken from the reading ahead, not read again.
        EXPECT_EQ(ahead.taken(), n);
        EXPECT_EQ(b.FileName(), path(n));
        EXPECT_TRUE(b.Stamp().Names(path(n)));
        // The book is the file's holder: its save goes through, and its formulas recalculate.
        b.SetNumberSRC(1, 3, 1, 10);
        EXPECT_EQ(b.NumberSRC(1, 1, 2), n + 10);
        EXPECT_NO_THROW(b.CheckSave(path(n)));
    }
}

// Each change after the reading ahead, and each way the walk may differ from its list.
TEST_F(ReadAheadTest, WhatChangedSinceIsReadAgain) {
    struct Row {
        const char* what;
        std::function<void(ReadAheadTest&)> change;
        int file;
    };
    const Row rows[] = {
        {"rewritten, other size",
         [](ReadAheadTest& t) { t.write(3, QStringLiteral("rewritten with more text"), 7); }, 3},
        {"rewritten, same size", [](ReadAheadTest& t) { t.write(3, QStringLiteral("crew X"), 9); },
         3},
        {"removed", [](ReadAheadTest& t) { QFile::remove(t.path(3)); }, 3},
        {"damaged",
         [](ReadAheadTest& t) {
             QFile f(t.path(3));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(f.size() / 2);
             f.write("garbage garbage garbage");
         },
         3},
        {"a folder in its place",
         [](ReadAheadTest& t) {
             QFile::remove(t.path(3));
             ASSERT_TRUE(QDir().mkpath(t.path(3)));
         },
         3},
        {"nothing changed, the walk skips one", [](ReadAheadTest&) {}, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QFile::remove(path(3));
        QDir(path(3)).removeRecursively();
        for (int n = 1; n <= 5; ++n)
            write(n, QStringLiteral("crew %1").arg(n), n);
        Book b;
        ReadsDone reads;
        const BookReadAhead ahead(b, paths(5), watching(reads));
        reads.waitFor(0);
        EXPECT_EQ(readThrough(b, path(1)), plainRead(path(1)));
        reads.waitFor(1);
        EXPECT_EQ(readThrough(b, path(2)), plainRead(path(2)));
        EXPECT_EQ(ahead.taken(), 2);
        // File 3 is read ahead before the change; the walk then goes to row.file past the ones
        // before it.
        reads.waitFor(2);
        row.change(*this);
        const int takenBefore = ahead.taken();
        EXPECT_EQ(readThrough(b, path(row.file)), plainRead(path(row.file)));
        if (row.file == 3) {
            EXPECT_EQ(ahead.taken(), takenBefore) << "a changed file was taken as read before";
        }
        // The same file again (Retry), and one the list does not hold.
        EXPECT_EQ(readThrough(b, path(row.file)), plainRead(path(row.file)));
        write(9, QStringLiteral("crew 9"));
        EXPECT_EQ(readThrough(b, path(9)), plainRead(path(9)));
        EXPECT_EQ(readThrough(b, path(5)), plainRead(path(5)));
    }
}

// A book read ahead in the locale the walk began in is not taken once the walk's book reads in
// another: the file is read again, and numbers read from texts follow the book's locale.
TEST_F(ReadAheadTest, ABookReadInAnotherLocaleIsReadAgain) {
    for (int n = 1; n <= 3; ++n) {
        Book w;
        w.SetTextSRC(1, 1, 1, QStringLiteral("crew %1").arg(n));
        w.SetTextSRC(1, 2, 1, QStringLiteral("1,5"));
        w.SetFormulaSRC(1, 1, 2, QStringLiteral("=A2*2"));
        w.Write(path(n), kFileTypeOwn);
    }
    const LocaleRecord point;
    const LocaleRecord comma{.listSeparator = u';',
                             .decimalSeparator = u',',
                             .dateOrder = DateOrder::DayMonthYear,
                             .dateSeparator = u'.'};
    Book b(point);
    ReadsDone reads;
    const BookReadAhead ahead(b, paths(3), watching(reads));
    reads.waitFor(0);
    b.Read(path(1));
    EXPECT_EQ(ahead.taken(), 1);
    // The second file is read ahead in the first locale; the book then reads in the second.
    reads.waitFor(1);
    b.setLocale(comma);
    b.Read(path(2));
    EXPECT_EQ(ahead.taken(), 1) << "a book read in another locale was taken";
    EXPECT_EQ(b.TextSRC(1, 1, 1), QStringLiteral("crew 2"));
    EXPECT_EQ(b.NumberSRC(1, 1, 2), 3);
    // So is every later one: the walk reads ahead in the locale it began in.
    reads.waitFor(2);
    b.Read(path(3));
    EXPECT_EQ(ahead.taken(), 1);
    EXPECT_EQ(b.NumberSRC(1, 1, 2), 3);
}

// A walk that keeps cells takes looks at the files: each refuses every other cell and is never
// written. A file that holds a formula in a kept cell is read whole, and computes it; a walk that
// keeps the formulas too takes a look that computes it.
TEST_F(ReadAheadTest, AWalkKeepingCellsTakesLooksThatRefuseTheRest) {
    for (int n = 1; n <= 4; ++n)
        write(n, QStringLiteral("crew %1").arg(n), n);
    {
        Book withFormula;
        withFormula.SetTextSRC(1, 1, 1, QStringLiteral("crew 3"));
        withFormula.SetNumberSRC(1, 2, 1, 3);
        withFormula.SetFormulaSRC(1, 3, 1, QStringLiteral("=A2*2"));
        withFormula.SetFormulaSRC(1, 1, 2, QStringLiteral("=SUM(A2:A3)"));
        writeOver(withFormula, path(3));
    }
    static const CellsToKeep columnA{.sheet = 1, .wholeRows = 0, .columns = {1}};
    Book b;
    {
        const BookReadAhead ahead(b, paths(4), &columnA);
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(n);
            b.Read(path(n));
            EXPECT_EQ(b.TextSRC(1, 1, 1), QStringLiteral("crew %1").arg(n));
            EXPECT_TRUE(b.Stamp().Names(path(n)));
            if (n == 3) {
                EXPECT_EQ(b.Kept(), nullptr);
                EXPECT_EQ(b.NumberSRC(1, 3, 1), 6);
                EXPECT_EQ(b.NumberSRC(1, 1, 2), 9);
                continue;
            }
            EXPECT_EQ(b.Kept(), &columnA);
            EXPECT_EQ(b.NumberSRC(1, 2, 1), n);
            EXPECT_THROW(b.NumberSRC(1, 1, 2), CellNotRead);
            EXPECT_THROW(b.TypeSRC(1, 1, 2), CellNotRead);
            EXPECT_THROW(b.TextSRC(1, 1, 2), CellNotRead);
            EXPECT_THROW(b.FormulaSRC(1, 1, 2), CellNotRead);
            // Nor does a formula go into a kept cell: it could read the cells left out.
            EXPECT_THROW(b.SetFormulaSRC(1, 2, 1, QStringLiteral("=B1")), CellNotRead);
            EXPECT_EQ(b.NumberSRC(1, 2, 1), n);
            EXPECT_THROW(b.CheckSave(path(n)), Error);
            EXPECT_THROW(b.Write(path(n), kFileTypeOwn), Error);
            EXPECT_THROW(b.Write(dir.filePath(QStringLiteral("copy.xls")), kFileTypeExcel97),
                         Error);
        }
    }
    // Keeping the formulas of column A too, book 3 is a look that works out A3 from A2.
    static const CellsToKeep columnAWithFormulas{
        .sheet = 1, .wholeRows = 0, .columns = {1}, .formulas = true};
    {
        const BookReadAhead ahead(b, paths(4), &columnAWithFormulas);
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(n);
            b.Read(path(n));
            EXPECT_EQ(b.Kept(), &columnAWithFormulas);
            EXPECT_EQ(b.NumberSRC(1, 3, 1), n == 3 ? 6 : 2);
            EXPECT_THROW(b.NumberSRC(1, 1, 2), CellNotRead);
        }
    }
    EXPECT_EQ(plainRead(path(1)), QStringLiteral("crew 1=3"));
    // Read whole once the walk has ended: every cell again.
    b.Read(path(2));
    EXPECT_EQ(b.Kept(), nullptr);
    EXPECT_EQ(b.NumberSRC(1, 1, 2), 4);
    EXPECT_NO_THROW(b.CheckSave(path(2)));
}

// A failed read leaves the book as it was, as a plain read does.
TEST_F(ReadAheadTest, AFailedReadLeavesTheBookAsItWas) {
    write(1, QStringLiteral("crew 1"));
    write(2, QStringLiteral("crew 2"));
    Book b;
    const BookReadAhead ahead(b, paths(3));
    b.Read(path(1));
    EXPECT_THROW(b.Read(path(3)), Error);
    EXPECT_EQ(b.TextSRC(1, 1, 1), QStringLiteral("crew 1"));
    EXPECT_EQ(b.FileName(), path(1));
}

// A gate the reading threads wait at until the test opens it.
class Gate {
public:
    void open() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void pass() {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// A walk that ends early (a stop) waits for the reads under way: none runs on past it.
TEST_F(ReadAheadTest, AWalkEndedEarlyLeavesNoReadRunning) {
    for (int n = 1; n <= 8; ++n)
        write(n, QStringLiteral("crew %1").arg(n));
    Book b;
    Gate gate;
    std::atomic<int> begun = 0, ended = 0;
    ReadsDone started;
    BookReadAhead::Probe probe;
    probe.beforeRead = [&](int index) {
        ++begun;
        started.done(index);
        // The second file is held until the walk ends.
        if (index == 1)
            gate.pass();
    };
    probe.afterRead = [&](int) { ++ended; };
    probe.ending = [&] { gate.open(); };
    {
        const BookReadAhead ahead(b, paths(8), probe);
        b.Read(path(1));
        // The walk ends while the second file's read is under way.
        started.waitFor(1);
    }
    EXPECT_GE(begun.load(), 1);
    EXPECT_EQ(ended.load(), begun.load());
    // Without a read-ahead the book reads as before.
    EXPECT_EQ(readThrough(b, path(8)), plainRead(path(8)));
}

// A read asked out of order is read there and then: it waits for none of the reads under way
// and starts none of the files passed over.
TEST_F(ReadAheadTest, AReadOutOfOrderIsReadAtOnce) {
    for (int n = 1; n <= 12; ++n)
        write(n, QStringLiteral("crew %1").arg(n), n);
    Book b;
    Gate gate;
    std::mutex mutex;
    std::set<int> begun;
    BookReadAhead::Probe probe;
    probe.beforeRead = [&](int index) {
        {
            const std::lock_guard lock(mutex);
            begun.insert(index);
        }
        gate.pass();
    };
    int threads = 0;
    {
        const BookReadAhead ahead(b, paths(12), probe);
        threads = ahead.threads();
        // Every reading thread is held at the gate: waiting for one would never end.
        EXPECT_EQ(readThrough(b, path(12)), plainRead(path(12)));
        EXPECT_EQ(ahead.taken(), 0);
        gate.open();
    }
    const std::lock_guard lock(mutex);
    for (const int index : begun)
        EXPECT_LT(index, threads) << "a file passed over was read";
}

// With no thread to be had (the system refuses to start one), the walk reads every file itself,
// each as a plain read would.
TEST_F(ReadAheadTest, AWalkWithoutThreadsReadsEveryFileItself) {
    for (int n = 1; n <= 6; ++n)
        write(n, QStringLiteral("crew %1").arg(n), n);
    std::mutex mutex;
    QStringList read;
    const ReadWatch watch = [&](const QString& at) {
        const std::lock_guard lock(mutex);
        read << at;
    };
    SetReadWatchForTests(&watch);
    Book b;
    BookReadAhead::Probe probe;
    int refused = 0;
    probe.startingThread = [&refused](int) {
        ++refused;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "no thread");
    };
    {
        std::unique_ptr<BookReadAhead> started;
        ASSERT_NO_THROW(started = std::make_unique<BookReadAhead>(b, paths(6), probe));
        const BookReadAhead& ahead = *started;
        EXPECT_GE(refused, 1);
        EXPECT_EQ(ahead.threads(), 0);
        for (int n = 1; n <= 6; ++n) {
            b.Read(path(n));
            EXPECT_EQ(b.TextSRC(1, 1, 1), QStringLiteral("crew %1").arg(n));
            EXPECT_EQ(b.NumberSRC(1, 1, 2), n + 2);
            EXPECT_TRUE(b.Stamp().Names(path(n)));
        }
        EXPECT_EQ(ahead.taken(), 0);
    }
    SetReadWatchForTests(nullptr);
    EXPECT_EQ(read, paths(6));
}

// The ThreadSanitizer stage's own check that it sees the reading threads: run there alone, with
// TARVOREST_PLANT_A_RACE set, it must be reported. A count is written on the reading thread and
// on the walk's without a lock between them. Elsewhere it is skipped.
TEST_F(ReadAheadTest, APlantedRaceIsReported) {
    if (!qEnvironmentVariableIsSet("TARVOREST_PLANT_A_RACE"))
        GTEST_SKIP() << "planted only where a race is looked for";
    write(1, QStringLiteral("crew 1"));
    write(2, QStringLiteral("crew 2"));
    int unguarded = 0;
    BookReadAhead::Probe probe;
    probe.beforeRead = [&unguarded](int) { ++unguarded; };
    Book b;
    {
        const BookReadAhead ahead(b, paths(2), probe);
        ++unguarded;
        b.Read(path(1));
        b.Read(path(2));
    }
    EXPECT_GE(unguarded, 1);
}

// A book read whole from a file follows edits as one built cell by cell: a value changed, a
// formula set and one removed after the read; also when the book held other formulas, computed
// and followed, before the read (read plainly, or taken from a walk's reading ahead).
TEST_F(ReadAheadTest, ABookReadFollowsEditsOfItsCells) {
    Book built;
    built.SetNumberSRC(1, 1, 1, 1);
    built.SetFormulaSRC(1, 2, 1, QStringLiteral("=A1*2"));
    built.SetFormulaSRC(1, 3, 1, QStringLiteral("=A2+1"));
    built.Write(path(1), kFileTypeOwn);
    Book earlier;
    earlier.SetNumberSRC(1, 1, 1, 1);
    earlier.SetFormulaSRC(1, 1, 2, QStringLiteral("=A1*10"));
    earlier.Write(path(2), kFileTypeOwn);
    enum class Before { Nothing, FollowedFormulas, FollowedFormulasThenWalk };
    struct Row {
        const char* what;
        std::function<void(Book&)> edit;
        double a2, a3;
    };
    const Row rows[] = {
        {"value", [](Book& b) { b.SetNumberSRC(1, 1, 1, 5); }, 10, 11},
        {"formula set",
         [](Book& b) {
             b.SetFormulaSRC(1, 2, 1, QStringLiteral("=A1*3"));
             b.SetNumberSRC(1, 1, 1, 2);
         },
         6, 7},
        {"formula removed",
         [](Book& b) {
             b.SetNumberSRC(1, 2, 1, 4);
             b.SetNumberSRC(1, 1, 1, 100);
         },
         4, 5},
    };
    for (const Before before :
         {Before::Nothing, Before::FollowedFormulas, Before::FollowedFormulasThenWalk})
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.what << ", before: " << int(before));
            Book b;
            if (before != Before::Nothing) {
                b.Read(path(2));
                b.SetNumberSRC(1, 1, 1, 2);
                ASSERT_EQ(b.NumberSRC(1, 1, 2), 20);
            }
            if (before == Before::FollowedFormulasThenWalk) {
                const BookReadAhead walk(b, {path(1)});
                b.Read(path(1));
            } else {
                b.Read(path(1));
            }
            EXPECT_EQ(b.NumberSRC(1, 3, 1), 3);
            row.edit(b);
            EXPECT_EQ(b.NumberSRC(1, 2, 1), row.a2);
            EXPECT_EQ(b.NumberSRC(1, 3, 1), row.a3);
            b.Recalc();
            EXPECT_EQ(b.NumberSRC(1, 3, 1), row.a3);
        }
}

} // namespace
