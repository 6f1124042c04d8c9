// A department as large as the register holds, and one past it: every report window's Start
// over 40 and 100 listed crew, their Excel files read back whole through xlrd, their pages as
// LibreOffice and the program print them; a list of 101 refused with a true count.
#include "dept_fixture.h"
#include "office_pdf.h"
#include "report_fixture.h"

#include "../sheet/xls_checker.h"
#include "lib/dates.h"
#include "lib/messages.h"
#include "reports/cover/report_cover.h"
#include "reports/crew_files/crew_file_list.h"
#include "reports/month_records.h"
#include "reports/month_workbook/month_workbook_layout.h"
#include "reports/month_workbook/save_work_xl.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "reports/summaries/error_summary_sheet.h"
#include "reports/summaries/month_totals.h"
#include "reports/summaries/work_hrs_rpt.h"
#include "reports/summaries/work_hrs_tbl.h"
#include "sheet/view/print_book.h"
#include "sheet/view/sheet_view.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "workhours/book_layout.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace reporttest {
namespace {

namespace wh = workhours::col;

QString Name(int i) {
    return QStringLiteral("Crewman%1").arg(i, 3, 10, QLatin1Char('0'));
}

// The cells of a sheet that xlrd read, by (row, column) from 1.
class XlsCells {
public:
    explicit XlsCells(const QJsonObject& sheet) {
        for (const auto& v : sheet[QStringLiteral("cells")].toArray()) {
            const QJsonArray c = v.toArray();
            cells_.insert(key(c[0].toInt() + 1, c[1].toInt() + 1), c[3].toVariant());
        }
    }
    QString text(int row, int col) const { return cells_.value(key(row, col)).toString(); }
    double number(int row, int col) const { return cells_.value(key(row, col)).toDouble(); }

private:
    static qint64 key(int row, int col) { return qint64(row) << 16 | col; }
    QHash<qint64, QVariant> cells_;
};

int PagesNaming(const QStringList& pages, const QString& text) {
    int count = 0;
    for (const QString& page : pages)
        count += page.contains(text) ? 1 : 0;
    return count;
}

template <class Window> void Open(Window& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}
QJsonObject ReadXls(const QString& path) {
    QString error;
    const QJsonObject file = checkXls(path, &error);
    EXPECT_FALSE(file.isEmpty()) << error.toStdString();
    EXPECT_TRUE(file[QStringLiteral("errors")].toArray().isEmpty());
    return file;
}
QJsonObject SheetOf(const QJsonObject& file, int n) {
    return file[QStringLiteral("sheets")].toArray()[n - 1].toObject();
}
// The print area's row ranges of sheet n (from 1), as [first, last] from 1.
std::vector<std::pair<int, int>> PrintedRows(const QJsonObject& file, int n) {
    std::vector<std::pair<int, int>> rows;
    for (const auto& v : file[QStringLiteral("names")].toArray()) {
        const QJsonObject name = v.toObject();
        if (name[QStringLiteral("name")].toString() != u"Print_Area" ||
            name[QStringLiteral("scope")].toInt() != n - 1)
            continue;
        for (const auto& a : name[QStringLiteral("areas")].toArray())
            rows.push_back({a.toArray()[2].toInt() + 1, a.toArray()[3].toInt()});
    }
    return rows;
}
// The rows of sheet n (from 1) repeated at the top of its printed pages, as [first, last] from 1;
// {0, 0} without them.
std::pair<int, int> RepeatedRows(const QJsonObject& file, int n) {
    for (const auto& v : file[QStringLiteral("names")].toArray()) {
        const QJsonObject name = v.toObject();
        if (name[QStringLiteral("name")].toString() != u"Print_Titles" ||
            name[QStringLiteral("scope")].toInt() != n - 1)
            continue;
        const QJsonArray a = name[QStringLiteral("areas")].toArray()[0].toArray();
        EXPECT_EQ(a[4].toInt(), 0);
        EXPECT_EQ(a[5].toInt(), 256) << "whole rows";
        return {a[2].toInt() + 1, a[3].toInt()};
    }
    return {0, 0};
}
// Whether every page carries each of the texts.
void ExpectOnEveryPage(const QStringList& pages, const QStringList& texts) {
    for (int p = 0; p < pages.size(); ++p)
        for (const QString& text : texts)
            EXPECT_TRUE(pages[p].contains(text)) << "page " << p + 1 << ": " << text.toStdString();
}
// The Summary's headings, month and department, as each of its pages prints them.
const QStringList kSummaryHeadings = {
    QStringLiteral("Last Name"), QStringLiteral("Rank"), QStringLiteral("Total Rest"),
    QStringLiteral("MARCH"),     QStringLiteral("2024"), QStringLiteral("DECK DEPARTMENT"),
    QStringLiteral("NORTH STAR")};
// The hours summary's.
const QStringList kHoursHeadings = {QStringLiteral("Hours of Work of Seafarers"),
                                    QStringLiteral("LAST NAME"),
                                    QStringLiteral("RANK"),
                                    QStringLiteral("REST IN"),
                                    QStringLiteral("MARCH"),
                                    QStringLiteral("2024"),
                                    QStringLiteral("Deck Department"),
                                    QStringLiteral("NORTH STAR")};

void ClearExcelFolder() {
    QDir dir(shell::state().ExcelPath);
    for (const QString& name : dir.entryList(QDir::Files))
        dir.remove(name);
}

// Crew i has rank order i, rest total 300 + i and work total 400 + i; every third a breach of
// the daily rest on the 4th of March 2024.
bool Breaches(int i) {
    return i % 3 == 0;
}

// A crew member whose records end on 20 January 2024: taken to have left in any later month.
std::unique_ptr<StoredCrewBook> RecordedTo20January(const QString& lastName, const QString& id,
                                                    int rankOrder) {
    auto c = std::make_unique<StoredCrewBook>(lastName, QStringLiteral("First"),
                                              QStringLiteral("AB"), id, 2024, 1, rankOrder);
    for (int d = 1; d <= 20; ++d)
        c->recordDay(2024, 1, d, 14, 8, 6);
    c->save();
    return c;
}

class LargeDepartment : public DeptReportTest {
protected:
    void addCrew(int n) {
        crew.clear();
        QDir calcs(shell::state().CalcPath);
        for (const QString& name : calcs.entryList(QDir::Files))
            calcs.remove(name);
        std::vector<const StoredCrewBook*> listed;
        for (int i = 1; i <= n; ++i) {
            auto c = std::make_unique<StoredCrewBook>(
                Name(i), QStringLiteral("First"), QStringLiteral("AB"),
                QStringLiteral("%1").arg(1000 + i, 10, 10, QLatin1Char('0')), 2024, 1, i);
            c->recordDay(2024, 3, 4, Breaches(i) ? 9 : 14, Breaches(i) ? 5 : 8, 4);
            if (Breaches(i))
                c->set(2024, 3, 4, wh::FlagRest10, 1);
            c->setTotals(2024, 3,
                         {{wh::MonthRestTotal, 300 + i},
                          {wh::MonthWorkTotal, 400 + i},
                          {wh::MonthFlagCountFirst + 1, Breaches(i) ? 1 : 0}});
            c->save();
            listed.push_back(c.get());
            crew.push_back(std::move(c));
        }
        RegisterCrew(listed);
    }
    // aboard crew as addCrew makes them, then leftCount more taken to have left (recorded to
    // 20 January 2024); all registered.
    void addCrewAndCrewWhoLeft(int aboard, int leftCount) {
        addCrew(aboard);
        std::vector<const StoredCrewBook*> all;
        for (const auto& c : crew)
            all.push_back(c.get());
        for (int i = aboard + 1; i <= aboard + leftCount; ++i) {
            left.push_back(RecordedTo20January(
                Name(i), QStringLiteral("%1").arg(1000 + i, 10, 10, QLatin1Char('0')), i));
            all.push_back(left.back().get());
        }
        RegisterCrew(all);
    }
    std::vector<std::unique_ptr<StoredCrewBook>> crew;
    std::vector<std::unique_ptr<StoredCrewBook>> left;
};

// The non-conformance table over n crew: a block each, its Excel copy read back. With cells,
// the Start's looks keep only those.
void CheckNonConformance(int n, const QString& savedAs, const sheet::CellsToKeep* cells = nullptr) {
    lib::MessageScript boxes;
    reports::QWrkErrors w;
    w.model.cellsRead = cells;
    Open(w);
    ASSERT_EQ(w.CrewCount(), n);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    EXPECT_EQ(w.model.ListedCrewCount, n);
    if (cells) {
        EXPECT_EQ(w.model.f2.Kept(), nullptr) << "the Start began again with whole readings";
    }
    EXPECT_EQ(w.model.NcCount, n / 3);
    for (int i = 1; i <= n; ++i) {
        const int b = 50 * (i - 1);
        ASSERT_EQ(w.f1Book.TextSRC(1, b + 2, 3), Name(i)) << i;
        EXPECT_EQ(w.f1Book.NumberSRC(1, b + 46, 23), Breaches(i) ? 1 : 0) << i;
        EXPECT_EQ(w.f1Book.TextSRC(1, b + 15, 7), Breaches(i) ? "N/C" : "") << i;
    }
    ASSERT_TRUE(w.cmdSave->isEnabled());
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    const QString path = shell::state().ExcelPath + w.model.ErrorReportName;
    EXPECT_EQ(boxes.count(), 0);
    if (!OutsideCheckersRun())
        return;

    const QJsonObject file = ReadXls(path);
    const XlsCells cover(SheetOf(file, 1));
    EXPECT_EQ(cover.text(43, 5), "NOT  C O M P L Y");
    const XlsCells table(SheetOf(file, 2));
    std::vector<std::pair<int, int>> pages;
    for (int i = 1; i <= n; ++i) {
        SCOPED_TRACE(i);
        const int b = 50 * (i - 1);
        EXPECT_EQ(table.text(b + 1, 2), "HOURS OF REST  -  NON-CONFORMANCE TABLE");
        EXPECT_EQ(table.text(b + 2, 3), Name(i));
        EXPECT_EQ(table.text(b + 46, 14), "Days with Non-Conformance :");
        EXPECT_EQ(table.number(b + 46, 20), Breaches(i) ? 1 : 0);
        EXPECT_EQ(table.number(b + 15, 4), Breaches(i) ? 9 : 14) << "the 4th's rest hours";
        pages.push_back({b + 1, b + 46});
    }
    EXPECT_EQ(table.text(50 * n + 1, 2), "") << "no block past the listed crew";
    EXPECT_EQ(PrintedRows(file, 2), pages);
    ASSERT_TRUE(QFile::copy(path, savedAs));
}

// The department month workbook over n crew: a record each on the two record sheets, the
// summary's rows, its Excel file read back. With cells, the Start's looks keep only those.
void CheckMonthWorkbook(int n, const QString& savedAs, const sheet::CellsToKeep* cells = nullptr) {
    lib::MessageScript boxes;
    reports::SaveWorkXL w;
    w.model.cellsRead = cells;
    Open(w);
    ASSERT_EQ(w.CrewCount(), n);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    ASSERT_FALSE(w.model.MonthBookFileName.isEmpty());
    if (cells) {
        EXPECT_EQ(w.model.f2.Kept(), nullptr) << "the Start began again with whole readings";
    }
    for (int i = 1; i <= n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.f1Book.TextSRC(4, 5 + i, 2), Name(i));
        EXPECT_EQ(w.f1Book.NumberSRC(4, 5 + i, 5), 300 + i);
        EXPECT_EQ(w.f1Book.NumberSRC(4, 5 + i, 7), Breaches(i) ? 1 : 0);
    }
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(boxes.count(), 0);
    const QString path = shell::state().ExcelPath + w.model.MonthBookFileName;
    if (!OutsideCheckersRun())
        return;

