#pragma once

#include <QString>

#include <sys/types.h>

namespace sheet {

// What the holder of a file (a window's workbook, a program-wide book, a file the program
// writes) knows of the file on disk it read or wrote last: enough to tell that it is still
// that file. A save that would write over a file replaced since (by a restore, or another way)
// is refused, as editors refuse to write over a file changed on disk. Every rewrite the
// program makes gives the file a new inode and a new change time (nanoseconds), so two writes
// within one second still differ.
class FileStamp {
public:
    // Takes the file at path (through its links) as it is now: the holder's own copy.
    void Take(const QString& path);
    // Names path for a holder that did not read the file there (a book laid out new, or from a
    // template): taken as nothing when nothing stands there, so that a file made there since
    // is refused; where something stands, the holder holds the copy of no file (Clear).
    void TakeUnread(const QString& path);
    void Clear();
    // Whether path is the file stamped.
    bool Names(const QString& path) const;
    QString Path() const { return path_; }
    // Whether a file other than the one stamped stands at its place now (it was replaced, or
    // made where there was none). A file removed since is not: nothing newer would be written
    // over. False when nothing is stamped.
    bool Replaced() const;
    // Whether the stamped file still stands as stamped: present, and neither replaced nor
    // rewritten since. False when nothing is stamped.
    bool Unchanged() const;
    // The stamped file's identity (device, inode, size, times) as text; "absent" when nothing
    // stood there. Two stamps of one file are equal exactly when their texts are.
    QString IdentityText() const;
    // Refuses with sheet::Error(err::ReplacedSince) when path is the stamped file and it was
    // replaced since.
    void CheckNotReplaced(const QString& path) const;
    // Whether a save of path may go ahead, writing and taking nothing: refuses with
    // sheet::Error(err::ReplacedSince) when path is the stamped file and it was replaced since,
    // or when the holder keeps the copy of another file and something stands at path (the copy
    // was never read from it, so it would take whatever stands there). A stamp that names no
    // file (a read that failed or was skipped, a book built here) holds the copy of nothing:
    // it may make a file where nothing stands, and is refused wherever something does.
    void CheckSaveTo(const QString& path) const;
    // Before a save of path: CheckSaveTo, then a path the holder never held is taken as it is
    // now (nothing there), so that a file made there before the write is not written over.
    void CheckBeforeSave(const QString& path);

    // The program renamed the stamped file, and perhaps rewrote it under its new name:
    // `before` was taken of it just before the rename, `after` under its new name once done. A
    // copy of the file as it stood follows it there as `after`; a copy of an earlier file (one
    // replaced since it was read) follows it still as the earlier file, so that its save stays
    // refused under the new name. A stamp of another file is left as it is.
    void FollowRename(const FileStamp& before, const FileStamp& after);

private:
    struct Identity {
        bool present = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Identity&) const = default;
    };
    static Identity identityOf(const QString& path);

    QString path_;
    Identity identity_;
};

// The text of the refusal: file names what was not saved.
QString ReplacedSinceText(const QString& file);
// The text of the refusal of a save of a copy of no file over a file that stands there: file
// names what was not saved, and is kept.
QString NotReadText(const QString& file);
// The text of the refusal of a save over a file the copy was not read from: file names what
// was not saved, held the file the copy was read from.
QString NotReadHereText(const QString& file, const QString& held);

} // namespace sheet
