#include "register_fixture.h"

#include "../lib/date_picker_driver.h"

#include "crew/dialogs/confirm_script.h"
#include "lib/dates.h"
#include "lib/locale_info.h"
#include "shell/crew_register.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/restore_marker.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <sys/stat.h>

#include <functional>

namespace {

using namespace crewtest;
using crew::Confirm;
using crew::ConfirmScript;
using lib::MessageScript;
using shell::state;

// What can stand where a member's workbook belongs without being one.
enum class NoWorkbook { DanglingLink, Folder, Pipe };

const char* describe(NoWorkbook kind) {
    switch (kind) {
    case NoWorkbook::DanglingLink:
        return "a link that leads nowhere";
    case NoWorkbook::Folder:
        return "a folder";
    case NoWorkbook::Pipe:
        break;
    }
    return "a named pipe";
}

bool plantAt(NoWorkbook kind, const QString& place) {
    switch (kind) {
    case NoWorkbook::DanglingLink:
        return QFile::link(QFileInfo(place).path() + "/gone.c01", place);
    case NoWorkbook::Folder:
        return QDir().mkpath(place);
    case NoWorkbook::Pipe:
        break;
    }
    return ::mkfifo(QFile::encodeName(place).constData(), 0600) == 0;
}

void clearAt(const QString& place) {
    QFile::remove(place);
    QDir(place).removeRecursively();
}

// What stands at a place, a link not followed; empty when nothing does.
QString entryAt(const QString& place) {
    struct stat st {};
    if (::lstat(QFile::encodeName(place).constData(), &st) != 0)
        return QString();
    return QStringLiteral("mode %1 inode %2").arg(st.st_mode).arg(st.st_ino);
}

class RegisterSession : public RegisterWindowTest {
protected:
    // Delete on grid row 1, confirmed; the one box shown names SMITH's workbook.
    void deleteFirstMemberRefused() {
        clickGridRow(1);
        ConfirmScript dialogs{Confirm::Yes};
        MessageScript boxes{lib::vbOK};
        press(2);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.contains("SMITH_Dk_4352958691.c01"));
    }
    // The member on grid row 1 given another last name: Edit, the name, Save answered Yes,
    // Exit Edit.
    void renameFirstMember(const QString& last) {
        clickGridRow(1);
        press(1);
        typeField(1, last);
        {
            MessageScript boxes{lib::vbYes};
            press(5);
        }
        press(6);
    }
    // New, the six fields, Save answered Yes, Exit Edit.
    void addMember(const QString& last, const QString& first, int rank, const QString& nation,
                   const QString& book, const QDate& signOn, bool watch) {
        press(0);
        typeField(1, last);
        typeField(2, first);
        chooseRank(rank);
        typeField(4, nation);
        typeField(5, book);
        pickDate(signOn);
        if (watch)
            tickWatchkeeper();
        {
            MessageScript boxes{lib::vbYes};
            press(5);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().title, "Save Warn Message");
        }
        press(6); // saved: leaves without a question
    }
};

TEST_F(RegisterSession, NewMembersAreWrittenToTheRegisterOnClose) {
    open();
    EXPECT_TRUE(window->cmdBtns(0)->isVisible());
    EXPECT_FALSE(window->cmdBtns(5)->isVisible());
    addMember("smith", "john", 2, "greek", "00123", QDate(2019, 3, 5), true);
    EXPECT_EQ(gridText(1, 1), "SMITH");
    lib::SetClockForTests(QDateTime(QDate(2024, 5, 6), QTime(14, 6, 0)));
    addMember("brown", "anna", 1, "malta", "P7788", QDate(2020, 1, 2), false);
    EXPECT_EQ(gridText(1, 1), "SMITH"); // sorted by rank order when the window is loaded
    EXPECT_EQ(editor().GridCrewCount(), 2);
    EXPECT_EQ(gridText(1, 5), "00123");
    EXPECT_EQ(editor().f1().TypeSRC(1, 1, 5), 2); // digits stay a text

    window->cmdExit()->click();
    EXPECT_FALSE(window->isVisible());

    sheet::Book book;
    readBook(book, dataPath() + "TarvoCrewDk.vts");
    EXPECT_EQ(book.NumberSRC(1, 1, 15), 2);
    // Rank order first: ANNA BROWN holds rank 1.
    EXPECT_EQ(book.TextSRC(1, 3, 1), "BROWN");
    EXPECT_EQ(book.TextSRC(1, 4, 1), "SMITH");
    EXPECT_EQ(book.TextSRC(1, 4, 2), "JOHN");
    EXPECT_EQ(book.TextSRC(1, 4, 4), "GREEK");
    EXPECT_EQ(book.TextSRC(1, 4, 5), "00123");
    EXPECT_EQ(book.TextSRC(1, 4, 6), "05/03/2019");
    EXPECT_EQ(book.NumberSRC(1, 4, 7), 1);
    EXPECT_EQ(book.NumberSRC(1, 3, 7), 0);
    EXPECT_EQ(book.NumberSRC(1, 4, 9), 43529); // 5 March 2019
    EXPECT_EQ(book.NumberSRC(1, 4, 10), 2);
    // The id: the sign-on serial and the time the date was picked (14:05:09, 0.58691 of a day).
    EXPECT_EQ(book.TextSRC(1, 4, 11), "4352958691");
    EXPECT_DOUBLE_EQ(book.NumberSRC(1, 4, 8), 43529.58691);
    EXPECT_EQ(book.NumberSRC(1, 4, 13), 1);
    EXPECT_EQ(book.NumberSRC(1, 1, 12), 2019);
    EXPECT_EQ(state().CrewCount, 2);
    EXPECT_EQ(state().CrewLastName[2], "SMITH");
    EXPECT_EQ(state().DataChanged, 0);
}

