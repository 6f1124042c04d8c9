#include "lib/replace_way_out.h"

#include "lib/files.h"
#include "lib/paths.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace lib {
namespace {

QString fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

QString folderOf(const QString& path) {
    return QFileInfo(path).path();
}

// A staging folder under both its names.
QStringList bothNames(const QString& stagingFolder) {
    return {stagingFolder, DoneStagingFolderOf(stagingFolder)};
}

// One file of the set, with the copies of it that a way out may use.
struct FileCopies {
    QString shown;   // the file as its folder lists it
    QString place;   // where it belongs: the end of its links as they lead now
    QString staging; // its staging folder beside place, by its first name
    bool hadOld = false;
    QString oldCopy;         // the old file set aside, where found
    QString newCopy;         // the new file staged, where found
    bool oldOutside = false; // found where the journal names the staging folder: copied from
    bool newOutside = false;
};

// The file of folders that a journal's line means, wherever the journal's folder stood: the
// same bare name in the folder of the same name, its staging folder by name beside the file's
// end as the links lead now. False when folders has no folder of that name.
bool rebase(const ReplacedFile& named, const QStringList& folders, FileCopies& file) {
    const QString folderName = QFileInfo(folderOf(named.shownPath)).fileName();
    const QString name = fileNameOf(named.shownPath);
    const QString stagingName = fileNameOf(named.stagingFolder);
    if (!IsPlainFileName(name) || !IsStagingFolderName(stagingName))
        return false;
    for (const QString& folder : folders) {
        if (QFileInfo(QDir::cleanPath(folder)).fileName() != folderName)
            continue;
        file.shown = QDir::cleanPath(folder) + QLatin1Char('/') + name;
        try {
            file.place = sheet::linkTargetOf(file.shown);
        } catch (const sheet::Error&) {
            file.place = file.shown;
        }
        file.staging = folderOf(file.place) + QLatin1Char('/') + stagingName;
        file.hadOld = named.hadOld;
        return true;
    }
    return false;
}

// Looks for the file's copies beside its place, then where the journal names its staging
// folder. False when something beside the place is no plain folder or regular file: such a
// thing is never moved, removed or followed. Odd things where the journal names the staging
// folder are only passed over.
bool findCopies(const ReplacedFile& named, FileCopies& file) {
    const QString name = fileNameOf(file.place);
    if (!NothingOrRegularFile(file.place))
        return false;
    for (const QString& staging : bothNames(file.staging)) {
        const QString old = staging + QStringLiteral("/old/") + name;
        const QString staged = staging + QLatin1Char('/') + name;
        // The folders first: a file inside is looked at only once no link leads to it.
        if (!NothingOrPlainFolder(staging) ||
            !NothingOrPlainFolder(staging + QStringLiteral("/old")) || !NothingOrRegularFile(old) ||
            !NothingOrRegularFile(staged))
            return false;
        if (file.oldCopy.isEmpty() && IsRegularFile(old))
            file.oldCopy = old;
        if (file.newCopy.isEmpty() && IsRegularFile(staged))
            file.newCopy = staged;
    }
    if (QDir::cleanPath(named.stagingFolder) == QDir::cleanPath(file.staging))
        return true;
    const QString namedName = fileNameOf(named.target);
    for (const QString& staging : bothNames(QDir::cleanPath(named.stagingFolder))) {
        if (!IsPlainFolder(staging) || !IsPlainFileName(namedName))
            continue;
        const QString old = staging + QStringLiteral("/old/") + namedName;
        const QString staged = staging + QLatin1Char('/') + namedName;
        if (file.oldCopy.isEmpty() && IsPlainFolder(staging + QStringLiteral("/old")) &&
            IsRegularFile(old)) {
            file.oldCopy = old;
            file.oldOutside = true;
        }
        if (file.newCopy.isEmpty() && IsRegularFile(staged)) {
            file.newCopy = staged;
            file.newOutside = true;
        }
    }
    return true;
}

enum class Failure { None, CannotRead, NotSound };

// The journal's files taken onto folders with their copies; what failed, when anything did.
Failure readFiles(const QString& journalPath, const QStringList& folders, qint64 limit,
                  std::vector<FileCopies>& files, QString& failedName) {
    std::vector<ReplacedFile> named;
    if (!ReadReplaceJournal(journalPath, limit, named))
        return Failure::CannotRead;
    for (const ReplacedFile& line : named) {
        FileCopies file;
        if (!rebase(line, folders, file) || !findCopies(line, file)) {
            failedName = file.shown.isEmpty() ? line.shownPath : file.shown;
            return Failure::NotSound;
        }
        files.push_back(file);
    }
    return Failure::None;
}

// Without a journal that can be read, the files that the staging folders in folders hold:
// each one staged or set aside there belongs beside its staging folder, by its name. False
// (failedName set) when something there is no plain folder or regular file.
bool discoverFiles(const QStringList& folders, std::vector<FileCopies>& files,
                   QString& failedName) {
    static const QString donePrefix = QStringLiteral(".restored-");
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& entry :
             dir.entryList({QStringLiteral(".restore*")},
                           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            QString staging;
            if (IsStagingFolderName(entry))
                staging = QDir::cleanPath(dir.filePath(entry));
            else if (IsDoneStagingFolderName(entry))
                staging = QDir::cleanPath(
                    dir.filePath(QStringLiteral(".restore-") + entry.mid(donePrefix.size())));
            else
                continue;
            if (std::any_of(files.begin(), files.end(),
                            [&](const FileCopies& f) { return f.staging == staging; }))
                continue;
            QStringList names;
            for (const QString& named : bothNames(staging)) {
                const QString old = named + QStringLiteral("/old");
                if (!NothingOrPlainFolder(named) || !NothingOrPlainFolder(old)) {
                    failedName = named;
                    return false;
                }
                for (const QString& inside : {named, old}) {
                    for (const QString& name :
                         QDir(inside).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                QDir::NoDotAndDotDot)) {
                        // A hidden name is a save's temporary file, never a department's file.
                        if (!(inside == named && name == QStringLiteral("old")) &&
                            !name.startsWith(QLatin1Char('.')) && !names.contains(name))
                            names << name;
                    }
                }
            }
            for (const QString& name : names) {
                FileCopies file;
                file.shown = QDir::cleanPath(folder) + QLatin1Char('/') + name;
                file.place = file.shown;
                file.staging = staging;
                const ReplacedFile named{file.shown, file.place, staging, false};
                if (!IsPlainFileName(name) || !findCopies(named, file)) {
                    failedName = file.shown;
                    return false;
                }
                // What stands in the place of a file staged is the one it replaces.
                file.hadOld = !file.oldCopy.isEmpty() ||
                              (!file.newCopy.isEmpty() && EntryPresent(file.place));
                files.push_back(file);
            }
        }
    }
    return true;
}

