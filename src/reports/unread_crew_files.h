#pragma once

#include "reports/month_records.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sheet {
class Book;
class Error;
} // namespace sheet

namespace reports {

// Why a crew member of the register aboard has no records on the month's papers (no workbook,
// something else in its place, or a workbook without a recorded day of the month), in the words
// the papers give beside "NO RECORDS".
inline const QString kNoWorkbook = QStringLiteral("No workbook");
inline const QString kNotAFile = QStringLiteral("Not a file");
inline const QString kNoDayOfMonth = QStringLiteral("No day of the month");
// Where no workbook can be read at path: NotAFile when something other than a regular file
// stands there, else NoWorkbook.
WorkbookPlace PlaceWithoutWorkbook(const QString& path);

// What a window has told the user about crew files since it opened: each file is named once
// per opening of a report window, however often its list is built or its Start runs.
class NamedCrewFiles {
public:
    // True the first time key is given; it counts as named from then on.
    bool nameOnce(const QString& key);
    bool named(const QString& key) const { return keys_.contains(key); }
    // The reason the crew list found a file unreadable, kept so that a later build of the list
    // does not ask about it again.
    void keepUnreadReason(const QString& fileName, const QString& reason);
    QString unreadReason(const QString& fileName) const { return reasons_.value(fileName); }

private:
    QSet<QString> keys_;
    QHash<QString, QString> reasons_;
};

// The listed crew files that a report could not read while it was built; named to the user in
// one message at the end, so that a report never looks complete while a member is missing.
class UnreadCrewFiles {
public:
    void noteUnreadable(const QString& path, const sheet::Error& error);
    // A file the crew list already found unreadable, with the reason it gave then.
    void noteListedUnread(const QString& path, const QString& reason);
    // A crew member the papers hold no recorded day of the month for (reason: one of the no
    // records reasons).
    void noteNoRecords(const QString& path, const QString& reason, bool leftShip, int year,
                       int month);
    // What ClassifyCrewMonth found for a crew member: nothing for one recorded through the
    // month; his days aboard without records (he stays on the papers, not verified); his
    // records as missing or not read; one taken to have left counted and named apart.
    void noteCrewMonth(const QString& path, const CrewMonth& crewMonth, int year, int month);
    // Crew taken to have left the ship in the month, who have no row on the papers: named by
    // the covers and under the summaries' rows.
    struct LeftCrew {
        QString name;            // last and first name
        QString lastRecordedDay; // in this computer's short form, or empty
    };
    void noteLeftCrew(const QList<LeftCrew>& crew);
    const QList<LeftCrew>& leftCrew() const { return leftCrew_; }
    // True when the month's records of path were not copied (not read, or none).
    bool contains(const QString& path) const { return reasons_.contains(path); }
    // True when path's crew member is taken to have left the ship in the month.
    bool leftShip(const QString& path) const {
        return kinds_.value(path, CrewMonthKind::Unread) == CrewMonthKind::LeftShip;
    }
    // The line a paper shows under his name when he is not verified (not read, no records,
    // days aboard without records) or taken to have left; empty otherwise.
    QString notVerifiedLine(const QString& path) const;
    // His days aboard without records in the month (none when he has none).
    std::vector<DayRun> gapsOf(const QString& path) const { return gaps_.value(path); }
    // The days aboard without records that his month's seven-day figures reach, those in the
    // six days before the month with them.
    std::vector<DayRun> sevenDayGapsOf(const QString& path) const {
        return sevenDayGaps_.value(path);
    }
    bool empty() const { return lines_.isEmpty(); }
    // The crew members whose records leave the month not verified: not read, or aboard without
    // records. Those taken to have left the ship are counted apart.
    int count() const { return int(reasons_.size()) - left_ + int(gapLines_.size()); }
    struct Counts {
        int notRead = 0;        // could not be read
        int withoutRecords = 0; // aboard without records for the month
        int left = 0;           // without records, taken to have left the ship
        int withGaps = 0;       // recorded, with days aboard without records
        int noData = 0;         // recorded days, but no month totals stored (the summaries)
    };
    Counts counts() const;
    // "UNREAD" for records not read, "NO RECORDS" for none (by the kind noted).
    QString markFor(const QString& path) const;
    // Why the file could not be read, in short words for the papers (empty when it was read).
    QString reasonFor(const QString& path) const { return reasons_.value(path); }
    // The message text (empty when every file was read).
    QString text() const;
    // Shows the message when a file could not be read; with named, only the files the window
    // has not named yet, and then they count as named.
    void tell(NamedCrewFiles* named = nullptr) const;

private:
    void note(const QString& path, const QString& reason, const QString& why, bool noRecords,
              const QString& key = {});
    QHash<QString, QString> reasons_;
    // The box's lines: files not read, then crew without records; those taken to have left are
    // named on the papers only, month after month, without a box.
    QStringList lines_;
    QList<bool> noRecordsLine_;
    QStringList keys_; // what each line names, for NamedCrewFiles
    int left_ = 0;
    QHash<QString, QString> gapLines_; // recorded, with days aboard without records
    QHash<QString, std::vector<DayRun>> gaps_;
    QHash<QString, std::vector<DayRun>> sevenDayGaps_;
    QHash<QString, CrewMonthKind> kinds_; // of the paths in reasons_
    QList<LeftCrew> leftCrew_;
};

// Reads listed crew member i's workbook (row i of the department crew list) into reader; false,
// with the file noted in unread, when the crew list found it unreadable or missing, it is gone,
// it cannot be read now, it holds no recorded day of the month (ClassifyCrewMonth: aboard
// without records, or taken to have left), or it was noted already. True when the month holds
// days of his to copy; his days aboard without records are noted then.
bool ReadListedCrewBook(const sheet::Book& list, int i, const QString& path, sheet::Book& reader,
                        UnreadCrewFiles& unread, int year, int month);

// The reason a crew workbook could not be read, in short words for the papers: "Not a workbook"
// for a failure of that kind, "Damaged file" or "Newer file version" for another workbook the
// component cannot take (by the error's number), else the reader's own words without the
// file's path and the details after them, at most 40 characters.
QString ShortReadFailure(const QString& path, const sheet::Error& error);
// What a summary row shows in place of the month's totals when the records were not read
// (as short as "NO DATA", to stand whole in the same column); the reason stands beside it.
inline const QString kNotRead = QStringLiteral("UNREAD");
inline const QString kNoRecords = QStringLiteral("NO RECORDS");

// Aligns the reason cells of rows row1..row2 in column col: to the left, where a reason runs
// over the empty counts beside it, or centred, as the counts stand. Keeps the selection.
void AlignReasonCells(sheet::Book& book, int row1, int row2, int col, bool left);

// The line a paper shows under a crew member's name for his month's kind (empty for a month
// recorded through, or one he was not aboard in): the days aboard without records; "NO RECORDS
// FOR THE MONTH - NOT VERIFIED"; for one taken to have left "NO RECORDS FOR THE MONTH - last
// recorded day <date>"; for records not read "RECORDS COULD NOT BE READ (<reason>)  -  NOT
// VERIFIED".
QString CrewMonthLine(const CrewMonth& crewMonth);
// The crew member's month without his workbook read, from the place the crew list found
// (listedPlace; unreadReason: why, when it found the workbook unreadable) and what stands at path
// now.
CrewMonth ClassifyListedWithoutBook(WorkbookPlace listedPlace, const QString& unreadReason,
                                    const QString& path, const std::optional<QDate>& signOn,
                                    int year, int month);
inline const QString kNoRecordsLine = QStringLiteral("NO RECORDS FOR THE MONTH - NOT VERIFIED");

// A failure that ends a report's build: the reporter's box, or, for an error it has no box
// for, a notice with the error's message, so that a half-built report never passes unseen.
void TellBuildError(const sheet::Error& error);

} // namespace reports