// The edit line judges the typed record as the user meets it: the status beside "Edit
// Message : ", leaving the edit, Clear and Save, for a complete record and for one whose first
// name is too short (the edit line asks for more than two characters).
TEST_F(RegisterSession, EditLineJudgesTheTypedRecord) {
    const QString br = lib::kLineBreak;
    const QStringList common = {"If you click ( No ), then  ",
                                "Record will not be UpDated or Saved  "};
    const struct {
        const char* first;
        bool complete;
        const char* status;
        QColor statusColor;
        QStringList exitLines;
        QString saveQuestion;
    } cases[] = {
        {"john", true, "Typed Data  are  OK", QColor(0, 0, 255),
         QStringList{"EDIT CREW Data NOT Saved !! ", "Please Save typed data..."} + common +
             QStringList{" Will you Save Crew Data ? "},
         "Save Current Crew Data " + br + "Crew Data will be Saved !!" + br + br +
             "Will you Save ? "},
        {"jo", false, "Typed Data NOT Completed ...", QColor(255, 0, 0),
         QStringList{"EDIT CREW Data NOT Completed !! ", "Please check typed data..."} + common +
             QStringList{" Will you Re-Edit Crew Data ? "},
         "EDIT CREW Data NOT Completed !! " + br + "Crew Data will NOT be Saved !!" + br +
             "Please check typed data..." + br + br + "Will you Save ? "},
    };
    const QString clearQuestion = "Clear Current Crew Data " + br +
                                  "Crew Data will be Initialized !!" + br + br +
                                  "Will you Clear ? ";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        open();
        press(0);
        typeField(1, "smith");
        typeField(2, c.first);
        chooseRank(2);
        typeField(4, "greek");
        typeField(5, "00123");
        pickDate(QDate(2019, 3, 5));
        QTest::mouseClick(window->f2()->viewport(), Qt::LeftButton, {},
                          window->f2()->cellRect(1, 2).center());
        EXPECT_EQ(window->lblEdMsg()->text(), c.status);
        EXPECT_EQ(window->lblEdMsg()->palette().color(QPalette::WindowText), c.statusColor);
        EXPECT_EQ(lineText(8), c.complete ? "OK" : "NO");
        // The label stands whole beside the status, its colon included.
        const auto* label = window->findChild<QLabel*>("lblEdit");
        EXPECT_EQ(label->text(), "Edit Message : ");
        EXPECT_LE(label->geometry().right(), window->lblEdMsg()->geometry().left());
        EXPECT_GE(label->width(), label->sizeHint().width());

        { // leaving the changed record asks; Yes stays in the edit
            ConfirmScript dialogs{Confirm::Yes};
            press(6);
            ASSERT_EQ(dialogs.count(), 1);
            EXPECT_EQ(dialogs.last().lines, c.exitLines);
        }
        { // Clear asks about a complete record only; No keeps it
            MessageScript boxes;
            if (c.complete)
                boxes.answer(lib::vbNo);
            press(4);
            ASSERT_EQ(boxes.count(), c.complete ? 1 : 0);
            if (c.complete) {
                EXPECT_EQ(boxes.last().text, clearQuestion);
                EXPECT_EQ(boxes.last().title, "Clear Warn Message");
            }
        }
        EXPECT_EQ(lineText(2), QString::fromLatin1(c.first).toUpper());
        {
            MessageScript boxes{lib::vbYes};
            press(5);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, c.saveQuestion);
            EXPECT_EQ(boxes.last().title, "Save Warn Message");
        }
        EXPECT_EQ(gridText(1, 1), "SMITH");
        EXPECT_EQ(gridText(1, 2), QString::fromLatin1(c.first).toUpper());
        { // Clear after the save: a complete record is emptied on Yes, an incomplete one stays
            MessageScript boxes;
            if (c.complete)
                boxes.answer(lib::vbYes);
            press(4);
            EXPECT_EQ(boxes.count(), c.complete ? 1 : 0);
        }
        EXPECT_EQ(lineText(1), c.complete ? "" : "SMITH");
        window.reset(); // the next record starts from the register as stored
    }
}

// A value the program sets shows at once and the status line follows it: a date picked in
// the calendar fills its cell before anything is clicked; the status then reads as the row's
// mark does, already beside the question whether to save it. A new record's picker shows no
// date until one is picked, and Save fills in none (never today's).
TEST_F(RegisterSession, DatesSetForTheUserShowAtOnceWithTheirStatus) {
    const QString ok = "Typed Data  are  OK", notComplete = "Typed Data NOT Completed ...";
    for (const bool picked : {true, false}) {
        SCOPED_TRACE(picked ? "picked in the calendar" : "none picked");
        open();
        press(0);
        EXPECT_FALSE(window->DTPicker1()->hasDate());
        typeField(1, "smith");
        typeField(2, "john");
        chooseRank(2);
        typeField(4, "greek");
        typeField(5, "00123");
        EXPECT_EQ(lineText(6), "");
        EXPECT_EQ(window->lblEdMsg()->text(), notComplete);
        if (picked) {
            QDateEdit* picker = window->DTPicker1();
            picker->setFocus();
            // A click on the picker's arrow opens the calendar.
            QTest::mouseClick(picker, Qt::LeftButton, {},
                              QPoint(picker->width() - 6, picker->height() / 2));
            QCalendarWidget* calendar = picker->calendarWidget();
            // Waited for in gtest's terms: QTRY_VERIFY would end the test silently.
            ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->isVisible(); }));
            calendar->setSelectedDate(QDate(2019, 3, 5));
            QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar,
                            Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->isVisible(); }));
            EXPECT_TRUE(picker->hasFocus());
            EXPECT_EQ(lineText(6), "05/03/2019");
            EXPECT_EQ(lineText(8), "OK");
            EXPECT_EQ(window->lblEdMsg()->text(), ok);
            EXPECT_EQ(window->lblEdMsg()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        }
        MessageScript boxes{lib::vbYes};
        QString besideQuestion;
        QColor besideColour;
        boxes.onShow = [&](const lib::MessageRecord&) {
            besideQuestion = window->lblEdMsg()->text();
            besideColour = window->lblEdMsg()->palette().color(QPalette::WindowText);
        };
        press(5);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text.startsWith("Save Current Crew Data "), picked);
        EXPECT_EQ(boxes.last().text.startsWith("EDIT CREW Data NOT Completed !! "), !picked);
        EXPECT_EQ(besideQuestion, picked ? ok : notComplete);
        EXPECT_EQ(besideColour, picked ? QColor(0, 0, 255) : QColor(255, 0, 0));
        EXPECT_EQ(lineText(6), picked ? "05/03/2019" : "");
        EXPECT_EQ(lineText(8), picked ? "OK" : "NO");
        EXPECT_EQ(gridText(1, 6), lineText(6));
        EXPECT_EQ(window->lblEdMsg()->text(), picked ? ok : notComplete);
        window.reset();
    }
}

