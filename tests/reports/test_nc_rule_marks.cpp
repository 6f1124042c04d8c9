// The non-conformance table as a user gets it after Start, and its Excel report: every rule a
// block counts has a headed column, each day is marked under each rule it breaks, and the
// block's total is the number of marked days.
#include "dept_fixture.h"

#include "../sheet/xls_checker.h"
#include "reports/nonconformance/error_table_layout.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "workhours/book_layout.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <vector>

namespace reporttest {
namespace {

namespace wh = workhours::col;
namespace et = reports::errtable::col;
using reports::errtable::BlockBase;

// A recorded day of March 2024 with the results the checks stored, and the rule columns that
// must carry a mark.
struct RuleCase {
    const char* what;
    int day;
    double rest, longest, second;
    std::vector<int> flags; // workbook columns holding 1
    std::vector<int> marked;
    bool opa90Short = false; // OPA 90 rest of 30 hours
    double third = 0;
    // A 24-hour exception applies: the day's rest-period mark (column 100) is then the one
    // listed in flags, as the checks leave it under the exception's division.
    bool exception24h = false;
    // Which of the longest, second and third period texts (columns 14-16) end in " N/C"; not
    // judged when empty.
    std::vector<bool> periodNc = {};
};

const std::vector<RuleCase> kCases = {
    // Under 10 hours of rest no two periods make 10 hours either.
    {"rest under 10 hours in the day",
     2,
     9,
     6,
     3,
     {wh::FlagRest10},
     {et::RuleRest10, et::RulePeriods}},
    {"work over 14 hours", 3, 10, 6, 4, {wh::FlagWork14}, {et::RuleWork14}},
    {"a 24-hour window short of rest", 4, 12, 8, 4, {wh::FlagAny24h}, {et::RuleAny24h}},
    {"7 days short of rest", 5, 12, 8, 4, {wh::FlagRest77}, {et::RuleRest77}},
    {"no rest period of 6 hours",
     6,
     12,
     5.5,
     4,
     {wh::FlagRest6},
     {et::RuleRest6, et::RulePeriods},
     false,
     0,
     false,
     {true, false, false}},
    {"rest in three periods", 7, 12, 7, 4, {wh::PeriodsNonConform}, {et::RulePeriods}},
    {"no 6 hours of rest in the 24 hours back", 8, 12, 8, 4, {wh::FlagBack24h}, {et::RuleBack24h}},
    {"16 hours of work",
     9,
     8,
     6,
     2,
     {wh::FlagRest10, wh::FlagWork14, wh::FlagAny24h},
     {et::RuleRest10, et::RuleWork14, et::RuleAny24h, et::RulePeriods}},
    {"a day that keeps every rule", 10, 14, 8, 6, {}, {}},
    {"OPA 90 rest short, no rule broken", 11, 14, 8, 6, {}, {}, true},
    // Without an exception 6 + 3 + 2 breaks the division: the second and third are marked.
    {"three periods whose two longest make under 10 hours",
     13,
     11,
     6,
     3,
     {},
     {et::RulePeriods},
     false,
     2,
     false,
     {false, true, true}},
    // Under a 24-hour exception the longest and the next two of an hour or more make the 10
    // hours: a lawful day, no period marked.
    {"a 24-hour exception within its division",
     14,
     11.5,
     6,
     3.5,
     {},
     {},
     false,
     2,
     true,
     {false, false, false}},
    {"a 24-hour exception short of 10 hours",
     15,
     10,
     6,
     2,
     {wh::PeriodsNonConform},
     {et::RulePeriods},
     false,
     1.5,
     true,
     {false, true, true}},
    // Under the exception only the longest period falls short: the others keep their part of
    // the division.
    {"a 24-hour exception without a period of 6 hours",
     16,
     11,
     5,
     3,
     {wh::FlagRest6, wh::FlagBack24h, wh::PeriodsNonConform},
     {et::RuleRest6, et::RulePeriods, et::RuleBack24h},
     false,
     3,
     true,
     {true, false, false}},
};

class RuleMarksTest : public DeptReportTest {
protected:
    void SetUp() override {
        DeptReportTest::SetUp();
        shell::state().Opa90Mode = 1;
        for (const RuleCase& c : kCases) {
            crew.recordDay(2024, 3, c.day, c.rest, c.longest, c.second, c.third);
            if (c.exception24h) {
                crew.clear(2024, 3, c.day, wh::PeriodsNonConform);
                crew.set(2024, 3, c.day, wh::Exc24Flag, 1);
            }
            for (int flag : c.flags)
                crew.set(2024, 3, c.day, flag, 1);
            crew.set(2024, 3, c.day, wh::Opa90Rest, c.opa90Short ? 30 : 40);
        }
        // A flag the workbook holds as text is copied as text and breaks no rule.
        crew.recordDay(2024, 3, 12, 14, 8, 6);
        crew.setText(2024, 3, 12, wh::FlagWork14, QStringLiteral("1"));
        crew.save();
        RegisterCrew({&crew});
    }
    StoredCrewBook crew{"Quinn", "Lee", "AB", "0000000041", 2024, 1};
};

bool MarkedDay(const sheet::Book& t, int sheet, int row) {
    for (int c = et::RuleRest10; c <= et::RuleBack24h; ++c)
        if (!t.TextSRC(sheet, row, c).isEmpty())
            return true;
    return t.TextSRC(sheet, row, et::Opa90Mark).endsWith(QStringLiteral(" N/C"));
}

TEST_F(RuleMarksTest, EveryCountedDayIsMarkedUnderItsRulesInTheTableAndTheReport) {
    reports::QWrkErrors w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    const sheet::Book& t = w.f1Book;
    const QString mark = QString::fromLatin1(reports::errtable::kRuleMark);

    // Every rule column is headed.
    QSet<QString> headings;
    for (int c = et::RuleRest10; c <= et::RuleBack24h; ++c) {
        const QString h = t.TextSRC(1, reports::errtable::kHeadingRow, c);
        EXPECT_FALSE(h.isEmpty()) << c;
        headings.insert(h);
    }
    EXPECT_EQ(headings.size(), et::RuleBack24h - et::RuleRest10 + 1);

    int expectedDays = 0;
    for (const RuleCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const int row = 11 + c.day;
        for (int col = et::RuleRest10; col <= et::RuleBack24h; ++col) {
            const bool want = std::find(c.marked.begin(), c.marked.end(), col) != c.marked.end();
            EXPECT_EQ(t.TextSRC(1, row, col), want ? mark : QString()) << col;
        }
        const bool counted = !c.marked.empty() || c.opa90Short;
        expectedDays += counted;
        EXPECT_EQ(t.NumberSRC(1, row, et::DayNc), counted ? 1 : 0);
        for (std::size_t i = 0; i < c.periodNc.size(); ++i)
            EXPECT_EQ(t.TextSRC(1, row, et::LongestMark + int(i)).endsWith(QStringLiteral(" N/C")),
                      c.periodNc[i])
                << t.TextSRC(1, row, et::LongestMark + int(i)).toStdString();
        EXPECT_EQ(t.TextSRC(1, row, et::Exc24Mark), c.exception24h ? "X" : "");
    }
    EXPECT_EQ(t.TextSRC(1, 11 + 12, et::RuleWork14), QString());
    EXPECT_EQ(t.NumberSRC(1, 11 + 12, et::DayNc), 0);

    // The total counts exactly the days that show a mark.
    int markedDays = 0;
    for (int d = 1; d <= 31; ++d) {
        const bool marked = MarkedDay(t, 1, 11 + d);
        markedDays += marked;
        EXPECT_EQ(t.NumberSRC(1, 11 + d, et::DayNc), marked ? 1 : 0) << d;
    }
    EXPECT_EQ(markedDays, expectedDays);
    EXPECT_EQ(t.NumberSRC(1, reports::errtable::kNcTotalRow, et::NcTotal), expectedDays);
    EXPECT_EQ(t.NumberSRC(1, reports::errtable::kNcTotalRow, et::Opa90Mark), expectedDays);
    EXPECT_EQ(w.model.NcCount, expectedDays);

    // The Excel report carries the headings and the marks in its first 20 columns.
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QString error;
    const QJsonObject file = checkXls(shell::state().ExcelPath + w.model.ErrorReportName, &error);
    ASSERT_FALSE(file.isEmpty()) << error.toStdString();
    const QJsonObject report = file["sheets"].toArray()[1].toObject();
    for (int c = et::RuleRest10; c <= et::RuleBack24h; ++c)
        EXPECT_EQ(xlsCell(report, reports::errtable::kHeadingRow, c)[1].toString(),
                  t.TextSRC(1, reports::errtable::kHeadingRow, c));
    for (int d = 1; d <= 31; ++d) {
        for (int c = et::RuleRest10; c <= et::RuleBack24h; ++c) {
            const QJsonArray cell = xlsCell(report, 11 + d, c);
            const QString text = cell.isEmpty() ? QString() : cell[1].toString();
            EXPECT_EQ(text, t.TextSRC(1, 11 + d, c)) << d << " " << c;
        }
    }
    EXPECT_EQ(xlsCell(report, reports::errtable::kNcTotalRow, et::Opa90Mark)[1].toDouble(),
              expectedDays);
}

} // namespace
} // namespace reporttest
