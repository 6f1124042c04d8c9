#include "input_table_fixture.h"

#include "lib/locale_info.h"
#include "lib/messages.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/commands.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/window_registry.h"
#include "workhours/cell_access.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/errors_table/tbl_wrk_errors.h"
#include "workhours/input_table/tbl_work_hours.h"
#include "workhours/status_strip.h"
#include "workhours/warn_report/warn_rpt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace workhours;
using inputtest::InputTableTest;
using lib::MessageScript;

const QString kNotSavedLine =
    QStringLiteral("Crew Data NOT Saved !!   Click [ Crew Menu ] to try again,  or answer "
                   "[ Ignore ] to save it when the Table closes");

// Acts on the input table the main window opens next, once it shows, from inside its event loop.
void OnTable(std::function<void(TblWorkHours&)> act, int tries = 400) {
    QTimer::singleShot(10, [act, tries] {
        auto* table = dynamic_cast<TblWorkHours*>(QApplication::activeModalWidget());
        if (table && table->isVisible()) {
            act(*table);
            if (table->isVisible())
                table->done(QDialog::Rejected);
            return;
        }
        if (tries > 0)
            OnTable(act, tries - 1);
        else
            ADD_FAILURE() << "the input table did not open";
    });
}

// Types into a cell of the table's grid and confirms with Enter.
void TypeInto(TblWorkHours& table, int r, int c, const QString& s) {
    sheet::SheetView* g = table.grid();
    g->setFocus();
    table.table().f1.SetActiveCell(r, c);
    for (QChar ch : s)
        QTest::keyClick(g->isEditing() ? g->cellEditor() : g, ch.toLatin1());
    QTest::keyClick(g->isEditing() ? g->cellEditor() : g, Qt::Key_Return);
}