TEST_F(RegisterSession, TypedLettersAreRaisedAndLongTextsCut) {
    open();
    press(0);
    typeField(1, "abcdefghijklmnopqrstuvwxyzabcde");
    typeField(2, "''a123");
    EXPECT_EQ(lineText(1), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(lineText(2), "A123");
    // With no last name the next field shows the red line.
    QTest::keyClick(window->f2(), Qt::Key_Home);
    QTest::keyClick(window->f2(), Qt::Key_Delete);
    EXPECT_EQ(lineText(1), "");
    QTest::mouseClick(window->f2()->viewport(), Qt::LeftButton, {},
                      window->f2()->cellRect(1, 2).center());
    EXPECT_TRUE(window->lblMsg()->text().startsWith("NO CREW LAST NAME  typed !!"));
}

TEST_F(RegisterSession, ARecordWithoutLastNameIsNotSaved) {
    open();
    press(0);
    typeField(2, "john");
    MessageScript boxes; // no question: the save is refused on the hint line
    press(5);
    EXPECT_EQ(window->lblMsg()->text(),
              "NO CREW LAST NAME  typed !!   therefore, You have to Type in order to proceed ...");
    EXPECT_EQ(window->lblMsg()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(editor().GridCrewCount(), 0);
    EXPECT_EQ(editor().RegisterChanged, 0);
}

TEST_F(RegisterSession, DeleteAsksAndRemovesTheWorkbook) {
    open();
    addMember("smith", "john", 2, "greek", "00123", QDate(2019, 3, 5), true);
    const QString workbook = calcPath() + "SMITH_Dk_4352958691.c01";
    QFile(workbook).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::exists(workbook));
    clickGridRow(1);
    {
        ConfirmScript dialogs{Confirm::No};
        press(2);
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().lines.at(1), "SMITH  JOHN");
    }
    EXPECT_TRUE(QFile::exists(workbook));
    EXPECT_EQ(editor().GridCrewCount(), 1);
    {
        ConfirmScript dialogs{Confirm::Yes};
        press(2);
    }
    EXPECT_FALSE(QFile::exists(workbook));
    EXPECT_EQ(editor().GridCrewCount(), 0);
    window->cmdExit()->click();
    sheet::Book book;
    readBook(book, dataPath() + "TarvoCrewDk.vts");
    EXPECT_EQ(book.TextSRC(1, 1, 15), "");
    EXPECT_EQ(book.TypeSRC(1, 3, 1), 0);
}

TEST_F(RegisterSession, UndeletableWorkbookKeepsItsRow) {
    open();
    addMember("smith", "john", 2, "greek", "00123", QDate(2019, 3, 5), true);
    const QString workbook = calcPath() + "SMITH_Dk_4352958691.c01";
    QFile(workbook).open(QIODevice::WriteOnly);
    crew::CrewRegisterEditor::SetFileRemoverForTests([](const QString&) { return false; });
    deleteFirstMemberRefused();
    crew::CrewRegisterEditor::SetFileRemoverForTests({});
    EXPECT_EQ(editor().GridCrewCount(), 1);
}

