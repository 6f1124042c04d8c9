/*
 * Rebuilds the crew table from the department's crew workbooks. RebuildCrewTable refuses overlong
 * listings, grows the grid, empties the entry columns and writes the completeness formulas. It
 * then reads each department file in listing order into the one reader book through readCrewBook,
 * and FillRowFromHeader fills the next row, matching the crew register from shell::CrewBook() for
 * the sign-on date. The error reporter's answer decides whether a failed read is retried, skipped
 * or ends the build.
 */
#include "crew/rebuild/crew_table_rebuild.h"

#include "crew/rebuild/crew_table_delete.h"
#include "crew/rebuild/crew_table_grid.h"
#include "crew/rebuild/crew_table_layout.h"
#include "crew/rebuild/register_match.h"
#include "crew/stored_sign_ons.h"
#include "lib/dates.h"
#include "lib/error_reporter.h"
#include "lib/files.h"
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/numbers.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/register_sign_on.h"
#include "shell/whole_number.h"
#include "workhours/book_layout.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace crew::table {
namespace {

namespace hdr = workhours::hdr;
constexpr int kBookSheet = workhours::kSheet;

// Shared by SetReadFailureForTests, which sets it, and failReadForTests, which spends it; times
// counts down to 0.
struct ReadFailure {
    QString fileName;
    int number = 0;
    int times = 0;
} readFailure;

void failReadForTests(const QString& name) {
    // Only the named file fails, and each failure uses up one of times, so a Retry after the last
    // one reads the file.
    if (readFailure.times <= 0 || name != readFailure.fileName)
        return;
    --readFailure.times;
    throw sheet::Error(readFailure.number, QStringLiteral("Read failure for tests"));
}

// A whole number as its digits, however large; other numbers as the cell shows them.
QString numberText(const sheet::Book& book, int row, int col, double value) {
    // For example, 1234567 gives "1234567" however the cell formats it. Values like 12.5, NaN or
    // 1e15 and beyond fall back to the cell's shown text, which also keeps the qint64 cast in
    // range.
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return book.TextSRC(kBookSheet, row, col);
}

// A header cell as text: a number by its digits.
QString headerText(const sheet::Book& book, int row, int col) {
    const sheet::Value v = book.value(kBookSheet, row, col);
    if (v.isNumber())
        return numberText(book, row, col, v.number);
    return book.TextSRC(kBookSheet, row, col);
}

// A text that reads as a number, in either decimal mark.
bool readNumber(const QString& input, double& number) {
    const lib::LocaleInfo& locale = lib::Locale();
    // own is the locale's mark, or "." when it has none; other is the remaining one of "." and
    // ",".
    const QChar own = locale.decimalSep.isEmpty() ? QChar(u'.') : locale.decimalSep.at(0);
    const QChar other = own == u',' ? QChar(u'.') : QChar(u',');
    const QString text = input.trimmed();
    if (!lib::IsNumericText(text, own, other))
        return false;
    QString plain = text;
    plain.replace(u',', u'.');
    bool ok = false;
    number = plain.toDouble(&ok);
    return ok && std::isfinite(number);
}

// The number a header cell holds, or the number its text reads as.
bool headerNumber(const sheet::Book& book, int row, int col, double& number) {
    const sheet::Value v = book.value(kBookSheet, row, col);
    if (v.isNumber()) {
        number = v.number;
        return std::isfinite(number);
    }
    return v.isText() && readNumber(v.text, number);
}

void putText(sheet::Book& grid, int row, int col, const QString& text) {
    // Empty text is never written, so the cell keeps what it held, which is empty after
    // ClearCrewEntries.
    if (!text.isEmpty())
        grid.SetTextSRC(Sheet, row, col, text);
}

enum class ReadOutcome { Read, Skipped, Ended };

// Reads one crew workbook. A file gone since the listing is passed over; a damaged or foreign
// one is left out and named; file errors go to the error reporter.
ReadOutcome readCrewBook(sheet::Book& reader, const QString& path, const QString& name,
                         const RebuildHooks& hooks, QStringList& leftOut) {
    for (;;) {
        // Checked on every pass, so a file removed while a Retry was pending becomes Skipped.
        if (!QFileInfo::exists(path))
            return ReadOutcome::Skipped;
        try {
            failReadForTests(name);
            reader.Read(path);
            reader.SetFileName(path);
            return ReadOutcome::Read;
        } catch (const sheet::Error& error) {
            // Progress is hidden and the wait pointer dropped before the error dialog;
            // RebuildCrewTable turns the pointer back on for the next file.
            if (hooks.progress)
                hooks.progress(100);
            if (hooks.hourglass)
                hooks.hourglass(false);
            const int action = lib::ReportError(error.number());
            if (action == lib::kErrRetry)
                continue;
            // Ignore and kErrNoClass name the file for the final message; every other answer ends
            // the whole rebuild.
            if (action == lib::kErrIgnore || action == lib::kErrNoClass) {
                leftOut << name;
                return ReadOutcome::Skipped;
            }
            return ReadOutcome::Ended;
        }
    }
}

void showLeftOut(const QStringList& leftOut) {
    const QString br = lib::kLineBreak;
    lib::ShowMessage(QStringLiteral("Crew File(s) could NOT be read !!") + br + br +
                     leftOut.join(br) + br + br +
                     QStringLiteral("They are left out of the Crew Table."));
}

// The member's sign-on serial: the register's serial is the date; then the workbook's own
// (earlier builds could write a 0 there); then the register's text read here; 0 for none.
double signOnSerialOf(const sheet::Book& book, int row) {
    if (row > 0 && shell::HoldsSignOnSerial(shell::CrewBook(), row))
        return shell::RegisterSignOnSerial(shell::CrewBook(), row);
    double signOn = 0;
    // Accepted only when it rounds to at least 1 and does not pass the serial of 31 Dec 9999, so a
    // stray 0 or 0.4 falls through to the register.
    if (headerNumber(book, hdr::SignOnRow, hdr::SignOnCol, signOn) && std::nearbyint(signOn) >= 1 &&
        signOn <= lib::DateSerial(9999, 12, 31))
        return std::nearbyint(signOn);
    return row > 0 ? shell::RegisterSignOnSerial(shell::CrewBook(), row) : 0;
}

} // namespace

