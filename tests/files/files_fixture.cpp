#include "files_fixture.h"

#include "sheet/book.h"
#include "shell/program_state.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <zip.h>

namespace filestest {

void FilesTest::SetUp() {
    ShellTest::SetUp();
    lib::MessageScript boxes;
    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    QDir().mkpath(desktopPath());
}

QString FilesTest::desktopPath() const {
    return shell::state().DesktopPath;
}

void FilesTest::writeMarkedBook(const QString& path, const QString& marker) {
    sheet::Book book;
    book.SetTextSRC(1, 1, 1, marker);
    book.Write(path, sheet::kFileTypeOwn);
}

QString FilesTest::markerOf(const QString& path) {
    sheet::Book book;
    try {
        book.Read(path);
    } catch (...) {
        return QStringLiteral("<unreadable>");
    }
    return book.TextSRC(1, 1, 1);
}

void FilesTest::writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QString FilesTest::calcFile(const QString& name, const QString& marker) {
    writeMarkedBook(calcPath() + name, marker);
    return calcPath() + name;
}

void FilesTest::writeDeptFiles(const QString& marker) {
    writeMarkedBook(registerPath(), QStringLiteral("register ") + marker);
    writeMarkedBook(ranksPath(), QStringLiteral("ranks ") + marker);
    writeBytes(colourPath(), QStringLiteral("colour %1\r\n").arg(marker).toUtf8());
}

QString FilesTest::registerPath() const {
    return dataPath() + shell::state().CrewFileName;
}

QString FilesTest::ranksPath() const {
    return calcPath() + shell::state().CrewRanksFileName;
}

QString FilesTest::colourPath() const {
    return calcPath() + QStringLiteral("TBarColor.txt");
}

QStringList FilesTest::unzipList(const QString& archive) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
    unzip.waitForFinished();
    const QString out = QString::fromUtf8(unzip.readAllStandardOutput());
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray FilesTest::unzipEntry(const QString& archive, const QString& entry) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

void WriteRawArchive(const QString& path,
                     const std::vector<std::pair<QString, QByteArray>>& entries, bool stored) {
    int code = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source =
            zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, 0);
        ASSERT_GE(index, 0) << name.toStdString();
        if (stored)
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

} // namespace filestest
