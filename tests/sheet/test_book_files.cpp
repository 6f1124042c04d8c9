#include "sample_books.h"

#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/io/crc32.h"
#include "sheet/io/native_format.h"
#include "sheet/io/native_writer.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sheet;

namespace {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

int errorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

class BookFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(BookFiles, EveryFeatureSurvivesWriteAndRead) {
    Book original;
    fillEveryFeatureBook(original);
    original.SetNumberSRC(3, kMaxRows, kMaxCols, 1);
    original.Write(path("all.vts"), kFileTypeOwn);

    Book copy;
    fillSmallBook(copy); // replaced whole by the read
    copy.SetNumSheets(5);
    EXPECT_EQ(copy.Read(path("all.vts")), kFileTypeOwn);
    expectSameBook(original, copy);
    EXPECT_EQ(copy.FileName(), path("all.vts"));
    EXPECT_EQ(copy.TypeSRC(1, 4, 1), -1) << "formulas are live again after a read";
    EXPECT_DOUBLE_EQ(copy.NumberSRC(1, 4, 1), 35.1);
    EXPECT_DOUBLE_EQ(copy.NumberSRC(1, 4, 3), 7);
    EXPECT_EQ(copy.NumberSRC(1, 4, 1), original.NumberSRC(1, 4, 1));

    // What is read writes back to the same bytes.
    EXPECT_EQ(nativeWorkbookBytes(copy), nativeWorkbookBytes(original));

    // Formulas read follow their precedents, on the same sheet and across sheets.
    copy.SetNumberSRC(1, 1, 1, 0);
    copy.SetNumberSRC(2, 2, 2, 10);
    EXPECT_DOUBLE_EQ(copy.NumberSRC(1, 4, 1), -6.9);
    EXPECT_DOUBLE_EQ(copy.NumberSRC(1, 4, 3), 20);
}

TEST_F(BookFiles, ReadKeepsTheLocaleAndReplacesEverythingElse) {
    Book original;
    original.SetNumberSRC(1, 1, 1, 2.5);
    original.Write(path("a.vts"), kFileTypeOwn);

    Book target;
    target.setLocale({u';', u','});
    fillEveryFeatureBook(target);
    target.Read(path("a.vts"));
    expectSameBook(original, target);
    EXPECT_EQ(target.locale().decimalSeparator, u',');
    EXPECT_EQ(target.TextSRC(1, 1, 1), QStringLiteral("2,5"));
}

TEST_F(BookFiles, WritesTypeTwelveOnly) {
    Book b;
    EXPECT_EQ(errorNumberOf([&] { b.Write(path("x"), 5); }), err::UnsupportedType);
    EXPECT_EQ(errorNumberOf([&] { b.Write(path("x"), 0); }), err::UnsupportedType);
    EXPECT_FALSE(QFile::exists(path("x")));
}

// Every way a read can fail leaves the book exactly as it was and says why.
TEST_F(BookFiles, FailedReadsLeaveTheBookAlone) {
    Book source;
    fillEveryFeatureBook(source);
    const QByteArray good = nativeWorkbookBytes(source);
    ASSERT_GT(good.size(), 100);

    struct Case {
        QString name;
        QByteArray bytes;
        int error;
    };
    std::vector<Case> cases;
    const qsizetype step = std::max<qsizetype>(1, good.size() / 300);
    for (qsizetype n = 0; n < good.size(); n += n < 64 ? 1 : step)
        cases.push_back({QStringLiteral("truncated to %1").arg(n), good.left(n), err::BadFile});
    cases.push_back({"last byte missing", good.left(good.size() - 1), err::BadFile});
    cases.push_back({"a byte added", good + 'x', err::BadFile});
    for (qsizetype at : {qsizetype(0), qsizetype(7), qsizetype(8), qsizetype(10), qsizetype(12),
                         qsizetype(16), qsizetype(20), good.size() / 2, good.size() - 1}) {
        QByteArray flipped = good;
        flipped[at] = char(flipped[at] ^ 0x10);
        cases.push_back({QStringLiteral("byte %1 flipped").arg(at), flipped, err::BadFile});
    }
    QByteArray magic = good;
    magic.replace(1, 3, "XLS");
    cases.push_back({"wrong magic", magic, err::BadFile});
    cases.push_back({"newer version", withHeader(good, native::kVersion + 1, native::kVersion + 1),
                     err::BadFileVersion});
    cases.push_back({"version zero", withHeader(good, 0, 0), err::BadFile});
    cases.push_back({"empty", QByteArray(), err::BadFile});
    cases.push_back({"text", QByteArray("Name;Rank\nAnna;Master\n"), err::BadFile});
    cases.push_back({"header only", good.left(20), err::BadFile});
    // Cut short behind a checksum that fits: the structure itself shows what is missing.
    for (qsizetype n = 20; n < good.size(); n += step)
        cases.push_back({QStringLiteral("cut to %1, checksum fixed").arg(n),
                         withHeader(good.left(n), 1, 1), err::BadFile});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        writeBytes(path("bad.vts"), c.bytes);
        Book book, reference;
        fillSmallBook(book);
        fillSmallBook(reference);
        book.SetFileName(QStringLiteral("before.vts"));
        EXPECT_EQ(errorNumberOf([&] { book.Read(path("bad.vts")); }), c.error);
        expectSameBook(reference, book);
        EXPECT_EQ(book.FileName(), QStringLiteral("before.vts"));
    }
}