    const QJsonObject file = ReadXls(path);
    const int onFirst = n <= 31 ? 16 : (n + 1) / 2;
    const int onSecond = n - onFirst;
    EXPECT_EQ(SheetOf(file, 2)["name"].toString(), QStringLiteral("Records 1-%1").arg(onFirst));
    EXPECT_EQ(SheetOf(file, 3)["name"].toString(),
              QStringLiteral("Records %1-%2").arg(onFirst + 1).arg(n));
    EXPECT_EQ(SheetOf(file, 4)["name"].toString(), "Summary");
    EXPECT_EQ(XlsCells(SheetOf(file, 1)).text(43, 5), "NOT  C O M P L Y");
    for (auto [sheet, first, count] :
         {std::tuple{2, 1, onFirst}, std::tuple{3, onFirst + 1, onSecond}}) {
        SCOPED_TRACE(sheet);
        const XlsCells records(SheetOf(file, sheet));
        std::vector<std::pair<int, int>> pages;
        for (int k = 1; k <= count; ++k) {
            const int i = first + k - 1, b = 110 * (k - 1);
            SCOPED_TRACE(i);
            EXPECT_EQ(records.text(b + 3, 1),
                      "RECORD OF HOURS OF WORK AND HOURS OF REST OF SEAFARERS");
            EXPECT_EQ(records.text(b + 13, 7), Name(i) + "   First");
            EXPECT_EQ(records.text(b + 56, 7), Name(i) + "   First");
            EXPECT_EQ(records.text(b + 16, 5), "MARCH / 2024");
            EXPECT_EQ(records.number(b + 60, 18), 9) << "the form's hour numbers";
            EXPECT_EQ(records.text(b + 1, 3), "Kestrel Shipping");
            EXPECT_EQ(records.number(b + 68, 51), Breaches(i) ? 9 : 14) << "the 4th's rest";
            pages.push_back({b + 1, b + 45});
            pages.push_back({b + 51, b + 106});
        }
        EXPECT_EQ(records.text(110 * count + 13, 7), "") << "no record past the sheet's crew";
        EXPECT_EQ(PrintedRows(file, sheet), pages);
    }
    const XlsCells summary(SheetOf(file, 4));
    for (int i = 1; i <= n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(summary.number(5 + i, 1), i);
        EXPECT_EQ(summary.text(5 + i, 2), Name(i));
        EXPECT_EQ(summary.number(5 + i, 5), 300 + i);
        EXPECT_EQ(summary.number(5 + i, 7), Breaches(i) ? 1 : 0);
        EXPECT_EQ(summary.number(5 + i, 8), 400 + i);
    }
    EXPECT_EQ(summary.text(6 + n, 2), "");
    std::vector<std::pair<int, int>> summaryPages{{1, std::min(45, 5 + n)}};
    for (int first = 46; first <= 5 + n; first += 40)
        summaryPages.push_back({first, std::min(first + 39, 5 + n)});
    EXPECT_EQ(PrintedRows(file, 4), summaryPages);
    // Its headings with the ship, the month and the department head every page: Excel's print
    // titles, and the program's own print of the sheet.
    EXPECT_EQ(summary.text(3, 2), "MV  NORTH STAR      MARCH  /  2024      DECK DEPARTMENT");
    EXPECT_EQ(RepeatedRows(file, 4), (std::pair{1, 5}));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
    w.f1Book.SetSheet(4);
    const auto fits = PrintFits(pdf, [&] { sheet::PrintBook(w.f1Book, false); });
    EXPECT_TRUE(CutTexts(fits).isEmpty()) << CutTexts(fits).join(u'\n').toStdString();
    const QStringList pages = PdfPages(pdf);
    EXPECT_EQ(pages.size(), int(summaryPages.size()));
    ExpectOnEveryPage(pages, kSummaryHeadings);
    ASSERT_TRUE(QFile::copy(path, savedAs));
}

