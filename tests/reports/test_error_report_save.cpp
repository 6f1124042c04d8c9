// Saving the non-conformance report: the question about the Excel folder's file, the Desktop
// copy, what the copy of the table holds, and when Save writes nothing.
#include "dept_fixture.h"

#include "../lib/locale_guard.h"
#include "../sheet/xls_checker.h"
#include "lib/messages.h"
#include "reports/nonconformance/error_processing.h"
#include "reports/nonconformance/error_report.h"
#include "reports/nonconformance/error_table_context.h"
#include "workhours/book_layout.h"

#include <QFile>
#include <QFileInfo>

namespace reporttest {
namespace {

namespace wh = workhours::col;

// A cell without a value: not written, or written with its format only.
bool Blank(const QJsonArray& cell) {
    // A cell never written comes back as an empty array; a written one starts with its record
    // kind, so a blank or empty kind means only its format was stored.
    return cell.isEmpty() || cell[0].toInt() == kXlBlank || cell[0].toInt() == kXlEmpty;
}

// One crew member, listed alone, whose March 1 breaks the rest rules while March 31 and April 1
// comply; the table form, the report template and the one-row list are loaded before each test, so
// a test needs only a Start and a Save.
class ErrorReportSaveTest : public DeptReportTest {
protected:
    void SetUp() override {
        DeptReportTest::SetUp();
        // The values of this day reappear in row 12 of the saved copy of the table (9 in column 4,
        // "5.0 N/C" in column 14).
        crew.recordDay(2024, 3, 1, 9, 5, 4);
        crew.set(2024, 3, 1, wh::FlagRest10, 1);
        crew.set(2024, 3, 1, wh::Opa90Rest, 30);
        // Recorded days besides: the month and the next stay recorded when day 1 is emptied.
        crew.recordDay(2024, 3, 31, 14, 8, 6);
        crew.recordDay(2024, 4, 1, 14, 8, 6);
        crew.save();
        // The table is read before LoadReportTemplate so that the template is loaded into a
        // context whose table already holds the form.
        table.Read(shell::state().FormsPath + QStringLiteral("QWrkErrorsXL.vts"));
        reports::LoadReportTemplate(ctx);
        // The listed count of 1 makes the Start walk a single member, whose block is the only one
        // the saved copy keeps.
        ListCrew(list, 1, crew);
        SetListedCount(list, 1);
    }
    // ErrorReportName is set by a Start, so both paths are built after ProcessCrewRecords.
    QString excelFile() const { return shell::state().ExcelPath + ctx.ErrorReportName; }
    QString desktopFile() const { return shell::state().DesktopPath + ctx.ErrorReportName; }
    // Sheets are counted from 1, so sheet 2 is element 1 of the parsed array; a file that does not
    // parse fails the test and gives an empty sheet.
    static QJsonObject sheetOf(const QString& path, int n) {
        QString error;
        const QJsonObject book = checkXls(path, &error);
        EXPECT_FALSE(book.isEmpty()) << error.toStdString();
        return book[QStringLiteral("sheets")].toArray()[n - 1].toObject();
    }

