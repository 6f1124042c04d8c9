// Lines of any length print whole on every paper that holds them: the not-verified line of a
// crew member with 15 separate days aboard without records and of one with 7 (the record on the
// standard form and on a ship's own form too), and the covers' line naming crew who left with
// names at the register's longest; in the window, in the program's print and in LibreOffice's
// print of the Excel copy.

#include "dept_fixture.h"
#include "office_pdf.h"
#include "report_fixture.h"
#include "stored_crew_book.h"

#include "lib/dates.h"
#include "lib/messages.h"
#include "reports/cover/report_cover.h"
#include "reports/month_workbook/month_workbook_layout.h"
#include "reports/month_workbook/save_work_xl.h"
#include "reports/monthly_record/print_work_rpt.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "reports/record_form/record_form.h"
#include "sheet/book.h"
#include "sheet/view/print_book.h"
#include "sheet/view/sheet_view.h"
#include "shell/crew_list.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/crew_pages/crew_list_page.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>
#include <vector>

namespace reporttest {
namespace {

namespace cover = reports::cover;
namespace mb = reports::monthbook;

// Last names at the register's longest, 25 letters; with first names of 9 the covers' line of
// crew who left is at its longest: two names and "and 2 more", 109 characters.
const char* const kLongLast[] = {"VANDERWESTHUIZEN-MORALESA", "MCWILLIAMS-MONTGOMERYWARD",
                                 "WOLFESCHLEGELSTEINHAUSENB", "ABERCROMBIE-FITZWILLIAMSX"};
const char* const kFirst[] = {"ALEXANDRA", "MAXIMILIA", "ELISABETH", "FREDERICK"};

// "N days aboard without records: 02/03/2024, 04/03/2024, ... - NOT VERIFIED" for the days of
// March 2024 given, each a run of its own.
QString SeparateDaysLine(const std::vector<int>& days) {
    QStringList dates;
    for (int d : days)
        dates << QStringLiteral("%1/03/2024").arg(d, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 days aboard without records: ").arg(days.size()) +
           dates.join(QStringLiteral(", ")) + QStringLiteral(" - NOT VERIFIED");
}

// Every even day of March from the 2nd, count of them.
std::vector<int> EvenDays(int count) {
    std::vector<int> days;
    for (int k = 1; k <= count; ++k)
        days.push_back(2 * k);
    return days;
}

// On how many pages the text stands whole.
int PagesHolding(const std::vector<std::vector<PrintedWord>>& pages, const QString& text) {
    return int(std::count_if(pages.begin(), pages.end(),
                             [&](const auto& page) { return PrintedWrapped(page, text); }));
}

class WholeLines : public DeptReportTest {
protected:
    template <class Window> static void open(Window& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // The register's sign-on of each crew member, in the order they were registered.
    static void setSignOns(const std::vector<QDate>& dates) {
        for (std::size_t k = 0; k < dates.size(); ++k) {
            const int row = shell::crewreg::FirstCrewRow + int(k);
            shell::CrewBook().SetNumberSRC(1, row, shell::crewcol::CrewIdKey,
                                           lib::DateSerial(2024, 1, 1));
            shell::CrewBook().SetNumberSRC(
                1, row, shell::crewcol::SignOnSerial,
                lib::DateSerial(dates[k].year(), dates[k].month(), dates[k].day()));
        }
    }
    // How the window shows the text of (row, col) once scrolled to it.
    static sheet::CellTextFit shownFit(sheet::SheetView* view, int row, int col) {
        view->scrollToCell(row, col);
        QApplication::processEvents();
        for (const sheet::CellTextFit& fit : view->textFitsInView())
            if (fit.row == row && fit.col == col)
                return fit;
        return {row, col, {}, true};
    }
    // Opens the record of the crew member of that last name on March 2024.
    static void chooseMarchOf(reports::PrintWorkRpt& w, const char* last) {
        int row = 0;
        for (int i = 1; i <= shell::state().CrewCount; ++i)
            if (shell::state().CrewLastName[i] == QString::fromLatin1(last))
                row = i;
        ASSERT_GT(row, 0);
        w.vsTop->menu().SetActiveCell(row, 2);
        w.vsTop->menuView()->setFocus();
        QTest::keyClick(w.vsTop->menuView(), Qt::Key_Return);
        ASSERT_TRUE(w.reportPageShown());
        w.XpSpinYear->setValue(2024);
        w.XpSpinMonth->setValue(3);
    }
    // A ship's own one-page form with the standard form's columns and a label of its own in
    // every row the program does not fill, made the ship's form in the ship list.
    static void useShipOwnForm() {
        sheet::Book standard;
        reports::BuildWorkRptTemplate(standard);
        sheet::Book own;
        for (int c = 1; c <= reports::kFormColumns; ++c)
            own.SetColumnWidthOf(c, standard.ColumnWidthOf(c));
        for (int row : {2, 61})
            own.SetTextSRC(1, row, 1, QStringLiteral("OWN FORM OF THE SHIP"));
        // The day grid in the standard form's type, which its dates fit.
        own.SetSelection(17, 1, 47, reports::kDayGridColumns);
        own.SetFont(QStringLiteral("Arial"), 8, false, false, false, false, sheet::kBlack);
        own.SetPrintArea(
            QString::fromLatin1(reports::FormCells(reports::RecordFormKind::Ship).printArea));
        sheet::PageSetup& page = own.PageSetupOf(1);
        page.paper = 9;
        page.fitWidth = 1;
        own.Write(shell::state().FormsPath + QStringLiteral("OwnForm.vts"), sheet::kFileTypeOwn);
        shell::ShipsBook().SetTextSRC(1, shell::state().LoadedShipNo + 2, 26,
                                      QStringLiteral("OwnForm.vts"));
    }
    // Prints each sheet given with the program's own print: no text cut, and the pages read.
    static std::vector<std::vector<PrintedWord>> programPrint(sheet::Book& book,
                                                              std::initializer_list<int> sheets) {
        std::vector<std::vector<PrintedWord>> pages;
        QTemporaryDir dir;
        for (int sheet : sheets) {
            SCOPED_TRACE(sheet);
            book.SetSheet(sheet);
            const QString pdf = dir.filePath(QStringLiteral("sheet%1.pdf").arg(sheet));
            const auto fits = PrintFits(pdf, [&] { sheet::PrintBook(book, false); });
            EXPECT_TRUE(CutTexts(fits).isEmpty()) << CutTexts(fits).join(u'\n').toStdString();
            const OfficePrint print = PdfPrintOf(pdf, PrintInk::Checked);
            pages.insert(pages.end(), print.words.begin(), print.words.end());
        }
        return pages;
    }
};

// Fifteen has 15 separate days of March 2024 without records, Seven 7; four crew with the
// longest last names recorded only in January are taken to have left. Each paper holds each line
// whole on every page that names it.
TEST_F(WholeLines, EveryPaperPrintsItsLongestLinesWhole) {
    StoredCrewBook fifteen{"Fifteen", "Gap", "AB", "0000000091", 2024, 1, 1};
    StoredCrewBook seven{"Seven", "Gap", "OS", "0000000092", 2024, 1, 2};
    for (int d = 1; d <= 31; ++d) {
        if (d % 2 == 1)
            fifteen.recordDay(2024, 3, d, 14, 8, 6);
        if (d % 2 == 1 || d > 14)
            seven.recordDay(2024, 3, d, 14, 8, 6);
    }
    std::vector<std::unique_ptr<StoredCrewBook>> left;
    for (int k = 0; k < 4; ++k) {
        left.push_back(std::make_unique<StoredCrewBook>(
            QString::fromLatin1(kLongLast[k]), QString::fromLatin1(kFirst[k]), "AB",
            QStringLiteral("00000001%1").arg(k, 2, 10, QLatin1Char('0')), 2023, 1, 3 + k));
        for (int d = 1; d <= 20; ++d)
            left.back()->recordDay(2024, 1, d, 14, 8, 6);
    }
    std::vector<const StoredCrewBook*> crew{&fifteen, &seven};
    for (const auto& c : left)
        crew.push_back(c.get());
    for (const StoredCrewBook* c : crew)
        c->save();
    RegisterCrew(crew);
    setSignOns({QDate(2024, 1, 1), QDate(2024, 1, 1), QDate(2023, 1, 1), QDate(2023, 1, 1),
                QDate(2023, 1, 1), QDate(2023, 1, 1)});
    shell::LoadCrewList();

    const QString fifteenLine = SeparateDaysLine(EvenDays(15));
    const QString sevenLine = SeparateDaysLine(EvenDays(7));
    QString names; // one of them, then "and 2 more"
    const auto leftLine = [](const sheet::Book& book) {
        for (int k = 0; k < cover::kNoteRows; ++k)
            if (const QString line =
                    book.TextSRC(cover::kSheet, cover::kUnreadNoteRow + k, cover::kUnreadNoteCol);
                line.endsWith(QStringLiteral("more")))
                return line;
        return QString();
    };
    // What each paper must hold whole, and on how many of its pages.
    struct Paper {
        const char* what;
        std::map<QString, int> pagesHolding;
        QString xls;
        std::vector<std::vector<PrintedWord>> programPages;
    };
    std::vector<Paper> papers;
    QTemporaryDir saved;

    {
        SCOPED_TRACE("non-conformance table and report");
        lib::MessageScript boxes;
        reports::QWrkErrors w;
        open(w);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        for (auto [block, line] : {std::pair{1, fifteenLine}, std::pair{2, sevenLine}}) {
            const int row = (block - 1) * 50 + 6;
            EXPECT_EQ(w.f1Book.TextSRC(1, row, 2), line);
            EXPECT_TRUE(shownFit(w.f1, row, 2).whole()) << "window, block " << block;
        }
        names = leftLine(w.model.f4);
        EXPECT_TRUE(names.endsWith(QStringLiteral(" (20/01/2024) and 2 more")))
            << names.toStdString();
        EXPECT_EQ(names.size(), 109);
        ASSERT_TRUE(w.cmdSave->isEnabled());
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        Paper paper{"non-conformance report",
                    {{fifteenLine, 1}, {sevenLine, 1}, {names, 1}},
                    saved.filePath(QStringLiteral("nc.xls")),
                    programPrint(w.model.f4, {1, 2})};
        ASSERT_TRUE(QFile::copy(shell::state().ExcelPath + w.model.ErrorReportName, paper.xls));
        papers.push_back(std::move(paper));
        w.close();
    }
    {
        SCOPED_TRACE("department month workbook");
        lib::MessageScript boxes;
        reports::SaveWorkXL w;
        w.openWarning = [](QWidget*) {};
        open(w);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        for (auto [block, line] : {std::pair{1, fifteenLine}, std::pair{2, sevenLine}}) {
            const int b = mb::BlockBase(block);
            for (int row : {mb::form::UnreadRow1, mb::form::UnreadRow2})
                EXPECT_EQ(w.f1Book.TextSRC(mb::kFirstBlockSheet, b + row, mb::form::UnreadCol),
                          line);
            EXPECT_EQ(w.f1Book.TextSRC(mb::kSummarySheet, 5 + block, mb::summary::NotVerified),
                      line);
        }
        EXPECT_EQ(leftLine(w.f1Book), names);
        ASSERT_TRUE(w.cmdSave->isEnabled());
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        // Both pages of each record, the Summary, the cover.
        Paper paper{
            "department month workbook",
            {{fifteenLine, 3}, {sevenLine, 3}, {names, 1}},
            saved.filePath(QStringLiteral("month.xls")),
            programPrint(w.f1Book, {mb::kCoverSheet, mb::kFirstBlockSheet, mb::kSummarySheet})};
        ASSERT_TRUE(QFile::copy(shell::state().ExcelPath + w.model.MonthBookFileName, paper.xls));
        papers.push_back(std::move(paper));
        w.close();
    }
    // The standard record of each; then Fifteen's on a ship's own one-page form, where his line
    // stands under the header and the copied days of the month below it.
    struct Record {
        const char* last;
        QString line;
        bool shipForm;
    };
    for (const Record& record :
         {Record{"Fifteen", fifteenLine, false}, Record{"Seven", sevenLine, false},
          Record{"Fifteen", fifteenLine, true}}) {
        const char* last = record.last;
        const QString& line = record.line;
        SCOPED_TRACE(record.shipForm ? "ship's own form" : last);
        if (record.shipForm)
            useShipOwnForm();
        reports::PrintWorkRpt w;
        open(w);
        ASSERT_EQ(w.formKind(), record.shipForm ? reports::RecordFormKind::Ship
                                                : reports::RecordFormKind::Standard);
        chooseMarchOf(w, last);
        if (record.shipForm) {
            EXPECT_EQ(w.f1Book.TextSRC(1, 17, 1), QStringLiteral("01/03/2024"));
            EXPECT_EQ(w.f1Book.TextSRC(1, 18, 2), QString()) << "a day without records: no rest";
            EXPECT_EQ(w.f1Book.TextSRC(1, 2, 1), QStringLiteral("OWN FORM OF THE SHIP"));
        }
        const reports::FormCell at = reports::FormCells(w.formKind()).noRecords1;
        for (int formRow : record.shipForm ? std::vector<int>{at.row} : std::vector<int>{14, 57}) {
            EXPECT_EQ(w.f1Book.TextSRC(1, formRow, at.col), line);
            // The form is wider than the window: the row holds every line of it.
            const sheet::CellTextFit fit = shownFit(w.f1, formRow, at.col);
            EXPECT_FALSE(fit.cutDown || fit.hashed || fit.text.isEmpty())
                << "window, row " << formRow;
        }
        const int pageCount = record.shipForm ? 1 : 2;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("record.pdf"));
        const auto fits = PrintFits(pdf, [&] { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); });
        EXPECT_TRUE(CutTexts(fits).isEmpty()) << CutTexts(fits).join(u'\n').toStdString();
        const OfficePrint print = PdfPrintOf(pdf, PrintInk::Checked);
        EXPECT_EQ(int(print.pages.size()), pageCount) << "the record keeps its pages";
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        const QStringList files =
            QDir(shell::state().ExcelPath)
                .entryList({QString::fromLatin1(last) + QStringLiteral("*.xls")});
        ASSERT_EQ(files.size(), 1);
        Paper paper{record.shipForm ? "one-seafarer record, ship's own form"
                                    : "one-seafarer record",
                    {{line, pageCount}},
                    saved.filePath(QString::fromLatin1(last) +
                                   (record.shipForm ? QStringLiteral("-ship") : QString()) +
                                   QStringLiteral(".xls")),
                    print.words};
        ASSERT_TRUE(QFile::copy(shell::state().ExcelPath + files[0], paper.xls));
        papers.push_back(std::move(paper));
        w.close();
    }

    for (const Paper& paper : papers) {
        SCOPED_TRACE(paper.what);
        for (const auto& [text, pages] : paper.pagesHolding)
            EXPECT_EQ(PagesHolding(paper.programPages, text), pages)
                << "the program's print: " << text.toStdString();
    }
    if (!OfficeAvailable())
        return;
    QStringList xls;
    for (const Paper& paper : papers)
        xls << paper.xls;
    const std::vector<OfficePrint> prints = OfficePrintsOf(xls, PrintInk::Checked);
    ASSERT_EQ(prints.size(), papers.size());
    for (std::size_t k = 0; k < papers.size(); ++k) {
        SCOPED_TRACE(papers[k].what);
        for (const auto& [text, pages] : papers[k].pagesHolding)
            EXPECT_EQ(PagesHolding(prints[k].words, text), pages)
                << "LibreOffice's print: " << text.toStdString();
    }
    // Each standard record still prints on its two pages, the ship's own form on its one.
    EXPECT_EQ(prints[2].pages.size(), 2);
    EXPECT_EQ(prints[3].pages.size(), 2);
    EXPECT_EQ(prints[4].pages.size(), 1);
}

} // namespace
} // namespace reporttest