TEST_F(BookFiles, FailedOpensMapToTheSystemNumbers) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    struct Case {
        const char* name;
        QString path;
        int error;
    };
    std::vector<Case> cases = {
        {"missing file", path("none.vts"), err::FileNotFound},
        {"missing folder", path("nowhere/none.vts"), err::PathNotFound},
        {"a folder", path("folder"), err::PathFileAccess},
        {"empty path", QString(), err::FileNotFound},
    };
    writeBytes(path("plain"), "x");
    cases.push_back({"a file as folder", path("plain/none.vts"), err::PathNotFound});
    // A named pipe must not stall the read waiting for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    cases.push_back({"a named pipe", path("pipe"), err::PathFileAccess});
    if (::geteuid() != 0) {
        Book b;
        b.Write(path("locked.vts"), kFileTypeOwn);
        QFile::setPermissions(path("locked.vts"), QFileDevice::WriteOwner);
        cases.push_back({"no permission", path("locked.vts"), err::PermissionDenied});
    }
    for (const Case& c : cases) {
        Book book, reference;
        fillSmallBook(book);
        fillSmallBook(reference);
        EXPECT_EQ(errorNumberOf([&] { book.Read(c.path); }), c.error) << c.name;
        expectSameBook(reference, book);
    }
}

// A newer writer may add sections and fields; an older reader skips what it does not know as
// long as the file says it may.
TEST_F(BookFiles, ReadsAFileOfANewerCompatibleVersion) {
    Book source;
    fillEveryFeatureBook(source);
    QByteArray bytes = nativeWorkbookBytes(source);
    bytes.append(char(99)).append(char(3)).append("new");
    writeBytes(path("newer.vts"), withHeader(bytes, native::kVersion + 1, 1));
    Book b;
    EXPECT_EQ(b.Read(path("newer.vts")), kFileTypeOwn);
    expectSameBook(source, b);
}

// Whatever the contents, with the checksum put right: a read either succeeds or fails cleanly.
TEST_F(BookFiles, RandomDamageBehindAValidChecksumFailsCleanly) {
    Book source;
    fillEveryFeatureBook(source);
    const QByteArray good = nativeWorkbookBytes(source);
    QRandomGenerator random(1234);
    int failed = 0;
    for (int i = 0; i < 400; ++i) {
        QByteArray bytes = good;
        const int changes = 1 + int(random.bounded(4));
        for (int k = 0; k < changes; ++k)
            bytes[20 + random.bounded(int(bytes.size() - 20))] = char(random.bounded(256));
        writeBytes(path("damaged.vts"), withHeader(bytes, 1, 1));
        Book book, reference;
        fillSmallBook(book);
        fillSmallBook(reference);
        const int error = errorNumberOf([&] { book.Read(path("damaged.vts")); });
        if (error != 0) {
            ++failed;
            EXPECT_EQ(error, err::BadFile);
            expectSameBook(reference, book);
        }
    }
    EXPECT_GT(failed, 100);
}

class FailingWrites : public BookFiles {
protected:
    void SetUp() override {
        Book old;
        fillSmallBook(old);
        old.Write(path("book.vts"), kFileTypeOwn);
        oldBytes = readBytes(path("book.vts"));
        fillEveryFeatureBook(book);
        holdAsItStands();
    }
    // The book is to replace book.vts as it stands now.
    void holdAsItStands() {
        FileStamp standing;
        standing.Take(path("book.vts"));
        book.SetFileName(path("book.vts"), standing);
    }
    void TearDown() override { setWriteFailureAfterBytesForTests(-1); }
    void expectOldFileWhole() {
        EXPECT_EQ(readBytes(path("book.vts")), oldBytes);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("book.vts")});
    }
    QByteArray oldBytes;
    Book book;
};

