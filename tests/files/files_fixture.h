#pragma once

#include "../shell/shell_fixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QListWidget;

namespace files {
class Import;
}

namespace filestest {

// A colour file as the program writes it, told apart by marker.
QByteArray ColourFileBytes(const QString& marker);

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

// Ends the test program with a message naming what hung when the guarded step takes longer
// than seconds: a hang fails the run instead of blocking it for ever.
class HangGuard {
public:
    HangGuard(const QString& what, int seconds);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

// While it lives, this thread gives up the power to pass over file permissions that an
// administrator has, so that a folder without write permission refuses the test as it
// refuses any user. active() is false when it could not be given up; nothing is needed for
// a user without that power.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride();
    ~WithoutPermissionOverride();
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;
    bool active() const { return active_; }

private:
    bool dropped_ = false;
    bool active_ = false;
};

// What a hostile or careless hand may leave in a file's place.
enum class Hostile { DeviceLink, Pipe, Socket, DanglingLink, FolderLink, Folder };
struct HostileKind {
    Hostile kind;
    const char* what;
};
const std::vector<HostileKind>& HostileKinds();

// Makes an entry of kind at path, only ever inside the test's own folders: a device link
// leads to a device node "device" made in outside, a folder link to outside itself, a
// dangling link to missingTarget. False when the kind cannot be made here (a device node
// without the right to make one, a socket path too long).
bool PlantHostile(Hostile kind, const QString& path, const QString& outside,
                  const QString& missingTarget);
// Removes what lies at path itself (a folder with everything in it), never following a link.
void RemoveEntry(const QString& path);
// The kind of what lies at path itself: "file", "folder", "link", "pipe", "socket",
// "device" or "" for nothing.
QString EntryKind(const QString& path);
// Every entry under folder, links and special files described rather than followed, files
// with their bytes: two equal descriptions mean nothing there changed.
std::map<QString, QByteArray> DescribeTree(const QString& folder);

// The import window's folder list clicked through from the root to path, as a user opens
// each folder in turn.
void BrowseImportTo(files::Import& window, const QString& path);
// A double click on the list's entry of that text, after the click that selects it.
void DoubleClickItem(QListWidget* list, const QString& text);

// An archive written entry by entry as given (any names, stored or deflated).
void WriteRawArchive(const QString& path,
                     const std::vector<std::pair<QString, QByteArray>>& entries,
                     bool stored = false);

} // namespace filestest
