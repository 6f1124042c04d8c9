// One verdict for a month in every window that reads the day results: the input table's status
// strip, its errors table and its warning, the monthly error summary, the department month
// workbook and the non-conformance table with its report cover. Two months of one crew member,
// entered in the input table: March 2020 holds unrecorded days (one with leftover marks) and a
// 24-hour exception within its limits whose windows also hold surplus rest, and breaks nothing;
// January 2020 holds the same, a 168-hour window short of rest, and the excepted day edited so
// that its rest no longer keeps the exception's division. Another March holds short days after a
// full rest day and after another short day. Last, a department whose workbook of one member
// cannot be read: no paper gives the month a verdict it did not read.
#include "../sheet/xls_checker.h"
#include "dept_fixture.h"
#include "input_table_fixture.h"
#include "stored_crew_book.h"

#include "lib/dates.h"
#include "lib/paths.h"
#include "reports/cover/report_cover.h"
#include "reports/crew_files/crew_file_list.h"
#include "reports/month_workbook/month_workbook_context.h"
#include "reports/month_workbook/month_workbook_layout.h"
#include "reports/month_workbook/record_blocks.h"
#include "reports/month_workbook/save_work_xl.h"
#include "reports/monthly_record/print_work_rpt.h"
#include "reports/nonconformance/error_processing.h"
#include "reports/nonconformance/error_report.h"
#include "reports/nonconformance/error_table_context.h"
#include "reports/nonconformance/error_table_layout.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "reports/summaries/month_totals.h"
#include "reports/summaries/work_hrs_rpt.h"
#include "reports/summaries/work_hrs_tbl.h"
#include "reports/unread_crew_files.h"
#include "sheet/book.h"
#include "sheet/view/print_book.h"
#include "sheet/view/sheet_view.h"
#include "shell/crew_list.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/errors_table/tbl_wrk_errors.h"
#include "workhours/input_month_checks.h"
#include "workhours/input_table/tbl_work_hours.h"
#include "workhours/warn_report/warn_rpt.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace workhours;

const std::string kDay = "................XXXXXXXXXXXXXXXXXXXXXXXX........"; // rest 0-8, 20-24
// Work 08-12 and 13-17, then the day of the exception: work 00-01, 07-10, 12-17 and 19-24, rest
// 6 + 2 + 2. Its window ending 20:30 also holds the last 3.5 hours of the evening before: 6 + 3.5
// breaks the ordinary division, 6 + 3.5 + 2 keeps the exception's.
const std::string kBeforeSixTwoTwo = "................XXXXXXXX..XXXXXXXX..............";
const std::string kSixTwoTwo = "XX............XXXXXX....XXXXXXXXXX....XXXXXXXXXX";
// The same day with rest 6 + 2 + 1.5 + 0.5 (work 00-01, 07-10, 12-17, 18:30-20, 20:30-24): its
// windows ending from 22:30 hold under 10 hours in the longest and the next two of an hour or
// more.
const std::string kSixTwoOneAndAHalf = "XX............XXXXXX....XXXXXXXXXX...XXX.XXXXXXX";
const std::string kRoundTheClock(48, 'X');
const std::string kRestUntil11 = "......................XXXXXXXXXXXXXXXXXXXXXXXXXX";
const std::string kWorkUntil13 = "XXXXXXXXXXXXXXXXXXXXXXXXXX......................";
// The day after a 6 + 2 + 2 day that ends worked: rest 0-10 and 20-24.
const std::string kAfterSixTwoTwo = "....................XXXXXXXXXXXXXXXXXXXX........";
// Rest 0-5 and 12-17: ten hours, no period of six.
const std::string kFivePlusFive = "..........XXXXXXXXXXXXXX..........XXXXXXXXXXXXXX";

class OneVerdict : public inputtest::InputTableTest {
protected:
    void SetUp() override {
        InputTableTest::SetUp();
        addCrew(1, QStringLiteral("ADAMS"), QDate(2020, 1, 1));
        reloadCrew();
        shell::state().WarnRptSource = 1; // as the main window sets it
    }
    // Opens the input table on crew member 1, as Enter on his list row does.
    void open() {
        if (!w) {
            w = std::make_unique<TblWorkHours>();
            ASSERT_TRUE(w->loaded());
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        }
        inputtest::PressOnCrewRow(*w, 1);
        ASSERT_TRUE(t().TablePageShown);
    }
    InputTable& t() { return w->table(); }
    // Puts the window's cursor on a cell as a click does.
    void click(int r, int c) {
        t().f1.SetActiveCell(r, c);
        t().SelectionChange();
    }
    int row(int month, int day) const { return DayRowOf(w->table().FirstYear(), 2020, month, day); }
    // A day as its hour marks, Duties No. and Sea/Port give it; an unrecorded day keeps its
    // marks but has no Duties No.
    void enter(int month, int day, const std::string& marks, bool recorded = true) {
        const int r = row(month, day);
        for (int k = 0; k < kHalfHours; ++k)
            t().f1.SetTextSRC(1, r, col::FirstHalfHour + k,
                              marks[std::size_t(k)] == 'X' ? QStringLiteral("X") : QString());
        if (recorded)
            t().f1.SetNumberSRC(1, r, col::DutyNo, 1);
        else
            t().f1.SetTextSRC(1, r, col::DutyNo, QString());
        t().f1.SetNumberSRC(1, r, col::SeaPort, 0);
        t().f1.SetTextSRC(1, r, col::FullRest, QString());
    }
    void enterFullRest(int month, int day) {
        enter(month, day, std::string(48, '.'));
        t().f1.SetNumberSRC(1, row(month, day), col::FullRest, 24);
    }
    // Every day of the month worked as kDay, one unrecorded day with leftover marks, a full
    // rest day, a day worked 08-12 and 13-17 and then a 6 + 2 + 2 day under a 24-hour
    // exception set from the day menu, and a longer rest the next morning.
    void enterMonth(int month, int days) {
        for (int d = 1; d <= days; ++d)
            enter(month, d, kDay);
        enter(month, 5, kRoundTheClock, false);
        enterFullRest(month, 10);
        enter(month, 11, kBeforeSixTwoTwo);
        enter(month, 12, kSixTwoTwo);
        enter(month, 13, kAfterSixTwoTwo);
        press("cmdCheck");
        click(row(month, 12), col::FirstHalfHour);
        t().RunPopupCommand(82, 0, 0, 0);
        ASSERT_EQ(NumberAt(t().f1, row(month, 12), col::Exc24Flag), 1);
    }
    void press(const char* name) {
        QTest::mouseClick(w->button(QString::fromLatin1(name)), Qt::LeftButton);
    }
    bool withModal(const std::function<void()>& step, const std::function<void(QWidget*)>& look) {
        return inputtest::WithModal(w.get(), step, look);
    }
    QString errorsTableVerdict() {
        QString verdict;
        EXPECT_TRUE(withModal([&] { press("cmdViewErrors"); },
                              [&](QWidget* modal) {
                                  auto* errors = qobject_cast<TblWrkErrors*>(modal);
                                  ASSERT_NE(errors, nullptr);
                                  verdict = errors->table().TextSRC(1, 43, 2);
                              }));
        return verdict;
    }
    // Leaves the crew member with Crew Menu; true when the warning opened.
    bool crewMenuWarns() {
        return withModal([&] { press("cmdMenu"); },
                         [&](QWidget* modal) {
                             auto* warning = qobject_cast<WarnRpt*>(modal);
                             ASSERT_NE(warning, nullptr);
                             QTest::mouseClick(warning->exitButton(), Qt::LeftButton);
                         });
    }
    // The status strip of a day after a click on it: the verdict cells C2, D2, F2, H2, J2, M2.
    QStringList strip(int month, int day) {
        click(row(month, day), 20);
        QStringList out;
        for (int c : {3, 4, 6, 8, 10, 13})
            out << t().f3.TextSRC(1, 2, c);
        return out;
    }

