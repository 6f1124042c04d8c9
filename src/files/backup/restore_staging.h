#pragma once

#include "lib/replace_journal.h"
#include "sheet/atomic_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace sheet {
class Book;
}

namespace files {

// A restore step that failed; what() names the file and the reason. errorNumber is the
// operating-system error number a save would report for the same failure (0: none).
class RestoreFailure : public std::runtime_error {
public:
    explicit RestoreFailure(const QString& message, int errorNumber = 0);
    int errorNumber() const { return errorNumber_; }

private:
    int errorNumber_;
};

enum class StagedKind { Workbook, Text };

// The files of a restore, replaced all or nothing, also across a crash. Every target is first
// checked as a save checks it; then each new file is written into a hidden staging folder
// beside its target and checked there; then a journal naming every file is written, each old
// file is moved into the staging folder's "old" folder and its new one put in its place; last
// the journal and the staging folders go. When placing fails, or the program dies on the way,
// the journal lets the old files be put back (lib::RecoverReplaceJournal). A link is written
// through to the file it points at, and each new file keeps the permission bits of the file
// it replaces.
class RestoreStaging {
public:
    // folders: the folders the restored files are listed in (each ending in "/").
    RestoreStaging(const QString& journalPath, const QStringList& folders);
    // Removes the staging folders, unless a journal is left that still needs them.
    ~RestoreStaging();
    RestoreStaging(const RestoreStaging&) = delete;
    RestoreStaging& operator=(const RestoreStaging&) = delete;

    // Checks that name in folder may be replaced, before anything is written. Throws
    // RestoreFailure. Returns the file's number for stage().
    int add(const QString& folder, const QString& name, StagedKind kind);
    // Writes the new contents of file number i beside its target; a workbook must read back
    // as one. Throws RestoreFailure.
    void stage(int i, const QByteArray& bytes);
    // Puts every staged file in place, in the order added; returns their names. Throws
    // RestoreFailure after putting the old files back.
    QStringList putInPlace();
    // The folders of the files replaced (links followed), each ending in "/".
    QStringList targetFolders() const;

private:
    struct Planned {
        QString name;
        StagedKind kind;
        sheet::SaveTarget checked;
        lib::ReplacedFile file;
    };
    QString stagingFolderBeside(const QString& target);
    void removeStagingFolders();

    QString journalPath_;
    QStringList folders_;
    std::map<QString, QString> stagingFolders_; // target folder -> staging folder
    std::vector<Planned> planned_;
    // One book reads every staged workbook back: each reading then reuses the memory of the
    // one before instead of growing the heap afresh.
    std::unique_ptr<sheet::Book> check_;
};

// Test hook, called after each file operation of a restore (creating a staging folder,
// writing a file, writing or removing the journal, each rename, each folder removed).
void SetRestoreOperationHookForTests(std::function<void()> hook);

} // namespace files
