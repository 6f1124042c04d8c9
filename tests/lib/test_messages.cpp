#include "lib/messages.h"
#include "unscripted_capture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace lib;

TEST(MsgBox, ScriptAnswersAndRecordsEveryBox) {
    MessageScript script{vbNo, vbRetry};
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
    EXPECT_EQ(MsgBox("Quit ?", vbYesNo | vbDefaultButton2, "Quit"), vbNo);
    ASSERT_EQ(capture.reports.size(), 1);
    EXPECT_TRUE(capture.reports[0].contains("Quit ?"));
    EXPECT_EQ(script.unansweredCount(), 1);
    EXPECT_FALSE(script.last().scripted);
}

TEST(MsgBox, AnswerThatIsNotAButtonOfTheBoxIsReported) {
    UnscriptedCapture capture;
    MessageScript script{vbRetry};
    EXPECT_EQ(MsgBox("Note", vbOKOnly, "Message !"), vbOK);
    EXPECT_EQ(capture.reports.size(), 1);
}

TEST(MsgBox, NoScriptOnAHeadlessScreenDoesNotWait) {
    UnscriptedCapture capture;
    EXPECT_EQ(MsgBox("Headless", vbYesNo, "T"), vbYes);
    EXPECT_EQ(capture.reports.size(), 1);
}

TEST(MsgBox, NewestScriptAnswers) {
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
    EXPECT_TRUE(capture.reports[0].contains("1 queued"));
}

TEST(MsgBox, UnscriptedBoxFailsTheRunningTest) {
    EXPECT_NONFATAL_FAILURE(MsgBox("x", vbOKOnly, "Unexpected box"), "Unexpected box");
    EXPECT_NONFATAL_FAILURE({ MessageScript script{vbOK}; }, "not used");
}
