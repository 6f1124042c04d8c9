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
// The name it takes once marked done: ".restored-" and the same six characters.
bool IsDoneStagingFolderName(const QString& name);
// Creates a new staging folder (with its "old" folder) in folder. Throws sheet::Error with the
// mapped operating-system number when it cannot.
QString MakeStagingFolder(const QString& folder);
// Once every new file is in place, and before the journal goes, a staging folder takes the
// name ".restored-" and the same six characters, so that what is left of it after a break
// still tells that the new files are the ones in place. False when it cannot be renamed.
bool MarkStagingFolderDone(const QString& stagingFolder);
// Removes a staging folder under either name, and everything in it; a link is never followed.
void RemoveStagingFolder(const QString& stagingFolder);
// The name a staging folder takes once it is marked done, with its path.
QString DoneStagingFolderOf(const QString& stagingFolder);

// The most a journal naming at most files files may hold, in bytes. Files inside the journal's
// folder are named relative to it, so their lines are short whatever that folder's path; the
// room per file also takes a link's end named by a path of several hundred characters.
qint64 ReplaceJournalLimit(int files);

// Writes the journal of a replacement whole or not at all, before its first file is moved.
// Paths inside the journal's folder are written relative to it, so that the journal still
// leads to its files when that folder is renamed, copied or mounted elsewhere. Throws
// sheet::Error (also for a journal over limit bytes).
void WriteReplaceJournal(const QString& journalPath, const std::vector<ReplacedFile>& files,
                         qint64 limit);

// The files a journal names, read as RecoverReplaceJournal reads it; false when it cannot be
// read or is no journal.
bool ReadReplaceJournal(const QString& journalPath, qint64 limit, std::vector<ReplacedFile>& files);

enum class JournalOutcome {
    NoJournal,  // nothing was left half done
    RolledBack, // every old file is back and the new ones are taken out
    Completed,  // every new file is in place and the old ones are gone
    Failed,     // the journal is kept, with its staging folders, for a later try
};

struct JournalRecovery {
    JournalOutcome outcome = JournalOutcome::NoJournal;
    QString why;          // for Failed
    QStringList notFound; // files found nowhere, neither in their place nor set aside or staged
    bool moved = false;   // Failed after some files were moved: each is still in a staging folder
                          // or in its place
    bool journalUnread = false; // the journal could not be read: its staging folders told the files
};

// Brings a set that an interrupted replacement left behind back to one whole set: when every
// new file is in place the replacement is completed, otherwise every old file is put back.
// Then the journal is removed, and after it the staging folders it names. Every file the
// journal names must be listed in one of folders (each ending in "/"). The journal is read
// only when it is a regular file, no link, of at most limit bytes. A journal of an older build
// names every file by its whole path, and is acted on only where those paths still lead. Nothing
// is followed through a link but the files' own links as they lead now: a staging or "old"
// folder that is no plain folder, a file set aside that is no regular file, or a target in
// the way that is no regular file fails the recovery before anything is moved. Each step can
// be interrupted too: running this again finishes the work.
JournalRecovery RecoverReplaceJournal(const QString& journalPath, const QStringList& folders,
                                      qint64 limit);

// The folders that links in folders lead to, other than folders themselves: a replacement
// writes through a link and stages beside the file it leads to.
QStringList LinkedFolders(const QStringList& folders);

// What interrupted replacements without a journal left behind.
enum class Leftovers {
    None,
    BeforePlacing, // broken off before any file was replaced: the old files are in place
    AfterPlacing,  // broken off in the clean-up: the new files are in place
};

// Removes the staging folders that interrupted replacements left in folders, unless a journal
// still needs them; and the journal's own temporary files. Says what the removed ones tell.
Leftovers RemoveStagingLeftovers(const QStringList& folders, const QString& journalPath);

} // namespace lib
