// The department month workbook: record blocks, summary, verdict, trimming, save.
#include "dept_fixture.h"
#include "office_pdf.h"

#include "../sheet/xls_checker.h"
#include "lib/dates.h"
#include "lib/messages.h"
#include "reports/cover/report_cover.h"
#include "reports/crew_files/crew_file_list.h"
#include "reports/month_workbook/month_workbook_context.h"
#include "reports/month_workbook/month_workbook_layout.h"
#include "reports/month_workbook/record_blocks.h"
#include "reports/unread_crew_files.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "workhours/book_layout.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace reporttest {
namespace {

namespace wh = workhours::col;
using namespace reports::monthbook;

// Tests the department month workbook built by reports::LoadMonthWorkbook, StartCrewRecords and
// SaveMonthWorkbook over a MonthWorkbookContext that binds the output book, a reader book and the
// crew list. Each test creates crew workbooks through the fixture, saves them and lists them in
// creation order, then runs a Start. The Start fills one record block per listed member on sheets
// 2 and 3, one summary row per member and the cover's verdict. Load must run first, which SetUp
// does, and Save writes only what the last Start built. Crew ids are the member's 1-based creation
// position, zero-padded to ten digits, so member 3 gets "0000000003".
QString CrewId(int i) {
    return QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
}

class MonthWorkbookTest : public DeptReportTest {
protected:
    // Every test starts from a loaded workbook; a failed load stops the test before any Start
    // runs.
    void SetUp() override {
        DeptReportTest::SetUp();
        ASSERT_TRUE(reports::LoadMonthWorkbook(ctx));
    }
    // The id follows the count of members already created, so clearing members restarts ids at 1.
    // The books sit behind unique_ptr, so the returned reference stays valid when later pushes
    // grow the vector.
    StoredCrewBook& crew(const QString& name, int firstYear = 2024, int watch = 0) {
        members.push_back(
            std::make_unique<StoredCrewBook>(name, QStringLiteral("First"), QStringLiteral("AB"),
                                             CrewId(int(members.size()) + 1), firstYear, watch));
        return *members.back();
    }
    // Saves every member's file and lists them in order.
    void listAll() {
        // List rows are 1-based and follow creation order, so members[0] goes on row 1; the listed
        // count is set once all rows are in.
        for (size_t i = 0; i < members.size(); ++i) {
            members[i]->save();
            ListCrew(list, int(i) + 1, *members[i]);
        }
        SetListedCount(list, int(members.size()));
    }
    // Member i (1-based, in list order) sits on summary row 5 + i, so the first member is on row
    // 6.
    QString summaryText(int i, int col) const { return book.TextSRC(kSummarySheet, 5 + i, col); }
    double summaryNum(int i, int col) const { return book.NumberSRC(kSummarySheet, 5 + i, col); }
    int summaryType(int i, int col) const { return book.TypeSRC(kSummarySheet, 5 + i, col); }
    // The verdict text is read from cover sheet 1, row 43, column 5.
    QString verdict() const { return book.TextSRC(1, 43, 5); }

