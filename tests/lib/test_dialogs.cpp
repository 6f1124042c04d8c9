/*
 * Checks that a DialogScript answers save, open and folder dialogs in the order it was given, with
 * a cancel giving no path, and records each dialog's kind and options. A dialog with nothing
 * queued is cancelled and reported to an UnscriptedCapture.
 */
#include "lib/dialogs.h"
#include "unscripted_capture.h"

#include <gtest/gtest.h>

using namespace lib;

TEST(Dialogs, ScriptChoosesCancelsAndRecords) {
    DialogScript script;
    // Three answers are queued for the three dialogs below, in order: the save gets the first
    // path, the open is cancelled and the folder pick gets the last path.
    script.choose("/tmp/a.c01").cancel().choose("/tmp/folder");
    FileDialogOptions options;
    options.title = "Save Calc";
    options.filter = "Calc Files (*.c01)";
    options.initialFolder = "/tmp";
    EXPECT_EQ(ShowSaveFileDialog(nullptr, options), std::optional<QString>("/tmp/a.c01"));
    EXPECT_EQ(ShowOpenFileDialog(nullptr, options), std::nullopt);
    EXPECT_EQ(PickFolder(nullptr, "Folder", "/tmp"), std::optional<QString>("/tmp/folder"));
    ASSERT_EQ(script.dialogs().size(), 3u);
    EXPECT_EQ(script.dialogs()[0].kind, DialogKind::Save);
    EXPECT_EQ(script.dialogs()[0].options.filter, "Calc Files (*.c01)");
    EXPECT_EQ(script.dialogs()[1].kind, DialogKind::Open);
    EXPECT_EQ(script.dialogs()[2].kind, DialogKind::Folder);
    EXPECT_EQ(script.dialogs()[2].options.initialFolder, "/tmp");
    // Every queued answer was taken, so none is left over.
    EXPECT_EQ(script.answersLeft(), 0);
}

TEST(Dialogs, UnscriptedDialogIsCancelledAndReported) {
    UnscriptedCapture capture;
    DialogScript script;
    // No answer is queued, so the open dialog returns nullopt. It is still recorded, marked as
    // unscripted.
    EXPECT_EQ(ShowOpenFileDialog(nullptr, FileDialogOptions{"Open", {}, {}, {}, {}}), std::nullopt);
    EXPECT_EQ(capture.reports.size(), 1);
    EXPECT_FALSE(script.dialogs()[0].scripted);
}
