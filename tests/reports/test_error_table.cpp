// The non-conformance table: day results and N/C marks, the N/C count and verdict, the
// report cover, and how missing, damaged and out-of-range crew files are handled.
#include "dept_fixture.h"
#include "office_pdf.h"

#include "lib/dates.h"
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "reports/cover/report_cover.h"
#include "reports/crew_files/crew_file_list.h"
#include "reports/nonconformance/error_processing.h"
#include "reports/nonconformance/error_report.h"
#include "reports/nonconformance/error_table_context.h"
#include "reports/nonconformance/error_table_layout.h"
#include "reports/nonconformance/error_templates.h"
#include "reports/nonconformance/month_errors.h"
#include "reports/unread_crew_files.h"
#include "sheet/book.h"
#include "sheet/view/print_book.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "workhours/book_layout.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace reporttest {
namespace {

namespace wh = workhours::col;
namespace et = reports::errtable::col;
using reports::errtable::BlockBase;

struct ErrorTable {
    sheet::Book table, reader, list;
    reports::ErrorTableContext ctx{table, reader, list};
    int listed = 0;

    ErrorTable() {
        table.Read(shell::state().FormsPath + QStringLiteral("QWrkErrorsXL.vts"));
        reports::LoadReportTemplate(ctx);
    }
    void add(const StoredCrewBook& crew, bool save = true) {
        if (save)
            crew.save();
        ListCrew(list, ++listed, crew);
        SetListedCount(list, listed);
    }
    int row(int i, int day) const { return BlockBase(i) + 11 + day; }
    QString text(int i, int day, int col) const { return table.TextSRC(1, row(i, day), col); }
    double num(int i, int day, int col) const { return table.NumberSRC(1, row(i, day), col); }
    int type(int i, int day, int col) const { return table.TypeSRC(1, row(i, day), col); }
    QString header(int i, int r, int c) const { return table.TextSRC(1, BlockBase(i) + r, c); }
    double ncTotal(int i) const { return table.NumberSRC(1, BlockBase(i) + 46, et::NcTotal); }
};

class ErrorTableTest : public DeptReportTest {};

// One crew member, March 2024, a day per case.
struct MarkCase {
    const char* what;
    int day;
    double longest, second, third; // -1: the cell left empty
    const char* mark1;
    const char* mark2;
    const char* mark3;
    bool nc;                  // the day's N/C mark, as the checks leave it
    bool exception24 = false; // a 24-hour exception applied
};

const MarkCase kMarkCases[] = {
    {"limits exactly met", 1, 6, 4, 0, "6.0", "4.0", "", false},
    {"longest under 6", 2, 5.5, 4, 0, "5.5 N/C", "4.0", "", true},
    {"7 + 2 does not make 10", 3, 7, 2, 0, "7.0", "2.0 N/C", "", true},
    {"8 + 2 makes 10", 4, 8, 2, 0, "8.0", "2.0", "", false},
    {"third after 7 and 2", 5, 7, 2, 1, "7.0", "2.0 N/C", "1.0 N/C", true},
    {"third after 8 and 2", 6, 8, 2, 1, "8.0", "2.0", "1.0", false},
    {"24 hours in one period", 7, 24, 0, 0, "24.0", "", "", false},
    {"longest period empty", 8, -1, -1, -1, "0.0 N/C", "", "", true},
    {"6 + 3.5, two longest under 10", 9, 6, 3.5, 0, "6.0", "3.5 N/C", "", true},
    // Within a 24-hour exception's limits the day has no N/C mark: no period is marked.
    {"6 + 2 + 2 under an exception", 10, 6, 2, 2, "6.0", "2.0", "2.0", false, true},
};

void PutCase(StoredCrewBook& crew, const MarkCase& c) {
    crew.set(2024, 3, c.day, wh::WorkHrs, 10);
    crew.set(2024, 3, c.day, wh::RestHrs, 14);
    if (c.longest >= 0)
        crew.set(2024, 3, c.day, wh::PeriodLongest, c.longest);
    if (c.second >= 0)
        crew.set(2024, 3, c.day, wh::PeriodSecond, c.second);
    if (c.third >= 0)
        crew.set(2024, 3, c.day, wh::PeriodThird, c.third);
    if (c.nc)
        crew.set(2024, 3, c.day, wh::PeriodsNonConform, 1);
    if (c.exception24)
        crew.set(2024, 3, c.day, wh::Exc24Flag, 1);
}

void CheckMarks(const ErrorTable& t, const QString& dec) {
    for (const MarkCase& c : kMarkCases) {
        SCOPED_TRACE(c.what);
        auto local = [&](const char* text) { return QString::fromLatin1(text).replace('.', dec); };
        EXPECT_EQ(t.text(1, c.day, et::LongestMark), local(c.mark1));
        EXPECT_EQ(t.text(1, c.day, et::SecondMark), local(c.mark2));
        EXPECT_EQ(t.text(1, c.day, et::ThirdMark), local(c.mark3));
        EXPECT_EQ(t.num(1, c.day, et::DayNc), c.nc ? 1 : 0);
    }
}

TEST_F(ErrorTableTest, MarksFollowTheLimitsInEitherDecimalSeparator) {
    for (const char* locale : {"en_GB", "de_DE"}) {
        SCOPED_TRACE(locale);
        lib::UseLocale(QString::fromLatin1(locale));
        StoredCrewBook crew("Adler", "Tom", "MASTER", "0000000001", 2024);
        for (const MarkCase& c : kMarkCases)
            PutCase(crew, c);
        ErrorTable t;
        t.add(crew);
        ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
        CheckMarks(t, lib::Locale().decimalSep);
        int expected = 0;
        for (const MarkCase& c : kMarkCases)
            expected += c.nc;
        EXPECT_EQ(t.ctx.NcCount, expected);
        EXPECT_EQ(t.ncTotal(1), expected);
        // The case with the empty longest period still shows its number.
        EXPECT_EQ(t.type(1, 8, et::Longest), 1);
        EXPECT_EQ(t.num(1, 8, et::Longest), 0);
    }
}

TEST_F(ErrorTableTest, DayResultsFlagsExceptionsAndOpa90) {
    StoredCrewBook crew("Berg", "Ola", "AB", "0000000002", 2023, 1);
    const int y = 2024, m = 3;
    crew.recordDay(y, m, 1, 14, 8, 6);
    crew.set(y, m, 1, wh::Exc24Flag, 1);
    crew.set(y, m, 1, wh::Exc7DFlag, 2);
    crew.set(y, m, 1, wh::Opa90Rest, 36);
    crew.recordDay(y, m, 2, 14, 8, 6);
    crew.set(y, m, 2, wh::Opa90Rest, 35.5);
    // Worked round the clock: rest 0 is a recorded day with its breaches.
    crew.set(y, m, 3, wh::WorkHrs, 24);
    crew.set(y, m, 3, wh::RestHrs, 0);
    crew.set(y, m, 3, wh::FlagRest10, 1);
    crew.set(y, m, 3, wh::FlagWork14, 1);
    crew.set(y, m, 3, wh::PeriodsNonConform, 1);
    // Text in the workbook is copied as it stands and gets no mark.
    crew.recordDay(y, m, 4, 14, 8, 6);
    crew.setText(y, m, 4, wh::PeriodLongest, QStringLiteral("n/a"));
    crew.setText(y, m, 4, wh::FlagRest77, QStringLiteral("1"));
    // Each breach flag on a day of its own.
    for (int f = 0; f < 6; ++f) {
        crew.recordDay(y, m, 10 + f, 14, 8, 6);
        crew.set(y, m, 10 + f, wh::FlagRest6 + f, 1);
    }
    // Its six days before all recorded: its seven-day figure is copied as stored.
    for (int d = 16; d <= 20; ++d)
        crew.recordDay(y, m, d, 14, 8, 6);
    crew.set(y, m, 20, wh::Rest7Days, -3);

    for (int opa : {1, 0}) {
        SCOPED_TRACE(opa);
        shell::state().Opa90Mode = opa;
        ErrorTable t;
        t.add(crew);
        ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
        EXPECT_EQ(t.header(1, 2, 3), "Berg");
        EXPECT_EQ(t.header(1, 3, 3), "Ola");
        EXPECT_EQ(t.header(1, 2, 12), "AB");
        EXPECT_EQ(t.header(1, 3, 13), "YES");

        EXPECT_EQ(t.text(1, 1, et::Date), "01/03/2024");
        EXPECT_EQ(t.num(1, 1, et::WorkHrs), 10);
        EXPECT_EQ(t.num(1, 1, et::RestHrs), 14);
        EXPECT_EQ(t.num(1, 1, et::Rest7Days), 98);
        EXPECT_EQ(t.text(1, 1, et::Exc24Mark), "X");
        EXPECT_EQ(t.text(1, 1, et::Exc7DMark), "X");
        EXPECT_EQ(t.num(1, 1, et::Exc7DFlag), 2);
        EXPECT_EQ(t.num(1, 1, et::Opa90Rest), 36);
        EXPECT_EQ(t.num(1, 2, et::Opa90Rest), 35.5);
        EXPECT_EQ(t.text(1, 1, et::Opa90Mark), opa ? "OK" : "");
        EXPECT_EQ(t.text(1, 2, et::Opa90Mark), opa ? "35.5 N/C" : "");

        EXPECT_EQ(t.type(1, 3, et::RestHrs), 1);
        EXPECT_EQ(t.num(1, 3, et::WorkHrs), 24);
        EXPECT_EQ(t.text(1, 3, et::LongestMark), "0.0 N/C");
        EXPECT_EQ(t.num(1, 3, et::DayNc), 1);

        EXPECT_EQ(t.text(1, 4, et::Longest), "n/a");
        EXPECT_EQ(t.text(1, 4, et::LongestMark), "");
        EXPECT_EQ(t.text(1, 4, 26), "1");
        EXPECT_EQ(t.num(1, 4, et::DayNc), 0);

        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(t.num(1, 10 + f, 22 + f), 1) << f;
        EXPECT_EQ(t.num(1, 20, et::Rest7Days), -3);
        // An unrecorded day shows only its date; the 31st of March is a real day.
        EXPECT_EQ(t.text(1, 31, et::Date), "31/03/2024");
        EXPECT_EQ(t.type(1, 31, et::RestHrs), 0);
        EXPECT_EQ(t.type(1, 31, et::LongestMark), 0);

        // Days 2 (OPA 90, mode on only), 3 and 10-15.
        EXPECT_EQ(t.ctx.NcCount, 1 + 6 + opa);
        EXPECT_EQ(t.ctx.FocusRow, 12);
    }
}

TEST_F(ErrorTableTest, ShortMonthLeavesItsSpareRowsEmpty) {
    setPeriod(2023, 2);
    StoredCrewBook crew("Cole", "Ann", "OS", "0000000003", 2023);
    crew.recordDay(2023, 2, 1, 14, 8, 6);
    ErrorTable t;
    t.add(crew);
    ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
    EXPECT_EQ(t.text(1, 28, et::Date), "28/02/2023");
    for (int d = 29; d <= 31; ++d)
        EXPECT_EQ(t.type(1, d, et::Date), 0) << d;
}

TEST_F(ErrorTableTest, VerdictAndCoverFollowTheCount) {
    StoredCrewBook good("Dahl", "Eva", "2/O", "0000000004", 2024);
    good.recordDay(2024, 3, 1, 14, 8, 6);
    StoredCrewBook bad("Egan", "Max", "3/O", "0000000005", 2024);
    bad.recordDay(2024, 3, 1, 9, 5, 4);
    bad.set(2024, 3, 1, wh::FlagRest10, 1);
    bad.recordDay(2024, 4, 1, 14, 8, 6);

    struct Case {
        const char* what;
        bool withBad;
        const char* verdict;
        sheet::Bgr colour;
    };
    for (const Case& c : {Case{"compliant", false, "C O M P L Y", sheet::bgr(0, 0, 255)},
                          Case{"breach", true, "NOT  C O M P L Y", sheet::bgr(255, 0, 0)}}) {
        SCOPED_TRACE(c.what);
        ErrorTable t;
        t.add(good);
        if (c.withBad)
            t.add(bad);
        ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
        using namespace reports::cover;
        EXPECT_EQ(t.ctx.f4.TextSRC(1, kVerdictRow, kVerdictCol), c.verdict);
        EXPECT_EQ(t.ctx.f4.CellStyle(1, kVerdictRow, kVerdictCol).font.color, c.colour);
        EXPECT_EQ(t.ctx.f4.TextSRC(1, kDeptRow, kDeptCol), "DECK DEPARTMENT");
        EXPECT_EQ(t.ctx.f4.TextSRC(1, kShipRow, kShipCol), "MV  NORTH STAR");
        EXPECT_EQ(t.ctx.f4.NumberSRC(1, kImoRow, kImoCol), 9123456);
        EXPECT_EQ(t.ctx.f4.TextSRC(1, kMonthRow, kMonthCol), "MARCH");
        EXPECT_EQ(t.ctx.f4.NumberSRC(1, kYearRow, kYearCol), 2024);
        EXPECT_EQ(t.ctx.f4.TextSRC(1, kMasterRow, kMasterCol), "J. Harlow");
        EXPECT_EQ(t.ctx.f4.TextSRC(1, kMonthEndRow, kMonthEndCol), "31/03/2024");
        EXPECT_EQ(t.ctx.ErrorReportName,
                  shell::state().ShipFileTag + QStringLiteral("- Error -05_MARCH_2024.xls"));
    }

    // A compliant Start after a non-compliant one says so.
    ErrorTable t;
    t.add(bad);
    ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
    EXPECT_EQ(t.ctx.NcCount, 1);
    setPeriod(2024, 4);
    ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
    EXPECT_EQ(t.ctx.NcCount, 0);
    EXPECT_EQ(t.ctx.f4.TextSRC(1, 43, 5), "C O M P L Y");
    EXPECT_EQ(t.ctx.ErrorReportName,
              shell::state().ShipFileTag + QStringLiteral("- Error -05_APRIL_2024.xls"));
}

TEST_F(ErrorTableTest, FebruaryCoverDateHasTheMonthsRealLength) {
    struct Case {
        const char* locale;
        int year;
        const char* date;
    };
    for (const Case& c : {Case{"en_GB", 2024, "29/02/2024"}, Case{"en_US", 2024, "02/29/2024"},
                          Case{"en_GB", 2023, "28/02/2023"}, Case{"de_DE", 2024, "29.02.2024"},
                          Case{"ar_EG", 2024, "29/02/2024"}}) {
        SCOPED_TRACE(c.locale);
        lib::UseLocale(QString::fromLatin1(c.locale));
        setPeriod(c.year, 2);
        StoredCrewBook crew("Falk", "Ida", "AB", "0000000006", 2023);
        crew.recordDay(c.year, 2, 1, 14, 8, 6);
        ErrorTable t;
        t.add(crew);
        ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
        EXPECT_EQ(t.ctx.f4.TextSRC(1, 27, 5), c.date);
    }
}

// ar_EG parts its dates with an invisible direction mark: the printed report shows "/" between
// day, month and year, on its cover and on its days.
TEST_F(ErrorTableTest, PrintedUnderArabicTheDatesKeepVisibleSeparators) {
    if (!reporttest::OutsideCheckersRun())
        GTEST_SKIP() << "the printed pages are read back by pdftotext";
    lib::UseLocale(QStringLiteral("ar_EG"));
    setPeriod(2024, 2);
    StoredCrewBook crew("Falk", "Ida", "AB", "0000000006", 2023);
    crew.recordDay(2024, 2, 1, 14, 8, 6);
    ErrorTable t;
    t.add(crew);
    ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
    EXPECT_EQ(t.ctx.f4.TextSRC(1, 27, 5), "29/02/2024");
    EXPECT_EQ(t.text(1, 1, et::Date), "01/02/2024");

    // The cover, then the table of the days.
    QStringList pages;
    for (sheet::Book* book : {&t.ctx.f4, &t.table}) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        sheet::setPrintHookForTests([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        sheet::PrintBook(*book, false);
        sheet::setPrintHookForTests({});
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(10000));
        pages << QString::fromUtf8(text.readAllStandardOutput());
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("29/02/2024"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("01/02/2024"))) << pages[1].toStdString();
    for (const QString& page : pages)
        EXPECT_FALSE(page.contains(QChar(0x200F)));
    lib::UseLocale(QStringLiteral("en_GB"));
}

// A book that does not cover the year holds no recorded day of the month: his block is empty
// but for the line that says so. One signed on before the month whose book goes on after it is
// aboard without records, and the month is not verified; one whose recorded days all lie before
// it is taken to have left the ship, named with his last recorded day and counted apart.
TEST_F(ErrorTableTest, BooksNotCoveringTheYearLeaveTheBlockEmpty) {
    StoredCrewBook later("Gray", "Lin", "AB", "0000000007", 2025);
    StoredCrewBook earlier("Hale", "Bo", "AB", "0000000008", 2020);
    StoredCrewBook unmarked("Iver", "Al", "AB", "0000000009", 2024);
    unmarked.book.SetNumberSRC(1, workhours::MonthBlockRow(0, 1), wh::YearMark, 0);
    // Each book holds a breach in March of each of its own years.
    for (StoredCrewBook* c : {&later, &earlier, &unmarked})
        for (int y = c->firstYear; y < c->firstYear + 3; ++y) {
            c->recordDay(y, 3, 1, 9, 5, 4);
            c->set(y, 3, 1, wh::FlagRest10, 1);
        }
    ErrorTable t;
    t.add(later);
    t.add(earlier);
    t.add(unmarked);
    RegisterCrew({&later, &earlier, &unmarked});
    for (int row : {3, 4, 5})
        shell::CrewBook().SetNumberSRC(1, row, shell::crewcol::SignOnSerial,
                                       lib::DateSerial(2023, 10, 1));
    lib::MessageScript boxes{lib::vbOK};
    ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
    const QString hale = QStringLiteral("NO RECORDS FOR THE MONTH - last recorded day ") +
                         lib::FormatDMY(1, 3, 2022);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(t.type(i, 1, et::Date), 0) << i;
        EXPECT_EQ(t.type(i, 1, et::RestHrs), 0) << i;
        EXPECT_EQ(t.header(i, 6, 2),
                  t.header(i, 2, 3) == "Hale" ? hale : "NO RECORDS FOR THE MONTH - NOT VERIFIED")
            << i;
    }
    EXPECT_EQ(t.header(1, 2, 3), "Gray");
    EXPECT_EQ(t.ctx.NcCount, 0);
    EXPECT_EQ(t.ctx.UnreadCount, 2);
    EXPECT_EQ(t.ctx.RecordCounts.left, 1);
    EXPECT_EQ(t.ctx.f4.TextSRC(1, 43, 5), "NOT  V E R I F I E D");
}

