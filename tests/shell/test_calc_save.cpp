/*
 * Tests saving the crew rest calc: asking before unsaved work is left, writing the file, and
 * reacting to failed writes. Each test starts from a fresh program folder whose state holds a calc
 * folder, ship 1, the extension c01 and "SMITH" in the work book. Afterwards it checks the three
 * change flags CalcDirty, TableModified and DataChanged. Message boxes and file dialogs are
 * answered from scripts set up before the call, and a write-failure hook makes disk errors on
 * demand. TearDown switches that hook off before the base teardown runs.
 */
#include "shell_fixture.h"

#include "lib/dialogs.h"
#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "shell/calc_save.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/trap.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

namespace {

using namespace shell;
using lib::MessageScript;

class CalcSave : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        QDir().mkpath(calcPath());
        ProgramState& s = state();
        s.CalcPath = calcPath();
        s.LoadedShipNo = 1;
        s.CalcFileExt = QStringLiteral("c01");
        WorkBook().SetTextSRC(1, 1, 5, QStringLiteral("SMITH"));
    }
    void TearDown() override {
        sheet::setWriteFailureAfterBytesForTests(-1);
        ShellTest::TearDown();
    }
    // The changed state the tests start from: CalcDirty -1 with the other two flags at 1. A
    // successful save is expected to bring all three to 0.
    void markChanged() {
        state().CalcDirty = -1;
        state().TableModified = 1;
        state().DataChanged = 1;
    }
    void expectFlags(int calcDirty, int tableModified, int dataChanged) {
        EXPECT_EQ(state().CalcDirty, calcDirty);
        EXPECT_EQ(state().TableModified, tableModified);
        EXPECT_EQ(state().DataChanged, dataChanged);
    }
    // The file name SaveCalc is expected to write for the fixture's state.
    QString savedName() const { return calcPath() + QStringLiteral("SMITH_Dk_1.c01"); }
};

TEST_F(CalcSave, AskSaveCalcOnlyForAnUnsavedCalc) {
    MessageScript boxes{lib::vbYes, lib::vbNo};
    // With no change marked, AskSaveCalc returns false without showing a box, so the scripted
    // answers stay unused.
    EXPECT_FALSE(AskSaveCalc());
    EXPECT_EQ(boxes.count(), 0);

    markChanged();
    // Now each call shows a box: Yes gives true and No gives false.
    EXPECT_TRUE(AskSaveCalc());
    EXPECT_FALSE(AskSaveCalc());
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().title, "Ruru Vure Dada Devuz");
    EXPECT_EQ(shelltest::flat(boxes.last()),
              "Your current  Crew Rest Calc is not saved !!||Save it now  ?");
    EXPECT_EQ(boxes.last().buttons, lib::vbYesNo);
    EXPECT_EQ(boxes.last().defaultButton, 1);
}

TEST_F(CalcSave, SuccessfulWriteClearsTheFlags) {
    state().CalcFileName = savedName();
    markChanged();
    SaveCalc();
    expectFlags(0, 0, 0);
    sheet::Book back;
    readBook(back, savedName());
    EXPECT_EQ(back.TextSRC(1, 1, 5), "SMITH");
}

TEST_F(CalcSave, NothingToSave) {
    state().CalcFileName = savedName();
    // CalcDirty is still 0, so nothing is written even with a file name set.
    SaveCalc(); // CalcDirty 0
    EXPECT_FALSE(QFile::exists(savedName()));

    state().CalcFileName.clear();
    state().TableModified = 1;
    // With no file name, WriteCalc writes nothing and leaves TableModified at 1.
    WriteCalc();
    EXPECT_EQ(state().TableModified, 1);
    EXPECT_TRUE(QDir(calcPath()).isEmpty());
}

TEST_F(CalcSave, AlwaysWrittenWithTheShipsCalcExtension) {
    // A dot in a folder's name must not redirect the file.
    const QString folder = calcPath() + QStringLiteral("old.v2/");
    QDir().mkpath(folder);
    // The name ends in .R01 and its folder name contains a dot. Only the final suffix is replaced,
    // giving SMITH_Dk_1.c01 in that same folder and no other file.
    state().CalcFileName = folder + QStringLiteral("SMITH_Dk_1.R01");
    markChanged();
    SaveCalc();
    EXPECT_TRUE(QFile::exists(folder + "SMITH_Dk_1.c01"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"SMITH_Dk_1.c01"});
    expectFlags(0, 0, 0);
}

