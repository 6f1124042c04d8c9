/*
 * Drives the crew windows as a user would, with synthesized clicks and key presses. It types into
 * grid cells through their cell editor, fills the vessel form, registers and renames crew members,
 * and picks from the crew list. Scoped lib::MessageScript objects answer the message boxes a step
 * raises, and the number and text of the boxes asked are checked.
 */
#include "window_drivers.h"

#include "crew/register/crew_db_window.h"
#include "crew/vessel_info/crew_info.h"
#include "lib/date_picker.h"
#include "lib/messages.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "workhours/crew_pages/crew_list_page.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace programtest {
namespace {

// Types into the active cell of a grid, starting the edit with the first key, ending with Enter.
void typeIntoGrid(sheet::SheetView* grid, const QString& text) {
    // The first key starts the cell edit, so the editor exists only after it; the rest of the text
    // and the closing Return go to that editor.
    QTest::keyClicks(grid, text.left(1));
    QWidget* editor = grid->cellEditor();
    ASSERT_NE(editor, nullptr) << text.toStdString();
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
}

void typeVesselField(crew::CrewInfo& window, int row, const QString& text) {
    // Focus comes first so the keys reach the grid. The value goes in column 5, in the row the
    // caller gives (2 for the name, 5 for the master).
    window.f1()->setFocus();
    window.sheet().f1().SetActiveCell(row, 5);
    typeIntoGrid(window.f1(), text);
}

// Clicks cell col of the register's edit line and types there.
void typeRegisterField(crew::f1CrewDB& window, int col, const QString& text) {
    sheet::SheetView* line = window.f2();
    QTest::mouseClick(line->viewport(), Qt::LeftButton, {}, line->cellRect(1, col).center());
    typeIntoGrid(line, text);
}

} // namespace

void TypeVesselInfo(crew::CrewInfo& window, const QString& name, const QString& flag,
                    const QString& master) {
    typeVesselField(window, 2, name);
    typeVesselField(window, 5, master);
    auto* flags = qobject_cast<QComboBox*>(window.f1()->objectControl(2));
    ASSERT_NE(flags, nullptr);
    const int item = flags->findText(flag);
    ASSERT_GE(item, 0) << flag.toStdString();
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the
    // signal is emitted by hand for the window to react.
    flags->setCurrentIndex(item);
    emit flags->activated(item);
}

void SetVesselInfo(crew::CrewInfo& window, const QString& name, const QString& flag,
                   const QString& master) {
    TypeVesselInfo(window, name, flag, master);
    // Keep the new name and flag, then the reminder to report the change.
    lib::MessageScript boxes{lib::vbYes, lib::vbOK};
    window.cmdExit()->click();
    // Exit asks whether to keep the changes (Yes) and then reports them (OK), so exactly two boxes
    // must come.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes()[0].text,
              "Your vessel's Flag and Name have been changed. Do you want to keep these changes?");
}

void RegisterCrewMember(crew::f1CrewDB& window, const NewCrewMember& member) {
    QTest::mouseClick(window.cmdBtns(0), Qt::LeftButton); // New
    typeRegisterField(window, 1, member.last);
    typeRegisterField(window, 2, member.first);
    // The rank is chosen by emitting activated with its index, without changing the combo's
    // current item.
    emit window.cboRank()->activated(member.rank);
    typeRegisterField(window, 4, member.nation);
    typeRegisterField(window, 5, member.book);
    // The picker takes the focus before its date is set and hands it back to the edit line
    // afterwards.
    window.DTPicker1()->setFocus();
    window.DTPicker1()->setDate(member.signOn);
    window.f2()->setFocus();
    if (member.watchkeeper) {
        QWidget* box = window.f2()->objectControl(1);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    {
        // The script's scope ends before Exit Edit, so it answers only the save question.
        lib::MessageScript boxes{lib::vbYes};
        QTest::mouseClick(window.cmdBtns(5), Qt::LeftButton); // Save
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Save Warn Message");
    }
    QTest::mouseClick(window.cmdBtns(6), Qt::LeftButton); // Exit Edit
}

void RenameCrewMember(crew::f1CrewDB& window, int row, const QString& last) {
    sheet::SheetView* grid = window.f1();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, 1).center());
    QTest::mouseClick(window.cmdBtns(1), Qt::LeftButton); // Edit
    typeRegisterField(window, 1, last);
    {
        lib::MessageScript boxes{lib::vbYes};
        QTest::mouseClick(window.cmdBtns(5), Qt::LeftButton); // Save
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Save Warn Message");
    }
    QTest::mouseClick(window.cmdBtns(6), Qt::LeftButton); // Exit Edit
}

void ChooseFromCrewList(workhours::CrewListPage& page, int n) {
    sheet::SheetView* list = page.menuView();
    list->setFocus();
    // The row is made active in the menu book at column 2, and Return on the list view acts on
    // that row.
    page.menu().SetActiveCell(n, 2);
    QTest::keyClick(list, Qt::Key_Return);
}

} // namespace programtest
