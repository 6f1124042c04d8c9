// The department crew-file list: which calc files are listed, what each row holds, the order.
#include "report_fixture.h"
#include "stored_crew_book.h"

#include "lib/dates.h"
#include "lib/messages.h"
#include "reports/crew_files/crew_file_list.h"
#include "reports/department_list.h"
#include "reports/month_records.h"
#include "reports/unread_crew_files.h"
#include "sheet/book.h"
#include "sheet/book_read_ahead.h"
#include "sheet/error.h"
#include "sheet/values_read.h"
#include "shell/program_state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <utility>

namespace {

using reports::BuildCrewList;
using reports::DepartmentListColumns;
using reporttest::Crew;

class CrewFileList : public reporttest::ReportTest {
protected:
    reports::CrewListResult build(std::vector<int>* progress = nullptr) {
        const QStringList files =
            reports::ListCalcFiles(shell::state().CalcPath, shell::state().CalcFileExt);
        return BuildCrewList(files, reader, list, DepartmentListColumns(), [&](int p) {
            if (progress)
                progress->push_back(p);
        });
    }
    QString listText(int row, int col) const { return list.TextSRC(1, row, col); }
    void touch(const QString& name) {
        QFile f(calcPath() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    sheet::Book reader;
    sheet::Book list;
    void SetUp() override {
        ReportTest::SetUp();
        reports::PrepareDepartmentList(list);
    }
};

TEST_F(CrewFileList, NoCalcFileLeavesTheListEmpty) {
    std::vector<int> progress;
    const auto result = build(&progress);
    EXPECT_EQ(result.listed, 0);
    EXPECT_EQ(reports::ListedCrewCount(list), 0);
    EXPECT_EQ(list.TextSRC(1, 1, 26), QString());
    EXPECT_EQ(progress, std::vector<int>{100});
}

// Only files of this department, ship and register are listed; names follow the register's rule
// exactly.
TEST_F(CrewFileList, ListsOnlyTheRegistersFilesOfTheDepartment) {
    Crew longName{QStringLiteral("Abercrombie-Fitch")};
    Crew marks{QStringLiteral("O.Neil,Jr")};
    Crew plain{QStringLiteral("Smith")};
    Crew caseDiffers{QStringLiteral("Jones")};
    const QString longFile = addCrew(longName);
    const QString marksFile = addCrew(marks);
    addCrew(plain);
    addToRegister(caseDiffers);
    EXPECT_TRUE(longFile.startsWith(QStringLiteral("Abercrombi_Dk_")));
    EXPECT_TRUE(marksFile.startsWith(QStringLiteral("O Neil Jr_Dk_")));

    // Look-alikes that must stay out.
    {
        sheet::Book b;
        makeBook(caseDiffers, b);
        saveBook(b, calcName(caseDiffers).toLower());
    }
    Crew stranger{QStringLiteral("Stranger")};
    stranger.id = QStringLiteral("4352599999");
    {
        sheet::Book b;
        makeBook(stranger, b);
        saveBook(b, calcName(stranger));
    }
    QString otherDept = calcName(plain);
    otherDept.replace(QStringLiteral("_Dk_"), QStringLiteral("_Eng_"));
    {
        sheet::Book b;
        makeBook(plain, b);
        saveBook(b, otherDept);
    }
    QString otherShip = calcName(plain);
    otherShip.replace(QStringLiteral(".c01"), QStringLiteral(".c02"));
    {
        sheet::Book b;
        makeBook(plain, b);
        saveBook(b, otherShip);
    }

    // Jones, whose workbook is not there under his name, is listed as having none.
    const auto result = build();
    ASSERT_EQ(result.listed, 4);
    EXPECT_EQ(reports::ListedCrewCount(list), 4);
    QStringList titles;
    for (int r = 1; r <= 4; ++r) {
        titles << listText(r, 11);
        const bool jones = listText(r, 2) == caseDiffers.last;
        EXPECT_EQ(listText(r, 12), QString()) << r;
        EXPECT_EQ(
            int(reports::crewlist::ListedPlace(list, r)),
            int(jones ? reports::WorkbookPlace::NoWorkbook : reports::WorkbookPlace::Workbook))
            << r;
    }
    titles.sort();
    EXPECT_EQ(titles,
              (QStringList{longFile.section(u'.', 0, 0), calcName(caseDiffers).section(u'.', 0, 0),
                           marksFile.section(u'.', 0, 0), calcName(plain).section(u'.', 0, 0)}));
}

TEST_F(CrewFileList, RowsHoldTheHeaderAndAreSortedByRankOrderThenCrewId) {
    Crew master{
        QStringLiteral("Master"), QStringLiteral("Mary"), QStringLiteral("MASTER"), 1, 0, 2018};
    Crew abLate{
        QStringLiteral("Able"),      QStringLiteral("Ann"), QStringLiteral("AB"), 12, 1, 2019,
        QStringLiteral("4400000002")};
    Crew abEarly{
        QStringLiteral("Baker"),     QStringLiteral("Bob"), QStringLiteral("AB"), 12, 1, 2019,
        QStringLiteral("4400000001")};
    for (Crew* c : {&abLate, &master, &abEarly})
        addCrew(*c);

    ASSERT_EQ(build().listed, 3);
    const Crew* order[] = {&master, &abEarly, &abLate};
    for (int r = 1; r <= 3; ++r) {
        const Crew& c = *order[r - 1];
        SCOPED_TRACE(c.last.toStdString());
        EXPECT_EQ(listText(r, 2), c.last);
        EXPECT_EQ(listText(r, 3), c.first);
        EXPECT_EQ(listText(r, 4), c.rank);
        EXPECT_EQ(list.NumberSRC(1, r, 5), c.firstYear);
        EXPECT_EQ(listText(r, 8), c.id);
        EXPECT_EQ(list.NumberSRC(1, r, 9), c.watchkeeper);
        EXPECT_EQ(list.NumberSRC(1, r, 10), c.rankOrder);
        EXPECT_EQ(listText(r, 11), calcName(c).section(u'.', 0, 0));
    }
    // The list looks at the workbooks' values: none is read whole into the window's reader.
    EXPECT_EQ(reader.FileName(), QString());
}

// A workbook whose header cells hold formulas (not one the program wrote) is read whole: the
// list holds what the formulas give.
TEST_F(CrewFileList, AHeaderOfFormulasIsReadWhole) {
    Crew walker{QStringLiteral("Walker")};
    addToRegister(walker);
    sheet::Book b;
    makeBook(walker, b);
    b.SetFormulaSRC(1, 1, 5, QStringLiteral("=\"Wal\"&\"ker\""));
    b.SetFormulaSRC(1, 1, 53, QStringLiteral("=\"BOSUN\""));
    saveBook(b, calcName(walker));
    ASSERT_EQ(build().listed, 1);
    EXPECT_EQ(listText(1, 2), QStringLiteral("Walker"));
    EXPECT_EQ(listText(1, 4), QStringLiteral("BOSUN"));
}

TEST_F(CrewFileList, HeaderNumbersBecomeWholeNumbersHalfToEven) {
    Crew a{QStringLiteral("Alpha")};
    addToRegister(a);
    sheet::Book book;
    makeBook(a, book);
    book.SetNumberSRC(1, 1, 57, 2.5);         // rank order
    book.SetNumberSRC(1, 2, 5, 2147483646.5); // crew id as a number
    book.SetTextSRC(1, 1, 27, QString());     // no first name
    saveBook(book, calcName(a));

    ASSERT_EQ(build().listed, 1);
    EXPECT_EQ(list.NumberSRC(1, 1, 10), 2);
    EXPECT_EQ(list.NumberSRC(1, 1, 8), 2147483646);
    EXPECT_EQ(list.TypeSRC(1, 1, 3), 0);
}

// A file that cannot be read, or whose header does not fit, is named and still listed, with the
// register's names and rank order and the reason, so that the reports name him as not read;
// the others are listed as read and all are sorted.
TEST_F(CrewFileList, DamagedFilesAreNamedAndListedAsNotRead) {
    Crew good1{QStringLiteral("Good"), QStringLiteral("G"), QStringLiteral("AB"), 20};
    Crew damaged{QStringLiteral("Damaged"), QStringLiteral("D"), QStringLiteral("AB"), 1};
    Crew huge{QStringLiteral("Huge"), QStringLiteral("H"), QStringLiteral("AB"), 2};
    Crew good2{QStringLiteral("Better"), QStringLiteral("B"), QStringLiteral("AB"), 5};
    addCrew(good1);
    addCrew(good2);
    addToRegister(damaged);
    {
        QFile f(calcPath() + calcName(damaged));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a workbook at all");
    }
    addToRegister(huge);
    sheet::Book book;
    makeBook(huge, book);
    book.SetNumberSRC(1, 1, 57, 40000); // rank order beyond 16 bits
    saveBook(book, calcName(huge));

    lib::MessageScript boxes{lib::vbOK, lib::vbOK};
    const auto result = build();
    ASSERT_EQ(boxes.count(), 2);
    QStringList named;
    for (const auto& box : boxes.boxes()) {
        EXPECT_EQ(box.title, QStringLiteral("Message !"));
        named << box.text;
    }
    EXPECT_TRUE(named.filter(calcName(damaged)).size() == 1);
    EXPECT_TRUE(named.filter(calcName(huge)).size() == 1);
    EXPECT_TRUE(boxes.last().text.contains("The reports list him with his records as not read."));
    EXPECT_FALSE(result.stopped);
    ASSERT_EQ(result.listed, 4);
    const int reason = reports::crewlist::UnreadReason;
    const std::vector<std::pair<const Crew*, QString>> rows = {
        {&damaged, QStringLiteral("Not a workbook")},
        {&huge, QStringLiteral("Its rank order is not a valid number")},
        {&good2, QString()},
        {&good1, QString()},
    };
    for (int r = 1; r <= 4; ++r) {
        const auto& [crew, why] = rows[std::size_t(r - 1)];
        SCOPED_TRACE(crew->last.toStdString());
        EXPECT_EQ(listText(r, 2), crew->last);
        EXPECT_EQ(listText(r, 3), crew->first);
        EXPECT_EQ(listText(r, 4), crew->rank);
        EXPECT_EQ(list.NumberSRC(1, r, 10), crew->rankOrder);
        EXPECT_EQ(listText(r, reason), why);
        EXPECT_EQ(int(reports::crewlist::ListedPlace(list, r)),
                  int(why.isEmpty() ? reports::WorkbookPlace::Workbook
                                    : reports::WorkbookPlace::Unreadable));
    }
    EXPECT_EQ(listText(1, 8), damaged.id); // the register's crew id, as the books keep it
    EXPECT_EQ(list.TypeSRC(1, 5, 2), 0);
}

// The reason a paper gives for a workbook it could not read is the kind of the failure, carried
// from where it arose on every road a workbook is read by, never words found in its message: a
// damaged workbook in a folder whose name says "Not a workbook" is a damaged file.
TEST(UnreadReason, IsTheKindOfTheFailure) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Not a workbook"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString damaged = folder + QStringLiteral("/DAMAGED_Dk_1.c01");
    {
        sheet::Book b;
        b.SetTextSRC(1, 1, 1, QStringLiteral("crew"));
        b.Write(damaged, sheet::kFileTypeOwn);
        QFile f(damaged);
        ASSERT_TRUE(f.resize(f.size() - 8));
    }
    const QString foreign = folder + QStringLiteral("/FOREIGN_Dk_1.c01");
    {
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a workbook at all");
    }
    static const sheet::CellsToKeep a1{.sheet = 1, .wholeRows = 1, .columns = {}};
    struct Road {
        const char* what;
        std::function<void(const QString&)> read;
    };
    const Road roads[] = {
        {"read whole",
         [](const QString& at) {
             sheet::Book b;
             b.Read(at);
         }},
        {"looked at",
         [](const QString& at) { sheet::ReadValues(at, sheet::Book::defaultLocale(), a1); }},
        {"read by a walk",
         [](const QString& at) {
             sheet::Book b;
             const sheet::BookReadAhead walk(b, {at}, &a1);
             b.Read(at);
         }},
    };
    for (const Road& road : roads)
        for (const auto& [at, reason] : {std::pair{damaged, QStringLiteral("Damaged file")},
                                         std::pair{foreign, QStringLiteral("Not a workbook")}}) {
            SCOPED_TRACE(testing::Message() << road.what << ", " << reason.toStdString());
            try {
                road.read(at);
                ADD_FAILURE() << "read";
            } catch (const sheet::Error& e) {
                EXPECT_EQ(e.number(), sheet::err::BadFile);
                EXPECT_EQ(reports::ShortReadFailure(at, e), reason);
            }
        }
}

TEST(CrewListProgress, StepFollowsTheFileCount) {
    EXPECT_FLOAT_EQ(reports::ProgressStep(100), 1.0f);
    EXPECT_FLOAT_EQ(reports::ProgressStep(3), 33.333f);
    EXPECT_FLOAT_EQ(reports::ProgressStep(101), 10.0f);
    EXPECT_FLOAT_EQ(reports::ProgressStep(1000), 10.0f);
    EXPECT_EQ(reports::ProgressAt(33.333f, 2), 67);
    EXPECT_EQ(reports::ProgressAt(10.0f, 9), 90);
}

} // namespace

namespace {

// A report with room for fewer rows counts every crew file but writes only its rows.
TEST_F(CrewFileList, RowsBeyondTheRoomAreCountedNotWritten) {
    for (const char* name : {"Able", "Baker", "Charlie"}) {
        Crew c{QString::fromLatin1(name)};
        addCrew(c);
    }
    reports::CrewListColumns columns = reports::SummaryListColumns(8);
    columns.maxRows = 2;
    const auto result = BuildCrewList(
        reports::ListCalcFiles(calcPath(), shell::state().CalcFileExt), reader, list, columns, {});
    EXPECT_EQ(result.listed, 3);
    EXPECT_EQ(result.written(columns), 2);
    EXPECT_EQ(list.TextSRC(1, 8, 2), QStringLiteral("Able"));
    EXPECT_EQ(list.TextSRC(1, 9, 2), QStringLiteral("Baker"));
    EXPECT_EQ(list.TypeSRC(1, 10, 2), 0);
    EXPECT_EQ(list.TypeSRC(1, 10, 17), 0);
}

} // namespace

namespace {

// Who a crew member without a recorded day in the month is taken to be: aboard (a day after
// the month, or none and signed on under 12 months before its end, or no sign-on date known),
// or taken to have left (every recorded day before the month, or none and signed on 12 months or
// more before its end).
TEST(WithoutRecords, AboardOrTakenToHaveLeft) {
    using reports::WithoutRecords;
    using D = std::optional<QDate>;
    struct Case {
        const char* what;
        int year, month;
        D lastRecorded, signOn;
        WithoutRecords standing;
    };
    const Case cases[] = {
        {"last day the month before", 2024, 2, QDate(2024, 1, 31), QDate(2023, 12, 1),
         WithoutRecords::Left},
        {"a day after the month", 2024, 2, QDate(2024, 3, 1), QDate(2023, 12, 1),
         WithoutRecords::Aboard},
        {"a day after, signed on long before", 2024, 2, QDate(2024, 3, 1), QDate(2010, 1, 1),
         WithoutRecords::Aboard},
        {"none, signed on the month before", 2024, 2, D{}, QDate(2024, 1, 15),
         WithoutRecords::Aboard},
        {"none, signed on a day under 12 months", 2024, 2, D{}, QDate(2023, 3, 1),
         WithoutRecords::Aboard},
        {"none, signed on 12 months before the end", 2024, 2, D{}, QDate(2023, 2, 28),
         WithoutRecords::Left},
        {"none, signed on 12 months before a 31-day end", 2024, 3, D{}, QDate(2023, 3, 31),
         WithoutRecords::Left},
        {"none, signed on the day after that", 2024, 3, D{}, QDate(2023, 4, 1),
         WithoutRecords::Aboard},
        {"none, no sign-on date", 2024, 2, D{}, D{}, WithoutRecords::Aboard},
        {"across the year's end", 2024, 1, QDate(2023, 12, 31), D{}, WithoutRecords::Left},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reports::StandingWithoutRecords(c.year, c.month, c.lastRecorded, c.signOn),
                  c.standing)
            << c.what;
}

// The last recorded day of a book: the latest day whose rest hours hold a number, in any of
// its set-up years; none in a book without one.
TEST(WithoutRecords, LastRecordedDayOfABook) {
    reporttest::StoredCrewBook crew{"Ames", "Rob", "MASTER", "0000000031", 2023};
    EXPECT_EQ(reports::LastRecordedDay(crew.book), std::nullopt);
    crew.recordDay(2023, 5, 2, 14, 8, 6);
    crew.recordDay(2024, 1, 20, 14, 8, 6);
    EXPECT_EQ(reports::LastRecordedDay(crew.book), QDate(2024, 1, 20));
    crew.recordDay(2025, 12, 31, 14, 8, 6);
    EXPECT_EQ(reports::LastRecordedDay(crew.book), QDate(2025, 12, 31));
    EXPECT_EQ(reports::LeftShipReason(QDate(2024, 1, 20)),
              "last recorded day " + lib::FormatDMY(20, 1, 2024));
    EXPECT_EQ(reports::LeftShipReason(std::nullopt), "no day recorded");
}

} // namespace
