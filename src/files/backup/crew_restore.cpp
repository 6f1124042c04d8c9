#include "files/backup/crew_restore.h"

#include "files/backup/durable_set.h"
#include "files/backup/restore_marker.h"
#include "files/backup/restore_rule.h"
#include "files/backup/zip_archive.h"
#include "files/dept_files.h"
#include "lib/clock.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/text.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"
#include "shell/department_limit.h"
#include "shell/program_state.h"
#include "shell/restore_guard.h"
#include "shell/restore_recovery.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace files {
namespace {

const QString kZipFolder = QStringLiteral("ZipFiles/");

// A restore step that failed; what() names the file and the reason. errorNumber is the
// operating-system error number a save would report for the same failure (0: none).
class RestoreFailure : public std::runtime_error {
public:
    explicit RestoreFailure(const QString& message, int errorNumber = 0)
        : std::runtime_error(message.toStdString()), errorNumber_(errorNumber) {}
    int errorNumber() const { return errorNumber_; }

private:
    int errorNumber_;
};

std::function<void()>& operationHook() {
    static std::function<void()> hook;
    return hook;
}

void operationDone() {
    if (operationHook())
        operationHook()();
}

struct Planned {
    int index = 0;
    QString name;
    QString folder;
    StagedKind kind = StagedKind::Workbook;
    QString target;                  // the file written: folder and name, or the end of its links
    bool hadOld = false;             // a file stands there now
    bool keptAsFound = false;        // the archive keeps it damaged: left as it is
    std::optional<QByteArray> bytes; // read at the check and kept for the write
};

// What a first restore keeps of the entries it checked, so that it need not read them again
// to write them: a department of a hundred three-year workbooks whole. What does not fit is
// read again after the marker (before it nothing may be written, and the memory stays bounded).
constexpr qint64 kKeptForTheWrite = 96 * 1024 * 1024;

// Checks the archive's names and every target before anything is read: the entries taken,
// the register among them, their claimed sizes and the targets as a save checks them.
std::vector<Planned> planRestore(const DeptFiles& dept, const ZipReader& reader,
                                 RestoreResult& result) {
    // The limit the backup keeps to, so that every backup restores.
    const shell::DepartmentLimit limit = shell::DepartmentFilesLimit();
    std::vector<Planned> taken;
    std::set<QString> seen, targets;
    bool hasRegister = false;
    qint64 total = 0;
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
        Planned planned{i, name, target.folder, target.kind, {}, false, false, std::nullopt};
        try {
            const sheet::SaveTarget checked = sheet::saveTargetOf(target.folder + name);
            planned.target = checked.path;
            planned.hadOld = checked.mode.has_value();
        } catch (const sheet::Error& error) {
            throw RestoreFailure(QString::fromUtf8(error.what()), error.number());
        }
        if (!targets.insert(planned.target).second)
            throw RestoreFailure(QStringLiteral("%1 is the same file as another one restored "
                                                "(%2)")
                                     .arg(name, planned.target));
        taken.push_back(std::move(planned));
    }
    if (!hasRegister)
        throw RestoreFailure(
            QStringLiteral("the archive holds no Crew Data file %1").arg(dept.crewFileName));
    // A folder a save could not write in is refused as that save would refuse it, before the
    // marker or any file is written.
    std::set<QString> folders;
    for (const Planned& planned : taken)
        folders.insert(QFileInfo(planned.target).path());
    for (const QString& folder : folders) {
        if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK, AT_EACCESS) != 0) {
            const int e = errno;
            throw RestoreFailure(
                QStringLiteral("%1/: %2").arg(folder, QString::fromLocal8Bit(std::strerror(e))),
                sheet::systemError(e, folder).number());
        }
    }
    if (qsizetype(taken.size()) > limit.files)
        throw RestoreFailure(QStringLiteral("the Zipped File holds %1 files of the department, "
                                            "more than the %2 a department's files can take")
                                 .arg(taken.size())
                                 .arg(limit.files));
    if (total > limit.totalBytes)
        throw RestoreFailure(QStringLiteral("the files of the Zipped File hold %1 together, more "
                                            "than the %2 a department's files can take")
                                 .arg(SizeText(total, true), SizeText(limit.totalBytes, false)));
    return taken;
}

