/*
 * Keeps, for one collection, the crew files that could not be read or hold no records for the
 * month, and turns them into row texts and marks, counts and a message box. note and noteNoRecords
 * skip a path that already holds a reason, so the first reason found for a path stands.
 * ReadListedCrewBook handles each listed file. When no workbook stands there, it classifies the
 * month from the list's entry; otherwise it reads the file into the reader and classifies its
 * records, passing each result to noteCrewMonth. NamedCrewFiles lets tell name each key only once
 * across calls, so a line already shown in a box is not shown again.
 */
#include "reports/unread_crew_files.h"

#include "lib/error_reporter.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/paths.h"
#include "reports/crew_files/crew_file_list.h"
#include "reports/department_list.h"
#include "reports/month_records.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/style.h"

namespace reports {

namespace {

// Keeps the text after the last slash of either kind. With no slash, lastIndexOf gives -1 and the
// whole path is kept, so "a/b\c.xls" gives "c.xls".
QString bareName(const QString& path) {
    const int slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

} // namespace

// An entry that exists but is not a regular file, such as a folder or a device, gives NotAFile. A
// missing path, or a regular file, gives NoWorkbook.
WorkbookPlace PlaceWithoutWorkbook(const QString& path) {
    return lib::EntryPresent(path) && !lib::IsRegularFile(path) ? WorkbookPlace::NotAFile
                                                                : WorkbookPlace::NoWorkbook;
}

// Returns true the first time a key is seen and false on every later call.
bool NamedCrewFiles::nameOnce(const QString& key) {
    if (keys_.contains(key))
        return false;
    keys_.insert(key);
    return true;
}

void NamedCrewFiles::keepUnreadReason(const QString& fileName, const QString& reason) {
    reasons_.insert(fileName, reason);
}

// Stores the reason and kind by path, then puts a box line, a no-records flag and a key at the
// same index in three parallel lists; text, tell and counts rely on those indexes matching. The
// key defaults to the bare file name.
void UnreadCrewFiles::note(const QString& path, const QString& reason, const QString& why,
                           bool noRecords, const QString& key) {
    if (reasons_.contains(path))
        return;
    reasons_.insert(path, reason);
    kinds_.insert(path, noRecords ? CrewMonthKind::AboardWithoutRecords : CrewMonthKind::Unread);
    const QString name = bareName(path);
    lines_.append(QStringLiteral("   ") + name + QStringLiteral("  -  ") + why);
    noRecordsLine_.append(noRecords);
    keys_.append(key.isEmpty() ? name : key);
}

// A crew member who left is counted but gets no box line, and is not counted again if the path is
// already noted. Any other no-records case is keyed by the file name plus year*100+month, which is
// unique for each month of a year, so the same file is named again for another month.
void UnreadCrewFiles::noteNoRecords(const QString& path, const QString& reason, bool leftShip,
                                    int year, int month) {
    if (leftShip) {
        if (!reasons_.contains(path)) {
            reasons_.insert(path, reason);
            kinds_.insert(path, CrewMonthKind::LeftShip);
            ++left_;
        }
        return;
    }
    // Another month may lack records for other reasons: named once for each month.
    note(path, reason, QStringLiteral("no records for the month (") + reason + QLatin1Char(')'),
         true, bareName(path) + QStringLiteral("|") + QString::number(year * 100 + month));
}

// Seven-day gaps are kept only when the month counts as recorded. Months with gaps keep the first
// gap line and gaps found for the path and add no box line.
void UnreadCrewFiles::noteCrewMonth(const QString& path, const CrewMonth& m, int year, int month) {
    if (std::vector<DayRun> seven = m.sevenDayGaps(); !seven.empty() && m.recorded())
        sevenDayGaps_.insert(path, std::move(seven));
    switch (m.kind) {
    case CrewMonthKind::Recorded:
    case CrewMonthKind::NotSignedOn:
        return;
    case CrewMonthKind::RecordedWithGaps:
        if (!gapLines_.contains(path)) {
            gapLines_.insert(path, DaysWithoutRecordsLine(m.gaps));
            gaps_.insert(path, m.gaps);
        }
        return;
    case CrewMonthKind::Unread:
        noteListedUnread(path, m.reason);
        return;
    case CrewMonthKind::AboardWithoutRecords:
    case CrewMonthKind::LeftShip:
        noteNoRecords(path, m.reason, m.kind == CrewMonthKind::LeftShip, year, month);
        return;
    }
}

void UnreadCrewFiles::noteLeftCrew(const QList<LeftCrew>& crew) {
    leftCrew_ = crew;
}

// A gap line is preferred over a stored reason. A reason is turned back into row text by
// rebuilding a CrewMonth with its stored kind, which is Unread when none was stored. A path never
// noted gives an empty string.
QString UnreadCrewFiles::notVerifiedLine(const QString& path) const {
    if (const auto gap = gapLines_.find(path); gap != gapLines_.end())
        return *gap;
    if (const auto reason = reasons_.find(path); reason != reasons_.end()) {
        CrewMonth m;
        m.kind = kinds_.value(path, CrewMonthKind::Unread);
        m.reason = *reason;
        return CrewMonthLine(m);
    }
    return {};
}

// A path with no stored kind counts as Unread and so gets kNotRead; every other kind gets
// kNoRecords.
QString UnreadCrewFiles::markFor(const QString& path) const {
    return kinds_.value(path, CrewMonthKind::Unread) == CrewMonthKind::Unread ? kNotRead
                                                                              : kNoRecords;
}

// left adds the crew counted by noteNoRecords to the list last given to noteLeftCrew. Each box
// line counts once, either as without records or as not read.
UnreadCrewFiles::Counts UnreadCrewFiles::counts() const {
    Counts c;
    c.left = left_ + int(leftCrew_.size());
    c.withGaps = int(gapLines_.size());
    for (const bool noRecords : noRecordsLine_)
        ++(noRecords ? c.withoutRecords : c.notRead);
    return c;
}

// The row keeps the short reason from ShortReadFailure, while the box line carries the full
// message. When the message is empty, the line uses the description of the error number instead.
void UnreadCrewFiles::noteUnreadable(const QString& path, const sheet::Error& error) {
    QString why = error.message();
    if (why.isEmpty())
        why = lib::ErrorDescription(error.number());
    note(path, ShortReadFailure(path, error),
         QStringLiteral("can not be read (") + why + QLatin1Char(')'), false);
}

void UnreadCrewFiles::noteListedUnread(const QString& path, const QString& reason) {
    note(path, reason, QStringLiteral("can not be read (") + reason + QLatin1Char(')'), false);
}

namespace {

// The box: the files not read, then the crew without records for the month, each under its
// own heading.
QString boxText(const QStringList& notRead, const QStringList& withoutRecords) {
    const QString& br = lib::kLineBreak;
    QStringList parts;
    if (!notRead.isEmpty())
        parts << QStringLiteral("Crew File(s) not read !!") + br + br + notRead.join(br) + br + br +
                     QStringLiteral("Their records stand in this report as not read");
    if (!withoutRecords.isEmpty())
        parts << QStringLiteral("Crew without records for the month !!") + br + br +
                     withoutRecords.join(br) + br + br +
                     QStringLiteral("They stand in this report as having no records for the "
                                    "month: not verified");
    return parts.join(br + br);
}

} // namespace

// Splits the lines by their flag and keeps the noted order within each heading. Unlike tell, it
// ignores the keys and includes every line.
QString UnreadCrewFiles::text() const {
    QStringList notRead, withoutRecords;
    for (int k = 0; k < lines_.size(); ++k)
        (noRecordsLine_[k] ? withoutRecords : notRead).append(lines_[k]);
    return boxText(notRead, withoutRecords);
}

// With named null every line is shown. Otherwise only lines whose key has not been named before
// are shown, and no box appears when none are left.
void UnreadCrewFiles::tell(NamedCrewFiles* named) const {
    QStringList notRead, withoutRecords;
    for (int k = 0; k < lines_.size(); ++k)
        if (!named || named->nameOnce(keys_[k]))
            (noRecordsLine_[k] ? withoutRecords : notRead).append(lines_[k]);
    if (!notRead.isEmpty() || !withoutRecords.isEmpty())
        lib::ShowMessage(boxText(notRead, withoutRecords));
}

// Returns true only for a file that was read and whose month counts as recorded. A path already
// noted, a list entry without a workbook, a failed read or a month without records all give false.
bool ReadListedCrewBook(const sheet::Book& list, int i, const QString& path, sheet::Book& reader,
                        UnreadCrewFiles& unread, int year, int month) {
    if (unread.contains(path))
        return false;
    const std::optional<QDate> signOn = RegisterSignOnOf(bareName(path));
    const WorkbookPlace listed = crewlist::ListedPlace(list, i);
    // A file that cannot be opened is read all the same, so that its reason is named; a folder
    // or a device in its place is never opened.
    if (listed != WorkbookPlace::Workbook ||
        (!lib::FileExists(path) && !lib::IsRegularFile(path))) {
        const QString why = list.TextSRC(crewlist::kSheet, i, crewlist::UnreadReason);
        unread.noteCrewMonth(
            path, ClassifyListedWithoutBook(listed, why, path, signOn, year, month), year, month);
        return false;
    }
    // A failed read is noted from the component's error. SetFileName runs only after a read
    // succeeds.
    try {
        reader.Read(path);
    } catch (const sheet::Error& error) {
        unread.noteUnreadable(path, error);
        return false;
    }
    reader.SetFileName(path);
    const CrewMonth m =
        ClassifyCrewMonth(&reader, WorkbookPlace::Workbook, {}, signOn, year, month);
    unread.noteCrewMonth(path, m, year, month);
    return m.recorded();
}

// Trims the message: it drops everything up to the last "path: ", or the whole message when the
// path appears in it otherwise, then keeps the text before the first ": ". With path x.xls,
// "x.xls: Bad header: offset 12" becomes "Bad header". Text over 40 characters is cut to 37
// characters plus "...".
QString ShortReadFailure(const QString& path, const sheet::Error& error) {
    constexpr int kLongest = 40;
    // The component's own words for a workbook it cannot take, short enough for a total's
    // column; the details stay in the box.
    if (error.kind() == sheet::ErrorKind::NotAWorkbook)
        return QStringLiteral("Not a workbook");
    if (error.number() == sheet::err::BadFile)
        return QStringLiteral("Damaged file");
    if (error.number() == sheet::err::BadFileVersion)
        return QStringLiteral("Newer file version");
    QString why = error.message();
    // The reader names the file first; the papers name the crew member already.
    const QString named = path + QStringLiteral(": ");
    if (const int at = why.lastIndexOf(named); !path.isEmpty() && at >= 0)
        why = why.mid(at + named.size());
    else if (!path.isEmpty() && why.contains(path))
        why.clear();
    // Its first words say what went wrong; the details after them are the box's.
    why = why.section(QStringLiteral(": "), 0, 0).simplified();
    if (why.isEmpty())
        why = lib::ErrorDescription(error.number());
    if (why.size() > kLongest)
        why = why.left(kLongest - 3) + QStringLiteral("...");
    return why;
}

CrewMonth ClassifyListedWithoutBook(WorkbookPlace listedPlace, const QString& unreadReason,
                                    const QString& path, const std::optional<QDate>& signOn,
                                    int year, int month) {
    // Found unreadable it stays so (its reason named); else nothing readable stands there now.
    const WorkbookPlace place = listedPlace == WorkbookPlace::Unreadable
                                    ? WorkbookPlace::Unreadable
                                    : PlaceWithoutWorkbook(path);
    // No book is passed, so the class comes only from the place, the list's reason, the sign-on
    // date and the month.
    return ClassifyCrewMonth(nullptr, place, unreadReason, signOn, year, month);
}

QString CrewMonthLine(const CrewMonth& m) {
    switch (m.kind) {
    case CrewMonthKind::Recorded:
    case CrewMonthKind::NotSignedOn:
        return {};
    case CrewMonthKind::RecordedWithGaps:
        return DaysWithoutRecordsLine(m.gaps);
    case CrewMonthKind::AboardWithoutRecords:
        return kNoRecordsLine;
    case CrewMonthKind::LeftShip:
        return QStringLiteral("NO RECORDS FOR THE MONTH - ") + m.reason;
    case CrewMonthKind::Unread:
        break;
    }
    // Unread breaks out of the switch and reaches this line.
    return QStringLiteral("RECORDS COULD NOT BE READ (") + m.reason +
           QStringLiteral(")  -  NOT VERIFIED");
}

// Alignment is set through the selection, so the current selection is saved first and put back
// afterwards. Rows row1 to row2 of col become left-aligned or centred.
void AlignReasonCells(sheet::Book& book, int row1, int row2, int col, bool left) {
    const sheet::Range keep = book.Selection();
    book.SetSelection(row1, col, row2, col);
    book.SetHAlign(int(left ? sheet::HAlign::Left : sheet::HAlign::Center));
    book.SetSelection(keep.row1, keep.col1, keep.row2, keep.col2);
}

// Shows a box with the message and error number only when ReportError returns kErrNoClass for that
// number.
void TellBuildError(const sheet::Error& error) {
    if (lib::ReportError(error.number()) == lib::kErrNoClass)
        lib::ShowMessage(error.message() + lib::kLineBreak + QStringLiteral("Error ") +
                         QString::number(error.number()));
}

} // namespace reports
