/*
 * Builds crew workbooks in the layout the rest-hour checks store, so report tests can write stored
 * results directly and then save the books into the program state's calc folder. The constructor
 * lays down the header, the year marks and a date text on each real day of each book year. The set
 * helpers then place values on day rows that row finds, and save or
 * saveWithFormulaThatDoesNotParse write the file. ListCrew, SetListedCount and RegisterCrew copy a
 * fixture's fields into a department list or the shell's crew register, so the reports look for
 * the saved files.
 */
#include "stored_crew_book.h"

#include "lib/dates.h"
#include "lib/paths.h"
#include "sheet/atomic_file.h"
#include "sheet/io/crc32.h"
#include "sheet/io/native_format.h"
#include "sheet/io/native_writer.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_layout.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace reporttest {

namespace wh = workhours::col;

StoredCrewBook::StoredCrewBook(const QString& lastName, const QString& firstName,
                               const QString& rank, const QString& crewId, int firstYear,
                               int watchkeeper, int rankOrder)
    : lastName(lastName), firstName(firstName), rank(rank), crewId(crewId), firstYear(firstYear),
      watchkeeper(watchkeeper), rankOrder(rankOrder) {
    using namespace workhours::hdr;
    // Every header and day cell of the book goes to this one sheet.
    const int s = workhours::kSheet;
    book.SetTextSRC(s, LastNameRow, LastNameCol, lastName);
    book.SetTextSRC(s, FirstNameRow, FirstNameCol, firstName);
    book.SetTextSRC(s, RankRow, RankCol, rank);
    book.SetNumberSRC(s, RankOrderRow, RankOrderCol, rankOrder);
    book.SetNumberSRC(s, 1, wh::BookFirstYear, firstYear);
    book.SetTextSRC(s, CrewIdRow, CrewIdCol, crewId);
    book.SetNumberSRC(s, WatchkeeperRow, WatchkeeperCol, watchkeeper);
    // Year marks go on row 1 and on the first row of each book year's January block.
    book.SetNumberSRC(s, 1, wh::YearMark, 1);
    for (int y = 0; y < workhours::kBookYears; ++y) {
        book.SetNumberSRC(s, workhours::MonthBlockRow(y, 1), wh::YearMark, 1);
        // Only real days get a date: February 2025 stops at GetDaysInMonth's 28, so no row past
        // the 28th holds a date.
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= lib::GetDaysInMonth(firstYear + y, m); ++d)
                book.SetTextSRC(s, workhours::MonthBlockRow(y, m) + d - 1, wh::DayDate,
                                lib::FormatDMY(d, m, firstYear + y));
    }
}

// Rows count from firstYear through DayRowOf; set, setText and clear all reach their cell this
// way.
int StoredCrewBook::row(int year, int month, int day) const {
    return workhours::DayRowOf(firstYear, year, month, day);
}

void StoredCrewBook::set(int year, int month, int day, int col, double value) {
    book.SetNumberSRC(workhours::kSheet, row(year, month, day), col, value);
}

void StoredCrewBook::setText(int year, int month, int day, int col, const QString& text) {
    book.SetTextSRC(workhours::kSheet, row(year, month, day), col, text);
}

void StoredCrewBook::clear(int year, int month, int day, int col) {
    const int r = row(year, month, day);
    book.ClearRange(r, col, r, col, 3);
}

// Derived cells for rest 14, periods 8 and 6: work 10, least rest in 24h 14, Rest7Days 98, and a
// period count of 2 from the non-zero periods.
void StoredCrewBook::recordDay(int year, int month, int day, double rest, double longest,
                               double second, double third) {
    set(year, month, day, wh::WorkHrs, 24 - rest);
    set(year, month, day, wh::RestHrs, rest);
    set(year, month, day, wh::LeastRest24h, rest);
    set(year, month, day, wh::Rest7Days, 7 * rest);
    set(year, month, day, wh::PeriodCount, (longest > 0) + (second > 0) + (third > 0));
    set(year, month, day, wh::PeriodLongest, longest);
    set(year, month, day, wh::PeriodSecond, second);
    set(year, month, day, wh::PeriodThird, third);
    // The day's N/C mark, as the checks leave it on a day without an exception.
    if (longest != 24 && (longest < 6 || longest + second < 10))
        set(year, month, day, wh::PeriodsNonConform, 1);
}

