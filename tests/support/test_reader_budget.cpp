// The workbook reader's memory budget against what the program's own files need: every
// template the program writes into Forms, the crew register, the ranks workbook and crew
// workbooks recorded through the input table's checks, one of them with every day of its
// three years worked. Each must read with room to spare, so that the budget can stay small
// enough to refuse a crafted file early.
#include "department_fixture.h"

#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/io/native_reader.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <latch>
#include <thread>

namespace {

// The budget must be at least this many times what a real file needs.
constexpr qint64 kMargin = 3;

class ReaderBudget : public depttest::DepartmentTest {};

TEST_F(ReaderBudget, TheProgramsOwnFilesNeedAThirdOfItAtMost) {
    std::vector<depttest::CrewSpec> crew = depttest::StandardCrew();
    depttest::CrewSpec full = crew.front();
    full.lastName = QStringLiteral("FULLER");
    full.bookNo = QStringLiteral("SB1006");
    full.bookKey = QStringLiteral("budget-FULLER");
    full.days = [](const QDate& day) {
        // Watches, with a longer day each week: every day of the three years is recorded.
        return day.dayOfWeek() == 3 ? depttest::Worked(depttest::WorkDuring({{0, 4}, {8, 18}}))
                                    : depttest::Worked(depttest::WorkDuring({{0, 4}, {12, 16}}));
    };
    crew.push_back(full);
    // A long register and ship list, so that their cost per byte is seen beyond a fixed start.
    for (int i = 0; i < 300; ++i) {
        depttest::CrewSpec extra = crew[2];
        extra.lastName = QStringLiteral("EXTRA%1").arg(i, 3, 10, QLatin1Char('0'));
        extra.bookNo = QStringLiteral("SX%1").arg(i);
        crew.push_back(extra);
    }
    for (int ship = 2; ship <= 300; ++ship)
        addShip(ship, QStringLiteral("SHIP %1").arg(ship), QStringLiteral("S%1").arg(ship));
    buildDepartment(crew);

    int read = 0;
    std::printf("%-40s %10s %12s %8s\n", "file", "bytes", "charged", "per byte");
    for (const QString& folder : {formsPath(), calcPath(), dataPath()}) {
        const QDir dir(folder);
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
            sheet::Book book;
            try {
                book.Read(file.filePath());
            } catch (const sheet::Error&) {
                // Files of other kinds (text, the damaged crew workbook of the fixture).
                continue;
            }
            ++read;
            const sheet::NativeReadAccount account = sheet::lastNativeReadAccount();
            std::printf("%-40s %10lld %12lld %8.1f\n", qPrintable(file.fileName()),
                        static_cast<long long>(file.size()),
                        static_cast<long long>(account.charged),
                        double(account.charged) / double(file.size()));
            EXPECT_LE(account.charged * kMargin, account.budget)
                << file.fileName().toStdString() << " needs " << account.charged << " of "
                << account.budget;
        }
    }
    EXPECT_GE(read, 15);
}

// Two readings at once each count their own file against their own budget: one account
// shared by both would charge one reading with the other's cells, or refuse a file at random.
TEST_F(ReaderBudget, TwoReadingsAtOnceKeepTheirOwnAccounts) {
    buildDepartment();
    const QFileInfoList files = QDir(calcPath()).entryInfoList(QDir::Files, QDir::Name);
    // A small file and a large one.
    QString small, large;
    sheet::NativeReadAccount alone[2];
    for (const QFileInfo& file : files) {
        sheet::Book book;
        try {
            book.Read(file.filePath());
        } catch (const sheet::Error&) {
            continue;
        }
        const sheet::NativeReadAccount account = sheet::lastNativeReadAccount();
        if (small.isEmpty() || account.charged < alone[0].charged) {
            small = file.filePath();
            alone[0] = account;
        }
        if (large.isEmpty() || account.charged > alone[1].charged) {
            large = file.filePath();
            alone[1] = account;
        }
    }
    ASSERT_LT(alone[0].charged, alone[1].charged);
    for (int round = 0; round < 20; ++round) {
        sheet::NativeReadAccount together[2];
        std::latch start(2);
        auto readOne = [&](int k, const QString& path) {
            sheet::Book book(sheet::Book::defaultLocale());
            start.arrive_and_wait();
            book.Read(path);
            together[k] = sheet::lastNativeReadAccount();
        };
        std::thread first(readOne, 0, small);
        std::thread second(readOne, 1, large);
        first.join();
        second.join();
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(together[k].charged, alone[k].charged) << k;
            EXPECT_EQ(together[k].budget, alone[k].budget) << k;
        }
    }
}

} // namespace