// The window driven as a user: the crew list, keys and buttons; modal children answered when
// they show.
class Window : public InputTableTest {
protected:
    void SetUp() override {
        InputTableTest::SetUp();
        addCrew(1, QStringLiteral("SMITH"), QDate(2019, 5, 2));
        addCrew(2, QStringLiteral("JONES"), QDate(2019, 6, 1));
        reloadCrew();
        shell::state().Opa90Enabled = 1;
        shell::state().WarnRptSource = 1; // as the main window sets it
    }
    void TearDown() override {
        TblWorkHours::setPopupHookForTests({});
        shell::ClearWindowRegistry();
        InputTableTest::TearDown();
    }
    // Opens the window, picks the crew member on list row n and presses Enter.
    void open(int n) {
        w = std::make_unique<TblWorkHours>();
        ASSERT_TRUE(w->loaded());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        inputtest::PressOnCrewRow(*w, n);
    }
    InputTable& t() { return w->table(); }
    int row(int month, int day) const {
        return DayRowOf(w->table().FirstYear(), shell::state().CurYear, month, day);
    }
    // Types into a cell of the input grid and confirms with Enter.
    void typeIn(int r, int c, const QString& s) {
        w->grid()->setFocus();
        t().f1.SetActiveCell(r, c);
        sheet::SheetView* g = w->grid();
        for (QChar ch : s)
            QTest::keyClick(g->isEditing() ? g->cellEditor() : g, ch.toLatin1());
        QTest::keyClick(g->isEditing() ? g->cellEditor() : g, Qt::Key_Return);
    }
    // Runs the step, closing the modal window it opens after looking at it.
    template <typename Look> bool withModal(const std::function<void()>& step, Look look) {
        return inputtest::WithModal(w.get(), step, look);
    }
    // Keys typed into the grid's selected cell, wherever the cursor stands, then Enter.
    void typeHere(const QString& s) {
        sheet::SheetView* g = w->grid();
        for (QChar ch : s)
            QTest::keyClick(g->isEditing() ? g->cellEditor() : g, ch.toLatin1());
        QTest::keyClick(g->isEditing() ? g->cellEditor() : g, Qt::Key_Return);
    }
    void clickCell(int r, int c) {
        QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, {},
                          w->grid()->cellRect(r, c).center());
    }
    void press(const char* button) {
        QTest::mouseClick(w->button(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // Crew member 1 loaded, a Duties No. typed on the day, and a folder where his workbook's
    // file goes, so that the save cannot replace it; returns that path.
    QString editWithTheSaveBlocked(int month, int day) {
        open(1);
        typeIn(row(month, day), col::DutyNo, QStringLiteral("1"));
        const QString file = calcFile(1);
        EXPECT_TRUE(QDir().mkpath(file));
        return file;
    }
    QString monthLabel() const { return w->findChild<QLabel*>("lblMonths")->text(); }
    std::unique_ptr<TblWorkHours> w;
};

TEST_F(Window, EnterLoadsTheChosenMemberAndTypingFillsHisDay) {
    open(1);
    EXPECT_TRUE(t().TablePageShown);
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("   CREW WORKING REST HOURS  INPUT TABLE :  CREW NAME :  SMITH"));
    EXPECT_EQ(w->yearSpin()->minimum(), 2019);
    EXPECT_EQ(w->yearSpin()->maximum(), 2021);
    EXPECT_EQ(w->yearSpin()->value(), 2020);
    EXPECT_EQ(w->monthSpin()->value(), 3);

    const int r = row(3, 2);
    typeIn(r, col::DutyNo, QStringLiteral("1"));
    EXPECT_EQ(NumberAt(t().f1, r, col::DutyNo), 1);
    EXPECT_EQ(NumberAt(t().f1, r, col::RestHrs), 16);
    EXPECT_EQ(t().f3.NumberSRC(1, 1, 2), 2); // the status strip shows the day

    // The close box is refused while the table holds unsaved edits.
    w->close();
    EXPECT_TRUE(w->isVisible());

    QTest::mouseClick(w->button(QStringLiteral("cmdMenu")), Qt::LeftButton);
    EXPECT_FALSE(t().TablePageShown);
    EXPECT_TRUE(QFile::exists(calcFile(1)));
    w->close();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Window, CrewMenuWarnsOfAMonthWithNonConformances) {
    open(1);
    const int r = row(3, 3);
    typeIn(r, col::DutyNo, QStringLiteral("1"));
    // The rest of the day worked too, a half-hour at a time.
    for (int c = col::FirstHalfHour; c <= col::LastHalfHour; ++c)
        if (t().f1.TextSRC(1, r, c).isEmpty())
            typeIn(r, c, QStringLiteral("x"));
    QString subject;
    const bool warned =
        withModal([&] { QTest::mouseClick(w->button(QStringLiteral("cmdMenu")), Qt::LeftButton); },
                  [&](QWidget* modal) {
                      auto* warning = qobject_cast<WarnRpt*>(modal);
                      ASSERT_NE(warning, nullptr);
                      subject = warning->line(2)->text();
                      QTest::mouseClick(warning->exitButton(), Qt::LeftButton);
                  });
    EXPECT_TRUE(warned);
    EXPECT_EQ(subject, QStringLiteral("SMITH  John 1"));
    EXPECT_FALSE(t().TablePageShown);
}

TEST_F(Window, ViewErrorsShowsTheCheckedMonth) {
    open(1);
    typeIn(row(3, 4), col::DutyNo, QStringLiteral("4"));
    const int cursorRow = t().f1.Row();
    QString verdict;
    EXPECT_TRUE(withModal(
        [&] { QTest::mouseClick(w->button(QStringLiteral("cmdViewErrors")), Qt::LeftButton); },
        [&](QWidget* modal) {
            auto* errors = qobject_cast<TblWrkErrors*>(modal);
            ASSERT_NE(errors, nullptr);
            verdict = errors->table().TextSRC(1, 43, 2);
        }));
    EXPECT_EQ(verdict, QStringLiteral("NO ERRORS FOUND !!"));
    EXPECT_EQ(t().ErrorsViewOpen, 0);
    EXPECT_EQ(t().f1.Row(), cursorRow);
}

TEST_F(Window, TheRowButtonOpensTheDayMenu) {
    open(1);
    const int r = row(3, 5);
    t().f1.SetActiveCell(r, col::DutyNo);
    QStringList top;
    TblWorkHours::setPopupHookForTests([&](QMenu& menu) {
        for (QAction* a : menu.actions())
            top << a->text();
        // "Fill Current Day" > "4 - Dayman Hours" > its first preset.
        QMenu* day = menu.actions().at(1)->menu();
        QMenu* dayman = day->actions().at(4)->menu();
        dayman->actions().at(0)->trigger();
    });
    QWidget* button = w->grid()->objectControl(1);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(top.value(0), QStringLiteral("Fill &Whole Month"));
    EXPECT_EQ(top.value(1), QStringLiteral("Fill Current Day"));
    EXPECT_EQ(NumberAt(t().f1, r, col::DutyNo), 4);
    EXPECT_EQ(NumberAt(t().f1, r, col::WorkHrs), 8);
}

// Marks typed one after another, each ended by the Right arrow as in a spreadsheet: every one
// is kept, and Return then leaves the row.
TEST_F(Window, TypedMarksEndedByTheArrowKeysAreAllKept) {
    open(1);
    const int r = row(3, 6);
    typeIn(r, col::DutyNo, QStringLiteral("4")); // a dayman's day: work from 08:00
    for (int c = col::FirstHalfHour; c < col::FirstHalfHour + 16; ++c)
        ASSERT_TRUE(t().f1.TextSRC(1, r, c).isEmpty()) << c;
    w->grid()->setFocus();
    t().f1.SetActiveCell(r, col::FirstHalfHour);
    sheet::SheetView* g = w->grid();
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(g, 'x');
        ASSERT_TRUE(g->isEditing()) << i;
        QTest::keyClick(g->cellEditor(), Qt::Key_Right);
    }
    QTest::keyClick(g, Qt::Key_Return);
    for (int c = col::FirstHalfHour; c < col::FirstHalfHour + 12; ++c)
        EXPECT_EQ(t().f1.TextSRC(1, r, c), QStringLiteral("X")) << c;
    EXPECT_TRUE(t().f1.TextSRC(1, r, col::FirstHalfHour + 12).isEmpty());
    EXPECT_EQ(NumberAt(t().f1, r, col::WorkHrs), 14);
    EXPECT_EQ(t().f1.Row(), r + 1);
    EXPECT_EQ(t().f1.Col(), col::FirstHalfHour + 12);
}

