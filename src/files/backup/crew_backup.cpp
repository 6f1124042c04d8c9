#include "files/backup/crew_backup.h"

#include "files/backup/left_out.h"
#include "files/backup/restore_rule.h"
#include "files/backup/restore_staging.h"
#include "files/backup/zip_archive.h"
#include "files/dept_files.h"
#include "lib/archive_leftovers.h"
#include "lib/files.h"
#include "lib/paths.h"
#include "lib/replace_journal.h"
#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/io/file_bytes.h"
#include "shell/department_limit.h"
#include "shell/program_state.h"
#include "shell/restore_recovery.h"

#include <QFile>
#include <QFileInfo>

#include <set>
#include <sys/stat.h>

namespace files {
namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;

// A size as a box shows it: whole MB, whole KB under one MB, bytes under 10 KB; rounded up,
// or down for a limit.
QString sizeText(qint64 bytes, bool up) {
    if (bytes < 10 * kKiB)
        return QStringLiteral("%1 bytes").arg(bytes);
    const qint64 unit = bytes >= kMiB ? kMiB : kKiB;
    const qint64 whole = up ? (bytes + unit - 1) / unit : bytes / unit;
    return QString::number(whole) + (unit == kMiB ? QStringLiteral(" MB") : QStringLiteral(" KB"));
}

// The size of a regular file (or a link to one), -1 when it cannot be read: a named pipe in a
// file's place would stall the backup.
qint64 plainFileSize(const QString& path) {
    try {
        const sheet::FileDescriptor fd = sheet::openPlainFile(path);
        struct stat st {};
        return ::fstat(fd.get(), &st) == 0 ? qint64(st.st_size) : -1;
    } catch (const sheet::Error&) {
        return -1;
    }
}

// Why the files are more than one backup may hold, so that it could not be restored; empty
// when they fit.
QString overTheLimit(const std::vector<ZipEntryFile>& entries) {
    const shell::DepartmentLimit limit = shell::DepartmentFilesLimit();
    if (qsizetype(entries.size()) > limit.files)
        return QStringLiteral("The department has %1 files, more than the %2 that one backup "
                              "can hold and restore.")
            .arg(entries.size())
            .arg(limit.files);
    qint64 total = 0;
    for (const ZipEntryFile& entry : entries) {
        if (entry.size > limit.fileBytes)
            return QStringLiteral("%1 holds %2, more than the %3 that one backup can hold and "
                                  "restore in one file.")
                .arg(entry.name, sizeText(entry.size, true), sizeText(limit.fileBytes, false));
        total += entry.size;
    }
    if (total > limit.totalBytes)
        return QStringLiteral("The department's files hold %1 together, more than the %2 that "
                              "one backup can hold and restore.")
            .arg(sizeText(total, true), sizeText(limit.totalBytes, false));
    return {};
}

// Names a file that cannot be read: one that is not there only when it should be.
void nameLeftOut(const QString& name, const QString& why, bool nameWhenMissing,
                 QStringList& notAdded) {
    if (!why.isEmpty())
        notAdded << LeftOutFile{name, why}.line();
    else if (nameWhenMissing)
        notAdded << LeftOutFile{name, QStringLiteral("cannot be read")}.line();
}

const QString kNoRegister =
    QStringLiteral(": without the crew register the backup could not be restored");

// Reads each workbook as the restore will read it back, and leaves out those it would refuse:
// the other crew members' records are still worth a backup. The crew register is needed by
// every restore: when it is damaged the reason is returned and nothing may be written.
QString leaveOutDamagedWorkbooks(const DeptFiles& dept, std::vector<ZipEntryFile>& entries,
                                 QStringList& damaged) {
    sheet::Book reader;
    std::vector<ZipEntryFile> sound;
    for (ZipEntryFile& entry : entries) {
        const EntryTarget target = RestoreTargetOf(dept, entry.name);
        const bool readBack = target.skipReason.isEmpty() && target.kind == StagedKind::Workbook;
        const QString refusal =
            readBack ? WorkbookRefusal(reader, entry.path, entry.name) : QString();
        if (refusal.isEmpty())
            sound.push_back(std::move(entry));
        else if (entry.name == dept.crewFileName)
            return refusal + kNoRegister;
        else
            damaged << entry.name;
    }
    entries = std::move(sound);
    return {};
}

} // namespace