    std::unique_ptr<TblWorkHours> w;
};

// The day counts of a crew row of the error summary or the department Summary, which share
// their columns: under 6 hours' rest in a period, under 10 hours, over 14 hours worked, a
// 24-hour window, 7 days, no 6 hours in the 24 hours back, and the rest-period errors.
std::vector<double> RuleCounts(const sheet::Book& book, int sheet, int row) {
    std::vector<double> out;
    for (int c : {6, 7, 9, 10, 11, 12, 13})
        out.push_back(book.NumberSRC(sheet, row, c));
    return out;
}

// The reports read the saved book for a month of 2020.
struct Reports {
    explicit Reports(const QString& title) {
        list.SetTextSRC(1, 1, 2, QStringLiteral("ADAMS"));
        list.SetTextSRC(1, 1, 3, QStringLiteral("John 1"));
        list.SetTextSRC(1, 1, 4, QStringLiteral("AB"));
        list.SetNumberSRC(1, 1, 5, 2020);
        list.SetNumberSRC(1, 1, 9, 1);
        list.SetNumberSRC(1, 1, 10, 5);
        list.SetTextSRC(1, 1, 11, title);
        reporttest::SetListedCount(list, 1);
    }
    static void setPeriod(int month) {
        shell::ProgramState& s = shell::state();
        s.CurYear = 2020;
        s.CurMonth = month;
        s.ShownMonth = month;
    }
    // The department month workbook's cover: 1 when the month does not comply.
    int monthWorkbookVerdict(int month) {
        sheet::Book book;
        return monthWorkbook(month, book);
    }
    // The department month workbook's summary row: the day counts of each rule.
    std::vector<double> monthWorkbookCounts(int month) {
        sheet::Book book;
        monthWorkbook(month, book);
        return RuleCounts(book, reports::monthbook::kSummarySheet,
                          reports::monthbook::summary::FirstRow);
    }
    // The non-conformance table after Start: its count of days with a non-conformance, which
    // must be the number of days that show a rule mark, each marked day's rule columns, each
    // day's period texts (columns 14-16) and the report cover's verdict.
    struct NonConformance {
        int count = 0;
        std::map<int, std::vector<int>> markedRules;
        std::map<int, QStringList> periods;
        QString cover;
    };
    NonConformance nonConformance(int month) {
        setPeriod(month);
        sheet::Book table, reader;
        table.Read(shell::state().FormsPath + QStringLiteral("QWrkErrorsXL.vts"));
        reports::ErrorTableContext ctx{table, reader, list};
        reports::LoadReportTemplate(ctx);
        EXPECT_TRUE(reports::ProcessCrewRecords(ctx));
        namespace et = reports::errtable::col;
        NonConformance out;
        int marked = 0;
        for (int d = 1; d <= 31; ++d) {
            std::vector<int> rules;
            for (int c = et::RuleRest10; c <= et::RuleBack24h; ++c)
                if (!table.TextSRC(1, 11 + d, c).isEmpty())
                    rules.push_back(c);
            if (!rules.empty()) {
                ++marked;
                out.markedRules[d] = rules;
            }
            for (int c = et::LongestMark; c <= et::ThirdMark; ++c)
                out.periods[d] << table.TextSRC(1, 11 + d, c);
        }
        EXPECT_EQ(marked, ctx.NcCount);
        out.count = ctx.NcCount;
        out.cover = ctx.f4.TextSRC(reports::cover::kSheet, reports::cover::kVerdictRow,
                                   reports::cover::kVerdictCol);
        return out;
    }
    sheet::Book list;

private:
    int monthWorkbook(int month, sheet::Book& book) {
        setPeriod(month);
        sheet::Book reader;
        reports::MonthWorkbookContext ctx{book, reader, list};
        EXPECT_TRUE(reports::LoadMonthWorkbook(ctx));
        EXPECT_TRUE(reports::StartCrewRecords(ctx));
        return ctx.CoverVerdict;
    }
};

// The monthly error summary's line after Start, and its crew row's day counts of each rule.
QString ErrorSummaryLine(int month, std::vector<double>* counts = nullptr) {
    reports::WorkHrsTbl w;
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.XpSpinYear->setValue(2020);
    w.XpSpinMonth->setValue(month);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    if (counts)
        *counts = RuleCounts(w.f1Book, 1, 1);
    return w.lblMsg->text();
}