// Reads the entry into bytes, which keeps its room from one entry to the next.
void readEntry(const ZipReader& reader, const Planned& planned, QByteArray& bytes) {
    try {
        reader.readEntryInto(planned.index, shell::DepartmentFilesLimit().fileBytes, bytes);
    } catch (const ZipFailure& failure) {
        throw RestoreFailure(QStringLiteral("%1: %2").arg(planned.name, failure.what()));
    }
}

// The files the plan writes, by folder (where their links lead): the folders of the set.
std::map<QString, std::set<QString>> targetsByFolder(const std::vector<Planned>& plan) {
    std::map<QString, std::set<QString>> folders;
    for (const Planned& planned : plan) {
        const QFileInfo target(planned.target);
        folders[target.path()].insert(target.fileName());
    }
    return folders;
}

// Writes the entry's bytes into the set, to be put in place later.
void stageEntry(DurableFileSet& set, const Planned& planned, const QByteArray& bytes) {
    try {
        set.stage(planned.folder + planned.name, bytes);
    } catch (const sheet::Error& error) {
        throw RestoreFailure(QStringLiteral("%1 cannot be written: %2")
                                 .arg(planned.name, QString::fromUtf8(error.what())),
                             error.number());
    }
}

// Reads every taken entry whole (CRC, size) and every workbook as one, before any file in
// place is replaced. A workbook the archive keeps as found although damaged is left out and
// named. With stageInto (while the marker stands), each entry read is written into the set
// there and then, so that it is read once; else up to keep bytes of entries are kept for the
// write.
void checkEntries(const ZipReader& reader, std::vector<Planned>& plan, RestoreResult& result,
                  const FilesProgress& progress, DurableFileSet* stageInto = nullptr,
                  qint64 keep = 0) {
    int done = 0;
    QByteArray bytes;
    for (Planned& planned : plan) {
        readEntry(reader, planned, bytes);
        if (planned.kind == StagedKind::Workbook) {
            const QString refusal = WorkbookBytesRefusal(bytes, planned.name);
            if (!refusal.isEmpty() && !reader.entryStoredDamaged(planned.index))
                throw RestoreFailure(refusal);
            if (!refusal.isEmpty()) {
                planned.keptAsFound = true;
                result.keptAsFound << planned.name;
            }
        }
        if (stageInto && !planned.keptAsFound)
            stageEntry(*stageInto, planned, bytes);
        if (!stageInto && !planned.keptAsFound && bytes.size() <= keep) {
            keep -= bytes.size();
            planned.bytes = QByteArray(bytes.constData(), bytes.size());
        }
        if (progress)
            progress(QStringLiteral("Checking the Zipped File"), ++done, int(plan.size()));
    }
}

// Puts the index-th file staged in the set in place, as a save would (renamed over the old file;
// through a link to its end).
void putStagedInPlace(DurableFileSet& set, int index, const Planned& planned, RestoreResult& result,
                      bool& anyWritten) {
    try {
        set.putInPlace(index);
    } catch (const sheet::Error& error) {
        throw RestoreFailure(QStringLiteral("%1 cannot be written: %2")
                                 .arg(planned.name, QString::fromUtf8(error.what())),
                             error.number());
    }
    anyWritten = true;
    operationDone();
    result.replaced << planned.name;
}

// Makes the whole set durable, so that the marker may go.
void syncSet(DurableFileSet& set) {
    const QString notSynced = set.sync();
    if (!notSynced.isEmpty())
        throw RestoreFailure(notSynced);
}

// Writes each file in turn (the archive was checked whole before the marker was written): the
// entries kept from the check, the others read again. Then one sync for the whole set.
void writeEntries(const ZipReader& reader, std::vector<Planned>& plan, DurableFileSet& set,
                  RestoreResult& result, const FilesProgress& progress, bool& anyWritten) {
    int done = 0;
    QByteArray bytes;
    for (Planned& planned : plan) {
        if (!planned.keptAsFound) {
            if (!planned.bytes)
                readEntry(reader, planned, bytes);
            stageEntry(set, planned, planned.bytes ? *planned.bytes : bytes);
            planned.bytes.reset();
            putStagedInPlace(set, set.stagedCount() - 1, planned, result, anyWritten);
        }
        if (progress)
            progress(QStringLiteral("Restoring the crew files"), ++done, int(plan.size()));
    }
    syncSet(set);
}