// The error summary over n crew: a row each, the result line.
void CheckErrorSummary(int n) {
    lib::MessageScript boxes;
    reports::WorkHrsTbl w;
    Open(w);
    ASSERT_EQ(w.CrewRows(), n);
    ASSERT_TRUE(w.cmdStart->isEnabled());
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    for (int i = 1; i <= n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.f1Book.NumberSRC(1, i, 1), i);
        EXPECT_EQ(w.f1Book.TextSRC(1, i, 2), Name(i));
        EXPECT_EQ(w.f1Book.NumberSRC(1, i, 5), 300 + i);
        EXPECT_EQ(w.f1Book.NumberSRC(1, i, 7), Breaches(i) ? 1 : 0);
        EXPECT_EQ(w.f1Book.NumberSRC(1, i, 8), 400 + i);
    }
    EXPECT_EQ(w.lblMsg->text(), "E R R O R S   F O U N D  !!");
    EXPECT_EQ(boxes.count(), 0);
}

// The hours summary over n crew: a row each, printed by the program whole on as many pages as
// it takes, each crew member once.
void CheckHoursSummary(int n) {
    lib::MessageScript boxes;
    reports::WorkHrsRpt w;
    Open(w);
    ASSERT_EQ(w.CrewRows(), n);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    for (int i = 1; i <= n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.f1Book.NumberSRC(1, 7 + i, 1), i);
        EXPECT_EQ(w.f1Book.TextSRC(1, 7 + i, 2), Name(i));
        EXPECT_EQ(w.f1Book.NumberSRC(1, 7 + i, 5), 400 + i);
        EXPECT_EQ(w.f1Book.NumberSRC(1, 7 + i, 6), 300 + i);
    }
    EXPECT_GE(w.f1Book.MaxRow(), 7 + n) << "every row shown in the window";
    ASSERT_TRUE(w.cmdPrint->isEnabled());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("hours.pdf"));
    const auto fits = PrintFits(pdf, [&] { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); });
    EXPECT_TRUE(CutTexts(fits).isEmpty()) << CutTexts(fits).join(u'\n').toStdString();
    EXPECT_EQ(boxes.count(), 0);
    if (!OutsideCheckersRun())
        return;
    const QStringList pages = PdfPages(pdf);
    EXPECT_EQ(pages.size(), n > 60 ? 2 : 1);
    for (int i = 1; i <= n; ++i)
        EXPECT_EQ(PagesNaming(pages, Name(i)), 1) << i;
    ExpectOnEveryPage(pages, kHoursHeadings);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LargeDepartment, EveryWindowStartsWithFortyAndAHundredCrew) {
    QTemporaryDir saved; // the Excel files, for LibreOffice to print them all at once
    QStringList papers;
    const int counts[] = {40, 100};
    for (int n : counts) {
        SCOPED_TRACE(n);
        addCrew(n);
        ClearExcelFolder();
        papers << saved.filePath(QStringLiteral("month%1.xls").arg(n))
               << saved.filePath(QStringLiteral("nc%1.xls").arg(n));
        CheckMonthWorkbook(n, papers[papers.size() - 2]);
        CheckNonConformance(n, papers.last());
        CheckErrorSummary(n);
        CheckHoursSummary(n);
    }
    if (!OfficeAvailable())
        return;
    const std::vector<OfficePrint> prints = OfficePrintsOf(papers);
    ASSERT_EQ(prints.size(), std::size_t(4));
    for (std::size_t k = 0; k < std::size(counts); ++k) {
        const int n = counts[k];
        SCOPED_TRACE(n);
        // The cover, two pages a record, the summary 40 crew a page.
        const QStringList& month = prints[2 * k].pages;
        const int summaryPages = (n + 39) / 40;
        ASSERT_EQ(month.size(), 1 + 2 * n + summaryPages);
        for (int i = 1; i <= n; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(month[2 * i - 1].contains(Name(i)));
            EXPECT_TRUE(month[2 * i].contains(Name(i)));
            EXPECT_TRUE(month[2 * i].contains(QStringLiteral("Rest in 7")));
            EXPECT_EQ(PagesNaming(month.mid(1 + 2 * n), Name(i)), 1);
        }
        EXPECT_TRUE(month[1 + 2 * n].contains(QStringLiteral("OPA 90")));
        ExpectOnEveryPage(month.mid(1 + 2 * n), kSummaryHeadings);
        // The cover and a page a block, each with its own crew member only.
        const QStringList& nc = prints[2 * k + 1].pages;
        ASSERT_EQ(nc.size(), 1 + n);
        for (int i = 1; i <= n; ++i) {
            EXPECT_TRUE(nc[i].contains(Name(i))) << i;
            EXPECT_TRUE(nc[i].contains(QStringLiteral("Days with Non-Conformance"))) << i;
            EXPECT_EQ(PagesNaming(nc, Name(i)), 1) << i;
        }
    }
}

