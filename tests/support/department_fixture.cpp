/*
 * Builds a test department: a standard crew with day plans, each written member's three-year
 * workbook, a crew register in a started program, and the workbook files in the calcs folder. A
 * book is built by reading the template, laying out its calendar, writing the planned days into a
 * DayBook grid and running the month checks there, then copying the day rows and writing the
 * header. buildDepartment builds every book before start-up, because building one resets the
 * program state. It then fills and saves the register and writes each book under the path that
 * state gives. Built books are cached in one temporary folder for the whole process, keyed by
 * bookKey and the locale's list separator.
 */
#include "department_fixture.h"

#include "lib/dates.h"
#include "lib/locale_info.h"
#include "sheet/book.h"
#include "shell/crew_list.h"
#include "shell/crew_register.h"
#include "shell/crew_register_layout.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/input_formulas.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace depttest {

using namespace workhours;
using workhours::testing::DayBook;

// A default entry is Unrecorded, with dutyNo 1 and seaPort 0.
DayEntry Unrecorded() {
    return {};
}

// Only the kind, the marks and the sea/port flag are set; dutyNo keeps its default of 1.
DayEntry Worked(const HourMarks& marks, int seaPort) {
    DayEntry e;
    e.kind = DayEntry::Kind::Worked;
    e.marks = marks;
    e.seaPort = seaPort;
    return e;
}

DayEntry FullRestDay() {
    DayEntry e;
    e.kind = DayEntry::Kind::FullRest;
    return e;
}