TEST_F(FailingWrites, FullDiskLeavesTheOldFile) {
    for (qint64 after : {0, 10, 1000}) {
        setWriteFailureAfterBytesForTests(after);
        EXPECT_EQ(errorNumberOf([&] { book.Write(path("book.vts"), kFileTypeOwn); }),
                  err::DiskFull);
        expectOldFileWhole();
    }
}

// Under a file-size limit (ulimit -f) a save fails as on a full disk and leaves nothing behind;
// the signal that would end the process is ignored by the program and by this test program.
TEST_F(FailingWrites, FileSizeLimitFailsLikeAFullDisk) {
    struct sigaction current {};
    ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
    struct rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlim_t soft = limit.rlim_cur;
    for (const int type : {kFileTypeOwn, kFileTypeExcel97}) {
        SCOPED_TRACE(type);
        limit.rlim_cur = 512;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        const int number = errorNumberOf([&] { book.Write(path("book.vts"), type); });
        limit.rlim_cur = soft;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        EXPECT_EQ(number, err::DiskFull);
        expectOldFileWhole();
    }
}

TEST_F(FailingWrites, BadTargetsRaiseTheirNumbers) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_EQ(errorNumberOf([&] { book.Write(path("missing/book.vts"), kFileTypeOwn); }),
              err::PathNotFound);
    EXPECT_EQ(errorNumberOf([&] { book.Write(path("folder"), kFileTypeOwn); }),
              err::PathFileAccess);
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
}

TEST_F(FailingWrites, ReadOnlyFolderLeavesTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(errorNumberOf([&] { book.Write(path("book.vts"), kFileTypeOwn); }),
              err::PermissionDenied);
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    expectOldFileWhole();
}

// Names in a folder beside book.vts that only look like the leftovers of its interrupted saves
// (another file's, a longer or shorter name, a name that is not the writer's): never removed.
QStringList NotLeftoversOfBook() {
    return {".other.vts.0123abcd.tmp", ".book.vts.0123abcd.tmp.keep", "book.vts.0123abcd.tmp",
            ".book.vts.12345.tmp",     ".book.vts.0123ABCD.tmp",      ".book.vtsx.0123abcd.tmp"};
}

// Interrupted saves leave their temporary files; the next save of the same file removes
// them, and touches nothing else in the folder.
TEST_F(FailingWrites, SaveRemovesLeftoversOfInterruptedSaves) {
    const QStringList leftovers = {".book.vts.0123abcd.tmp", ".book.vts.deadbeef.tmp"};
    const QStringList others = NotLeftoversOfBook();
    for (const QString& name : leftovers + others)
        writeBytes(path(name), "left");
    ASSERT_TRUE(QDir(dir.path()).mkdir(".book.vts.00000000.tmp"));

    // A failed save removes them too, and adds none of its own.
    setWriteFailureAfterBytesForTests(10);
    EXPECT_EQ(errorNumberOf([&] { book.Write(path("book.vts"), kFileTypeOwn); }), err::DiskFull);
    setWriteFailureAfterBytesForTests(-1);
    QStringList expected = others;
    expected << QStringLiteral("book.vts");
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);

    for (const QString& name : leftovers)
        writeBytes(path(name), "left");
    for (int type : {kFileTypeOwn, kFileTypeExcel97}) {
        book.Write(path("book.vts"), type);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        for (const QString& name : others)
            EXPECT_EQ(readBytes(path(name)), "left");
        EXPECT_TRUE(QFileInfo(path(".book.vts.00000000.tmp")).isDir());
    }
}