// The Menu key and Shift+F10 open the day's menu for the cursor's row, as its " menu->" button
// does; a row without a day opens none.
TEST_F(Window, TheMenuKeyAndShiftF10OpenTheDayMenu) {
    open(1);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int day;
    } cases[] = {{Qt::Key_Menu, {}, 7}, {Qt::Key_F10, Qt::ShiftModifier, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        const int r = row(3, c.day);
        w->grid()->setFocus();
        t().f1.SetActiveCell(r, col::FirstHalfHour + 3);
        int shown = 0;
        TblWorkHours::setPopupHookForTests([&](QMenu& menu) {
            ++shown;
            // "Fill Current Day" > "4 - Dayman Hours" > its first preset.
            menu.actions().at(1)->menu()->actions().at(4)->menu()->actions().at(0)->trigger();
        });
        QTest::keyClick(w->grid(), c.key, c.mods);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(NumberAt(t().f1, r, col::DutyNo), 4);
        EXPECT_EQ(NumberAt(t().f1, r, col::WorkHrs), 8);
        EXPECT_EQ(t().f1.Row(), r);
        EXPECT_TRUE(w->grid()->hasFocus());
    }
    // February 2020 ends on the 29th: the rows after it hold no day.
    w->monthSpin()->setValue(2);
    int shown = 0;
    TblWorkHours::setPopupHookForTests([&](QMenu&) { ++shown; });
    w->grid()->setFocus();
    t().f1.SetActiveCell(row(2, 29) + 1, col::DutyNo);
    QTest::keyClick(w->grid(), Qt::Key_Menu);
    EXPECT_EQ(shown, 0);
}

