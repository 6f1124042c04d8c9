// The monthly record window driven as a user would: choose a crew member, change the month,
// switch pages, zoom, tick, print and save as Excel, on the standard form and a ship's own form.
#include "office_pdf.h"
#include "report_fixture.h"

#include "lib/clock.h"
#include "lib/dates.h"
#include "lib/messages.h"
#include "reports/monthly_record/print_work_rpt.h"
#include "reports/unread_crew_files.h"
#include "sheet/view/cell_painter.h"
#include "sheet/view/print_book.h"
#include "sheet/view/sheet_view.h"
#include "shell/crew_list.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "xls_checker.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

using reporttest::Crew;

const char* const kDayMarks = "X...............................................";

class MonthlyRecordTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        shell::state().ShipImoNumber = 9123456;
        shell::state().CompanyName = QStringLiteral("NORTH SEAS SHIPPING");
        smithFile = addToRegisterAndBook(smith);
        addToRegister(jones); // no workbook yet
    }
    QString addToRegisterAndBook(Crew& crew) {
        addToRegister(crew);
        sheet::Book book;
        makeBook(crew, book);
        setDay(book, crew.firstYear, QDate(2020, 3, 1), kDayMarks, 0.5, 23.5,
               QStringLiteral("Drill"));
        setDay(book, crew.firstYear, QDate(2020, 2, 3), kDayMarks, 0.5, 23.5);
        saveBook(book, calcName(crew));
        return calcName(crew);
    }
    void open(reports::PrintWorkRpt& w) {
        ASSERT_TRUE(w.formLoaded());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Selects row n of the crew list and presses Enter.
    void chooseWithEnter(reports::PrintWorkRpt& w, int n) {
        w.vsTop->menu().SetActiveCell(n, 2);
        w.vsTop->menuView()->setFocus();
        QTest::keyClick(w.vsTop->menuView(), Qt::Key_Return);
    }
    QString form(const reports::PrintWorkRpt& w, int row, int col) const {
        return w.f1Book.displayText(1, row, col);
    }
    static QString pdfText(const QString& pdf, int* pages) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(10000);
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        const int at = out.indexOf(QStringLiteral("Pages:"));
        *pages = at < 0 ? 0 : out.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        text.waitForFinished(10000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    Crew smith{QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("AB"), 10, 1, 2019};
    Crew jones{QStringLiteral("Jones"), QStringLiteral("Jim"), QStringLiteral("OS"), 12, 0, 2020};
    QString smithFile;
};

TEST_F(MonthlyRecordTest, EnterChoosesACrewMemberAndShowsHisMonth) {
    shell::state().CurYear = 2018;
    shell::state().DataChanged = shell::state().TableModified = 1;
    reports::PrintWorkRpt w;
    open(w);
    EXPECT_FALSE(w.reportPageShown());
    EXPECT_EQ(form(w, 1, 3), QStringLiteral("NORTH SEAS SHIPPING"));
    EXPECT_EQ(form(w, 52, 3), QStringLiteral("NORTH SEAS SHIPPING"));
    EXPECT_EQ(form(w, 60, 2), QStringLiteral("1"));
    EXPECT_EQ(form(w, 96, 18), QStringLiteral("9"));

    chooseWithEnter(w, 1);
    ASSERT_TRUE(w.reportPageShown());
    const shell::ProgramState& s = shell::state();
    EXPECT_EQ(s.CurYear, 2020);
    EXPECT_EQ(s.ShownMonth, 3);
    EXPECT_EQ(s.DataChanged, 0);
    EXPECT_EQ(s.TableModified, 0);
    EXPECT_EQ(s.CalcFileName, calcPath() + smithFile);
    EXPECT_EQ(shell::WorkBook().TextSRC(1, 1, 5), QStringLiteral("Smith"));
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(" CREW NAME :  Smith")));
    EXPECT_EQ(form(w, 10, 36), QStringLiteral("9123456"));
    EXPECT_EQ(form(w, 13, 7), QStringLiteral("Smith   John"));
    EXPECT_EQ(form(w, 13, 50), QStringLiteral("AB"));
    EXPECT_EQ(form(w, 16, 5), QStringLiteral("MARCH / 2020"));
    EXPECT_EQ(form(w, 56, 51), QStringLiteral("YES"));
    EXPECT_EQ(form(w, 65, 1), QStringLiteral("01/03/2020"));
    EXPECT_EQ(form(w, 65, 2), QStringLiteral("X"));
    EXPECT_EQ(form(w, 65, 3), QString());
    EXPECT_EQ(form(w, 65, 52), QStringLiteral("Drill"));
    EXPECT_EQ(w.XpSpinYear->minimum(), 2019);
    EXPECT_EQ(w.XpSpinYear->maximum(), 2021);
    EXPECT_EQ(w.cursorRow(), 65);
    EXPECT_EQ(w.f1Book.Row(), 65);

    // Another month: the header keeps the crew member, the grid follows.
    w.XpSpinMonth->setValue(2);
    EXPECT_EQ(form(w, 16, 5), QStringLiteral("FEBRUARY / 2020"));
    EXPECT_EQ(form(w, 13, 7), QStringLiteral("Smith   John"));
    EXPECT_EQ(form(w, 67, 2), QStringLiteral("X"));
    EXPECT_EQ(form(w, 65, 2), QString());
    // Back to the crew list and the same crew member: the current month again.
    QTest::mouseClick(w.cmdMenu, Qt::LeftButton);
    EXPECT_FALSE(w.reportPageShown());
    chooseWithEnter(w, 1);
    EXPECT_EQ(form(w, 16, 5), QStringLiteral("MARCH / 2020"));
    EXPECT_EQ(form(w, 65, 52), QStringLiteral("Drill"));
}

