#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace lib {

// One file of a set that is replaced as a whole. Its new contents wait in a hidden staging
// folder beside the file; the old file is moved into the staging folder's "old" folder just
// before the new one takes its place.
struct ReplacedFile {
    QString shownPath;     // the file as its folder lists it: the folder and the bare name
    QString target;        // the file replaced: shownPath, or the end of its links
    QString stagingFolder; // the hidden folder beside target
    bool hadOld = false;   // target existed before the replacement

    QString stagedPath() const;    // the new contents until they are put in place
    QString keptAsidePath() const; // the old file once it is moved aside
};

// The name of a staging folder: ".restore-" followed by six letters or digits.
bool IsStagingFolderName(const QString& name);
// Creates a new staging folder (with its "old" folder) in folder; "" when it cannot.
QString MakeStagingFolder(const QString& folder);

// Writes the journal of a replacement whole or not at all, before its first file is moved.
// Throws sheet::Error.
void WriteReplaceJournal(const QString& journalPath, const std::vector<ReplacedFile>& files);

enum class JournalOutcome {
    NoJournal,  // nothing was left half done
    RolledBack, // every old file is back and the new ones are taken out
    Completed,  // every new file was already in place; only the clean-up was left
    Failed,     // the journal is kept, with its staging folders, for a later try
};

struct JournalRecovery {
    JournalOutcome outcome = JournalOutcome::NoJournal;
    QString why; // for Failed
};

// Brings a set that an interrupted replacement left behind back to one whole set: when every
// new file is in place the replacement is completed, otherwise every old file is put back.
// Then the journal is removed, and after it the staging folders it names. Every file the
// journal names must be listed in one of folders (each ending in "/"). Each step can be
// interrupted too: running this again finishes the work.
JournalRecovery RecoverReplaceJournal(const QString& journalPath, const QStringList& folders);

// Removes the staging folders that interrupted replacements left in folders, unless a journal
// still needs them; and the journal's own temporary files.
void RemoveStagingLeftovers(const QStringList& folders, const QString& journalPath);

// Removes the temporary files that the zip library leaves beside an archive it was writing
// when it was interrupted ("<name>.zip." and six letters or digits).
void RemoveArchiveLeftovers(const QString& folder);

} // namespace lib
