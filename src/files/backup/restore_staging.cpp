/*
 * Replaces a restore's files all or nothing, using a journal and hidden staging folders. add
 * checks each target before anything is written. stage writes the new bytes into a staging folder
 * made once per target folder, then checks them there. putInPlace writes the journal, moves each
 * old file aside and each new one in, and on a failed rename has RecoverReplaceJournal put the old
 * files back. A test hook runs after each file operation.
 */
#include "files/backup/restore_staging.h"

#include "files/backup/restore_rule.h"
#include "lib/files.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "shell/department_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <utility>

namespace files {
namespace {

std::function<void()>& operationHook() {
    // A static local, so the hook exists from first use and stays empty until a test sets it.
    static std::function<void()> hook;
    return hook;
}

void operationDone() {
    if (operationHook())
        operationHook()();
}

} // namespace

RestoreFailure::RestoreFailure(const QString& message, int errorNumber)
    : std::runtime_error(message.toStdString()), errorNumber_(errorNumber) {}

void SetRestoreOperationHookForTests(std::function<void()> hook) {
    operationHook() = std::move(hook);
}

RestoreStaging::RestoreStaging(const QString& journalPath, const QStringList& folders)
    : journalPath_(journalPath), folders_(folders) {}

// Defined where sheet::Book is complete.
RestoreStaging::~RestoreStaging() {
    // A journal still present means old files may still sit in the staging folders for its
    // recovery, so the folders are left.
    if (!lib::EntryPresent(journalPath_))
        removeStagingFolders();
}

int RestoreStaging::add(const QString& folder, const QString& name, StagedKind kind) {
    Planned planned{name, kind, {}, {}};
    try {
        // Resolves the path as a save does, with links followed, and gives the existing file's
        // mode. A target a save would refuse fails the restore before anything is written.
        planned.checked = sheet::saveTargetOf(folder + name);
    } catch (const sheet::Error& error) {
        throw RestoreFailure(QString::fromUtf8(error.what()), error.number());
    }
    // Two names that resolve to one file, such as a link and its target, would overwrite each
    // other, so they are refused.
    for (const Planned& other : planned_) {
        if (other.checked.path == planned.checked.path)
            throw RestoreFailure(
                QStringLiteral("%1 and %2 are the same file").arg(other.name, name));
    }
    planned.file.shownPath = folder + name;
    planned.file.target = planned.checked.path;
    // Only an existing file has a mode; only such a file is moved aside in putInPlace.
    planned.file.hadOld = planned.checked.mode.has_value();
    planned_.push_back(std::move(planned));
    return int(planned_.size()) - 1;
}

QString RestoreStaging::stagingFolderBeside(const QString& target) {
    // Keyed by the resolved target's folder, so every file landing in one folder shares a single
    // staging folder.
    const QString folder = QFileInfo(target).path() + QLatin1Char('/');
    auto found = stagingFolders_.find(folder);
    if (found == stagingFolders_.end()) {
        QString staging;
        try {
            staging = lib::MakeStagingFolder(folder);
        } catch (const sheet::Error& error) {
            throw RestoreFailure(QString::fromUtf8(error.what()), error.number());
        }
        found = stagingFolders_.emplace(folder, staging).first;
        operationDone();
    }
    return found->second;
}

void RestoreStaging::stage(int i, const QByteArray& bytes) {
    Planned& planned = planned_.at(std::size_t(i));
    // The staging folder is made on the first stage of a file in that folder.
    planned.file.stagingFolder = stagingFolderBeside(planned.file.target);
    const QString path = planned.file.stagedPath();
    try {
        sheet::writeFileAtomically(path, bytes);
    } catch (const sheet::Error& error) {
        throw RestoreFailure(QStringLiteral("%1 cannot be written: %2")
                                 .arg(planned.name, QString::fromUtf8(error.what())),
                             error.number());
    }
    // The staged file is read back from disk, so the check covers what was written.
    if (planned.kind == StagedKind::Workbook) {
        if (!check_)
            check_ = std::make_unique<sheet::Book>();
        const QString refusal = WorkbookRefusal(*check_, path, planned.name);
        if (!refusal.isEmpty())
            throw RestoreFailure(refusal);
    }
    // The new file takes the permission bits of the file it replaces; a file with no old one keeps
    // the mode the write gave it.
    if (planned.checked.mode &&
        ::chmod(QFile::encodeName(path).constData(), *planned.checked.mode) != 0)
        throw RestoreFailure(QStringLiteral("%1 cannot be written").arg(planned.name));
    operationDone();
}

QStringList RestoreStaging::putInPlace() {
    std::vector<lib::ReplacedFile> files;
    for (const Planned& planned : planned_)
        files.push_back(planned.file);
    try {
        // Every file is named in the journal before the first rename, so a crash at any later
        // point can be undone.
        lib::WriteReplaceJournal(journalPath_, files, shell::RestoreJournalLimit());
    } catch (const sheet::Error& error) {
        throw RestoreFailure(QStringLiteral("the restore journal cannot be written: %1")
                                 .arg(QString::fromUtf8(error.what())),
                             error.number());
    }
    operationDone();
    QStringList names;
    for (const Planned& planned : planned_) {
        const lib::ReplacedFile& file = planned.file;
        if (file.hadOld) {
            // The old file goes to its kept-aside place first, freeing the target for the rename
            // and keeping the old file for recovery.
            if (!QFile::rename(file.target, file.keptAsidePath())) {
                // Files already placed are put back through the journal before the error is
                // thrown.
                lib::RecoverReplaceJournal(journalPath_, folders_, shell::RestoreJournalLimit());
                throw RestoreFailure(QStringLiteral("%1 cannot be replaced").arg(file.shownPath));
            }
            operationDone();
        }
        if (!QFile::rename(file.stagedPath(), file.target)) {
            lib::RecoverReplaceJournal(journalPath_, folders_, shell::RestoreJournalLimit());
            throw RestoreFailure(QStringLiteral("%1 cannot be written").arg(file.shownPath));
        }
        operationDone();
        names << planned.name;
    }
    // Every new file is in place: what is left of the staging folders says so from now on,
    // and without the journal nothing will undo them.
    for (const auto& [folder, staging] : stagingFolders_) {
        lib::MarkStagingFolderDone(staging);
        operationDone();
    }
    QFile::remove(journalPath_);
    operationDone();
    removeStagingFolders();
    return names;
}

QStringList RestoreStaging::targetFolders() const {
    QStringList folders;
    for (const Planned& planned : planned_) {
        // Deduplicated in first-seen order. For example, two files in calcs and one in data give
        // calcs/ and then data/.
        const QString folder = QFileInfo(planned.file.target).path() + QLatin1Char('/');
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

void RestoreStaging::removeStagingFolders() {
    for (const auto& [folder, staging] : stagingFolders_) {
        lib::RemoveStagingFolder(staging);
        operationDone();
    }
    // Cleared so that a later call, such as the destructor's after putInPlace, removes nothing
    // twice.
    stagingFolders_.clear();
}

} // namespace files
