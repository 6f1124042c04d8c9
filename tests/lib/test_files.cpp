#include "lib/files.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace lib;

namespace {

void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Files, ExistsAndFolderTests) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a.vts");
    writeFile(file, "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir.filePath("missing.vts")));
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(IsFolder(dir.path()));
    EXPECT_FALSE(IsFolder(file));
    EXPECT_FALSE(IsFolder(""));
}

TEST(Files, CopyKeepsOrReplacesTheTarget) {
    QTemporaryDir dir;
    const QString source = dir.filePath("s.c01");
    const QString target = dir.filePath("t.c01");
    writeFile(source, "new");
    EXPECT_TRUE(CopyFileTo(source, target, true));
    EXPECT_EQ(readFile(target), "new");
    writeFile(target, "old");
    EXPECT_FALSE(CopyFileTo(source, target, true));
    EXPECT_EQ(readFile(target), "old");
    EXPECT_TRUE(CopyFileTo(source, target, false));
    EXPECT_EQ(readFile(target), "new");
    EXPECT_FALSE(CopyFileTo(dir.filePath("missing"), target, false));
    EXPECT_FALSE(CopyFileTo(source, dir.filePath("no/such/folder/t"), false));
    EXPECT_FALSE(CopyFileTo(dir.path(), target, false));
    EXPECT_EQ(readFile(target), "new");
}

// A named pipe or a folder where a file is expected is no file: nothing waits on it, nothing
// copies from it. A link to a regular file is that file, as saves treat it.
TEST(Files, OnlyRegularFilesAreFiles) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a.c01");
    const QString pipe = dir.filePath("pipe.c01");
    writeFile(file, "contents");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(file, dir.filePath("link.c01")));
    ASSERT_TRUE(QFile::link(pipe, dir.filePath("pipelink.c01")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("dangling.c01")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.c01"));
    struct Case {
        const char* name;
        bool file;
    };
    const Case cases[] = {{"a.c01", true},         {"link.c01", true},      {"pipe.c01", false},
                          {"pipelink.c01", false}, {"dangling.c01", false}, {"folder.c01", false}};
    const QString target = dir.filePath("t.c01");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        EXPECT_EQ(FileExists(path), c.file);
        writeFile(target, "old");
        EXPECT_EQ(CopyFileTo(path, target, false), c.file);
        EXPECT_EQ(readFile(target), c.file ? "contents" : "old");
    }
    // A pipe in the target's place, or at the end of its link, is refused as a save refuses
    // it, and stays what it was; the refusal names it.
    for (const char* name : {"pipe.c01", "pipelink.c01"}) {
        SCOPED_TRACE(name);
        QString why;
        EXPECT_FALSE(CopyFileTo(file, dir.filePath(name), false, &why));
        EXPECT_TRUE(why.contains(pipe + " is not a regular file") ||
                    why.contains(pipe + ") is not a regular file"))
            << why.toStdString();
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
}

// A new file may be laid out only where nothing at all stands; a replace question is due for
// any file a write would replace, whether it can be read or not.
TEST(Files, WhatStandsAtAPath) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a.c01");
    writeFile(file, "contents");
    writeFile(dir.filePath("writeonly.c01"), "contents");
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("writeonly.c01"), QFileDevice::WriteOwner));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.c01")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(file, dir.filePath("link.c01")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("dangling.c01")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.c01"));
    ASSERT_TRUE(QFile::link(dir.filePath("folder.c01"), dir.filePath("folderlink.c01")));
    const struct {
        const char* name;
        bool nothing, regular;
    } cases[] = {
        {"missing.c01", true, false},      {"a.c01", false, true},
        {"writeonly.c01", false, true},    {"link.c01", false, true},
        {"dangling.c01", false, false},    {"pipe.c01", false, false},
        {"folder.c01", false, false},      {"folderlink.c01", false, false},
        {"a.c01/under.c01", false, false}, // a file where a folder should be
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NothingAt(dir.filePath(c.name)), c.nothing);
        EXPECT_EQ(RegularFileAt(dir.filePath(c.name)), c.regular);
    }
    EXPECT_FALSE(NothingAt(""));
}

TEST(Files, CopyGoesInChunksThroughATemporaryFile) {
    QTemporaryDir dir;
    const QString source = dir.filePath("big.zip");
    const QString target = dir.filePath("copy.zip");
    QByteArray big(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 + i / 4096);
    writeFile(source, big);
    EXPECT_TRUE(CopyFileTo(source, target, false));
    EXPECT_EQ(readFile(target), big);

    // A disk that fills in the middle leaves the old target and no temporary file.
    writeFile(target, "old");
    sheet::setWriteFailureAfterBytesForTests(2 * 1024 * 1024);
    EXPECT_FALSE(CopyFileTo(source, target, false));
    sheet::setWriteFailureAfterBytesForTests(-1);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"big.zip", "copy.zip"}));
}

// Whatever the umask lets through, no folder the program makes (its own, the Desktop an export
// makes) may be written by another user.
TEST(Files, FoldersMadeAreWritableByTheirOwnerAlone) {
    QTemporaryDir dir;
    const mode_t umaskBefore = ::umask(0);
    MakeFolderPath(dir.filePath("Desktop/below"));
    MakeFolder(dir.filePath("Calcs"));
    ::umask(umaskBefore);
    for (const char* name : {"Desktop", "Desktop/below", "Calcs"}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(name)).constData(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 07777, 0755u) << name;
    }
}

TEST(Files, MakeFolderPassesFailuresOn) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("Calcs");
    MakeFolder(folder);
    EXPECT_TRUE(IsFolder(folder));
    try {
        MakeFolder(folder);
        ADD_FAILURE() << "an existing folder was made again";
    } catch (const sheet::Error& e) {
        EXPECT_EQ(e.number(), sheet::err::PathFileAccess);
    }
    try {
        MakeFolder(dir.filePath("no/such"));
        ADD_FAILURE() << "a folder was made under a missing one";
    } catch (const sheet::Error& e) {
        EXPECT_EQ(e.number(), sheet::err::PathNotFound);
    }
}