// Puts every file staged at the check in place, in turn, then syncs the whole set.
void putInPlace(const std::vector<Planned>& plan, DurableFileSet& set, RestoreResult& result,
                const FilesProgress& progress, bool& anyWritten) {
    int done = 0, staged = 0;
    for (const Planned& planned : plan) {
        if (!planned.keptAsFound)
            putStagedInPlace(set, staged++, planned, result, anyWritten);
        if (progress)
            progress(QStringLiteral("Restoring the crew files"), ++done, int(plan.size()));
    }
    syncSet(set);
}

// A name in the archives' folder that nothing has: stem, then "_2", "_3" ... and ".zip".
QString freeArchiveName(const DeptFiles& dept, const QString& stem) {
    for (int n = 1;; ++n) {
        const QString name =
            stem + (n > 1 ? QStringLiteral("_%1").arg(n) : QString()) + QStringLiteral(".zip");
        if (!lib::EntryPresent(dept.zipPath + name))
            return name;
    }
}

// The archive as a regular file in the archives' folder, so that a copy of the program folder
// takes it along: one elsewhere, or a link, is copied there first, whole or not at all. Its
// name there.
QString archiveInZipFolder(const DeptFiles& dept, const QString& archivePath, bool& copied) {
    const QFileInfo info(archivePath);
    copied = false;
    if (lib::IsRegularFile(archivePath) &&
        QDir::cleanPath(info.absolutePath()) ==
            QDir::cleanPath(QFileInfo(dept.zipPath).absoluteFilePath()))
        return info.fileName();
    QString stem = info.fileName();
    if (stem.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive))
        stem.chop(4);
    const QString name = freeArchiveName(dept, stem + QStringLiteral("_Copy"));
    QString why;
    if (!lib::CopyFileTo(archivePath, dept.zipPath + name, true, &why) ||
        !lib::SyncFolder(dept.zipPath))
        throw RestoreFailure(
            QStringLiteral("the Zipped File cannot be copied into the ZipFiles folder: %1")
                .arg(why));
    copied = true;
    operationDone();
    return name;
}

// Keeps the files the restore replaces in an archive of their own, named for when and why.
QString keepFilesInPlace(const DeptFiles& dept, const std::vector<Planned>& plan,
                         RestoreResult& result, const FilesProgress& progress) {
    std::vector<DeptFile> old;
    for (const Planned& planned : plan) {
        if (planned.hadOld && !planned.keptAsFound)
            old.push_back({planned.folder, planned.name});
    }
    if (old.empty())
        return {};
    const QDateTime now = lib::Now();
    QString stem = BackupArchiveNameOf(dept.shipFilePrefix, dept.deptCode, now.date(), now.time());
    stem.chop(4);
    const QString name = freeArchiveName(dept, stem + QStringLiteral("_BeforeRestore"));
    const BackupResult kept = ZipFilesBeforeRestore(dept, old, dept.zipPath + name, progress);
    if (kept.inPlaceNotSynced)
        throw RestoreFailure(QStringLiteral("the crew files in place were kept whole in %1%2, "
                                            "but %3, so that Zipped File might not last through "
                                            "a power cut. The restore was not begun: no crew file "
                                            "was replaced")
                                 .arg(kZipFolder, name, kept.failure));
    if (!kept.written)
        throw RestoreFailure(QStringLiteral("the crew files in place could not be kept in a "
                                            "Zipped File before the restore: %1")
                                 .arg(kept.failure));
    result.damagedBefore = kept.damaged;
    operationDone();
    return name;
}

// Why what stands at an archive's place (relative: as the marker names it) is not the archive a
// restore copied there: "" when it is a regular file. A link, even to a whole archive, is not
// followed: it is named for what it is.
QString notTheArchive(const QString& path, const QString& relative) {
    if (lib::IsRegularFile(path))
        return {};
    if (lib::NothingAt(path))
        return QStringLiteral("%1 is not there").arg(relative);
    QString kind = shell::NotAFileKind(path);
    if (QFileInfo(path).isSymLink())
        kind += QStringLiteral(" to %1").arg(QFileInfo(path).symLinkTarget());
    return QStringLiteral("%1 is %2, not the Zipped File itself: a link or anything else in its "
                          "place is never restored from")
        .arg(relative, kind);
}

