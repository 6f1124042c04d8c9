// Who was aboard, day by day: one kind for each crew member and month, the same on every paper
// (the non-conformance table, the department workbook, both summaries and the one-seafarer
// record); every recorded day on the papers whatever the sign-on; days aboard without records
// named and never certified; crew who left named, not laid out.

#include "dept_fixture.h"
#include "office_pdf.h"
#include "report_fixture.h"
#include "stored_crew_book.h"

#include "lib/dates.h"
#include "reports/cover/report_cover.h"
#include "reports/crew_files/report_crew_list.h"
#include "reports/month_records.h"
#include "reports/month_workbook/month_workbook_layout.h"
#include "reports/month_workbook/save_work_xl.h"
#include "reports/monthly_record/print_work_rpt.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "reports/record_form/record_form.h"
#include "reports/summaries/month_totals.h"
#include "reports/summaries/work_hrs_rpt.h"
#include "reports/summaries/work_hrs_tbl.h"
#include "reports/unread_crew_files.h"
#include "sheet/book.h"
#include "sheet/view/print_book.h"
#include "sheet/view/sheet_view.h"
#include "shell/crew_list.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_layout.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "xls_checker.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace reporttest {
namespace {

namespace wh = workhours::col;
namespace cover = reports::cover;
namespace mb = reports::monthbook;
using reports::CrewMonthKind;

std::optional<QDate> On(int y, int m, int d) {
    return QDate(y, m, d);
}

// The rule alone, on books as the program stores them.
TEST(CrewMonthKinds, TheRuleDecidesEveryKind) {
    // Ross: January and March 2025 recorded whole, February only on the 28th.
    StoredCrewBook ross{"Ross", "Al", "AB", "0000000051", 2024, 1, 1};
    for (int m : {1, 3})
        for (int d = 1; d <= lib::GetDaysInMonth(2025, m); ++d)
            ross.recordDay(2025, m, d, 14, 8, 6);
    ross.recordDay(2025, 2, 28, 14, 8, 6);
    // Lane: 1-20 January 2024 recorded, nothing after.
    StoredCrewBook lane{"Lane", "Ed", "AB", "0000000052", 2024, 1, 2};
    for (int d = 1; d <= 20; ++d)
        lane.recordDay(2024, 1, d, 14, 8, 6);
    // Sparse: 10 March 2024 and 2 May 2024 recorded, no sign-on known.
    StoredCrewBook sparse{"Sparse", "Jo", "AB", "0000000053", 2024, 1, 3};
    sparse.recordDay(2024, 3, 10, 14, 8, 6);
    sparse.recordDay(2024, 5, 2, 14, 8, 6);
    StoredCrewBook blank{"Blank", "Bo", "OS", "0000000054", 2020, 1, 4};

    using P = reports::WorkbookPlace;
    struct Case {
        const char* what;
        const sheet::Book* book;
        P place;
        std::optional<QDate> signOn;
        int year, month;
        CrewMonthKind kind;
        QString line; // the days aboard without records, or the reason
    };
    const std::optional<QDate> unknown;
    const Case cases[] = {
        {"recorded through the month",
         &ross.book,
         P::Workbook,
         On(2024, 10, 1),
         2025,
         1,
         CrewMonthKind::Recorded,
         {}},
        {"one recorded day, the rest aboard", &ross.book, P::Workbook, On(2024, 10, 1), 2025, 2,
         CrewMonthKind::RecordedWithGaps,
         "27 days aboard without records: 01/02-27/02/2025 - NOT VERIFIED"},
        {"sign-on moved to 1 March after a leave",
         &ross.book,
         P::Workbook,
         On(2025, 3, 1),
         2025,
         2,
         CrewMonthKind::Recorded,
         {}},
        {"sign-on after the month, records in it",
         &ross.book,
         P::Workbook,
         On(2025, 4, 1),
         2025,
         3,
         CrewMonthKind::Recorded,
         {}},
        {"a later month without records, sign-on after it",
         &ross.book,
         P::Workbook,
         On(2025, 3, 1),
         2024,
         12,
         CrewMonthKind::NotSignedOn,
         {}},
        {"no sign-on: from the first recorded day to a later one", &sparse.book, P::Workbook,
         unknown, 2024, 3, CrewMonthKind::RecordedWithGaps,
         "21 days aboard without records: 11/03-31/03/2024 - NOT VERIFIED"},
        {"no sign-on: a month before the first recorded day",
         &sparse.book,
         P::Workbook,
         unknown,
         2024,
         2,
         CrewMonthKind::NotSignedOn,
         {}},
        {"a whole month between records", &sparse.book, P::Workbook, unknown, 2024, 4,
         CrewMonthKind::AboardWithoutRecords, "No day of the month"},
        {"every recorded day before the month", &lane.book, P::Workbook, On(2023, 10, 1), 2024, 2,
         CrewMonthKind::LeftShip, "last recorded day 20/01/2024"},
        {"last recorded day ends the days aboard",
         &lane.book,
         P::Workbook,
         On(2023, 10, 1),
         2024,
         1,
         CrewMonthKind::Recorded,
         {}},
        {"nothing entered, signed on in the month", &blank.book, P::Workbook, On(2021, 2, 10), 2021,
         2, CrewMonthKind::AboardWithoutRecords, "No day of the month"},
        {"nothing entered, twelve months from 28 February", &blank.book, P::Workbook,
         On(2020, 2, 28), 2021, 2, CrewMonthKind::LeftShip, "no day recorded"},
        {"nothing entered, twelve months from 29 February end on 28 February", &blank.book,
         P::Workbook, On(2020, 2, 29), 2021, 2, CrewMonthKind::LeftShip, "no day recorded"},
        {"nothing entered, eleven months from 29 February", &blank.book, P::Workbook,
         On(2020, 2, 29), 2021, 1, CrewMonthKind::AboardWithoutRecords, "No day of the month"},
        {"a folder in the workbook's place", nullptr, P::NotAFile, On(2023, 6, 15), 2025, 2,
         CrewMonthKind::AboardWithoutRecords, "Not a file"},
        {"a folder, a month before the sign-on",
         nullptr,
         P::NotAFile,
         On(2023, 6, 15),
         2023,
         5,
         CrewMonthKind::NotSignedOn,
         {}},
        {"no workbook, signed on two years before", nullptr, P::NoWorkbook, On(2022, 1, 1), 2024, 3,
         CrewMonthKind::LeftShip, "no day recorded"},
        {"no workbook, sign-on not known", nullptr, P::NoWorkbook, unknown, 2024, 3,
         CrewMonthKind::AboardWithoutRecords, "No workbook"},
        {"unreadable, whatever the sign-on", nullptr, P::Unreadable, On(2030, 1, 1), 2024, 3,
         CrewMonthKind::Unread, "Damaged file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const reports::CrewMonth m = reports::ClassifyCrewMonth(
            c.book, c.place, QStringLiteral("Damaged file"), c.signOn, c.year, c.month);
        EXPECT_EQ(int(m.kind), int(c.kind));
        EXPECT_EQ(m.kind == CrewMonthKind::RecordedWithGaps
                      ? reports::DaysWithoutRecordsLine(m.gaps)
                      : m.reason,
                  c.line);
    }
    // Several runs are each named; a run of one day names its date.
    const std::vector<reports::DayRun> runs = {{QDate(2024, 3, 1), QDate(2024, 3, 2)},
                                               {QDate(2024, 3, 9), QDate(2024, 3, 9)}};
    EXPECT_EQ(reports::DaysWithoutRecordsLine(runs),
              "3 days aboard without records: 01/03-02/03/2024, 09/03/2024 - NOT VERIFIED");
}

class KindsOnPapers : public DeptReportTest {
protected:
    template <class Window> static void open(Window& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Opens the report window, chooses the month and presses Start.
    template <class Window> static void startFor(Window& w, int year, int month) {
        open(w);
        w.XpSpinYear->setValue(year);
        w.XpSpinMonth->setValue(month);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    }
    static int blockRow(int block, int row) { return (block - 1) * 50 + row; }
    // Sign-on dates written into the register rows, in the order the crew were registered.
    // With each row's book year, from which the one-seafarer record takes his book's years.
    static void setSignOns(const std::vector<std::optional<QDate>>& dates) {
        for (std::size_t k = 0; k < dates.size(); ++k)
            shell::CrewBook().SetNumberSRC(1, 3 + int(k), shell::crewcol::CrewIdKey,
                                           lib::DateSerial(2024, 1, 1));
        for (std::size_t k = 0; k < dates.size(); ++k)
            if (dates[k])
                shell::CrewBook().SetNumberSRC(
                    1, 3 + int(k), 9,
                    lib::DateSerial(dates[k]->year(), dates[k]->month(), dates[k]->day()));
    }
    static void recordMonth(StoredCrewBook& c, int year, int month) {
        for (int d = 1; d <= lib::GetDaysInMonth(year, month); ++d)
            c.recordDay(year, month, d, 14, 8, 6);
    }
    // Enter on the named crew member in the one-seafarer record's crew list.
    static void pressEnterOn(reports::PrintWorkRpt& w, const QString& last) {
        int row = 0;
        for (int i = 1; i <= shell::state().CrewCount; ++i)
            if (shell::state().CrewLastName[i] == last)
                row = i;
        EXPECT_GT(row, 0) << last.toStdString();
        w.vsTop->menu().SetActiveCell(row, 2);
        w.vsTop->menuView()->setFocus();
        QTest::keyClick(w.vsTop->menuView(), Qt::Key_Return);
    }
    // The one-seafarer record's line for the named crew member in the month; empty when the
    // record is not shown (his workbook could not be read).
    static std::optional<QString> recordLine(const QString& last, int year, int month,
                                             bool unreadable = false,
                                             QStringList* rest7 = nullptr) {
        shell::LoadCrewList();
        lib::MessageScript boxes;
        if (unreadable)
            boxes.answer(lib::vbOK);
        reports::PrintWorkRpt w;
        EXPECT_TRUE(w.formLoaded());
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        pressEnterOn(w, last);
        if (!w.reportPageShown())
            return std::nullopt;
        w.XpSpinYear->setValue(year);
        w.XpSpinMonth->setValue(month);
        const QString line = w.f1Book.displayText(1, 14, 7);
        EXPECT_EQ(w.f1Book.displayText(1, 16, 5),
                  shell::state().MonthNameUC[month] + " / " + QString::number(year));
        EXPECT_EQ(w.f1Book.displayText(1, 57, 7), line) << "both pages";
        if (rest7) {
            const int first = reports::FormCells(reports::RecordFormKind::Standard).firstDayRow;
            for (int d = 1; d <= 8; ++d)
                *rest7 << w.f1Book.displayText(1, first + d - 1, reports::kDayGridColumns);
        }
        w.close();
        return line;
    }
};

// The department's papers in a locale that writes lists with commas and in one that writes
// decimals with them (whose dates are written in the same order).
class KindsOnPapersInLocale : public KindsOnPapers,
                              public testing::WithParamInterface<const char*> {
protected:
    const char* localeName() const override { return GetParam(); }
};

// One department in March 2024 with a crew member of each kind; every paper and the record show
// each one's kind alike.

TEST_P(KindsOnPapersInLocale, EveryPaperAndTheRecordShowTheSameKind) {
    StoredCrewBook ames{"Ames", "Rob", "MASTER", "0000000061", 2024, 0, 1}; // recorded
    StoredCrewBook bolt{"Bolt", "Joe", "AB", "0000000062", 2024, 1, 2};     // days without
    StoredCrewBook cole{"Cole", "Ian", "AB", "0000000063", 2024, 1, 3};     // whole month
    StoredCrewBook ford{"Ford", "Al", "OS", "0000000064", 2024, 1, 4};      // folder
    StoredCrewBook gray{"Gray", "Cy", "OS", "0000000065", 2024, 1, 5};      // unreadable
    StoredCrewBook dunn{"Dunn", "Bo", "OS", "0000000066", 2024, 1, 6};      // left
    StoredCrewBook eddy{"Eddy", "Ty", "OS", "0000000067", 2024, 1, 7};      // not yet aboard
    StoredCrewBook hale{"Hale", "Di", "OS", "0000000068", 2024, 1, 8};      // a formula unread
    recordMonth(ames, 2024, 3);
    ames.setTotals(2024, 3, {{wh::MonthRestTotal, 434}, {wh::MonthWorkTotal, 310}});
    bolt.recordDay(2024, 2, 10, 14, 8, 6);
    bolt.recordDay(2024, 3, 28, 14, 8, 6);
    bolt.recordDay(2024, 4, 2, 14, 8, 6);
    bolt.setTotals(2024, 3, {{wh::MonthRestTotal, 14}, {wh::MonthWorkTotal, 10}});
    cole.recordDay(2024, 2, 2, 14, 8, 6);
    cole.recordDay(2024, 4, 3, 14, 8, 6);
    for (int d = 1; d <= 20; ++d)
        dunn.recordDay(2024, 1, d, 14, 8, 6);
    for (StoredCrewBook* c : {&ames, &bolt, &cole, &dunn, &eddy, &gray})
        c->save();
    // Hale's March is whole, but a formula of a January day (a cell no paper of March reads)
    // does not parse: no reading takes his file, a look at some cells neither.
    recordMonth(hale, 2024, 3);
    hale.setTotals(2024, 3, {{wh::MonthRestTotal, 434}, {wh::MonthWorkTotal, 310}});
    hale.saveWithFormulaThatDoesNotParse(2024, 1, 5, wh::DayRemarks);
    const QString fordPath = shell::state().CalcPath + ford.fileName();
    QDir().mkpath(fordPath);
    {
        QFile file(gray.save());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    RegisterCrew({&ames, &bolt, &cole, &ford, &gray, &dunn, &eddy, &hale});
    setSignOns({On(2024, 1, 1), On(2024, 1, 1), On(2024, 1, 1), On(2023, 1, 1), On(2024, 1, 1),
                On(2024, 1, 1), On(2024, 4, 10), On(2024, 1, 1)});

    const QString gaps =
        "30 days aboard without records: 01/03-27/03/2024, 29/03-31/03/2024 - NOT VERIFIED";
    const QString unread =
        QStringLiteral("RECORDS COULD NOT BE READ (Damaged file)  -  NOT VERIFIED");
    struct Kind {
        QString last;
        QString line;                  // on his block and record pages; empty: a verified month
        QString mark;                  // the summaries' first totals cell
        int block;                     // 0: no block, record page or row
        std::optional<QString> record; // the one-seafarer record's line; none: not shown
    };
    const QString left = "NO RECORDS FOR THE MONTH - last recorded day 20/01/2024";
    const Kind kinds[] = {
        {"Ames", {}, "434", 1, QString()},
        {"Bolt", gaps, "14", 2, gaps},
        {"Cole", "NO RECORDS FOR THE MONTH - NOT VERIFIED", "NO RECORDS", 3,
         "NO RECORDS FOR THE MONTH - NOT VERIFIED"},
        {"Ford", "NO RECORDS FOR THE MONTH - NOT VERIFIED", "NO RECORDS", 4,
         "NO RECORDS FOR THE MONTH - NOT VERIFIED"},
        {"Gray", unread, "UNREAD", 5, std::nullopt},
        {"Dunn", {}, {}, 0, left},
        {"Eddy", {}, {}, 0, "NOT ABOARD IN THE MONTH - signed on 10/04/2024"},
        {"Hale", unread, "UNREAD", 6, std::nullopt},
    };
    const QStringList notes = {
        "The records of 2 crew members could not be read: not verified",
        "3 crew members aboard have no records for the month or days of it: not verified",
        "1 crew member has no records for the month and is taken to have left the ship",
        "Dunn Bo (20/01/2024)",
        "(every recorded day before the month, or none and signed on 12 months or more "
        "before its end)"};
    auto coverNotes = [&](const sheet::Book& book) {
        QStringList out;
        for (int k = 0; k < cover::kNoteRows; ++k)
            out << book.TextSRC(cover::kSheet, cover::kUnreadNoteRow + k, cover::kUnreadNoteCol);
        return out;
    };
    {
        SCOPED_TRACE("non-conformance table");
        // Gray's and Hale's files named, then the crew without records.
        lib::MessageScript boxes{lib::vbOK, lib::vbOK, lib::vbOK};
        reports::QWrkErrors w;
        open(w);
        EXPECT_EQ(w.CrewCount(), 6);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        for (const Kind& k : kinds) {
            SCOPED_TRACE(k.last.toStdString());
            if (k.block == 0)
                continue;
            EXPECT_EQ(w.f1Book.TextSRC(1, blockRow(k.block, 2), 3), k.last);
            EXPECT_EQ(w.f1Book.TextSRC(1, blockRow(k.block, 6), 2), k.line);
        }
        EXPECT_EQ(w.f1Book.TextSRC(1, blockRow(7, 2), 3), "");
        EXPECT_EQ(w.model.f4.TextSRC(cover::kSheet, cover::kVerdictRow, cover::kVerdictCol),
                  "NOT  V E R I F I E D");
        EXPECT_EQ(coverNotes(w.model.f4), notes);
    }
    {
        SCOPED_TRACE("month workbook");
        // Gray's and Hale's files named, then the crew without records.
        lib::MessageScript boxes{lib::vbOK, lib::vbOK, lib::vbOK};
        reports::SaveWorkXL w;
        open(w);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        for (const Kind& k : kinds) {
            SCOPED_TRACE(k.last.toStdString());
            if (k.block == 0)
                continue;
            const int b = mb::BlockBase(k.block);
            EXPECT_EQ(
                w.f1Book.TextSRC(mb::kFirstBlockSheet, b + mb::form::CrewRow, mb::form::CrewCol)
                    .section(' ', 0, 0),
                k.last);
            for (int row : {mb::form::UnreadRow1, mb::form::UnreadRow2})
                EXPECT_EQ(w.f1Book.TextSRC(mb::kFirstBlockSheet, b + row, mb::form::UnreadCol),
                          k.line);
            EXPECT_EQ(w.f1Book.TextSRC(mb::kSummarySheet, 5 + k.block, mb::summary::LastName),
                      k.last);
        }
        EXPECT_EQ(w.f1Book.TextSRC(mb::kSummarySheet, 12, mb::summary::LastName), "");
        EXPECT_EQ(w.f1Book.TextSRC(mb::kCoverSheet, cover::kVerdictRow, cover::kVerdictCol),
                  "NOT  V E R I F I E D");
        EXPECT_EQ(coverNotes(w.f1Book), notes);
    }
    for (const bool hours : {false, true}) {
        SCOPED_TRACE(hours ? "hours summary" : "error summary");
        lib::MessageScript boxes{lib::vbOK, lib::vbOK};
        std::unique_ptr<reports::SummaryWindow> w;
        QPushButton* start = nullptr;
        QLabel* line = nullptr;
        int first = 1, markCol = 5;
        if (hours) {
            auto t = std::make_unique<reports::WorkHrsRpt>();
            open(*t);
            start = t->cmdStart;
            line = t->lblMsg;
            first = 8;
            markCol = 6;
            w = std::move(t);
        } else {
            auto t = std::make_unique<reports::WorkHrsTbl>();
            open(*t);
            start = t->cmdStart;
            line = t->lblMsg;
            w = std::move(t);
        }
        QTest::mouseClick(start, Qt::LeftButton);
        for (const Kind& k : kinds) {
            SCOPED_TRACE(k.last.toStdString());
            if (k.block == 0)
                continue;
            const int row = first + k.block - 1;
            EXPECT_EQ(w->f1Book.TextSRC(1, row, 2), k.last);
            const bool totals = k.mark != "NO RECORDS" && k.mark != "UNREAD";
            EXPECT_EQ(w->f1Book.displayText(1, row, totals ? markCol : 5), k.mark);
        }
        if (!hours) {
            // Where his breaches are counted, Bolt's none is not a verified one; Ames's is.
            EXPECT_EQ(w->f1Book.displayText(1, 2, 6), reports::kCountNotVerified);
            EXPECT_EQ(w->f1Book.displayText(1, 1, 6), "");
        }
        // Under the rows: the days aboard without records named, then the one who left.
        EXPECT_EQ(w->f1Book.TextSRC(1, first + 6, 2), "Bolt Joe - " + gaps);
        EXPECT_EQ(w->f1Book.TextSRC(1, first + 7, 2),
                  "Dunn Bo - taken to have left the ship, last recorded day 20/01/2024");
        EXPECT_EQ(w->f1Book.TextSRC(1, first + 8, 2), "");
        EXPECT_EQ(line->text(),
                  "RECORDS NOT READ / NO RECORDS FOR THE MONTH / DAYS ABOARD WITHOUT RECORDS  -  "
                  "NOT VERIFIED !!");
    }
    for (const Kind& k : kinds) {
        SCOPED_TRACE("monthly record of " + k.last.toStdString());
        EXPECT_EQ(recordLine(k.last, 2024, 3, !k.record), k.record);
    }
    QDir(fordPath).removeRecursively();
}

INSTANTIATE_TEST_SUITE_P(Locales, KindsOnPapersInLocale, testing::Values("en_GB", "fr_FR"));

// Every page names the ship, the department, the month and the year.
void ExpectEveryPageNamesItsMonth(const QStringList& pages, const char* what) {
    for (int p = 0; p < pages.size(); ++p)
        for (const char* name : {"NORTH STAR", "DECK DEPARTMENT", "FEBRUARY", "2025"})
            EXPECT_TRUE(pages[p].contains(QString::fromLatin1(name)))
                << what << " page " << p + 1 << ": " << name;
}

// February 2025: Ames recorded through it, Monthgap recorded in January and March but not in
// February (aboard without records the whole month). Every page of the non-conformance report and
// of Monthgap's one-seafarer record names the ship, the department, the month and the year, on
// the program's print and LibreOffice's; February's blocks list its 28 days only.
TEST_F(KindsOnPapers, EveryPageNamesTheShipDepartmentMonthAndYear) {
    StoredCrewBook ames{"Ames", "Rob", "MASTER", "0000000071", 2024, 0, 1};
    StoredCrewBook gap{"Monthgap", "Ian", "AB", "0000000072", 2024, 1, 2};
    recordMonth(ames, 2025, 2);
    recordMonth(gap, 2025, 1);
    recordMonth(gap, 2025, 3);
    ames.save();
    gap.save();
    RegisterCrew({&ames, &gap});
    setSignOns({On(2024, 1, 1), On(2024, 1, 1)});
    QStringList papers;
    {
        lib::MessageScript boxes{lib::vbOK}; // the box naming Monthgap
        reports::QWrkErrors w;
        startFor(w, 2025, 2);
        ASSERT_EQ(w.f1Book.TextSRC(1, blockRow(2, 6), 2), reports::kNoRecordsLine);
        ASSERT_TRUE(w.cmdSave->isEnabled());
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        papers << shell::state().ExcelPath + w.model.ErrorReportName;
        QString error;
        const QJsonObject file = checkXls(papers.last(), &error);
        ASSERT_FALSE(file.isEmpty()) << error.toStdString();
        QHash<QPair<int, int>, QString> cells;
        for (const auto& v : file["sheets"].toArray()[1].toObject()["cells"].toArray()) {
            const QJsonArray c = v.toArray();
            cells.insert({c[0].toInt() + 1, c[1].toInt() + 1}, c[3].toVariant().toString());
        }
        for (int block : {1, 2}) {
            SCOPED_TRACE(block);
            EXPECT_EQ(cells.value({blockRow(block, 4), 3}), "MV  NORTH STAR");
            EXPECT_EQ(cells.value({blockRow(block, 5), 3}), "DECK DEPARTMENT");
            EXPECT_EQ(cells.value({blockRow(block, 5), 13}), "FEBRUARY / 2025");
            for (int d = 1; d <= 28; ++d)
                EXPECT_EQ(cells.value({blockRow(block, 11 + d), 1}).toDouble(), d);
            for (int d = 29; d <= 31; ++d)
                EXPECT_EQ(cells.value({blockRow(block, 11 + d), 1}), "") << d;
        }
        // A month of 31 days after it numbers them all again.
        w.XpSpinMonth->setValue(3);
        EXPECT_EQ(w.f1Book.NumberSRC(1, blockRow(2, 42), 1), 31);
        w.close();
    }
    {
        shell::LoadCrewList();
        reports::PrintWorkRpt w;
        open(w);
        pressEnterOn(w, "Monthgap");
        ASSERT_TRUE(w.reportPageShown());
        w.XpSpinYear->setValue(2025);
        w.XpSpinMonth->setValue(2);
        ASSERT_EQ(w.f1Book.displayText(1, 57, 7), reports::kNoRecordsLine);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("record.pdf"));
        const auto fits = PrintFits(pdf, [&] { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); });
        EXPECT_TRUE(CutTexts(fits).isEmpty()) << CutTexts(fits).join(u'\n').toStdString();
        const QStringList pages = PdfPages(pdf);
        EXPECT_EQ(pages.size(), 2);
        ExpectEveryPageNamesItsMonth(pages, "the program's print of the record");
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        const QStringList saved =
            QDir(shell::state().ExcelPath).entryList({gap.title() + QStringLiteral("_c*.xls")});
        ASSERT_EQ(saved.size(), 1);
        papers << shell::state().ExcelPath + saved[0];
        w.close();
    }
    if (!OfficeAvailable())
        return;
    const std::vector<OfficePrint> prints = OfficePrintsOf(papers);
    ASSERT_EQ(prints.size(), 2u);
    // The cover, then a block a page.
    ASSERT_EQ(prints[0].pages.size(), 3);
    ExpectEveryPageNamesItsMonth(prints[0].pages, "the report");
    static const QRegularExpression lastDays(QStringLiteral("\\b(29|30|31)\\b"));
    EXPECT_FALSE(prints[0].pages[2].contains(lastDays)) << prints[0].pages[2].toStdString();
    ASSERT_EQ(prints[1].pages.size(), 2);
    ExpectEveryPageNamesItsMonth(prints[1].pages, "the record");
}

// A crew member's sign-on after the month hides none of its records: BRAVO's breach of 12 March
// is on every March paper whatever date the register gives.
TEST_F(KindsOnPapers, ASignOnAfterTheMonthHidesNoRecordedDay) {
    StoredCrewBook alpha{"Alpha", "Al", "MASTER", "0000000071", 2024, 0, 1};
    StoredCrewBook bravo{"Bravo", "Bo", "AB", "0000000072", 2024, 1, 2};
    for (StoredCrewBook* c : {&alpha, &bravo})
        recordMonth(*c, 2024, 3);
    bravo.recordDay(2024, 3, 12, 9.5, 5.5, 4);
    bravo.set(2024, 3, 12, wh::FlagRest10, 1);
    bravo.setTotals(2024, 3, {{wh::MonthFlagCountFirst + 1, 1}, {wh::MonthRestTotal, 429}});
    alpha.setTotals(2024, 3, {{wh::MonthRestTotal, 434}});
    for (const QDate signOn : {QDate(2024, 1, 10), QDate(2024, 4, 1)}) {
        SCOPED_TRACE(signOn.toString(Qt::ISODate).toStdString());
        alpha.save();
        bravo.save();
        RegisterCrew({&alpha, &bravo});
        setSignOns({QDate(2024, 1, 10), signOn});
        {
            reports::QWrkErrors w;
            open(w);
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            EXPECT_EQ(w.f1Book.TextSRC(1, blockRow(2, 2), 3), "Bravo");
            EXPECT_EQ(w.f1Book.TextSRC(1, blockRow(2, 6), 2), "");
            EXPECT_EQ(w.model.NcCount, 1);
            EXPECT_EQ(w.model.f4.TextSRC(cover::kSheet, cover::kVerdictRow, cover::kVerdictCol),
                      "NOT  C O M P L Y");
        }
        {
            reports::SaveWorkXL w;
            lib::MessageScript boxes;
            w.openWarning = [](QWidget*) {};
            open(w);
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            EXPECT_EQ(w.f1Book.TextSRC(mb::kSummarySheet, 7, mb::summary::LastName), "Bravo");
            EXPECT_EQ(w.f1Book.TextSRC(mb::kCoverSheet, cover::kVerdictRow, cover::kVerdictCol),
                      "NOT  C O M P L Y");
        }
        {
            reports::WorkHrsTbl w;
            open(w);
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            EXPECT_EQ(w.f1Book.TextSRC(1, 2, 2), "Bravo");
            EXPECT_EQ(w.lblMsg->text(), "E R R O R S   F O U N D  !!");
        }
    }
}

// Ross, recorded in January and March 2025, in February only on the 28th: every February paper
// names his 27 days aboard without records and certifies nothing. With his sign-on moved to
// 1 March after a leave in February, those days are not days aboard: February complies.
TEST_F(KindsOnPapers, OneRecordedDayDoesNotCertifyTheMonth) {
    StoredCrewBook ross{"Ross", "Al", "AB", "0000000081", 2024, 1, 1};
    for (int m : {1, 3})
        recordMonth(ross, 2025, m);
    ross.recordDay(2025, 2, 28, 14, 8, 6);
    ross.setTotals(2025, 2, {{wh::MonthRestTotal, 14}, {wh::MonthWorkTotal, 10}});
    ross.save();
    const QString days = "27 days aboard without records: 01/02-27/02/2025 - NOT VERIFIED";
    struct Case {
        const char* what;
        QDate signOn;
        QString line, verdict, summary;
    };
    const Case cases[] = {
        {"signed on in October", QDate(2024, 10, 1), days, "NOT  V E R I F I E D",
         "DAYS ABOARD WITHOUT RECORDS  -  NOT VERIFIED !!"},
        {"signed on 1 March after a leave",
         QDate(2025, 3, 1),
         {},
         "C O M P L Y",
         "NO ERRORS FOUND !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterCrew({&ross});
        setSignOns({c.signOn});
        {
            lib::MessageScript boxes;
            reports::QWrkErrors w;
            startFor(w, 2025, 2);
            EXPECT_EQ(w.f1Book.TextSRC(1, blockRow(1, 6), 2), c.line);
            // The 28th's seven days are six nobody recorded and itself: no rest figure stands
            // for them.
            const int the28th = blockRow(1, 12 + 27), rest7 = 6;
            EXPECT_EQ(w.f1Book.displayText(1, the28th, rest7), c.line.isEmpty() ? "98.0" : "N/V");
            EXPECT_EQ(w.model.f4.TextSRC(cover::kSheet, cover::kVerdictRow, cover::kVerdictCol),
                      c.verdict);
        }
        {
            lib::MessageScript boxes;
            reports::SaveWorkXL w;
            startFor(w, 2025, 2);
            const int b = mb::BlockBase(1);
            for (int row : {mb::form::UnreadRow1, mb::form::UnreadRow2})
                EXPECT_EQ(w.f1Book.TextSRC(mb::kFirstBlockSheet, b + row, mb::form::UnreadCol),
                          c.line);
            EXPECT_EQ(w.f1Book.TextSRC(mb::kSummarySheet, 6, mb::summary::NotVerified), c.line);
            EXPECT_EQ(w.f1Book.TextSRC(mb::kCoverSheet, cover::kVerdictRow, cover::kVerdictCol),
                      c.verdict);
        }
        {
            lib::MessageScript boxes;
            reports::WorkHrsTbl w;
            startFor(w, 2025, 2);
            EXPECT_EQ(w.lblMsg->text(), c.summary);
        }
        {
            lib::MessageScript boxes;
            reports::WorkHrsRpt w;
            startFor(w, 2025, 2);
            EXPECT_EQ(w.lblMsg->text(), c.line.isEmpty() ? QString() : c.summary);
        }
        EXPECT_EQ(recordLine("Ross", 2025, 2), c.line);
    }
}

// December 2024: Bolt, in the register since 10 August 2023, has no workbook; Cole, the same,
// has one with no day in it. Both are taken to have left, and every paper names and counts both.
TEST_F(KindsOnPapers, CrewWhoLeftAreNamedWhetherTheirWorkbookIsMissingOrEmpty) {
    StoredCrewBook ames{"Ames", "Rob", "MASTER", "0000000061", 2024, 0, 1};
    StoredCrewBook bolt{"Bolt", "Joe", "AB", "0000000062", 2023, 1, 2};
    StoredCrewBook cole{"Cole", "Ian", "AB", "0000000063", 2023, 1, 3};
    recordMonth(ames, 2024, 12);
    ames.setTotals(2024, 12, {{wh::MonthRestTotal, 434}, {wh::MonthWorkTotal, 310}});
    ames.save();
    cole.save();
    QFile::remove(shell::state().CalcPath + bolt.fileName());
    RegisterCrew({&ames, &bolt, &cole});
    setSignOns({On(2024, 1, 1), On(2023, 8, 10), On(2023, 8, 10)});

    const QStringList notes = {
        "2 crew members have no records for the month and are taken to have left the ship",
        "Cole Ian (no day recorded), Bolt Joe (no day recorded)",
        "(every recorded day before the month, or none and signed on 12 months or more before "
        "its end)"};
    auto coverNotes = [&](const sheet::Book& book) {
        QStringList out;
        for (int k = 0; k < cover::kNoteRows; ++k)
            if (const QString line =
                    book.TextSRC(cover::kSheet, cover::kUnreadNoteRow + k, cover::kUnreadNoteCol);
                !line.isEmpty())
                out << line;
        return out;
    };
    {
        SCOPED_TRACE("non-conformance table and report");
        lib::MessageScript boxes;
        reports::QWrkErrors w;
        startFor(w, 2024, 12);
        EXPECT_EQ(w.CrewCount(), 1);
        EXPECT_EQ(w.f1Book.TextSRC(1, blockRow(2, 2), 3), "");
        EXPECT_EQ(w.model.f4.TextSRC(cover::kSheet, cover::kVerdictRow, cover::kVerdictCol),
                  "C O M P L Y");
        EXPECT_EQ(coverNotes(w.model.f4), notes);
    }
    {
        SCOPED_TRACE("month workbook");
        lib::MessageScript boxes;
        reports::SaveWorkXL w;
        w.openWarning = [](QWidget*) {};
        startFor(w, 2024, 12);
        EXPECT_EQ(w.f1Book.TextSRC(mb::kSummarySheet, 6, mb::summary::LastName), "Ames");
        EXPECT_EQ(w.f1Book.TextSRC(mb::kSummarySheet, 7, mb::summary::LastName), "");
        EXPECT_EQ(w.f1Book.TextSRC(mb::kCoverSheet, cover::kVerdictRow, cover::kVerdictCol),
                  "C O M P L Y");
        EXPECT_EQ(coverNotes(w.f1Book), notes);
    }
    for (const bool hours : {false, true}) {
        SCOPED_TRACE(hours ? "hours summary" : "error summary");
        lib::MessageScript boxes;
        std::unique_ptr<reports::SummaryWindow> w;
        int first = 1;
        if (hours) {
            auto t = std::make_unique<reports::WorkHrsRpt>();
            startFor(*t, 2024, 12);
            first = 8;
            w = std::move(t);
        } else {
            auto t = std::make_unique<reports::WorkHrsTbl>();
            startFor(*t, 2024, 12);
            w = std::move(t);
        }
        EXPECT_EQ(w->f1Book.TextSRC(1, first, 2), "Ames");
        EXPECT_EQ(w->f1Book.TextSRC(1, first + 1, 2),
                  "Cole Ian - taken to have left the ship, no day recorded");
        EXPECT_EQ(w->f1Book.TextSRC(1, first + 2, 2),
                  "Bolt Joe - taken to have left the ship, no day recorded");
        EXPECT_EQ(w->f1Book.TextSRC(1, first + 3, 2), "");
    }
    for (const char* last : {"Bolt", "Cole"}) {
        SCOPED_TRACE(last);
        EXPECT_EQ(recordLine(last, 2024, 12), "NO RECORDS FOR THE MONTH - no day recorded");
    }
}

// Ross's sign-on is a text the register keeps unread; his records run from 10 January to
// 31 March 2025. His first recorded day stands for the sign-on: December is no month of his on
// any paper, and January's 1st to 9th are no days aboard.
TEST_F(KindsOnPapers, AnUnknownSignOnStartsAtTheFirstRecordedDay) {
    StoredCrewBook ames{"Ames", "Rob", "MASTER", "0000000061", 2024, 0, 1};
    StoredCrewBook ross{"Ross", "Al", "AB", "0000000081", 2024, 1, 2};
    recordMonth(ames, 2024, 12);
    recordMonth(ames, 2025, 1);
    for (int d = 10; d <= 31; ++d)
        ross.recordDay(2025, 1, d, 14, 8, 6);
    for (int m : {2, 3})
        recordMonth(ross, 2025, m);
    ames.setTotals(2024, 12, {{wh::MonthRestTotal, 434}, {wh::MonthWorkTotal, 310}});
    for (StoredCrewBook* c : {&ames, &ross})
        c->setTotals(2025, 1, {{wh::MonthRestTotal, 434}, {wh::MonthWorkTotal, 310}});
    ames.save();
    ross.save();
    RegisterCrew({&ames, &ross});
    setSignOns({On(2024, 1, 1), std::nullopt});
    shell::CrewBook().SetTextSRC(1, 4, shell::crewcol::SignOnDate, "05/06/2024");

    struct Case {
        int year, month;
        bool listed;        // Ross has a block and a row
        QString recordLine; // the one-seafarer record's line
    };
    const Case cases[] = {
        {2024, 12, false, "NOT ABOARD IN THE MONTH - first recorded day 10/01/2025"},
        {2025, 1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        {
            lib::MessageScript boxes;
            reports::QWrkErrors w;
            startFor(w, c.year, c.month);
            EXPECT_EQ(boxes.count(), 0);
            EXPECT_EQ(w.CrewCount(), c.listed ? 2 : 1);
            EXPECT_EQ(w.f1Book.TextSRC(1, blockRow(2, 2), 3), c.listed ? "Ross" : "");
            EXPECT_EQ(w.f1Book.TextSRC(1, blockRow(2, 6), 2), "");
            EXPECT_EQ(w.model.f4.TextSRC(cover::kSheet, cover::kVerdictRow, cover::kVerdictCol),
                      "C O M P L Y");
            EXPECT_EQ(
                w.model.f4.TextSRC(cover::kSheet, cover::kUnreadNoteRow, cover::kUnreadNoteCol),
                "");
        }
        {
            lib::MessageScript boxes;
            reports::SaveWorkXL w;
            w.openWarning = [](QWidget*) {};
            startFor(w, c.year, c.month);
            EXPECT_EQ(w.f1Book.TextSRC(mb::kSummarySheet, 7, mb::summary::LastName),
                      c.listed ? "Ross" : "");
            EXPECT_EQ(w.f1Book.TextSRC(mb::kSummarySheet, 7, mb::summary::UnreadReason), "");
            if (c.listed) {
                for (int row : {mb::form::UnreadRow1, mb::form::UnreadRow2})
                    EXPECT_EQ(w.f1Book.TextSRC(mb::kFirstBlockSheet, mb::BlockBase(2) + row,
                                               mb::form::UnreadCol),
                              "");
            }
            EXPECT_EQ(w.f1Book.TextSRC(mb::kCoverSheet, cover::kVerdictRow, cover::kVerdictCol),
                      "C O M P L Y");
        }
        {
            lib::MessageScript boxes;
            reports::WorkHrsTbl w;
            startFor(w, c.year, c.month);
            EXPECT_EQ(w.f1Book.TextSRC(1, 2, 2), c.listed ? "Ross" : "");
            EXPECT_EQ(w.lblMsg->text(), "NO ERRORS FOUND !!");
        }
        {
            lib::MessageScript boxes;
            reports::WorkHrsRpt w;
            startFor(w, c.year, c.month);
            EXPECT_EQ(w.f1Book.TextSRC(1, 9, 2), c.listed ? "Ross" : "");
            EXPECT_EQ(w.lblMsg->text(), "");
        }
        EXPECT_EQ(recordLine("Ross", c.year, c.month), c.recordLine);
    }
}

// Ames recorded March but the checks stored no totals for it; Cole, aboard, recorded nothing in
// it; Dunn left in January. No row holds data: the error summary says so rather than finding no
// errors, and says not verified, as the covers do, while a crew member aboard has no records.
TEST_F(KindsOnPapers, NoRowWithDataLeavesNothingToCheck) {
    StoredCrewBook ames{"Ames", "Rob", "MASTER", "0000000061", 2024, 0, 1};
    StoredCrewBook cole{"Cole", "Ian", "AB", "0000000063", 2024, 1, 3};
    StoredCrewBook dunn{"Dunn", "Bo", "OS", "0000000066", 2024, 1, 6};
    recordMonth(ames, 2024, 3);
    cole.recordDay(2024, 4, 3, 14, 8, 6);
    for (int d = 1; d <= 20; ++d)
        dunn.recordDay(2024, 1, d, 14, 8, 6);
    for (StoredCrewBook* c : {&ames, &cole, &dunn})
        c->save();
    const QString notVerified = "NO RECORDS FOR THE MONTH  -  NOT VERIFIED !!";
    struct Case {
        const char* what;
        std::vector<const StoredCrewBook*> crew;
        QStringList marks; // the rows' first totals cells
        QString line;
    };
    const Case cases[] = {
        {"no totals, and one aboard without records",
         {&ames, &cole},
         {"NO DATA", "NO RECORDS"},
         notVerified},
        {"every one listed aboard without records, one left",
         {&cole, &dunn},
         {"NO RECORDS"},
         notVerified},
        {"no totals, and one left", {&ames, &dunn}, {"NO DATA"}, "NO AVAILABLE WORK/REST DATA !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterCrew(c.crew);
        setSignOns(std::vector<std::optional<QDate>>(c.crew.size(), On(2024, 1, 1)));
        lib::MessageScript boxes;
        reports::WorkHrsTbl w;
        startFor(w, 2024, 3);
        for (int k = 0; k < int(c.marks.size()); ++k)
            EXPECT_EQ(w.f1Book.TextSRC(1, k + 1, 5), c.marks[k]);
        EXPECT_EQ(w.lblMsg->text(), c.line);
    }
}

// Recorded through February 2025 after a January recorded to the 24th: the seven days ending
// on 1-6 February reach back into 25-31 January, days aboard without records while he was
// signed on before them, so no figure for them stands; from the 7th they hold February's days
// alone. A January recorded to its end, or a sign-on on 1 February, leaves every figure.
TEST_F(KindsOnPapers, TheSevenDaysAtTheMonthsStartCountTheMonthBefore) {
    struct Case {
        const char* what;
        int januaryDays;
        QDate signOn;
        bool marked;
    };
    const Case cases[] = {
        {"January to the 24th, signed on in October", 24, QDate(2024, 10, 1), true},
        {"January to its end", 31, QDate(2024, 10, 1), false},
        {"January to the 24th, signed on 1 February", 24, QDate(2025, 2, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredCrewBook ross{"Ross", "Al", "AB", "0000000081", 2024, 1, 1};
        for (int d = 1; d <= c.januaryDays; ++d)
            ross.recordDay(2025, 1, d, 14, 8, 6);
        recordMonth(ross, 2025, 2);
        ross.save();
        RegisterCrew({&ross});
        setSignOns({c.signOn});
        const reports::CrewMonth m = reports::ClassifyCrewMonth(
            &ross.book, reports::WorkbookPlace::Workbook, {}, c.signOn, 2025, 2);
        EXPECT_EQ(int(m.kind), int(CrewMonthKind::Recorded)) << "February itself is whole";
        // The figures of 1-8 February on each paper: N/V on 1-6 when marked, a figure after.
        auto check = [&](const char* paper, const QStringList& figures) {
            SCOPED_TRACE(paper);
            ASSERT_EQ(figures.size(), 8);
            for (int d = 1; d <= 8; ++d) {
                if (c.marked && d <= 6)
                    EXPECT_EQ(figures[d - 1], "N/V") << d;
                else
                    EXPECT_NE(figures[d - 1], "N/V") << d;
            }
            EXPECT_EQ(figures[7], "98.0");
        };
        {
            lib::MessageScript boxes;
            reports::QWrkErrors w;
            startFor(w, 2025, 2);
            QStringList figures;
            for (int d = 1; d <= 8; ++d)
                figures << w.f1Book.displayText(1, blockRow(1, 12 + d - 1), 6);
            check("non-conformance table", figures);
        }
        {
            lib::MessageScript boxes;
            reports::SaveWorkXL w;
            startFor(w, 2025, 2);
            const int b = mb::BlockBase(1);
            QStringList figures;
            for (int d = 1; d <= 8; ++d)
                figures << w.f1Book.displayText(
                    mb::kFirstBlockSheet, b + mb::form::FirstDayRow + d - 1, mb::form::GridCols);
            check("department workbook's record page", figures);
        }
        QStringList figures;
        EXPECT_EQ(recordLine("Ross", 2025, 2, false, &figures), QString());
        check("one-seafarer record", figures);
    }
}

// The one-seafarer record holds a crew list of one, by the department papers' rule: a month they
// lay him out in may be saved and printed; a month they do not (taken to have left, not yet
// signed on) keeps its red line on the form and gives out nothing. The spinners stay free.
class RecordList : public KindsOnPapers {
protected:
    void SetUp() override {
        KindsOnPapers::SetUp();
        recordMonth(ames, 2024, 3);
        bolt.recordDay(2024, 2, 10, 14, 8, 6);
        bolt.recordDay(2024, 3, 28, 14, 8, 6);
        bolt.recordDay(2024, 4, 2, 14, 8, 6);
        cole.recordDay(2024, 2, 2, 14, 8, 6);
        cole.recordDay(2024, 4, 3, 14, 8, 6);
        for (int d = 1; d <= 20; ++d)
            dunn.recordDay(2024, 1, d, 14, 8, 6);
        for (int d = 10; d <= 30; ++d)
            eddy.recordDay(2024, 4, d, 14, 8, 6);
        for (StoredCrewBook* c : {&ames, &bolt, &cole, &dunn, &eddy})
            c->save();
        QDir().mkpath(fordPath());
        RegisterCrew({&ames, &bolt, &cole, &ford, &dunn, &eddy});
        setSignOns({On(2024, 1, 1), On(2024, 1, 1), On(2024, 1, 1), On(2023, 1, 1), On(2024, 1, 1),
                    On(2024, 4, 10)});
        shell::LoadCrewList();
        sheet::setPrintHookForTests([this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf());
            return true;
        });
    }
    void TearDown() override {
        sheet::setPrintHookForTests({});
        QDir(fordPath()).removeRecursively();
        KindsOnPapers::TearDown();
    }
    QString fordPath() const { return shell::state().CalcPath + ford.fileName(); }
    QString pdf() const { return out.filePath(QStringLiteral("record.pdf")); }
    static void choose(reports::PrintWorkRpt& w, const QString& last) {
        pressEnterOn(w, last);
        ASSERT_TRUE(w.reportPageShown());
    }
    // Presses Save and Print; what they wrote: the month and year of the Excel copy, or empty,
    // and whether a page was printed. No box is shown either way.
    std::pair<QString, bool> pressSaveAndPrint(reports::PrintWorkRpt& w) const {
        const QString xls = reports::MonthlyRecord::ExcelFileName();
        QFile::remove(xls);
        QFile::remove(pdf());
        lib::MessageScript boxes;
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        EXPECT_EQ(boxes.count(), 0);
        QString month;
        if (QFile::exists(xls)) {
            QString error;
            const QJsonObject file = checkXls(xls, &error);
            EXPECT_FALSE(file.isEmpty()) << error.toStdString();
            month = xlsCell(file["sheets"].toArray()[0].toObject(), 16, 5)[1].toString();
        }
        return {month, QFile::exists(pdf())};
    }

    StoredCrewBook ames{"Ames", "Rob", "MASTER", "0000000061", 2024, 0, 1}; // recorded
    StoredCrewBook bolt{"Bolt", "Joe", "AB", "0000000062", 2024, 1, 2};     // days without
    StoredCrewBook cole{"Cole", "Ian", "AB", "0000000063", 2024, 1, 3};     // whole month
    StoredCrewBook ford{"Ford", "Al", "OS", "0000000064", 2024, 1, 4};      // folder
    StoredCrewBook dunn{"Dunn", "Bo", "OS", "0000000066", 2024, 1, 6};      // left
    StoredCrewBook eddy{"Eddy", "Ty", "OS", "0000000067", 2024, 1, 7};      // not yet aboard
    QTemporaryDir out;
};

TEST_F(RecordList, SaveAndPrintFollowTheKindOfTheMonth) {
    using State = reports::ReportCrewList::State;
    struct Case {
        QString last;
        CrewMonthKind kind;
        bool papers; // Save and Print on, and each gives out the month
        QString line;
    };
    const Case cases[] = {
        {"Ames", CrewMonthKind::Recorded, true, {}},
        {"Bolt", CrewMonthKind::RecordedWithGaps, true,
         "30 days aboard without records: 01/03-27/03/2024, 29/03-31/03/2024 - NOT VERIFIED"},
        {"Cole", CrewMonthKind::AboardWithoutRecords, true,
         "NO RECORDS FOR THE MONTH - NOT VERIFIED"},
        {"Ford", CrewMonthKind::AboardWithoutRecords, true,
         "NO RECORDS FOR THE MONTH - NOT VERIFIED"},
        {"Dunn", CrewMonthKind::LeftShip, false,
         "NO RECORDS FOR THE MONTH - last recorded day 20/01/2024"},
        {"Eddy", CrewMonthKind::NotSignedOn, false,
         "NOT ABOARD IN THE MONTH - signed on 10/04/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last.toStdString());
        reports::PrintWorkRpt w;
        ASSERT_TRUE(w.formLoaded());
        open(w);
        choose(w, c.last);
        EXPECT_EQ(w.f1Book.displayText(1, 16, 5), "MARCH / 2024");
        ASSERT_TRUE(w.record().copied());
        EXPECT_EQ(int(w.record().copied()->crewMonth.kind), int(c.kind));
        EXPECT_EQ(int(w.crewList().state()), int(c.papers ? State::Ready : State::Empty));
        EXPECT_EQ(w.f1Book.displayText(1, 14, 7), c.line);
        EXPECT_EQ(w.cmdSave->isEnabled(), c.papers);
        EXPECT_EQ(w.cmdPrint->isEnabled(), c.papers);
        EXPECT_TRUE(w.XpSpinMonth->isEnabled());
        EXPECT_TRUE(w.XpSpinYear->isEnabled());
        const auto [month, printed] = pressSaveAndPrint(w);
        EXPECT_EQ(month, c.papers ? "MARCH / 2024" : "");
        EXPECT_EQ(printed, c.papers);
        w.close();
    }
}

// Eddy signs on 10 April 2024: March is not his month, April is. The buttons follow each change
// of month, and a Save or Print after the change to March gives out neither month.
TEST_F(RecordList, AChangeOfMonthTakesTheRecordsListAlong) {
    reports::PrintWorkRpt w;
    ASSERT_TRUE(w.formLoaded());
    open(w);
    choose(w, "Eddy");
    EXPECT_FALSE(w.cmdSave->isEnabled());
    for (const int month : {4, 3, 4}) {
        SCOPED_TRACE(month);
        const bool aboard = month == 4;
        w.XpSpinMonth->setValue(month);
        EXPECT_EQ(w.f1Book.displayText(1, 14, 7),
                  aboard ? QString() : "NOT ABOARD IN THE MONTH - signed on 10/04/2024");
        EXPECT_EQ(w.cmdSave->isEnabled(), aboard);
        EXPECT_EQ(w.cmdPrint->isEnabled(), aboard);
        EXPECT_TRUE(w.XpSpinMonth->isEnabled());
        const auto [written, printed] = pressSaveAndPrint(w);
        EXPECT_EQ(written, aboard ? "APRIL / 2024" : "");
        EXPECT_EQ(printed, aboard);
    }
    // Another crew member whose month is laid out: on again.
    QTest::mouseClick(w.cmdMenu, Qt::LeftButton);
    choose(w, "Ames");
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_EQ(pressSaveAndPrint(w), std::make_pair(QStringLiteral("MARCH / 2024"), true));
}

} // namespace
} // namespace reporttest