// A crew member without a workbook gets a new one in memory: nothing is written to disk.
TEST_F(MonthlyRecordTest, LoadButtonChoosesAMemberWithoutAFile) {
    reports::PrintWorkRpt w;
    open(w);
    chooseWithEnter(w, 1);
    QTest::mouseClick(w.cmdMenu, Qt::LeftButton);
    w.vsTop->menu().SetActiveCell(2, 2);
    QWidget* load = w.vsTop->menuView()->objectControl(1);
    ASSERT_NE(load, nullptr);
    QTest::mouseClick(load, Qt::LeftButton);
    ASSERT_TRUE(w.reportPageShown());
    EXPECT_EQ(form(w, 13, 7), QStringLiteral("Jones   Jim"));
    EXPECT_EQ(form(w, 56, 51), QStringLiteral("NO"));
    EXPECT_EQ(form(w, 65, 2), QString()) << "the previous member's days are gone";
    EXPECT_EQ(form(w, 65, 52), QString());
    EXPECT_EQ(shell::state().CalcFileName, calcPath() + calcName(jones));
    EXPECT_FALSE(QFile::exists(calcPath() + calcName(jones)));
    EXPECT_EQ(QDir(calcPath()).entryList({QStringLiteral("*.c01")}, QDir::Files).size(), 1);
}

TEST_F(MonthlyRecordTest, PagesZoomTicksAndReadOnlyGrid) {
    reports::PrintWorkRpt w;
    open(w);
    chooseWithEnter(w, 1);
    EXPECT_EQ(w.f1Book.ViewScale(), 80);
    EXPECT_EQ(w.f1Book.MinRow(), 1);
    EXPECT_EQ(w.f1Book.MaxRow(), 110);
    QTest::mouseClick(w.cmdPg[1], Qt::LeftButton);
    EXPECT_EQ(w.f1Book.MinRow(), 51);
    EXPECT_EQ(w.f1Book.Row(), 65);
    QTest::mouseClick(w.cmdPg[0], Qt::LeftButton);
    EXPECT_EQ(w.f1Book.MinRow(), 1);
    EXPECT_EQ(w.f1Book.Row(), 65);
    for (int value : {120, 95, 50}) {
        w.XpSpinView->setValue(value);
        EXPECT_GE(w.f1Book.ViewScale(), 80);
        EXPECT_LE(w.f1Book.ViewScale(), 100);
    }
    w.XpSpinView->setValue(95);
    EXPECT_EQ(w.f1Book.ViewScale(), 95);

    // Ticks toggle on a click; nothing else can be typed.
    w.f1Book.SetTopRow(1);
    auto click = [&](int row, int col) {
        QTest::mouseClick(w.f1->viewport(), Qt::LeftButton, {}, w.f1->cellRect(row, col).center());
    };
    click(15, 22);
    EXPECT_EQ(form(w, 15, 22), QStringLiteral("X"));
    click(15, 25);
    EXPECT_EQ(form(w, 15, 25), QStringLiteral("X"));
    click(15, 22);
    EXPECT_EQ(form(w, 15, 22), QString());
    click(13, 7);
    QTest::keyClicks(w.f1, QStringLiteral("Brown"));
    QTest::keyClick(w.f1, Qt::Key_Return);
    EXPECT_EQ(form(w, 13, 7), QStringLiteral("Smith   John"));

    // Space on a tick box toggles it as a click does; on any other cell it changes nothing.
    w.f1->setFocus();
    w.f1Book.SetActiveCell(15, 25);
    QTest::keyClick(w.f1, Qt::Key_Space);
    EXPECT_EQ(form(w, 15, 25), QString());
    QTest::keyClick(w.f1, Qt::Key_Space);
    EXPECT_EQ(form(w, 15, 25), QStringLiteral("X"));
    w.f1Book.SetActiveCell(13, 7);
    QTest::keyClick(w.f1, Qt::Key_Space);
    EXPECT_EQ(form(w, 13, 7), QStringLiteral("Smith   John"));
}

