/*
 * Checks MsgBox against a MessageScript: queued answers come back in order, and every box is
 * recorded with its text, title, button set, icon and default button. kPressEnter picks the
 * default button. A box with no answer, an answer that is not one of its buttons, or answers left
 * unused are reported to an UnscriptedCapture, or fail the running test when none exists.
 * MakeMsgBox is also checked for being wide enough to show its whole title.
 */
#include "lib/box_title.h"
#include "lib/messages.h"
#include "unscripted_capture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace lib;

TEST(MsgBox, ScriptAnswersAndRecordsEveryBox) {
    MessageScript script{vbNo, vbRetry};
    // The flags are split apart: vbYesNo | vbQuestion | vbDefaultButton2 is recorded as buttons
    // vbYesNo, icon vbQuestion and default 2.
    EXPECT_EQ(MsgBox("Sure ?", vbYesNo | vbQuestion | vbDefaultButton2, "Ask"), vbNo);
    EXPECT_EQ(MsgBox("Failed", vbAbortRetryIgnore | vbCritical, "Disk"), vbRetry);
    ASSERT_EQ(script.count(), 2);
    const MessageRecord& first = script.boxes()[0];
    EXPECT_EQ(first.title, "Ask");
    EXPECT_EQ(first.text, "Sure ?");
    EXPECT_EQ(first.buttons, vbYesNo);
    EXPECT_EQ(first.icon, vbQuestion);
    EXPECT_EQ(first.defaultButton, 2);
    EXPECT_TRUE(first.scripted);
    EXPECT_EQ(script.last().icon, vbCritical);
    EXPECT_EQ(script.answersLeft(), 0);
    EXPECT_EQ(script.unansweredCount(), 0);
}

TEST(MsgBox, PressEnterGivesTheDefaultButton) {
    struct Case {
        int flags;
        int expected;
    };
    // With no default flag the first button is taken, so vbRetryCancel gives vbRetry.
    // vbDefaultButton3 on yes, no and cancel gives vbCancel.
    const Case cases[] = {
        {vbOKOnly, vbOK},
        {vbYesNo, vbYes},
        {vbYesNo | vbDefaultButton2, vbNo},
        {vbYesNoCancel | vbDefaultButton3, vbCancel},
        {vbAbortRetryIgnore | vbDefaultButton2, vbRetry},
        {vbRetryCancel, vbRetry},
        {vbOKCancel | vbDefaultButton2, vbCancel},
    };
    for (const Case& c : cases) {
        MessageScript script{MessageScript::kPressEnter};
        EXPECT_EQ(MsgBox("text", c.flags, "title"), c.expected) << "flags " << c.flags;
    }
}

TEST(MsgBox, UnscriptedBoxIsReportedAndGetsTheDefault) {
    UnscriptedCapture capture;
    MessageScript script;
    // Nothing is queued, so the default button, the second one (vbNo), is returned and the box is
    // counted as unanswered.
    EXPECT_EQ(MsgBox("Quit ?", vbYesNo | vbDefaultButton2, "Quit"), vbNo);
    ASSERT_EQ(capture.reports.size(), 1);
    EXPECT_TRUE(capture.reports[0].contains("Quit ?"));
    EXPECT_EQ(script.unansweredCount(), 1);
    EXPECT_FALSE(script.last().scripted);
}

TEST(MsgBox, AnswerThatIsNotAButtonOfTheBoxIsReported) {
    UnscriptedCapture capture;
    MessageScript script{vbRetry};
    // vbRetry is not a button of an OK-only box, so the box gets vbOK and one report is made.
    EXPECT_EQ(MsgBox("Note", vbOKOnly, "Message !"), vbOK);
    EXPECT_EQ(capture.reports.size(), 1);
}

TEST(MsgBox, NoScriptOnAHeadlessScreenDoesNotWait) {
    UnscriptedCapture capture;
    // Even with no script at all, MsgBox returns the first button instead of waiting, and reports
    // the box.
    EXPECT_EQ(MsgBox("Headless", vbYesNo, "T"), vbYes);
    EXPECT_EQ(capture.reports.size(), 1);
}

TEST(MsgBox, NewestScriptAnswers) {
    // Scripts nest: the inner one answers while it lives, then the outer one answers again. Only
    // the box the outer script answered counts in it.
    MessageScript outer{vbYes};
    {
        MessageScript inner{vbNo};
        EXPECT_EQ(MsgBox("a", vbYesNo, "t"), vbNo);
    }
    EXPECT_EQ(MsgBox("b", vbYesNo, "t"), vbYes);
    EXPECT_EQ(outer.count(), 1);
}

TEST(MsgBox, AnswersLeftUnusedAreReported) {
    UnscriptedCapture capture;
    {
        MessageScript script{vbYes, vbNo};
        MsgBox("only one", vbYesNo, "t");
    }
    ASSERT_EQ(capture.reports.size(), 1);
    // Destroying the script reports the one answer still queued.
    EXPECT_TRUE(capture.reports[0].contains("1 queued"));
}

TEST(MsgBox, UnscriptedBoxFailsTheRunningTest) {
    // With no UnscriptedCapture, an unscripted box and an unused answer each become a non-fatal
    // gtest failure carrying the given text.
    EXPECT_NONFATAL_FAILURE(MsgBox("x", vbOKOnly, "Unexpected box"), "Unexpected box");
    EXPECT_NONFATAL_FAILURE({ MessageScript script{vbOK}; }, "not used");
}

// A box is never narrower than its whole title in the frame's bold type with the frame's icon
// and buttons beside it, whatever its text; a long text still widens it.
TEST(MsgBox, ShowsItsWholeTitle) {
    struct Case {
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"Save Warn Message", "Save Current Crew Data \r\nCrew Data will be Saved !!\r\n\r\nWill "
                              "you Save ? "},
        {"Exit Warn Message", "Quit ?"},
        {"Zip Folder Files", "OK"},
        {"Crew Data not Completed", "BAKER  Crew Data\r\nNOT Completed !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::unique_ptr<QMessageBox> box =
            MakeMsgBox(c.text, vbYesNo | vbExclamation, c.title);
        box->show();
        QApplication::processEvents();
        EXPECT_EQ(box->windowTitle(), c.title);
        // WidthForWholeTitle is the floor for the box's width. The next check requires that floor
        // to exceed the bold title text by more than 100 pixels, leaving room for the icon and
        // buttons.
        EXPECT_GE(box->width(), WidthForWholeTitle(c.title));
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        EXPECT_GT(WidthForWholeTitle(c.title), QFontMetrics(bold).horizontalAdvance(c.title) + 100);
        box->hide();
    }
    const std::unique_ptr<QMessageBox> wide =
        MakeMsgBox(QString(60, u'W'), vbOKOnly, QStringLiteral("Note"));
    wide->show();
    QApplication::processEvents();
    // A 60-character text pushes the box beyond the title floor.
    EXPECT_GT(wide->width(), WidthForWholeTitle("Note"));
}