// A set of files written together looks for the leftovers of all its files in one reading of
// the folder: it removes those of the files named, exactly as a save of each would, and
// nothing else.
TEST_F(FailingWrites, ASetRemovesTheLeftoversOfItsFilesOnly) {
    const QStringList leftovers = {".book.vts.0123abcd.tmp", ".book.vts.deadbeef.tmp",
                                   ".two.vts.00000001.tmp", ".two.vts.00000001.tmp.Ab12Cd"};
    const QStringList others = NotLeftoversOfBook();
    for (const QString& name : leftovers + others)
        writeBytes(path(name), "left");
    ASSERT_TRUE(QDir(dir.path()).mkdir(".book.vts.00000000.tmp"));
    ASSERT_TRUE(QFile::link(path("book.vts"), path(".two.vts.00000002.tmp")));

    EXPECT_EQ(removeLeftoverTemporariesOf(dir.path(), {"book.vts", "two.vts"}), 4);
    QStringList expected = others;
    expected << "book.vts"
             << ".two.vts.00000002.tmp";
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              expected);
    EXPECT_TRUE(QFileInfo(path(".book.vts.00000000.tmp")).isDir());
    EXPECT_TRUE(QFileInfo(path("book.vts")).isFile()); // the link's end stays
}

// A save changes the contents only: permission bits and links stay as they were.
TEST_F(FailingWrites, SaveKeepsPermissionsAndLinks) {
    // The book's own save last: the links below lead to the file it wrote.
    for (int type : {kFileTypeExcel97, kFileTypeOwn}) {
        SCOPED_TRACE(type);
        ASSERT_EQ(::chmod(QFile::encodeName(path("book.vts")).constData(), 0600), 0);
        holdAsItStands();
        book.Write(path("book.vts"), type);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path("book.vts")).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }

    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    ASSERT_TRUE(QFile::rename(path("book.vts"), path("real/book.vts")));
    ASSERT_TRUE(QFile::link("real/book.vts", path("link.vts")));
    ASSERT_TRUE(QFile::link("link.vts", path("second-link.vts")));
    book.Write(path("second-link.vts"), kFileTypeOwn);
    EXPECT_TRUE(QFileInfo(path("link.vts")).isSymLink());
    EXPECT_TRUE(QFileInfo(path("second-link.vts")).isSymLink());
    EXPECT_EQ(readBytes(path("real/book.vts")), nativeWorkbookBytes(book));
    EXPECT_EQ(QDir(path("real")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("book.vts")});
    // A link whose target is not there yet creates the target.
    ASSERT_TRUE(QFile::link("real/new.vts", path("new-link.vts")));
    book.Write(path("new-link.vts"), kFileTypeOwn);
    EXPECT_TRUE(QFileInfo(path("new-link.vts")).isSymLink());
    EXPECT_EQ(readBytes(path("real/new.vts")), nativeWorkbookBytes(book));
    // A loop of links is refused.
    ASSERT_TRUE(QFile::link("loop-b.vts", path("loop-a.vts")));
    ASSERT_TRUE(QFile::link("loop-a.vts", path("loop-b.vts")));
    EXPECT_EQ(errorNumberOf([&] { book.Write(path("loop-a.vts"), kFileTypeOwn); }),
              err::PathFileAccess);
    EXPECT_TRUE(QFileInfo(path("loop-a.vts")).isSymLink());
}

// What a save leaves is its writer's own file, which only he may write, whatever the umask
// and whatever it replaced: a file another user owns (put where the user saves, or given away)
// or one every user may write. A new file, a copy and a file made by a library alike.
TEST_F(FailingWrites, ASaveLeavesAFileOnlyItsUserMayWrite) {
    const mode_t umaskBefore = ::umask(0);
    const QString file = path("book.vts");
    const QByteArray native = QFile::encodeName(file);
    struct Case {
        const char* what;
        uid_t owner; // -1: as it is
        mode_t mode;
        mode_t expected;
    };
    const Case cases[] = {
        {"every user may write it", uid_t(-1), 0666, 0644},
        {"its group may write it", uid_t(-1), 0664, 0644},
        {"only its user may read it", uid_t(-1), 0600, 0600},
        {"another user's", 4242, 0644, 0644},
        {"another user's, which every user may write", 4242, 0666, 0644},
    };
    const auto expectOwn = [&](const QString& saved, mode_t expected) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(saved).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 07777, expected);
    };
    for (const Case& c : cases) {
        for (int type : {kFileTypeOwn, kFileTypeExcel97}) {
            SCOPED_TRACE(std::string(c.what) + (type == kFileTypeOwn ? " workbook" : " xls"));
            if (c.owner != uid_t(-1) && ::chown(native.constData(), c.owner, c.owner) != 0) {
                std::fprintf(stderr, "[ skipped ] %s: cannot give a file away here\n", c.what);
                continue;
            }
            ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
            Book held;
            held.Read(file);
            held.Write(file, type);
            expectOwn(file, c.expected);
            // Back to a workbook of the user's own for the next case.
            QFile::remove(file);
            held.Write(file, kFileTypeOwn);
        }
    }
    for (int type : {kFileTypeOwn, kFileTypeExcel97}) {
        QFile::remove(path("new.vts"));
        book.Write(path("new.vts"), type);
        expectOwn(path("new.vts"), 0644);
    }
    // A file a library fills, as the archives are.
    writeFileAtomically(path("filled.zip"), [](const QString& temporary) {
        QFile filled(temporary);
        ASSERT_TRUE(filled.open(QIODevice::WriteOnly));
        filled.write("filled");
    });
    expectOwn(path("filled.zip"), 0644);
    ::umask(umaskBefore);
}