namespace {

// 00-04 and 12-16 on watch: 16 hours of rest in two periods of eight.
const HourMarks kWatch = WorkDuring({{0, 4}, {12, 16}});

// The tests run in order, but no two breach cases share a day. Rest10 is 5 March, Periods covers
// 11 and 12 March, the Rest77 week covers 14 to 20 March, and then come 24 and 28 March. Every
// other day from 1 January to 30 June 2019 is a watch day.
DayEntry SmithDay(const QDate& d) {
    if (d < QDate(2019, 1, 1) || d > QDate(2019, 6, 30))
        return Unrecorded();
    // 4 h plus 5.5 h gives 9.5 h of rest.
    if (d == BreachDay::Rest10)
        return Worked(RestDuring({{0, 4}, {18.5, 24}}));
    // Two days of rest in two periods of five hours: ten hours, but no period of six.
    if (d == BreachDay::Periods || d == BreachDay::Periods.addDays(-1))
        return Worked(RestDuring({{0, 5}, {12, 17}}));
    // Seven days of 10.5 hours of rest in two periods: each day passes, the week does not.
    if (d > BreachDay::Rest77.addDays(-7) && d <= BreachDay::Rest77)
        return Worked(RestDuring({{0, 6}, {19.5, 24}}));
    if (d == BreachDay::FullRest)
        return FullRestDay();
    if (d == BreachDay::Unrecorded)
        return Unrecorded();
    return Worked(kWatch);
}

// Day work every day of March 2019. From the 21st the day is in port: on 20 March day() > 20 is
// false, so seaPort is 0, and on 21 March it is 1.
DayEntry JonesDay(const QDate& d) {
    if (d.year() != 2019 || d.month() != 3)
        return Unrecorded();
    return Worked(WorkDuring({{8, 12}, {13, 17}}), d.day() > 20 ? 1 : 0);
}

// Watch days from 1 April to 31 May 2020, nothing recorded outside them.
DayEntry GreenDay(const QDate& d) {
    if (d < QDate(2020, 4, 1) || d > QDate(2020, 5, 31))
        return Unrecorded();
    return Worked(kWatch);
}

// Adds the sign-on time to the date serial as a fraction of a day. The default 12:00 is 43200000
// ms, which adds 0.5.
double CrewKey(const CrewSpec& spec) {
    return lib::DateSerial(spec.signOn.year(), spec.signOn.month(), spec.signOn.day()) +
           spec.signOnTime.msecsSinceStartOfDay() / 86400000.0;
}

// Writes the recorded days of the plan into the input grid and runs the input table's month
// check over every month from the first recorded one to the last, in order.
void RecordDays(DayBook& days, const DayPlan& plan) {
    // While lastMonth < firstMonth nothing has been recorded yet, so the first recorded day sets
    // firstMonth.
    int firstMonth = 0, lastMonth = -1; // months counted from the book's first January
    // m runs over every month of the book, from January of firstYear.
    for (int m = 0; m < 12 * kBookYears; ++m) {
        const int year = days.firstYear + m / 12, month = m % 12 + 1;
        for (int d = 1; d <= QDate(year, month, 1).daysInMonth(); ++d) {
            // An empty plan yields an Unrecorded entry for every day, so no month check runs.
            const DayEntry e = plan ? plan(QDate(year, month, d)) : DayEntry{};
            const int row = days.row(year, month, d);
            if (e.kind == DayEntry::Kind::Unrecorded)
                continue;
            // A full rest day gets no marks and no sea/port value.
            if (e.kind == DayEntry::Kind::FullRest) {
                days.setFullRestDay(row);
            } else {
                days.setDay(row, e.marks);
                days.grid.SetNumberSRC(kSheet, row, col::SeaPort, e.seaPort);
            }
            // DutyNo is written on every recorded day and on no other. CopyDays relies on this to
            // tell which rows were recorded.
            days.grid.SetNumberSRC(kSheet, row, col::DutyNo, e.dutyNo);
            if (lastMonth < firstMonth)
                firstMonth = m;
            lastMonth = m;
        }
    }
    // For SMITH, the recorded months are m = 0 to 5, so the check runs from 2019-1 to 2019-6.
    if (lastMonth >= firstMonth)
        days.checkMonths(days.firstYear + firstMonth / 12, firstMonth % 12 + 1,
                         days.firstYear + lastMonth / 12, lastMonth % 12 + 1);
}

// Copies the day rows of the grid into the crew workbook as the input table saves a month:
// numbers and texts by kind, empty cells left out.
void CopyDays(const sheet::Book& grid, sheet::Book& book) {
    // Only these column spans are copied; the template's other cells stay as read.
    static const std::pair<int, int> kSpans[] = {{2, 59}, {72, 78}, {92, 102}};
    for (int row = kFirstDayRow; row <= kLastDayRow; ++row) {
        // Rows whose DutyNo cell has type 0 are skipped. RecordDays sets that cell only on
        // recorded days.
        if (grid.TypeSRC(kSheet, row, col::DutyNo) == 0)
            continue;
        for (const auto& [from, to] : kSpans) {
            for (int c = from; c <= to; ++c) {
                const sheet::Value v = grid.value(kSheet, row, c);
                // Numbers are narrowed to float as they are written.
                if (v.isNumber())
                    book.SetNumberSRC(kSheet, row, c, float(v.number));
                else if (!grid.TextSRC(kSheet, row, c).isEmpty())
                    book.SetTextSRC(kSheet, row, c, grid.TextSRC(kSheet, row, c));
            }
        }
    }
}

// Fills the book's header. The sign-on date goes in as a whole-day serial, without the time that
// CrewKey adds.
void WriteHeader(const CrewSpec& spec, const QString& crewId, int rankOrder, sheet::Book& book) {
    book.SetTextSRC(kSheet, hdr::LastNameRow, hdr::LastNameCol, spec.lastName);
    book.SetTextSRC(kSheet, hdr::FirstNameRow, hdr::FirstNameCol, spec.firstName);
    book.SetTextSRC(kSheet, hdr::RankRow, hdr::RankCol, spec.rank);
    book.SetNumberSRC(kSheet, hdr::RankOrderRow, hdr::RankOrderCol, rankOrder);
    book.SetTextSRC(kSheet, hdr::CrewIdRow, hdr::CrewIdCol, crewId);
    book.SetTextSRC(kSheet, hdr::NationalityRow, hdr::NationalityCol, spec.nationality);
    book.SetTextSRC(kSheet, hdr::PassportRow, hdr::PassportCol, spec.bookNo);
    book.SetNumberSRC(kSheet, hdr::SignOnRow, hdr::SignOnCol,
                      lib::DateSerial(spec.signOn.year(), spec.signOn.month(), spec.signOn.day()));
    book.SetNumberSRC(kSheet, hdr::WatchkeeperRow, hdr::WatchkeeperCol, spec.watchKeeper ? 1 : 0);
}

// The member's three-year book, laid out from the crew workbook template as a new book is.
std::unique_ptr<sheet::Book> BuildCrewBook(const CrewSpec& spec, const QString& crewId,
                                           int rankOrder, const QString& workDatTemplate) {
    // The template is read first, and a cached book read next replaces it.
    auto book = std::make_unique<sheet::Book>();
    book->Read(workDatTemplate);
    // Checking three years of days takes a while: a book already built in this process is
    // read back instead.
    // Kept apart for each list separator: a test in another locale builds its books in it.
    static QTemporaryDir built;
    const QString cached = built.path() + u'/' + spec.bookKey + u'-' +
                           QString::number(lib::Locale().listSep.front().unicode()) +
                           QStringLiteral(".vts");
    // With an empty bookKey, the book is always built and never cached.
    if (!spec.bookKey.isEmpty() && QFile::exists(cached)) {
        book->Read(cached);
        return book;
    }
    const int firstYear = spec.signOn.year();
    BuildWorkBookCalendar(*book, firstYear);
    book->SetNumberSRC(kSheet, 1, col::BookFirstYear, firstYear);
    {
        // The day book starts and leaves the program state fresh: this runs before start-up.
        DayBook days(firstYear, true);
        RecordDays(days, spec.days);
        CopyDays(days.grid, *book);
    }
    // The window rows every saved book carries: the viewer's checks start from them.
    SetBookWindowRows(*book, firstYear);
    WriteHeader(spec, crewId, rankOrder, *book);
    // The finished book is cached, header included.
    if (!spec.bookKey.isEmpty())
        book->Write(cached, sheet::kFileTypeOwn);
    return book;
}

} // namespace