// While an interrupted restore of the deck stands, a deck member's workbook is the restore's:
// the delete refuses at once, without its question, and says how to settle the restore. A
// restore of the engine department's holds nothing of the deck's.
TEST_F(RegisterSession, AWorkbookAnInterruptedRestoreHoldsIsNotDeleted) {
    open();
    addMember("smith", "john", 2, "greek", "00123", QDate(2019, 3, 5), true);
    const QString workbook = calcPath() + "SMITH_Dk_4352958691.c01";
    writeBytes(workbook, "smith's hours");
    const QString marker = dataPath() + "RestoreInProgress.txt";
    const QString archive = "ZipFiles/TARVO_Backup FilesDk-01_MAY_2026_1200.zip";
    shell::WriteRestoreMarker(
        marker, {archive, "", "Dk", "c01", state().CrewRanksFileName, state().CrewFileName});
    clickGridRow(1);
    {
        ConfirmScript dialogs; // none is asked
        MessageScript boxes{lib::vbOK};
        press(2);
        EXPECT_EQ(dialogs.count(), 0);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(shelltest::flat(boxes.last()),
                  "SMITH_Dk_4352958691.c01 is NOT deleted.||An interrupted restore is still to "
                  "be settled (Data/RestoreInProgress.txt names its Zipped Files): the crew files "
                  "in place may be a mix of the files from before it and restored ones. Restore " +
                      archive +
                      " in the Files window to settle it, or start the program again: it "
                      "finishes the restore when it can.||Nothing was deleted.||Therefore the "
                      "Crew Record is NOT deleted.");
    }
    EXPECT_EQ(fileBytes(workbook), "smith's hours");
    EXPECT_EQ(editor().GridCrewCount(), 1);

    shell::WriteRestoreMarker(marker,
                              {archive, "", "Eng", "c01", "CrewRanksEng.v01", "TarvoCrewEng.vts"});
    {
        ConfirmScript dialogs{Confirm::Yes};
        MessageScript none;
        press(2);
        EXPECT_EQ(dialogs.count(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(workbook));
    EXPECT_EQ(editor().GridCrewCount(), 0);
    QFile::remove(marker);
}

// Something in the workbook's place that is no readable workbook is not the program's to
// remove: the delete names it, keeps the member's row, and leaves the thing as it stands.
TEST_F(RegisterSession, SomethingUnreadableInTheWorkbooksPlaceKeepsItsRow) {
    open();
    addMember("smith", "john", 2, "greek", "00123", QDate(2019, 3, 5), true);
    const QString workbook = calcPath() + "SMITH_Dk_4352958691.c01";
    for (NoWorkbook kind : {NoWorkbook::DanglingLink, NoWorkbook::Folder, NoWorkbook::Pipe}) {
        SCOPED_TRACE(describe(kind));
        ASSERT_TRUE(plantAt(kind, workbook));
        const QString before = entryAt(workbook);
        deleteFirstMemberRefused();
        EXPECT_EQ(editor().GridCrewCount(), 1);
        EXPECT_EQ(entryAt(workbook), before);
        clearAt(workbook);
    }
}

TEST_F(RegisterSession, ExitEditAfterAChangeAsks) {
    open();
    press(0);
    typeField(1, "smith");
    {
        ConfirmScript dialogs{Confirm::Yes}; // stay
        press(6);
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().caption, "  Exit Warn Message");
        EXPECT_EQ(dialogs.last().lines.at(0), "EDIT CREW Data NOT Completed !! ");
        EXPECT_EQ(dialogs.last().lines.at(4), " Will you Re-Edit Crew Data ? ");
    }
    EXPECT_TRUE(window->cmdBtns(5)->isVisible());
    EXPECT_EQ(lineText(1), "SMITH");
    {
        ConfirmScript dialogs{Confirm::No}; // leave without saving
        press(6);
    }
    EXPECT_TRUE(window->cmdBtns(0)->isVisible());
    EXPECT_EQ(editor().GridCrewCount(), 0);
}

// A key to whatever has the keyboard focus, as a user presses it.
void PressKey(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, mods);
}

// Tab round the window's controls (Ctrl+Tab out of a grid that keeps the Tab), naming each one
// that took the focus.
QStringList TabRound(int presses) {
    QStringList reached;
    for (int i = 0; i < presses; ++i) {
        QWidget* focus = QApplication::focusWidget();
        const bool grid = qobject_cast<sheet::SheetView*>(focus) != nullptr;
        PressKey(Qt::Key_Tab, grid ? Qt::ControlModifier : Qt::NoModifier);
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty()) {
                reached << w->objectName();
                break;
            }
    }
    return reached;
}

// The typed fields of the edit line: last name, first name, nationality, book number.
constexpr int kTypedFields[] = {1, 2, 4, 5};