TEST_F(MonthlyRecordTest, ExcelCopyHoldsTheFormAndIsReplaced) {
    reports::PrintWorkRpt w;
    open(w);
    chooseWithEnter(w, 1);
    w.f1Book.SetTopRow(1);
    QTest::mouseClick(w.f1->viewport(), Qt::LeftButton, {}, w.f1->cellRect(15, 22).center());
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    const QString xls = programFolder() + QStringLiteral("/Excel/") +
                        smithFile.section(u'.', 0, 0) + QStringLiteral("_c01.xls");
    ASSERT_TRUE(QFile::exists(xls));
    QString error;
    const QJsonObject file = checkXls(xls, &error);
    ASSERT_FALSE(file.isEmpty()) << error.toStdString();
    const QJsonObject sheet = file["sheets"].toArray()[0].toObject();
    EXPECT_EQ(xlsCell(sheet, 13, 7)[1].toString(), QStringLiteral("Smith   John"));
    EXPECT_EQ(xlsCell(sheet, 10, 36)[1].toDouble(), 9123456);
    EXPECT_EQ(xlsCell(sheet, 60, 2)[1].toDouble(), 1);
    EXPECT_EQ(xlsCell(sheet, 65, 2)[1].toString(), QStringLiteral("X"));
    EXPECT_EQ(xlsCell(sheet, 15, 22)[1].toString(), QStringLiteral("X"));
    const QJsonObject imoXf = file["xfs"].toArray()[xlsCell(sheet, 10, 36)[2].toInt()].toObject();
    EXPECT_EQ(imoXf["halign"].toInt(), 6) << "centred across the selection";

    // February replaces March in the same file (April, after his last recorded day, is a month
    // the department papers would not lay him out in: it is not saved).
    w.XpSpinMonth->setValue(2);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    const QJsonObject again = checkXls(xls);
    EXPECT_EQ(xlsCell(again["sheets"].toArray()[0].toObject(), 16, 5)[1].toString(),
              QStringLiteral("FEBRUARY / 2020"));
    EXPECT_EQ(QDir(programFolder() + QStringLiteral("/Excel")).entryList(QDir::Files).size(), 1);
}

