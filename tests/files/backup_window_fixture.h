#pragma once

#include "files_fixture.h"

#include "files/zip_bkup_files/zip_bkup_files.h"
#include "lib/clock.h"
#include "lib/messages.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace filestest {

// The box that ends a restore at the fixture's clock, the archive of the files it replaced
// named by its stem.
inline QString RestoredBox(const QString& before = QStringLiteral(
                               "TARVO_Backup FilesDk-05_MARCH_2019_1432_BeforeRestore")) {
    return QStringLiteral("All Crew Record Backup files|Restored Successfully||The crew files it "
                          "replaced are kept in %1 of the [ ZipFiles ] Folder: restoring it puts "
                          "them back.")
        .arg(before);
}

// The backup window over a department of three crew workbooks (two of the deck), at
// 5 March 2019 14:32.
class BackupWindow : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        lib::SetClockForTests(QDateTime(QDate(2019, 3, 5), QTime(14, 32)));
        writeDeptFiles("v1");
        calcFile("ADAMS_Dk_0000000001.c01", "adams v1");
        calcFile("BROWN_Dk_0000000002.c01", "brown v1");
        calcFile("CLARK_Eng_0000000003.c01", "clark engine");
    }
    void TearDown() override {
        window.reset();
        lib::ResetClockForTests();
        FilesTest::TearDown();
    }
    void open() {
        window = std::make_unique<files::ZipBkupFiles>();
        window->show();
    }
    QPushButton* button(const char* name) const {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QString text(const char* name) const {
        return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    sheet::SheetView* grid(const char* name) const {
        return window->findChild<sheet::SheetView*>(QString::fromLatin1(name));
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Starts the backup; its one box says that every file was zipped.
    void startBackupZippingEveryFile() {
        lib::MessageScript boxes{lib::vbOK};
        click("cmdStart");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(shelltest::flat(boxes.last()),
                  "Crew Files Zipped and Saved    |    to [ ZipFiles ] Folder");
    }
    // The user picks a row of the archive list and presses a key there.
    void keyOnArchiveRow(int row, Qt::Key key) {
        window->archiveList().SetActiveCell(row, 2);
        QTest::keyClick(grid("f2"), key);
    }
    QString archive(const char* time) const {
        return zipPath() + QStringLiteral("TARVO_Backup FilesDk-05_MARCH_2019_%1.zip").arg(time);
    }
    std::unique_ptr<files::ZipBkupFiles> window;
};

} // namespace filestest
