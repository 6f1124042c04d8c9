/*
 * Checks the sheet objects a grid shows as real Qt controls: buttons, drop-downs and check boxes
 * made through the book appear as widgets placed over their cells. Each test creates an object,
 * fetches its widget with objectControl, drives it with QTest mouse or key events, and then reads
 * back both the widget and the book. User actions are expected to raise ObjClick or ObjValue
 * entries in the fixture's log and to write any linked cell. Changes made through the book update
 * the widget without raising events. Placement is checked against cellRect as the view scrolls,
 * zooms and changes sheet.
 */
#include "view_fixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using sheet::ObjectType;

namespace {

using ViewObjects = ViewFixture;

TEST_F(ViewObjects, ButtonClickCaptionAndEnabledState) {
    // The arguments 2, 3, 3, 4 give a control covering the single cell at row 3, column 2, as the
    // geometry check below expects. Being the first object, it gets number 1, which is what the
    // click logs.
    const int n = book->ObjCreate(ObjectType::Button, 2, 3, 3, 4);
    book->SetObjectText(n, "Load-->");
    auto* button = qobject_cast<QPushButton*>(view->objectControl(n));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), "Load-->");
    EXPECT_EQ(button->geometry(), view->cellRect(3, 2));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"ObjClick 1"}));
    book->SetObjectText(n, " menu->");
    EXPECT_EQ(button->text(), " menu->");
    // SetFillModeSwitch with false is expected to disable the control, and the disabled button
    // must swallow the click that follows, leaving the cleared log empty.
    book->SetFillModeSwitch(n, false);
    EXPECT_FALSE(button->isEnabled());
    log.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(log.isEmpty());
    book->SetObjectEnabled(n, true);
    EXPECT_TRUE(button->isEnabled());
    // Re-enabling the object is not enough on its own: switching the whole grid off must disable
    // the control again.
    book->SetEnabled(false);
    EXPECT_FALSE(button->isEnabled()) << "a disabled grid disables its objects";
}

TEST_F(ViewObjects, DropDownChoiceWritesLinkedCellAndBack) {
    const int n = book->ObjCreate(ObjectType::DropDown, 2, 2, 4, 3);
    for (const char* item : {"Deck", "Engine", "Galley"})
        book->AddObjectItem(n, item);
    // Linking to row 10, column 1 makes the choice and that cell move together; NumberSRC(1, 10,
    // 1) reads the same cell back.
    book->SetObjectLinkedCell(n, 10, 1);
    auto* combo = qobject_cast<QComboBox*>(view->objectControl(n));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    // Row 2 of the popup's model is the third item, "Galley"; clicking the centre of its visual
    // rect chooses it as a user would.
    const QRect item = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(only("ObjValue"), QStringList({"ObjValue 1"}));
    // The object's value is the zero-based index, 2, while the linked cell holds the one-based
    // position, 3.
    EXPECT_EQ(book->ObjectValue(n), 2);
    EXPECT_DOUBLE_EQ(book->NumberSRC(1, 10, 1), 3);
    // Writing 2 into the linked cell works back to index 1, so the combo shows "Engine". The log
    // still holds only the one entry from the click.
    book->SetNumberSRC(1, 10, 1, 2);
    EXPECT_EQ(combo->currentText(), "Engine");
    EXPECT_EQ(only("ObjValue").size(), 1) << "a program change raises no event";
}

TEST_F(ViewObjects, CheckBoxKeepsItsCellInStep) {
    const int n = book->ObjCreate(ObjectType::CheckBox, 3, 2, 4, 3);
    book->SetObjectText(n, "Watch");
    book->SetObjectLinkedCell(n, 2, 5);
    auto* box = qobject_cast<QCheckBox*>(view->objectControl(n));
    ASSERT_NE(box, nullptr);
    // The click lands 6 pixels from the left edge at mid-height, on the box's indicator rather
    // than its text.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_TRUE(box->isChecked());
    EXPECT_DOUBLE_EQ(book->NumberSRC(1, 2, 5), 1);
    EXPECT_EQ(only("ObjValue"), QStringList({"ObjValue 1"}));
    // Clearing the linked cell from the book unticks the box.
    book->SetNumberSRC(1, 2, 5, 0);
    EXPECT_FALSE(box->isChecked());
}

