/*
 * Drives the sheet view through key presses and program calls, using the shared fixture's book,
 * view, key, type and click helpers and its event log, and checks the cursor, selection,
 * scrolling, editor state and stored cell values. Log entries such as "Down 40/1", "Press 13",
 * "Sel r,c", "Start" and "End text" record the owner's events in order, so tests clear the log
 * just before the action they examine and pick out one kind of entry with only(). A separate
 * fixture puts the grid between two line edits in a window to check how Tab and Ctrl+Tab hand the
 * focus on.
 */
#include "view_fixture.h"

#include <QLineEdit>
#include <QRegularExpression>

using sheet::Book;

namespace {

using ViewKeys = ViewFixture;

// The usable area is rows 2-4, columns 2-3; from its top-left corner Up and Left neither move nor
// report a selection change, and five rounds of Right then Down stop at (4,3). Only real moves log
// "Sel": 2,3 then 3,3 then 4,3, the blocked presses staying silent.
TEST_F(ViewKeys, ArrowsStayInsideTheUsableArea) {
    book->SetMinRow(2);
    book->SetMaxRow(4);
    book->SetMinCol(2);
    book->SetMaxCol(3);
    book->SetActiveCell(2, 2);
    log.clear();
    key(Qt::Key_Up);
    key(Qt::Key_Left);
    EXPECT_EQ(book->Row(), 2);
    EXPECT_EQ(book->Col(), 2);
    EXPECT_TRUE(only("Sel").isEmpty());
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Right);
        key(Qt::Key_Down);
    }
    EXPECT_EQ(book->Row(), 4);
    EXPECT_EQ(book->Col(), 3);
    EXPECT_EQ(only("Sel"), QStringList({"Sel 2,3", "Sel 3,3", "Sel 4,3"}));
}

// Key-down and key-up reports carry Windows virtual-key codes and a shift mask (0 none, 1 Shift, 2
// Ctrl) and come before the selection change; Return and Backspace also reach GridKeyPress.
TEST_F(ViewKeys, KeyEventsComeFirstWithWindowsCodes) {
    book->SetActiveCell(1, 1);
    log.clear();
    key(Qt::Key_Down, Qt::ShiftModifier);
    // Shift+Down extends the selection to (2,1) while the active cell stays (1,1), so the move
    // logs "Sel 1,1".
    EXPECT_EQ(withoutModifierKeys(), QStringList({"Down 40/1", "Sel 1,1", "Up 40/1"}));
    EXPECT_EQ(book->Selection(), (sheet::Range{1, 1, 2, 1}));
    log.clear();
    key(Qt::Key_Return);
    // Return is reported as code 13 both at key-down and as a key press, then moves the cursor
    // down to (2,1).
    EXPECT_EQ(log, QStringList({"Down 13/0", "Press 13", "Sel 2,1", "Up 13/0"}));
    const std::pair<Qt::Key, int> codes[] = {
        {Qt::Key_PageDown, 34}, {Qt::Key_PageUp, 33}, {Qt::Key_End, 35},  {Qt::Key_Home, 36},
        {Qt::Key_F2, 113},      {Qt::Key_Delete, 46}, {Qt::Key_Left, 37}, {Qt::Key_Escape, 27},
    };
    // commitEdit ends any entry a key may have opened, so each round starts outside an editor.
    for (const auto& [k, code] : codes) {
        log.clear();
        key(k, Qt::ControlModifier);
        ASSERT_FALSE(withoutModifierKeys().isEmpty());
        EXPECT_EQ(withoutModifierKeys().front(), QStringLiteral("Down %1/2").arg(code));
        view->commitEdit();
    }
    log.clear();
    // Backspace reaches GridKeyPress as 8 but opens no entry and moves nothing.
    key(Qt::Key_Backspace);
    EXPECT_EQ(log, QStringList({"Down 8/0", "Press 8", "Up 8/0"}));
    EXPECT_FALSE(view->isEditing());
}