// The Excel copy prints as the form's two pages, the hour numbers and the tick labels whole, and
// a ship without an IMO number shows an empty field.
TEST_F(MonthlyRecordTest, ExcelCopyPrintsAsTheFormsTwoPages) {
    shell::state().ShipImoNumber = 0;
    reports::PrintWorkRpt w;
    open(w);
    chooseWithEnter(w, 1);
    EXPECT_EQ(w.f1Book.TypeSRC(1, 10, 36), 0);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    const QString xls = programFolder() + QStringLiteral("/Excel/") +
                        smithFile.section(u'.', 0, 0) + QStringLiteral("_c01.xls");
    QString error;
    const QJsonObject file = checkXls(xls, &error);
    ASSERT_FALSE(file.isEmpty()) << error.toStdString();
    const QJsonObject sheet = file["sheets"].toArray()[0].toObject();
    const QJsonObject page = sheet["page"].toObject();
    EXPECT_TRUE(page["portrait"].toBool());
    EXPECT_TRUE(page["fit_to_page"].toBool());
    EXPECT_EQ(page["fit_width"].toInt(), 1);
    EXPECT_EQ(page["row_breaks"].toArray(), (QJsonArray{QJsonArray{50, 0, 255}}));
    EXPECT_TRUE(xlsCell(sheet, 10, 36).isEmpty() || xlsCell(sheet, 10, 36)[0].toInt() == kXlBlank);
    // Each hour's number stands over its two half-hour columns, on both hour rows.
    QSet<QString> merged;
    for (const auto& m : sheet["merged"].toArray())
        merged.insert(QString::fromUtf8(QJsonDocument(m.toArray()).toJson(QJsonDocument::Compact)));
    for (int row : {60, 96})
        for (int hour = 1; hour <= 24; ++hour)
            EXPECT_TRUE(merged.contains(QStringLiteral("[%1,%2,%3,%4]")
                                            .arg(row - 1)
                                            .arg(row)
                                            .arg(2 * hour - 1)
                                            .arg(2 * hour + 1)))
                << row << " " << hour;
    // The tick labels are not centred over their tick boxes.
    const QJsonObject iloXf = file["xfs"].toArray()[xlsCell(sheet, 15, 23)[2].toInt()].toObject();
    EXPECT_NE(iloXf["halign"].toInt(), 2);

    if (!reporttest::OfficeAvailable())
        return;
    const QStringList pages = reporttest::OfficePages(xls);
    ASSERT_EQ(pages.size(), 2);
    for (const QString& text : pages) {
        EXPECT_TRUE(text.contains(QStringLiteral("Smith")));
        EXPECT_FALSE(text.contains(QStringLiteral("##")));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("ILO")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("IMO No. :")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("24")));
}

TEST(MonthlyRecordName, ExcelNameCarriesTheShipNumber) {
    shell::resetState();
    shell::ProgramState& s = shell::state();
    s.ExcelPath = QStringLiteral("/x/Excel/");
    s.CalcFileName = QStringLiteral("/x/Calcs/Smith_Dk_4352500003.c03");
    for (auto [ship, name] : {std::pair{3, "/x/Excel/Smith_Dk_4352500003_c03.xls"},
                              std::pair{12, "/x/Excel/Smith_Dk_4352500003_c12.xls"}}) {
        s.LoadedShipNo = ship;
        EXPECT_EQ(reports::MonthlyRecord::ExcelFileName(), QString::fromLatin1(name));
    }
    s.CalcFileName.clear();
    EXPECT_EQ(reports::MonthlyRecord::ExcelFileName(), QString());
    shell::resetState();
}

TEST_F(MonthlyRecordTest, PrintsBothPagesOfTheStandardFormFromEitherPage) {
    reports::PrintWorkRpt w;
    open(w);
    chooseWithEnter(w, 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("record.pdf"));
    bool cancel = false;
    sheet::setPrintHookForTests([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return !cancel;
    });
    QTest::mouseClick(w.cmdPg[1], Qt::LeftButton);
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    int pages = 0;
    const QString text = pdfText(pdf, &pages);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(text.contains(QStringLiteral("MARCH / 2020")));
    EXPECT_TRUE(text.contains(QStringLiteral("Drill")));
    EXPECT_EQ(w.f1Book.PrintArea(), QStringLiteral("Sheet1!$A$1:$BC$45,$A$51:$BC$106"));
    EXPECT_TRUE(w.f1Book.PageFlagA());
    EXPECT_TRUE(w.f1Book.PageFlagB());
    EXPECT_EQ(w.f1Book.Row(), 65);

    QFile::remove(pdf);
    cancel = true;
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(pdf));
    sheet::setPrintHookForTests({});
}