// " menu->" stands over the selected day's date and "ex-->" over its 7-day rest, each wide
// enough to read.
TEST_F(Window, TheRowButtonsStandOnTheSelectedDay) {
    open(1);
    const int r = row(3, 15);
    t().f1.SetActiveCell(r, col::FirstHalfHour);
    t().SelectionChange();
    QApplication::processEvents();
    const struct {
        int object, column;
        QString text;
    } cases[] = {{1, col::DayDate, QStringLiteral(" menu->")},
                 {2, col::Rest7Days, QStringLiteral("ex-->")}};
    for (const auto& c : cases) {
        const sheet::SheetObject& o = t().f1.Object(c.object);
        EXPECT_EQ(o.x1, c.column) << c.object;
        EXPECT_EQ(o.y1, r) << c.object;
        EXPECT_EQ(o.text, c.text);
        QWidget* button = w->grid()->objectControl(c.object);
        ASSERT_NE(button, nullptr);
        EXPECT_GE(w->grid()->cellRect(r, c.column).width(),
                  button->fontMetrics().horizontalAdvance(c.text))
            << c.object;
    }
    // The date column is always in view: the button covers exactly its cell.
    EXPECT_EQ(w->grid()->objectControl(1)->geometry(), w->grid()->cellRect(r, col::DayDate));
}

TEST_F(Window, TheOpa90ChoiceIsKeptForTheRun) {
    w = std::make_unique<TblWorkHours>();
    w->show();
    QTest::mouseClick(w->opa90Option(1), Qt::LeftButton);
    EXPECT_EQ(shell::state().Opa90Mode, 1);
    w->close();
    w = std::make_unique<TblWorkHours>();
    EXPECT_TRUE(w->opa90Option(1)->isChecked());
    shell::state().Opa90Enabled = 0;
    w = std::make_unique<TblWorkHours>();
    EXPECT_FALSE(w->opa90Option(0)->isVisibleTo(w.get()));
}

TEST_F(Window, AKeyOtherThanEnterLoadsNothing) {
    w = std::make_unique<TblWorkHours>();
    w->show();
    inputtest::PressOnCrewRow(*w, 1, Qt::Key_A);
    EXPECT_FALSE(t().TablePageShown);
    EXPECT_FALSE(t().loaded());
}

TEST_F(Window, MonthSpinnerWritesTheLeftMonthBack) {
    open(2);
    typeIn(row(3, 6), col::DutyNo, QStringLiteral("2"));
    w->monthSpin()->setValue(4);
    EXPECT_EQ(shell::state().ShownMonth, 4);
    EXPECT_EQ(shell::state().MonthBaseRow, row(4, 1) - 1);
    EXPECT_EQ(NumberAt(shell::WorkBook(), row(3, 6), col::DutyNo), 2);
}