// The Starts that take looks, over a hundred workbooks, when the looks leave out a cell the walk
// reads: each begins again with every workbook read whole, the next one being read ahead as the
// first walk ends, and gives the same papers.
TEST_F(LargeDepartment, AStartBeginningAgainWithWholeReadingsGivesTheSamePapers) {
    addCrew(100);
    ClearExcelFolder();
    sheet::CellsToKeep withoutTheMonth = reports::CellsTheMonthReads(3);
    withoutTheMonth.rowSpans.clear();
    QTemporaryDir saved;
    CheckMonthWorkbook(100, saved.filePath(QStringLiteral("month.xls")), &withoutTheMonth);
    CheckNonConformance(100, saved.filePath(QStringLiteral("nc.xls")), &withoutTheMonth);
}

// Each department window closed halfway through its Start over a hundred workbooks, while the
// next one is being read ahead: the walk runs to its end, every crew member on the paper, and
// the window closes after it.
TEST_F(LargeDepartment, AWindowClosedDuringItsStartClosesWhenTheWalkEnds) {
    addCrew(100);
    const auto closeHalfway = [](auto& w, const std::function<QString()>& lastCrewMember) {
        lib::MessageScript boxes;
        Open(w);
        std::atomic<int> reads = 0;
        const sheet::ReadWatch watch = [&reads](const QString&) { ++reads; };
        const auto shown = w.model.showProgress;
        bool closeAsked = false;
        w.model.showProgress = [&](int percent) {
            shown(percent);
            if (closeAsked || percent != 50)
                return;
            closeAsked = true;
            EXPECT_GT(reads.load(), 0);
            EXPECT_LT(reads.load(), 100) << "the walk is under way";
            w.close();
            EXPECT_TRUE(w.isVisible());
        };
        sheet::SetReadWatchForTests(&watch);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        sheet::SetReadWatchForTests(nullptr);
        EXPECT_TRUE(closeAsked);
        EXPECT_EQ(lastCrewMember(), Name(100));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }));
        EXPECT_EQ(boxes.count(), 0);
    };
    {
        SCOPED_TRACE("department workbook");
        reports::SaveWorkXL w;
        w.openWarning = [](QWidget*) {};
        closeHalfway(w, [&w] { return w.f1Book.TextSRC(4, 105, 2); });
    }
    {
        SCOPED_TRACE("non-conformance table");
        reports::QWrkErrors w;
        closeHalfway(w, [&w] { return w.f1Book.TextSRC(1, 50 * 99 + 2, 3); });
    }
}

// A crew member without records and one whose workbook could not be read, with the longest
// reason the reports give: "NO RECORDS", "UNREAD" and the reason read whole on the month
// workbook's Summary sheet as LibreOffice prints it and on the program's print of the hours
// summary.
TEST_F(LargeDepartment, NoRecordsAndTheLongestReasonPrintWhole) {
    addCrew(1);
    const QString reason = QStringLiteral("Its watchkeeper is not a valid number");
    StoredCrewBook without(QStringLiteral("Withoutbook"), QStringLiteral("First"),
                           QStringLiteral("AB"), QStringLiteral("0000002002"), 2024, 1, 2);
    StoredCrewBook unread(QStringLiteral("Unreadable"), QStringLiteral("First"),
                          QStringLiteral("AB"), QStringLiteral("0000002003"), 2024, 1, 3);
    unread.recordDay(2024, 3, 4, 14, 8, 4);
    unread.book.SetNumberSRC(1, workhours::hdr::WatchkeeperRow, workhours::hdr::WatchkeeperCol,
                             1e6);
    unread.save();
    RegisterCrew({crew[0].get(), &without, &unread});

    QTemporaryDir dir;
    {
        // The unreadable workbook and the crew without records are named in boxes.
        lib::MessageScript boxes{lib::vbOK};
        reports::WorkHrsRpt w;
        Open(w);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        EXPECT_EQ(w.f1Book.TextSRC(1, 9, 5), "NO RECORDS");
        EXPECT_EQ(w.f1Book.TextSRC(1, 10, 5), "UNREAD");
        ASSERT_EQ(w.f1Book.TextSRC(1, 10, 6), reason);
        const QString pdf = dir.filePath(QStringLiteral("hours.pdf"));
        const auto fits = PrintFits(pdf, [&] { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); });
        EXPECT_TRUE(CutTexts(fits).isEmpty()) << CutTexts(fits).join(u'\n').toStdString();
        int reasons = 0;
        for (const sheet::CellTextFit& fit : fits)
            reasons += fit.text == reason ? 1 : 0;
        EXPECT_EQ(reasons, 1) << "the reason is printed";
        const QStringList pages = PdfPages(pdf);
        ASSERT_EQ(pages.size(), 1);
        const QString printed = pages[0].simplified();
        for (const QString& word : reason.split(u' ') + QStringList{"NO", "RECORDS", "UNREAD"})
            EXPECT_TRUE(printed.contains(QStringLiteral(" ") + word + QStringLiteral(" ")))
                << word.toStdString();
        // The rows after the reason's keep their place: the next period starts afresh.
        w.XpSpinMonth->setValue(4);
        EXPECT_EQ(w.f1Book.RowHeightOf(10), w.f1Book.RowHeightOf(8));
    }

    lib::MessageScript boxes{lib::vbOK, lib::vbOK};
    reports::SaveWorkXL w;
    Open(w);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    const QString path = shell::state().ExcelPath + w.model.MonthBookFileName;
    const XlsCells summary(SheetOf(ReadXls(path), 4));
    EXPECT_EQ(summary.text(7, 5), "NO RECORDS");
    EXPECT_EQ(summary.text(8, 5), "UNREAD");
    EXPECT_EQ(summary.text(8, 6), reason);
    if (!OfficeAvailable())
        return;
    const OfficePrint print = OfficePrintOf(path, PrintInk::Checked);
    ASSERT_EQ(print.words.size(), std::size_t(1 + 2 * 3 + 1));
    const auto& page = print.words.back();
    for (const QString& text : {QStringLiteral("NO RECORDS"), QStringLiteral("UNREAD"), reason,
                                QStringLiteral("Withoutbook"), QStringLiteral("Unreadable")})
        EXPECT_TRUE(PrintedWhole(page, text)) << text.toStdString();
}

