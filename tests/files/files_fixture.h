#pragma once

#include "../shell/shell_fixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace filestest {

// A started program folder (ship 1, prefix "Tarvo", deck department) with helpers that
// write the department's files as small workbooks whose cell A1 tells them apart.
class FilesTest : public shelltest::ShellTest {
protected:
    void SetUp() override;

    QString zipPath() const { return programFolder() + QStringLiteral("/ZipFiles/"); }
    QString excelPath() const { return programFolder() + QStringLiteral("/Excel/"); }
    QString desktopPath() const;

    // A workbook file holding marker in A1.
    static void writeMarkedBook(const QString& path, const QString& marker);
    static QString markerOf(const QString& path);
    static void writeBytes(const QString& path, const QByteArray& bytes);

    QString calcFile(const QString& name, const QString& marker);
    // The crew register, ranks workbook and colour file of the current department.
    void writeDeptFiles(const QString& marker);
    QString registerPath() const;
    QString ranksPath() const;
    QString colourPath() const;

    // What Debian's unzip sees in an archive: its entry names in order, and one entry's bytes.
    static QStringList unzipList(const QString& archive);
    static QByteArray unzipEntry(const QString& archive, const QString& entry);
};

// An archive written entry by entry as given (any names, stored or deflated).
void WriteRawArchive(const QString& path,
                     const std::vector<std::pair<QString, QByteArray>>& entries,
                     bool stored = false);

} // namespace filestest