// A save that fails names the file and the reason, and the crew member's table stays with his
// edits: Abort to try again later, and Crew Menu then saves.
TEST_F(Window, AFailedSaveNamesTheFileAndKeepsTheTable) {
    const QString file = editWithTheSaveBlocked(3, 2);
    const int r = row(3, 2);
    {
        MessageScript script{lib::vbAbort};
        press("cmdMenu");
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.last().title, QStringLiteral("System File Error number 75 !"));
        EXPECT_TRUE(script.last().text.startsWith(file + QStringLiteral(" is a folder")))
            << script.last().text.toStdString();
        EXPECT_TRUE(script.last().text.endsWith(QStringLiteral("Path/File access error")));
    }
    EXPECT_TRUE(t().TablePageShown);
    EXPECT_TRUE(w->grid()->isVisible());
    EXPECT_FALSE(w->crewPage()->isVisible());
    EXPECT_EQ(w->messageLabel()->text(), kNotSavedLine);
    EXPECT_EQ(NumberAt(t().f1, r, col::DutyNo), 1);
    EXPECT_EQ(shell::state().CalcDirty, -1);
    {
        // The close saves again; failed once more, it asks, and No keeps the table.
        MessageScript script{lib::vbAbort, lib::vbNo};
        w->close();
        ASSERT_EQ(script.count(), 2);
        EXPECT_EQ(script.boxes()[0].title, QStringLiteral("System File Error number 75 !"));
        EXPECT_EQ(script.last().title, QStringLiteral("Exit Warn Message"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(t().TablePageShown);
        EXPECT_EQ(NumberAt(t().f1, r, col::DutyNo), 1);
    }

    // The line stays while the user moves about the table and edits on; a refusal shows and
    // gives way to it again.
    const struct {
        int row, col;
        const char* line; // nullptr: the unsaved line
    } moves[] = {
        {r, col::FirstHalfHour, nullptr},
        {row(3, 3), col::DutyNo, nullptr},
        {row(3, 20), col::FirstHalfHour + 3, "NO DUTIES No. Typed !!  Therefore Edit is N/A"},
        {r, col::SeaPort, nullptr},
    };
    for (const auto& m : moves) {
        clickCell(m.row, m.col);
        EXPECT_EQ(w->messageLabel()->text(), m.line ? QString::fromLatin1(m.line) : kNotSavedLine)
            << m.row << "/" << m.col;
    }
    typeIn(row(3, 3), col::DutyNo, QStringLiteral("2"));
    EXPECT_EQ(w->messageLabel()->text(), kNotSavedLine);

    ASSERT_TRUE(QDir(file).removeRecursively());
    press("cmdMenu");
    EXPECT_FALSE(t().TablePageShown);
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(shell::state().CalcDirty, 0);
    EXPECT_EQ(w->messageLabel()->text(), QString());
}

// Ignore leaves the table as the line says: nothing is written yet, the workbook stays marked
// unsaved and choosing a crew member again asks to save it first.
TEST_F(Window, IgnoringAFailedSaveLeavesWithTheWorkbookUnsaved) {
    const QString file = editWithTheSaveBlocked(3, 2);
    const int r = row(3, 2);
    {
        MessageScript script{lib::vbIgnore};
        press("cmdMenu");
        EXPECT_EQ(script.count(), 1);
    }
    EXPECT_FALSE(t().TablePageShown);
    EXPECT_FALSE(QFileInfo(file).isFile());
    EXPECT_EQ(shell::state().CalcDirty, -1);

    ASSERT_TRUE(QDir(file).removeRecursively());
    MessageScript script{lib::vbYes};
    inputtest::PressOnCrewRow(*w, 1);
    EXPECT_EQ(script.last().title, QStringLiteral("Ruru Vure Dada Devuz"));
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_TRUE(t().TablePageShown);
    EXPECT_EQ(NumberAt(t().f1, r, col::DutyNo), 1);
}

// Ignore keeps the edits to be saved when the table closes, as the line says: the close tries
// them, then the main window writes them, and a disk that still refuses is reported again. Nothing
// is lost: the next visit asks to save them before it loads anyone, and then they are on disk.
TEST_F(Window, IgnoredEditsAreSavedWhenTheTableCloses) {
    shell::RegisterWindow(shell::ProgramWindow::TblWorkHours, OpenTblWorkHours);
    const QString file = calcFile(1);
    int edited = 0;
    {
        MessageScript boxes{lib::vbAbort, lib::vbIgnore, lib::vbIgnore, lib::vbAbort};
        OnTable([&](TblWorkHours& table) {
            inputtest::PressOnCrewRow(table, 1);
            ASSERT_TRUE(table.table().TablePageShown);
            edited = DayRowOf(table.table().FirstYear(), shell::state().CurYear, 3, 2);
            TypeInto(table, edited, col::DutyNo, QStringLiteral("1"));
            ASSERT_TRUE(QDir().mkpath(file));
            QTest::mouseClick(table.button(QStringLiteral("cmdMenu")), Qt::LeftButton);
            EXPECT_EQ(table.messageLabel()->text(), kNotSavedLine);
            QTest::mouseClick(table.button(QStringLiteral("cmdMenu")), Qt::LeftButton);
            EXPECT_FALSE(table.table().TablePageShown);
            EXPECT_TRUE(table.crewPage()->isVisible());
            table.close();
        });
        ASSERT_EQ(shell::RunMenuCommand(shell::MainMenu::Edit, 4, nullptr),
                  shell::CommandResult::Done);
        // Crew Menu twice, the table's close (passed over), then the main window's save.
        ASSERT_EQ(boxes.count(), 4);
        for (const lib::MessageRecord& box : boxes.boxes())
            EXPECT_EQ(box.title, QStringLiteral("System File Error number 75 !"));
        EXPECT_TRUE(boxes.last().text.startsWith(file)) << boxes.last().text.toStdString();
    }
    EXPECT_FALSE(QFileInfo(file).isFile());
    EXPECT_EQ(shell::state().CalcDirty, -1);
    EXPECT_EQ(NumberAt(shell::WorkBook(), edited, col::DutyNo), 1);

    ASSERT_TRUE(QDir(file).removeRecursively());
    MessageScript boxes{lib::vbYes};
    OnTable([&](TblWorkHours& table) {
        inputtest::PressOnCrewRow(table, 1);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Ruru Vure Dada Devuz"));
        EXPECT_TRUE(QFileInfo(file).isFile());
        EXPECT_EQ(NumberAt(table.table().f1, edited, col::DutyNo), 1);
        table.close();
    });
    shell::RunMenuCommand(shell::MainMenu::Edit, 4, nullptr);
    EXPECT_EQ(shell::state().CalcDirty, 0);
    sheet::Book onDisk;
    readBook(onDisk, file);
    EXPECT_EQ(NumberAt(onDisk, edited, col::DutyNo), 1);
}

// What stands at a path, a link not followed, and what a link there leads to: two looks that
// differ when anything there was written, replaced or created.
QString entryAt(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return QStringLiteral("nothing");
    QString seen = QStringLiteral("mode %1 inode %2 size %3 changed %4.%5")
                       .arg(st.st_mode)
                       .arg(st.st_ino)
                       .arg(st.st_size)
                       .arg(st.st_mtim.tv_sec)
                       .arg(st.st_mtim.tv_nsec);
    if (S_ISLNK(st.st_mode)) {
        const QString target = QFileInfo(path).symLinkTarget();
        seen += QStringLiteral(" -> ") + target + QStringLiteral(" (") + entryAt(target) +
                QStringLiteral(")");
    }
    return seen;
}

// A workbook that stands in its place but cannot be read is never taken for a new member's:
// the window says it cannot be opened, shows no table for it, and whatever the user does next
// writes nothing there.
TEST_F(Window, AWorkbookThatCannotBeReadIsNamedAndNeverWrittenOver) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        bool needsNonRoot; // root reads any file
        std::function<void(const QString& file, const QString& aside)> make;
    } cases[] = {
        {"a link that leads nowhere", false,
         [](const QString& file, const QString& aside) {
             ASSERT_TRUE(QFile::link(aside + QStringLiteral("/gone.c01"), file));
         }},
        {"a link to a folder", false,
         [](const QString& file, const QString& aside) { ASSERT_TRUE(QFile::link(aside, file)); }},
        {"a folder", false,
         [](const QString& file, const QString&) { ASSERT_TRUE(QDir().mkpath(file)); }},
        {"a named pipe", false,
         [](const QString& file, const QString&) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
         }},
        // Writable but not readable: a save would replace it.
        {"a file this user may not read", true,
         [](const QString& file, const QString&) {
             QFile stored(file);
             ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
             stored.write("a crew member's whole record");
             stored.close();
             ASSERT_TRUE(stored.setPermissions(QFileDevice::WriteOwner));
         }},
    };
    const QString aside = QFileInfo(calcFile(2)).absolutePath() + QStringLiteral("/aside");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsNonRoot && root)
            continue;
        const QString file = calcFile(2);
        QDir(aside).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(aside));
        c.make(file, aside);
        const QString before = entryAt(file);
        {
            MessageScript boxes{lib::vbAbort};
            open(2);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(boxes.last().text.contains(QFileInfo(file).fileName() +
                                                   QStringLiteral("\" cannot be opened.")))
                << boxes.last().text.toStdString();
            EXPECT_EQ(boxes.last().buttons, lib::vbAbortRetryIgnore);
            EXPECT_FALSE(t().TablePageShown);
            EXPECT_NE(shell::state().CalcFileName, file);
            // The user goes on as with a table: edits, Crew Menu, then closes the window.
            if (t().TablePageShown) {
                typeIn(row(3, 2), col::DutyNo, QStringLiteral("1"));
                press("cmdMenu");
            }
            w->close();
        }
        EXPECT_EQ(entryAt(file), before);
        w.reset();
        ::chmod(QFile::encodeName(file).constData(), 0600);
        QFile::remove(file);
        QDir(file).removeRecursively();
    }
    QDir(aside).removeRecursively();
}