// One taken to have left (his records end on 20 January) and one aboard without a workbook:
// the left-the-ship line with its date reads whole on the program's print of the hours
// summary, and the count cell's "NO RECORDS" on each block of the non-conformance report as
// LibreOffice prints it.
TEST_F(LargeDepartment, TheLeftShipLineAndTheCountCellPrintWhole) {
    addCrew(1);
    const auto leftShip =
        RecordedTo20January(QStringLiteral("Leftship"), QStringLiteral("0000002002"), 2);
    StoredCrewBook without(QStringLiteral("Withoutbook"), QStringLiteral("First"),
                           QStringLiteral("AB"), QStringLiteral("0000002003"), 2024, 1, 3);
    RegisterCrew({crew[0].get(), leftShip.get(), &without});
    shell::CrewBook().SetNumberSRC(1, 4, 9, lib::DateSerial(2023, 10, 1)); // Leftship's sign-on
    // The one taken to have left has no row: the line under the crew rows names him.
    const QString leftLine = QStringLiteral(
        "Leftship First - taken to have left the ship, last recorded day 20/01/2024");

    {
        lib::MessageScript boxes;
        reports::WorkHrsRpt w;
        Open(w);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        ASSERT_EQ(w.CrewRows(), 2);
        ASSERT_EQ(w.f1Book.TextSRC(1, 9, 2), "Withoutbook");
        ASSERT_EQ(w.f1Book.TextSRC(1, 9, 5), "NO RECORDS");
        ASSERT_EQ(w.f1Book.TextSRC(1, 10, 2), leftLine);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("hours.pdf"));
        const auto fits = PrintFits(pdf, [&] { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); });
        EXPECT_TRUE(CutTexts(fits).isEmpty()) << CutTexts(fits).join(u'\n').toStdString();
        int lines = 0;
        for (const sheet::CellTextFit& fit : fits)
            lines += fit.text == leftLine ? 1 : 0;
        EXPECT_EQ(lines, 1) << "the line is printed";
        const QStringList pages = PdfPages(pdf);
        ASSERT_EQ(pages.size(), 1);
        const QStringList printed = pages[0].simplified().split(u' ');
        for (const QString& word : leftLine.split(u' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(printed.contains(word)) << word.toStdString();
        // Another month: the rows back to one line, the line gone.
        w.XpSpinMonth->setValue(4);
        EXPECT_EQ(w.f1Book.RowHeightOf(10), w.f1Book.RowHeightOf(8));
        EXPECT_EQ(w.f1Book.TypeSRC(1, 10, 2), 0);
    }

    // The end-of-Start box names the one aboard without records.
    lib::MessageScript boxes{lib::vbOK};
    reports::QWrkErrors w;
    Open(w);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    EXPECT_EQ(boxes.count(), 1);
    // His block the second; the one taken to have left has none.
    ASSERT_EQ(w.model.ListedCrewCount, 2);
    ASSERT_EQ(w.f1Book.TextSRC(1, 50 + 46, 20), "NO RECORDS");
    ASSERT_TRUE(w.cmdSave->isEnabled());
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    const QString path = shell::state().ExcelPath + w.model.ErrorReportName;
    const XlsCells table(SheetOf(ReadXls(path), 2));
    EXPECT_EQ(table.text(96, 20), "NO RECORDS");
    EXPECT_EQ(table.number(46, 20), 0) << "a count still a number";
    if (!OfficeAvailable())
        return;
    const OfficePrint print = OfficePrintOf(path, PrintInk::Checked);
    ASSERT_EQ(print.words.size(), std::size_t(1 + 2));
    EXPECT_TRUE(PrintedWhole(print.words[1], QStringLiteral("Days with Non-Conformance : 0")));
    EXPECT_TRUE(
        PrintedWhole(print.words[2], QStringLiteral("Days with Non-Conformance : NO RECORDS")));
}

// Whether the words of a text that wraps within its cell are printed in order, each whole and
// clear of every other word.
bool PrintedWrappedWhole(const std::vector<PrintedWord>& page, const QString& text) {
    std::vector<PrintedWord> words = page;
    std::stable_sort(words.begin(), words.end(), [](const PrintedWord& a, const PrintedWord& b) {
        return std::abs(a.box.top() - b.box.top()) < 1 ? a.box.left() < b.box.left()
                                                       : a.box.top() < b.box.top();
    });
    std::size_t at = 0;
    for (const QString& want : text.split(u' ', Qt::SkipEmptyParts)) {
        while (at < words.size() && words[at].text != want)
            ++at;
        if (at == words.size() || words[at].drawnShort)
            return false;
        const QRectF& box = words[at].box;
        for (const PrintedWord& other : words)
            if (&other != &words[at] && std::abs(other.box.top() - box.top()) < 1 &&
                other.box.right() > box.left() && other.box.left() < box.right())
                return false;
        ++at;
    }
    return true;
}

