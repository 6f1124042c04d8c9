#include "files/backup/crew_backup.h"

#include "files/backup/restore_rule.h"
#include "files/backup/restore_staging.h"
#include "files/backup/zip_archive.h"
#include "files/dept_files.h"
#include "lib/files.h"
#include "lib/paths.h"
#include "lib/replace_journal.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"
#include "sheet/io/file_bytes.h"
#include "shell/program_state.h"
#include "shell/restore_recovery.h"

#include <QFile>
#include <QFileInfo>

#include <set>

namespace files {
namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kDefaultEntryLimit = 64 * kMiB;
qint64 entryLimit = kDefaultEntryLimit;
// A backup holds at most 101 crew workbooks, the ranks workbook, the colour file and the
// register. A crew workbook gains about 0.1 MB a year (0.3 MB for three years), so even 101
// books of twenty years each (about 2 MB) come to about 200 MB; a real department holds a
// few MB. Anything beyond this is no backup of ours, and would only fill the disk.
constexpr qint64 kTotalLimit = 256 * kMiB;

// Only a regular file is read: a named pipe in a file's place would stall the backup.
bool readWhole(const QString& path, QByteArray& bytes) {
    try {
        bytes = sheet::readWholeFile(path);
        return true;
    } catch (const sheet::Error&) {
        return false;
    }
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
    std::vector<ZipEntryData> entries;
    std::set<QString> taken;
    auto add = [&](const QString& folder, const QString& name, bool nameWhenMissing) {
        if (!lib::IsPlainFileName(name) || !taken.insert(name).second)
            return;
        ZipEntryData entry{name, {}};
        if (readWhole(folder + name, entry.bytes))
            entries.push_back(std::move(entry));
        else if (nameWhenMissing)
            result.notAdded << name;
    };
    for (const QString& name : calcFiles) {
        if (IsDeptCalcFile(name, dept.deptCode, dept.calcFileExt))
            add(dept.calcPath, name, true);
    }
    add(dept.calcPath, dept.crewRanksFileName, false);
    add(dept.calcPath, QString::fromUtf16(kToolbarColorFileName), false);
    add(dept.dataPath, dept.crewFileName, true);
    if (entries.empty()) {
        result.failure = QStringLiteral("No Crew File could be read");
        return result;
    }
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
    lib::RemoveArchiveLeftovers(QFileInfo(archivePath).path());
    return result;
}

qint64 RestoreTotalLimit() {
    return kTotalLimit;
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
        if (size > entryLimit)
            throw RestoreFailure(QStringLiteral("%1: the entry is too large").arg(name));
        total += size;
        hasRegister = hasRegister || name == dept.crewFileName;
        taken.push_back({i, staging.add(target.folder, name, target.kind)});
    }
    if (!hasRegister)
        throw RestoreFailure(
            QStringLiteral("the archive holds no Crew Data file %1").arg(dept.crewFileName));
    if (total > kTotalLimit)
        throw RestoreFailure(
            QStringLiteral("the files of the Zipped File hold %1 MB together, more than the %2 MB "
                           "a department's files can take")
                .arg((total + kMiB - 1) / kMiB)
                .arg(kTotalLimit / kMiB));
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
                bytes = reader.readEntry(entry.index, entryLimit);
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

void SetRestoreEntryLimitForTests(qint64 bytes) {
    entryLimit = bytes > 0 ? bytes : kDefaultEntryLimit;
}

} // namespace files