// The window gets its activation back only after the click that brings it back from a child
// window (as a window manager gives it): the cell clicked stays selected and takes the digit.
TEST_F(Window, AClickAfterAChildWindowSelectsTheCellClicked) {
    open(1);
    const auto clickAfter = [&](const char* child, int r, int c) {
        EXPECT_TRUE(withModal([&] { press(child); }, [](QWidget*) {})) << child;
        QWidget other;
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }));
        clickCell(r, c);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }));
    };
    int day = 8;
    for (const char* child : {"cmdCalendar", "cmdHelp", "cmdViewErrors"}) {
        const int r = row(3, ++day);
        clickAfter(child, r, col::DutyNo);
        EXPECT_EQ(t().f1.Row(), r) << child;
        EXPECT_EQ(t().f1.Col(), col::DutyNo) << child;
        typeHere(QStringLiteral("1"));
        EXPECT_EQ(NumberAt(t().f1, r, col::DutyNo), 1) << child;
    }
    // The hint line speaks of the cell clicked: a half-hour of a day without duty is refused.
    clickAfter("cmdCalendar", row(3, 20), col::FirstHalfHour + 3);
    EXPECT_EQ(w->messageLabel()->text(),
              QStringLiteral("NO DUTIES No. Typed !!  Therefore Edit is N/A"));
}

