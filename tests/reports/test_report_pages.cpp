// How the Excel copies of the department month workbook and the non-conformance report print:
// the page set-up each sheet carries, and, where LibreOffice is installed, the pages it prints
// with each crew member's name on his record's or block's pages.
#include "dept_fixture.h"
#include "office_pdf.h"
#include "report_fixture.h"

#include "../sheet/xls_checker.h"
#include "lib/locale_info.h"
#include "reports/month_workbook/month_workbook_context.h"
#include "reports/month_workbook/month_workbook_layout.h"
#include "reports/month_workbook/record_blocks.h"
#include "reports/nonconformance/error_processing.h"
#include "reports/nonconformance/error_report.h"
#include "reports/nonconformance/error_table_context.h"
#include "workhours/book_layout.h"

#include "sheet/view/cell_painter.h"
#include "sheet/view/print_book.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace reporttest {
namespace {

namespace wh = workhours::col;

QString CrewName(int i) {
    return QStringLiteral("Crewman%1").arg(QChar(u'A' + i - 1));
}

class ReportPagesTest : public DeptReportTest {
protected:
    // n crew members, each with a breach on the 4th.
    void listCrew(int n) {
        for (int i = 1; i <= n; ++i) {
            auto crew = std::make_unique<StoredCrewBook>(
                CrewName(i), QStringLiteral("First"), QStringLiteral("AB"),
                QStringLiteral("%1").arg(100 + i, 10, 10, QLatin1Char('0')), 2024);
            crew->recordDay(2024, 3, 4, 9, 5, 4);
            crew->set(2024, 3, 4, wh::FlagRest10, 1);
            crew->setTotals(2024, 3, {{wh::MonthRestTotal, 300}, {wh::MonthFlagCountFirst + 1, 1}});
            crew->save();
            ListCrew(list, i, *crew);
            members.push_back(std::move(crew));
        }
        SetListedCount(list, n);
    }
    // Reads the non-conformance template into the context's table and takes in every listed
    // member's records, as Start does; false when they could not be read.
    static bool startErrorReport(reports::ErrorTableContext& ctx) {
        ctx.f1.Read(shell::state().FormsPath + QStringLiteral("QWrkErrorsXL.vts"));
        reports::LoadReportTemplate(ctx);
        return reports::ProcessCrewRecords(ctx);
    }
    static void clearExcelFolder() {
        QDir dir(shell::state().ExcelPath);
        for (const QString& name : dir.entryList(QDir::Files))
            dir.remove(name);
    }
    static QJsonObject read(const QString& path) {
        QString error;
        const QJsonObject file = checkXls(path, &error);
        EXPECT_FALSE(file.isEmpty()) << error.toStdString();
        return file;
    }
    // The print area of sheet n (from 1) as xlrd reads it: [sheet, sheet + 1, row1 - 1, row2,
    // col1 - 1, col2] a range.
    static QJsonArray printArea(const QJsonObject& file, int n) {
        for (const auto& v : file["names"].toArray()) {
            const QJsonObject name = v.toObject();
            if (name["name"].toString() == u"Print_Area" && name["scope"].toInt() == n - 1)
                return name["areas"].toArray();
        }
        return {};
    }
    static QJsonObject page(const QJsonObject& file, int n) {
        return file["sheets"].toArray()[n - 1].toObject()["page"].toObject();
    }
    // Ranges of rows over columns 1..lastCol of sheet n, as printArea gives them.
    static QJsonArray areas(int n, const std::vector<std::pair<int, int>>& rows, int lastCol) {
        QJsonArray out;
        for (auto [r1, r2] : rows)
            out.append(QJsonArray{n - 1, n, r1 - 1, r2, 0, lastCol});
        return out;
    }
    // Breaks before the first row of every range after the first.
    static QJsonArray breaks(const std::vector<std::pair<int, int>>& rows) {
        QJsonArray out;
        for (std::size_t k = 1; k < rows.size(); ++k)
            out.append(QJsonArray{rows[k].first - 1, 0, 255});
        return out;
    }
    static void expectFit(const QJsonObject& p, bool portrait, int tall) {
        EXPECT_EQ(p["paper"].toInt(), 9);
        EXPECT_EQ(p["portrait"].toBool(), portrait);
        EXPECT_TRUE(p["fit_to_page"].toBool());
        EXPECT_EQ(p["fit_width"].toInt(), 1);
        EXPECT_EQ(p["fit_height"].toInt(), tall);
    }
    // No number printed as "##" because its column is too narrow.
    static void expectNoHashes(const QStringList& pages) {
        static const QRegularExpression hashes(QStringLiteral("##"));
        for (int p = 0; p < pages.size(); ++p)
            EXPECT_FALSE(pages[p].contains(hashes)) << "page " << p + 1;
    }