bool sameDept(const DeptFiles& a, const DeptFiles& b) {
    return a.deptCode == b.deptCode && a.calcFileExt == b.calcFileExt &&
           a.crewRanksFileName == b.crewRanksFileName && a.crewFileName == b.crewFileName;
}

} // namespace

void SetRestoreOperationHookForTests(std::function<void()> hook) {
    operationHook() = std::move(hook);
}

RestoreResult RestoreCrewFiles(const DeptFiles& dept, const QString& archivePath,
                               const FilesProgress& progress) {
    RestoreResult result;
    const QString markerPath = RestoreMarkerPath(dept);
    bool markerWritten = false;
    try {
        // A restore of the same department settles an interrupted one; another department's
        // must be settled first, or nothing would tell that its files may be a mix.
        if (!lib::NothingOrRegularFile(markerPath))
            throw RestoreFailure(shell::RestoreStandsText(markerPath));
        if (lib::EntryPresent(markerPath)) {
            const std::optional<RestoreMarker> standing = ReadRestoreMarker(markerPath);
            if (standing && !sameDept(MarkedDept(dept, *standing), dept))
                throw RestoreFailure(
                    QStringLiteral("an interrupted restore of the %1 department's files is still "
                                   "to be settled: restore that department's files first")
                        .arg(standing->deptCode));
        }
        auto reader = std::make_unique<ZipReader>(archivePath);
        std::vector<Planned> plan = planRestore(dept, *reader, result);
        checkEntries(*reader, plan, result, progress, nullptr, kKeptForTheWrite);
        bool copied = false;
        const QString archive = archiveInZipFolder(dept, archivePath, copied);
        // The files are written from the copy that the marker names.
        if (copied)
            reader = std::make_unique<ZipReader>(dept.zipPath + archive);
        result.beforeRestore = keepFilesInPlace(dept, plan, result, progress);
        RestoreMarker marker{kZipFolder + archive,
                             result.beforeRestore.isEmpty() ? QString()
                                                            : kZipFolder + result.beforeRestore,
                             dept.deptCode,
                             dept.calcFileExt,
                             dept.crewRanksFileName,
                             dept.crewFileName};
        try {
            WriteRestoreMarker(markerPath, marker);
        } catch (const sheet::Error& error) {
            throw RestoreFailure(QString::fromUtf8(error.what()), error.number());
        }
        markerWritten = true;
        operationDone();
        bool anyWritten = false;
        {
            // The marker stands: only the restore writes the files it holds.
            const shell::RestoreWrites restoreWrites;
            DurableFileSet set(targetsByFolder(plan));
            writeEntries(*reader, plan, set, result, progress, anyWritten);
        }
        if (!RemoveRestoreMarker(markerPath))
            throw RestoreFailure(QStringLiteral("%1 cannot be removed").arg(markerPath));
        operationDone();
        result.restored = true;
    } catch (const ZipDuplicateEntry& twice) {
        result.failure = QString::fromUtf8(twice.what());
    } catch (const ZipFailure& failure) {
        result.failure = QStringLiteral("the Zipped File cannot be read: %1").arg(failure.what());
    } catch (const RestoreFailure& failure) {
        result.failure = QString::fromUtf8(failure.what());
        result.errorNumber = failure.errorNumber();
    }
    // Broken off after the marker: the next start runs the restore again.
    if (!result.restored && lib::IsRegularFile(markerPath) && markerWritten)
        result.failure += QStringLiteral(". The crew files in place may be a mix until the "
                                         "restore is finished: the program runs it again at its "
                                         "next start");
    return result;
}