DeptFiles DeptFiles::fromState() {
    const shell::ProgramState& s = shell::state();
    DeptFiles dept;
    dept.calcPath = s.CalcPath;
    dept.dataPath = s.DataPath;
    dept.deptCode = s.DeptShort;
    dept.calcFileExt = s.CalcFileExt;
    dept.crewRanksFileName = s.CrewRanksFileName;
    dept.crewFileName = s.CrewFileName;
    dept.journalPath = shell::RestoreJournalPath();
    return dept;
}

QStringList ListDeptCalcFiles(const DeptFiles& dept) {
    QStringList names;
    for (const QString& name : ListFolder(dept.calcPath, QStringLiteral("*"))) {
        if (IsDeptCalcFile(name, dept.deptCode, dept.calcFileExt))
            names << name;
    }
    return names;
}

BackupResult ZipCrewFiles(const DeptFiles& dept, const QStringList& calcFiles,
                          const QString& archivePath) {
    BackupResult result;
    std::vector<ZipEntryFile> entries;
    std::set<QString> taken;
    // True when the file is taken.
    auto add = [&](const QString& folder, const QString& name, bool nameWhenMissing) {
        if (!lib::IsPlainFileName(name) || !taken.insert(name).second)
            return false;
        const qint64 size = plainFileSize(folder + name);
        if (size >= 0)
            entries.push_back({name, folder + name, size});
        else
            nameLeftOut(name, WhyNotReadable(folder + name), nameWhenMissing, result.notAdded);
        return size >= 0;
    };
    for (const QString& name : calcFiles) {
        if (IsDeptCalcFile(name, dept.deptCode, dept.calcFileExt))
            add(dept.calcPath, name, true);
    }
    for (const LeftOutFile& file : CalcFolderLeftOuts(dept)) {
        if (taken.insert(file.name).second)
            result.notAdded << file.line();
    }
    add(dept.calcPath, dept.crewRanksFileName, false);
    add(dept.calcPath, QString::fromUtf16(kToolbarColorFileName), false);
    const bool hasRegister = add(dept.dataPath, dept.crewFileName, false);
    if (entries.empty()) {
        result.failure = QStringLiteral("No Crew File could be read");
        return result;
    }
    // Checked before anything is written: a backup that its restore would refuse is lost.
    if (!hasRegister) {
        result.failure = QStringLiteral("%1 cannot be read%2").arg(dept.crewFileName, kNoRegister);
        return result;
    }
    result.failure = overTheLimit(entries);
    if (!result.failure.isEmpty())
        return result;
    result.failure = leaveOutDamagedWorkbooks(dept, entries, result.damaged);
    if (!result.failure.isEmpty())
        return result;
    try {
        // The archive's place is checked as a save checks it: only a regular file is replaced,
        // and a link is written through to where it leads.
        WriteZipArchive(sheet::saveTargetOf(archivePath).path, entries);
        result.written = true;
    } catch (const ZipFailure& failure) {
        result.failure = QString::fromUtf8(failure.what());
    } catch (const sheet::Error& error) {
        result.failure = error.message();
    }
    lib::RemoveBackupLeftovers(QFileInfo(archivePath).path());
    return result;
}