TEST_F(ViewKeys, HandlersSwallowOrChangeKeys) {
    book->SetActiveCell(3, 3);
    // Both handlers take the key code by reference: setting it to 0 swallows the key, any other
    // value replaces it.
    view->events().GridKeyPress = [this](int& k) {
        log << QStringLiteral("Press %1").arg(k);
        if (k == 13)
            k = 0;
        if (k == 'a')
            k = 'A';
    };
    // 39 is the Right arrow's code, so Right is swallowed before it can move the cursor.
    view->events().GridKeyDown = [](int& k, int) {
        if (k == 39)
            k = 0;
    };
    log.clear();
    key(Qt::Key_Return);
    key(Qt::Key_Right);
    EXPECT_EQ(book->Row(), 3);
    EXPECT_EQ(book->Col(), 3);
    // A key swallowed at GridKeyDown is not offered to GridKeyPress.
    EXPECT_EQ(only("Press"), QStringList({"Press 13"}));
    // The rewritten key press changes the typed character: 'a' opens an editor holding "A".
    type("a");
    ASSERT_TRUE(view->isEditing());
    EXPECT_EQ(static_cast<QLineEdit*>(view->cellEditor())->text(), "A");
}

// Row 5 has text up to column 4, so End goes to column 4 and Ctrl+End to (5,4), while Home goes to
// column 1. PageDown moves both the cursor and TopRow by one page, whose size depends on the
// viewport but must exceed five rows; PageUp undoes both.
TEST_F(ViewKeys, TabPagesHomeAndEnd) {
    book->SetTextSRC(1, 5, 4, "last");
    book->SetActiveCell(5, 2);
    key(Qt::Key_Tab);
    EXPECT_EQ(book->Col(), 3);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(book->Col(), 2);
    key(Qt::Key_End);
    EXPECT_EQ(book->Col(), 4);
    key(Qt::Key_Home);
    EXPECT_EQ(book->Col(), 1);
    key(Qt::Key_PageDown);
    const int page = book->Row() - 5;
    EXPECT_GT(page, 5);
    EXPECT_EQ(book->TopRow(), 1 + page);
    key(Qt::Key_PageUp);
    EXPECT_EQ(book->Row(), 5);
    EXPECT_EQ(book->TopRow(), 1);
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(book->Row(), 5);
    EXPECT_EQ(book->Col(), 4);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(book->Row(), 1);
    EXPECT_EQ(book->Col(), 1);
}