    // Owns every crew book made by crew(); the references it returns point into these.
    std::vector<std::unique_ptr<StoredCrewBook>> members;
    sheet::Book book, reader, list;
    // Declared after book, reader and list so that they are constructed before the context binds
    // to them.
    reports::MonthWorkbookContext ctx{book, reader, list};
};

// Loading alone stamps the header text into both header copies of every block (block rows 1 and
// 52), and the hour numbers 1 to 9 on even columns of block rows 60 and 96. It does this on all 16
// blocks of sheet 2 and all 15 of sheet 3, and leaves the verdict cell empty until a Start.
TEST_F(MonthWorkbookTest, LoadPreparesTheCoverAndEveryBlock) {
    EXPECT_EQ(book.TextSRC(1, 1, 2), "Kestrel Shipping");
    EXPECT_EQ(book.TextSRC(1, 21, 2), "DECK DEPARTMENT");
    EXPECT_EQ(book.TextSRC(1, 43, 5), "");
    for (auto [sheet, count] : {std::pair{2, 16}, std::pair{3, 15}}) {
        for (int k = 1; k <= count; ++k) {
            const int b = BlockBase(k);
            SCOPED_TRACE(k);
            EXPECT_EQ(book.TextSRC(sheet, b + 1, 3), "Kestrel Shipping");
            EXPECT_EQ(book.TextSRC(sheet, b + 52, 3), "Kestrel Shipping");
            for (int h = 1; h <= 9; ++h) {
                EXPECT_EQ(book.NumberSRC(sheet, b + 60, 2 * h), h);
                EXPECT_EQ(book.NumberSRC(sheet, b + 96, 2 * h), h);
            }
            EXPECT_EQ(int(book.CellStyle(sheet, b + 10, 36).hAlign), 7);
            EXPECT_EQ(int(book.CellStyle(sheet, b + 10, 40).hAlign), 7);
        }
    }
}

TEST_F(MonthWorkbookTest, BlocksHoldHeaderAndDayGrid) {
    // The first created member fills block 1; the second fills block 2, whose rows lie 110 below
    // block 1's.
    StoredCrewBook& a = crew("Nash", 2023, 1);
    a.recordDay(2024, 3, 2, 14, 8, 6);
    a.setText(2024, 3, 2, 5, QStringLiteral("X"));
    // A negative 7-day rest is stored so the grid can be checked to show it as 70.
    a.set(2024, 3, 2, wh::Rest7Days, -70);
    a.setText(2024, 3, 2, wh::DayRemarks, QStringLiteral("Port Stay"));
    StoredCrewBook& b = crew("Olsen", 2024, 0);
    b.recordDay(2024, 3, 1, 14, 8, 6);
    listAll();
    ASSERT_TRUE(reports::StartCrewRecords(ctx));

    const int s = kFirstBlockSheet;
    EXPECT_EQ(book.TextSRC(s, 10, 4), "MV  NORTH STAR");
    EXPECT_EQ(book.NumberSRC(s, 10, 36), 9123456);
    EXPECT_EQ(book.TextSRC(s, 10, 50), "MALTA");
    EXPECT_EQ(book.TextSRC(s, 13, 7), "Nash   First");
    EXPECT_EQ(book.TextSRC(s, 13, 50), "AB");
    EXPECT_EQ(book.TextSRC(s, 16, 5), "MARCH / 2024");
    EXPECT_EQ(book.TextSRC(s, 56, 51), "YES");
    EXPECT_EQ(book.TextSRC(s, 32, 22), "P. Mendes");
    EXPECT_EQ(book.TextSRC(s, 32, 47), "CH. OFFICER");
    EXPECT_EQ(book.TextSRC(s, 35, 14), "J. Harlow");
    EXPECT_EQ(book.TextSRC(s, 35, 39), "Nash   First");
    EXPECT_EQ(book.TextSRC(s, 39, 44), "MALTA");
    EXPECT_EQ(book.TextSRC(s, 56, 7), "Nash   First");
    EXPECT_EQ(book.TextSRC(s, 56, 35), "AB");
    EXPECT_EQ(book.TextSRC(s, 110 + 56, 51), "NO");
    // The second member's header sits in block 2 of the same sheet, 110 rows down.
    EXPECT_EQ(book.TextSRC(s, 110 + 13, 7), "Olsen   First");
    (void)b;

    // Day 2 on grid row 66: date, the marked half-hour, results as absolute values, remark.
    EXPECT_EQ(book.TextSRC(s, 66, 1), "02/03/2024");
    EXPECT_EQ(book.TextSRC(s, 66, 2), "X");
    EXPECT_EQ(book.NumberSRC(s, 66, 50), 10);
    EXPECT_EQ(book.NumberSRC(s, 66, 51), 14);
    EXPECT_EQ(book.TextSRC(s, 66, 52), "Port Stay");
    EXPECT_EQ(book.NumberSRC(s, 66, 54), 70);
    // Day 31 falls on row 95, 29 rows after day 2 on row 66, so each day takes one row and day 1
    // sits on row 65.
    EXPECT_EQ(book.TextSRC(s, 95, 1), "31/03/2024");
    // The file name is set by the Start, from the ship tag and the period.
    EXPECT_EQ(ctx.MonthBookFileName,
              shell::state().ShipFileTag + QStringLiteral("-05_MARCH_2024.xls"));
}

// Summary columns 5-14 from the crew workbook's month totals.
struct SummaryCase {
    // Label passed to SCOPED_TRACE so a failing case is named in the output.
    const char* what;
    int column; // workbook total column, 0 for none
    double value;
    int target;   // summary column
    double shown; // 0: the cell stays empty
    // Whether this case alone must turn the cover verdict to not complying.
    bool notComply;
    // Put into the shared Opa90Mode state before the case runs; 0 when a case leaves it out.
    int opa90Mode = 0;
};

const SummaryCase kSummaryCases[] = {
    {"all counts zero", wh::MonthFlagCountFirst, 0, 6, 0, false},
    {"rest period under 6", wh::MonthFlagCountFirst, 1, 6, 1, true},
    {"rest under 10", wh::MonthFlagCountFirst + 1, 2, 7, 2, true},
    {"work over 14", wh::MonthFlagCountFirst + 2, 1, 9, 1, true},
    {"any 24 hours under 10", wh::MonthFlagCountFirst + 3, 1, 10, 1, true},
    {"7 days under 77", wh::MonthFlagCountFirst + 4, 3, 11, 3, true},
    {"no 6 hours back", wh::MonthFlagCountFirst + 5, 1, 12, 1, true},
    {"rest period errors", wh::MonthPeriodErrors, 1, 13, 1, true},
    {"OPA 90 with the mode on", wh::MonthOpa90Breaches, 1, 14, 1, true, 1},
    {"OPA 90 with the mode off", wh::MonthOpa90Breaches, 1, 14, 0, false, 0},
    {"half a count rounds to even", wh::MonthFlagCountFirst, 0.5, 6, 0, false},
    {"rest total 245.5", wh::MonthRestTotal, 245.5, 5, 246, false},
    {"rest total 244.5", wh::MonthRestTotal, 244.5, 5, 244, false},
    {"work total 310.5", wh::MonthWorkTotal, 310.5, 8, 310, false},
    {"work total 311.5", wh::MonthWorkTotal, 311.5, 8, 312, false},
    {"work total 0", wh::MonthWorkTotal, 0, 8, 0, false},
};

TEST_F(MonthWorkbookTest, SummaryAndVerdictFollowTheMonthTotals) {
    for (const SummaryCase& c : kSummaryCases) {
        SCOPED_TRACE(c.what);
        // Opa90Mode is shared state, so every case sets it, the default 0 included, before the
        // Start reads it.
        shell::state().Opa90Mode = c.opa90Mode;
        // Clearing restarts crew ids, so both members get the same ids in every case.
        members.clear();
        // The first member's totals raise no flag, so only the second member's case decides the
        // verdict.
        StoredCrewBook& good = crew("Good");
        good.setTotals(2024, 3, {{wh::MonthRestTotal, 300}, {wh::MonthWorkTotal, 44}});
        StoredCrewBook& m = crew("Case");
        m.setTotals(2024, 3, {{c.column, c.value}});
        listAll();
        ASSERT_TRUE(reports::StartCrewRecords(ctx));
        EXPECT_EQ(summaryNum(1, 1), 1);
        EXPECT_EQ(summaryText(1, 2), "Good");
        EXPECT_EQ(summaryNum(1, 5), 300);
        EXPECT_EQ(summaryNum(1, 8), 44);
        EXPECT_EQ(summaryText(2, 2), "Case");
        EXPECT_EQ(summaryText(2, 4), "AB");
        if (c.shown > 0) {
            EXPECT_EQ(summaryNum(2, c.target), c.shown);
        } else {
            EXPECT_EQ(summaryType(2, c.target), 0);
        }
        EXPECT_EQ(verdict(), c.notComply ? "NOT  C O M P L Y" : "C O M P L Y");
        // Not complying is shown in red and complying in blue; CoverVerdict mirrors the verdict as
        // 1 or 0.
        EXPECT_EQ(book.CellStyle(1, 43, 5).font.color,
                  c.notComply ? sheet::bgr(255, 0, 0) : sheet::bgr(0, 0, 255));
        EXPECT_EQ(ctx.CoverVerdict, c.notComply ? 1 : 0);
    }
}

// A book without a recorded day of the month, or that does not cover the year, holds no records
// for it: his summary row and record say so. One aboard (signed on before the month, his book
// goes on after it) keeps the cover from certifying the month; one whose records all lie before
// it is taken to have left and named with his last recorded day.
TEST_F(MonthWorkbookTest, MonthsWithoutDataAndBooksOutsideTheYearShowNoData) {
    StoredCrewBook& noData = crew("Empty");
    noData.set(2024, 3, 1, wh::MonthFlagCountFirst + 2, 4); // not marked as holding data
    // Its first year is after the report's year, so the book does not cover the month.
    StoredCrewBook& later = crew("Later", 2025);
    later.setTotals(2025, 3, {{wh::MonthFlagCountFirst + 2, 4}});
    // Its only totals are a year earlier, so all its records lie before the report's month.
    StoredCrewBook& earlier = crew("Earlier", 2021);
    earlier.setTotals(2023, 3, {{wh::MonthFlagCountFirst + 2, 4}});
    listAll();
    // Register rows 3 to 5 get a sign-on date before the month, so members there count as aboard.
    RegisterCrew({&noData, &later, &earlier});
    for (int row : {3, 4, 5})
        shell::CrewBook().SetNumberSRC(1, row, shell::crewcol::SignOnSerial,
                                       lib::DateSerial(2023, 10, 1));
    // Scripts an OK answer for a box the Start may raise.
    lib::MessageScript boxes{lib::vbOK};
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(summaryNum(i, 1), i);
        EXPECT_EQ(summaryText(i, 5), "NO RECORDS") << i;
        EXPECT_EQ(summaryText(i, 6), summaryText(i, 2) == "Earlier"
                                         ? "last recorded day " + lib::FormatDMY(1, 3, 2023)
                                         : QStringLiteral("No day of the month"))
            << i;
        EXPECT_EQ(summaryType(i, 9), 0) << i;
    }
    // Members aboard without records keep the verdict at not verified rather than complying.
    EXPECT_EQ(verdict(), "NOT  V E R I F I E D");
    EXPECT_EQ(book.TextSRC(kFirstBlockSheet, 110 + 16, 5), "MARCH / 2024");
    // Block 2 keeps its month header, but its day 1 grid cell (block row 65) stays empty.
    EXPECT_EQ(book.TypeSRC(kFirstBlockSheet, 110 + 65, 1), 0);
}

