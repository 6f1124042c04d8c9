#include "../shell/shell_fixture.h"

#include "app/window_table.h"
#include "crew/department/crew_dept.h"
#include "crew/ship_list/ship_lb.h"
#include "crew/vessel_info/crew_info.h"
#include "lib/clock.h"
#include "sheet/book.h"
#include "sheet/view/cell_painter.h"
#include "sheet/view/sheet_view.h"
#include "shell/commands.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/ranks_book_template.h"
#include "shell/ship_load.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTimer>

namespace {

using namespace shell;
using lib::MessageScript;

class ChoiceWindows : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        addShip(2, QStringLiteral("NORDIC STAR"), QStringLiteral("Nord"));
        // The selection list: ship 2 first in the file, a row naming no ship, then ship 1.
        sheet::Book list;
        list.SetNumberSRC(1, 1, 1, 3);
        const std::tuple<const char*, const char*, double> rows[] = {
            {"NORDIC STAR", "Nord", 2}, {"GHOST", "Ghost", 7}, {"ALPHA", "Tarvo", 1}};
        int row = 3;
        for (const auto& [name, stem, number] : rows) {
            list.SetTextSRC(1, row, 2, QString::fromLatin1(name));
            list.SetTextSRC(1, row, 5, QString::fromLatin1(stem));
            list.SetNumberSRC(1, row, 6, number);
            ++row;
        }
        writeBook(list, formsPath() + "QShipList.vts");
        MessageScript boxes;
        ASSERT_EQ(startUp(), StartupResult::Ok);
        app::RegisterProgramWindows();
    }
    // Acts on the modal window of type W once it is up.
    template <typename W> static void whenShown(std::function<void(W&)> user, int tries = 200) {
        QTimer::singleShot(10, [user, tries] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<W*>(widget);
                if (window && window->isVisible()) {
                    user(*window);
                    if (window->isVisible())
                        window->close(); // a failed step must not leave the test waiting
                    return;
                }
            }
            if (tries > 0)
                whenShown<W>(user, tries - 1);
            else
                ADD_FAILURE() << "the window did not open";
        });
    }
};

TEST_F(ChoiceWindows, DepartmentChoiceReloadsTheOtherDepartment) {
    whenShown<crew::CrewDept>([](crew::CrewDept& w) {
        EXPECT_EQ(w.imgDpt(1)->toolTip(), " Select Engine Department ");
        QTest::mouseClick(w.imgDpt(1), Qt::LeftButton);
    });
    RunMenuCommand(MainMenu::File, 6, nullptr);
    EXPECT_EQ(state().CurDept, 1);
    EXPECT_EQ(state().CrewFileName, "TarvoCrewEng.vts");
    EXPECT_EQ(state().MainCaption,
              "   RURU  VURE  DADA  DEVUZ :    TARVO    ( ENGINE DEPARTMENT ) : ");
    sheet::Book selection;
    readBook(selection, calcPath() + "ShipProgID.vts");
    EXPECT_EQ(selection.NumberSRC(1, 2, 1), 1);

    // The current department only closes.
    const QByteArray before = fileBytes(calcPath() + "TBarColor.txt");
    whenShown<crew::CrewDept>(
        [](crew::CrewDept& w) { QTest::mouseClick(w.imgDpt(1), Qt::LeftButton); });
    RunToolbarCommand(8, nullptr);
    EXPECT_EQ(state().CurDept, 1);
    EXPECT_EQ(fileBytes(calcPath() + "TBarColor.txt"), before);
}