TEST_F(ErrorTableTest, MissingAndDamagedFilesAreNamedAndTheirDaysEmptied) {
    StoredCrewBook gone("Jonas", "Pia", "AB", "0000000010", 2024);
    StoredCrewBook damaged("Kerr", "Ulf", "OS", "0000000011", 2024);
    StoredCrewBook fine("Lund", "Sam", "OS", "0000000012", 2024);
    for (StoredCrewBook* c : {&gone, &damaged, &fine}) {
        c->recordDay(2024, 3, 2, 9, 5, 4);
        c->set(2024, 3, 2, wh::FlagRest10, 1);
    }
    ErrorTable t;
    t.add(gone);
    t.add(damaged);
    t.add(fine);
    ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
    EXPECT_EQ(t.ctx.NcCount, 3);

    // The files go bad before the next Start.
    QFile::remove(shell::state().CalcPath + gone.fileName());
    QFile bytes(shell::state().CalcPath + damaged.fileName());
    ASSERT_TRUE(bytes.open(QIODevice::WriteOnly));
    bytes.write("not a workbook");
    bytes.close();
    lib::MessageScript boxes{lib::vbOK};
    ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Message !");
    EXPECT_TRUE(boxes.last().text.contains(gone.fileName()));
    EXPECT_TRUE(boxes.last().text.contains(damaged.fileName()));
    EXPECT_FALSE(boxes.last().text.contains(fine.fileName()));
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(t.type(i, 2, et::RestHrs), 0) << i;
        EXPECT_EQ(t.type(i, 2, 23), 0) << i;
    }
    EXPECT_EQ(t.header(2, 2, 3), "Kerr");
    // Their blocks say why their days are empty.
    EXPECT_EQ(t.header(1, 6, 2), "NO RECORDS FOR THE MONTH - NOT VERIFIED");
    EXPECT_EQ(t.header(2, 6, 2), "RECORDS COULD NOT BE READ (Not a workbook)  -  NOT VERIFIED");
    EXPECT_EQ(t.header(3, 6, 2), "");
    EXPECT_EQ(t.num(3, 2, 23), 1);
    EXPECT_EQ(t.ctx.NcCount, 1);
    EXPECT_EQ(t.ctx.UnreadCount, 2);
    EXPECT_EQ(t.ctx.f4.TextSRC(1, 43, 5), "NOT  C O M P L Y");
    EXPECT_EQ(t.ctx.f4.TextSRC(1, 45, 2),
              "The records of 1 crew member could not be read: not verified");
    EXPECT_EQ(t.ctx.f4.TextSRC(1, 46, 2),
              "1 crew member aboard has no records for the month: not verified");

    // Without the breach read, the cover certifies nothing either way.
    auto comply = [](StoredCrewBook& c) {
        c.recordDay(2024, 3, 2, 14, 8, 6);
        c.clear(2024, 3, 2, wh::PeriodsNonConform);
        c.set(2024, 3, 2, wh::FlagRest10, 0);
        c.save();
    };
    comply(fine);
    lib::MessageScript again{lib::vbOK};
    ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
    EXPECT_EQ(t.ctx.NcCount, 0);
    EXPECT_EQ(t.ctx.f4.TextSRC(1, 43, 5), "NOT  V E R I F I E D");

    // With every file read again, the lines go and the month complies.
    comply(gone);
    comply(damaged);
    ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
    EXPECT_EQ(again.count(), 1);
    EXPECT_EQ(t.header(1, 6, 2), "");
    EXPECT_EQ(t.header(2, 6, 2), "");
    EXPECT_EQ(t.ctx.f4.TextSRC(1, 43, 5), "C O M P L Y");
    EXPECT_EQ(t.ctx.f4.TextSRC(1, 45, 2), "");
    EXPECT_EQ(t.ctx.f4.TextSRC(1, 46, 2), "");
}