void StoredCrewBook::setTotals(int year, int month,
                               std::initializer_list<std::pair<int, double>> cells) {
    set(year, month, 1, wh::MonthHasData, 1);
    // Totals come from recorded days: a month without one gets a day of rest on the 1st.
    bool recorded = false;
    // The search stops at the first day whose rest cell holds anything. It reads only what
    // recordDay has already stored, so call setTotals after the month's days are recorded.
    for (int d = 1; d <= 31 && !recorded; ++d)
        recorded = book.TypeSRC(1, row(year, month, d), wh::RestHrs) != 0;
    // Without such a day, the 1st gets 24 hours of rest. A later recordDay on the 1st replaces it.
    if (!recorded)
        set(year, month, 1, wh::RestHrs, 24);
    // Cells are written last, in the order given, so a pair for RestHrs overrides the 24 above.
    for (auto [col, value] : cells)
        set(year, month, 1, col, value);
}

QString StoredCrewBook::fileName() const {
    const shell::ProgramState& s = shell::state();
    // The name depends on the current program state, so the department and extension in force when
    // save runs decide the file.
    return lib::MakeCrewCalcFileName(lastName, crewId, s.DeptShort, s.CalcFileExt);
}

QString StoredCrewBook::title() const {
    return lib::FileTitleOf(fileName());
}

QString StoredCrewBook::save() const {
    const QString path = shell::state().CalcPath + fileName();
    // The fixture writes its book over whatever stands there now, as a copy would (a save
    // refuses to write over a file replaced since the book wrote it).
    sheet::writeFileAtomically(path, sheet::nativeWorkbookBytes(book));
    return path;
}

QString StoredCrewBook::saveWithFormulaThatDoesNotParse(int year, int month, int day, int col) {
    const QString formula = QStringLiteral("=SUM(DX1:DX9)");
    book.SetFormulaSRC(workhours::kSheet, row(year, month, day), col, formula);
    QByteArray bytes = sheet::nativeWorkbookBytes(book);
    // Its closing bracket turned into an opening one, the checksum made again.
    const QString tail = QStringLiteral("DX1:DX9)");
    // These are the tail's UTF-16 code units in host byte order, matched against the serialized
    // bytes.
    const QByteArray utf16(reinterpret_cast<const char*>(tail.utf16()), tail.size() * 2);
    const qsizetype at = bytes.indexOf(utf16);
    EXPECT_GE(at, 0);
    // Two bytes before the end is the start of the last code unit, the closing bracket, on a
    // little-endian host.
    bytes[at + utf16.size() - 2] = '(';
    namespace n = sheet::native;
    // The checksum covers the header from the version up to the checksum field, then continues
    // over everything after the header. The field itself is left out.
    quint32 crc =
        sheet::crc32(bytes.constData() + n::kVersionOffset, n::kCrcOffset - n::kVersionOffset);
    crc = sheet::crc32(bytes.constData() + n::kHeaderSize, bytes.size() - n::kHeaderSize, crc);
    qToLittleEndian(crc, bytes.data() + n::kCrcOffset);
    const QString path = shell::state().CalcPath + fileName();
    sheet::writeFileAtomically(path, bytes);
    return path;
}

void ListCrew(sheet::Book& list, int i, const StoredCrewBook& crew) {
    list.SetTextSRC(1, i, 2, crew.lastName);
    list.SetTextSRC(1, i, 3, crew.firstName);
    list.SetTextSRC(1, i, 4, crew.rank);
    list.SetNumberSRC(1, i, 5, crew.firstYear);
    list.SetNumberSRC(1, i, 9, crew.watchkeeper);
    list.SetNumberSRC(1, i, 10, crew.rankOrder);
    list.SetTextSRC(1, i, 11, crew.title());
}

void SetListedCount(sheet::Book& list, int count) {
    list.SetNumberSRC(1, 1, 26, count);
}

// Register rows start at 3. Row 1, column 15 gets the count, 0 for an empty vector. Rows that an
// earlier, longer call left behind are not cleared.
void RegisterCrew(const std::vector<const StoredCrewBook*>& crew) {
    sheet::Book& reg = shell::CrewBook();
    int r = 3;
    for (const StoredCrewBook* c : crew) {
        reg.SetTextSRC(1, r, 1, c->lastName);
        reg.SetTextSRC(1, r, 2, c->firstName);
        reg.SetTextSRC(1, r, 3, c->rank);
        reg.SetNumberSRC(1, r, 7, c->watchkeeper);
        reg.SetNumberSRC(1, r, 10, c->rankOrder);
        reg.SetTextSRC(1, r, 11, c->crewId);
        ++r;
    }
    reg.SetNumberSRC(1, 1, 15, r - 3);
}

} // namespace reporttest