    std::vector<std::unique_ptr<StoredCrewBook>> members;
    sheet::Book list;
};

std::vector<std::pair<int, int>> RecordRows(int blocks) {
    std::vector<std::pair<int, int>> rows;
    for (int k = 1; k <= blocks; ++k) {
        const int b = 110 * (k - 1);
        rows.push_back({b + 1, b + 45});
        rows.push_back({b + 51, b + 106});
    }
    return rows;
}

TEST_F(ReportPagesTest, MonthWorkbookSheetsPrintOneRecordAtATime) {
    struct Case {
        int crew, onSecond, onThird;
    };
    for (const Case c : {Case{1, 1, 0}, Case{3, 3, 0}, Case{17, 16, 1}}) {
        SCOPED_TRACE(c.crew);
        clearExcelFolder();
        members.clear();
        listCrew(c.crew);
        sheet::Book book, reader;
        reports::MonthWorkbookContext ctx{book, reader, list};
        ASSERT_TRUE(reports::LoadMonthWorkbook(ctx));
        ASSERT_TRUE(reports::StartCrewRecords(ctx));
        reports::SaveMonthWorkbook(ctx);
        const QString path = shell::state().ExcelPath + ctx.MonthBookFileName;
        const QJsonObject file = read(path);

        expectFit(page(file, 1), true, 1);
        EXPECT_EQ(printArea(file, 1), areas(1, {{1, 52}}, 6));
        for (auto [sheet, blocks] : {std::pair{2, c.onSecond}, std::pair{3, c.onThird}}) {
            SCOPED_TRACE(sheet);
            const auto rows = RecordRows(blocks);
            // A sheet without a crew member prints only an empty row.
            EXPECT_EQ(printArea(file, sheet),
                      blocks > 0 ? areas(sheet, rows, 55) : areas(sheet, {{110, 110}}, 1));
            if (blocks > 0)
                expectFit(page(file, sheet), true, 0);
            EXPECT_EQ(page(file, sheet)["row_breaks"].toArray(), breaks(rows));
        }
        expectFit(page(file, 4), false, 1);
        EXPECT_EQ(printArea(file, 4), areas(4, {{1, 5 + c.crew}}, 15));

        if (c.crew != 3 || !OfficeAvailable())
            continue;
        // Printed: the cover, two pages a crew member, the summary.
        const QStringList pages = OfficePages(path);
        ASSERT_EQ(pages.size(), 1 + 2 * c.crew + 1);
        // The verdict's letters stand apart on the page.
        EXPECT_TRUE(
            QString(pages[0]).remove(QLatin1Char(' ')).contains(QStringLiteral("NOTCOMPLY")));
        EXPECT_TRUE(pages[0].contains(QStringLiteral("9123456")));
        for (int i = 1; i <= c.crew; ++i) {
            SCOPED_TRACE(i);
            const QString& one = pages[2 * i - 1];
            const QString& two = pages[2 * i];
            EXPECT_TRUE(one.contains(CrewName(i)));
            EXPECT_TRUE(one.contains(
                QStringLiteral("RECORD OF HOURS OF WORK AND HOURS OF REST OF SEAFARERS")));
            EXPECT_TRUE(one.contains(QStringLiteral("MALTA")));
            EXPECT_TRUE(two.contains(CrewName(i)));
            // The hour labels and the columns right of the day grid are on the grid's page.
            EXPECT_TRUE(two.contains(QStringLiteral("24")));
            EXPECT_TRUE(two.contains(QStringLiteral("Rest in 7")));
            // Each page read alone names the ship, the department and the month.
            for (const QString& page : {one, two})
                for (const char* name : {"NORTH STAR", "DECK DEPARTMENT", "MARCH / 2024"})
                    EXPECT_TRUE(page.contains(QString::fromLatin1(name))) << name;
        }
        for (int i = 1; i <= c.crew; ++i)
            EXPECT_TRUE(pages.last().contains(CrewName(i)));
        EXPECT_TRUE(pages.last().contains(QStringLiteral("OPA 90")));
        expectNoHashes(pages);
    }
}

TEST_F(ReportPagesTest, NonConformanceReportPrintsOneBlockAPageWithItsName) {
    const int counts[] = {1, 3};
    QTemporaryDir saved; // each report, for LibreOffice to print them all at once
    QStringList papers;
    for (int n : counts) {
        SCOPED_TRACE(n);
        clearExcelFolder();
        members.clear();
        listCrew(n);
        sheet::Book table, reader;
        reports::ErrorTableContext ctx{table, reader, list};
        ASSERT_TRUE(startErrorReport(ctx));
        ctx.saveEnabled = true;
        reports::SaveErrorReport(ctx);
        const QString path = shell::state().ExcelPath + ctx.ErrorReportName;
        const QJsonObject file = read(path);

        expectFit(page(file, 1), true, 1);
        EXPECT_EQ(printArea(file, 1), areas(1, {{1, 52}}, 6));
        std::vector<std::pair<int, int>> rows;
        for (int i = 1; i <= n; ++i)
            rows.push_back({50 * (i - 1) + 1, 50 * (i - 1) + 46});
        expectFit(page(file, 2), true, 0);
        EXPECT_EQ(printArea(file, 2), areas(2, rows, 20));
        EXPECT_EQ(page(file, 2)["row_breaks"].toArray(), breaks(rows));
        papers << saved.filePath(QStringLiteral("report%1.xls").arg(n));
        ASSERT_TRUE(QFile::copy(path, papers.last()));
    }

    if (!OfficeAvailable())
        return;
    const std::vector<OfficePrint> prints = OfficePrintsOf(papers);
    for (std::size_t k = 0; k < prints.size(); ++k) {
        const int n = counts[k];
        SCOPED_TRACE(n);
        const QStringList& pages = prints[k].pages;
        ASSERT_EQ(pages.size(), 1 + n);
        for (int i = 1; i <= n; ++i) {
            SCOPED_TRACE(i);
            const QString& block = pages[i];
            EXPECT_TRUE(block.contains(CrewName(i)));
            EXPECT_TRUE(block.contains(QStringLiteral("Days with Non-Conformance")));
            EXPECT_TRUE(block.contains(QStringLiteral("OPA 90")));
            EXPECT_TRUE(block.contains(QStringLiteral("5.0 N/C")));
            for (int other = 1; other <= n; ++other) {
                if (other == i)
                    continue;
                EXPECT_FALSE(block.contains(CrewName(other))) << other;
            }
        }
        expectNoHashes(pages);
    }
}

// The month's end on both covers in this computer's date order and separator, as every other
// date of the papers: February 2024 ends on the 29th.
TEST_F(ReportPagesTest, TheCoversMonthEndIsInThisComputersDateForm) {
    listCrew(1);
    members[0]->recordDay(2024, 2, 29, 14, 8, 6);
    members[0]->save();
    setPeriod(2024, 2);
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "02/29/2024"},
        {"en_GB", "29/02/2024"},
        {"de_DE", "29.02.2024"},
        {"ja_JP", "2024/02/29"},
    };
    for (const auto& [locale, monthEnd] : cases) {
        SCOPED_TRACE(locale);
        lib::UseLocale(QString::fromLatin1(locale));
        sheet::Book book, reader;
        reports::MonthWorkbookContext month{book, reader, list};
        ASSERT_TRUE(reports::LoadMonthWorkbook(month));
        ASSERT_TRUE(reports::StartCrewRecords(month));
        EXPECT_EQ(book.TextSRC(1, 27, 5), monthEnd);
        sheet::Book table, reader2;
        reports::ErrorTableContext errors{table, reader2, list};
        ASSERT_TRUE(startErrorReport(errors));
        EXPECT_EQ(errors.f4.TextSRC(1, 27, 5), monthEnd);
    }
    lib::UseLocale(QStringLiteral("en_GB"));
}