// The box names the file and the reason; the answer comes back to the caller.
TEST_F(CalcSave, FailedWriteKeepsTheChangesMarked) {
    state().CalcFileName = savedName();
    const struct {
        int answer;
        StepOutcome outcome;
    } cases[] = {{lib::vbAbort, StepOutcome::Left}, {lib::vbIgnore, StepOutcome::Skipped}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // A limit of 0 bytes makes the next write fail at once; the box text is expected to carry
        // the ENOSPC message.
        sheet::setWriteFailureAfterBytesForTests(0);
        markChanged();
        MessageScript boxes{c.answer};
        // Abort leaves the step (Left) and Ignore skips it (Skipped). In both cases the flags stay
        // marked and no file is left behind.
        EXPECT_EQ(SaveCalc(), c.outcome);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "System  Disk Error !");
        EXPECT_EQ(boxes.last().text,
                  "Cannot write " + savedName() + ": " +
                      QString::fromLocal8Bit(std::strerror(ENOSPC)) + lib::kLineBreak +
                      lib::kLineBreak + "Disk is Full !" + lib::kLineBreak + lib::kLineBreak +
                      "Change disks or delete " + lib::kLineBreak + "unwanted files !");
        expectFlags(-1, 1, 1);
        EXPECT_FALSE(QFile::exists(savedName()));
    }
}

TEST_F(CalcSave, TrappedStepActsOnTheAnswer) {
    struct Case {
        int errorNumber;
        std::vector<int> answers;
        StepOutcome outcome;
        int runs;  // times the step ran
        int boxes; // boxes shown
    };
    const Case cases[] = {
        {61, {lib::vbRetry}, StepOutcome::Done, 2, 1},
        {61, {lib::vbIgnore}, StepOutcome::Skipped, 1, 1},
        {61, {lib::vbAbort}, StepOutcome::Left, 1, 1},
        {53, {lib::vbRetry, lib::vbAbort}, StepOutcome::Left, 2, 2},
        // The component's own numbers have no box of the reporter: a notice tells of them.
        {sheet::err::WriteFailed, {lib::vbOK}, StepOutcome::Left, 1, 1},
        {sheet::err::BadFile, {lib::vbOK}, StepOutcome::Left, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorNumber);
        MessageScript boxes;
        for (int answer : c.answers)
            boxes.answer(answer);
        int runs = 0;
        // The step throws once per scripted answer and then succeeds. Retry after one failure
        // therefore gives two runs and Done, while Retry then Abort gives two runs, two boxes and
        // Left.
        int failuresLeft = int(c.answers.size());
        const StepOutcome outcome = TrapStep([&] {
            ++runs;
            if (failuresLeft-- > 0)
                throw sheet::Error(c.errorNumber, QStringLiteral("failed"));
        });
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(boxes.count(), c.boxes);
    }
}

TEST_F(CalcSave, WriteIntoAMissingFolderKeepsTheFlags) {
    // A folder that does not exist: the write cannot even start.
    state().CalcFileName = calcPath() + QStringLiteral("missing/SMITH_Dk_1.c01");
    markChanged();
    MessageScript boxes{lib::vbAbort};
    WriteCalc();
    ASSERT_EQ(boxes.count(), 1);
    // The write cannot start, and the box offers Abort, Retry and Ignore; answering Abort keeps
    // all three flags marked.
    EXPECT_EQ(boxes.last().buttons, lib::vbAbortRetryIgnore);
    expectFlags(-1, 1, 1);
}

TEST_F(CalcSave, SaveAsWritesTheCalcExtension) {
    markChanged();
    lib::DialogScript dialogs;
    dialogs.choose(calcPath() + QStringLiteral("JONES.R01"));
    // No file name is set yet, so SaveCalc asks through a Save dialog whose default extension is
    // R01.
    SaveCalc(); // no file name yet: asks for one
    ASSERT_EQ(dialogs.dialogs().size(), 1u);
    EXPECT_EQ(dialogs.dialogs()[0].kind, lib::DialogKind::Save);
    EXPECT_EQ(dialogs.dialogs()[0].options.title, "Save Crew Rest Data");
    EXPECT_EQ(dialogs.dialogs()[0].options.defaultExt, "R01");
    // The chosen name is kept in CalcFileName as given, but the file on disk takes the c01
    // extension.
    EXPECT_EQ(state().CalcFileName, calcPath() + "JONES.R01");
    EXPECT_TRUE(QFile::exists(calcPath() + "JONES.c01"));
    EXPECT_FALSE(QFile::exists(calcPath() + "JONES.R01"));
    expectFlags(0, 0, 0);
}

TEST_F(CalcSave, CancelledSaveAsWritesNothingAndKeepsTheChanges) {
    markChanged();
    lib::DialogScript dialogs;
    dialogs.cancel();
    // A cancelled dialog writes nothing, leaves the name empty and keeps the flags marked.
    SaveCalc();
    EXPECT_TRUE(QDir(calcPath()).isEmpty());
    EXPECT_EQ(state().CalcFileName, "");
    expectFlags(-1, 1, 1);
}

} // namespace