TEST_F(MonthWorkbookTest, ASecondStartShowsOnlyTheNewMonth) {
    StoredCrewBook& a = crew("Ahl");
    // A flag count of 2 gives a not-complying verdict on the first Start.
    a.setTotals(2024, 3, {{wh::MonthFlagCountFirst, 2}});
    a.recordDay(2024, 3, 1, 12, 12);
    listAll();
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    EXPECT_EQ(verdict(), "NOT  C O M P L Y");
    // April holds no recorded day and none after it: he is taken to have left, his record says
    // so with his last recorded day, and the verdict stands on the records read (none), without
    // a box.
    setPeriod(2024, 4);
    // No answers are scripted; the count below checks that no box was raised.
    lib::MessageScript boxes;
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    EXPECT_EQ(boxes.count(), 0);
    const QString left = "last recorded day " + lib::FormatDMY(1, 3, 2024);
    EXPECT_EQ(summaryText(1, 5), "NO RECORDS");
    EXPECT_EQ(summaryText(1, 6), left);
    EXPECT_EQ(verdict(), "C O M P L Y");
    EXPECT_EQ(book.TextSRC(1, 45, 2),
              "1 crew member has no records for the month and is taken to have left the ship");
    EXPECT_EQ(book.TextSRC(1, 46, 2), reports::cover::LeftShipRuleNote());
    // The cover's month name and last day follow the new period.
    EXPECT_EQ(book.TextSRC(1, 31, 5), "APRIL");
    EXPECT_EQ(book.TextSRC(1, 27, 5), "30/04/2024");
    // March's day 1 cells are cleared from the first block's grid.
    EXPECT_EQ(book.TypeSRC(kFirstBlockSheet, 65, 1), 0);
    EXPECT_EQ(book.TypeSRC(kFirstBlockSheet, 65, 51), 0);
    EXPECT_EQ(book.TextSRC(kFirstBlockSheet, form::UnreadRow1, form::UnreadCol),
              "NO RECORDS FOR THE MONTH - " + left);
}