// Each typed field's cell edit begun with begin (F2 or a double click) and ended with end,
// nothing typed.
void EditEachFieldUnchanged(sheet::SheetView* line, bool doubleClick, Qt::Key end) {
    for (int col : kTypedFields) {
        const QPoint at = line->cellRect(1, col).center();
        QTest::mouseClick(line->viewport(), Qt::LeftButton, {}, at);
        if (doubleClick)
            QTest::mouseDClick(line->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::keyClick(line, Qt::Key_F2);
        QWidget* cell = line->cellEditor();
        ASSERT_NE(cell, nullptr) << "no editor on column " << col;
        QTest::keyClick(cell, end);
    }
}

// A key pressed on each typed field, with no edit open.
void PressOnEachField(sheet::SheetView* line, Qt::Key key) {
    for (int col : kTypedFields) {
        QTest::mouseClick(line->viewport(), Qt::LeftButton, {}, line->cellRect(1, col).center());
        QTest::keyClick(line, key);
    }
}

// A field that only had the focus changes nothing: Tab through the rank and nationality
// lists and the date picker (the record's own date, or none for a new one) and back to the
// edit line, a typed field's edit begun and ended with its text as it was (or the same text
// typed again), an empty field cleared, a list's pick of what the record holds: Exit Edit and Close
// ask nothing and leave the register's file as it was. A date stepped with an arrow key in the
// picker (from none: today), another text or another pick is a change, and Exit Edit asks about it.
TEST_F(RegisterSession, FieldsThatOnlyHadTheFocusChangeNothing) {
    open();
    addMember("smith", "john", 2, "greek", "00123", QDate(2019, 3, 5), false);
    window->cmdExit()->click();
    const QString file = dataPath() + "TarvoCrewDk.vts";
    const QByteArray before = fileBytes(file);
    const auto stepDate = [this] {
        window->DTPicker1()->setFocus(Qt::TabFocusReason);
        PressKey(Qt::Key_Up);
        window->f2()->setFocus(Qt::TabFocusReason);
    };
    const auto editEach = [this](bool doubleClick, Qt::Key end) {
        return [this, doubleClick, end] { EditEachFieldUnchanged(window->f2(), doubleClick, end); };
    };
    const auto pickNation = [this](const char* name) {
        return [this, name] {
            const int index = window->cboNation()->findText(QString::fromLatin1(name));
            ASSERT_GT(index, 0) << name;
            chooseNation(index);
        };
    };
    const char* const notSaved = "EDIT CREW Data NOT Saved !! ";
    const char* const notCompleted = "EDIT CREW Data NOT Completed !! ";
    const struct {
        const char* name;
        int button;                // New or Update
        std::function<void()> act; // after the Tab round
        const char* asked;         // the first line Exit Edit asks with; empty: nothing asked
    } cases[] = {
        {"an existing record, Tab only", 1, [] {}, ""},
        {"a new record, Tab only", 0, [] {}, ""},
        {"an existing record, each field's edit F2 and Return", 1, editEach(false, Qt::Key_Return),
         ""},
        {"an existing record, each field's edit F2 and Tab", 1, editEach(false, Qt::Key_Tab), ""},
        {"an existing record, each field's edit a double click and Down", 1,
         editEach(true, Qt::Key_Down), ""},
        {"a new record, each field's edit F2 and Return", 0, editEach(false, Qt::Key_Return), ""},
        {"a new record, Delete and Backspace on each empty field", 0,
         [this] {
             PressOnEachField(window->f2(), Qt::Key_Delete);
             PressOnEachField(window->f2(), Qt::Key_Backspace);
         },
         ""},
        {"an existing record, its last name typed again", 1, [this] { typeField(1, "smith"); }, ""},
        {"an existing record, its rank picked again", 1, [this] { chooseRank(2); }, ""},
        {"an existing record, its nationality picked again", 1, pickNation("GREEK"), ""},
        {"an existing record, its date stepped", 1, stepDate, notSaved},
        {"a new record, a date stepped", 0, stepDate, notCompleted},
        {"an existing record, another last name", 1, [this] { typeField(1, "smyth"); }, notSaved},
        {"an existing record, another book number", 1, [this] { typeField(5, "00124"); }, notSaved},
        {"an existing record, each field deleted", 1,
         [this] { PressOnEachField(window->f2(), Qt::Key_Delete); }, notCompleted},
        {"an existing record, each field cleared with Backspace", 1,
         [this] { PressOnEachField(window->f2(), Qt::Key_Backspace); }, notCompleted},
        {"an existing record, another rank", 1, [this] { chooseRank(1); }, notSaved},
        {"an existing record, another nationality", 1, pickNation("MALTESE"), notSaved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        clickGridRow(1);
        press(c.button);
        ASSERT_TRUE(window->f2()->hasFocus());
        const QStringList reached = TabRound(14);
        for (const char* field : {"cboRank", "cboNation", "DTPicker1", "f2"})
            EXPECT_TRUE(reached.contains(field))
                << field << ": " << reached.join(", ").toStdString();
        c.act();
        const QString asked = QString::fromLatin1(c.asked);
        {
            ConfirmScript dialogs;
            if (!asked.isEmpty())
                dialogs.answer(Confirm::No); // leave without saving
            press(6);
            EXPECT_EQ(dialogs.count(), asked.isEmpty() ? 0 : 1);
            if (!asked.isEmpty() && dialogs.count() == 1) {
                EXPECT_EQ(dialogs.last().lines.at(0), asked);
            }
        }
        EXPECT_TRUE(window->cmdBtns(0)->isVisible());
        MessageScript boxes; // any question on closing: Enter
        window->cmdExit()->click();
        EXPECT_FALSE(window->isVisible());
        if (asked.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0);
            EXPECT_EQ(fileBytes(file), before);
        }
    }
}

// The Watchkeeper tick is weighed against the record the edit line shows, whatever it showed
// before: a watchkeeper opened with Update and left as he is asks nothing; a new record after
// him, ticked, asks; after a save the saved value is the one a tick is weighed against.
TEST_F(RegisterSession, TheWatchkeeperTickIsWeighedAgainstTheShownRecord) {
    open();
    addMember("smith", "john", 2, "greek", "00123", QDate(2019, 3, 5), true);
    window->cmdExit()->click();
    const QString file = dataPath() + "TarvoCrewDk.vts";
    const QByteArray before = fileBytes(file);
    const auto openHimThen = [this](std::function<void()> then) {
        return [this, then] {
            clickGridRow(1);
            press(1); // Update on the watchkeeper
            then();
        };
    };
    const auto leaveThenNew = [this] {
        press(6); // nothing changed: leaves without a question
        press(0);
    };
    const auto saveYes = [this] {
        MessageScript boxes{lib::vbYes};
        press(5);
        ASSERT_EQ(boxes.count(), 1);
    };
    // The saving case comes last: closing writes what it saved.
    const struct {
        const char* name;
        std::function<void()> act;
        const char* asked; // the first line Exit Edit asks with; empty: nothing asked
    } cases[] = {
        {"Update on him, untouched", openHimThen([] {}), ""},
        {"Update on him, the tick taken off", openHimThen([this] { tickWatchkeeper(); }),
         "EDIT CREW Data NOT Saved !! "},
        {"Update on him, then New, ticked", openHimThen([&] {
             leaveThenNew();
             tickWatchkeeper();
         }),
         "EDIT CREW Data NOT Completed !! "},
        {"Update on him, the tick taken off and saved, then ticked again", openHimThen([&] {
             tickWatchkeeper();
             saveYes();
             tickWatchkeeper();
         }),
         "EDIT CREW Data NOT Saved !! "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        c.act();
        const QString asked = QString::fromLatin1(c.asked);
        {
            ConfirmScript dialogs;
            if (!asked.isEmpty())
                dialogs.answer(Confirm::No); // leave without saving
            press(6);
            EXPECT_EQ(dialogs.count(), asked.isEmpty() ? 0 : 1);
            if (!asked.isEmpty() && dialogs.count() == 1) {
                EXPECT_EQ(dialogs.last().lines.at(0), asked);
            }
        }
        EXPECT_TRUE(window->cmdBtns(0)->isVisible());
        MessageScript boxes; // any question on closing: Enter
        window->cmdExit()->click();
        EXPECT_FALSE(window->isVisible());
        if (asked.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0);
            EXPECT_EQ(fileBytes(file), before);
        }
    }
}

TEST_F(RegisterSession, ClosingWithANewRecordOpenStillWritesWhatWasDone) {
    open();
    addMember("smith", "john", 2, "greek", "00123", QDate(2019, 3, 5), true);
    press(0);
    typeField(1, "open");
    window->close(); // the title bar's close while New is open
    EXPECT_FALSE(window->isVisible());
    sheet::Book book;
    readBook(book, dataPath() + "TarvoCrewDk.vts");
    EXPECT_EQ(book.NumberSRC(1, 1, 15), 1);
    EXPECT_EQ(book.TextSRC(1, 3, 1), "SMITH");
}

TEST_F(RegisterSession, IncompleteRecordAsksBeforeClosing) {
    open();
    press(0);
    typeField(1, "smith");
    {
        MessageScript boxes{lib::vbYes};
        press(5); // incomplete, saved anyway
        EXPECT_TRUE(boxes.last().text.startsWith("EDIT CREW Data NOT Completed !! "));
    }
    press(6);
    {
        MessageScript boxes{lib::vbYes}; // re-edit: the window stays
        window->cmdExit()->click();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Exit Warn Message");
        EXPECT_EQ(boxes.last().defaultButton, 1);
    }
    EXPECT_TRUE(window->isVisible());
    {
        MessageScript boxes{lib::vbNo};
        window->cmdExit()->click();
    }
    EXPECT_FALSE(window->isVisible());
    sheet::Book book;
    readBook(book, dataPath() + "TarvoCrewDk.vts");
    EXPECT_EQ(book.TextSRC(1, 3, 1), "SMITH");
    EXPECT_EQ(book.TypeSRC(1, 3, 13), -2); // stored, and incomplete
}

TEST_F(RegisterSession, NothingChangedClosesWithoutWriting) {
    const QByteArray before = fileBytes(dataPath() + "TarvoCrewDk.vts");
    open();
    window->cmdExit()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(fileBytes(dataPath() + "TarvoCrewDk.vts"), before);
}

TEST_F(RegisterSession, AFailedWriteBackSavesNothingAndKeepsTheWindowOpen) {
    open();
    addMember("smith", "john", 2, "greek", "00123", QDate(2019, 3, 5), true);
    const QByteArray before = fileBytes(dataPath() + "TarvoCrewDk.vts");
    crew::CrewRegisterEditor::FailWriteBackAtRowForTests(1);
    {
        MessageScript boxes{lib::vbOK};
        window->cmdExit()->click();
        EXPECT_EQ(boxes.count(), 1);
    }
    crew::CrewRegisterEditor::FailWriteBackAtRowForTests(0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(fileBytes(dataPath() + "TarvoCrewDk.vts"), before);
    EXPECT_EQ(shell::CrewBook().TypeSRC(1, 3, 1), 0); // read back from the file
    window->cmdExit()->click();
    EXPECT_FALSE(window->isVisible());
    sheet::Book book;
    readBook(book, dataPath() + "TarvoCrewDk.vts");
    EXPECT_EQ(book.TextSRC(1, 3, 1), "SMITH");
}

TEST_F(RegisterSession, SameIdMovesOnToAFreeWorkbook) {
    open();
    addMember("smith", "john", 2, "greek", "00123", QDate(2019, 3, 5), true);
    // Another member of the same name given his id in the same second.
    addMember("smith", "paul", 2, "greek", "00124", QDate(2019, 3, 5), true);
    EXPECT_EQ(gridText(1, 13), "4352958691");
    EXPECT_EQ(gridText(2, 13), "4352958692");
}

// A workbook's place held by anything at all is not free: a new member given that id would
// have a book that can never be opened.
TEST_F(RegisterSession, AnIdWhoseWorkbooksPlaceIsHeldMovesOn) {
    const struct {
        const char* lastName;
        NoWorkbook kind;
    } cases[] = {{"smith", NoWorkbook::DanglingLink}, {"jones", NoWorkbook::Folder}};
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.kind));
        const QString lastName = QString::fromLatin1(c.lastName).toUpper();
        ASSERT_TRUE(plantAt(c.kind, calcPath() + lastName + "_Dk_4352958691.c01"));
        addMember(c.lastName, "john", 2, "greek", "00123", QDate(2019, 3, 5), true);
        QString id;
        for (int row = 1; row <= editor().GridCrewCount(); ++row)
            if (gridText(row, 1) == lastName)
                id = gridText(row, 13);
        EXPECT_EQ(id, "4352958692");
    }
}