QStringList ListCalcFiles(const QString& calcPath, const QString& calcFileExt) {
    // With no extension the filter would be "*.", so nothing is listed instead.
    if (calcFileExt.isEmpty())
        return {};
    QDir folder(calcPath);
    folder.setNameFilters({QStringLiteral("*.") + calcFileExt});
    // CaseSensitive makes the filter match case: "*.xls" passes "a.xls" but not "A.XLS".
    folder.setFilter(QDir::Files | QDir::CaseSensitive);
    folder.setSorting(QDir::Name);
    return folder.entryList();
}

QString DepartmentTag(int dept) {
    return dept <= 0 ? QStringLiteral("_Dk_") : QStringLiteral("_Eng_");
}

bool BelongsToDepartment(const QString& fileName, const QString& tag) {
    return fileName.section(u'.', 0, 0).contains(tag, Qt::CaseSensitive);
}

float ProgressStep(int fileCount) {
    if (fileCount <= 0)
        return 10.0f;
    // For example, 3 files give a step of 33.333 and exactly 100 give 1, while 101 give 0.990,
    // which is below the limit, so 10 is used. With a step of 10 the value reaches 100 at the
    // tenth listed file, and the loop passes no more progress after that.
    const float step = lib::RoundSingle(100.0f / float(fileCount), 3);
    return step > 0.999f ? step : 10.0f;
}

void FillRowFromHeader(const sheet::Book& book, sheet::Book& grid, int row) {
    const double keeper =
        std::nearbyint(book.NumberSRC(kBookSheet, hdr::WatchkeeperRow, hdr::WatchkeeperCol));
    grid.SetTextSRC(Sheet, row, col::WatchKeeperText,
                    keeper > 0 ? QStringLiteral("YES") : QStringLiteral("NO"));
    grid.SetNumberSRC(Sheet, row, col::WatchKeeper, keeper);

    const QString crewId = headerText(book, hdr::CrewIdRow, hdr::CrewIdCol);
    double idNumber = 0;
    // The key and text are written only for a crew id that reads as a number, so "12345" keys as
    // 0.12345; the untrimmed id still goes to column 9 below.
    if (readNumber(crewId, idNumber)) {
        grid.SetNumberSRC(Sheet, row, col::CrewIdKey, lib::RoundValue(idNumber / 100000.0, 5));
        grid.SetTextSRC(Sheet, row, col::CrewIdText, crewId.trimmed());
    }

    // A member above 0 is a register row; otherwise signOnSerialOf uses only the workbook.
    const int member = MatchRegisterRow(shell::CrewBook(), crewId.trimmed(),
                                        headerText(book, hdr::LastNameRow, hdr::LastNameCol));
    const double signOn = signOnSerialOf(book, member);
    bool keptUnread = false;
    if (signOn > 0) {
        grid.SetTextSRC(Sheet, row, col::SignOnDate, lib::FormatDateValue(signOn));
    } else if (member > 0) {
        // Neither holds a serial: the register's text stays as it stands, unread, however
        // it could be read here, whatever matched the row; the save writes it back so.
        const QString stored =
            shell::CrewBook().TextSRC(shell::crewreg::Sheet, member, shell::crewcol::SignOnDate);
        putText(grid, row, col::SignOnDate, stored);
        keptUnread = !stored.isEmpty();
    }
    StyleSignOnCell(grid, Sheet, row, col::SignOnDate, keptUnread, sheet::kBlack);

    putText(grid, row, col::LastName, headerText(book, hdr::LastNameRow, hdr::LastNameCol));
    putText(grid, row, col::FirstName, headerText(book, hdr::FirstNameRow, hdr::FirstNameCol));
    putText(grid, row, col::Rank, headerText(book, hdr::RankRow, hdr::RankCol));
    putText(grid, row, col::Nationality,
            headerText(book, hdr::NationalityRow, hdr::NationalityCol));
    putText(grid, row, col::BookOrPassportNo, headerText(book, hdr::PassportRow, hdr::PassportCol));
    putText(grid, row, col::CrewId, crewId);

    // The rank order is the one number of the entry: it orders the table and the register.
    const sheet::Value order = book.value(kBookSheet, hdr::RankOrderRow, hdr::RankOrderCol);
    if (order.isNumber() && std::isfinite(order.number))
        grid.SetNumberSRC(Sheet, row, col::RankOrder, std::nearbyint(order.number));
    else
        putText(grid, row, col::RankOrder, headerText(book, hdr::RankOrderRow, hdr::RankOrderCol));

    // Read last, after last name, first name, rank and sign-on date are written, because the
    // completeness formula counts those cells.
    grid.SetTextSRC(Sheet, row, col::TypedData,
                    grid.NumberSRC(Sheet, row, col::Complete) > 0 ? QStringLiteral("OK")
                                                                  : QStringLiteral("NO"));
}