// A Start reads each crew workbook as a look at his standing's cells and the month's rows,
// working out the month's totals from their formulas. A book whose total reads a cell outside
// the month is read whole. Should the looks leave out a cell the Start reads, it begins again
// with every workbook read whole: the workbook is the same either way.
TEST_F(MonthWorkbookTest, AStartReadsLooksAndAnyCellTheyLeftOutWhole) {
    // Mode 1 makes the OPA 90 breach count show in the summary.
    shell::state().Opa90Mode = 1;
    // The month totals as the crew workbook's template holds them: formulas over the days.
    const auto putTotalFormulas = [](StoredCrewBook& m, const QString& extra) {
        m.setTotals(2024, 3, {});
        const int first = m.row(2024, 3, 1), last = m.row(2024, 3, 31);
        // Sums the month's flag cells; extra can add a cell outside the month.
        m.book.SetFormulaSRC(1, first, wh::MonthFlagCountFirst + 2,
                             QStringLiteral("=SUM(BW%1:BW%2)%3").arg(first).arg(last).arg(extra));
        for (int r = first; r <= last; ++r)
            m.book.SetFormulaSRC(1, r, wh::Opa90Breach,
                                 QStringLiteral("=IF(COUNT(CX%1)>0,IF(CX%1<36,1,0),0)").arg(r));
        m.book.SetFormulaSRC(1, first, wh::MonthOpa90Breaches,
                             QStringLiteral("=SUM(DH%1:DH%2)").arg(first).arg(last));
        // Two flagged days give a flag total of 2. Day 4's rest of 30 is under 36 and breaches,
        // while day 5's 40 does not, so the OPA 90 total is 1.
        m.set(2024, 3, 4, wh::FlagWork14, 1);
        m.set(2024, 3, 9, wh::FlagWork14, 1);
        m.set(2024, 3, 4, wh::Opa90Rest, 30);
        m.set(2024, 3, 5, wh::Opa90Rest, 40);
    };
    StoredCrewBook& baker = crew("Baker");
    // The first member's total also reads a day in April, outside the month, so his book must be
    // read whole; with April's 5 his total is 1 + 1 + 5 = 7.
    putTotalFormulas(baker, QStringLiteral("+BW%1").arg(baker.row(2024, 4, 2)));
    baker.set(2024, 4, 2, wh::FlagWork14, 5);
    // The second member has a plain stored total of 1 and no formulas.
    crew("Carter").setTotals(2024, 3, {{wh::MonthFlagCountFirst + 2, 1}});
    // The third member's formulas stay inside the month, so a look at the month's cells is enough.
    putTotalFormulas(crew("Adams"), QString());
    listAll();
    // Collects as text the summary's first 8 rows and every block-sheet row up to block 4's base,
    // so the two Starts can be compared.
    const auto workbookText = [this] {
        QStringList cells;
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= summary::Opa90; ++c)
                cells << book.TextSRC(kSummarySheet, r, c);
        for (int r = 1; r <= BlockBase(4); ++r)
            for (int c = 1; c <= form::GridCols; ++c)
                cells << book.TextSRC(kFirstBlockSheet, r, c);
        return cells;
    };
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    // The last workbook, Adams's, was a look that worked out his totals; Baker's was read
    // whole, April's day counted.
    EXPECT_EQ(reader.Kept(), &reports::CellsTheMonthReads(3));
    EXPECT_EQ(summaryNum(1, 9), 7);
    EXPECT_EQ(summaryNum(1, summary::Opa90), 1);
    EXPECT_EQ(summaryNum(2, 9), 1);
    EXPECT_EQ(summaryNum(3, 9), 2);
    EXPECT_EQ(summaryNum(3, summary::Opa90), 1);
    const QStringList fromLooks = workbookText();

    // A copy of the month's cell set with the month's rows removed, so the looks miss cells the
    // Start reads.
    sheet::CellsToKeep withoutTheMonth = reports::CellsTheMonthReads(3);
    withoutTheMonth.rowSpans.clear();
    // With the reduced set, the Start must notice the gap and begin again with whole reads, after
    // which the reader keeps no look.
    ctx.cellsRead = &withoutTheMonth;
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    EXPECT_EQ(reader.Kept(), nullptr);
    // Whole reads must give the same workbook text as the looks did.
    EXPECT_EQ(workbookText(), fromLooks);
}