// The staging folder beside the file as it stands now, under either name; empty when none.
QString asideFolder(const FileCopies& file) {
    for (const QString& staging : bothNames(file.staging)) {
        if (IsPlainFolder(staging))
            return staging;
    }
    return {};
}

// What a way out does with one file, worked out before anything is moved.
struct Step {
    const FileCopies* file = nullptr;
    QString asideFolder; // the staging folder the file in the way goes into
    QString moveAside;   // where in it that file waits
    QString bring;       // the copy put in its place
    bool bringByCopy = false;
};

// Where in the staging folder the file now in the way waits: as the new file staged (an
// undo), or as the old file set aside (a finish).
void planAside(const FileCopies& file, bool asOld, Step& step) {
    step.asideFolder = asideFolder(file).isEmpty() ? file.staging : asideFolder(file);
    step.moveAside = step.asideFolder + (asOld ? QStringLiteral("/old/") : QStringLiteral("/")) +
                     fileNameOf(file.place);
}

// Moves the file in the way into its staging folder, making the folder when it is not there.
bool moveAside(const QString& place, const Step& step) {
    const QString old = step.asideFolder + QStringLiteral("/old");
    for (const QString& folder : {step.asideFolder, old}) {
        if (!EntryPresent(folder) && ::mkdir(QFile::encodeName(folder).constData(), 0700) != 0)
            return false;
        if (!IsPlainFolder(folder))
            return false;
    }
    return !EntryPresent(step.moveAside) &&
           std::rename(QFile::encodeName(place).constData(),
                       QFile::encodeName(step.moveAside).constData()) == 0;
}