RebuildResult RebuildCrewTable(sheet::Book& grid, sheet::Book& reader, const QString& calcPath,
                               const QStringList& files, int dept, int& gridMaxRow,
                               const RebuildHooks& hooks) {
    RebuildResult result;
    const int fileCount = int(files.size());
    // All listed files count here, not just the department's, so 1005 files ask for 5 to be
    // deleted.
    if (fileCount > kMaxCalcFiles) {
        const QString br = lib::kLineBreak;
        lib::MsgBox(QStringLiteral("More than 1000 files listed !!") + br +
                        QStringLiteral("Must Delete ") +
                        QString::number(fileCount - kMaxCalcFiles) + QStringLiteral("  files") +
                        br + QStringLiteral(" in order to Proceed"),
                    lib::vbOKOnly | lib::vbExclamation, QStringLiteral("Calc Files"));
        result.end = RebuildEnd::TooManyFiles;
        return result;
    }

    const QString tag = DepartmentTag(dept);
    const int deptFiles = int(std::count_if(files.begin(), files.end(), [&](const QString& name) {
        return BelongsToDepartment(name, tag);
    }));
    // The grid only grows: 130 department files with gridMaxRow 101 raise it to 130, and the
    // caller sees the new value.
    if (deptFiles > gridMaxRow) {
        gridMaxRow = deptFiles;
        SetGridRows(grid, gridMaxRow);
    }
    grid.SetSheet(Sheet);
    grid.SetSheetSelected(Sheet, true);
    // Emptied before any read, so entries of an earlier build beyond the new row count do not
    // remain.
    ClearCrewEntries(grid, gridMaxRow);
    const QString& listSep = lib::Locale().listSep;
    WriteCompletenessFormulas(grid, 1, gridMaxRow, listSep.isEmpty() ? QChar(u',') : listSep.at(0));

    const float step = ProgressStep(fileCount);
    int row = 0;
    for (int i = 0; i < fileCount; ++i) {
        const QString& name = files[i];
        if (!BelongsToDepartment(name, tag))
            continue;
        // The value follows the file's place in the whole listing, other departments included, not
        // the table row.
        int value = int(std::nearbyint(step * float(i)));
        if (hooks.hourglass)
            hooks.hourglass(true);
        if (value < 100 && hooks.progress)
            hooks.progress(value);
        switch (readCrewBook(reader, calcPath + name, name, hooks, result.leftOut)) {
        case ReadOutcome::Ended:
            result.end = RebuildEnd::Ended;
            // Returns before the sort and before the left-out message, with only the rows filled
            // so far.
            result.rows = row;
            return result;
        case ReadOutcome::Skipped:
            continue;
        case ReadOutcome::Read:
            break;
        }
        // row rises only for files that were read, so filled rows run from 1 to row without gaps.
        FillRowFromHeader(reader, grid, ++row);
        // Two files whose headers give the same last name and crew id land under one key; rows
        // without a last name collect under "".
        result.filesOfRowName[CrewRowFileName(grid, row)] << name;
    }

    grid.SetTopRow(1);
    grid.SetRow(1);
    grid.SetCol(1);
    grid.SetActiveCell(1, 30);
    if (row > 0)
        grid.SortRows(1, 1, row, col::LastEntry, true, col::RankOrder, col::RankOrder, col::CrewId);
    if (hooks.progress)
        hooks.progress(100);
    if (hooks.hourglass)
        hooks.hourglass(false);
    result.rows = row;
    if (!result.leftOut.isEmpty())
        showLeftOut(result.leftOut);
    return result;
}

void SetReadFailureForTests(const QString& fileName, int errorNumber, int times) {
    readFailure = ReadFailure{fileName, errorNumber, times};
}

} // namespace crew::table