// A ship without an IMO number leaves the field empty on both covers and in every record.
TEST_F(ReportPagesTest, NoImoNumberLeavesTheFieldsEmpty) {
    shell::state().ShipImoNumber = 0;
    listCrew(1);
    sheet::Book book, reader;
    reports::MonthWorkbookContext ctx{book, reader, list};
    ASSERT_TRUE(reports::LoadMonthWorkbook(ctx));
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    EXPECT_EQ(book.TypeSRC(1, 16, 4), 0);
    EXPECT_EQ(book.TypeSRC(reports::monthbook::kFirstBlockSheet, 10, 36), 0);

    sheet::Book table, reader2;
    reports::ErrorTableContext errors{table, reader2, list};
    ASSERT_TRUE(startErrorReport(errors));
    EXPECT_EQ(errors.f4.TypeSRC(1, 16, 4), 0);

    shell::state().ShipImoNumber = 9123456;
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    EXPECT_EQ(book.NumberSRC(1, 16, 4), 9123456);
    EXPECT_EQ(book.NumberSRC(reports::monthbook::kFirstBlockSheet, 10, 36), 9123456);
}

// The remarks the exceptions leave, and comments of the 30 characters the input table keeps.
const char* const kRemarks[] = {"24H Exeption Applied",          "7Day Exeption Applied",
                                "24H/7D Exeption Applied",       "24H/7D Eexption Applied",
                                "Mooring Stations Fwd And Aft,", "MOORING STATIONS FWD AND AFT,"};