TEST_F(ErrorTableTest, MoreCrewThanTheRegisterHoldsAreRefused) {
    ErrorTable t;
    for (int i = 1; i <= 101; ++i)
        t.add(StoredCrewBook(QStringLiteral("Crew%1").arg(i), "A", "AB",
                             QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')), 2024),
              false);
    lib::MessageScript boxes{lib::vbOK};
    EXPECT_FALSE(reports::ProcessCrewRecords(t.ctx));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("101 Crew Members are listed"));
    EXPECT_TRUE(boxes.last().text.contains("100"));
    EXPECT_EQ(t.ctx.ErrorReportName, "");
    EXPECT_FALSE(t.ctx.saveEnabled);
    EXPECT_EQ(t.header(1, 2, 3), "");
}

TEST_F(ErrorTableTest, ReportBookKeepsTheBlocksOfTheListedCrew) {
    for (int n : {1, 30, 31}) {
        SCOPED_TRACE(n);
        ErrorTable t;
        for (int i = 1; i <= n; ++i) {
            StoredCrewBook crew(QStringLiteral("Crew%1").arg(i), "A", "AB",
                                QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')), 2024);
            crew.recordDay(2024, 3, 1, 14, 8, 6);
            t.add(crew);
        }
        ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
        const sheet::Book& report = t.ctx.f4;
        // Each block starts with its title; blocks past the listed crew are gone.
        EXPECT_NE(report.TextSRC(2, BlockBase(n) + 1, 2), "");
        EXPECT_EQ(report.TextSRC(2, BlockBase(n + 1) + 1, 2), "");
        EXPECT_EQ(t.ctx.ListedCrewCount, n);
        EXPECT_EQ(t.table.MaxRow(), 50 * n);
    }
}

// A Start reads each crew workbook as a look at the month's rows, working out their formulas;
// one whose copied cell holds a formula that reads a cell outside them is read whole. Should the
// looks leave out a cell the table reads, the Start begins again with every workbook read whole:
// the table is the same either way.
TEST_F(ErrorTableTest, AStartReadsLooksAndAnyCellTheyLeftOutWhole) {
    StoredCrewBook adler("Adler", "Tom", "MASTER", "0000000001", 2024);
    for (const MarkCase& c : kMarkCases)
        PutCase(adler, c);
    StoredCrewBook baker("Baker", "Ann", "AB", "0000000002", 2024);
    baker.recordDay(2024, 3, 1, 14, 10, 4);
    baker.set(2024, 4, 2, wh::WorkHrs, 2);
    baker.book.SetFormulaSRC(1, baker.row(2024, 3, 2), wh::RestHrs,
                             QStringLiteral("=11+BA%1").arg(baker.row(2024, 4, 2)));
    StoredCrewBook carter("Carter", "Joe", "OS", "0000000003", 2024);
    carter.recordDay(2024, 3, 1, 8, 5, 3);
    carter.set(2024, 3, 2, wh::WorkHrs, 5);
    carter.book.SetFormulaSRC(1, carter.row(2024, 3, 2), wh::RestHrs,
                              QStringLiteral("=2*BA%1").arg(carter.row(2024, 3, 2)));
    ErrorTable t;
    for (const StoredCrewBook* crew : {&adler, &baker, &carter})
        t.add(*crew);
    const auto tableText = [&t] {
        QStringList cells;
        for (int r = 1; r <= BlockBase(4); ++r)
            for (int c = 1; c <= et::DayNc; ++c)
                cells << t.table.TextSRC(1, r, c);
        return cells;
    };
    ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
    // The last workbook was a look that worked out its formula; Baker's was read whole.
    EXPECT_EQ(t.reader.Kept(), &reports::CellsTheMonthReads(3));
    EXPECT_EQ(t.num(3, 2, et::RestHrs), 10);
    EXPECT_EQ(t.num(2, 2, et::RestHrs), 13);
    EXPECT_EQ(t.text(1, 2, et::LongestMark), reports::MarkText(5.5, true));
    const QStringList fromLooks = tableText();
    const int ncFromLooks = t.ctx.NcCount;

    sheet::CellsToKeep withoutTheMonth = reports::CellsTheMonthReads(3);
    withoutTheMonth.rowSpans.clear();
    t.ctx.cellsRead = &withoutTheMonth;
    ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
    EXPECT_EQ(t.reader.Kept(), nullptr);
    EXPECT_EQ(tableText(), fromLooks);
    EXPECT_EQ(t.ctx.NcCount, ncFromLooks);
}

// Laying the blocks a Start adds leaves the book's sheet, selection and repaint as they stood
// (the view is laid out once, after them, when repaint was on).
TEST(ErrorTableBlocks, LayingLeavesSheetSelectionAndRepaintAsTheyWere) {
    for (const bool repaint : {true, false}) {
        SCOPED_TRACE(repaint);
        sheet::Book book;
        reports::BuildWrkErrorsXlTemplate(book);
        book.SetNumSheets(2);
        book.SetSheet(2);
        book.SetSelection(3, 4, 5, 6);
        book.SetRepaint(repaint);
        reports::LayMissingErrorBlocks(book, 1, 40, true);
        EXPECT_EQ(book.Repaint(), repaint);
        EXPECT_EQ(book.Sheet(), 2);
        EXPECT_EQ(book.Selection(), (sheet::Range{3, 4, 5, 6}));
        EXPECT_NE(book.TextSRC(1, BlockBase(40) + 1, 2), "");
    }
}

// One window's Starts over 40, 5 and 40 crew: the table and the report have a whole block (the
// N/C total counted) for every listed crew member and none past them.
// The table laid for a hundred crew, the template's 31 blocks and the 69 a Start adds: every
// block's day rows and totals hold the formulas written for their own rows.
TEST(ErrorTableBlocks, EveryBlockHoldsTheFormulasOfItsOwnRows) {
    sheet::Book book;
    reports::BuildWrkErrorsXlTemplate(book);
    reports::LayMissingErrorBlocks(book, 1, 100, true);
    struct Literal {
        int row;
        int col;
        const char* formula;
    };
    const Literal literals[] = {
        {12, et::RuleRest10, "=IF(SUM(W12)>0,\"N/C\",\"\")"},
        {12, et::RulePeriods, "=IF(OR(SUM(AF12)>0,LEN(N12)>5,LEN(O12)>5,LEN(P12)>5),\"N/C\",\"\")"},
        {12, et::DayNc, "=IF(OR(LEN(G12&H12&I12&J12&K12&L12&M12)>0,LEN(T12)>5),1,0)"},
        {42, et::RuleBack24h, "=IF(SUM(AA42)>0,\"N/C\",\"\")"},
        {42, et::DayNc, "=IF(OR(LEN(G42&H42&I42&J42&K42&L42&M42)>0,LEN(T42)>5),1,0)"},
        {46, et::NcTotal, "=SUM(AK12:AK42)"},
        {46, et::Opa90Mark, "=W46"},
        {4962, et::RuleRest6, "=IF(SUM(V4962)>0,\"N/C\",\"\")"},
        {4992, et::RulePeriods,
         "=IF(OR(SUM(AF4992)>0,LEN(N4992)>5,LEN(O4992)>5,LEN(P4992)>5),\"N/C\",\"\")"},
        {4992, et::DayNc,
         "=IF(OR(LEN(G4992&H4992&I4992&J4992&K4992&L4992&M4992)>0,LEN(T4992)>5),1,0)"},
        {4996, et::NcTotal, "=SUM(AK4962:AK4992)"},
        {4996, et::Opa90Mark, "=W4996"},
    };
    for (const Literal& l : literals)
        EXPECT_EQ(book.FormulaSRC(1, l.row, l.col), l.formula) << l.row << "," << l.col;
    // Every day row of every block, "#" standing for the row.
    const std::pair<int, const char*> dayFormulas[] = {
        {et::RuleRest10, "=IF(SUM(W#)>0,\"N/C\",\"\")"},
        {et::RuleWork14, "=IF(SUM(X#)>0,\"N/C\",\"\")"},
        {et::RuleAny24h, "=IF(SUM(Y#)>0,\"N/C\",\"\")"},
        {et::RuleRest77, "=IF(SUM(Z#)>0,\"N/C\",\"\")"},
        {et::RuleRest6, "=IF(SUM(V#)>0,\"N/C\",\"\")"},
        {et::RulePeriods, "=IF(OR(SUM(AF#)>0,LEN(N#)>5,LEN(O#)>5,LEN(P#)>5),\"N/C\",\"\")"},
        {et::RuleBack24h, "=IF(SUM(AA#)>0,\"N/C\",\"\")"},
        {et::DayNc, "=IF(OR(LEN(G#&H#&I#&J#&K#&L#&M#)>0,LEN(T#)>5),1,0)"},
    };
    for (int i = 1; i <= 100; ++i) {
        for (int day = 1; day <= 31; ++day) {
            const int row = BlockBase(i) + 11 + day;
            for (const auto& [c, formula] : dayFormulas)
                EXPECT_EQ(book.FormulaSRC(1, row, c),
                          QString::fromLatin1(formula).replace('#', QString::number(row)))
                    << "block " << i << " day " << day << " column " << c;
        }
        const int total = BlockBase(i) + 46;
        EXPECT_EQ(book.FormulaSRC(1, total, et::NcTotal),
                  QStringLiteral("=SUM(AK%1:AK%2)").arg(total - 34).arg(total - 4));
        EXPECT_EQ(book.FormulaSRC(1, total, et::Opa90Mark), QStringLiteral("=W%1").arg(total));
    }
    // A flag on the last day of the last block, set once its count was read, reaches its mark
    // and the count.
    EXPECT_EQ(book.TextSRC(1, 4992, et::RuleRest10), "");
    EXPECT_EQ(book.NumberSRC(1, 4996, et::Opa90Mark), 0);
    book.SetNumberSRC(1, 4992, et::FlagRest10, 1);
    EXPECT_EQ(book.TextSRC(1, 4992, et::RuleRest10), "N/C");
    EXPECT_EQ(book.NumberSRC(1, 4992, et::DayNc), 1);
    EXPECT_EQ(book.NumberSRC(1, 4996, et::Opa90Mark), 1);
    EXPECT_EQ(book.NumberSRC(1, 4946, et::Opa90Mark), 0);
}

TEST_F(ErrorTableTest, ALongerListAfterAShorterOneGetsWholeBlocks) {
    ErrorTable t;
    std::vector<std::unique_ptr<StoredCrewBook>> crew;
    for (int i = 1; i <= 40; ++i) {
        crew.push_back(std::make_unique<StoredCrewBook>(
            QStringLiteral("Crew%1").arg(i), "A", "AB",
            QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')), 2024));
        crew.back()->recordDay(2024, 3, 1, 14, 8, 6);
        crew.back()->recordDay(2024, 3, 2, 9, 5, 4);
        crew.back()->set(2024, 3, 2, wh::FlagRest10, 1);
        crew.back()->save();
    }
    for (int n : {40, 5, 40}) {
        SCOPED_TRACE(n);
        t.list.clearAll();
        t.listed = 0;
        for (int i = 0; i < n; ++i)
            t.add(*crew[size_t(i)], false);
        ASSERT_TRUE(reports::ProcessCrewRecords(t.ctx));
        EXPECT_EQ(t.ctx.NcCount, n);
        t.ctx.saveEnabled = true;
        reports::CopyTableToReport(t.ctx);
        const sheet::Book& report = t.ctx.f4;
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(t.ncTotal(i), 1) << i;
            EXPECT_EQ(t.text(i, 2, et::RuleRest10), "N/C") << i;
            EXPECT_EQ(report.TextSRC(2, BlockBase(i) + 1, 2),
                      "HOURS OF REST  -  NON-CONFORMANCE TABLE")
                << i;
            EXPECT_EQ(report.TextSRC(2, BlockBase(i) + 2, 3), QStringLiteral("Crew%1").arg(i));
        }
        EXPECT_EQ(report.TypeSRC(2, BlockBase(n + 1) + 1, 2), 0);
        EXPECT_EQ(report.TypeSRC(2, BlockBase(n + 1) + 2, 3), 0);
    }
}

} // namespace
} // namespace reporttest
