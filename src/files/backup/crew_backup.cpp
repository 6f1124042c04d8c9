#include "files/backup/crew_backup.h"

#include "files/backup/restore_rule.h"
#include "files/backup/restore_staging.h"
#include "files/backup/zip_archive.h"
#include "files/dept_files.h"
#include "lib/paths.h"
#include "sheet/error.h"
#include "sheet/io/file_bytes.h"
#include "shell/program_state.h"

#include <QFile>
#include <QFileInfo>

#include <set>

namespace files {
namespace {

constexpr qint64 kDefaultEntryLimit = 64ll * 1024 * 1024;
qint64 entryLimit = kDefaultEntryLimit;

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
        WriteZipArchive(archivePath, entries);
        result.written = true;
    } catch (const ZipFailure& failure) {
        result.failure = QString::fromUtf8(failure.what());
    }
    return result;
}

RestoreResult RestoreCrewFiles(const DeptFiles& dept, const QString& archivePath) {
    RestoreResult result;
    try {
        ZipReader reader(archivePath);
        RestoreStaging staging;
        std::set<QString> seen;
        bool hasRegister = false;
        for (int i = 0; i < reader.entryCount(); ++i) {
            const QString name = reader.entryName(i);
            const EntryTarget target = RestoreTargetOf(dept, name);
            if (!target.skipReason.isEmpty()) {
                result.skipped << QStringLiteral("%1 (%2)").arg(name, target.skipReason);
                continue;
            }
            if (!seen.insert(name).second)
                throw RestoreFailure(QStringLiteral("%1 is in the archive twice").arg(name));
            QByteArray bytes;
            try {
                bytes = reader.readEntry(i, entryLimit);
            } catch (const ZipFailure& failure) {
                throw RestoreFailure(QStringLiteral("%1: %2").arg(name, failure.what()));
            }
            staging.stage(target.folder, name, bytes, target.kind);
            hasRegister = hasRegister || name == dept.crewFileName;
        }
        if (!hasRegister)
            throw RestoreFailure(
                QStringLiteral("the archive holds no Crew Data file %1").arg(dept.crewFileName));
        result.replaced = staging.putInPlace();
        result.restored = true;
    } catch (const ZipDuplicateEntry& twice) {
        result.failure = QString::fromUtf8(twice.what());
    } catch (const ZipFailure& failure) {
        result.failure = QStringLiteral("the Zipped File cannot be read: %1").arg(failure.what());
    } catch (const RestoreFailure& failure) {
        result.failure = QString::fromUtf8(failure.what());
    }
    return result;
}

void SetRestoreEntryLimitForTests(qint64 bytes) {
    entryLimit = bytes > 0 ? bytes : kDefaultEntryLimit;
}

} // namespace files