// With rows limited to 11-41, forty presses of Down stop at row 41 and scroll so that row lies
// wholly inside the viewport; going back up returns TopRow to 11, the first usable row. Thirty
// presses of Right from column 1 scroll LeftCol the same way.
TEST_F(ViewKeys, TopRowAndLeftColFollowTheCursor) {
    book->SetMinRow(11);
    book->SetMaxRow(41);
    book->SetActiveCell(11, 1);
    for (int i = 0; i < 40; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(book->Row(), 41);
    EXPECT_GT(book->TopRow(), 11);
    EXPECT_LE(view->cellRect(41, 1).bottom(), view->viewport()->height());
    EXPECT_GE(view->cellRect(book->TopRow(), 1).top(), 0);
    for (int i = 0; i < 40; ++i)
        key(Qt::Key_Up);
    EXPECT_EQ(book->TopRow(), 11);
    for (int i = 0; i < 30; ++i)
        key(Qt::Key_Right);
    EXPECT_GT(book->LeftCol(), 1);
    EXPECT_LE(view->cellRect(book->Row(), 31).right(), view->viewport()->width());
}

// Merging the block (2,2)-(3,4) makes it one cell to the cursor: entering from (2,1) lands on its
// top-left, Right leaves to column 5, and Down goes to row 4 below its bottom row. A click inside
// selects the top-left cell, and each covered cell reports the block's rectangle.
TEST_F(ViewKeys, MergedRangeIsOneCellToTheCursor) {
    book->SetSelection(2, 2, 3, 4);
    book->SetMergeCells(true);
    book->SetActiveCell(2, 1);
    key(Qt::Key_Right);
    EXPECT_EQ(book->Selection(), (sheet::Range{2, 2, 3, 4}));
    EXPECT_EQ(book->Col(), 2);
    key(Qt::Key_Right);
    EXPECT_EQ(book->Col(), 5) << "leaves from the merged range's far edge";
    key(Qt::Key_Left);
    EXPECT_EQ(book->Col(), 2);
    key(Qt::Key_Down);
    EXPECT_EQ(book->Row(), 4);
    click(3, 3);
    EXPECT_EQ(book->Row(), 2);
    EXPECT_EQ(book->Col(), 2);
    EXPECT_EQ(view->cellRect(3, 3), view->cellRect(2, 2));
}

// Setting the same active cell again and scrolling with SetTopRow report no further selection
// change, so one "Sel" is logged.
TEST_F(ViewKeys, ProgramMovesReportSelectionChangeOnce) {
    book->SetActiveCell(4, 5);
    book->SetActiveCell(4, 5);
    book->SetTopRow(3);
    EXPECT_EQ(only("Sel"), QStringList({"Sel 4,5"}));
}

// SetActiveCell leaves TopRow and LeftCol alone; scrollToCell brings the cell wholly into the
// viewport.
TEST_F(ViewKeys, ProgramMovesScrollOnlyWhenAsked) {
    book->SetActiveCell(400, 60);
    EXPECT_EQ(book->TopRow(), 1);
    EXPECT_EQ(book->LeftCol(), 1);
    view->scrollToCell(400, 60);
    EXPECT_GT(book->TopRow(), 1);
    EXPECT_GT(book->LeftCol(), 1);
    const QRect shown = view->cellRect(400, 60);
    EXPECT_TRUE(view->viewport()->rect().contains(shown)) << shown.x() << "," << shown.y();
    // Back up: the cell comes in at the top-left edge.
    view->scrollToCell(2, 2);
    EXPECT_EQ(book->TopRow(), 2);
    EXPECT_EQ(book->LeftCol(), 2);
}

// Like EntryCase, but type is the book's stored type code: the cases use 1 for a number and 2 for
// text.
struct TypingCase {
    const char* typed;
    bool comma;
    int type;
    double number;
    const char* text;
};

// Each case sets the locale, types into (2,2) and confirms with Return: StartCellEdit and
// EndCellEdit fire once each, EndCellEdit sees the raw typed text, the stored type follows the
// locale's decimal separator, and the cursor moves down to row 3.
TEST_F(ViewKeys, TypingEntersNumbersAndTexts) {
    const TypingCase cases[] = {
        {"12.5", false, 1, 12.5, ""},    {"12,5", true, 1, 12.5, ""}, {"12,5", false, 2, 0, "12,5"},
        {"'42", false, 2, 0, "42"},      {"=A1", false, 2, 0, "=A1"}, {"=A1", true, 2, 0, "=A1"},
        {"hello", false, 2, 0, "hello"},
    };
    for (const auto& c : cases) {
        sheet::LocaleRecord locale;
        if (c.comma) {
            locale.decimalSeparator = u',';
            locale.listSeparator = u';';
        }
        book->setLocale(locale);
        book->SetActiveCell(2, 2);
        log.clear();
        type(QString::fromUtf8(c.typed));
        ASSERT_TRUE(view->isEditing()) << c.typed;
        editorKey(Qt::Key_Return);
        EXPECT_FALSE(view->isEditing());
        EXPECT_EQ(only("Start"), QStringList({"Start"})) << c.typed;
        EXPECT_EQ(only("End"), QStringList({QStringLiteral("End ") + c.typed}));
        EXPECT_EQ(book->TypeSRC(1, 2, 2), c.type) << c.typed;
        if (c.type == 1) {
            EXPECT_DOUBLE_EQ(book->NumberSRC(1, 2, 2), c.number) << c.typed;
        } else {
            EXPECT_EQ(book->TextSRC(1, 2, 2), QString::fromUtf8(c.text)) << c.typed;
        }
        EXPECT_EQ(book->Row(), 3) << "Enter moves down after the edit";
    }
}

// Escape drops the typed 9 without an EndCellEdit, keeping 2.5 and the cursor. F2 then opens "2.5"
// with the caret at the end, so typing 1 and pressing Tab stores 2.51 and moves to column 3.
TEST_F(ViewKeys, EscapeCancelsAndF2EditsTheValue) {
    book->SetNumberSRC(1, 2, 2, 2.5);
    book->SetActiveCell(2, 2);
    type("9");
    editorKey(Qt::Key_Escape);
    EXPECT_FALSE(view->isEditing());
    EXPECT_DOUBLE_EQ(book->NumberSRC(1, 2, 2), 2.5);
    EXPECT_TRUE(only("End").isEmpty());
    EXPECT_EQ(book->Row(), 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(view->isEditing());
    EXPECT_EQ(static_cast<QLineEdit*>(view->cellEditor())->text(), "2.5");
    type("1");
    editorKey(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(book->NumberSRC(1, 2, 2), 2.51);
    EXPECT_EQ(book->Col(), 3);
}

// An entry begun by typing ends with any key that moves the cursor, which then moves; the
// arrows move the caret only in an edit opened on purpose. F2 switches between the two.
TEST_F(ViewKeys, TypedEntryEndsWithTheArrowsAndEditModeKeepsThemForTheCaret) {
    // Each row is a key with its modifiers and where it takes the cursor from (5,5); Shift+Left
    // still ends at (5,4).
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int row, col; // where the cursor goes from (5, 5)
    } moves[] = {
        {Qt::Key_Right, {}, 5, 6},
        {Qt::Key_Left, {}, 5, 4},
        {Qt::Key_Up, {}, 4, 5},
        {Qt::Key_Down, {}, 6, 5},
        {Qt::Key_Tab, {}, 5, 6},
        {Qt::Key_Backtab, Qt::ShiftModifier, 5, 4},
        {Qt::Key_Return, {}, 6, 5},
        {Qt::Key_Return, Qt::ShiftModifier, 4, 5},
        {Qt::Key_Left, Qt::ShiftModifier, 5, 4},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(QKeySequence(int(m.mods) | m.key).toString().toStdString());
        book->SetActiveCell(5, 5);
        // The cell is emptied first so that a stored "ab" can only come from this entry.
        book->SetTextSRC(1, 5, 5, QString());
        type("ab");
        ASSERT_TRUE(view->isEditing());
        // The key goes straight to the editor widget, where a user typing in the entry would send
        // it.
        QTest::keyClick(view->cellEditor(), m.key, m.mods);
        EXPECT_FALSE(view->isEditing());
        EXPECT_EQ(book->TextSRC(1, 5, 5), "ab");
        EXPECT_EQ(book->Row(), m.row);
        EXPECT_EQ(book->Col(), m.col);
    }

    // F2 opens the value with the caret at its end; Left and Right move it.
    book->SetTextSRC(1, 2, 2, "ac");
    // Caret trace: F2 on "ac" puts the caret after c; Left puts it between a and c, b gives "abc",
    // Right returns to the end and d gives "abcd".
    book->SetActiveCell(2, 2);
    key(Qt::Key_F2);
    editorKey(Qt::Key_Left);
    type("b");
    editorKey(Qt::Key_Right);
    type("d");
    ASSERT_TRUE(view->isEditing());
    editorKey(Qt::Key_Return);
    EXPECT_EQ(book->TextSRC(1, 2, 2), "abcd");
    EXPECT_EQ(book->Row(), 3);

    // F2 in a typed entry turns it into an edit, and back.
    book->SetActiveCell(2, 3);
    // Trace: "xz" starts a typed entry; F2 turns it into an edit, so Left moves the caret before z
    // and y gives "xyz"; a second F2 turns it back, so Right ends the entry and moves to column 4.
    type("xz");
    editorKey(Qt::Key_F2);
    editorKey(Qt::Key_Left);
    type("y");
    EXPECT_EQ(static_cast<QLineEdit*>(view->cellEditor())->text(), "xyz");
    editorKey(Qt::Key_F2);
    editorKey(Qt::Key_Right);
    EXPECT_EQ(book->TextSRC(1, 2, 3), "xyz");
    EXPECT_EQ(book->Col(), 4);
}

// A double-click edits the cell's value unless the owner takes the double-click.
TEST_F(ViewKeys, DoubleClickEditsWhereTheOwnerDoesNotTakeIt) {
    // The fixture's CellDblClick handler takes the double-click, so no editor opens; once it is
    // cleared the view opens an edit with the caret at the end, and Left then b gives "abc".
    book->SetTextSRC(1, 3, 3, "ac");
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre(3, 3));
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(only("DblClick"), QStringList({"DblClick 3,3"}));

    view->events().CellDblClick = nullptr;
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre(3, 3));
    ASSERT_TRUE(view->isEditing());
    editorKey(Qt::Key_Left);
    type("b");
    editorKey(Qt::Key_Return);
    EXPECT_EQ(book->TextSRC(1, 3, 3), "abc");
}

