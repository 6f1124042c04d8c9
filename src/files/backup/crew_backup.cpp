#include "files/backup/crew_backup.h"

#include "files/backup/left_out.h"
#include "files/backup/restore_marker.h"
#include "files/backup/restore_rule.h"
#include "files/backup/zip_archive.h"
#include "files/dept_files.h"
#include "lib/archive_leftovers.h"
#include "lib/files.h"
#include "lib/paths.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"
#include "sheet/io/file_bytes.h"
#include "shell/department_limit.h"
#include "shell/program_state.h"

#include <QFile>
#include <QFileInfo>

#include <set>
#include <sys/stat.h>

namespace files {
namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;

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
                .arg(entry.name, SizeText(entry.size, true), SizeText(limit.fileBytes, false));
        total += entry.size;
    }
    if (total > limit.totalBytes)
        return QStringLiteral("The department's files hold %1 together, more than the %2 that "
                              "one backup can hold and restore.")
            .arg(SizeText(total, true), SizeText(limit.totalBytes, false));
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

enum class Damaged { LeaveOut, KeepAsFound };

// Reads each workbook as the restore will read it back. A backup leaves out those it would
// refuse: the other crew members' records are still worth a backup, but the crew register is
// needed by every restore: when it is damaged the reason is returned and nothing may be
// written. The backup before a restore keeps them as found, marked, so that nothing the
// restore replaces is lost.
QString checkWorkbooks(const DeptFiles& dept, std::vector<ZipEntryFile>& entries,
                       QStringList& damaged, Damaged keep, const FilesProgress& progress) {
    std::vector<ZipEntryFile> sound;
    const int all = int(entries.size());
    int done = 0;
    for (ZipEntryFile& entry : entries) {
        const EntryTarget target = RestoreTargetOf(dept, entry.name);
        const bool readBack = target.skipReason.isEmpty() && target.kind == StagedKind::Workbook;
        const QString refusal = readBack ? WorkbookRefusal(entry.path, entry.name) : QString();
        if (progress)
            progress(QStringLiteral("Reading the crew files"), ++done, all);
        if (refusal.isEmpty()) {
            sound.push_back(std::move(entry));
        } else if (keep == Damaged::KeepAsFound) {
            entry.storedDamaged = true;
            damaged << entry.name;
            sound.push_back(std::move(entry));
        } else if (entry.name == dept.crewFileName) {
            return refusal + kNoRegister;
        } else {
            damaged << entry.name;
        }
    }
    entries = std::move(sound);
    return {};
}

// The part every backup shares: the limit, the workbooks read through, the archive written.
void writeCrewArchive(const DeptFiles& dept, std::vector<ZipEntryFile>& entries,
                      const QString& archivePath, Damaged keep, const FilesProgress& progress,
                      ZipPacking packing, BackupResult& result) {
    result.failure = overTheLimit(entries);
    if (!result.failure.isEmpty())
        return;
    result.failure = checkWorkbooks(dept, entries, result.damaged, keep, progress);
    if (!result.failure.isEmpty())
        return;
    const int all = int(entries.size());
    const auto zipped = [&](int done) {
        if (progress)
            progress(QStringLiteral("Zipping the crew files"), qMin(done, all), all);
    };
    try {
        // The archive's place is checked as a save checks it: only a regular file is replaced,
        // and a link is written through to where it leads.
        WriteZipArchive(sheet::saveTargetOf(archivePath).path, entries, zipped, packing);
        result.written = true;
    } catch (const ZipFolderNotSynced& failure) {
        result.inPlaceNotSynced = true;
        result.failure = QString::fromUtf8(failure.what());
    } catch (const ZipFailure& failure) {
        result.failure = QString::fromUtf8(failure.what());
    } catch (const sheet::Error& error) {
        result.failure = error.message();
    }
    lib::RemoveBackupLeftovers(QFileInfo(archivePath).path());
}

} // namespace

QString SizeText(qint64 bytes, bool up) {

    if (bytes < 10 * kKiB)
        return QStringLiteral("%1 bytes").arg(bytes);
    const qint64 unit = bytes >= kMiB ? kMiB : kKiB;
    const qint64 whole = up ? (bytes + unit - 1) / unit : bytes / unit;
    return QString::number(whole) + (unit == kMiB ? QStringLiteral(" MB") : QStringLiteral(" KB"));
}

DeptFiles DeptFiles::fromState() {
    const shell::ProgramState& s = shell::state();
    DeptFiles dept;
    dept.calcPath = s.CalcPath;
    dept.dataPath = s.DataPath;
    dept.deptCode = s.DeptShort;
    dept.calcFileExt = s.CalcFileExt;
    dept.crewRanksFileName = s.CrewRanksFileName;
    dept.crewFileName = s.CrewFileName;
    dept.programPath = s.AppPath;
    dept.zipPath = s.ZipPath;
    dept.shipFilePrefix = s.ShipFilePrefix;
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
                          const QString& archivePath, const FilesProgress& progress) {
    BackupResult result;
    // The files in place may be half from before a restore and half restored: an archive of
    // them would pass for a whole set. Another department's files are whole.
    if (RestoreHoldsDept(dept)) {
        result.failure = RestoreUnsettledText(dept);
        return result;
    }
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
    writeCrewArchive(dept, entries, archivePath, Damaged::LeaveOut, progress, ZipPacking::Smallest,
                     result);
    return result;
}

BackupResult ZipFilesBeforeRestore(const DeptFiles& dept, const std::vector<DeptFile>& files,
                                   const QString& archivePath, const FilesProgress& progress) {
    BackupResult result;
    std::vector<ZipEntryFile> entries;
    for (const DeptFile& file : files) {
        const qint64 size = plainFileSize(file.folder + file.name);
        if (size >= 0)
            entries.push_back({file.name, file.folder + file.name, size});
        else
            result.notAdded << file.name;
    }
    if (!result.notAdded.isEmpty()) {
        result.failure = QStringLiteral("%1 cannot be read").arg(result.notAdded.join(", "));
        return result;
    }
    // Made while the user waits for the restore: packed quickly. A backup, kept for long, is
    // packed small.
    writeCrewArchive(dept, entries, archivePath, Damaged::KeepAsFound, progress, ZipPacking::Quick,
                     result);
    return result;
}

} // namespace files
