#include "lib/files.h"
#include "sheet/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