// The longest names and rank, every remark the exceptions write, 30-character comments and
// vessel values read whole on both pages, as the program prints them and, where LibreOffice is
// installed, as it prints the Excel copy.
TEST_F(MonthlyRecordTest, LongestValuesPrintWholeOnBothPages) {
    shell::ProgramState& s = shell::state();
    const QString widest(30, u'W'); // the most a vessel information value keeps
    s.ShipName = s.SignOfficerName = widest;
    s.MasterName = QStringLiteral("ALEXANDROS PAPADOPOULOS-KARRAS"); // 30 characters
    s.SignOfficerTitle = QStringLiteral("ELECTRO-TECH OFFICER");
    Crew longest{QStringLiteral("VANDERWESTHUIZEN-MORALESA"),
                 QStringLiteral("MARIA-FERNANDA LUISA"),
                 QStringLiteral("ELECTRO-TECH OFFICER"),
                 11,
                 1,
                 2019};
    addToRegister(longest);
    const char* const remarks[] = {
        "24H Exeption Applied",          "7Day Exeption Applied",
        "24H/7D Exeption Applied",       "24H/7D Eexption Applied",
        "Mooring Stations Fwd And Aft,", "MOORING STATIONS FWD AND AFT,"};
    sheet::Book book;
    makeBook(longest, book);
    for (int k = 0; k < 6; ++k)
        setDay(book, longest.firstYear, QDate(2020, 3, 2 + k), kDayMarks, 0.5, 23.5,
               QString::fromLatin1(remarks[k]));
    saveBook(book, calcName(longest));

    reports::PrintWorkRpt w;
    open(w);
    chooseWithEnter(w, 3);
    ASSERT_EQ(form(w, 56, 35), QStringLiteral("ELECTRO-TECH OFFICER"));
    QTemporaryDir dir;
    const std::vector<sheet::CellTextFit> fits =
        reporttest::PrintFits(dir.filePath(QStringLiteral("record.pdf")),
                              [&] { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); });
    ASSERT_FALSE(fits.empty());
    const QStringList cuts = reporttest::CutTexts(fits);
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
    for (const sheet::CellTextFit& fit : fits)
        EXPECT_FALSE(fit.text.contains(QStringLiteral("click"))) << fit.text.toStdString();

    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    if (!reporttest::OfficeAvailable())
        return;
    const reporttest::OfficePrint office = reporttest::OfficePrintOf(
        programFolder() + QStringLiteral("/Excel/") + calcName(longest).section(u'.', 0, 0) +
        QStringLiteral("_c01.xls"));
    ASSERT_EQ(office.words.size(), 2u);
    const QString name = longest.last + QStringLiteral("   ") + longest.first;
    for (const QString& text : {form(w, 10, 4), widest, s.MasterName, name, longest.rank})
        EXPECT_TRUE(reporttest::PrintedWhole(office.words[0], text)) << text.toStdString();
    // A hint of the window, not of the paper.
    EXPECT_FALSE(office.pages[0].contains(QStringLiteral("click")));
    for (const QString& text : {name, longest.rank})
        EXPECT_TRUE(reporttest::PrintedWhole(office.words[1], text)) << text.toStdString();
    for (const char* remark : remarks)
        EXPECT_TRUE(reporttest::PrintedWhole(office.words[1], QString::fromLatin1(remark)))
            << remark;
}