// The department chosen from the keyboard as by a click: the focus starts on the department in
// use; Alt+D and Alt+E choose, and Space or Return on the picture that has the focus.
TEST_F(ChoiceWindows, DepartmentChoiceTakesTheKeyboard) {
    struct Case {
        const char* what;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        int department; // after the window closes
    };
    const Case cases[] = {
        {"Alt+E", {{Qt::Key_E, Qt::AltModifier}}, 1},
        {"Alt+D (the one in use)", {{Qt::Key_D, Qt::AltModifier}}, 0},
        {"Tab, Space", {{Qt::Key_Tab, {}}, {Qt::Key_Space, {}}}, 1},
        {"Right, Return", {{Qt::Key_Right, {}}, {Qt::Key_Return, {}}}, 1},
        {"Return (the one in use)", {{Qt::Key_Return, {}}}, 0},
        {"Tab, Tab, Return (Close)",
         {{Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Return, {}}},
         0},
        {"Escape", {{Qt::Key_Escape, {}}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (state().CurDept != 0) {
            whenShown<crew::CrewDept>(
                [](crew::CrewDept& w) { QTest::mouseClick(w.imgDpt(0), Qt::LeftButton); });
            RunMenuCommand(MainMenu::File, 6, nullptr);
            ASSERT_EQ(state().CurDept, 0);
        }
        bool closed = false;
        whenShown<crew::CrewDept>([&](crew::CrewDept& w) {
            // The focus is the active window's: a loaded machine may show it before it is active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            ASSERT_EQ(QApplication::focusWidget(), w.imgDpt(0));
            for (const auto& [key, mods] : c.keys) {
                QTest::keyClick(QApplication::focusWidget(), key, mods);
                // A picture's Alt key presses it as the mouse would, down for a moment then up.
                if (mods & Qt::AltModifier)
                    QTest::qWait(250);
            }
            closed = !w.isVisible();
        });
        RunMenuCommand(MainMenu::File, 6, nullptr);
        EXPECT_TRUE(closed);
        EXPECT_EQ(state().CurDept, c.department);
        EXPECT_EQ(state().CrewFileName, c.department == 1 ? "TarvoCrewEng.vts" : "TarvoCrewDk.vts");
    }
}

TEST_F(ChoiceWindows, ShipListIsSortedByNameAndChoosesOnEnter) {
    whenShown<crew::ShipLB>([](crew::ShipLB& w) {
        sheet::Book& grid = w.list().f1();
        EXPECT_EQ(grid.TextSRC(1, 3, 2), "ALPHA");
        EXPECT_EQ(grid.TextSRC(1, 4, 2), "GHOST");
        EXPECT_EQ(grid.TextSRC(1, 5, 2), "NORDIC STAR");
        EXPECT_EQ(grid.MaxRow(), 17);
        // Fifteen rows and the names fill the grid: no bar and no empty band.
        EXPECT_FALSE(w.f1()->verticalScrollBar()->isVisible());
        EXPECT_EQ(w.f1()->cellRect(17, 2).bottomRight(),
                  QPoint(w.f1()->viewport()->width() - 1, w.f1()->viewport()->height() - 1));
        // The instruction line shows whole, clear of the pictures and of the list.
        const auto* note = w.findChild<QLabel*>("lblInstruction");
        ASSERT_NE(note, nullptr);
        const QRect text = note->fontMetrics().boundingRect(
            note->geometry(), Qt::AlignCenter | Qt::TextWordWrap, note->text());
        EXPECT_TRUE(note->geometry().contains(text));
        for (const QLabel* picture : w.findChildren<QLabel*>(QRegularExpression("^img1")))
            EXPECT_FALSE(picture->geometry().intersects(text))
                << picture->objectName().toStdString();
        EXPECT_FALSE(w.f1()->geometry().intersects(text));
        w.f1()->setFocus();
        grid.SetActiveCell(4, 2); // GHOST names no ship of the list: nothing happens
        QTest::keyClick(w.f1(), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        grid.SetActiveCell(5, 2);
        QTest::keyClick(w.f1(), Qt::Key_Escape); // Escape and Tab do not choose
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(w.f1(), Qt::Key_Return);
    });
    RunMenuCommand(MainMenu::File, 12, nullptr);
    EXPECT_EQ(state().CurShipNo, 2);
    EXPECT_EQ(state().CrewFileName, "NordCrewDk.vts");
    EXPECT_EQ(state().ShipName, "NORDIC STAR");
    sheet::Book selection;
    readBook(selection, calcPath() + "ShipProgID.vts");
    EXPECT_EQ(selection.NumberSRC(1, 1, 1), 2);
    // The list file itself is not sorted.
    sheet::Book list;
    readBook(list, formsPath() + "QShipList.vts");
    EXPECT_EQ(list.TextSRC(1, 3, 2), "NORDIC STAR");
}

TEST_F(ChoiceWindows, ShipListClosedWithoutAChoiceKeepsTheShip) {
    whenShown<crew::ShipLB>([](crew::ShipLB& w) { w.cmdExit()->click(); });
    RunMenuCommand(MainMenu::File, 12, nullptr);
    EXPECT_EQ(state().CurShipNo, 1);
    EXPECT_EQ(state().CrewFileName, "TarvoCrewDk.vts");
}

TEST_F(ChoiceWindows, VesselInfoStoresTheNamesAndLeavesAnUntouchedFlag) {
    whenShown<crew::CrewInfo>([](crew::CrewInfo& w) {
        sheet::Book& sheet = w.sheet().f1();
        EXPECT_EQ(sheet.TextSRC(1, 2, 2), " SHIP  NAME");
        EXPECT_EQ(sheet.NumberSRC(1, 10, 5), lib::Today().year());
        // The grid shows the whole form: no scroll bar, the instructions inside it.
        EXPECT_FALSE(w.f1()->verticalScrollBar()->isVisible());
        EXPECT_FALSE(w.f1()->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(w.f1()->viewport()->rect().contains(w.f1()->cellRect(17, 10)));
        w.f1()->setFocus();
        sheet.SetActiveCell(5, 5);
        QTest::keyClicks(w.f1(), "j");
        QTest::keyClicks(w.f1()->cellEditor(), "ohn master of a very long name indeed here");
        QTest::keyClick(w.f1()->cellEditor(), Qt::Key_Return);
        EXPECT_EQ(sheet.TextSRC(1, 5, 5), "JOHN MASTER OF A VERY LONG NAM");
        // Thirty wide letters stand inside the value cell, in the cell's own type.
        const QWidget* screen = w.f1()->viewport();
        const QFont font = sheet::cellFont(sheet.CellStyle(1, 5, 5).font, 1.0, screen);
        const QRect cells = w.f1()->cellRect(5, 5).united(w.f1()->cellRect(5, 9));
        EXPECT_LT(QFontMetricsF(font, screen).horizontalAdvance(QString(30, u'M')), cells.width());
        // The template's ship has no flag: none is chosen, and Close asks nothing of it.
        auto* flags = qobject_cast<QComboBox*>(w.f1()->objectControl(2));
        ASSERT_NE(flags, nullptr);
        EXPECT_GT(flags->count(), 1);
        EXPECT_EQ(flags->currentIndex(), -1);
        EXPECT_EQ(sheet.TextSRC(1, 4, 5), "");
        MessageScript boxes;
        w.cmdExit()->click();
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.editFlag(), 0);
    });
    ASSERT_EQ(state().ShipFlag, "");
    RunMenuCommand(MainMenu::Edit, 0, nullptr);
    EXPECT_EQ(state().MasterName, "JOHN MASTER OF A VERY LONG NAM");
    EXPECT_EQ(state().ShipFlag, "");
    sheet::Book ranks;
    readBook(ranks, calcPath() + state().CrewRanksFileName);
    EXPECT_EQ(ranks.TextSRC(1, rankscell::MasterNameRow, rankscell::MasterNameCol),
              "JOHN MASTER OF A VERY LONG NAM");
}

// The flag drop-down shows the ship's flag when the list holds it, and no choice otherwise;
// Close asks about the flag only when the user chose another one.
TEST_F(ChoiceWindows, VesselInfoAsksAboutTheFlagOnlyWhenTheUserChangedIt) {
    const struct {
        const char* stored;
        const char* choose; // nullptr: the drop-down is not touched
        const char* shown;  // the drop-down's current text, or its grey text
        const char* question;
    } cases[] = {
        {"", nullptr, "", nullptr},
        {"MALTA", nullptr, "MALTA", nullptr},
        {"ATLANTIS", nullptr, "ATLANTIS", nullptr},
        {"MALTA", "MALTA", "MALTA", nullptr},
        {"", "BAHAMAS", "", "Your vessel's Flag has been changed to BAHAMAS."},
        {"MALTA", "BAHAMAS", "MALTA", "Your vessel's Flag has been changed to BAHAMAS."},
        {"ATLANTIS", "BAHAMAS", "ATLANTIS", "Your vessel's Flag has been changed to BAHAMAS."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + (c.choose ? c.choose : "-"));
        state().ShipFlag = QString::fromLatin1(c.stored);
        whenShown<crew::CrewInfo>([&c](crew::CrewInfo& w) {
            auto* flags = qobject_cast<QComboBox*>(w.f1()->objectControl(2));
            ASSERT_NE(flags, nullptr);
            const QString shown =
                flags->currentIndex() >= 0 ? flags->currentText() : flags->placeholderText();
            EXPECT_EQ(shown, c.shown);
            EXPECT_EQ(w.sheet().f1().TextSRC(1, 4, 5), c.stored);
            if (c.choose) {
                const int index = flags->findText(c.choose);
                ASSERT_GE(index, 0);
                flags->setCurrentIndex(index);
                emit flags->activated(index);
            }
            MessageScript boxes;
            if (c.question)
                boxes.answer(lib::vbNo);
            w.cmdExit()->click();
            ASSERT_EQ(boxes.count(), c.question ? 1 : 0);
            if (c.question) {
                EXPECT_TRUE(boxes.last().text.startsWith(c.question))
                    << boxes.last().text.toStdString();
            }
            EXPECT_FALSE(w.isVisible());
        });
        RunMenuCommand(MainMenu::Edit, 0, nullptr);
        EXPECT_EQ(state().ShipFlag, c.stored);
    }
}

TEST_F(ChoiceWindows, DeletingANameIsAnEditThatIsStored) {
    state().MasterName = QStringLiteral("OLD MASTER");
    state().DataChanged = 0;
    whenShown<crew::CrewInfo>([](crew::CrewInfo& w) {
        w.f1()->setFocus();
        w.sheet().f1().SetActiveCell(5, 5);
        QTest::keyClick(w.f1(), Qt::Key_Delete);
        w.close(); // the title bar: no checks, the values are stored
    });
    RunMenuCommand(MainMenu::Edit, 0, nullptr);
    EXPECT_EQ(state().MasterName, "");
    EXPECT_EQ(state().InfoChanged, 0); // saved by the main window
    sheet::Book ranks;
    readBook(ranks, calcPath() + state().CrewRanksFileName);
    EXPECT_EQ(ranks.TextSRC(1, rankscell::MasterNameRow, rankscell::MasterNameCol), "");
}

// The signing officer's rank survives any number of saves, and each choice stores its own
// item: the drop-down's linked cell counts the items from 1, the stored index from 0.
TEST_F(ChoiceWindows, AuthorisedPersonsRankIsStoredAsChosen) {
    const struct {
        int choose; // -1: no choice, only a name is typed
        int stored;
        const char* title;
    } cases[] = {{-1, 2, "CH. OFFICER"},
                 {-1, 2, "CH. OFFICER"},
                 {1, 1, "MASTER"},
                 {6, 6, "2ND ENGINEER"},
                 {0, 0, ""},
                 {-1, 0, ""}};
    state().SignOfficerNo = 2;
    state().SignOfficerTitle = QStringLiteral("CH. OFFICER");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choose);
        whenShown<crew::CrewInfo>([&c](crew::CrewInfo& w) {
            auto* ranks = qobject_cast<QComboBox*>(w.f1()->objectControl(1));
            ASSERT_NE(ranks, nullptr);
            EXPECT_EQ(ranks->currentIndex(), state().SignOfficerNo);
            if (c.choose >= 0) {
                ranks->setCurrentIndex(c.choose);
                emit ranks->activated(c.choose);
            } else {
                w.f1()->setFocus();
                w.sheet().f1().SetActiveCell(6, 5);
                QTest::keyClicks(w.f1(), "c");
                QTest::keyClick(w.f1()->cellEditor(), Qt::Key_Return);
            }
            // The flag is not touched: nothing is asked, the rank and the names are stored.
            MessageScript boxes;
            w.cmdExit()->click();
            EXPECT_EQ(boxes.count(), 0);
        });
        RunMenuCommand(MainMenu::Edit, 0, nullptr);
        EXPECT_EQ(state().SignOfficerNo, c.stored);
        EXPECT_EQ(state().SignOfficerTitle, c.title);
        sheet::Book ranksBook;
        readBook(ranksBook, calcPath() + state().CrewRanksFileName);
        EXPECT_EQ(ranksBook.NumberSRC(1, rankscell::SignOfficerNoRow, rankscell::SignOfficerNoCol),
                  c.stored);
    }
}

// The reminder after a kept change of name or flag ends with the distributor's contact line
// when one is set, and with its last sentence when none is.
TEST_F(ChoiceWindows, AttentionBoxEndsWithTheContactLineWhenSet) {
    const QString br = "\r\n";
    const QString attention =
        "Attention:" + br +
        "The defined vessel's Flag/Name must be in line with the current vessel's Flag/Name, "
        "otherwise observations by the Authorities could be risen!" +
        br + br +
        "Please report every relevant change of the vessel's details to your distributor, so "
        "that the vessel's records and later updates of the application stay consistent.";
    const QString flagBefore = state().ShipFlag;
    const QString contact = "Kestrova Marine, info@kestrova.test, +30 210 000000";
    for (const QString& expected : {attention, attention + br + br + br + contact}) {
        QSettings("Kestrova", "Program")
            .setValue("Distributor", expected == attention ? QString() : contact);
        state().ShipFlag = flagBefore;
        whenShown<crew::CrewInfo>([&expected](crew::CrewInfo& w) {
            auto* flags = qobject_cast<QComboBox*>(w.f1()->objectControl(2));
            ASSERT_NE(flags, nullptr);
            flags->setCurrentIndex(1);
            emit flags->activated(1);                   // a flag is chosen ...
            MessageScript boxes{lib::vbYes, lib::vbOK}; // ... and kept
            w.cmdExit()->click();
            ASSERT_EQ(boxes.count(), 2);
            EXPECT_EQ(boxes.last().title, "Vessel's Flag/name update...");
            EXPECT_EQ(boxes.last().text, expected);
        });
        RunMenuCommand(MainMenu::Edit, 0, nullptr);
    }
}

TEST_F(ChoiceWindows, FixedShipLocksNameAndFlag) {
    ShipsBook().SetTextSRC(1, 3, ships::kEditable, QString());
    whenShown<crew::CrewInfo>([](crew::CrewInfo& w) {
        sheet::Book& sheet = w.sheet().f1();
        EXPECT_TRUE(sheet.isLocked(1, 2, 5));
        EXPECT_FALSE(sheet.FillModeSwitch(2));
        EXPECT_EQ(sheet.ObjectItems(2).size(), 1);
        MessageScript none;
        w.cmdExit()->click(); // closes at once
        EXPECT_FALSE(w.isVisible());
    });
    RunMenuCommand(MainMenu::Edit, 0, nullptr);
}

} // namespace