TEST_F(OneVerdict, EveryWindowGivesTheMonthOneVerdict) {
    open();
    ASSERT_EQ(shell::state().ShownMonth, 3);

    // March: no breach anywhere.
    enterMonth(3, 31);
    const int exceptionDay = row(3, 12);
    EXPECT_FALSE(t().f1.value(1, exceptionDay, col::PeriodsNonConform).isNumber());
    EXPECT_EQ(NumberAt(t().f1, exceptionDay, col::PeriodLongest), 6);
    EXPECT_EQ(NumberAt(t().f1, exceptionDay, col::PeriodSecond), 3.5);
    EXPECT_FALSE(t().f1.value(1, exceptionDay, col::FlagAny24h).isNumber());
    const QStringList ok = {"OK", "OK", "OK", "OK", "OK", "OK"};
    EXPECT_EQ(strip(3, 12), ok);
    EXPECT_EQ(strip(3, 6), ok); // after the unrecorded day with its leftover marks
    EXPECT_FALSE(MonthHasErrors(t().ctx));
    EXPECT_EQ(errorsTableVerdict(), QStringLiteral("NO ERRORS FOUND !!"));
    EXPECT_FALSE(crewMenuWarns());

    // January: the same, and 20-26 January worked 11:00-24:00 then 27 January 00:00-13:00.
    // Each calendar week holds 77 hours; the 168 hours ending 13:00 on the 27th hold 66.
    open();
    w->monthSpin()->setValue(1);
    ASSERT_EQ(shell::state().ShownMonth, 1);
    enterMonth(1, 31);
    for (int d = 20; d <= 26; ++d)
        enter(1, d, kRestUntil11);
    enter(1, 27, kWorkUntil13);
    press("cmdCheck");
    const int breach = row(1, 27);
    EXPECT_EQ(NumberAt(t().f1, breach, col::Rest7Days), 66);
    EXPECT_EQ(NumberAt(t().f1, breach, col::FlagRest77), 1);
    EXPECT_EQ(strip(1, 27)[3], QStringLiteral("<77Hrs"));
    EXPECT_EQ(strip(1, 12), ok);
    // The excepted day edited: its rest no longer keeps the exception's division.
    enter(1, 12, kSixTwoOneAndAHalf);
    press("cmdCheck");
    ASSERT_EQ(NumberAt(t().f1, row(1, 12), col::Exc24Flag), 1);
    EXPECT_EQ(NumberAt(t().f1, row(1, 12), col::PeriodsNonConform), 1);
    EXPECT_EQ(strip(1, 12), QStringList({"OK", "OK", "OK", "OK", "OK", "N/C"}));
    EXPECT_TRUE(MonthHasErrors(t().ctx));
    EXPECT_EQ(errorsTableVerdict(), QStringLiteral("ERRORS FOUND !!"));
    EXPECT_TRUE(crewMenuWarns());
    w.reset();

    // The reports, from the saved book.
    Reports reports(lib::FileTitleOf(calcFile(1)));
    EXPECT_EQ(reports.monthWorkbookVerdict(3), 0);
    EXPECT_EQ(reports.monthWorkbookVerdict(1), 1);
    // March: nothing marked or counted, no period marked "N/C"; the 5th, left unrecorded
    // between recorded days, is a day aboard without records: the cover certifies nothing.
    const auto march = reports.nonConformance(3);
    EXPECT_EQ(march.count, 0);
    EXPECT_EQ(march.cover, reports::cover::kNotVerified);
    for (const auto& [d, texts] : march.periods)
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains(QStringLiteral("N/C"))) << d << " " << text.toStdString();
    EXPECT_EQ(march.periods.at(12), QStringList({"6.0", "3.5", "2.0"}));
    // January: the 168 hours short of rest are marked under the 7-day rule on the day they end
    // (which also follows 26 hours of work); the excepted day short of its division under the
    // rest-period rule, its second and third periods marked.
    const auto january = reports.nonConformance(1);
    EXPECT_GT(january.count, 0);
    EXPECT_EQ(january.cover, reports::cover::kNotComply);
    namespace et = reports::errtable::col;
    // Its own periods hold none of 6 hours (column 11), but the 24 hours before its first
    // half-hour hold 10.5 hours of rest in one run: column 13 stays clear.
    EXPECT_EQ(january.markedRules.at(27),
              std::vector<int>({et::RuleAny24h, et::RuleRest77, et::RuleRest6, et::RulePeriods}));
    EXPECT_EQ(january.markedRules.at(12), std::vector<int>{et::RulePeriods});
    EXPECT_EQ(january.periods.at(12), QStringList({"6.0", "2.0 N/C", "1.5 N/C"}));
    EXPECT_EQ(ErrorSummaryLine(3),
              QStringLiteral("DAYS ABOARD WITHOUT RECORDS  -  NOT VERIFIED !!"));
    EXPECT_EQ(ErrorSummaryLine(1),
              QStringLiteral("E R R O R S   F O U N D  !!     ( 1 crew member not verified )"));
}

// A 5 + 5 day after a full rest day breaks the rule for its own periods only; the second of two
// 5 + 5 days breaks it too, and the 24 hours before it hold no 6 hours' rest either. Each
// paper marks and counts each of them under the rules it breaks, no more.
TEST_F(OneVerdict, ShortDaysAreCountedUnderEachRuleTheyBreak) {
    open();
    for (int d = 1; d <= 31; ++d)
        enter(3, d, kDay);
    enterFullRest(3, 3);
    enter(3, 4, kFivePlusFive);
    enter(3, 5, kFivePlusFive);
    enterFullRest(3, 6);
    press("cmdCheck");
    for (int d : {4, 5}) {
        EXPECT_EQ(NumberAt(t().f1, row(3, d), col::PeriodLongest), d == 4 ? 5.5 : 5) << d;
        EXPECT_TRUE(t().f1.value(1, row(3, d), col::FlagRest6).isNumber()) << d;
        EXPECT_EQ(t().f1.value(1, row(3, d), col::FlagBack24h).isNumber(), d == 5) << d;
    }
    EXPECT_TRUE(crewMenuWarns());
    w.reset();

    Reports reports(lib::FileTitleOf(calcFile(1)));
    const auto march = reports.nonConformance(3);
    namespace et = reports::errtable::col;
    EXPECT_EQ(march.count, 2);
    EXPECT_EQ(march.markedRules.at(4), std::vector<int>({et::RuleRest6, et::RulePeriods}));
    EXPECT_EQ(march.markedRules.at(5),
              std::vector<int>({et::RuleRest6, et::RulePeriods, et::RuleBack24h}));
    const std::vector<double> counts = {2, 0, 0, 0, 0, 1, 2};
    EXPECT_EQ(reports.monthWorkbookCounts(3), counts);
    std::vector<double> summaryCounts;
    EXPECT_EQ(ErrorSummaryLine(3, &summaryCounts), QStringLiteral("E R R O R S   F O U N D  !!"));
    EXPECT_EQ(summaryCounts, counts);
}

} // namespace

