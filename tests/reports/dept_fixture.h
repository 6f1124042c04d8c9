#pragma once

#include "../shell/shell_fixture.h"
#include "stored_crew_book.h"

#include "lib/clock.h"
#include "lib/locale_info.h"
#include "sheet/io/workbook_file_read.h"
#include "shell/program_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <mutex>
#include <utility>

namespace reporttest {

// The bytes of crew workbooks read from the disk, by whatever reads them (a look or a whole
// reading, on any thread), since the last take().
class BytesCounted {
public:
    BytesCounted() { sheet::SetBytesReadWatchForTests(&watch_); }
    ~BytesCounted() { sheet::SetBytesReadWatchForTests(nullptr); }
    qint64 take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(bytes_, 0);
    }

private:
    std::mutex mutex_;
    qint64 bytes_ = 0;
    const QString crewBooks_ = QStringLiteral(".") + shell::state().CalcFileExt;
    const sheet::BytesReadWatch watch_ = [this](const QString& path, qint64 bytes) {
        if (!path.endsWith(crewBooks_))
            return;
        const std::lock_guard lock(mutex_);
        bytes_ += bytes;
    };
};

// A started program folder with a ship whose names the reports print, the clock at
// 5 March 2024 and a chosen period.
class DeptReportTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        lib::UseLocale(QString::fromLatin1(localeName()));
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
        shell::ProgramState& s = shell::state();
        s.CompanyName = QStringLiteral("Kestrel Shipping");
        s.ShipName = QStringLiteral("NORTH STAR");
        s.ShipTitlePrefix = QStringLiteral("MV  ");
        s.ShipFlag = QStringLiteral("MALTA");
        s.ShipImoNumber = 9123456;
        s.MasterName = QStringLiteral("J. Harlow");
        s.SignOfficerName = QStringLiteral("P. Mendes");
        s.SignOfficerTitle = QStringLiteral("CH. OFFICER");
        QDir().mkpath(s.DesktopPath);
        lib::SetClockForTests(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        setPeriod(2024, 3);
    }
    void TearDown() override {
        lib::ResetClockForTests();
        ShellTest::TearDown();
    }
    // The locale the program starts in.
    virtual const char* localeName() const { return "en_GB"; }
    static void setPeriod(int year, int month) {
        shell::ProgramState& s = shell::state();
        s.CurYear = year;
        s.CurMonth = month;
        s.ShownMonth = month;
    }
};

// A report saved with the Desktop box ticked, in each state of the Desktop: the file in the
// Excel folder is always written; the Desktop copy is written, the Desktop folder made when
// missing, or its failure named with the reason.
inline void CheckDesktopCopies(const QString& excelFile, const QString& desktopFile,
                               const std::function<void()>& save) {
    const QString desktop = QDir::cleanPath(shell::state().DesktopPath);
    struct Case {
        const char* what;
        std::function<void()> make;
        QString reason; // how the failed copy's box ends; empty: the copy is written
    };
    const Case cases[] = {
        {"a missing Desktop folder", [&] { QDir(desktop).removeRecursively(); }, {}},
        {"a file in the Desktop folder's place",
         [&] {
             QDir(desktop).removeRecursively();
             QFile file(desktop);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         desktop + " is not a folder"},
        {"a folder in the copy's place", [&] { QDir().mkpath(desktopFile); },
         desktopFile + " is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(excelFile);
        c.make();
        lib::MessageScript boxes;
        if (!c.reason.isEmpty())
            boxes.answer(lib::vbOK);
        save();
        EXPECT_TRUE(QFileInfo(excelFile).isFile());
        if (c.reason.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0);
            EXPECT_TRUE(QFileInfo(desktopFile).isFile());
        } else {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(shelltest::flat(boxes.last()),
                      "Desktop Copy Failed !!|" + QFileInfo(desktopFile).fileName() +
                          "|is saved in the Excel folder,|but could not be copied to the "
                          "Desktop|" +
                          c.reason);
        }
        // Back to a Desktop folder that takes files.
        QFile::remove(desktop);
        QDir(desktop).removeRecursively();
        QDir().mkpath(desktop);
    }
}

} // namespace reporttest