TEST_F(RegisterSession, ARenamedMemberKeepsHisIdAndHisWorkbook) {
    open();
    addMember("smith", "john", 2, "greek", "00123", QDate(2019, 3, 5), true);
    const QString oldBook = calcPath() + "SMITH_Dk_4352958691.c01";
    sheet::Book hours;
    hours.SetTextSRC(1, 1, 5, "SMITH");
    writeBook(hours, oldBook);
    renameFirstMember("smythe");
    EXPECT_EQ(gridText(1, 13), "4352958691");
    window->cmdExit()->click();
    EXPECT_FALSE(QFile::exists(oldBook));
    sheet::Book renamed;
    readBook(renamed, calcPath() + "SMYTHE_Dk_4352958691.c01");
    EXPECT_EQ(renamed.TextSRC(1, 1, 5), "SMYTHE");
}

// A renamed member whose workbook's place holds no readable workbook keeps his id; the user is
// told the file could not be renamed, and what stands there stays as it is.
TEST_F(RegisterSession, ARenamedMembersUnreadableWorkbookIsNamedAndLeftAlone) {
    const QString oldBook = calcPath() + "SMITH_Dk_4352958691.c01";
    for (NoWorkbook kind : {NoWorkbook::DanglingLink, NoWorkbook::Folder}) {
        SCOPED_TRACE(describe(kind));
        open();
        addMember("smith", "john", 2, "greek", "00123", QDate(2019, 3, 5), true);
        ASSERT_TRUE(plantAt(kind, oldBook));
        const QString before = entryAt(oldBook);
        renameFirstMember("smythe");
        EXPECT_EQ(gridText(1, 13), "4352958691");
        {
            MessageScript boxes{lib::vbOK};
            window->cmdExit()->click();
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(
                boxes.last().text.contains("SMITH_Dk_4352958691.c01 ]  could NOT be renamed"))
                << boxes.last().text.toStdString();
        }
        EXPECT_EQ(entryAt(oldBook), before);
        EXPECT_EQ(entryAt(calcPath() + "SMYTHE_Dk_4352958691.c01"), QString());
        // A register of its own for the next case.
        window.reset();
        clearAt(oldBook);
        ASSERT_TRUE(QFile::remove(dataPath() + "TarvoCrewDk.vts"));
        shell::OpenCrewDataBook();
    }
}

