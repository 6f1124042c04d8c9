#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace sheet {
class Book;
class Error;
} // namespace sheet

namespace reports {

// The listed crew files that a report could not read while it was built; named to the user in
// one message at the end, so that a report never looks complete while a member is missing.
class UnreadCrewFiles {
public:
    void noteMissing(const QString& path);
    void noteUnreadable(const QString& path, const sheet::Error& error);
    // A file the crew list already found unreadable, with the reason it gave then.
    void noteListedUnread(const QString& path, const QString& reason);
    bool contains(const QString& path) const { return reasons_.contains(path); }
    bool empty() const { return lines_.isEmpty(); }
    int count() const { return int(reasons_.size()); }
    // Why the file could not be read, in short words for the papers (empty when it was read).
    QString reasonFor(const QString& path) const { return reasons_.value(path); }
    // The message text (empty when every file was read).
    QString text() const;
    // Shows the message when a file could not be read.
    void tell() const;

private:
    void note(const QString& path, const QString& reason, const QString& why);
    QHash<QString, QString> reasons_;
    QStringList lines_;
};

// Reads listed crew member i's workbook (row i of the department crew list) into reader; false,
// with the file noted in unread, when the crew list found it unreadable, it is gone, it cannot
// be read now, or it was noted already.
bool ReadListedCrewBook(const sheet::Book& list, int i, const QString& path, sheet::Book& reader,
                        UnreadCrewFiles& unread);

// The reason a crew workbook could not be read, in short words for the papers: "Damaged file",
// "Not a workbook" or "Newer file version" for a workbook the component cannot take, else the
// reader's own words without the file's path and the details after them, at most 40
// characters.
QString ShortReadFailure(const QString& path, const sheet::Error& error);
inline const QString kFileNotFound = QStringLiteral("File not found");
// What a summary row shows in place of the month's totals when the records were not read
// (as short as "NO DATA", to stand whole in the same column); the reason stands beside it.
inline const QString kNotRead = QStringLiteral("UNREAD");

// Aligns the reason cells of rows row1..row2 in column col: to the left, where a reason runs
// over the empty counts beside it, or centred, as the counts stand. Keeps the selection.
void AlignReasonCells(sheet::Book& book, int row1, int row2, int col, bool left);

// The line a paper shows for a crew member whose records could not be read.
QString UnreadRecordsLine(const QString& reason);

// A failure that ends a report's build: the reporter's box, or, for an error it has no box
// for, a notice with the error's message, so that a half-built report never passes unseen.
void TellBuildError(const sheet::Error& error);

} // namespace reports
