/*
 * Builds the report tests' world by hand: a fixed clock, register rows in the crew book, and crew
 * workbooks holding only the cells the reports read, plus a way to catch a print as a PDF together
 * with how each drawn text fits. addCrew runs the steps in the order they need: the register row
 * first, because it fills an empty crew id that the calc file name is built from, then the book,
 * then its file in the calc folder. Tests that need days build a book with makeBook, fill it with
 * setDay and setMonthTotals, and then call saveBook. registerRows_ counts the rows written, so
 * each new member takes the next register row.
 */
#include "report_fixture.h"

#include "lib/clock.h"
#include "lib/dates.h"
#include "sheet/view/print_book.h"
#include "shell/crew_list.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_layout.h"

#include <QDateTime>
#include <QPrinter>

namespace reporttest {

using namespace workhours;

// The hook makes the program's print write a PDF at pdfPath and carry on (it returns true), and
// the fits pointer collects the fit of each text drawn while print runs.
std::vector<sheet::CellTextFit> PrintFits(const QString& pdfPath,
                                          const std::function<void()>& print) {
    std::vector<sheet::CellTextFit> fits;
    sheet::setPrintHookForTests([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return true;
    });
    sheet::setPrintFitsForTests(&fits);
    print();
    // Both are cleared after print: fits is local and would dangle once this returns, and any
    // later print would still go to this PDF.
    sheet::setPrintFitsForTests(nullptr);
    sheet::setPrintHookForTests({});
    return fits;
}

// Keeps only the fits that are not whole; for example, a cut text SMITH in row 5, column 2 gives
// "R5C2: SMITH".
QStringList CutTexts(const std::vector<sheet::CellTextFit>& fits) {
    QStringList cuts;
    for (const sheet::CellTextFit& fit : fits)
        if (!fit.whole())
            cuts << QStringLiteral("R%1C%2: %3").arg(fit.row).arg(fit.col).arg(fit.text);
    return cuts;
}

void ReportTest::SetUp() {
    ShellTest::SetUp();
    // The clock is fixed before startUp, so the program starts on today(), 15 March 2020 at 10:30.
    lib::SetClockForTests(QDateTime(today(), QTime(10, 30)));
    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    // Each test's members start again at register row 3.
    registerRows_ = 0;
}

void ReportTest::TearDown() {
    lib::ResetClockForTests();
    ShellTest::TearDown();
}

QString ReportTest::addToRegister(Crew& crew) {
    sheet::Book& reg = shell::CrewBook();
    // Rows run from 3 on: the first member takes row 3, the second row 4.
    const int row = 3 + registerRows_++;
    if (crew.id.isEmpty()) {
        const int serial = lib::DateSerial(crew.firstYear, 3, 1);
        // An empty id becomes the date serial of 1 March of the first year followed by the row in
        // five digits; for example, row 3 appends "00003".
        crew.id = QString::number(serial) + QStringLiteral("%1").arg(row, 5, 10, QLatin1Char('0'));
    }
    reg.SetTextSRC(1, row, 1, crew.last);
    reg.SetTextSRC(1, row, 2, crew.first);
    reg.SetTextSRC(1, row, 3, crew.rank);
    reg.SetNumberSRC(1, row, 7, crew.watchkeeper);
    reg.SetNumberSRC(1, row, 10, crew.rankOrder);
    reg.SetTextSRC(1, row, 11, crew.id);
    // Dividing by 100000 moves the five row digits behind the decimal point, leaving the date
    // serial as the whole part.
    reg.SetNumberSRC(1, row, 8, crew.id.toDouble() / 100000.0); // the key the crew list reads
    if (reg.TypeSRC(1, 1, 15) >= 0) // no count formula: keep the count by hand
        reg.SetNumberSRC(1, 1, 15, registerRows_);
    // The crew list is reloaded last, so it sees the row just written.
    shell::LoadCrewList();
    return crew.id;
}

QString ReportTest::calcName(const Crew& crew) const {
    return shell::MakeCrewCalcFileName(crew.last, crew.id);
}

void ReportTest::makeBook(const Crew& crew, sheet::Book& book) const {
    // Only the cells the reports read: a whole laid-out book costs the tests too much time.
    book.SetNumberSRC(kSheet, 1, col::YearMark, 1);
    // Besides row 1, each of the kBookYears year blocks gets a year mark on the row of its first
    // month.
    for (int y = 0; y < kBookYears; ++y)
        book.SetNumberSRC(kSheet, MonthBlockRow(y, 1), col::YearMark, 1);
    book.SetNumberSRC(kSheet, 1, col::BookFirstYear, crew.firstYear);
    book.SetTextSRC(kSheet, hdr::LastNameRow, hdr::LastNameCol, crew.last);
    book.SetTextSRC(kSheet, hdr::FirstNameRow, hdr::FirstNameCol, crew.first);
    book.SetTextSRC(kSheet, hdr::RankRow, hdr::RankCol, crew.rank);
    book.SetNumberSRC(kSheet, hdr::RankOrderRow, hdr::RankOrderCol, crew.rankOrder);
    book.SetTextSRC(kSheet, hdr::CrewIdRow, hdr::CrewIdCol, crew.id);
    book.SetNumberSRC(kSheet, hdr::WatchkeeperRow, hdr::WatchkeeperCol, crew.watchkeeper);
}

void ReportTest::saveBook(const sheet::Book& book, const QString& fileName) const {
    // fileName is joined to calcPath() as given, so it must carry no folder.
    writeBook(book, calcPath() + fileName);
}

QString ReportTest::addCrew(Crew& crew) {
    // The register comes first: it fills an empty crew.id, which calcName and the book's header
    // both use.
    addToRegister(crew);
    const QString name = calcName(crew);
    sheet::Book book;
    makeBook(crew, book);
    saveBook(book, name);
    return name;
}

void ReportTest::setMonthTotals(sheet::Book& book, int firstYear, int year, int month,
                                const MonthTotals& t) {
    // The totals sit on the row of day 1 of the month; a month with data whose RestHrs cell has
    // type 0 is given 24 there.
    const int row = DayRowOf(firstYear, year, month, 1);
    // Totals come from recorded days: a month with data holds at least one.
    if (t.hasData > 0 && book.TypeSRC(kSheet, row, col::RestHrs) == 0)
        book.SetNumberSRC(kSheet, row, col::RestHrs, 24);
    book.SetNumberSRC(kSheet, row, col::MonthHasData, t.hasData);
    book.SetNumberSRC(kSheet, row, col::MonthRestTotal, t.rest);
    book.SetNumberSRC(kSheet, row, col::MonthWorkTotal, t.work);
    // Six flag counts are written, from MonthFlagCountFirst onward.
    for (int i = 0; i < 6; ++i)
        book.SetNumberSRC(kSheet, row, col::MonthFlagCountFirst + i, t.flags[i]);
    book.SetNumberSRC(kSheet, row, col::MonthPeriodErrors, t.periodErrors);
    book.SetNumberSRC(kSheet, row, col::MonthOpa90Breaches, t.opa90Errors);
}

void ReportTest::setDay(sheet::Book& book, int firstYear, const QDate& day, const char* marks,
                        double work, double rest, const QString& remark) {
    const int row = DayRowOf(firstYear, day.year(), day.month(), day.day());
    book.SetTextSRC(kSheet, row, col::DayDate, day.toString(QStringLiteral("dd/MM/yyyy")));
    // marks must hold at least kHalfHours characters; any character other than 'X' writes an empty
    // text, so '.' clears the cell.
    for (int i = 0; i < kHalfHours; ++i) {
        if (marks[i] == 'X')
            book.SetTextSRC(kSheet, row, col::FirstHalfHour + i, QStringLiteral("X"));
        else
            book.SetTextSRC(kSheet, row, col::FirstHalfHour + i, QString());
    }
    book.SetNumberSRC(kSheet, row, col::DutyNo, 1);
    book.SetNumberSRC(kSheet, row, col::WorkHrs, work);
    book.SetNumberSRC(kSheet, row, col::RestHrs, rest);
    // An empty remark writes nothing, leaving whatever the cell held before.
    if (!remark.isEmpty())
        book.SetTextSRC(kSheet, row, col::DayRemarks, remark);
}

} // namespace reporttest