// Gapsplit, recorded in March 2024 but for six days, with a count in every column of the
// department workbook's Summary (the OPA 90 mode on): his row keeps every count and says NOT
// VERIFIED with the days named whole in a column of its own, in the window, the .xls, the
// program's print and LibreOffice's.
TEST_F(LargeDepartment, TheSummaryRowOfDaysWithoutRecordsKeepsEveryCountAndNamesTheDays) {
    shell::state().Opa90Mode = 1;
    addCrew(1);
    StoredCrewBook gaps(QStringLiteral("Gapsplit"), QStringLiteral("First"), QStringLiteral("AB"),
                        QStringLiteral("0000002004"), 2024, 1, 2);
    for (int d = 1; d <= 31; ++d)
        if (d != 5 && d != 9 && d != 10 && d != 14 && d != 20 && d != 21)
            gaps.recordDay(2024, 3, d, 14, 8, 6);
    gaps.setTotals(2024, 3,
                   {{wh::MonthRestTotal, 350},
                    {wh::MonthFlagCountFirst, 1},
                    {wh::MonthFlagCountFirst + 1, 2},
                    {wh::MonthWorkTotal, 250},
                    {wh::MonthFlagCountFirst + 2, 3},
                    {wh::MonthFlagCountFirst + 3, 4},
                    {wh::MonthFlagCountFirst + 4, 5},
                    {wh::MonthFlagCountFirst + 5, 6},
                    {wh::MonthPeriodErrors, 7},
                    {wh::MonthOpa90Breaches, 8}});
    gaps.save();
    RegisterCrew({crew[0].get(), &gaps});
    const QString line = QStringLiteral("6 days aboard without records: 05/03/2024, "
                                        "09/03-10/03/2024, 14/03/2024, 20/03-21/03/2024 - NOT "
                                        "VERIFIED");
    // Column 5 to 14 of his row: the two totals and every count.
    const double counts[] = {350, 1, 2, 250, 3, 4, 5, 6, 7, 8};
    const int row = 7, notVerifiedCol = 15;

    lib::MessageScript boxes;
    reports::SaveWorkXL w;
    w.openWarning = [](QWidget*) {};
    Open(w);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    w.f1Book.SetSheet(4);
    EXPECT_EQ(w.f1Book.TextSRC(4, 5, notVerifiedCol), "Not Verified");
    EXPECT_EQ(w.f1Book.TextSRC(4, row, 2), "Gapsplit");
    for (int c = 5; c <= 14; ++c)
        EXPECT_EQ(w.f1Book.NumberSRC(4, row, c), counts[c - 5]) << c;
    EXPECT_EQ(w.f1Book.TextSRC(4, row, notVerifiedCol), line);
    EXPECT_EQ(w.f1Book.TypeSRC(4, row - 1, notVerifiedCol), 0) << "a verified month says nothing";
    // Shown whole in the window: the row as tall as the wrapped line needs.
    EXPECT_GT(w.f1Book.RowHeightOf(row), w.f1Book.RowHeightOf(row - 1));

    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    const QString path = shell::state().ExcelPath + w.model.MonthBookFileName;
    const XlsCells summary(SheetOf(ReadXls(path), 4));
    for (int c = 5; c <= 14; ++c)
        EXPECT_EQ(summary.number(row, c), counts[c - 5]) << c;
    EXPECT_EQ(summary.text(row, notVerifiedCol), line);
    EXPECT_EQ(summary.text(row - 1, notVerifiedCol), "");

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
    w.f1Book.SetSheet(4);
    const auto fits = PrintFits(pdf, [&] { sheet::PrintBook(w.f1Book, false); });
    EXPECT_TRUE(CutTexts(fits).isEmpty()) << CutTexts(fits).join(u'\n').toStdString();
    int printed = 0;
    for (const sheet::CellTextFit& fit : fits)
        printed += fit.text == line ? 1 : 0;
    EXPECT_EQ(printed, 1) << "the line is printed";
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QStringList words = pages[0].simplified().split(u' ');
    for (const QString& word : line.split(u' ', Qt::SkipEmptyParts))
        EXPECT_TRUE(words.contains(word)) << word.toStdString();
    shell::state().Opa90Mode = 0;
    if (!OfficeAvailable())
        return;
    const OfficePrint print = OfficePrintOf(path, PrintInk::Checked);
    ASSERT_EQ(print.words.size(), std::size_t(1 + 2 * 2 + 1));
    const auto& page = print.words.back();
    EXPECT_TRUE(PrintedWrappedWhole(page, line)) << print.pages.back().toStdString();
    for (const char* count : {"350", "250", "1", "2", "3", "4", "5", "6", "7", "8"})
        EXPECT_TRUE(PrintedWhole(page, QString::fromLatin1(count))) << count;
}

// Opens a report window over 101 listed crew: one box, the line counting the crew, Start (and
// Print) off; activated again (as after a window it opened), the same without a second box.
template <class Window> void RefusedWithTheCount(bool activatedAgain) {
    SCOPED_TRACE(typeid(Window).name());
    lib::MessageScript boxes{lib::vbOK};
    Window w;
    Open(w);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Crew List");
    EXPECT_EQ(shelltest::flat(boxes.last()),
              "101 Crew Members are listed !!|The reports have room for 100 Crew Members "
              "only|Therefore Start is N/A");
    for (int round = activatedAgain ? 2 : 1; round > 0; --round) {
        EXPECT_EQ(w.lblMsg->text(),
                  "101 Crew Members listed, room for 100 !!   Table is Locked ...");
        EXPECT_FALSE(w.cmdStart->isEnabled());
        if constexpr (requires { w.cmdPrint; }) {
            EXPECT_FALSE(w.cmdPrint->isEnabled());
        }
        if (round > 1)
            w.Activated();
    }
    EXPECT_EQ(boxes.count(), 1);
}

// One more than the register holds (a workbook for each, or a register member without one):
// every window names the crew listed and locks with that count, never saying that no crew
// file was found.
TEST_F(LargeDepartment, AHundredAndOneCrewAreRefusedWithTheirCount) {
    addCrew(100);
    // The 101st has no workbook: listed from the register all the same.
    StoredCrewBook extra(QStringLiteral("Crewman101"), QStringLiteral("First"),
                         QStringLiteral("AB"), QStringLiteral("0000001101"), 2024, 1, 101);
    std::vector<const StoredCrewBook*> all;
    for (const auto& c : crew)
        all.push_back(c.get());
    all.push_back(&extra);
    RegisterCrew(all);
    RefusedWithTheCount<reports::QWrkErrors>(true);
    RefusedWithTheCount<reports::SaveWorkXL>(true);
    RefusedWithTheCount<reports::WorkHrsTbl>(false);
    RefusedWithTheCount<reports::WorkHrsRpt>(false);
}

