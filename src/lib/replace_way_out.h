#pragma once

#include "lib/replace_journal.h"

#include <QString>
#include <QStringList>

namespace lib {

// The ways out of a journal that RecoverReplaceJournal could not act on, each after the user
// has confirmed it. Like that recovery, each ends with one whole set: UndoReplaceJournal with
// every old file back in its place, FinishReplaceJournal with every new file in its place.
//
// Each takes each file the journal names by its bare name in the folder of folders that has
// the name of the folder the journal gives for it, wherever that folder stood when the journal
// was written, and its staging folder by name beside the file's end as its links lead now,
// under either of its names. Where that holds no copy, the staging folder as the journal names
// it is looked in too (a register whose link was copied as a file): a copy there is copied
// from, and nothing there is moved or removed. Nothing is followed through a link, and a
// staging or "old" folder that is no plain folder, or a file in the way that is no regular
// file, fails the way out before anything is moved.
//
// A file is never removed before the whole set is in place: a file in the way is moved into
// the staging folder, so that the other way out still finds it. Only then the journal goes,
// and after it the staging folders with what the set no longer needs. When a file can be
// neither put back nor put in place (its copy is missing) while another copy of it waits,
// nothing is changed and Failed names it; when a step fails on the way, Failed says so with
// moved set, and the journal and every copy are kept, so that either way out can be taken
// again. A file found nowhere at all is named in notFound. A journal that cannot be read is
// taken from the staging folders in stagingFolders instead (journalUnread then): each file
// staged or set aside in one belongs beside it, by its name.
// folders: those the files are listed in; stagingFolders: those and the folders their links
// lead to, whose staging folders are removed once the set is whole.
JournalRecovery UndoReplaceJournal(const QString& journalPath, const QStringList& folders,
                                   const QStringList& stagingFolders, qint64 limit);
JournalRecovery FinishReplaceJournal(const QString& journalPath, const QStringList& folders,
                                     const QStringList& stagingFolders, qint64 limit);

// The "old" folders holding files that the journal's replacement set aside, as those ways
// out find them, and those of any staging folder in stagingFolders, under either name.
QStringList SetAsideFolders(const QString& journalPath, const QStringList& folders,
                            const QStringList& stagingFolders, qint64 limit);

} // namespace lib