TEST_F(MonthWorkbookTest, FebruaryOfALeapYearEndsOnThe29th) {
    // Leap-year February: the cover's last day must be the 29th.
    setPeriod(2024, 2);
    crew("Berg").recordDay(2024, 2, 29, 14, 8, 6);
    listAll();
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    EXPECT_EQ(book.TextSRC(1, 27, 5), "29/02/2024");
    EXPECT_EQ(book.TextSRC(1, 31, 5), "FEBRUARY");
    EXPECT_EQ(book.NumberSRC(1, 35, 5), 2024);
    EXPECT_EQ(book.TextSRC(1, 13, 4), "MALTA");
    EXPECT_EQ(book.NumberSRC(1, 16, 4), 9123456);
    EXPECT_EQ(book.TextSRC(1, 50, 5), "J. Harlow");
}

TEST_F(MonthWorkbookTest, MissingAndDamagedFilesAreNamedAndTheOthersStillCount) {
    StoredCrewBook& gone = crew("Gone");
    StoredCrewBook& damaged = crew("Damaged");
    StoredCrewBook& after = crew("After");
    for (StoredCrewBook* c : {&gone, &damaged, &after}) {
        // Every member records a day, so the first Start fills day 1 with 12 hours.
        c->recordDay(2024, 3, 1, 12, 12);
        c->setTotals(2024, 3, {{wh::MonthRestTotal, 300}});
    }
    // The third member gets a rest-under-10 count of 1, read later from summary column 7.
    after.setTotals(2024, 3, {{wh::MonthFlagCountFirst + 1, 1}});
    listAll();
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    EXPECT_EQ(book.NumberSRC(kFirstBlockSheet, 65, 51), 12);

    // Removing the first member's file and overwriting the second's with plain bytes gives one
    // missing and one unreadable workbook for the second Start.
    QFile::remove(shell::state().CalcPath + gone.fileName());
    QFile bad(shell::state().CalcPath + damaged.fileName());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("damaged");
    bad.close();
    // One OK answer is scripted for the single box that names both files.
    lib::MessageScript boxes{lib::vbOK};
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(gone.fileName()));
    EXPECT_TRUE(boxes.last().text.contains(damaged.fileName()));
    EXPECT_FALSE(boxes.last().text.contains(after.fileName()));
    // Last Start's days are gone from both blocks; the headers are this Start's; both blocks
    // and summary rows say that the records were not read, and why.
    // The removed workbook leaves him without records.
    const QString why[] = {QStringLiteral("No workbook"), QStringLiteral("Not a workbook")};
    const QString mark[] = {QStringLiteral("NO RECORDS"), QStringLiteral("UNREAD")};
    const QString line[] = {
        QStringLiteral("NO RECORDS FOR THE MONTH - NOT VERIFIED"),
        QStringLiteral("RECORDS COULD NOT BE READ (Not a workbook)  -  NOT VERIFIED")};
    // Blocks 1 and 2 lose the earlier Start's day 1 cells but carry this Start's month header.
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(book.TypeSRC(kFirstBlockSheet, BlockBase(k) + 65, 51), 0) << k;
        EXPECT_EQ(book.TextSRC(kFirstBlockSheet, BlockBase(k) + 16, 5), "MARCH / 2024");
        EXPECT_EQ(book.TextSRC(kFirstBlockSheet, BlockBase(k) + form::UnreadRow2, form::UnreadCol),
                  line[k - 1]);
        EXPECT_EQ(summaryText(k, 5), mark[k - 1]);
        EXPECT_EQ(summaryText(k, 6), why[k - 1]);
    }
    // The third member was read, so his block has no unread line.
    EXPECT_EQ(book.TextSRC(kFirstBlockSheet, BlockBase(3) + form::UnreadRow2, form::UnreadCol), "");
    EXPECT_EQ(summaryNum(3, 7), 1);
    // The breach read stands; the cover adds that two members' records were not read.
    EXPECT_EQ(verdict(), "NOT  C O M P L Y");
    // Row 45 counts the unreadable member and row 46 the one aboard without records.
    EXPECT_EQ(book.TextSRC(1, 45, 2),
              "The records of 1 crew member could not be read: not verified");
    EXPECT_EQ(book.TextSRC(1, 46, 2),
              "1 crew member aboard has no records for the month: not verified");
    // The Start still sets a file name despite the failed reads.
    EXPECT_FALSE(ctx.MonthBookFileName.isEmpty());
}