// Each member's bookKey is "standard-" plus the last name. BROWN and WHITE have an empty day plan.
std::vector<CrewSpec> StandardCrew() {
    auto person = [](const char* last, const char* first, const char* rank, const char* nation,
                     const char* bookNo, QDate signOn, bool watch, CrewSpec::Books books,
                     DayPlan days) {
        CrewSpec c;
        c.lastName = QString::fromLatin1(last);
        c.firstName = QString::fromLatin1(first);
        c.rank = QString::fromLatin1(rank);
        c.nationality = QString::fromLatin1(nation);
        c.bookNo = QString::fromLatin1(bookNo);
        c.signOn = signOn;
        c.watchKeeper = watch;
        c.books = books;
        c.days = std::move(days);
        c.bookKey = QStringLiteral("standard-") + c.lastName;
        return c;
    };
    using B = CrewSpec::Books;
    return {
        person("SMITH", "JOHN", "MASTER", "BRITISH", "SB1001", {2019, 1, 2}, true, B::Written,
               SmithDay),
        person("JONES", "MARY", "CH.OFFICER", "IRISH", "SB1002", {2019, 2, 10}, false, B::Written,
               JonesDay),
        person("BROWN", "PAUL", "BOSUN", "MALTESE", "SB1003", {2019, 3, 1}, false, B::None, {}),
        person("GREEN", "ANNA", "A.B.", "GREEK", "SB1004", {2020, 4, 1}, true, B::Written,
               GreenDay),
        person("WHITE", "OLEG", "OILER", "LATVIAN", "SB1005", {2019, 1, 15}, false, B::Damaged, {}),
    };
}