// A department of three whose second member's workbook was cut short: every paper keeps him,
// with a line that his records could not be read and why, and no cover certifies the month.
// Without a breach in the records read the covers say "not verified"; with one, "not comply".
namespace {

using reporttest::StoredCrewBook;
namespace wh = workhours::col;

// While alive, this thread opens files as their permissions say, even when run as root.
class NoFileOverride {
public:
    NoFileOverride() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~NoFileOverride() {
        if (active_)
            syscall(SYS_capset, &header_, saved_);
    }
    NoFileOverride(const NoFileOverride&) = delete;
    NoFileOverride& operator=(const NoFileOverride&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

class UnreadBook : public reporttest::DeptReportTest {
protected:
    void SetUp() override {
        DeptReportTest::SetUp();
        for (StoredCrewBook* c : {&ames, &bolt, &cole}) {
            c->recordDay(2024, 3, 4, 14, 8, 6);
            c->setTotals(2024, 3, {{wh::MonthRestTotal, 420}});
        }
        reporttest::RegisterCrew({&ames, &bolt, &cole});
    }
    // Saves the books, Bolt's cut to half its length as an interrupted copy leaves it.
    void saveBooks() {
        ames.save();
        cole.save();
        QFile file(bolt.save());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    template <class Window> static void open(Window& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // The only file in the Excel folder as xlrd reads it; the file is removed after.
    static QJsonObject savedXls() {
        const QString folder = shell::state().ExcelPath;
        const QStringList files = QDir(folder).entryList(QDir::Files);
        EXPECT_EQ(files.size(), 1);
        QString error;
        const QJsonObject file = checkXls(folder + files.value(0), &error);
        EXPECT_FALSE(file.isEmpty()) << error.toStdString();
        QFile::remove(folder + files.value(0));
        return file;
    }
    // The text of a cell of sheet n (from 1) of the saved file; empty for an empty cell.
    static QString xlsText(const QJsonObject& file, int n, int row, int col) {
        const QJsonArray cell = xlsCell(file["sheets"].toArray().at(n - 1).toObject(), row, col);
        return cell.size() > 1 ? cell.at(1).toString() : QString();
    }
    static int blockRow(int block, int row) { return (block - 1) * 50 + row; }

    StoredCrewBook ames{"Ames", "Rob", "MASTER", "0000000031", 2024, 0, 1};
    StoredCrewBook bolt{"Bolt", "Joe", "AB", "0000000032", 2024, 1, 5};
    StoredCrewBook cole{"Cole", "Ian", "OS", "0000000033", 2024, 1, 7};
};

TEST_F(UnreadBook, EveryPaperNamesTheUnreadRecordsAndNoCoverComplies) {
    namespace cover = reports::cover;
    namespace mb = reports::monthbook;
    const QString why = QStringLiteral("Damaged file");
    const QString line =
        QStringLiteral("RECORDS COULD NOT BE READ (Damaged file)  -  NOT VERIFIED");
    const QString note = cover::UnreadCoverNote(1);
    EXPECT_EQ(note, QStringLiteral("The records of 1 crew member could not be read: not verified"));
    struct Case {
        const char* what;
        bool breach; // Cole's month holds a day under 10 hours of rest
        QString verdict;
    };
    const Case cases[] = {
        {"no breach in the records read", false, cover::kNotVerified},
        {"a breach in the records read", true, cover::kNotComply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.breach) {
            cole.recordDay(2024, 3, 4, 9, 5, 4);
            cole.set(2024, 3, 4, wh::FlagRest10, 1);
            cole.setTotals(2024, 3, {{wh::MonthRestTotal, 415}, {wh::MonthFlagCountFirst + 1, 1}});
        }
        saveBooks();
        auto namesBolt = [&](const lib::MessageScript& boxes, int count) {
            ASSERT_EQ(boxes.count(), count);
            for (const auto& box : boxes.boxes())
                EXPECT_TRUE(box.text.contains(bolt.fileName())) << box.text.toStdString();
        };

        // The non-conformance table and its report: Bolt's block keeps his name and says why
        // his days are empty; the box at opening names his file, once in the window's opening.
        {
            SCOPED_TRACE("non-conformance table");
            lib::MessageScript boxes{lib::vbOK};
            reports::QWrkErrors w;
            open(w);
            ASSERT_EQ(w.CrewCount(), 3);
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            namesBolt(boxes, 1);
            const sheet::Book& table = w.f1Book;
            EXPECT_EQ(table.TextSRC(1, blockRow(2, 2), 3), "Bolt");
            EXPECT_EQ(table.TextSRC(1, blockRow(2, 2), 12), "AB");
            EXPECT_EQ(table.TextSRC(1, blockRow(2, 6), 2), line);
            for (int block : {1, 3})
                EXPECT_EQ(table.TextSRC(1, blockRow(block, 6), 2), "") << block;
            EXPECT_EQ(table.TextSRC(1, blockRow(3, 2), 3), "Cole");
            EXPECT_EQ(w.model.UnreadCount, 1);
            EXPECT_EQ(w.model.f4.TextSRC(cover::kSheet, cover::kVerdictRow, cover::kVerdictCol),
                      c.verdict);
            EXPECT_EQ(
                w.model.f4.TextSRC(cover::kSheet, cover::kUnreadNoteRow, cover::kUnreadNoteCol),
                note);
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            const QJsonObject xls = savedXls();
            EXPECT_EQ(xlsText(xls, 1, cover::kVerdictRow, cover::kVerdictCol), c.verdict);
            EXPECT_EQ(xlsText(xls, 1, cover::kUnreadNoteRow, cover::kUnreadNoteCol), note);
            EXPECT_EQ(xlsText(xls, 2, blockRow(2, 2), 3), "Bolt");
            EXPECT_EQ(xlsText(xls, 2, blockRow(2, 6), 2), line);
            // A change of month empties the line with the days.
            w.XpSpinMonth->setValue(4);
            EXPECT_EQ(table.TextSRC(1, blockRow(2, 6), 2), "");
        }

        // The department month workbook: the cover, both pages of Bolt's record and his
        // summary row; no warning without a breach found.
        {
            SCOPED_TRACE("month workbook");
            lib::MessageScript boxes{lib::vbOK};
            reports::SaveWorkXL w;
            int warnings = 0;
            w.openWarning = [&](QWidget*) { ++warnings; };
            open(w);
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            // After the warning the window lists the crew files again, but names his no more.
            namesBolt(boxes, 1);
            EXPECT_EQ(warnings, c.breach ? 1 : 0);
            const sheet::Book& book = w.f1Book;
            const int b = mb::BlockBase(2), s = mb::kSummarySheet;
            auto check = [&](const std::function<QString(int, int, int)>& text) {
                EXPECT_EQ(text(mb::kCoverSheet, cover::kVerdictRow, cover::kVerdictCol), c.verdict);
                EXPECT_EQ(text(mb::kCoverSheet, cover::kUnreadNoteRow, cover::kUnreadNoteCol),
                          note);
                EXPECT_EQ(text(mb::kFirstBlockSheet, b + mb::form::CrewRow, mb::form::CrewCol),
                          "Bolt   Joe");
                for (int row : {mb::form::UnreadRow1, mb::form::UnreadRow2})
                    EXPECT_EQ(text(mb::kFirstBlockSheet, b + row, mb::form::UnreadCol), line);
                EXPECT_EQ(text(mb::kFirstBlockSheet, mb::form::UnreadRow1, mb::form::UnreadCol),
                          "");
                EXPECT_EQ(text(s, 7, mb::summary::LastName), "Bolt");
                EXPECT_EQ(text(s, 7, mb::summary::RestTotal), "UNREAD");
                EXPECT_EQ(text(s, 7, mb::summary::UnreadReason), why);
                EXPECT_EQ(text(s, 6, mb::summary::UnreadReason), "");
            };
            check([&](int sh, int r, int col) { return book.TextSRC(sh, r, col); });
            EXPECT_EQ(book.NumberSRC(s, 6, mb::summary::RestTotal), 420);
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            const QJsonObject xls = savedXls();
            check([&](int sh, int r, int col) { return xlsText(xls, sh, r, col); });
        }

        // The error summary and the hours summary: his row says why, and the result line does
        // not call the month free of errors.
        {
            SCOPED_TRACE("error summary");
            lib::MessageScript boxes{lib::vbOK};
            reports::WorkHrsTbl w;
            open(w);
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            namesBolt(boxes, 1);
            EXPECT_EQ(w.f1Book.TextSRC(1, 2, 2), "Bolt");
            EXPECT_EQ(w.f1Book.TextSRC(1, 2, 5), "UNREAD");
            EXPECT_EQ(w.f1Book.TextSRC(1, 2, 6), why);
            EXPECT_EQ(w.f1Book.NumberSRC(1, 3, 5), c.breach ? 415 : 420);
            EXPECT_EQ(w.lblMsg->text(),
                      c.breach
                          ? QStringLiteral(
                                "E R R O R S   F O U N D  !!     ( 1 crew member not verified )")
                          : reports::kNotVerifiedLine);
        }
        {
            SCOPED_TRACE("hours summary");
            lib::MessageScript boxes{lib::vbOK};
            reports::WorkHrsRpt w;
            open(w);
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            namesBolt(boxes, 1);
            EXPECT_EQ(w.f1Book.TextSRC(1, 9, 2), "Bolt");
            EXPECT_EQ(w.f1Book.TextSRC(1, 9, 5), "UNREAD");
            EXPECT_EQ(w.f1Book.TextSRC(1, 9, 6), why);
            EXPECT_EQ(w.lblMsg->text(), reports::kNotVerifiedLine);
        }
    }
}

// Who has no records for the month is named on every paper as such, and no cover certifies
// the month: his workbook is missing, a folder stands in its place, or it holds no recorded day
// of the month. One signed on after the month is on none of its papers.
TEST_F(UnreadBook, CrewWithoutRecordsAreNamedAndOneSignedOnLaterIsLeftOut) {
    namespace cover = reports::cover;
    namespace mb = reports::monthbook;
    // Dunn signs on after March and has no workbook: no paper of March lists him.
    StoredCrewBook dunn{"Dunn", "Al", "OS", "0000000034", 2024, 1, 9};
    reporttest::RegisterCrew({&ames, &bolt, &cole, &dunn});
    shell::CrewBook().SetNumberSRC(1, 6, 9, lib::DateSerial(2024, 4, 2));
    // Bolt signed on in January.
    shell::CrewBook().SetNumberSRC(1, 4, 9, lib::DateSerial(2024, 1, 2));
    struct Case {
        const char* what;
        std::function<void()> make; // Bolt's workbook as the case leaves it
        QString why;
    };
    const QString boltPath = [&] { return shell::state().CalcPath + bolt.fileName(); }();
    const Case cases[] = {
        {"a missing workbook", [&] { QFile::remove(boltPath); }, "No workbook"},
        {"a folder in its place",
         [&] {
             QFile::remove(boltPath);
             QDir().mkpath(boltPath);
         },
         "Not a file"},
        // A gap in his service: a recorded day after the month keeps him aboard.
        {"no recorded day of the month",
         [&] {
             StoredCrewBook april{"Bolt", "Joe", "AB", "0000000032", 2024, 1, 5};
             april.recordDay(2024, 4, 4, 14, 8, 6);
             april.save();
         },
         "No day of the month"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ames.save();
        cole.save();
        QDir(boltPath).removeRecursively();
        bolt.save();
        c.make();
        auto namesBolt = [&](const lib::MessageScript& boxes) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(boxes.last().text.contains(bolt.fileName()))
                << boxes.last().text.toStdString();
            EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("Dunn")));
        };
        {
            SCOPED_TRACE("non-conformance table");
            lib::MessageScript boxes{lib::vbOK};
            reports::QWrkErrors w;
            open(w);
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            namesBolt(boxes);
            EXPECT_EQ(w.model.ListedCrewCount, 3);
            EXPECT_EQ(w.f1Book.TextSRC(1, blockRow(2, 2), 3), "Bolt");
            EXPECT_EQ(w.f1Book.TextSRC(1, blockRow(2, 6), 2),
                      "NO RECORDS FOR THE MONTH - NOT VERIFIED");
            EXPECT_EQ(w.model.f4.TextSRC(cover::kSheet, cover::kVerdictRow, cover::kVerdictCol),
                      cover::kNotVerified);
        }
        {
            SCOPED_TRACE("month workbook");
            lib::MessageScript boxes{lib::vbOK};
            reports::SaveWorkXL w;
            open(w);
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            namesBolt(boxes);
            const sheet::Book& book = w.f1Book;
            const int b = mb::BlockBase(2), s = mb::kSummarySheet;
            EXPECT_EQ(book.TextSRC(mb::kCoverSheet, cover::kVerdictRow, cover::kVerdictCol),
                      cover::kNotVerified);
            for (int row : {mb::form::UnreadRow1, mb::form::UnreadRow2})
                EXPECT_EQ(book.TextSRC(mb::kFirstBlockSheet, b + row, mb::form::UnreadCol),
                          "NO RECORDS FOR THE MONTH - NOT VERIFIED");
            EXPECT_EQ(book.TextSRC(s, 7, mb::summary::LastName), "Bolt");
            EXPECT_EQ(book.TextSRC(s, 7, mb::summary::RestTotal), "NO RECORDS");
            EXPECT_EQ(book.TextSRC(s, 7, mb::summary::UnreadReason), c.why);
            EXPECT_EQ(book.TextSRC(s, 9, mb::summary::LastName), "") << "Dunn";
        }
        for (const bool hours : {false, true}) {
            SCOPED_TRACE(hours ? "hours summary" : "error summary");
            lib::MessageScript boxes;
            std::unique_ptr<reports::WorkHrsTbl> errors;
            std::unique_ptr<reports::WorkHrsRpt> totals;
            const sheet::Book* sheet = nullptr;
            QLabel* line = nullptr;
            if (hours) {
                totals = std::make_unique<reports::WorkHrsRpt>();
                open(*totals);
                QTest::mouseClick(totals->cmdStart, Qt::LeftButton);
                sheet = &totals->f1Book;
                line = totals->lblMsg;
            } else {
                errors = std::make_unique<reports::WorkHrsTbl>();
                open(*errors);
                QTest::mouseClick(errors->cmdStart, Qt::LeftButton);
                sheet = &errors->f1Book;
                line = errors->lblMsg;
            }
            const int first = hours ? 8 : 1;
            EXPECT_EQ(sheet->TextSRC(1, first + 1, 2), "Bolt");
            EXPECT_EQ(sheet->TextSRC(1, first + 1, 5), "NO RECORDS");
            EXPECT_EQ(sheet->TypeSRC(1, first + 1, 6), 0) << "the mark stands alone";
            EXPECT_EQ(sheet->TextSRC(1, first + 3, 2), "") << "Dunn";
            EXPECT_EQ(line->text(), "NO RECORDS FOR THE MONTH  -  NOT VERIFIED !!");
        }
    }
    QDir(boltPath).removeRecursively();
}

// A department over three months, its February papers: one who left (his records end on 20
// January), one with a gap in his service (January and March recorded, February not), one signed
// on 15 February with nothing entered yet, and a register member without a workbook signed on two
// years before. The first and the last have no block, record page or row: taken to have left,
// the covers name them (with the last recorded day, or none) and the summaries under their rows;
// the two between are aboard without records and leave the month not verified. Without the two
// aboard, the verdict stands on the records read.
TEST_F(UnreadBook, CrewWhoLeftAreNamedApartAndDoNotTurnTheVerdict) {
    namespace cover = reports::cover;
    namespace mb = reports::monthbook;
    StoredCrewBook lane{"Lane", "Ed", "AB", "0000000041", 2024, 1, 3};
    StoredCrewBook gant{"Gant", "Ty", "AB", "0000000042", 2024, 1, 4};
    StoredCrewBook neal{"Neal", "Bo", "OS", "0000000043", 2024, 1, 6};
    StoredCrewBook olds{"Olds", "Cy", "OS", "0000000044", 2022, 1, 8};
    // Ames recorded every day of February (and 4 March): no day aboard without records.
    for (int d = 1; d <= 29; ++d)
        ames.recordDay(2024, 2, d, 14, 8, 6);
    ames.setTotals(2024, 2, {{wh::MonthRestTotal, 410}});
    for (int d = 1; d <= 20; ++d)
        lane.recordDay(2024, 1, d, 14, 8, 6);
    gant.recordDay(2024, 1, 10, 14, 8, 6);
    gant.recordDay(2024, 3, 2, 14, 8, 6);
    const QString leftNames =
        QStringLiteral("Lane Ed (") + lib::FormatDMY(20, 1, 2024) + "), Olds Cy (no day recorded)";
    auto enlist = [&](const std::vector<const StoredCrewBook*>& crew,
                      const std::vector<QDate>& signOn) {
        reporttest::RegisterCrew(crew);
        for (std::size_t k = 0; k < crew.size(); ++k)
            shell::CrewBook().SetNumberSRC(
                1, 3 + int(k), 9,
                lib::DateSerial(signOn[k].year(), signOn[k].month(), signOn[k].day()));
    };
    for (const StoredCrewBook* c : {&ames, &lane, &gant, &neal})
        c->save();
    enlist({&ames, &lane, &gant, &neal, &olds},
           {QDate(2023, 11, 1), QDate(2023, 10, 1), QDate(2023, 12, 1), QDate(2024, 2, 15),
            QDate(2022, 2, 1)});

    struct Expect {
        const char* what;
        int listed;
        QString verdict;
        QStringList notes; // the cover's lines under the verdict
        QString summaryLine;
    };
    const QString rule = QStringLiteral("(every recorded day before the month, or none and signed "
                                        "on 12 months or more before its end)");
    const QString leftCount =
        QStringLiteral("2 crew members have no records for the month and are taken to have left "
                       "the ship");
    const Expect expects[] = {
        {"two aboard without records",
         3,
         cover::kNotVerified,
         {QStringLiteral("2 crew members aboard have no records for the month: not verified"),
          leftCount, leftNames, rule},
         "NO RECORDS FOR THE MONTH  -  NOT VERIFIED !!"},
        {"only the one who left",
         1,
         cover::kComply,
         {leftCount, leftNames, rule},
         QStringLiteral("NO ERRORS FOUND !!")},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.what);
        if (e.listed == 1) {
            QFile::remove(shell::state().CalcPath + gant.fileName());
            QFile::remove(shell::state().CalcPath + neal.fileName());
            enlist({&ames, &lane, &olds},
                   {QDate(2023, 11, 1), QDate(2023, 10, 1), QDate(2022, 2, 1)});
        }
        auto boxNamesAboardOnly = [&](const lib::MessageScript& boxes) {
            if (e.listed == 1) {
                EXPECT_EQ(boxes.count(), 0);
                return;
            }
            ASSERT_EQ(boxes.count(), 1);
            const QString text = boxes.last().text;
            EXPECT_TRUE(text.contains(QStringLiteral("no records for the month")));
            EXPECT_FALSE(text.contains(QStringLiteral("not read")));
            for (const StoredCrewBook* c : {&gant, &neal})
                EXPECT_TRUE(text.contains(c->fileName())) << text.toStdString();
            for (const StoredCrewBook* c : {&lane, &olds})
                EXPECT_FALSE(text.contains(c->fileName())) << text.toStdString();
        };
        auto notes = [&](const std::function<QString(int row)>& text) {
            QStringList out;
            for (int k = 0; k < cover::kNoteRows; ++k)
                if (const QString t = text(cover::kUnreadNoteRow + k); !t.isEmpty())
                    out << t;
            return out;
        };
        // Blocks and record pages in rank order: Ames, Gant, Neal; none for Lane.
        {
            SCOPED_TRACE("non-conformance table");
            lib::MessageScript boxes;
            if (e.listed == 3)
                boxes.answer(lib::vbOK);
            reports::QWrkErrors w;
            open(w);
            // The list follows the month before Start: Neal signed on in February, Lane was
            // aboard in January.
            w.XpSpinMonth->setValue(1);
            EXPECT_EQ(w.CrewCount(), e.listed == 3 ? 3 : 2) << "listed for January";
            w.XpSpinMonth->setValue(2);
            EXPECT_EQ(w.CrewCount(), e.listed) << "listed before Start, for February";
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            boxNamesAboardOnly(boxes);
            ASSERT_EQ(w.model.ListedCrewCount, e.listed);
            EXPECT_EQ(w.f1Book.NumberSRC(1, blockRow(1, 46), 20), 0) << "Ames's days counted";
            for (int block = 1; block <= e.listed; ++block)
                EXPECT_NE(w.f1Book.TextSRC(1, blockRow(block, 2), 3), "Lane") << block;
            for (int block = 2; block <= e.listed; ++block) {
                EXPECT_EQ(w.f1Book.TextSRC(1, blockRow(block, 6), 2),
                          "NO RECORDS FOR THE MONTH - NOT VERIFIED");
                EXPECT_EQ(w.f1Book.TextSRC(1, blockRow(block, 46), 20), "NO RECORDS");
            }
            const sheet::Book& f4 = w.model.f4;
            EXPECT_EQ(f4.TextSRC(cover::kSheet, cover::kVerdictRow, cover::kVerdictCol), e.verdict);
            EXPECT_EQ(notes([&](int r) { return f4.TextSRC(cover::kSheet, r, 2); }), e.notes);
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            const QJsonObject xls = savedXls();
            EXPECT_EQ(xlsText(xls, 1, cover::kVerdictRow, cover::kVerdictCol), e.verdict);
            EXPECT_EQ(notes([&](int r) { return xlsText(xls, 1, r, 2); }), e.notes);
            EXPECT_EQ(xlsText(xls, 2, blockRow(e.listed + 1, 2), 3), "") << "no block after";
        }
        {
            SCOPED_TRACE("month workbook");
            lib::MessageScript boxes;
            if (e.listed == 3)
                boxes.answer(lib::vbOK);
            reports::SaveWorkXL w;
            open(w);
            w.XpSpinMonth->setValue(2);
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            boxNamesAboardOnly(boxes);
            const sheet::Book& book = w.f1Book;
            const int s = mb::kSummarySheet;
            auto check = [&](const std::function<QString(int, int, int)>& text) {
                EXPECT_EQ(text(mb::kCoverSheet, cover::kVerdictRow, cover::kVerdictCol), e.verdict);
                EXPECT_EQ(notes([&](int r) { return text(mb::kCoverSheet, r, 2); }), e.notes);
                EXPECT_EQ(text(s, 6, mb::summary::LastName), "Ames");
                for (int k = 1; k <= e.listed; ++k)
                    EXPECT_NE(text(s, 5 + k, mb::summary::LastName), "Lane") << k;
                EXPECT_EQ(text(s, 6 + e.listed, mb::summary::LastName), "") << "Lane, Olds";
            };
            check([&](int sh, int r, int col) { return book.TextSRC(sh, r, col); });
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            const QJsonObject xls = savedXls();
            check([&](int sh, int r, int col) { return xlsText(xls, sh, r, col); });
        }
        for (const bool hours : {false, true}) {
            SCOPED_TRACE(hours ? "hours summary" : "error summary");
            // The summaries mark the rows; they name no file in a box.
            lib::MessageScript boxes;
            std::unique_ptr<reports::WorkHrsTbl> errors;
            std::unique_ptr<reports::WorkHrsRpt> totals;
            reports::SummaryWindow* w = nullptr;
            QSpinBox* month = nullptr;
            QPushButton* start = nullptr;
            QLabel* line = nullptr;
            if (hours) {
                totals = std::make_unique<reports::WorkHrsRpt>();
                open(*totals);
                w = totals.get();
                month = totals->XpSpinMonth;
                start = totals->cmdStart;
                line = totals->lblMsg;
            } else {
                errors = std::make_unique<reports::WorkHrsTbl>();
                open(*errors);
                w = errors.get();
                month = errors->XpSpinMonth;
                start = errors->cmdStart;
                line = errors->lblMsg;
            }
            month->setValue(1);
            EXPECT_EQ(w->CrewRows(), e.listed == 3 ? 3 : 2) << "listed for January";
            month->setValue(2);
            EXPECT_EQ(w->CrewRows(), e.listed) << "listed before Start, for February";
            QTest::mouseClick(start, Qt::LeftButton);
            EXPECT_EQ(boxes.count(), 0);
            const int first = hours ? 8 : 1;
            EXPECT_EQ(w->f1Book.TextSRC(1, first, 2), "Ames");
            // Lane is named under the rows, with his last recorded day.
            EXPECT_EQ(w->f1Book.TextSRC(1, first + e.listed, 2),
                      "Lane Ed - taken to have left the ship, last recorded day " +
                          lib::FormatDMY(20, 1, 2024));
            // Olds, without a workbook, is named as well.
            EXPECT_EQ(w->f1Book.TextSRC(1, first + e.listed + 1, 2),
                      "Olds Cy - taken to have left the ship, no day recorded");
            EXPECT_EQ(w->f1Book.TextSRC(1, first + e.listed + 2, 2), "");
            EXPECT_EQ(line->text(), hours && e.listed == 1 ? QString() : e.summaryLine);
        }
    }
}

// A crew file the list cannot open, left with Abort (the file-error box's default), cuts the
// list short: that box names the file, and Start in every report window refuses with a box
// that names it, so that no paper is made from the crew listed before it.
TEST_F(UnreadBook, AListCutShortMakesNoPaper) {
    saveBooks();
    const QString boltPath = shell::state().CalcPath + bolt.fileName();
    bolt.save();
    ASSERT_TRUE(QFile::setPermissions(boltPath, QFileDevice::Permissions()));
    NoFileOverride asOwner;
    if (QFile(boltPath).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this process reads files whatever their permissions";
    auto check = [&](const lib::MessageScript& boxes) {
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_TRUE(boxes.boxes()[0].text.contains(bolt.fileName()))
            << boxes.boxes()[0].text.toStdString();
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("crew list is not complete")));
        EXPECT_TRUE(boxes.last().text.contains(bolt.fileName()));
    };
    {
        SCOPED_TRACE("non-conformance table");
        lib::MessageScript boxes{lib::vbAbort, lib::vbOK};
        reports::QWrkErrors w;
        open(w);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        check(boxes);
        EXPECT_EQ(w.model.f4.TextSRC(reports::cover::kSheet, reports::cover::kVerdictRow,
                                     reports::cover::kVerdictCol),
                  "");
        EXPECT_FALSE(w.cmdSave->isEnabled());
    }
    {
        SCOPED_TRACE("month workbook");
        lib::MessageScript boxes{lib::vbAbort, lib::vbOK};
        reports::SaveWorkXL w;
        open(w);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        check(boxes);
        EXPECT_EQ(w.f1Book.TextSRC(reports::monthbook::kCoverSheet, reports::cover::kVerdictRow,
                                   reports::cover::kVerdictCol),
                  "");
        EXPECT_TRUE(w.model.MonthBookFileName.isEmpty());
    }
    {
        SCOPED_TRACE("error summary");
        lib::MessageScript boxes{lib::vbAbort, lib::vbOK};
        reports::WorkHrsTbl w;
        open(w);
        // A change of period turns Start on again.
        w.XpSpinMonth->setValue(2);
        ASSERT_TRUE(w.cmdStart->isEnabled());
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        check(boxes);
        EXPECT_EQ(w.f1Book.TypeSRC(1, 1, 5), 0);
        EXPECT_NE(w.lblMsg->text(), QStringLiteral("NO ERRORS FOUND !!"));
    }
    {
        SCOPED_TRACE("hours summary");
        lib::MessageScript boxes{lib::vbAbort, lib::vbOK};
        reports::WorkHrsRpt w;
        open(w);
        // A change of period turns Start on again.
        w.XpSpinMonth->setValue(2);
        ASSERT_TRUE(w.cmdStart->isEnabled());
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        check(boxes);
        EXPECT_EQ(w.f1Book.TypeSRC(1, 8, 5), 0);
    }
    QFile::setPermissions(boltPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

namespace {

// After Abort in the crew-file box, every button of every report window that would give out a
// paper refuses with a box naming the file, with and without a change of month; the windows
// show no crew read before the stop and never say that there is no crew file. The monthly record
// of the crew member whose file the box was about is not shown.
TEST_F(UnreadBook, AfterAbortEveryButtonRefusesInEveryWindow) {
    saveBooks();
    const QString boltPath = shell::state().CalcPath + bolt.fileName();
    bolt.save();
    ASSERT_TRUE(QFile::setPermissions(boltPath, QFileDevice::Permissions()));
    NoFileOverride asOwner;
    if (QFile(boltPath).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this process reads files whatever their permissions";
    int printed = 0;
    sheet::setPrintHookForTests([&](QPrinter&) {
        ++printed;
        return false;
    });
    const QString stopped = reports::CrewListIncompleteLine(bolt.fileName());
    // Presses a button; it must answer with the refusal that names the file and give out nothing.
    auto refuses = [&](QPushButton* button) {
        lib::MessageScript boxes{lib::vbOK};
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 1) << button->objectName().toStdString();
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("crew list is not complete")));
        EXPECT_TRUE(boxes.last().text.contains(bolt.fileName()));
    };
    for (const bool monthChange : {false, true}) {
        SCOPED_TRACE(monthChange ? "after a change of month" : "in the month at opening");
        {
            SCOPED_TRACE("non-conformance table");
            lib::MessageScript abort{lib::vbAbort};
            reports::QWrkErrors w;
            open(w);
            EXPECT_EQ(abort.count(), 1);
            EXPECT_EQ(w.CrewCount(), 0);
            if (monthChange)
                w.XpSpinMonth->setValue(2);
            EXPECT_EQ(w.lblMsg->text(), stopped);
            refuses(w.cmdStart);
            EXPECT_FALSE(w.cmdSave->isEnabled());
            EXPECT_EQ(w.f1Book.TextSRC(1, 2, 3), "");
            EXPECT_EQ(w.model.f4.TextSRC(reports::cover::kSheet, reports::cover::kVerdictRow,
                                         reports::cover::kVerdictCol),
                      "");
        }
        {
            SCOPED_TRACE("month workbook");
            lib::MessageScript abort{lib::vbAbort};
            reports::SaveWorkXL w;
            open(w);
            if (monthChange)
                w.XpSpinMonth->setValue(2);
            EXPECT_EQ(w.lblMsg->text(), stopped);
            refuses(w.cmdStart);
            refuses(w.cmdSave);
            EXPECT_TRUE(w.model.MonthBookFileName.isEmpty());
        }
        {
            SCOPED_TRACE("error summary");
            lib::MessageScript abort{lib::vbAbort};
            reports::WorkHrsTbl w;
            open(w);
            if (monthChange)
                w.XpSpinMonth->setValue(2);
            EXPECT_EQ(w.lblMsg->text(), stopped);
            EXPECT_EQ(w.CrewRows(), 0);
            EXPECT_EQ(w.f1Book.TextSRC(1, 1, 2), "") << "Ames, read before the stop";
            refuses(w.cmdStart);
            EXPECT_EQ(w.lblMsg->text(), stopped);
        }
        {
            SCOPED_TRACE("hours summary");
            lib::MessageScript abort{lib::vbAbort};
            reports::WorkHrsRpt w;
            open(w);
            if (monthChange)
                w.XpSpinMonth->setValue(2);
            EXPECT_EQ(w.lblMsg->text(), stopped);
            EXPECT_EQ(w.f1Book.TextSRC(1, 8, 2), "") << "Ames, read before the stop";
            refuses(w.cmdStart);
            refuses(w.cmdPrint);
            EXPECT_EQ(printed, 0);
        }
    }
    {
        SCOPED_TRACE("monthly record");
        shell::LoadCrewList();
        lib::MessageScript abort{lib::vbAbort};
        reports::PrintWorkRpt w;
        ASSERT_TRUE(w.formLoaded());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        int boltRow = 0;
        for (int i = 1; i <= shell::state().CrewCount; ++i)
            if (shell::state().CrewLastName[i] == "Bolt")
                boltRow = i;
        ASSERT_GT(boltRow, 0);
        w.vsTop->menu().SetActiveCell(boltRow, 2);
        w.vsTop->menuView()->setFocus();
        QTest::keyClick(w.vsTop->menuView(), Qt::Key_Return);
        EXPECT_EQ(abort.count(), 1);
        EXPECT_FALSE(w.reportPageShown());
        EXPECT_FALSE(w.cmdPrint->isVisible());
        EXPECT_FALSE(w.cmdSave->isVisible());
    }
    sheet::setPrintHookForTests({});
    QFile::setPermissions(boltPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace
