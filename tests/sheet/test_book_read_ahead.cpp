// A book read through a read-ahead holds and throws exactly what its own read of the file, at
// the moment the walk asks, would: a file changed, removed or damaged after it was read ahead
// is never taken from the earlier reading.
#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/book_read_ahead.h"
#include "sheet/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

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
        b.Write(path(n), kFileTypeOwn);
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
    // Gives the reads ahead time to finish, so that the changes below come after them.
    static void letReadsFinish() { QThread::msleep(200); }

protected:
    QTemporaryDir dir;
};

TEST_F(ReadAheadTest, AWalkReadsEveryFileAsAPlainReadWould) {
    for (int n = 1; n <= 12; ++n)
        write(n, QStringLiteral("crew %1").arg(n), n);
    Book b;
    const BookReadAhead ahead(b, paths(12));
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(readThrough(b, path(n)), plainRead(path(n))) << n;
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
        const BookReadAhead ahead(b, paths(5));
        EXPECT_EQ(readThrough(b, path(1)), plainRead(path(1)));
        letReadsFinish();
        row.change(*this);
        // The walk reads 2, then goes to row.file past the ones before it.
        EXPECT_EQ(readThrough(b, path(2)), plainRead(path(2)));
        EXPECT_EQ(readThrough(b, path(row.file)), plainRead(path(row.file)));
        // The same file again (Retry), and one the list does not hold.
        EXPECT_EQ(readThrough(b, path(row.file)), plainRead(path(row.file)));
        write(9, QStringLiteral("crew 9"));
        EXPECT_EQ(readThrough(b, path(9)), plainRead(path(9)));
        EXPECT_EQ(readThrough(b, path(5)), plainRead(path(5)));
    }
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

// A walk that ends early (a stop) leaves no read behind.
TEST_F(ReadAheadTest, AWalkEndedEarlyWaitsForItsReads) {
    for (int n = 1; n <= 8; ++n)
        write(n, QStringLiteral("crew %1").arg(n));
    Book b;
    {
        const BookReadAhead ahead(b, paths(8));
        b.Read(path(1));
    }
    // Without a read-ahead the book reads as before.
    EXPECT_EQ(readThrough(b, path(8)), plainRead(path(8)));
}

// A book read whole from a file follows edits as one built cell by cell: a value changed, a
// formula set and one removed after the read.
TEST_F(ReadAheadTest, ABookReadFollowsEditsOfItsCells) {
    Book built;
    built.SetNumberSRC(1, 1, 1, 1);
    built.SetFormulaSRC(1, 2, 1, QStringLiteral("=A1*2"));
    built.SetFormulaSRC(1, 3, 1, QStringLiteral("=A2+1"));
    built.Write(path(1), kFileTypeOwn);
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
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Book b;
        b.Read(path(1));
        EXPECT_EQ(b.NumberSRC(1, 3, 1), 3);
        row.edit(b);
        EXPECT_EQ(b.NumberSRC(1, 2, 1), row.a2);
        EXPECT_EQ(b.NumberSRC(1, 3, 1), row.a3);
        b.Recalc();
        EXPECT_EQ(b.NumberSRC(1, 3, 1), row.a3);
    }
}

} // namespace
