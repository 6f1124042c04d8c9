// The monthly error summary and the monthly hours summary, driven as a user would: open,
// choose the period, Start, read the grid and the result line; print the hours summary.
#include "office_pdf.h"
#include "report_fixture.h"

#include "lib/dates.h"
#include "lib/messages.h"
#include "reports/summaries/month_totals.h"
#include "reports/summaries/work_hrs_rpt.h"
#include "reports/summaries/work_hrs_tbl.h"
#include "sheet/view/cell_painter.h"
#include "sheet/view/print_book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

namespace {

using reporttest::Crew;

// A word of a PDF page with its box, in points.
struct Word {
    QString text;
    double left = 0, right = 0, top = 0;
};

std::vector<Word> PrintedWords(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(10000));
    static const QRegularExpression word(QString::fromLatin1(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    std::vector<Word> words;
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(),
                         m.captured(2).toDouble()});
    }
    return words;
}

// The centres of the words that read text, in print order.
std::vector<double> CentresOf(const std::vector<Word>& words, const QString& text) {
    std::vector<double> centres;
    for (const Word& w : words)
        if (w.text == text)
            centres.push_back((w.left + w.right) / 2);
    return centres;
}

// The top of the spaced heading's first letter, the "M" of "M  O  N  T  H  L  Y".
double HeadingTop(const std::vector<Word>& words) {
    for (std::size_t k = 0; k + 1 < words.size(); ++k)
        if (words[k].text == u"M" && words[k + 1].text == u"O")
            return words[k].top;
    ADD_FAILURE() << "the hours heading is not printed";
    return -100;
}