// A master's name at the 30 characters the vessel information keeps.
const QString kLongestMaster = QStringLiteral("ALEXANDROS PAPADOPOULOS-KARRAS");

struct LongCrew {
    const char *last, *first, *rank;
};
// The longest names the register keeps and the program's own ranks.
const LongCrew kLongCrew[] = {
    {"VANDERWESTHUIZEN-MORALESA", "MARIA-FERNANDA LUISA", "ELECTRO-TECH OFFICER"},
    {"MCWILLIAMS-MONTGOMERYWARD", "WILHELMINA MARGARETH", "2ND OFFICER"},
    {"WOLFESCHLEGELSTEINHAUSENB", "MAXIMILIANO ALBERTOS", "3RD OFFICER"},
    {"HARRIS", "MUTHUKUMARASWAMY RAJ", "RADIO OFFICER"}, // 20 wide letters
};

// Every text the program's own printout of the sheet draws that does not show whole.
QStringList PrintedCuts(sheet::Book& book, int sheet) {
    book.SetSheet(sheet);
    QTemporaryDir dir;
    const std::vector<sheet::CellTextFit> fits = PrintFits(
        dir.filePath(QStringLiteral("sheet.pdf")), [&] { sheet::PrintBook(book, false); });
    EXPECT_FALSE(fits.empty()) << sheet;
    QStringList cuts;
    for (const QString& cut : CutTexts(fits))
        cuts << QStringLiteral("sheet %1 %2").arg(sheet).arg(cut);
    return cuts;
}