// The Menu key and Shift+F10 ask the owner for the active cell's menu, after GridKeyDown, which
// may swallow them.
TEST_F(ViewKeys, MenuKeyAndShiftF10AskForTheCellsMenu) {
    QStringList asked;
    QPoint at;
    // The handler records the cell and the global point the menu is asked for, which must be the
    // viewport's mapping of the cell's bottom-left corner.
    view->events().ContextMenu = [&](int row, int col, QPoint where) {
        asked << QStringLiteral("Menu %1,%2").arg(row).arg(col);
        at = where;
    };
    book->SetActiveCell(4, 3);
    // Menu and Shift+F10 each ask once, plain F10 not at all; the Menu key is logged once as code
    // 93.
    key(Qt::Key_Menu);
    key(Qt::Key_F10, Qt::ShiftModifier);
    key(Qt::Key_F10);
    EXPECT_EQ(asked, QStringList({"Menu 4,3", "Menu 4,3"}));
    EXPECT_TRUE(only("Down 93/0").size() == 1);
    EXPECT_EQ(at, view->viewport()->mapToGlobal(view->cellRect(4, 3).bottomLeft()));
    EXPECT_EQ(book->Row(), 4);
    EXPECT_FALSE(view->isEditing());

    // Within an entry the keys ask the grid for nothing.
    type("a");
    // Inside the editor Shift+F10 does not reach the grid, so the count stays at two.
    QTest::keyClick(view->cellEditor(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(asked.size(), 2);
    editorKey(Qt::Key_Escape);

    // Swallowing code 93 at GridKeyDown stops the menu request.
    view->events().GridKeyDown = [](int& k, int) {
        if (k == 93)
            k = 0;
    };
    key(Qt::Key_Menu);
    EXPECT_EQ(asked.size(), 2);
}

// With protection on only (3,3) is unlocked. On a locked cell StartCellEdit still fires once, but
// typing stores nothing and neither typing nor F2 leaves an editor open; on the unlocked cell
// typing stores "x".
TEST_F(ViewKeys, LockedCellRefusesTypingAfterStartCellEdit) {
    book->SetEnableProtection(true);
    book->SetSelection(3, 3, 3, 3);
    book->ProtectSelection(false, false);
    book->SetActiveCell(2, 2); // locked, as every cell is by default
    log.clear();
    type("x");
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(only("Start"), QStringList({"Start"}));
    EXPECT_EQ(book->TypeSRC(1, 2, 2), 0);
    key(Qt::Key_F2);
    EXPECT_FALSE(view->isEditing());
    book->SetActiveCell(3, 3);
    type("x");
    editorKey(Qt::Key_Return);
    EXPECT_EQ(book->TextSRC(1, 3, 3), "x");
}

// Setting StartCellEdit's cancel flag refuses the entry before an editor opens. EndCellEdit can
// rewrite the text by reference, so "ab" is stored as "AB!", or set its own cancel flag to discard
// the entry and keep the earlier value.
TEST_F(ViewKeys, HandlersCancelOrRewriteTheEdit) {
    bool refuse = true;
    view->events().StartCellEdit = [&](bool& cancel) { cancel = refuse; };
    book->SetActiveCell(2, 2);
    type("5");
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(book->TypeSRC(1, 2, 2), 0);

    refuse = false;
    view->events().EndCellEdit = [](QString& text, bool&) { text = text.toUpper() + "!"; };
    type("ab");
    editorKey(Qt::Key_Return);
    EXPECT_EQ(book->TextSRC(1, 2, 2), "AB!");

    // The rewritten text goes through the same rules as typed text.
    view->events().EndCellEdit = [](QString& text, bool&) { text = "7"; };
    book->SetActiveCell(2, 3);
    type("x");
    editorKey(Qt::Key_Return);
    EXPECT_EQ(book->TypeSRC(1, 2, 3), 1);

    view->events().EndCellEdit = [](QString&, bool& cancel) { cancel = true; };
    book->SetActiveCell(2, 2);
    type("zz");
    editorKey(Qt::Key_Return);
    EXPECT_EQ(book->TextSRC(1, 2, 2), "AB!");
}

// While the book is disabled, keys log nothing at all, move nothing and open no editor; enabling
// it again brings movement back.
TEST_F(ViewKeys, DisabledGridIgnoresKeys) {
    book->SetActiveCell(2, 2);
    book->SetEnabled(false);
    log.clear();
    key(Qt::Key_Down);
    type("x");
    key(Qt::Key_F2);
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
    EXPECT_EQ(book->Row(), 2);
    EXPECT_FALSE(view->isEditing());
    book->SetEnabled(true);
    key(Qt::Key_Down);
    EXPECT_EQ(book->Row(), 3);
}

// A click on another cell ends the entry on its own cell before the selection moves: the log runs
// End, Sel, Click, and 42 is stored as a number in (2,2).
TEST_F(ViewKeys, ClickElsewhereEndsTheEdit) {
    book->SetActiveCell(2, 2);
    log.clear();
    type("42");
    click(5, 3);
    EXPECT_FALSE(view->isEditing());
    EXPECT_DOUBLE_EQ(book->NumberSRC(1, 2, 2), 42);
    EXPECT_EQ(log.filter(QRegularExpression("^(End|Sel|Click)")),
              QStringList({"End 42", "Sel 5,3", "Click 5,3"}));
}

} // namespace

namespace {

using ViewEntryKeys = ViewFixture;

// Every key that moves the cursor ends an open entry on its own cell first (the owner's
// EndCellEdit sees the cursor still there), then moves as it does outside an entry. Typed
// entries and F2 edits alike, except that in an F2 edit the plain arrows, Home and End move
// the caret.
TEST_F(ViewEntryKeys, CursorKeysEndTheEntryOnItsOwnCellThenMove) {
    // Column 12 gives the sheet a used area down to row 80, so the Ctrl and page keys have room to
    // go past the start cell.
    for (int r = 1; r <= 80; ++r)
        book->SetTextSRC(1, r, 12, QStringLiteral("filler"));
    // Logging the cursor's position when the entry ends shows whether it ended before the move.
    view->events().EndCellEdit = [this](QString& text, bool&) {
        log << QStringLiteral("End %1 at %2,%3").arg(text).arg(book->Row()).arg(book->Col());
    };
    // endsTyped and endsEdit say whether the key ends a typed entry and an F2 edit; where it does
    // not, the key moves the caret and the entry stays open.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool endsTyped, endsEdit;
    } keys[] = {
        {Qt::Key_PageDown, {}, true, true},
        {Qt::Key_PageUp, {}, true, true},
        {Qt::Key_PageDown, Qt::ShiftModifier, true, true},
        {Qt::Key_Home, Qt::ControlModifier, true, true},
        {Qt::Key_End, Qt::ControlModifier, true, true},
        {Qt::Key_Down, Qt::ControlModifier, true, true},
        {Qt::Key_Up, {}, true, true},
        {Qt::Key_Down, {}, true, true},
        {Qt::Key_Tab, {}, true, true},
        {Qt::Key_Backtab, Qt::ShiftModifier, true, true},
        {Qt::Key_Return, {}, true, true},
        {Qt::Key_Right, Qt::ControlModifier, true, false},
        {Qt::Key_Left, {}, true, false},
        {Qt::Key_Right, {}, true, false},
        {Qt::Key_Home, {}, false, false},
        {Qt::Key_End, {}, false, false},
    };
    const int startRow = 40, startCol = 5;
    for (const bool f2 : {false, true}) {
        for (const auto& k : keys) {
            SCOPED_TRACE((f2 ? "F2 " : "typed ") +
                         QKeySequence(int(k.mods) | k.key).toString().toStdString());
            // Where the key takes the cursor outside an entry (Shift moving it, not selecting).
            book->SetTextSRC(1, startRow, startCol, QStringLiteral("ab"));
            book->SetActiveCell(startRow, startCol);
            book->SetTopRow(30);
            // Outside an entry Shift would extend the selection instead of moving, so it is
            // dropped for the reference move, except for Backtab and Shift+Return where it is part
            // of the move.
            const bool shiftMoves = k.key == Qt::Key_Backtab || k.key == Qt::Key_Return;
            key(k.key, shiftMoves ? k.mods : k.mods & ~Qt::ShiftModifier);
            // The destination the same key must reach from inside an entry.
            const int wantRow = book->Row(), wantCol = book->Col();

            // For F2 the cell holds "a" and b is appended; for a typed entry it is empty and "ab"
            // is typed, so the entry text is "ab" either way. TopRow is reset too, since the page
            // keys move relative to the view.
            book->SetTextSRC(1, startRow, startCol, f2 ? QStringLiteral("a") : QString());
            book->SetActiveCell(startRow, startCol);
            book->SetTopRow(30);
            if (f2)
                key(Qt::Key_F2);
            type(f2 ? "b" : "ab");
            ASSERT_TRUE(view->isEditing());
            log.clear();
            QTest::keyClick(view->cellEditor(), k.key, k.mods);
            if (!(f2 ? k.endsEdit : k.endsTyped)) {
                EXPECT_TRUE(view->isEditing());
                EXPECT_EQ(book->Row(), startRow);
                EXPECT_EQ(book->Col(), startCol);
                // An entry the key did not end is committed here and must still store "ab" on the
                // start cell.
                view->commitEdit();
                EXPECT_EQ(book->TextSRC(1, startRow, startCol), QStringLiteral("ab"));
                continue;
            }
            EXPECT_FALSE(view->isEditing());
            EXPECT_EQ(only("End"),
                      QStringList({QStringLiteral("End ab at %1,%2").arg(startRow).arg(startCol)}));
            EXPECT_EQ(book->Row(), wantRow);
            EXPECT_EQ(book->Col(), wantCol);
            // Every other cell in rows 1-100, columns 1-12 is checked so the entry cannot have
            // landed on the cursor's new cell.
            for (int r = 1; r <= 100; ++r) {
                for (int c = 1; c <= 12; ++c) {
                    if (r != startRow || c != startCol) {
                        EXPECT_NE(book->TextSRC(1, r, c), QStringLiteral("ab")) << r << "," << c;
                    }
                }
            }
            EXPECT_EQ(book->TextSRC(1, startRow, startCol), QStringLiteral("ab"));
        }
    }
}

// A window moving the cursor while an entry is open ends the entry on its own cell first;
// scrolling leaves it open over its cell.
TEST_F(ViewEntryKeys, ProgramMovesEndTheEntryOnItsOwnCell) {
    view->events().EndCellEdit = [this](QString& text, bool&) {
        log << QStringLiteral("End %1 at %2,%3").arg(text).arg(book->Row()).arg(book->Col());
    };
    book->SetActiveCell(3, 3);
    type("pq");
    // Scrolling keeps the entry open with the editor laid over its cell's new rectangle, and
    // setting the same active cell again does not end it.
    book->SetTopRow(2);
    ASSERT_TRUE(view->isEditing());
    EXPECT_EQ(view->cellEditor()->geometry(), view->cellRect(3, 3));
    book->SetActiveCell(3, 3);
    EXPECT_TRUE(view->isEditing());
    // Moving to (20,4) ends the entry on (3,3) first and leaves the new cell empty.
    book->SetActiveCell(20, 4);
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(only("End"), QStringList({"End pq at 3,3"}));
    EXPECT_EQ(book->TextSRC(1, 3, 3), "pq");
    EXPECT_EQ(book->TextSRC(1, 20, 4), "");

    log.clear();
    type("r");
    // SetSelection and switching sheets end an entry the same way, on the cell and sheet where it
    // was typed.
    book->SetSelection(1, 1, 2, 2);
    EXPECT_EQ(only("End"), QStringList({"End r at 20,4"}));
    EXPECT_EQ(book->TextSRC(1, 20, 4), "r");
    EXPECT_EQ(book->TextSRC(1, 1, 1), "");

    log.clear();
    book->SetNumSheets(2);
    type("s");
    book->SetSheet(2);
    EXPECT_EQ(only("End"), QStringList({"End s at 1,1"}));
    EXPECT_EQ(book->TextSRC(1, 1, 1), "s");
    EXPECT_EQ(book->TextSRC(2, 1, 1), "");
}

} // namespace