TEST_F(MonthWorkbookTest, TrimmingKeepsTheBlocksTheCrewUse) {
    // Hour numbers mark the blocks still there: (sheet, block) present or gone.
    struct Case {
        int n;
        int lastOnFirst;  // last block kept on sheet 2
        int lastOnSecond; // last block kept on sheet 3
    };
    // A block counts as present while its first hour number, 1 at block row 60 column 2, is still
    // there.
    auto has = [&](int sheet, int k) { return book.NumberSRC(sheet, BlockBase(k) + 60, 2) == 1; };
    // Sheet 2 holds up to 16 blocks and sheet 3 up to 15. 17 members fill sheet 2 and one block of
    // sheet 3, and 31 fill both. Sheet 3 keeps its first block even with no member on it.
    for (const Case& c : {Case{1, 1, 1}, Case{5, 5, 1}, Case{16, 16, 1}, Case{17, 16, 1},
                          Case{30, 16, 14}, Case{31, 16, 15}}) {
        SCOPED_TRACE(c.n);
        members.clear();
        sheet::Book fresh, freshList;
        // Each case builds into a fresh book and list, so trimming from an earlier case cannot
        // carry over; the shared reader is reused.
        reports::MonthWorkbookContext local{fresh, reader, freshList};
        ASSERT_TRUE(reports::LoadMonthWorkbook(local));
        for (int i = 1; i <= c.n; ++i) {
            StoredCrewBook& m = crew(QStringLiteral("Crew%1").arg(i));
            m.recordDay(2024, 3, 1, 14, 8, 6);
            m.save();
            ListCrew(freshList, i, m);
        }
        SetListedCount(freshList, c.n);
        ASSERT_TRUE(reports::StartCrewRecords(local));
        // The trimmed result is swapped into book so that has() reads it.
        book.clearAll();
        fresh.swapContents(book);
        EXPECT_TRUE(has(2, c.lastOnFirst));
        EXPECT_TRUE(has(3, c.lastOnSecond));
        if (c.lastOnFirst < 16) {
            EXPECT_FALSE(has(2, c.lastOnFirst + 1));
        }
        if (c.lastOnSecond < 15) {
            EXPECT_FALSE(has(3, c.lastOnSecond + 1));
        }
        // The 110th row of a kept last block goes, the form's own rows stay.
        if (c.n == 17) {
            EXPECT_EQ(book.TextSRC(3, 13, 7), "Crew17   First");
        }
        if (c.n == 31) {
            EXPECT_EQ(book.TextSRC(3, BlockBase(15) + 13, 7), "Crew31   First");
        }
    }
}