// On a cell under a drop-down, F4, Alt+Down and Space open its list, whose arrows and Enter
// choose; Space ticks a check box the cursor stands under; elsewhere the keys are the grid's.
TEST_F(ViewObjects, KeysOpenTheDropDownOrTickTheBoxUnderTheCursor) {
    const int list = book->ObjCreate(ObjectType::DropDown, 2, 2, 4, 3);
    for (const char* item : {"Deck", "Engine", "Galley"})
        book->AddObjectItem(list, item);
    const int tick = book->ObjCreate(ObjectType::CheckBox, 3, 5, 4, 6);
    auto* combo = qobject_cast<QComboBox*>(view->objectControl(list));
    auto* box = qobject_cast<QCheckBox*>(view->objectControl(tick));
    ASSERT_TRUE(combo && box);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> opens[] = {
        {Qt::Key_F4, {}}, {Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Space, {}}};
    // Each key is tried with the cursor at row 2, column 3, inside the drop-down's cells. The
    // popup must open without starting a cell edit, and is hidden again so the next key starts
    // from a closed list.
    for (const auto& [k, mods] : opens) {
        SCOPED_TRACE(QKeySequence(int(mods) | k).toString().toStdString());
        book->SetActiveCell(2, 3);
        key(k, mods);
        ASSERT_TRUE(combo->view()->isVisible());
        EXPECT_FALSE(view->isEditing());
        combo->hidePopup();
    }
    book->SetActiveCell(2, 2);
    key(Qt::Key_F4);
    ASSERT_TRUE(combo->view()->isVisible());
    // With the list open at its first item, Down then Return chooses index 1 and closes the popup,
    // logging one ObjValue.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(book->ObjectValue(list), 1);
    EXPECT_EQ(only("ObjValue"), QStringList({"ObjValue 1"}));

    // Row 5, column 3 lies under the check box, so Space ticks it, and F4 there must not open the
    // unrelated drop-down.
    book->SetActiveCell(5, 3);
    key(Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(book->ObjectValue(tick), 1);
    key(Qt::Key_F4);
    EXPECT_FALSE(combo->view()->isVisible());

    // A cell under no object: Space begins an entry, the others move or do nothing.
    book->SetActiveCell(7, 7);
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(combo->view()->isVisible());
    key(Qt::Key_Space);
    EXPECT_TRUE(view->isEditing());
}

TEST_F(ViewObjects, ControlsFollowScrollingZoomAndSheet) {
    const int n = book->ObjCreate(ObjectType::Button, 2, 5, 3, 6);
    QWidget* button = view->objectControl(n);
    const QRect before = button->geometry();
    book->SetTopRow(3);
    // With row 3 on top, the control moves up by two row heights, measured from row 1's height.
    EXPECT_EQ(button->geometry(), before.translated(0, -2 * view->cellRect(1, 1).height()));
    book->SetTopRow(6);
    EXPECT_FALSE(button->isVisible()) << "scrolled off the top";
    book->SetTopRow(1);
    EXPECT_TRUE(button->isVisible());
    // At 200 percent the control still matches its cell; the width check allows 2 pixels for
    // rounding.
    book->SetViewScale(200);
    EXPECT_EQ(button->geometry(), view->cellRect(5, 2));
    EXPECT_NEAR(button->width(), 2 * before.width(), 2);
    // The object was made on sheet 1, so on sheet 2 no control stands for it.
    book->SetNumSheets(2);
    book->SetSheet(2);
    EXPECT_EQ(view->objectControl(n), nullptr) << "objects belong to their sheet";
}

} // namespace