namespace {

// A grid between two fields of a window: Tab moves its cursor unless the window lets Tab move
// the focus on; Ctrl+Tab always moves the focus on, ending an open entry on its own cell.
class ViewFocusKeys : public ::testing::Test {
protected:
    // The grid is created between the two line edits, and Qt's default tab order follows creation
    // order, so focus runs before, grid, after. The window must be active before focus and keys
    // reach the grid, hence the wait.
    void SetUp() override {
        sheet::Book::setDefaultLocale(sheet::LocaleRecord{});
        before = new QLineEdit(&window);
        view = new sheet::SheetView(book, &window);
        after = new QLineEdit(&window);
        before->setGeometry(0, 0, 100, 20);
        view->setGeometry(0, 30, 400, 200);
        after->setGeometry(0, 240, 100, 20);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        view->setFocus();
    }

    // book is declared before window, so it is destroyed after window has destroyed the view it
    // owns.
    sheet::Book book;
    QWidget window;
    QLineEdit* before = nullptr;
    sheet::SheetView* view = nullptr;
    QLineEdit* after = nullptr;
};

// With tab-key navigation on, Tab and Shift+Tab move the cursor between columns and keep the
// focus; with it off they hand the focus to the next or previous field and leave the cursor in
// column 2. Ctrl+Tab and Ctrl+Shift+Tab move the focus on in either mode.
TEST_F(ViewFocusKeys, TabLeavesOnlyWhenTheWindowAsksCtrlTabAlways) {
    struct Case {
        bool tabNavigation;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* focus; // where the focus goes
        int col;           // the cursor's column afterwards (from 2)
    };
    const Case cases[] = {
        {true, Qt::Key_Tab, {}, "grid", 3},
        {true, Qt::Key_Backtab, Qt::ShiftModifier, "grid", 1},
        {true, Qt::Key_Tab, Qt::ControlModifier, "after", 2},
        {true, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "before", 2},
        {false, Qt::Key_Tab, {}, "after", 2},
        {false, Qt::Key_Backtab, Qt::ShiftModifier, "before", 2},
        {false, Qt::Key_Tab, Qt::ControlModifier, "after", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(int(c.mods) | c.key).toString().toStdString() +
                     (c.tabNavigation ? " moving between cells" : " handing on"));
        view->setTabKeyNavigation(c.tabNavigation);
        view->setFocus();
        book.SetActiveCell(2, 2);
        QTest::keyClick(view, c.key, c.mods);
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus == before  ? "before"
                  : focus == after ? "after"
                  : focus == view  ? "grid"
                                   : "?",
                  std::string(c.focus));
        EXPECT_EQ(book.Row(), 2);
        EXPECT_EQ(book.Col(), c.col);
    }
}

// In both modes Ctrl+Tab from inside the editor stores "x" on (4,3), leaves the cursor in column 3
// and gives the focus to the following field; ClearRange empties the cell for the next round.
TEST_F(ViewFocusKeys, CtrlTabEndsAnOpenEntryOnItsOwnCell) {
    for (const bool tabNavigation : {true, false}) {
        SCOPED_TRACE(tabNavigation);
        view->setTabKeyNavigation(tabNavigation);
        view->setFocus();
        book.SetActiveCell(4, 3);
        QTest::keyClick(view, Qt::Key_X);
        ASSERT_TRUE(view->isEditing());
        QTest::keyClick(view->cellEditor(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_FALSE(view->isEditing());
        EXPECT_EQ(book.TextSRC(1, 4, 3), "x");
        EXPECT_EQ(book.Col(), 3);
        EXPECT_EQ(QApplication::focusWidget(), after);
        book.ClearRange(4, 3, 4, 3, 3);
    }
}

} // namespace