TEST_F(MonthWorkbookTest, MoreCrewThanTheRegisterHoldsAreRefused) {
    // 101 listed members exceed the 100 the register holds.
    for (int i = 1; i <= 101; ++i)
        ListCrew(list, i, crew(QStringLiteral("Crew%1").arg(i)));
    SetListedCount(list, 101);
    lib::MessageScript boxes{lib::vbOK};
    EXPECT_FALSE(reports::StartCrewRecords(ctx));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("101 Crew Members are listed"));
    EXPECT_TRUE(boxes.last().text.contains("100"));
    // A refused Start sets no file name and writes no record.
    EXPECT_EQ(ctx.MonthBookFileName, "");
    EXPECT_EQ(book.TextSRC(kFirstBlockSheet, 13, 7), "");
}

// A Start over a longer list, then a shorter one, then the longer again in the same window:
// every listed crew member gets a whole form, and no record of the earlier Start stays in the
// workbook.
TEST_F(MonthWorkbookTest, ALongerListAfterAShorterOneGetsWholeForms) {
    // Rebuilds the list from scratch with the first n created members, in order.
    auto listFirst = [&](int n) {
        list.clearAll();
        for (int i = 1; i <= n; ++i)
            ListCrew(list, i, *members[size_t(i - 1)]);
        SetListedCount(list, n);
    };
    // All 40 books are saved once; each Start lists only the first n.
    for (int i = 1; i <= 40; ++i) {
        StoredCrewBook& m = crew(QStringLiteral("Crew%1").arg(i));
        m.recordDay(2024, 3, 1, 14, 8, 6);
        m.save();
    }
    // A whole form has the title on block row 3, hour 9 at row 60 column 18 and the header on row
    // 1.
    auto hasForm = [&](int sheet, int k) {
        return book.TextSRC(sheet, BlockBase(k) + 3, 1) ==
                   "RECORD OF HOURS OF WORK AND HOURS OF REST OF SEAFARERS" &&
               book.NumberSRC(sheet, BlockBase(k) + 60, 18) == 9 &&
               book.TextSRC(sheet, BlockBase(k) + 1, 3) == "Kestrel Shipping";
    };
    struct Case {
        int n, onFirst, onSecond;
    };
    // The list goes long, short, just over a sheet, then long again, so each Start must restore
    // the forms the previous one trimmed. With 40 listed, 20 go on each sheet; with 17, it is 16
    // and 1.
    for (const Case c : {Case{40, 20, 20}, Case{5, 5, 0}, Case{17, 16, 1}, Case{40, 20, 20}}) {
        SCOPED_TRACE(c.n);
        listFirst(c.n);
        ASSERT_TRUE(reports::StartCrewRecords(ctx));
        for (auto [sheet, count, first] :
             {std::tuple{2, c.onFirst, 1}, std::tuple{3, c.onSecond, c.onFirst + 1}}) {
            for (int k = 1; k <= count; ++k) {
                EXPECT_TRUE(hasForm(sheet, k)) << sheet << " " << k;
                EXPECT_EQ(book.TextSRC(sheet, BlockBase(k) + 13, 7),
                          QStringLiteral("Crew%1   First").arg(first + k - 1));
                EXPECT_EQ(book.NumberSRC(sheet, BlockBase(k) + 65, 51), 14);
            }
            // No record past the sheet's crew; a sheet without one keeps an empty form.
            const int next = std::max(count, 1) + 1;
            EXPECT_EQ(book.TypeSRC(sheet, BlockBase(next) + 3, 1), 0) << sheet;
            if (count == 0) {
                EXPECT_EQ(book.TextSRC(sheet, 13, 7), "");
                EXPECT_EQ(book.TypeSRC(sheet, 65, 51), 0);
            }
        }
        // Summary rows past n must be empty, so no row of an earlier, longer list remains.
        for (int i = 1; i <= 40; ++i)
            EXPECT_EQ(summaryText(i, 2), i <= c.n ? QStringLiteral("Crew%1").arg(i) : "") << i;
    }
}

class MonthWorkbookSaveTest : public MonthWorkbookTest {
protected:
    // Both paths use the name the last Start set.
    QString excelFile() const { return shell::state().ExcelPath + ctx.MonthBookFileName; }
    QString desktopFile() const { return shell::state().DesktopPath + ctx.MonthBookFileName; }
};