// The names, ranks, remarks and vessel values at their longest read whole on every page of the
// department month workbook and the non-conformance report, as the program prints them and,
// where LibreOffice is installed, as it prints their Excel copies.
TEST_F(ReportPagesTest, LongestValuesPrintWhole) {
    shell::ProgramState& s = shell::state();
    const QString widest(30, u'W'); // the most a vessel information value keeps
    s.ShipName = widest;
    s.MasterName = kLongestMaster;
    s.SignOfficerName = widest;
    s.SignOfficerTitle = QStringLiteral("ELECTRO-TECH OFFICER");
    const int n = int(std::size(kLongCrew));
    for (int i = 1; i <= n; ++i) {
        const LongCrew& c = kLongCrew[i - 1];
        auto crew = std::make_unique<StoredCrewBook>(
            QString::fromLatin1(c.last), QString::fromLatin1(c.first), QString::fromLatin1(c.rank),
            QStringLiteral("%1").arg(100 + i, 10, 10, QLatin1Char('0')), 2024, 0, i);
        for (int d = 1; d <= 31; ++d)
            crew->recordDay(2024, 3, d, 9, 5, 4);
        for (int k = 0; k < int(std::size(kRemarks)); ++k)
            crew->setText(2024, 3, 4 + k, wh::DayRemarks, QString::fromLatin1(kRemarks[k]));
        crew->setTotals(2024, 3,
                        {{wh::MonthRestTotal, 279},
                         {wh::MonthWorkTotal, 465},
                         {wh::MonthFlagCountFirst + 1, 31}});
        crew->save();
        ListCrew(list, i, *crew);
        members.push_back(std::move(crew));
    }
    SetListedCount(list, n);

    sheet::Book book, reader;
    reports::MonthWorkbookContext ctx{book, reader, list};
    ASSERT_TRUE(reports::LoadMonthWorkbook(ctx));
    ASSERT_TRUE(reports::StartCrewRecords(ctx));
    reports::SaveMonthWorkbook(ctx);
    sheet::Book table, reader2;
    reports::ErrorTableContext errors{table, reader2, list};
    ASSERT_TRUE(startErrorReport(errors));
    errors.saveEnabled = true;
    reports::SaveErrorReport(errors);

    QStringList cuts;
    for (int sheet : {1, 2, 4})
        cuts << PrintedCuts(book, sheet);
    for (int sheet : {1, 2})
        cuts << PrintedCuts(errors.f4, sheet);
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();

    if (!OfficeAvailable())
        return;
    // Printed by LibreOffice: the cover, two pages a crew member, the summary; the cover and a
    // page a crew member.
    const std::vector<OfficePrint> prints =
        OfficePrintsOf({s.ExcelPath + ctx.MonthBookFileName, s.ExcelPath + errors.ErrorReportName});
    const OfficePrint& month = prints[0];
    const OfficePrint& nc = prints[1];
    ASSERT_EQ(month.words.size(), std::size_t(1 + 2 * n + 1));
    ASSERT_EQ(nc.words.size(), std::size_t(1 + n));
    for (int i = 1; i <= n; ++i) {
        SCOPED_TRACE(i);
        const LongCrew& c = kLongCrew[i - 1];
        const QString name =
            QString::fromLatin1(c.last) + QStringLiteral("   ") + QString::fromLatin1(c.first);
        const auto& one = month.words[std::size_t(2 * i - 1)];
        const auto& two = month.words[std::size_t(2 * i)];
        for (const QString& text : {QStringLiteral("MV  ") + widest, widest, kLongestMaster, name,
                                    QString::fromLatin1(c.rank)})
            EXPECT_TRUE(PrintedWhole(one, text)) << "page 1: " << text.toStdString();
        for (const QString& text : {name, QString::fromLatin1(c.rank)})
            EXPECT_TRUE(PrintedWhole(two, text)) << "page 2: " << text.toStdString();
        for (const char* remark : kRemarks)
            EXPECT_TRUE(PrintedWhole(two, QString::fromLatin1(remark))) << remark;
        const auto& summary = month.words.back();
        const auto& block = nc.words[std::size_t(i)];
        for (const char* text : {c.last, c.first, c.rank}) {
            EXPECT_TRUE(PrintedWhole(summary, QString::fromLatin1(text))) << "summary: " << text;
            EXPECT_TRUE(PrintedWhole(block, QString::fromLatin1(text))) << "block: " << text;
        }
    }
    EXPECT_TRUE(PrintedWhole(month.words[1], QStringLiteral("ELECTRO-TECH OFFICER")));
    // The covers: the ship and the master.
    for (const OfficePrint* paper : {&month, &nc})
        for (const QString& text : {QStringLiteral("MV  ") + widest, kLongestMaster})
            EXPECT_TRUE(PrintedWhole(paper->words.front(), text))
                << "cover: " << text.toStdString();
    expectNoHashes(month.pages);
    expectNoHashes(nc.pages);
}

} // namespace
} // namespace reporttest