// The order matters: books are built, the program is started, the register is written and saved,
// and then the book files are written. Any failed ASSERT returns from this method, and the later
// steps are skipped.
void DepartmentTest::buildDepartment(const std::vector<CrewSpec>& crew) {
    crew_ = crew;
    // Books first: building one resets the program state.
    std::vector<std::unique_ptr<sheet::Book>> books;
    // books[i-1] belongs to member i, and it is null unless that member's books are Written.
    for (int i = 1; i <= crewCount(); ++i) {
        books.push_back(member(i).books == CrewSpec::Books::Written
                            ? BuildCrewBook(member(i), crewId(i), i,
                                            formsPath() + QStringLiteral("QWorkDat.vts"))
                            : nullptr);
    }

    lib::MessageScript quiet;
    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    sheet::Book& reg = shell::CrewBook();
    for (int i = 1; i <= crewCount(); ++i) {
        const CrewSpec& c = member(i);
        // Register rows follow member order from FirstCrewRow, and the rank order is the member's
        // index from 1.
        const int row = shell::crewreg::FirstCrewRow + i - 1;
        using namespace shell;
        reg.SetTextSRC(crewreg::Sheet, row, crewcol::LastName, c.lastName);
        reg.SetTextSRC(crewreg::Sheet, row, crewcol::FirstName, c.firstName);
        reg.SetTextSRC(crewreg::Sheet, row, crewcol::Rank, c.rank);
        reg.SetTextSRC(crewreg::Sheet, row, crewcol::Nationality, c.nationality);
        reg.SetTextSRC(crewreg::Sheet, row, crewcol::BookOrPassportNo, c.bookNo);
        // For SMITH this writes 02/01/2019.
        reg.SetTextSRC(crewreg::Sheet, row, crewcol::SignOnDate,
                       c.signOn.toString(QStringLiteral("dd/MM/yyyy")));
        reg.SetNumberSRC(crewreg::Sheet, row, crewcol::WatchKeeper, c.watchKeeper ? 1 : 0);
        reg.SetNumberSRC(crewreg::Sheet, row, crewcol::SignOnSerial,
                         lib::DateSerial(c.signOn.year(), c.signOn.month(), c.signOn.day()));
        reg.SetNumberSRC(crewreg::Sheet, row, crewcol::RankOrder, i);
        reg.SetTextSRC(crewreg::Sheet, row, crewcol::CrewId, crewId(i));
        // The formulas use the register book's own list separator.
        WriteCrewRowFormulas(reg, crewreg::Sheet, row, reg.locale().listSeparator);
    }
    ASSERT_TRUE(shell::SaveCrewDataBook());
    shell::LoadCrewList();

    // The files are written after start-up, because calcFile takes its folder from the program
    // state.
    for (int i = 1; i <= crewCount(); ++i) {
        if (member(i).books == CrewSpec::Books::Written) {
            books[std::size_t(i - 1)]->Write(calcFile(i), sheet::kFileTypeOwn);
        } else if (member(i).books == CrewSpec::Books::Damaged) {
            // A damaged book is a plain text file. A member with Books::None gets no file at all.
            QFile file(calcFile(i));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("this is no crew workbook");
        }
    }
}

// The crew id comes from the sign-on date and time, as CrewKey combines them.
QString DepartmentTest::crewId(int i) const {
    return shell::CrewIdText(CrewKey(member(i)));
}

QString DepartmentTest::calcFileName(int i) const {
    return shell::MakeCrewCalcFileName(member(i).lastName, crewId(i));
}

QString DepartmentTest::calcFile(int i) const {
    return shell::state().CalcPath + calcFileName(i);
}

// The row is counted from the member's first book year, which is his sign-on year.
int DepartmentTest::dayRow(int i, const QDate& day) const {
    return DayRowOf(firstYear(i), day.year(), day.month(), day.day());
}

QString DepartmentTest::registerFile() const {
    return shell::state().DataPath + shell::state().CrewFileName;
}

} // namespace depttest