// A Sea/Port out of range is refused with the value as typed, and the day keeps its own.
TEST_F(Window, ARefusedNumberIsShownAsTyped) {
    open(1);
    const int r = row(3, 10);
    typeIn(r, col::DutyNo, QStringLiteral("1"));
    const QString dec = lib::Locale().decimalSep;
    const QString& br = lib::kLineBreak;
    MessageScript script{MessageScript::kPressEnter};
    typeIn(r, col::SeaPort, QStringLiteral("1") + dec + QStringLiteral("5"));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.last().text, QStringLiteral("Sea / Port No.  ( 0 - 1 ) Input Value = 1") +
                                      dec + QStringLiteral("5") + br + br +
                                      QStringLiteral("Sea / Port No. must be between  0 and 1"));
    EXPECT_EQ(NumberAt(t().f1, r, col::SeaPort), 1);
    EXPECT_EQ(NumberAt(t().f1, r, col::DutyNo), 1);
}

// After a whole-month fill from day 1's menu the status strip shows day 1, where the cursor is.
TEST_F(Window, TheStatusStripFollowsTheCursorAfterAMonthFill) {
    open(1);
    const int r = row(3, 1);
    t().f1.SetActiveCell(r, col::DutyNo);
    TblWorkHours::setPopupHookForTests([&](QMenu& menu) {
        // "Fill &Whole Month" > "4 - Dayman Hours" > its first preset.
        QMenu* month = menu.actions().at(0)->menu();
        month->actions().at(4)->menu()->actions().at(0)->trigger();
    });
    QTest::mouseClick(w->grid()->objectControl(1), Qt::LeftButton);
    ASSERT_EQ(NumberAt(t().f1, row(3, 31), col::DutyNo), 4);
    EXPECT_EQ(t().f1.Row(), r);
    EXPECT_EQ(t().f3.NumberSRC(1, strip::DayNoRow, strip::DayNoCol), 1);
}

// The spinner's repeat stepping it again while the edited month is written back and
// rechecked: the spinner, the month's name and the table still show one month.
TEST_F(Window, TheSpinnerTheMonthNameAndTheTableChangeTogether) {
    open(2);
    typeIn(row(3, 6), col::DutyNo, QStringLiteral("2"));
    QSpinBox* spin = w->monthSpin();
    QTimer::singleShot(0, spin, [spin] { spin->stepUp(); });
    spin->stepUp();
    QApplication::processEvents();
    const shell::ProgramState& s = shell::state();
    EXPECT_EQ(spin->value(), s.ShownMonth);
    EXPECT_EQ(monthLabel(), s.MonthNameUC[s.ShownMonth]);
    EXPECT_EQ(t().f2.TextSRC(1, 2, 41), s.MonthNameUC[s.ShownMonth]);
    EXPECT_EQ(s.MonthBaseRow, row(s.ShownMonth, 1) - 1);
    EXPECT_EQ(NumberAt(shell::WorkBook(), row(3, 6), col::DutyNo), 2);
}