class Summaries : public reporttest::ReportTest {
protected:
    // Three crew members with March 2020 totals: Able breaches, Baker has no data, Carr only
    // hours.
    void addDepartment() {
        able.rankOrder = 1;
        baker.rankOrder = 2;
        carr.rankOrder = 3;
        MonthTotals a;
        a.rest = 310.5;
        a.work = 311.5;
        a.flags[0] = 1; // longest rest under 6 hours on one day
        a.opa90Errors = 2;
        MonthTotals c;
        c.rest = 12.5;
        c.work = 13.5;
        MonthTotals none;
        none.hasData = 0;
        for (auto [crew, totals] :
             {std::pair{&able, a}, std::pair{&baker, none}, std::pair{&carr, c}}) {
            addToRegister(*crew);
            sheet::Book book;
            makeBook(*crew, book);
            setMonthTotals(book, crew->firstYear, 2020, 3, totals);
            saveBook(book, calcName(*crew));
        }
    }
    template <typename W> void open(W& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static QString cell(const sheet::Book& b, int row, int col) {
        return b.displayText(1, row, col);
    }

    Crew carr{QStringLiteral("Carr"), QStringLiteral("Cy")};
    Crew able{QStringLiteral("Able"), QStringLiteral("Ann")};
    Crew baker{QStringLiteral("Baker"), QStringLiteral("Bo")};
};

TEST_F(Summaries, ErrorSummaryShowsRoundedTotalsCountsAndTheVerdict) {
    addDepartment();
    shell::state().ShownMonth = 9;
    reports::WorkHrsTbl w;
    open(w);
    EXPECT_EQ(shell::state().ShownMonth, 3);
    EXPECT_EQ(w.CrewRows(), 3);
    EXPECT_EQ(w.XpSpinYear->minimum(), 2018);
    EXPECT_EQ(w.XpSpinYear->maximum(), 2022);
    EXPECT_EQ(w.gridRows(), 30);
    for (int r = 1; r <= 30; ++r)
        ASSERT_EQ(w.f1Book.NumberSRC(1, r, 1), r);
    EXPECT_EQ(cell(w.f1Book, 1, 2), QStringLiteral("Able"));
    EXPECT_EQ(cell(w.f1Book, 2, 2), QStringLiteral("Baker"));
    EXPECT_EQ(cell(w.f1Book, 3, 2), QStringLiteral("Carr"));
    EXPECT_EQ(cell(w.f1Book, 1, 3), QStringLiteral("Ann"));
    EXPECT_EQ(w.lblMsg->text(), QString());
    ASSERT_TRUE(w.cmdStart->isEnabled());

    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    // Able: 310.5 rest and 311.5 work go half to even; one breach day; no OPA 90 column.
    EXPECT_EQ(cell(w.f1Book, 1, 5), QStringLiteral("310"));
    EXPECT_EQ(cell(w.f1Book, 1, 8), QStringLiteral("312"));
    EXPECT_EQ(cell(w.f1Book, 1, 6), QStringLiteral("1"));
    EXPECT_EQ(w.f1Book.TypeSRC(1, 1, 7), 0);
    EXPECT_EQ(w.f1Book.TypeSRC(1, 1, 14), 0);
    // Baker's book holds no recorded day of the month.
    EXPECT_EQ(cell(w.f1Book, 2, 5), QStringLiteral("NO RECORDS"));
    EXPECT_EQ(w.f1Book.TypeSRC(1, 2, 6), 0);
    EXPECT_EQ(w.f1Book.TypeSRC(1, 2, 8), 0);
    EXPECT_EQ(cell(w.f1Book, 3, 5), QStringLiteral("12"));
    EXPECT_EQ(cell(w.f1Book, 3, 8), QStringLiteral("14"));
    // Baker, aboard without records, is named beside the breach found.
    EXPECT_EQ(w.lblMsg->text(),
              QStringLiteral("E R R O R S   F O U N D  !!     ( 1 crew member not verified )"));
    EXPECT_EQ(w.lblMsg->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(w.cmdStart->isEnabled());

    // A change of month empties the results and the line; the crew rows follow the month: Able
    // and Carr, whose last recorded day is 1 March, are taken to have left by April.
    w.XpSpinMonth->setValue(4);
    EXPECT_EQ(w.f1Book.TypeSRC(1, 1, 5), 0);
    EXPECT_EQ(w.f1Book.TypeSRC(1, 1, 6), 0);
    EXPECT_EQ(w.lblMsg->text(), QString());
    EXPECT_EQ(cell(w.f1Book, 1, 2), QStringLiteral("Baker"));
    EXPECT_EQ(w.CrewRows(), 1);
    EXPECT_EQ(shell::state().ShownMonth, 3) << "the spinners keep the period to the window";
}

TEST_F(Summaries, Opa90ColumnOnlyWhileTheModeIsOn) {
    addDepartment();
    shell::state().Opa90Mode = 1;
    reports::WorkHrsTbl w;
    open(w);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    EXPECT_EQ(cell(w.f1Book, 1, 14), QStringLiteral("2"));
}

TEST_F(Summaries, OnlyHoursGiveNoErrorsInBlack) {
    addDepartment();
    // Able and Baker with hours only, as Carr.
    MonthTotals hours;
    hours.rest = 12.5;
    hours.work = 13.5;
    for (Crew* crew : {&able, &baker}) {
        sheet::Book book;
        makeBook(*crew, book);
        setMonthTotals(book, crew->firstYear, 2020, 3, hours);
        saveBook(book, calcName(*crew));
    }
    reports::WorkHrsTbl w;
    open(w);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    EXPECT_EQ(w.lblMsg->text(), QStringLiteral("NO ERRORS FOUND !!"));
    EXPECT_EQ(w.lblMsg->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

// A month in which no crew member recorded anything has no errors to find: each row says he
// has no records; while one of them is aboard, the line says the month is not verified, as the
// covers do.
TEST_F(Summaries, AMonthWithoutDataInAnyRowSaysSo) {
    addDepartment();
    reports::WorkHrsTbl w;
    open(w);
    w.XpSpinMonth->setValue(4);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    // Those whose days all lie in March are taken to have left by April; Baker, with none
    // recorded, is aboard.
    for (int r = 1; r <= w.CrewRows(); ++r)
        EXPECT_EQ(cell(w.f1Book, r, 5),
                  cell(w.f1Book, r, 2) == QStringLiteral("Baker")
                      ? QStringLiteral("NO RECORDS")
                      : "NO RECORDS - last recorded day " + lib::FormatDMY(1, 3, 2020))
            << r;
    EXPECT_EQ(w.lblMsg->text(), QStringLiteral("NO RECORDS FOR THE MONTH  -  NOT VERIFIED !!"));
    EXPECT_EQ(w.lblMsg->palette().color(QPalette::WindowText), reports::kNotVerifiedColor);
}

// A file removed after the table was built leaves its crew member without records, and his row
// says so with the reason; so does a book that starts after the chosen year; the crew rows after
// them are still collected, and the result line does not call the month free of errors.
TEST_F(Summaries, MissingFileIsNotReadLaterBookHasNoDataAndTheLoopGoesOn) {
    addDepartment();
    Crew late{QStringLiteral("Late"), QStringLiteral("Lu"), QStringLiteral("AB"), 2, 1, 2021};
    addCrew(late);
    reports::WorkHrsTbl w;
    open(w);
    ASSERT_EQ(cell(w.f1Book, 2, 2), QStringLiteral("Baker"));
    ASSERT_EQ(cell(w.f1Book, 3, 2), QStringLiteral("Late"));
    QFile::remove(calcPath() + calcName(baker));
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    EXPECT_EQ(cell(w.f1Book, 2, 5), QStringLiteral("NO RECORDS"));
    EXPECT_EQ(w.f1Book.TypeSRC(1, 2, 6), 0);
    EXPECT_EQ(cell(w.f1Book, 3, 5), QStringLiteral("NO RECORDS"));
    EXPECT_EQ(w.f1Book.TypeSRC(1, 3, 6), 0);
    EXPECT_EQ(cell(w.f1Book, 4, 5), QStringLiteral("12"));
    EXPECT_TRUE(w.cmdStart->isEnabled());
    // Able's breach is found all the same; the two without records are named beside it.
    EXPECT_EQ(w.lblMsg->text(),
              QStringLiteral("E R R O R S   F O U N D  !!     ( 2 crew members not verified )"));
}

// A workbook damaged after the table was built is named in a box at Start and its row says so;
// the rows after it are still collected, and with its breach unread the result line calls the
// month neither free of errors nor in error.
TEST_F(Summaries, WorkbookDamagedAfterTheListIsNamedNotReadAndTheLoopGoesOn) {
    addDepartment();
    reports::WorkHrsTbl w;
    open(w);
    ASSERT_EQ(cell(w.f1Book, 1, 2), QStringLiteral("Able"));
    {
        QFile file(calcPath() + calcName(able));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("damaged");
    }
    lib::MessageScript boxes{lib::vbOK};
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(calcName(able)));
    EXPECT_EQ(cell(w.f1Book, 1, 5), QStringLiteral("UNREAD"));
    EXPECT_EQ(cell(w.f1Book, 1, 6), QStringLiteral("Not a workbook"));
    EXPECT_EQ(cell(w.f1Book, 2, 5), QStringLiteral("NO RECORDS"));
    EXPECT_EQ(cell(w.f1Book, 3, 5), QStringLiteral("12"));
    EXPECT_TRUE(w.cmdStart->isEnabled());
    EXPECT_EQ(w.lblMsg->text(),
              QStringLiteral("RECORDS NOT READ / NO RECORDS FOR THE MONTH  -  NOT VERIFIED !!"));
}

TEST_F(Summaries, YearBeforeTheFirstRowsBookCollectsNothing) {
    addDepartment(); // books from 2019
    reports::WorkHrsTbl w;
    open(w);
    w.XpSpinYear->setValue(2018);
    ASSERT_TRUE(w.cmdStart->isEnabled());
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(w.f1Book.TypeSRC(1, r, 5), 0);
    EXPECT_FALSE(w.cmdStart->isEnabled());
    w.XpSpinYear->setValue(2019);
    EXPECT_TRUE(w.cmdStart->isEnabled());
}

// Three crew files among other calc files: 1000 in all are listed; at 1001 the box says how many
// to delete, and the red line counts the files (no crew member is missing), month after month.
TEST_F(Summaries, MoreThanAThousandFilesAreRefused) {
    addDepartment();
    for (const bool hours : {false, true}) {
        for (int count : {1000, 1001}) {
            SCOPED_TRACE(std::string(hours ? "hours summary, " : "error summary, ") +
                         std::to_string(count));
            QFile::remove(calcPath() + QStringLiteral("x1000.c01"));
            for (int i = 3; i < count; ++i) {
                QFile f(calcPath() + QStringLiteral("x%1.c01").arg(i, 4, 10, QLatin1Char('0')));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
            lib::MessageScript boxes;
            if (count > 1000)
                boxes.answer(lib::vbOK);
            std::unique_ptr<reports::SummaryWindow> w;
            if (hours)
                w = std::make_unique<reports::WorkHrsRpt>();
            else
                w = std::make_unique<reports::WorkHrsTbl>();
            open(*w);
            QLabel* line = w->lblMsg;
            if (count > 1000) {
                ASSERT_EQ(boxes.count(), 1);
                EXPECT_EQ(boxes.last().title, QStringLiteral("Calc Files"));
                EXPECT_EQ(
                    boxes.last().text,
                    QStringLiteral("More than 1000 files listed !!\r\nMust Delete 1  files\r\n in "
                                   "order to Proceed"));
                EXPECT_EQ(w->CrewRows(), 0) << "the table is not touched";
                EXPECT_EQ(line->text(),
                          QStringLiteral("1001 Calc Files listed, room for 1000 !!   Table is "
                                         "Locked ..."));
                EXPECT_FALSE(w->cmdStart->isEnabled());
            } else {
                EXPECT_EQ(boxes.count(), 0);
                EXPECT_EQ(w->CrewRows(), 3);
                EXPECT_EQ(line->text(), QString());
                EXPECT_TRUE(w->cmdStart->isEnabled());
            }
            // Another month: the same line, no second box; the period stays free.
            EXPECT_TRUE(w->XpSpinMonth->isEnabled());
            EXPECT_TRUE(w->XpSpinYear->isEnabled());
            w->XpSpinMonth->setValue(w->XpSpinMonth->value() == 1 ? 2 : 1);
            EXPECT_EQ(boxes.count(), count > 1000 ? 1 : 0);
            EXPECT_EQ(w->cmdStart->isEnabled(), count <= 1000);
            if (count > 1000) {
                EXPECT_EQ(line->text(),
                          QStringLiteral("1001 Calc Files listed, room for 1000 !!   Table is "
                                         "Locked ..."));
            }
        }
    }
}

TEST_F(Summaries, HoursSummaryShowsWorkAndRestAndPrintsOnlyItsArea) {
    addDepartment();
    reports::WorkHrsRpt w;
    open(w);
    EXPECT_EQ(w.CrewRows(), 3);
    for (int i = 1; i <= 31; ++i)
        ASSERT_EQ(w.f1Book.NumberSRC(1, 7 + i, 1), i);
    EXPECT_EQ(cell(w.f1Book, 8, 2), QStringLiteral("Able"));
    EXPECT_EQ(cell(w.f1Book, 2, 2), QStringLiteral(" for MARCH  2020    ( Deck Department )"));
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    EXPECT_EQ(cell(w.f1Book, 8, 5), QStringLiteral("312"));
    EXPECT_EQ(cell(w.f1Book, 8, 6), QStringLiteral("310"));
    EXPECT_EQ(cell(w.f1Book, 9, 5), QStringLiteral("NO RECORDS"));
    EXPECT_EQ(w.f1Book.TypeSRC(1, 9, 6), 0);
    EXPECT_EQ(cell(w.f1Book, 10, 5), QStringLiteral("14"));
    EXPECT_EQ(cell(w.f1Book, 10, 6), QStringLiteral("12"));
    EXPECT_EQ(w.f1Book.TypeSRC(1, 11, 5), 0);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("hours.pdf"));
    sheet::setPrintHookForTests([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    ASSERT_TRUE(w.cmdPrint->isEnabled());
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    sheet::setPrintHookForTests({});
    if (!reporttest::OutsideCheckersRun())
        GTEST_SKIP() << "the printed page is read back by pdftotext";
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(10000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(printed.count(QChar(u'\f')), 1) << "one page";
    EXPECT_TRUE(printed.contains(QStringLiteral("Hours of Work of Seafarers")));
    EXPECT_TRUE(printed.contains(QStringLiteral("TARVO"))) << "the ship";
    EXPECT_TRUE(printed.contains(QStringLiteral("Carr")));
    EXPECT_FALSE(printed.contains(QStringLiteral("_Dk_"))) << "hidden data is not printed";
    EXPECT_FALSE(printed.contains(QStringLiteral("2019"))) << "hidden data is not printed";
    EXPECT_EQ(w.f1Book.PageFlagA(), false);
    EXPECT_EQ(w.f1Book.PageFlagB(), true);

    // Cancelling the printer dialog prints nothing and says nothing.
    QFile::remove(pdf);
    sheet::setPrintHookForTests([](QPrinter&) { return false; });
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    sheet::setPrintHookForTests({});
    EXPECT_FALSE(QFile::exists(pdf));
}

// The longest names the register keeps and the program's own ranks in full, in the window and on
// its printed page.
TEST_F(Summaries, HoursSummaryShowsAndPrintsTheLongestNamesAndRanksWhole) {
    const std::pair<const char*, const char*> names[] = {
        {"VANDERWESTHUIZEN-MORALESA", "MARIA-FERNANDA LUISA"},
        {"MCWILLIAMS-MONTGOMERYWARD", "WILHELMINA MARGARETH"},
        {"WOLFESCHLEGELSTEINHAUSENB", "MAXIMILIANO ALBERTOS"},
        {"HARRIS", "MUTHUKUMARASWAMY RAJ"}, // 20 wide letters
    };
    const char* const ranks[] = {"ELECTRO-TECH OFFICER", "2ND OFFICER", "RADIO OFFICER", "AB"};
    for (int i = 0; i < int(std::size(names)); ++i) {
        Crew crew{QString::fromLatin1(names[i].first), QString::fromLatin1(names[i].second),
                  QString::fromLatin1(ranks[i]), i + 1};
        addToRegister(crew);
        sheet::Book book;
        makeBook(crew, book);
        MonthTotals totals;
        totals.rest = 300;
        totals.work = 444;
        setMonthTotals(book, crew.firstYear, 2020, 3, totals);
        saveBook(book, calcName(crew));
    }
    reports::WorkHrsRpt w;
    open(w);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    ASSERT_EQ(cell(w.f1Book, 8, 4), QStringLiteral("ELECTRO-TECH OFFICER"));
    QApplication::processEvents();
    const QStringList windowCuts = reporttest::CutTexts(w.f1->textFitsInView());
    EXPECT_TRUE(windowCuts.isEmpty()) << "window " << windowCuts.join(u'\n').toStdString();

    QTemporaryDir dir;
    const std::vector<sheet::CellTextFit> fits =
        reporttest::PrintFits(dir.filePath(QStringLiteral("hours.pdf")),
                              [&] { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); });
    ASSERT_FALSE(fits.empty());
    const QStringList paperCuts = reporttest::CutTexts(fits);
    EXPECT_TRUE(paperCuts.isEmpty()) << "paper " << paperCuts.join(u'\n').toStdString();
    if (!reporttest::OutsideCheckersRun())
        GTEST_SKIP() << "the printed page is read back by pdftotext";
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), dir.filePath(QStringLiteral("hours.pdf")),
                QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(text.readAllStandardOutput()).count(QChar(u'\f')), 1) << "one page";

    // The heading over the two hours columns prints inside their frame: E and F are as wide as
    // each other, so their borders lie half a column width beyond the centres of the "TOTAL"
    // centred in them.
    const std::vector<Word> words = PrintedWords(dir.filePath(QStringLiteral("hours.pdf")));
    const std::vector<double> totals = CentresOf(words, QStringLiteral("TOTAL"));
    ASSERT_EQ(totals.size(), 2u);
    const double work = totals[0], rest = totals[1];
    ASSERT_GT(rest, work);
    const double left = work - (rest - work) / 2, right = rest + (rest - work) / 2;
    double first = 1e9, last = -1e9;
    for (const Word& w : words)
        // The heading's spaced letters; the ship stands on its line, over the names.
        if (w.top < HeadingTop(words) + 1 && w.top > HeadingTop(words) - 1 && w.text.size() == 1) {
            first = std::min(first, w.left);
            last = std::max(last, w.right);
        }
    EXPECT_GT(first, left + 1) << "the heading runs past the left border";
    EXPECT_LT(last, right - 1) << "the heading runs past the right border";
}

TEST_F(Summaries, HoursSummaryRefusesMoreCrewThanTheRegisterHolds) {
    for (int i = 0; i < 101; ++i) {
        Crew c{QStringLiteral("Crew%1").arg(i, 3, 10, QLatin1Char('0'))};
        addToRegister(c);
        sheet::Book book;
        book.SetTextSRC(1, 1, 5, c.last);
        book.SetTextSRC(1, 2, 5, c.id);
        saveBook(book, calcName(c));
    }
    lib::MessageScript boxes{lib::vbOK};
    reports::WorkHrsRpt w;
    open(w);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("101 Crew Members are listed")));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("100")));
    EXPECT_EQ(w.f1Book.TypeSRC(1, 108, 2), 0) << "no crew row below the sheet's rows";
    EXPECT_EQ(w.lblMsg->text(),
              QStringLiteral("101 Crew Members listed, room for 100 !!   Table is Locked ..."));
    EXPECT_FALSE(w.cmdStart->isEnabled());
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    w.XpSpinMonth->setValue(5);
    EXPECT_FALSE(w.cmdStart->isEnabled());
    EXPECT_FALSE(w.cmdPrint->isEnabled());
}

} // namespace