JournalRecovery failed(const QString& why, bool moved = false) {
    JournalRecovery result;
    result.outcome = JournalOutcome::Failed;
    result.why = why;
    result.moved = moved;
    return result;
}

// Plans every file for an undo or a finish; false (why set) when a file can be neither put
// back nor put in place while a copy of it waits.
bool plan(const std::vector<FileCopies>& files, bool undo, std::vector<Step>& steps,
          QStringList& notFound, QString& why) {
    QStringList missing; // the copy wanted is found nowhere, while the other one waits
    QStringList inTheWay;
    for (const FileCopies& file : files) {
        const bool occupied = EntryPresent(file.place);
        const QString name = fileNameOf(file.shown);
        Step step;
        step.file = &file;
        const QString& wanted = undo ? file.oldCopy : file.newCopy;
        const QString& other = undo ? file.newCopy : file.oldCopy;
        if (!wanted.isEmpty()) {
            step.bring = wanted;
            step.bringByCopy = undo ? file.oldOutside : file.newOutside;
            // The file in the way is the other one; a third one would have no place to wait.
            if (occupied) {
                planAside(file, !undo, step);
                if (!other.isEmpty() || EntryPresent(step.moveAside))
                    inTheWay << name;
            }
        } else if (!occupied && (file.hadOld || !undo)) {
            // Nothing where a file belongs (an undo leaves out a file the restore added).
            if (!other.isEmpty())
                missing << name;
            else
                notFound << name;
        } else if (occupied && undo && !file.hadOld && file.newCopy.isEmpty()) {
            // A file the restore added: it waits in the staging folder until the set is whole.
            planAside(file, false, step);
            if (EntryPresent(step.moveAside))
                inTheWay << name;
        }
        steps.push_back(step);
    }
    QStringList reasons;
    if (!missing.isEmpty())
        reasons << (undo ? QStringLiteral("the files the restore set aside for %1 are found "
                                          "nowhere")
                         : QStringLiteral("the restored files for %1 are found nowhere"))
                       .arg(missing.join(QStringLiteral(", ")));
    if (!inTheWay.isEmpty())
        reasons << QStringLiteral("%1 cannot be moved aside, as another copy waits there")
                       .arg(inTheWay.join(QStringLiteral(", ")));
    why = reasons.join(QStringLiteral("; "));
    return reasons.isEmpty();
}