// A link another user put where a save goes (in a folder he may write, where a link of the
// user's leads) is never followed: the file it points at stays as it was.
TEST_F(FailingWrites, SaveRefusesALinkOfAnotherUser) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only an administrator can make a link another user owns";
    ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
    ASSERT_TRUE(QFile::link(path("book.vts"), path("shared/planted.vts")));
    ASSERT_EQ(::lchown(QFile::encodeName(path("shared/planted.vts")).constData(), 4242, 4242), 0);
    ASSERT_TRUE(QFile::link("shared/planted.vts", path("own-link.vts")));
    for (const char* name : {"shared/planted.vts", "own-link.vts"}) {
        SCOPED_TRACE(name);
        for (int type : {kFileTypeOwn, kFileTypeExcel97})
            EXPECT_EQ(errorNumberOf([&] { book.Write(path(name), type); }), err::PermissionDenied);
        EXPECT_EQ(readBytes(path("book.vts")), oldBytes);
        EXPECT_TRUE(QFileInfo(path(name)).isSymLink());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"book.vts", "own-link.vts"}));
    EXPECT_EQ(QDir(path("shared")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"planted.vts"});
}

// A file without write permission is refused as a read-only folder is, whoever saves.
TEST_F(FailingWrites, ReadOnlyFileIsRefused) {
    ASSERT_EQ(::chmod(QFile::encodeName(path("book.vts")).constData(), 0444), 0);
    for (int type : {kFileTypeOwn, kFileTypeExcel97})
        EXPECT_EQ(errorNumberOf([&] { book.Write(path("book.vts"), type); }),
                  err::PermissionDenied);
    expectOldFileWhole();
    ASSERT_EQ(::chmod(QFile::encodeName(path("book.vts")).constData(), 0644), 0);
}

// The committed fuzzing seeds are files of an earlier writer; they must keep reading as the
// format evolves. Run with TARVOREST_WRITE_SEEDS=1 to write them anew from the sample books.
TEST(WorkbookSamples, CommittedFilesStillRead) {
    const QString folder = QStringLiteral(TARVOREST_SOURCE_DIR "/fuzz/corpus_reader");
    struct Sample {
        const char* name;
        void (*fill)(Book&);
    };
    // every-feature.vts was written by version 1, before rows to repeat on each page were
    // kept; print-titles.vts by version 2.
    const auto beforePrintTitles = [](Book& b) {
        fillEveryFeatureBook(b);
        for (int sheet = 1; sheet <= b.NumSheets(); ++sheet)
            b.PageSetupOf(sheet).titleFirstRow = b.PageSetupOf(sheet).titleLastRow = 0;
    };
    for (const Sample& s :
         {Sample{"small.vts", fillSmallBook}, Sample{"every-feature.vts", beforePrintTitles},
          Sample{"print-titles.vts", fillEveryFeatureBook}}) {
        SCOPED_TRACE(s.name);
        Book expected;
        s.fill(expected);
        const QString path = folder + u'/' + QLatin1String(s.name);
        if (qEnvironmentVariableIsSet("TARVOREST_WRITE_SEEDS")) {
            QDir().mkpath(folder);
            expected.Write(path, kFileTypeOwn);
        }
        Book b;
        ASSERT_NO_THROW(b.Read(path));
        expectSameBook(expected, b);
    }
}

TEST(WorkbookChecksum, IsTheStandardCrc32) {
    EXPECT_EQ(crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(crc32("", 0), 0u);
    // In pieces as at once, whatever the split.
    const QByteArray text = QByteArray("The quick brown fox jumps over the lazy dog").repeated(3);
    for (int split = 0; split <= text.size(); ++split)
        EXPECT_EQ(
            crc32(text.constData() + split, text.size() - split, crc32(text.constData(), split)),
            crc32(text.constData(), text.size()));
}

} // namespace