namespace {

struct TakenEntry {
    int index = 0;
    int file = 0; // its number in the staging
};

// Checks the whole archive and every target before anything is written: the entries taken,
// the register among them, their claimed sizes and the targets' permissions.
std::vector<TakenEntry> planRestore(const DeptFiles& dept, const ZipReader& reader,
                                    RestoreStaging& staging, RestoreResult& result, qint64& total) {
    // The limit the backup keeps to, so that every backup restores.
    const shell::DepartmentLimit limit = shell::DepartmentFilesLimit();
    std::vector<TakenEntry> taken;
    std::set<QString> seen;
    bool hasRegister = false;
    total = 0;
    for (int i = 0; i < reader.entryCount(); ++i) {
        const QString name = reader.entryName(i);
        const EntryTarget target = RestoreTargetOf(dept, name);
        if (!target.skipReason.isEmpty()) {
            result.skipped << QStringLiteral("%1 (%2)").arg(name, target.skipReason);
            continue;
        }
        if (!seen.insert(name).second)
            throw RestoreFailure(QStringLiteral("%1 is in the archive twice").arg(name));
        const qint64 size = reader.entrySize(i);
        if (size < 0)
            throw RestoreFailure(QStringLiteral("%1: the entry cannot be read").arg(name));
        if (size > limit.fileBytes)
            throw RestoreFailure(QStringLiteral("%1: the entry is too large").arg(name));
        total += size;
        hasRegister = hasRegister || name == dept.crewFileName;
        taken.push_back({i, staging.add(target.folder, name, target.kind)});
    }
    if (!hasRegister)
        throw RestoreFailure(
            QStringLiteral("the archive holds no Crew Data file %1").arg(dept.crewFileName));
    if (qsizetype(taken.size()) > limit.files)
        throw RestoreFailure(QStringLiteral("the Zipped File holds %1 files of the department, "
                                            "more than the %2 a department's files can take")
                                 .arg(taken.size())
                                 .arg(limit.files));
    if (total > limit.totalBytes)
        throw RestoreFailure(QStringLiteral("the files of the Zipped File hold %1 together, more "
                                            "than the %2 a department's files can take")
                                 .arg(sizeText(total, true), sizeText(limit.totalBytes, false)));
    return taken;
}

} // namespace

RestoreResult RestoreCrewFiles(const DeptFiles& dept, const QString& archivePath,
                               const std::function<void(int)>& progress) {
    RestoreResult result;
    const QStringList folders{dept.calcPath, dept.dataPath};
    // Where earlier restores may have left staging folders: beside linked files too.
    QStringList cleanUp = folders;
    // Anything at the journal's place, a link that points nowhere included, is a journal left
    // behind: a new one must never be written through it.
    if (lib::EntryPresent(dept.journalPath)) {
        result.failure = QStringLiteral("an interrupted restore is still to be finished or undone");
        return result;
    }
    try {
        ZipReader reader(archivePath);
        RestoreStaging staging(dept.journalPath, folders);
        qint64 total = 0;
        const std::vector<TakenEntry> taken = planRestore(dept, reader, staging, result, total);
        for (const QString& folder : staging.targetFolders()) {
            if (!cleanUp.contains(folder))
                cleanUp << folder;
        }
        qint64 done = 0;
        for (const TakenEntry& entry : taken) {
            QByteArray bytes;
            try {
                bytes = reader.readEntry(entry.index, shell::DepartmentFilesLimit().fileBytes);
            } catch (const ZipFailure& failure) {
                throw RestoreFailure(
                    QStringLiteral("%1: %2").arg(reader.entryName(entry.index), failure.what()));
            }
            staging.stage(entry.file, bytes);
            done += bytes.size();
            if (progress)
                progress(total > 0 ? int(qMin<qint64>(99, done * 100 / total)) : 99);
        }
        result.replaced = staging.putInPlace();
        result.restored = true;
    } catch (const ZipDuplicateEntry& twice) {
        result.failure = QString::fromUtf8(twice.what());
    } catch (const ZipFailure& failure) {
        result.failure = QStringLiteral("the Zipped File cannot be read: %1").arg(failure.what());
    } catch (const RestoreFailure& failure) {
        result.failure = QString::fromUtf8(failure.what());
        result.errorNumber = failure.errorNumber();
    }
    lib::RemoveStagingLeftovers(cleanUp, dept.journalPath);
    return result;
}

} // namespace files
