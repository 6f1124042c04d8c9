/*
 * Tests the two yes/no confirmation dialogs, DelRec and ExitEdit, both shown for real and answered
 * through a ConfirmScript. A real dialog runs through runModal, which queues the user's actions on
 * a timer so they run inside the dialog's own event loop; the test then reads yesPressed. Scripted
 * calls to ShowDelRec and ShowExitEdit write their answers into the shared program state, and the
 * script records each dialog's caption and lines. UnscriptedCapture collects reports of dialogs
 * met without an answer and of answers never used.
 */
#include "../lib/unscripted_capture.h"
#include "../shell/shell_fixture.h"

#include "crew/dialogs/confirm_script.h"
#include "crew/dialogs/del_rec.h"
#include "crew/dialogs/exit_edit.h"
#include "shell/program_state.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace crew;
using shell::state;

class ConfirmDialogs : public shelltest::ShellTest {};

// Runs the dialog as the user meets it: while it waits, `user` acts on it.
template <typename Dialog> void runModal(Dialog& dialog, std::function<void(Dialog&)> user) {
    // The zero delay fires only after exec starts its loop, and parenting the timer to the dialog
    // drops it if the dialog dies first; `user` must close the dialog or exec never returns.
    QTimer::singleShot(0, &dialog, [&] { user(dialog); });
    dialog.exec();
}

TEST_F(ConfirmDialogs, DelRecShowsTheCrewMemberAndAnswersWithItsButtons) {
    state().DelCrewName = QStringLiteral("SMITH  JOHN");
    // Yes (1) then No (0), each on a fresh dialog so the first answer cannot carry into the
    // second.
    for (int button : {1, 0}) {
        DelRec dialog;
        EXPECT_EQ(dialog.windowTitle(), "  Deleting Crew from Table");
        // Without the close button the title bar offers no way out but the two answer buttons.
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        const QStringList lines = {"You are about to delete Crew Name : ", "SMITH  JOHN",
                                   "If you click Yes, you won't be able to undo and this ",
                                   "Record will be deleted permantly !!  ",
                                   "Are you sure you want to Delete this Record ? "};
        // Label 1 carries the name taken from DelCrewName; the other four are fixed text.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(dialog.lblHdg(i)->text(), lines[i]);
        EXPECT_TRUE(dialog.lblHdg(1)->font().bold());
        EXPECT_TRUE(dialog.lblHdg(1)->font().italic());
        EXPECT_EQ(dialog.cmdKey(1)->text(), "&Yes");
        EXPECT_EQ(dialog.cmdKey(1)->toolTip(), "for Yes");
        EXPECT_EQ(dialog.cmdKey(0)->text(), "&No");
        EXPECT_EQ(dialog.cmdKey(0)->toolTip(), "for No");
        runModal<DelRec>(dialog,
                         [&](DelRec& d) { QTest::mouseClick(d.cmdKey(button), Qt::LeftButton); });
        EXPECT_EQ(dialog.yesPressed(), button == 1);
    }
}

TEST_F(ConfirmDialogs, OnlyTheTwoButtonsClose) {
    // Escape and the window's close are no answer: the dialog is still up afterwards.
    state().ExitEditTitle = QStringLiteral("  Exit Warn Message");
    ExitEdit dialog;
    bool stillOpen = false;
    runModal<ExitEdit>(dialog, [&](ExitEdit& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        d.close();
        // Lets any close that Escape or close() would cause take effect before visibility is read.
        QCoreApplication::processEvents();
        stillOpen = d.isVisible();
        // Only a button ends exec here; No leaves yesPressed false.
        QTest::mouseClick(d.cmdKey(0), Qt::LeftButton);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(dialog.yesPressed());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ConfirmDialogs, ExitEditShowsTheCallersCaptionAndFiveLinesInBlue) {
    state().ExitEditTitle = QStringLiteral("  Exit Warn Message");
    // Six lines are filled, but only the first five are checked against the labels.
    for (int i = 0; i < 6; ++i)
        state().ExitEditLines[std::size_t(i)] = QStringLiteral("line %1").arg(i);
    ExitEdit dialog;
    EXPECT_EQ(dialog.windowTitle(), "  Exit Warn Message");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dialog.lblHdg(i)->text(), QStringLiteral("line %1").arg(i));
        EXPECT_EQ(dialog.lblHdg(i)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(255, 255, 230));
    runModal<ExitEdit>(dialog, [](ExitEdit& d) { QTest::mouseClick(d.cmdKey(1), Qt::LeftButton); });
    EXPECT_TRUE(dialog.yesPressed());
}

TEST_F(ConfirmDialogs, ScriptAnswersRecordAndSetTheAnswerValues) {
    state().DelCrewName = QStringLiteral("DOE  JANE");
    state().ExitEditTitle = QStringLiteral("  Exit Warn Message");
    state().ExitEditLines[0] = QStringLiteral("EDIT CREW Data NOT Saved !! ");
    // Answers are used in call order, and the two dialogs map them differently: DelRec gives -1
    // for Yes and 0 for No, ExitEdit gives 0 for Yes and -1 for No.
    ConfirmScript script{Confirm::Yes, Confirm::No, Confirm::Yes, Confirm::No};
    ShowDelRec(nullptr);
    EXPECT_EQ(state().DelRecAnswer, -1);
    ShowDelRec(nullptr);
    EXPECT_EQ(state().DelRecAnswer, 0);
    ShowExitEdit(nullptr);
    EXPECT_EQ(state().ExitEditAnswer, 0);
    ShowExitEdit(nullptr);
    EXPECT_EQ(state().ExitEditAnswer, -1);
    ASSERT_EQ(script.count(), 4);
    EXPECT_EQ(script.dialogs()[0].dialog, ConfirmDialog::DelRec);
    EXPECT_EQ(script.dialogs()[0].caption, "  Deleting Crew from Table");
    EXPECT_EQ(script.dialogs()[0].lines.at(1), "DOE  JANE");
    EXPECT_EQ(script.last().dialog, ConfirmDialog::ExitEdit);
    EXPECT_EQ(script.last().lines.at(0), "EDIT CREW Data NOT Saved !! ");
    EXPECT_EQ(script.last().lines.size(), 5);
}

TEST_F(ConfirmDialogs, UnscriptedDialogsAndUnusedAnswersAreReported) {
    UnscriptedCapture capture;
    {
        ConfirmScript script;
        state().DelRecAnswer = -1;
        ShowDelRec(nullptr);
        // A dialog with no scripted answer counts as No, so DelRecAnswer goes from -1 to 0.
        EXPECT_EQ(state().DelRecAnswer, 0); // No: nothing is deleted on a missing answer
        EXPECT_FALSE(script.last().scripted);
    }
    { ConfirmScript script{Confirm::Yes}; }
    // Without any script on a screenless run the dialog is not shown and not waited for.
    ShowExitEdit(nullptr);
    EXPECT_EQ(state().ExitEditAnswer, -1);
    ASSERT_EQ(capture.reports.size(), 3);
    EXPECT_TRUE(capture.reports[0].contains("DelRec"));
    EXPECT_TRUE(capture.reports[1].contains("not used"));
    EXPECT_TRUE(capture.reports[2].contains("ExitEdit"));
}

} // namespace