JournalRecovery wayOut(const QString& journalPath, const QStringList& folders,
                       const QStringList& stagingFolders, qint64 limit, bool undo) {
    std::vector<FileCopies> files;
    QString failedName;
    Failure failure = readFiles(journalPath, folders, limit, files, failedName);
    const bool unread = failure == Failure::CannotRead;
    if (unread && !discoverFiles(stagingFolders, files, failedName))
        failure = Failure::NotSound;
    else if (unread)
        failure = Failure::None;
    if (failure == Failure::NotSound)
        return failed(undo ? QStringLiteral("%1 cannot be put back").arg(failedName)
                           : QStringLiteral("%1 cannot be put in place").arg(failedName));
    std::vector<Step> steps;
    QStringList notFound;
    QString why;
    if (!plan(files, undo, steps, notFound, why))
        return failed(why);
    bool moved = false;
    if (undo)
        std::reverse(steps.begin(), steps.end());
    for (const Step& step : steps) {
        const QString& place = step.file->place;
        if (!step.moveAside.isEmpty()) {
            if (!moveAside(place, step))
                return failed(
                    QStringLiteral("%1 cannot be moved into %2").arg(place, step.asideFolder),
                    moved);
            moved = true;
        }
        if (step.bring.isEmpty())
            continue;
        // A copy where the journal names the staging folder stays there: that folder is not
        // the department's to empty.
        QString reason;
        bool brought = false;
        if (step.bringByCopy) {
            brought = CopyFileTo(step.bring, place, true, &reason);
        } else {
            brought = std::rename(QFile::encodeName(step.bring).constData(),
                                  QFile::encodeName(place).constData()) == 0;
            if (!brought)
                reason = QString::fromLocal8Bit(std::strerror(errno));
        }
        if (!brought)
            return failed(
                QStringLiteral("%1 cannot be put in %2: %3").arg(step.bring, place, reason), moved);
        moved = true;
    }
    // What is left of the staging folders after a break tells which files are in place.
    for (const FileCopies& file : files) {
        if (undo) {
            const QString done = DoneStagingFolderOf(file.staging);
            if (IsPlainFolder(done) && !EntryPresent(file.staging))
                std::rename(QFile::encodeName(done).constData(),
                            QFile::encodeName(file.staging).constData());
        } else if (!MarkStagingFolderDone(file.staging)) {
            return failed(QStringLiteral("%1 cannot be renamed").arg(file.staging), moved);
        }
    }
    // unlink removes a link or a file itself, never what a link leads to, and no folder.
    if (::unlink(QFile::encodeName(journalPath).constData()) != 0 && errno != ENOENT)
        return failed(QStringLiteral("%1 cannot be removed").arg(journalPath), moved);
    // Without the journal the staging folders are mere leftovers: a break from here on loses
    // nothing the set needs.
    for (const FileCopies& file : files)
        RemoveStagingFolder(file.staging);
    RemoveStagingLeftovers(stagingFolders, journalPath);
    JournalRecovery result;
    result.outcome = undo ? JournalOutcome::RolledBack : JournalOutcome::Completed;
    result.notFound = notFound;
    result.journalUnread = unread;
    return result;
}

} // namespace

JournalRecovery UndoReplaceJournal(const QString& journalPath, const QStringList& folders,
                                   const QStringList& stagingFolders, qint64 limit) {
    return wayOut(journalPath, folders, stagingFolders, limit, true);
}

JournalRecovery FinishReplaceJournal(const QString& journalPath, const QStringList& folders,
                                     const QStringList& stagingFolders, qint64 limit) {
    return wayOut(journalPath, folders, stagingFolders, limit, false);
}

QStringList SetAsideFolders(const QString& journalPath, const QStringList& folders,
                            const QStringList& stagingFolders, qint64 limit) {
    QStringList stagings;
    std::vector<ReplacedFile> named;
    ReadReplaceJournal(journalPath, limit, named);
    for (const ReplacedFile& line : named) {
        FileCopies file;
        if (!rebase(line, folders, file))
            continue;
        stagings << bothNames(file.staging);
        if (IsStagingFolderName(fileNameOf(line.stagingFolder)))
            stagings << bothNames(QDir::cleanPath(line.stagingFolder));
    }
    for (const QString& folder : stagingFolders) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(
                 {QStringLiteral(".restore*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (IsStagingFolderName(name) || IsDoneStagingFolderName(name))
                stagings << QDir::cleanPath(dir.filePath(name));
        }
    }
    QStringList found;
    for (const QString& staging : stagings) {
        const QString old = staging + QStringLiteral("/old");
        if (!found.contains(old) && IsPlainFolder(staging) && IsPlainFolder(old) &&
            !QDir(old).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty())
            found << old;
    }
    return found;
}

} // namespace lib