    StoredCrewBook crew{"Moss", "Kai", "AB", "0000000021", 2024, 1};
    sheet::Book table, reader, list;
    // The context holds the three books declared just above it.
    reports::ErrorTableContext ctx{table, reader, list};
};

// Without a Start, Save neither writes a file nor shows a box.
TEST_F(ErrorReportSaveTest, NothingIsWrittenBeforeAStart) {
    lib::MessageScript boxes;
    reports::SaveErrorReport(ctx);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(QDir(shell::state().ExcelPath).entryList(QDir::Files).isEmpty());
}

TEST_F(ErrorReportSaveTest, WritesTheCoverAndTheTablesFirstTwentyColumns) {
    // OPA 90 mode turns on the column that makes the 30 stored on March 1 appear as "30.0 N/C" in
    // column 20.
    shell::state().Opa90Mode = 1;
    ASSERT_TRUE(reports::ProcessCrewRecords(ctx));
    EXPECT_EQ(QFileInfo(excelFile()).fileName(),
              shell::state().ShipFileTag + QStringLiteral("- Error -05_MARCH_2024.xls"));
    reports::SaveErrorReport(ctx);
    ASSERT_TRUE(QFile::exists(excelFile()));
    EXPECT_FALSE(QFile::exists(desktopFile()));

    const QJsonObject cover = sheetOf(excelFile(), 1);
    // The single N/C day turns the cover's verdict to NOT COMPLY.
    EXPECT_EQ(xlsCell(cover, 43, 5)[1].toString(), "NOT  C O M P L Y");
    EXPECT_EQ(xlsCell(cover, 21, 2)[1].toString(), "DECK DEPARTMENT");
    EXPECT_TRUE(cover[QStringLiteral("selected")].toBool());

    const QJsonObject copy = sheetOf(excelFile(), 2);
    EXPECT_EQ(xlsCell(copy, 2, 3)[1].toString(), "Moss");
    EXPECT_EQ(xlsCell(copy, 3, 13)[1].toString(), "YES");
    EXPECT_EQ(xlsCell(copy, 12, 2)[1].toString(), "01/03/2024");
    EXPECT_EQ(xlsCell(copy, 12, 4)[1].toDouble(), 9);
    EXPECT_EQ(xlsCell(copy, 12, 14)[1].toString(), "5.0 N/C");
    EXPECT_EQ(xlsCell(copy, 12, 20)[1].toString(), "30.0 N/C");
    EXPECT_EQ(xlsCell(copy, 46, 20)[1].toDouble(), 1); // the block's N/C total
    // Each cell entry holds its zero-based column in element 1, so every value must be below 20:
    // only columns 1 to 20 are written.
    for (const auto& v : copy[QStringLiteral("cells")].toArray())
        EXPECT_LT(v.toArray()[1].toInt(), 20) << "column " << v.toArray()[1].toInt() + 1;
    // Only the listed crew member's block is kept.
    EXPECT_LE(copy[QStringLiteral("nrows")].toInt(), 50);
}

// The crew book was written on a computer that writes dates day first: the report saved on
// computers of other orders holds its days in their order.
TEST_F(ErrorReportSaveTest, TheSavedDaysAreInThisComputersOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "03/01/2024"}, {"de_DE", "01.03.2024"}, {"ja_JP", "2024/03/01"}};
    for (const auto& [locale, march1] : cases) {
        SCOPED_TRACE(locale);
        // Each case runs a new Start under its locale and removes the earlier file, so Save writes
        // without asking to replace it.
        LocaleGuard guard(locale);
        ASSERT_TRUE(reports::ProcessCrewRecords(ctx));
        QFile::remove(excelFile());
        reports::SaveErrorReport(ctx);
        EXPECT_EQ(xlsCell(sheetOf(excelFile(), 2), 12, 2)[1].toString(), march1);
    }
}

TEST_F(ErrorReportSaveTest, AnExistingFileIsReplacedOnlyOnYes) {
    ASSERT_TRUE(reports::ProcessCrewRecords(ctx));
    reports::SaveErrorReport(ctx);
    // Turned on after the first Save, so that Save wrote the Excel folder's file only.
    ctx.sendToDesktop = true;
    const QByteArray first = fileBytes(excelFile());

    {
        lib::MessageScript boxes{lib::vbNo};
        reports::SaveErrorReport(ctx);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Warn Message");
        EXPECT_EQ(shelltest::flat(boxes.last()),
                  "File already exists !!|Do you want to replace it ? !!||"
                  " Will you Proceed ? ");
        // The second button is the default, so the box's default leaves the old file in place.
        EXPECT_EQ(boxes.last().defaultButton, 2);
    }
    // Refusing the replacement also stops the Desktop copy.
    EXPECT_FALSE(QFile::exists(desktopFile()));
    EXPECT_EQ(fileBytes(excelFile()), first);

    // The day is emptied in the crew file: the next report shows it empty, not the old values.
    crew.book.ClearRange(crew.row(2024, 3, 1), 53, crew.row(2024, 3, 1), 110, 3);
    crew.save();
    ASSERT_TRUE(reports::ProcessCrewRecords(ctx));
    // A file of the same name on the Desktop is replaced without a question.
    QFile stale(desktopFile());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();
    {
        lib::MessageScript boxes{lib::vbYes};
        reports::SaveErrorReport(ctx);
        // The one box is the Excel folder's question: the stale Desktop file is replaced without
        // asking.
        EXPECT_EQ(boxes.count(), 1);
    }
    for (const QString& path : {excelFile(), desktopFile()}) {
        const QJsonObject copy = sheetOf(path, 2);
        // The date stays while the emptied values are blank.
        EXPECT_EQ(xlsCell(copy, 12, 2)[1].toString(), "01/03/2024");
        EXPECT_TRUE(Blank(xlsCell(copy, 12, 4)));
        EXPECT_TRUE(Blank(xlsCell(copy, 12, 14)));
        EXPECT_EQ(xlsCell(sheetOf(path, 1), 43, 5)[1].toString(), "C O M P L Y");
    }
}