TEST_F(MonthWorkbookSaveTest, SaveWritesTheBuiltMonthOpeningOnTheCover) {
    {
        lib::MessageScript boxes;
        // Saving before any Start writes no file.
        reports::SaveMonthWorkbook(ctx);
        EXPECT_TRUE(QDir(shell::state().ExcelPath).entryList(QDir::Files).isEmpty());
    }
    StoredCrewBook& a = crew("Quist");
    a.setTotals(2024, 3, {{wh::MonthFlagCountFirst + 2, 1}});
    listAll();
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    // The name keeps the day and month of the Start after a later change of period.
    setPeriod(2024, 6);
    // Moving the clock after the Start likewise leaves the name as the Start set it.
    lib::SetClockForTests(QDateTime(QDate(2024, 3, 9), QTime(9, 0)));
    reports::SaveMonthWorkbook(ctx);
    EXPECT_EQ(QFileInfo(excelFile()).fileName(),
              shell::state().ShipFileTag + QStringLiteral("-05_MARCH_2024.xls"));
    ASSERT_TRUE(QFile::exists(excelFile()));
    // No desktop copy is made unless sendToDesktop is set.
    EXPECT_FALSE(QFile::exists(desktopFile()));

    // The read-back needs an outside checker; without one the test stops here.
    if (!reporttest::OutsideCheckersRun())
        GTEST_SKIP() << "the file is read back by xlrd";
    QString error;
    const QJsonObject xls = checkXls(excelFile(), &error);
    ASSERT_FALSE(xls.isEmpty()) << error.toStdString();
    const QJsonArray sheets = xls[QStringLiteral("sheets")].toArray();
    // The summary is the fourth sheet; its row 6 column 9 holds the first member's work-over-14
    // count.
    ASSERT_EQ(sheets.size(), 4);
    const QJsonObject cover = sheets[0].toObject();
    // The saved file opens on the cover, selected with the first cell active.
    EXPECT_TRUE(cover[QStringLiteral("selected")].toBool());
    EXPECT_EQ(cover[QStringLiteral("active_cell")].toArray(), (QJsonArray{0, 0}));
    EXPECT_EQ(xlsCell(cover, 43, 5)[1].toString(), "NOT  C O M P L Y");
    EXPECT_EQ(xlsCell(sheets[3].toObject(), 6, 9)[1].toDouble(), 1);
    EXPECT_EQ(xlsCell(sheets[1].toObject(), 13, 7)[1].toString(), "Quist   First");
}

TEST_F(MonthWorkbookSaveTest, AnExistingFileIsReplacedOnlyOnYesAndTheDesktopCopyAlways) {
    crew("Rand").recordDay(2024, 3, 1, 14, 8, 6);
    listAll();
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    reports::SaveMonthWorkbook(ctx);
    const QByteArray first = fileBytes(excelFile());
    // From here, saves also copy the file to the desktop.
    ctx.sendToDesktop = true;
    {
        // Answering No keeps the existing file and, as checked below, makes no desktop copy
        // either.
        lib::MessageScript boxes{lib::vbNo};
        reports::SaveMonthWorkbook(ctx);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Warn Message");
        EXPECT_EQ(shelltest::flat(boxes.last()),
                  "File already exists !!|Do you want to replace it ? !!||"
                  " Will you Proceed ? ");
    }
    EXPECT_FALSE(QFile::exists(desktopFile()));
    // A stale desktop file is put in place so the next save must overwrite it.
    QFile stale(desktopFile());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();
    {
        // On Yes the file is replaced, and the desktop copy overwrites the stale file with the
        // same bytes.
        lib::MessageScript boxes{lib::vbYes};
        reports::SaveMonthWorkbook(ctx);
        EXPECT_EQ(boxes.count(), 1);
    }
    EXPECT_GT(fileBytes(desktopFile()).size(), 100);
    EXPECT_EQ(fileBytes(desktopFile()), fileBytes(excelFile()));
    // The rewritten file has the same size as the first save.
    EXPECT_EQ(fileBytes(excelFile()).size(), first.size());
}

TEST_F(MonthWorkbookSaveTest, TheNameAskedAboutIsTheNameWritten) {
    // The ship tag feeds straight into the file name.
    shell::state().ShipFileTag = QStringLiteral("M.V.RodiZudoDk");
    crew("Sund").recordDay(2024, 3, 1, 14, 8, 6);
    listAll();
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    reports::SaveMonthWorkbook(ctx);
    EXPECT_EQ(QDir(shell::state().ExcelPath).entryList(QDir::Files),
              QStringList{"M.V.RodiZudoDk-05_MARCH_2024.xls"});
    // A second save finds the written name and asks once.
    lib::MessageScript boxes{lib::vbNo};
    reports::SaveMonthWorkbook(ctx);
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(MonthWorkbookSaveTest, TheDesktopCopyMakesAMissingDesktopFolderOrSaysWhyItFailed) {
    crew("Rand").recordDay(2024, 3, 1, 14, 8, 6);
    listAll();
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    ctx.sendToDesktop = true;
    // Runs the save inside the shared desktop-copy check, using the Excel and desktop paths built
    // from this Start's file name.
    CheckDesktopCopies(excelFile(), desktopFile(), [&] { reports::SaveMonthWorkbook(ctx); });
}

} // namespace
} // namespace reporttest
