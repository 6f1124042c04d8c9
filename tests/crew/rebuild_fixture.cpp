/*
 * Implements the rebuild-window fixture. Each test starts the program, writes crew workbooks into
 * the calc folder and drives a crew::ReCreateDB window with real mouse clicks, then reads back the
 * window's table or the written register. Every clicking helper follows up with processEvents, so
 * the window's handlers have run before the test checks anything. Delete confirmations are
 * scripted before the button is pressed, because the dialog opens during the click.
 */
#include "rebuild_fixture.h"

#include "crew/dialogs/confirm_script.h"
#include "crew/rebuild/crew_table_layout.h"
#include "crew/rebuild/crew_table_rebuild.h"
#include "crew/rebuild/crew_table_save.h"
#include "crew/rebuild/re_create_db.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "workhours/book_layout.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace rebuildtest {

namespace hdr = workhours::hdr;

void RebuildTest::SetUp() {
    ShellTest::SetUp();
    // Its scope ends with SetUp, so it is in force only while startUp runs.
    lib::MessageScript boxes;
    // An ASSERT in SetUp stops the test before its body if startup fails.
    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
}

void RebuildTest::TearDown() {
    // Puts both failure hooks back before the base teardown, so a failure injected by one test
    // does not reach the next.
    crew::table::SetReadFailureForTests(QString(), 0, 0);
    crew::table::SetCopyFailureAfterRowsForTests(-1);
    ShellTest::TearDown();
}

// Everything goes to sheet 1. The rank order, sign-on serial and watchkeeper flag are written as
// numbers and the rest as text.
void RebuildTest::putHeader(sheet::Book& book, const CrewHeader& h) {
    auto text = [&](int row, int col, const QString& value) {
        book.SetTextSRC(1, row, col, value);
    };
    text(hdr::LastNameRow, hdr::LastNameCol, h.lastName);
    text(hdr::FirstNameRow, hdr::FirstNameCol, h.firstName);
    text(hdr::RankRow, hdr::RankCol, h.rank);
    text(hdr::NationalityRow, hdr::NationalityCol, h.nationality);
    text(hdr::PassportRow, hdr::PassportCol, h.bookNo);
    text(hdr::CrewIdRow, hdr::CrewIdCol, h.crewId);
    book.SetNumberSRC(1, hdr::RankOrderRow, hdr::RankOrderCol, h.rankOrder);
    book.SetNumberSRC(1, hdr::SignOnRow, hdr::SignOnCol, h.signOnSerial);
    book.SetNumberSRC(1, hdr::WatchkeeperRow, hdr::WatchkeeperCol, h.watchKeeper);
}

QString RebuildTest::writeCrew(const CrewHeader& header, const QString& deptCode,
                               const QString& ext) {
    // The last name is cut to 10 characters. "PAPADOPOULOS" with the defaults and crew id
    // 4358412345 gives "PAPADOPOUL_Dk_4358412345.c01".
    const QString name =
        header.lastName.left(10) + u'_' + deptCode + u'_' + header.crewId + u'.' + ext;
    writeBookAs(name, [&](sheet::Book& book) { putHeader(book, header); });
    return name;
}

void RebuildTest::writeBookAs(const QString& fileName,
                              const std::function<void(sheet::Book&)>& fill) {
    sheet::Book book;
    fill(book);
    // fill receives an empty book; the file lands under calcPath().
    writeBook(book, calcPath() + fileName);
}

std::unique_ptr<crew::ReCreateDB> RebuildTest::openWindow() {
    auto window = std::make_unique<crew::ReCreateDB>();
    window->show();
    QCoreApplication::processEvents();
    // EXPECT rather than ASSERT: gtest's ASSERT macros may only be used in functions returning
    // void.
    EXPECT_TRUE(window->activated());
    EXPECT_FALSE(window->busy());
    return window;
}

void RebuildTest::pressButton(crew::ReCreateDB& window, int index) {
    auto* button = window.findChild<QPushButton*>(QStringLiteral("cmdBtns%1").arg(index));
    // A failed ASSERT here returns from this helper only; the calling test carries on.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

void RebuildTest::pressClose(crew::ReCreateDB& window) {
    auto* button = window.findChild<QPushButton*>(QStringLiteral("cmdExit"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

QString RebuildTest::deleteRow(crew::ReCreateDB& window, int row, DeleteAnswer answer) {
    clickCell(window, row, 1);
    // Created before the press, so the dialog opened by the click finds its scripted answer. With
    // NoDialog no answer is queued.
    crew::ConfirmScript dialog;
    if (answer != DeleteAnswer::NoDialog)
        dialog.answer(answer == DeleteAnswer::Yes ? crew::Confirm::Yes : crew::Confirm::No);
    pressButton(window, 2);
    if (dialog.count() == 0)
        return QString();
    EXPECT_EQ(dialog.last().dialog, crew::ConfirmDialog::DelRec);
    // value(1) gives an empty string when the dialog showed fewer than two lines.
    return dialog.last().lines.value(1);
}

void RebuildTest::clickCell(crew::ReCreateDB& window, int row, int col) {
    sheet::SheetView* grid = window.f1();
    // cellRect is in viewport coordinates, so the click goes to the viewport.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, col).center());
}

QStringList RebuildTest::tableNames(crew::ReCreateDB& window) {
    QStringList names;
    // Stops at the first empty last name, so any rows after a gap are not returned.
    for (int row = 1; row <= window.GridMaxRow(); ++row) {
        const QString name = window.table().TextSRC(1, row, crew::table::col::LastName);
        if (name.isEmpty())
            break;
        names << name;
    }
    return names;
}

QString RebuildTest::lblMsg(crew::ReCreateDB& window) {
    return window.findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
}

QString RebuildTest::registerPath() const {
    // The register sits in the data folder under the program's CrewFileName.
    return dataPath() + shell::state().CrewFileName;
}

void RebuildTest::readRegister(sheet::Book& book) {
    readBook(book, registerPath());
}

} // namespace rebuildtest