// A ship's own form: its own cells, inverted marks, one page, no page buttons.
TEST_F(MonthlyRecordTest, ShipFormShowsItsOwnCellsAndInvertedMarks) {
    sheet::Book shipForm;
    shipForm.SetTextSRC(1, 2, 1, QStringLiteral("OWN FORM OF THE SHIP"));
    shipForm.SetTextSRC(1, 61, 1, QStringLiteral("end of form"));
    // The row the line borrows holds a label of the form's own, merged over ten cells.
    shipForm.SetTextSRC(1, 8, 1, QStringLiteral("HOURS OF REST"));
    shipForm.SetSelection(8, 1, 8, 10);
    shipForm.SetMergeCells(true);
    shipForm.Write(formsPath() + QStringLiteral("OwnForm.vts"), sheet::kFileTypeOwn);
    shell::ShipsBook().SetTextSRC(1, shell::state().LoadedShipNo + 2, 26,
                                  QStringLiteral("OwnForm.vts"));

    reports::PrintWorkRpt w;
    open(w);
    EXPECT_EQ(w.formKind(), reports::RecordFormKind::Ship);
    EXPECT_FALSE(w.cmdPg[0]->isEnabled());
    EXPECT_FALSE(w.cmdPg[1]->isEnabled());
    EXPECT_EQ(form(w, 1, 1), QStringLiteral("NORTH SEAS SHIPPING"));
    EXPECT_EQ(form(w, 12, 2), QStringLiteral("1"));
    chooseWithEnter(w, 1);
    EXPECT_EQ(w.f1Book.MaxRow(), 61);
    EXPECT_EQ(form(w, 6, 7), QStringLiteral("Smith   John"));
    EXPECT_EQ(form(w, 7, 5), QStringLiteral("MARCH / 2020"));
    EXPECT_EQ(form(w, 7, 50), QStringLiteral("YES"));
    EXPECT_EQ(form(w, 13, 7), QString()) << "no standard-form cell on a ship form";
    EXPECT_EQ(form(w, 17, 2), QString()) << "worked half-hour";
    EXPECT_EQ(form(w, 17, 3), QStringLiteral("X")) << "rest half-hour";
    EXPECT_EQ(form(w, 17, 52), QStringLiteral("Drill"));
    EXPECT_EQ(form(w, 18, 3), QString()) << "an undated day stays empty";
    const sheet::Bgr dateColour = w.f1Book.CellStyle(1, 17, 1).font.color;

    const sheet::Bgr lineRowColour = w.f1Book.CellStyle(1, 8, 1).font.color;
    const int lineRowHeight = w.f1Book.RowHeightOf(8);
    EXPECT_EQ(form(w, 8, 1), QStringLiteral("HOURS OF REST")) << "no line: the form's own row";

    // A month without records (before his first recorded day, his sign-on not known): the line
    // stands under the header, in red, the day grid empty; the next month with records has its
    // first day's date in the form's own type and the row under the header as the form laid it.
    w.XpSpinMonth->setValue(1);
    EXPECT_EQ(form(w, 8, 1),
              "NOT ABOARD IN THE MONTH - first recorded day " + lib::FormatDMY(3, 2, 2020));
    EXPECT_EQ(w.f1Book.CellStyle(1, 8, 1).font.color, sheet::bgr(255, 0, 0));
    EXPECT_EQ(form(w, 17, 1), QString());
    EXPECT_EQ(form(w, 17, 3), QString());
    w.XpSpinMonth->setValue(3);
    EXPECT_EQ(form(w, 8, 1), QStringLiteral("HOURS OF REST"));
    EXPECT_EQ(w.f1Book.sheetData(1).merges, (std::vector<sheet::Range>{{8, 1, 8, 10}}));
    EXPECT_EQ(w.f1Book.CellStyle(1, 8, 1).font.color, lineRowColour);
    EXPECT_EQ(w.f1Book.RowHeightOf(8), lineRowHeight);
    EXPECT_EQ(form(w, 17, 1), QStringLiteral("01/03/2020"));
    EXPECT_EQ(w.f1Book.CellStyle(1, 17, 1).font.color, dateColour);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ship.pdf"));
    sheet::setPrintHookForTests([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    sheet::setPrintHookForTests({});
    int pages = 0;
    pdfText(pdf, &pages);
    EXPECT_EQ(pages, 1);
}

TEST_F(MonthlyRecordTest, MissingShipFormIsNamedAndTheStandardFormUsed) {
    shell::ShipsBook().SetTextSRC(1, shell::state().LoadedShipNo + 2, 26,
                                  QStringLiteral("Gone.vts"));
    lib::MessageScript boxes{lib::vbOK};
    reports::PrintWorkRpt w;
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Gone.vts")));
    EXPECT_EQ(w.formKind(), reports::RecordFormKind::Standard);
    EXPECT_TRUE(w.formLoaded());
}

// A damaged book is named by the opening and changes nothing: the page, the open book and its
// file name stay.
TEST_F(MonthlyRecordTest, DamagedBookChangesNothing) {
    reports::PrintWorkRpt w;
    open(w);
    chooseWithEnter(w, 1);
    QTest::mouseClick(w.cmdMenu, Qt::LeftButton);
    {
        QFile f(calcPath() + calcName(jones));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("damaged");
    }
    lib::MessageScript boxes{lib::vbOK};
    chooseWithEnter(w, 2);
    EXPECT_GE(boxes.count(), 1);
    EXPECT_FALSE(w.reportPageShown());
    EXPECT_EQ(shell::state().CalcFileName, calcPath() + smithFile);
    EXPECT_EQ(shell::WorkBook().TextSRC(1, 1, 5), QStringLiteral("Smith"));
    EXPECT_EQ(form(w, 13, 7), QStringLiteral("Smith   John"));
}

// Unsaved edits of the open book are offered for saving before another book replaces it.
// The record's list is stamped with the workbook as it was read: a workbook rewritten, or made
// where none stood, while the choice reads or after it, is not taken for the one the form shows.
TEST_F(MonthlyRecordTest, TheListStampNamesTheWorkbookAsRead) {
    struct Case {
        const char* what;
        int crewRow;
        const Crew& crew;
        bool whileRead; // changed by the choice's first reading (his workbook or the template)
    };
    const Case cases[] = {{"workbook rewritten after the choice", 1, smith, false},
                          {"workbook made after the choice", 2, jones, false},
                          {"workbook rewritten as it is read", 1, smith, true},
                          {"workbook made as the template is read", 2, jones, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = calcName(c.crew);
        auto change = [&] {
            sheet::Book book;
            makeBook(c.crew, book);
            saveBook(book, file);
        };
        reports::PrintWorkRpt w;
        open(w);
        QString asRead;
        bool armed = c.whileRead;
        const sheet::ReadWatch watch = [&](const QString&) {
            if (!armed)
                return;
            armed = false;
            asRead = reports::CrewListStamp({file}, reports::MonthEnd(2020, 3));
            change();
        };
        sheet::SetReadWatchForTests(&watch);
        chooseWithEnter(w, c.crewRow);
        sheet::SetReadWatchForTests(nullptr);
        ASSERT_TRUE(w.reportPageShown());
        if (c.whileRead) {
            ASSERT_FALSE(armed);
            ASSERT_NE(reports::CrewListStamp({file}, reports::MonthEnd(2020, 3)), asRead);
            EXPECT_EQ(w.record().monthStamp(), asRead);
            continue;
        }
        EXPECT_EQ(w.record().monthStamp(),
                  reports::CrewListStamp({file}, reports::MonthEnd(2020, 3)));
        const QString asReadForFebruary =
            reports::CrewListStamp({file}, reports::MonthEnd(2020, 2));
        change();
        ASSERT_NE(reports::CrewListStamp({file}, reports::MonthEnd(2020, 2)), asReadForFebruary);
        w.XpSpinMonth->setValue(2);
        EXPECT_EQ(w.record().monthStamp(), asReadForFebruary);
    }
}

TEST_F(MonthlyRecordTest, UnsavedCalcIsOfferedForSavingFirst) {
    shell::ProgramState& s = shell::state();
    const QString previous = calcPath() + QStringLiteral("Prev_Dk_4352500099.c01");
    shell::WorkBook().SetTextSRC(1, 1, 5, QStringLiteral("Prev"));
    s.CalcFileName = previous;
    s.CalcDirty = -1;
    reports::PrintWorkRpt w;
    open(w);
    {
        lib::MessageScript boxes{lib::vbYes};
        chooseWithEnter(w, 1);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(
            boxes.last().text,
            QStringLiteral("Your current  Crew Rest Calc is not saved !!\r\n\r\nSave it now  ?"));
    }
    EXPECT_TRUE(QFile::exists(previous));
    EXPECT_EQ(s.CalcDirty, 0);
    EXPECT_EQ(s.CalcFileName, calcPath() + smithFile);

    // Declining drops the edits; the book that replaces them is not marked as changed.
    QTest::mouseClick(w.cmdMenu, Qt::LeftButton);
    s.CalcDirty = -1;
    {
        lib::MessageScript boxes{lib::vbNo};
        chooseWithEnter(w, 2);
        ASSERT_EQ(boxes.count(), 1);
    }
    EXPECT_EQ(s.CalcDirty, 0);
    EXPECT_EQ(form(w, 13, 7), QStringLiteral("Jones   Jim"));
}

} // namespace

namespace {

// The record of a crew member without records for the month says so under his name at the
// top of both pages, as the department papers do: a register member without a workbook or with
// a folder in its place, a month without a recorded day while he is aboard (a day after it), one
// taken to have left (every recorded day before it, or none and signed on 12 months or more
// before its end), and a year outside his book. A month the department papers lay him out in is
// saved and printed with the line; one taken to have left is laid out on no paper: the form
// shows why, and Save and Print give out nothing.
TEST_F(MonthlyRecordTest, AMonthWithoutRecordsSaysSoOnBothPages) {
    const QString left = QStringLiteral("NO RECORDS FOR THE MONTH - last recorded day ") +
                         lib::FormatDMY(1, 3, 2020);
    struct Case {
        const char* what;
        int crewRow; // 1 Smith (book 2019-2021, days 3 February and 1 March 2020), 2 Jones
        std::function<void()> make;
        int year, month;
        QString line;       // under his name on both pages; empty for a month with records
        QString heading;    // the form's month and year
        bool papers = true; // saved and printed
    };
    const QString jonesPath = calcPath() + calcName(jones);
    const Case cases[] = {
        {"a month with records", 1, {}, 2020, 3, {}, "MARCH / 2020"},
        {"no recorded day, a day after it, sign-on not known",
         1,
         {},
         2020,
         1,
         "NOT ABOARD IN THE MONTH - first recorded day " + lib::FormatDMY(3, 2, 2020),
         "JANUARY / 2020",
         false},
        {"no recorded day, a day after it, signed on before it", 1,
         [&] {
             shell::CrewBook().SetNumberSRC(1, 3, 9, lib::DateSerial(2019, 6, 1));
             shell::LoadCrewList();
         },
         2020, 1, "NO RECORDS FOR THE MONTH - NOT VERIFIED", "JANUARY / 2020"},
        {"every recorded day before it", 1, {}, 2020, 4, left, "APRIL / 2020", false},
        {"no workbook", 2, {}, 2020, 3, "NO RECORDS FOR THE MONTH - NOT VERIFIED", "MARCH / 2020"},
        {"a folder in the workbook's place", 2, [&] { QDir().mkpath(jonesPath); }, 2020, 3,
         "NO RECORDS FOR THE MONTH - NOT VERIFIED", "MARCH / 2020"},
        {"no workbook, signed on two years before", 2,
         [&] {
             shell::CrewBook().SetNumberSRC(1, 4, 9, lib::DateSerial(2018, 3, 1));
             shell::LoadCrewList();
         },
         2020, 3, QStringLiteral("NO RECORDS FOR THE MONTH - no day recorded"), "MARCH / 2020",
         false},
        // Today lies after his book: the spinners show its nearest year, and so does the form.
        {"today after his book", 1,
         [&] { lib::SetClockForTests(QDateTime(QDate(2026, 12, 5), QTime(10, 0))); }, 0, 0, left,
         "DECEMBER / 2021", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.make)
            c.make();
        reports::PrintWorkRpt w;
        open(w);
        chooseWithEnter(w, c.crewRow);
        ASSERT_TRUE(w.reportPageShown());
        if (c.year > 0) {
            w.XpSpinYear->setValue(c.year);
            w.XpSpinMonth->setValue(c.month);
        }
        EXPECT_EQ(form(w, 16, 5), c.heading);
        EXPECT_EQ(QStringLiteral("%1 / %2")
                      .arg(shell::state().MonthNameUC[w.XpSpinMonth->value()])
                      .arg(w.XpSpinYear->value()),
                  c.heading);
        for (int row : {14, 57})
            EXPECT_EQ(form(w, row, 7), c.line) << row;
        if (!c.line.isEmpty()) {
            EXPECT_EQ(w.f1Book.CellStyle(1, 14, 7).font.color, sheet::bgr(255, 0, 0));
            EXPECT_EQ(w.f1Book.TypeSRC(1, 65, 2), 0);
        }

        EXPECT_EQ(w.cmdSave->isEnabled(), c.papers);
        EXPECT_EQ(w.cmdPrint->isEnabled(), c.papers);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        const QString xls = reports::MonthlyRecord::ExcelFileName();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("record.pdf"));
        sheet::setPrintHookForTests([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        if (c.papers) {
            QString error;
            const QJsonObject file = checkXls(xls, &error);
            EXPECT_FALSE(file.isEmpty()) << error.toStdString();
            const QJsonObject sheet = file["sheets"].toArray()[0].toObject();
            for (int row : {14, 57}) {
                const QJsonArray cell = xlsCell(sheet, row, 7);
                EXPECT_EQ(cell.size() > 1 ? cell.at(1).toString() : QString(), c.line) << row;
            }
            QFile::remove(xls);
        }
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        sheet::setPrintHookForTests({});
        if (c.papers) {
            int pages = 0;
            const QString text = pdfText(pdf, &pages);
            EXPECT_EQ(pages, 2);
            if (!c.line.isEmpty())
                EXPECT_EQ(text.count(c.line), 2) << text.toStdString();
            else
                EXPECT_FALSE(text.contains(QStringLiteral("NO RECORDS")));
        } else {
            EXPECT_FALSE(QFile::exists(xls));
            EXPECT_FALSE(QFile::exists(pdf));
        }
        w.close();
        QDir(jonesPath).removeRecursively();
    }
}

} // namespace