// Both summaries after Start over `aboard` crew rows: the lines under the rows, in the window's
// rows; the hours summary's print holds every one whole.
void LinesUnderTheSummariesRows(int aboard, const QStringList& lines) {
    {
        lib::MessageScript boxes;
        reports::WorkHrsTbl w;
        Open(w);
        ASSERT_EQ(w.CrewRows(), aboard);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        for (int k = 0; k < int(lines.size()); ++k) {
            const int row = aboard + 1 + k;
            EXPECT_EQ(w.f1Book.TextSRC(1, row, 2), lines[k]);
            EXPECT_LE(row, w.f1Book.MaxRow()) << "shown: " << k;
        }
    }
    lib::MessageScript boxes;
    reports::WorkHrsRpt w;
    Open(w);
    ASSERT_EQ(w.CrewRows(), aboard);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    for (int k = 0; k < int(lines.size()); ++k) {
        const int row = 8 + aboard + k;
        EXPECT_EQ(w.f1Book.TextSRC(1, row, 2), lines[k]);
        EXPECT_LE(row, w.f1Book.MaxRow()) << "shown: " << k;
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("hours.pdf"));
    const auto fits = PrintFits(pdf, [&] { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); });
    EXPECT_TRUE(CutTexts(fits).isEmpty()) << CutTexts(fits).join(u'\n').toStdString();
    for (const QString& line : lines) {
        int drawn = 0;
        for (const sheet::CellTextFit& fit : fits)
            drawn += fit.text == line ? 1 : 0;
        EXPECT_EQ(drawn, 1) << line.toStdString();
    }
    if (!OutsideCheckersRun())
        return;
    const QStringList printed = PdfPages(pdf).join(u' ').simplified().split(u' ');
    for (const QString& line : lines)
        for (const QString& word : line.split(u' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(printed.contains(word)) << word.toStdString();
}

// 96 crew aboard and 5 whose records ended on 20 January: every window lists the 96 and starts;
// the five have no block, record page or row; the covers name them, as many as fit, and the
// summaries every one, one a row under their rows, in the window and on the printed pages.
TEST_F(LargeDepartment, CrewWhoLeftTakeNoRoom) {
    addCrewAndCrewWhoLeft(96, 5);
    const QString day = "20/01/2024";
    const QString names = Name(97) + " First (" + day + "), " + Name(98) + " First (" + day +
                          "), " + Name(99) + " First (" + day + ") and 2 more";
    const QString count =
        "5 crew members have no records for the month and are taken to have left the ship";
    auto coverNames = [&](const sheet::Book& book) {
        QStringList lines;
        for (int k = 0; k < reports::cover::kNoteRows; ++k)
            lines << book.TextSRC(1, reports::cover::kUnreadNoteRow + k, 2);
        EXPECT_TRUE(lines.contains(count)) << lines.join('|').toStdString();
        EXPECT_TRUE(lines.contains(names)) << lines.join('|').toStdString();
    };
    {
        lib::MessageScript boxes;
        reports::QWrkErrors w;
        Open(w);
        ASSERT_EQ(w.CrewCount(), 96);
        ASSERT_TRUE(w.cmdStart->isEnabled());
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        EXPECT_EQ(w.model.ListedCrewCount, 96);
        for (int i = 1; i <= 96; ++i)
            ASSERT_EQ(w.f1Book.TextSRC(1, 50 * (i - 1) + 2, 3), Name(i)) << i;
        EXPECT_EQ(w.f1Book.TextSRC(1, 50 * 96 + 2, 3), "");
        coverNames(w.model.f4);
        EXPECT_EQ(w.model.f4.TextSRC(1, 43, 5), "NOT  C O M P L Y");
    }
    {
        lib::MessageScript boxes;
        reports::SaveWorkXL w;
        w.openWarning = [](QWidget*) {};
        Open(w);
        ASSERT_EQ(w.CrewCount(), 96);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        EXPECT_EQ(w.f1Book.TextSRC(reports::monthbook::kSummarySheet, 5 + 96, 2), Name(96));
        EXPECT_EQ(w.f1Book.TextSRC(reports::monthbook::kSummarySheet, 6 + 96, 2), "");
        coverNames(w.f1Book);
    }
    QStringList lines;
    for (int i = 97; i <= 101; ++i)
        lines << Name(i) + " First - taken to have left the ship, last recorded day " + day;
    LinesUnderTheSummariesRows(96, lines);
}

// 40 crew aboard and 2 taken to have left: past the design's 31 rows, the two are named under
// the rows, in the window and on the printed pages.
TEST_F(LargeDepartment, CrewWhoLeftAreNamedUnderALongList) {
    addCrewAndCrewWhoLeft(40, 2);
    const QString day = "20/01/2024";
    LinesUnderTheSummariesRows(
        40, {Name(41) + " First - taken to have left the ship, last recorded day " + day,
             Name(42) + " First - taken to have left the ship, last recorded day " + day});
}

// A crew member recorded on scattered days of March 2024 (his sign-on not known: from his first
// recorded day) beside crew taken to have left: the summaries name his days aboard without
// records under the crew rows, before those who left, wrapped when long; read whole in the
// window and on the printed page, with 2 crew and with 40.
TEST_F(LargeDepartment, DaysAboardWithoutRecordsAreNamedOnTheSummaries) {
    for (int aboard : {2, 40}) {
        SCOPED_TRACE(aboard);
        addCrew(aboard);
        std::vector<const StoredCrewBook*> all;
        for (const auto& c : crew)
            all.push_back(c.get());
        StoredCrewBook gaps(QStringLiteral("Gapdays"), QStringLiteral("First"),
                            QStringLiteral("AB"), QStringLiteral("0000003001"), 2024, 1, 90);
        for (int d : {1, 5, 9, 13, 17, 21, 25, 29})
            gaps.recordDay(2024, 3, d, 14, 8, 6);
        gaps.save();
        all.push_back(&gaps);
        const auto leftShip =
            RecordedTo20January(QStringLiteral("Leftship"), QStringLiteral("0000003002"), 91);
        all.push_back(leftShip.get());
        RegisterCrew(all);
        LinesUnderTheSummariesRows(
            aboard + 1,
            {"Gapdays First - 21 days aboard without records: 02/03-04/03/2024, 06/03-08/03/2024, "
             "10/03-12/03/2024, 14/03-16/03/2024, 18/03-20/03/2024, 22/03-24/03/2024, "
             "26/03-28/03/2024 - NOT VERIFIED",
             "Leftship First - taken to have left the ship, last recorded day 20/01/2024"});
    }
}

// 100 crew in the register: 95 aboard, 25 of them recorded on 4 and 20 March 2024 only (15 days
// aboard without records between), and 5 taken to have left, 3 of them in the register only.
// The error summary marks each of the 25 in his own row where his breaches are counted, and
// names every one who left under the rows, inside the window's rows; the hours summary names
// them all.
TEST_F(LargeDepartment, TheErrorSummaryMarksAndNamesEveryCrewMemberNotVerified) {
    constexpr int aboard = 95;
    auto withGaps = [](int i) { return i % 2 == 0 && i <= 50; };
    addCrew(aboard);
    std::vector<const StoredCrewBook*> all;
    for (int i = 1; i <= aboard; ++i) {
        if (withGaps(i)) {
            crew[std::size_t(i - 1)]->recordDay(2024, 3, 20, 14, 8, 6);
            crew[std::size_t(i - 1)]->save();
        }
        all.push_back(crew[std::size_t(i - 1)].get());
    }
    for (int i = 96; i <= 97; ++i) {
        left.push_back(RecordedTo20January(
            Name(i), QStringLiteral("%1").arg(1000 + i, 10, 10, QLatin1Char('0')), i));
        all.push_back(left.back().get());
    }
    std::vector<std::unique_ptr<StoredCrewBook>> registerOnly;
    for (int i = 98; i <= 100; ++i) {
        registerOnly.push_back(std::make_unique<StoredCrewBook>(
            Name(i), QStringLiteral("First"), QStringLiteral("AB"),
            QStringLiteral("%1").arg(1000 + i, 10, 10, QLatin1Char('0')), 2022, 1, i));
        all.push_back(registerOnly.back().get());
    }
    RegisterCrew(all);
    // Signed on two years before, no workbook since.
    for (int i = 98; i <= 100; ++i)
        shell::CrewBook().SetNumberSRC(1, 2 + i, shell::crewcol::SignOnSerial,
                                       lib::DateSerial(2022, 1, 1));
    QStringList leftLines;
    for (int i = 96; i <= 100; ++i)
        leftLines << Name(i) + " First - taken to have left the ship, " +
                         (i <= 97 ? "last recorded day 20/01/2024" : "no day recorded");
    const QString gapDays = " First - 15 days aboard without records: 05/03-19/03/2024 - "
                            "NOT VERIFIED";
    {
        lib::MessageScript boxes;
        reports::WorkHrsTbl w;
        Open(w);
        ASSERT_EQ(w.CrewRows(), aboard);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        const std::vector<int> counts =
            reports::errsum::BreachCountColumns(shell::state().Opa90Mode > 0);
        for (int i = 1; i <= aboard; ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(w.f1Book.TextSRC(1, i, 2), Name(i));
            EXPECT_EQ(w.f1Book.NumberSRC(1, i, 5), 300 + i);
            for (int c : counts) {
                const QString none = withGaps(i) ? reports::kCountNotVerified : QString();
                EXPECT_EQ(w.f1Book.displayText(1, i, c), c == 7 && Breaches(i) ? "1" : none) << c;
            }
        }
        QStringList notes;
        for (int row = aboard + 1; row <= w.f1Book.MaxRow(); ++row)
            if (const QString line = w.f1Book.TextSRC(1, row, 2); !line.isEmpty())
                notes << line;
        for (const QString& line : leftLines)
            EXPECT_TRUE(notes.contains(line)) << line.toStdString();
        for (const QString& line : notes)
            EXPECT_TRUE(leftLines.contains(line) || line.endsWith(gapDays) ||
                        line == "and 18 more with days aboard without records, N/V in their rows")
                << line.toStdString();
        EXPECT_EQ(w.lblMsg->text(),
                  "E R R O R S   F O U N D  !!     ( 25 crew members not verified )");
    }
    lib::MessageScript boxes;
    reports::WorkHrsRpt w;
    Open(w);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    QStringList notes;
    for (int row = 8 + aboard; row <= w.f1Book.MaxRow(); ++row)
        if (const QString line = w.f1Book.TextSRC(1, row, 2); !line.isEmpty())
            notes << line;
    QStringList expected;
    for (int i = 2; i <= 50; i += 2)
        expected << Name(i) + gapDays;
    EXPECT_EQ(notes, expected + leftLines);
}

// Each window's buttons follow its one crew list: refused for a month of 101 crew, unlocked by a
// month whose list fits; Save and Print give out only a month whose Start has run.
template <class Window> void FollowsItsList() {
    SCOPED_TRACE(typeid(Window).name());
    const QString refused = "101 Crew Members listed, room for 100 !!   Table is Locked ...";
    lib::MessageScript boxes{lib::vbOK};
    Window w;
    if constexpr (requires { w.openWarning; })
        w.openWarning = [](QWidget*) {};
    Open(w);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(w.lblMsg->text(), refused);
    EXPECT_FALSE(w.cmdStart->isEnabled());
    ASSERT_TRUE(w.XpSpinMonth->isEnabled());
    // February: the 101st is not signed on yet; the 100 are aboard without records.
    w.XpSpinMonth->setValue(2);
    EXPECT_EQ(w.lblMsg->text(), "");
    ASSERT_TRUE(w.cmdStart->isEnabled());
    {
        // The department papers name the crew without records for the month in a box.
        lib::MessageScript named;
        if constexpr (requires { w.cmdSave; })
            named.answer(lib::vbOK);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    }
    if constexpr (requires { w.cmdSave; }) {
        EXPECT_TRUE(w.cmdSave->isEnabled());
    }
    // Back to March: refused again, with its line.
    w.XpSpinMonth->setValue(3);
    EXPECT_EQ(w.lblMsg->text(), refused);
    EXPECT_FALSE(w.cmdStart->isEnabled());
    if constexpr (requires { w.cmdSave; }) {
        EXPECT_FALSE(w.cmdSave->isEnabled());
    }
    // January fits, but its Start has not run: nothing of it is given out.
    w.XpSpinMonth->setValue(1);
    EXPECT_TRUE(w.cmdStart->isEnabled());
    if constexpr (requires { w.cmdSave; }) {
        EXPECT_FALSE(w.cmdSave->isEnabled());
    }
    if constexpr (requires { w.cmdPrint; }) {
        int printed = 0;
        sheet::setPrintHookForTests([&](QPrinter&) {
            ++printed;
            return false;
        });
        lib::MessageScript startFirst{lib::vbOK};
        ASSERT_TRUE(w.cmdPrint->isEnabled());
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        sheet::setPrintHookForTests({});
        EXPECT_EQ(printed, 0);
        ASSERT_EQ(startFirst.count(), 1);
        EXPECT_EQ(shelltest::flat(startFirst.last()),
                  "No records are collected for JANUARY 2024 !!|Click Start for the month first");
    }
}

// A window locked by 101 crew reads no workbook when the month changes: the list of the new
// month is worked out from what the list of its opening read.
template <class Window> void ALockedMonthChangeReadsNoWorkbook() {
    SCOPED_TRACE(typeid(Window).name());
    const QString refused = "101 Crew Members listed, room for 100 !!   Table is Locked ...";
    lib::MessageScript boxes{lib::vbOK};
    BytesCounted bytes;
    Window w;
    Open(w);
    EXPECT_EQ(w.lblMsg->text(), refused);
    EXPECT_GT(bytes.take(), 0);
    // February: the 101 signed on in January are aboard without records.
    w.XpSpinMonth->setValue(2);
    EXPECT_EQ(w.lblMsg->text(), refused);
    EXPECT_FALSE(w.cmdStart->isEnabled());
    EXPECT_EQ(bytes.take(), 0);
}

TEST_F(LargeDepartment, ALockedWindowsMonthChangeReadsNoWorkbook) {
    addCrew(101);
    for (int row = 3; row < 3 + 101; ++row)
        shell::CrewBook().SetNumberSRC(1, row, 9, lib::DateSerial(2024, 1, 1));
    ALockedMonthChangeReadsNoWorkbook<reports::QWrkErrors>();
    ALockedMonthChangeReadsNoWorkbook<reports::SaveWorkXL>();
    ALockedMonthChangeReadsNoWorkbook<reports::WorkHrsTbl>();
    ALockedMonthChangeReadsNoWorkbook<reports::WorkHrsRpt>();
}

TEST_F(LargeDepartment, EachWindowFollowsItsOneList) {
    addCrew(100);
    // The 101st, without a workbook, signed on 1 March.
    StoredCrewBook extra(QStringLiteral("Crewman101"), QStringLiteral("First"),
                         QStringLiteral("AB"), QStringLiteral("0000001101"), 2024, 1, 101);
    std::vector<const StoredCrewBook*> all;
    for (const auto& c : crew)
        all.push_back(c.get());
    all.push_back(&extra);
    RegisterCrew(all);
    // The 100 signed on in January: aboard in every month of the test.
    for (int row = 3; row < 3 + 100; ++row)
        shell::CrewBook().SetNumberSRC(1, row, 9, lib::DateSerial(2024, 1, 1));
    shell::CrewBook().SetNumberSRC(1, 3 + 100, 9, lib::DateSerial(2024, 3, 1));
    FollowsItsList<reports::QWrkErrors>();
    FollowsItsList<reports::SaveWorkXL>();
    FollowsItsList<reports::WorkHrsTbl>();
    FollowsItsList<reports::WorkHrsRpt>();
}

} // namespace
} // namespace reporttest