TEST_F(ErrorReportSaveTest, APeriodChangeTurnsSaveOffUntilTheNextStart) {
    ASSERT_TRUE(reports::ProcessCrewRecords(ctx));
    EXPECT_TRUE(ctx.saveEnabled);
    setPeriod(2024, 4);
    // A period change clears the listed names and the day values but keeps the template's day
    // numbers, and Save writes nothing until a new Start.
    reports::ChangeErrorPeriod(ctx);
    EXPECT_FALSE(ctx.saveEnabled);
    EXPECT_EQ(table.TextSRC(1, 12, 2), "");
    EXPECT_EQ(table.TextSRC(1, 2, 3), "");
    EXPECT_EQ(table.NumberSRC(1, 12, 1), 1); // the template's day numbers stay
    lib::MessageScript boxes;
    reports::SaveErrorReport(ctx);
    EXPECT_FALSE(QFile::exists(excelFile()));
    ASSERT_TRUE(reports::ProcessCrewRecords(ctx));
    EXPECT_TRUE(ctx.saveEnabled);
}

TEST_F(ErrorReportSaveTest, TheNameAskedAboutIsTheNameWritten) {
    // A tag holding dots must still give exactly the file named, and a second Save must find that
    // same file and ask about it.
    shell::state().ShipFileTag = QStringLiteral("M.V.RodiZudoDk");
    ASSERT_TRUE(reports::ProcessCrewRecords(ctx));
    reports::SaveErrorReport(ctx);
    EXPECT_TRUE(QFile::exists(shell::state().ExcelPath +
                              QStringLiteral("M.V.RodiZudoDk- Error -05_MARCH_2024.xls")));
    EXPECT_EQ(QDir(shell::state().ExcelPath).entryList(QDir::Files).size(), 1);
    lib::MessageScript boxes{lib::vbNo};
    reports::SaveErrorReport(ctx);
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(ErrorReportSaveTest, WithoutTheReportTemplateTheTableWorksAndSaveIsRefused) {
    // A fresh context is built because the fixture's context loaded this template before it was
    // removed.
    QFile::remove(shell::state().FormsPath + QStringLiteral("QCrewErrXL.vts"));
    sheet::Book t2, r2, l2;
    reports::ErrorTableContext bare{t2, r2, l2};
    t2.Read(shell::state().FormsPath + QStringLiteral("QWrkErrorsXL.vts"));
    reports::LoadReportTemplate(bare);
    ListCrew(l2, 1, crew);
    SetListedCount(l2, 1);
    ASSERT_TRUE(reports::ProcessCrewRecords(bare));
    EXPECT_EQ(bare.NcCount, 1);
    // The box names the missing template; nothing is written after it.
    lib::MessageScript boxes{lib::vbOK};
    reports::SaveErrorReport(bare);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains("QCrewErrXL.vts"));
    EXPECT_TRUE(QDir(shell::state().ExcelPath).entryList(QDir::Files).isEmpty());
}

TEST_F(ErrorReportSaveTest, TheDesktopCopyMakesAMissingDesktopFolderOrSaysWhyItFailed) {
    ASSERT_TRUE(reports::ProcessCrewRecords(ctx));
    ctx.sendToDesktop = true;
    CheckDesktopCopies(excelFile(), desktopFile(), [&] { reports::SaveErrorReport(ctx); });
}

} // namespace
} // namespace reporttest
