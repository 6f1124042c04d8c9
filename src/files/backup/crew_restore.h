#pragma once

#include "files/backup/crew_backup.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace files {

struct RestoreResult {
    bool restored = false;     // every file the archive gives is in place
    QStringList replaced;      // the files written, by name
    QStringList skipped;       // entries that are not this department's files, with the reason
    QStringList keptAsFound;   // workbooks the archive holds as found although damaged: the files
                               // in their places are left as they are
    QString beforeRestore;     // the archive in the archives' folder holding the files the restore
                               // replaced, by name ("": no file was in place)
    QStringList damagedBefore; // files in place that did not read as workbooks, kept in it as
                               // they were
    QString failure;           // what stopped the restore
    int errorNumber = 0;       // the error number a save would report for the failure (0: none)
};

// Restores the department's files from an archive. Only entries that are plain names of this
// department's crew workbooks, or exactly its ranks workbook, colour file or crew register, are
// taken. Before anything is written the archive is checked whole: it must hold the crew
// register, its taken entries must keep within shell::DepartmentFilesLimit(), each must read
// whole (CRC, size) and each workbook as one, and every target must be one a save may write.
// A workbook that does not read is refused with the whole archive, unless the archive itself
// says it was kept as found (an archive made before a restore): it is then left out and named.
// An archive that is not a regular file in the archives' folder is first copied there. The
// files in place that the restore replaces go into an archive of their own (beforeRestore),
// then a marker in the data folder names the archive restored, each file is saved as a save
// writes it (but not synced on its own), one sync makes the whole set durable and the marker
// goes. A restore broken off after the marker
// is finished by running it again (FinishInterruptedRestoreAtStart). progress, when given, is
// told of each file done.
RestoreResult RestoreCrewFiles(const DeptFiles& dept, const QString& archivePath,
                               const FilesProgress& progress = {});

enum class ReplayOutcome {
    NoMarker,    // no restore was interrupted
    Finished,    // the restore the marker names was run again to its end
    NotFinished, // the marker or its archive cannot be read, or a file cannot be written: the
                 // marker stays for the next try
    InTheWay,    // something that is not a regular file stands at the marker's place: the user
                 // removes it, never the program
};

struct ReplayResult {
    ReplayOutcome outcome = ReplayOutcome::NoMarker;
    QString archive;         // the archive named, relative to the program folder ("" unknown)
    QString before;          // the archive of the files it replaced, likewise ("" none or unknown)
    QString why;             // for NotFinished and InTheWay
    bool anyWritten = false; // for NotFinished: some file was written by this run
    bool markerUnreadable = false; // the marker is empty or names nothing the program can read
    // Nothing can settle the restore: the marker cannot be read, or neither archive it names
    // can be restored. The user may then keep the files as they are (GiveUpInterruptedRestore).
    bool mayGiveUp = false;
    QString whyNotBefore; // why the archive of the files it replaced cannot settle it either
    RestoreResult restore;
};

// Runs again the restore that the marker in the data folder of folders names (only the
// program's folders of folders are used; the department is the marker's). progress, when
// given, is told of each file done.
ReplayResult ReplayInterruptedRestore(const DeptFiles& folders, const FilesProgress& progress = {});
// Gives up the restore that could not be settled: its marker goes, no crew file is touched.
// False when the marker could not be removed.
bool GiveUpInterruptedRestore(const DeptFiles& folders);
// The box that tells the user what the replay did ("" for NoMarker). Where the restore may be
// given up it ends with the question: Yes keeps the files as they are.
QString ReplayText(const ReplayResult& replay);
// Runs the replay for the program folder of the program state and shows its box; a replay that
// takes more than a moment shows its progress in a small window first.
void FinishInterruptedRestoreAtStart();
// Test hook: how long a replay runs before its progress window shows (milliseconds).
void SetReplayProgressDelayForTests(int milliseconds);

// Test hook, called after each file operation of a restore (the archive copied in, the
// archive of the files in place written, the marker written or removed, each file written).
void SetRestoreOperationHookForTests(std::function<void()> hook);

} // namespace files