// The result colours of the loaded crew member's month are his stored verdicts: red where a
// flag is set, black where none is, whoever was loaded before him.
class LoadedColours : public Window {
protected:
    // SMITH (1) breaks the rules on 10 and 11 March, JONES (2) works those days within them;
    // both books are saved and the window closed.
    void SetUp() override {
        Window::SetUp();
        open(2);
        for (int d : {10, 11})
            typeIn(row(3, d), col::DutyNo, QStringLiteral("1"));
        press("cmdMenu");
        ASSERT_FALSE(t().TablePageShown);
        PressOnCrewRowAndLoad(1);
        for (int d : {10, 11}) {
            typeIn(row(3, d), col::DutyNo, QStringLiteral("1"));
            for (int c = col::FirstHalfHour; c <= col::LastHalfHour; ++c)
                t().f1.SetTextSRC(1, row(3, d), c, QStringLiteral("X"));
        }
        press("cmdCheck");
        leaveWithWarning();
        w.reset();
    }
    void PressOnCrewRowAndLoad(int n) {
        inputtest::PressOnCrewRow(*w, n);
        ASSERT_TRUE(t().TablePageShown);
        ASSERT_EQ(t().CrewIndex, n);
    }
    // Crew Menu, the non-conformance warning closed.
    void leaveWithWarning() {
        EXPECT_TRUE(
            withModal([&] { press("cmdMenu"); },
                      [](QWidget* modal) { ASSERT_NE(qobject_cast<WarnRpt*>(modal), nullptr); }));
        ASSERT_FALSE(t().TablePageShown);
    }
    // Every result cell of the shown month against its flag; the days 10 and 11 hold values.
    void expectColoursFollowFlags(bool breaches) {
        const std::pair<int, int> pairs[] = {{col::WorkHrs, col::FlagWork14},
                                             {col::RestHrs, col::FlagRest10},
                                             {col::LeastRest24h, col::FlagAny24h},
                                             {col::Rest7Days, col::FlagRest77}};
        for (int d : {10, 11}) {
            ASSERT_FALSE(IsBlank(t().f1, row(3, d), col::WorkHrs)) << d;
            EXPECT_EQ(NumberAt(t().f1, row(3, d), col::FlagRest10) > 0, breaches) << d;
        }
        for (int d = 1; d <= 31; ++d)
            for (const auto& [column, flag] : pairs)
                EXPECT_EQ(CellFontColor(t().f1, row(3, d), column),
                          NumberAt(t().f1, row(3, d), flag) > 0 ? kVerdictRed : kResultBlack)
                    << "day " << d << " column " << column;
    }
};

TEST_F(LoadedColours, OneWithBreachesThenOneWithout) {
    open(1);
    expectColoursFollowFlags(true);
    leaveWithWarning();
    PressOnCrewRowAndLoad(2);
    expectColoursFollowFlags(false);
}

TEST_F(LoadedColours, OneWithoutThenOneWithBreaches) {
    open(2);
    expectColoursFollowFlags(false);
    press("cmdMenu");
    PressOnCrewRowAndLoad(1);
    expectColoursFollowFlags(true);
}

// The window gets its activation back only with the click on the crew list that follows the
// non-conformance warning: the row clicked stays chosen, and Enter loads that crew member.
TEST_F(LoadedColours, TheClickAfterTheWarningChoosesTheCrewMember) {
    open(1);
    leaveWithWarning();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }));
    sheet::SheetView* list = w->crewPage()->menuView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cellRect(2, 2).center());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }));
    EXPECT_EQ(w->crewPage()->menu().Row(), 2);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(t().TablePageShown);
    EXPECT_EQ(t().CrewIndex, 2);
}

} // namespace
