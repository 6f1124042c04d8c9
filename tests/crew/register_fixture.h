#pragma once

#include "../shell/shell_fixture.h"

#include "crew/register/crew_db_window.h"
#include "lib/clock.h"
#include "lib/date_picker.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace crewtest {

// A started program with its (empty) deck register and a stopped clock; the register window
// is opened as the user opens it, and driven with the mouse and keys.
class RegisterWindowTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        lib::MessageScript boxes;
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
        lib::SetClockForTests(QDateTime(QDate(2024, 5, 6), QTime(14, 5, 9)));
    }
    void TearDown() override {
        window.reset();
        lib::ResetClockForTests();
        ShellTest::TearDown();
    }

    crew::f1CrewDB& open() {
        window = std::make_unique<crew::f1CrewDB>();
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    crew::CrewRegisterEditor& editor() { return window->editor(); }
    void press(int button) { QTest::mouseClick(window->cmdBtns(button), Qt::LeftButton); }

    // Clicks edit-line cell col and types text into it, ending with Enter.
    void typeField(int col, const QString& text) {
        sheet::SheetView* line = window->f2();
        QTest::mouseClick(line->viewport(), Qt::LeftButton, {}, line->cellRect(1, col).center());
        QTest::keyClicks(line, text.left(1));
        QWidget* cell = line->cellEditor();
        ASSERT_NE(cell, nullptr) << "no editor on column " << col;
        QTest::keyClicks(cell, text.mid(1));
        QTest::keyClick(cell, Qt::Key_Return);
    }
    void chooseRank(int index) { emit window->cboRank()->activated(index); }
    void chooseNation(int index) { emit window->cboNation()->activated(index); }
    // Picks a date in the picker and leaves it for the edit line.
    void pickDate(const QDate& date) {
        window->DTPicker1()->setFocus();
        window->DTPicker1()->setDate(date);
        window->f2()->setFocus();
    }
    void tickWatchkeeper() {
        QWidget* box = window->f2()->objectControl(1);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    void clickGridRow(int row) {
        sheet::SheetView* grid = window->f1();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, 1).center());
    }
    QString gridText(int row, int col) const { return window->editor().f1().TextSRC(1, row, col); }
    QString lineText(int col) const { return window->editor().f2().TextSRC(1, 1, col); }

    std::unique_ptr<crew::f1CrewDB> window;
};

} // namespace crewtest