namespace {

// Why the archive (relative to the program folder) cannot be restored: "" when it passes every
// check a restore makes of an archive before it writes anything. A target that a save would
// refuse is no fault of the archive's: it passes.
QString whyNotRestorable(const DeptFiles& dept, const QString& relative) {
    if (relative.isEmpty())
        return QStringLiteral("none was made"); // nothing to put back
    const QString path = dept.programPath + relative;
    RestoreResult ignored;
    try {
        const QString notThere = notTheArchive(path, relative);
        if (!notThere.isEmpty())
            return notThere;
        const ZipReader reader(path);
        std::vector<Planned> plan = planRestore(dept, reader, ignored);
        checkEntries(reader, plan, ignored, {});
    } catch (const ZipFailure& failure) {
        return QStringLiteral("%1 cannot be read: %2").arg(relative, failure.what());
    } catch (const RestoreFailure& failure) {
        if (failure.errorNumber() != 0)
            return {};
        return QStringLiteral("%1 cannot be restored: %2").arg(relative, failure.what());
    }
    return {};
}

} // namespace

ReplayResult ReplayInterruptedRestore(const DeptFiles& folders, const FilesProgress& progress) {
    ReplayResult replay;
    const QString markerPath = RestoreMarkerPath(folders);
    const shell::MarkerPlace place = shell::MarkerPlaceAt(markerPath);
    if (place == shell::MarkerPlace::Nothing)
        return replay;
    replay.outcome = ReplayOutcome::NotFinished;
    if (place == shell::MarkerPlace::NotAFile) {
        // Never the program's own: the user removes it.
        replay.outcome = ReplayOutcome::InTheWay;
        replay.why = shell::RestoreStandsText(markerPath);
        return replay;
    }
    QString unread;
    const std::optional<RestoreMarker> marker = ReadRestoreMarker(markerPath, &unread);
    if (!marker) {
        replay.why =
            QStringLiteral("Data/%1 %2")
                .arg(QString::fromUtf16(shell::kRestoreMarkerName),
                     place == shell::MarkerPlace::Empty ? QStringLiteral("is empty")
                                                        : QStringLiteral("cannot be read"));
        if (unread.endsWith(QLatin1Char('.')))
            unread.chop(1); // the sentence it goes in ends it
        if (!unread.isEmpty())
            replay.why += QStringLiteral(": ") + unread;
        replay.markerUnreadable = true;
        replay.mayGiveUp = true;
        return replay;
    }
    replay.archive = marker->archive;
    replay.before = marker->before;
    const DeptFiles dept = MarkedDept(folders, *marker);
    const QString archivePath = dept.programPath + marker->archive;
    RestoreResult& result = replay.restore;
    bool archiveFault = true; // what stopped it lies in the archive
    try {
        // Only the file the restore copied in: a link in its place is not followed.
        const QString notThere = notTheArchive(archivePath, marker->archive);
        if (!notThere.isEmpty())
            throw RestoreFailure(notThere);
        const ZipReader reader(archivePath);
        std::vector<Planned> plan = planRestore(dept, reader, result);
        {
            // The marker stands: only the replay writes the files it holds. Each entry is
            // written into the set as it is checked; none is put in place before all are.
            const shell::RestoreWrites restoreWrites;
            DurableFileSet set(targetsByFolder(plan));
            checkEntries(reader, plan, result, progress, &set);
            archiveFault = false;
            putInPlace(plan, set, result, progress, replay.anyWritten);
        }
        if (!RemoveRestoreMarker(markerPath))
            throw RestoreFailure(QStringLiteral("%1 cannot be removed").arg(markerPath));
        operationDone();
        result.restored = true;
        replay.outcome = ReplayOutcome::Finished;
    } catch (const ZipFailure& failure) {
        replay.why = QStringLiteral("%1 cannot be read: %2").arg(marker->archive, failure.what());
    } catch (const RestoreFailure& failure) {
        replay.why = QString::fromUtf8(failure.what());
        archiveFault = archiveFault && failure.errorNumber() == 0;
    }
    // Neither archive can settle it: the user may give the restore up.
    if (replay.outcome == ReplayOutcome::NotFinished && archiveFault) {
        replay.whyNotBefore = whyNotRestorable(dept, marker->before);
        replay.mayGiveUp = !replay.whyNotBefore.isEmpty();
    }
    return replay;
}

bool GiveUpInterruptedRestore(const DeptFiles& folders) {
    return RemoveRestoreMarker(RestoreMarkerPath(folders));
}

} // namespace files