// A sign-on date typed over the one the picker shows, as a user types it: a click into the
// day, the whole date, then Enter or Tab. It is taken whole in the locale's own order, or
// refused with a box and the shown date stays; the register and the crew id get only a date
// the user saw taken.
struct TypedDateCase {
    const char* locale;
    const char* typed;
    Qt::Key end;
    QDate saved;
    bool refused;
};

void PrintTo(const TypedDateCase& c, std::ostream* os) {
    *os << c.locale << " '" << c.typed << "'";
}

const QDate kShownSignOn(2026, 12, 15);

class TypedSignOnDate : public RegisterSession,
                        public ::testing::WithParamInterface<TypedDateCase> {};

TEST_P(TypedSignOnDate, IsTakenWholeOrRefused) {
    const TypedDateCase& c = GetParam();
    endProcess(); // started again in the case's locale, as a new process
    lib::UseLocale(QString::fromLatin1(c.locale));
    {
        MessageScript boxes;
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    }
    open();
    addMember("smith", "john", 2, "greek", "00123", kShownSignOn, true);
    clickGridRow(1);
    press(1); // Update: the picker shows the member's date
    lib::DatePicker* picker = window->DTPicker1();
    ASSERT_EQ(picker->date(), kShownSignOn);
    ASSERT_NO_FATAL_FAILURE(datetest::clickDatePart(picker, lib::kDay));
    EXPECT_EQ(window->lblMsg()->text(), "Click [   ]  for Calendar to select SignOn Date");
    {
        MessageScript boxes;
        if (c.refused)
            boxes.answer(lib::vbOK);
        datetest::typeText(picker, QString::fromUtf8(c.typed));
        QTest::keyClick(picker, c.end);
        ASSERT_EQ(boxes.count(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(boxes.last().title, "Date Warn Message");
            EXPECT_TRUE(boxes.last().text.startsWith("Typed Date = \u2068" +
                                                     QString::fromUtf8(c.typed) + "\u2069"));
            EXPECT_TRUE(boxes.last().text.endsWith("The Date stays  " +
                                                   lib::BuildDateFormats(kShownSignOn)));
        }
    }
    const QString savedText = lib::BuildDateFormats(c.saved);
    EXPECT_EQ(picker->date(), c.saved);
    EXPECT_EQ(lineText(6), savedText);
    EXPECT_EQ(window->lblEdMsg()->text(), "Typed Data  are  OK");
    {
        MessageScript boxes{lib::vbYes};
        press(5);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Save Warn Message");
    }
    press(6);
    EXPECT_EQ(gridText(1, 6), savedText);
    window->cmdExit()->click();
    ASSERT_FALSE(window->isVisible());

    sheet::Book book;
    readBook(book, dataPath() + "TarvoCrewDk.vts");
    const int serial = lib::DateSerial(c.saved.year(), c.saved.month(), c.saved.day());
    EXPECT_EQ(book.TextSRC(1, 3, 6), savedText);
    EXPECT_EQ(book.NumberSRC(1, 3, 9), serial);
    // The crew id begins with the sign-on date's serial.
    EXPECT_TRUE(book.TextSRC(1, 3, 11).startsWith(QString::number(serial)))
        << book.TextSRC(1, 3, 11).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    RegisterSession, TypedSignOnDate,
    ::testing::Values(
        TypedDateCase{"de_DE", "03.02.2025", Qt::Key_Return, QDate(2025, 2, 3), false},
        TypedDateCase{"en_US", "2/3/2025", Qt::Key_Tab, QDate(2025, 2, 3), false},
        TypedDateCase{"en_US", "02/03/2025", Qt::Key_Return, QDate(2025, 2, 3), false},
        TypedDateCase{"de_DE", "31.02.2025", Qt::Key_Return, kShownSignOn, true},
        TypedDateCase{"en_US", "3.2.2025", Qt::Key_Tab, QDate(2025, 3, 2), false},
        TypedDateCase{"en_US", "15.12.2025", Qt::Key_Tab, kShownSignOn, true},
        TypedDateCase{"ar_EG", "\u0662\u0665/\u0660\u0663/\u0662\u0660\u0661\u0669", Qt::Key_Return,
                      QDate(2019, 3, 25), false},
        TypedDateCase{"de_DE", "3. Februar", Qt::Key_Return, kShownSignOn, true}));

// The picker shows the sign-on date's hint when the user comes to it from typing in the edit
// line, in a new record as in an updated one.
TEST_F(RegisterSession, TheSignOnDateHintFollowsTyping) {
    const QString hint = "Click [   ]  for Calendar to select SignOn Date";
    open();
    press(0);
    lib::DatePicker* picker = window->DTPicker1();
    typeField(1, "smith");
    // A new record's picker shows no date: a click anywhere in it.
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(8, picker->height() / 2));
    ASSERT_TRUE(picker->hasFocus());
    EXPECT_EQ(window->lblMsg()->text(), hint);
    EXPECT_EQ(window->lblMsg()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(window->lblEdMsg()->text(), "Typed Data NOT Completed ...");
    // Leaving the picker for the edit line shows that cell's hint.
    typeField(2, "john");
    EXPECT_EQ(window->lblMsg()->text(), "Type First Name  a Max of ( 20 ) characters allowed");
    window.reset();

    open();
    addMember("smith", "john", 2, "greek", "00123", kShownSignOn, true);
    clickGridRow(1);
    press(1);
    typeField(2, "johnny");
    ASSERT_NO_FATAL_FAILURE(datetest::clickDatePart(window->DTPicker1(), lib::kMonth));
    EXPECT_EQ(window->lblMsg()->text(), hint);
}

// A register written under en_GB and opened under en_US: the window shows each sign-on
// date in the US form from its serial, and the save keeps every text and serial. Rows of an earlier
// build hold the text alone: one that can mean one date only is read; one that could mean two
// is shown and kept as stored, Update says so, the picker shows no date (never the row's
// before), and Save keeps it, without a serial, until the user picks a date.
TEST_F(RegisterSession, ARegisterMovedToAnotherLocaleKeepsItsDates) {
    open();
    addMember("miller", "john", 2, "greek", "00123", QDate(2019, 4, 5), true);
    addMember("santos", "ana", 3, "malta", "00456", QDate(2019, 3, 25), true);
    addMember("novak", "ivan", 4, "croatia", "00789", QDate(2018, 11, 12), true);
    addMember("kovac", "mia", 5, "croatia", "00790", QDate(2019, 4, 5), true);
    window->cmdExit()->click();
    const QString file = dataPath() + "TarvoCrewDk.vts";
    sheet::Book book;
    readBook(book, file);
    auto rowOf = [](const sheet::Book& b, const char* name) {
        for (int r = 3; r <= 6; ++r)
            if (b.TextSRC(1, r, 1) == name)
                return r;
        return 0;
    };
    for (const char* name : {"SANTOS", "NOVAK", "KOVAC"}) {
        const int row = rowOf(book, name);
        ASSERT_GT(row, 0) << name;
        book.ClearRange(row, 9, row, 9, 3); // as an earlier build left it: the text alone
    }
    writeBook(book, file);

    endProcess();
    lib::UseLocale(QStringLiteral("en_US"));
    {
        MessageScript boxes;
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    }
    open();
    const auto gridRowOf = [&](const char* name) {
        for (int r = 1; r <= 4; ++r)
            if (gridText(r, 1) == name)
                return r;
        return 0;
    };
    EXPECT_EQ(gridText(gridRowOf("MILLER"), 6), "04/05/2019");
    EXPECT_EQ(gridText(gridRowOf("SANTOS"), 6), "03/25/2019");
    EXPECT_EQ(gridText(gridRowOf("NOVAK"), 6), "12/11/2018");
    EXPECT_EQ(gridText(gridRowOf("KOVAC"), 6), "05/04/2019");
    clickGridRow(gridRowOf("MILLER"));
    press(1);
    EXPECT_EQ(window->DTPicker1()->date(), QDate(2019, 4, 5));
    press(6);

    // Update and Save without a date picked: the text stays as stored.
    clickGridRow(gridRowOf("NOVAK"));
    {
        MessageScript boxes{lib::vbOK};
        press(1);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Sign On Date");
        EXPECT_TRUE(boxes.last().text.contains("[ \u206812/11/2018\u2069 ]"));
    }
    EXPECT_FALSE(window->DTPicker1()->hasDate());
    EXPECT_TRUE(window->DTPicker1()->text().trimmed().isEmpty())
        << window->DTPicker1()->text().toStdString();
    EXPECT_EQ(lineText(6), "12/11/2018");
    // Leaving the empty picker takes no date.
    window->DTPicker1()->setFocus();
    typeField(2, "ivo");
    EXPECT_EQ(lineText(6), "12/11/2018");
    {
        MessageScript boxes{lib::vbYes};
        press(5);
        ASSERT_EQ(boxes.count(), 1);
    }
    press(6);
    EXPECT_EQ(gridText(gridRowOf("NOVAK"), 6), "12/11/2018");

    // Update, then the date picked: it replaces the text.
    clickGridRow(gridRowOf("KOVAC"));
    {
        MessageScript boxes{lib::vbOK};
        press(1);
        ASSERT_EQ(boxes.count(), 1);
    }
    EXPECT_FALSE(window->DTPicker1()->hasDate());
    pickDate(QDate(2019, 4, 5));
    EXPECT_EQ(lineText(6), "04/05/2019");
    {
        MessageScript boxes{lib::vbYes};
        press(5);
        ASSERT_EQ(boxes.count(), 1);
    }
    press(6);
    window->cmdExit()->click();
    ASSERT_FALSE(window->isVisible());

    readBook(book, file);
    const struct {
        const char* name;
        const char* text;
        QDate date; // invalid: no serial
    } expected[] = {
        // Rows nobody changed keep the register's texts, each with its serial.
        {"MILLER", "05/04/2019", QDate(2019, 4, 5)},
        {"SANTOS", "25/03/2019", QDate(2019, 3, 25)},
        {"NOVAK", "12/11/2018", QDate()},
        {"KOVAC", "04/05/2019", QDate(2019, 4, 5)},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const int row = rowOf(book, e.name);
        ASSERT_GT(row, 0);
        EXPECT_EQ(book.TextSRC(1, row, 6), e.text);
        if (e.date.isValid())
            EXPECT_EQ(book.NumberSRC(1, row, 9),
                      lib::DateSerial(e.date.year(), e.date.month(), e.date.day()));
        else
            EXPECT_EQ(book.TypeSRC(1, row, 9), 0);
    }
    EXPECT_EQ(book.TextSRC(1, rowOf(book, "NOVAK"), 2), "IVO");
}

// Away from typing, the picker still steps the part of the date that is clicked.
TEST_F(RegisterSession, ArrowsStepTheClickedPartOfTheSignOnDate) {
    open();
    press(0);
    lib::DatePicker* picker = window->DTPicker1();
    const QDate shown(2026, 6, 15);
    for (const auto& [part, stepped] :
         {std::pair{lib::kDay, QDate(2026, 6, 16)}, std::pair{lib::kMonth, QDate(2026, 7, 15)},
          std::pair{lib::kYear, QDate(2027, 6, 15)}}) {
        picker->setDate(shown);
        ASSERT_NO_FATAL_FAILURE(datetest::clickDatePart(picker, part));
        QTest::keyClick(picker, Qt::Key_Up);
        EXPECT_EQ(picker->date(), stepped) << part;
        EXPECT_EQ(lineText(6), lib::BuildDateFormats(stepped)) << part;
    }
}

} // namespace
