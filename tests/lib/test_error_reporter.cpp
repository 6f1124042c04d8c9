/*
 * Checks ReportError. Each error number falls in a class that fixes its box's title, buttons, icon
 * and text, and the answer given to the box decides the value returned. Numbers of no class show
 * no box. A MessageScript queues the answers and records every box shown, so each case can check
 * both the box and the result.
 */
#include "lib/error_reporter.h"
#include "lib/messages.h"

#include <gtest/gtest.h>

using namespace lib;

namespace {

// kLineBreak is held as a QString so the expected texts can be joined with + below.
const QString br = kLineBreak;

// One table row holds the error number, the answer queued for its box, the expected title, buttons
// and icon, and the value ReportError should return.
struct BoxCase {
    int error;
    int answer; // queued answer; 0 when no box is expected
    QString title;
    int buttons;
    int icon;
    int expected;
};

} // namespace

TEST(ReportError, ShowsTheBoxOfTheClassAndReturnsTheAction) {
    // Programming, memory, internal, handle, DDE and control-array errors show an OK box with the
    // information icon and return 3. File and disk errors show abort, retry and ignore with the
    // critical icon, and the return follows the answer: abort gives 3, retry 4 and ignore 5. The
    // titles keep their doubled spaces exactly.
    const BoxCase cases[] = {
        {1, vbOK, "Programming Error !", vbOKOnly, vbInformation, 3},
        {6, vbOK, "Programming Error !", vbOKOnly, vbInformation, 3},
        {9, vbOK, "Programming Error !", vbOKOnly, vbInformation, 3},
        {13, vbOK, "Programming Error !", vbOKOnly, vbInformation, 3},
        {49, vbOK, "Programming Error !", vbOKOnly, vbInformation, 3},
        {59, vbOK, "Programming Error !", vbOKOnly, vbInformation, 3},
        {90, vbOK, "Programming Error !", vbOKOnly, vbInformation, 3},
        {94, vbOK, "Programming Error !", vbOKOnly, vbInformation, 3},
        {7, vbOK, "Out of Memory Error !", vbOKOnly, vbInformation, 3},
        {51, vbOK, "Internal System  Error !", vbOKOnly, vbInformation, 3},
        {52, vbAbort, "System File Error number 52 !", vbAbortRetryIgnore, vbCritical, 3},
        {53, vbRetry, "System File Error number 53 !", vbAbortRetryIgnore, vbCritical, 4},
        {56, vbIgnore, "System File Error number 56 !", vbAbortRetryIgnore, vbCritical, 5},
        {58, vbRetry, "System File Error number 58 !", vbAbortRetryIgnore, vbCritical, 4},
        {60, vbRetry, "System File Error number 60 !", vbAbortRetryIgnore, vbCritical, 4},
        {62, vbIgnore, "System File Error number 62 !", vbAbortRetryIgnore, vbCritical, 5},
        {66, vbAbort, "System File Error number 66 !", vbAbortRetryIgnore, vbCritical, 3},
        {69, vbRetry, "System File Error number 69 !", vbAbortRetryIgnore, vbCritical, 4},
        {70, vbIgnore, "System File Error number 70 !", vbAbortRetryIgnore, vbCritical, 5},
        {73, vbRetry, "System File Error number 73 !", vbAbortRetryIgnore, vbCritical, 4},
        {76, vbRetry, "System File Error number 76 !", vbAbortRetryIgnore, vbCritical, 4},
        {78, vbAbort, "System File Error number 78 !", vbAbortRetryIgnore, vbCritical, 3},
        {57, vbRetry, "System  Disk Error !", vbAbortRetryIgnore, vbCritical, 4},
        {68, vbIgnore, "System  Disk Error !", vbAbortRetryIgnore, vbCritical, 5},
        {71, vbAbort, "System  Disk Error !", vbAbortRetryIgnore, vbCritical, 3},
        {72, vbRetry, "System  Disk Error !", vbAbortRetryIgnore, vbCritical, 4},
        {61, vbIgnore, "System  Disk Error !", vbAbortRetryIgnore, vbCritical, 5},
        {67, vbOK, "File  Handles Error !", vbOKOnly, vbInformation, 3},
        {281, vbOK, "System  DDE Error !", vbOKOnly, vbInformation, 3},
        {297, vbOK, "System  DDE Error !", vbOKOnly, vbInformation, 3},
        {340, vbOK, "Control  Array Error !", vbOKOnly, vbInformation, 3},
        {344, vbOK, "Control  Array Error !", vbOKOnly, vbInformation, 3},
    };
    for (const BoxCase& c : cases) {
        // Each case gets a fresh script holding only its own answer, so count() proves exactly one
        // box was shown for that number.
        MessageScript script{c.answer};
        EXPECT_EQ(ReportError(c.error), c.expected) << "error " << c.error;
        ASSERT_EQ(script.count(), 1) << "error " << c.error;
        EXPECT_EQ(script.last().title, c.title) << "error " << c.error;
        EXPECT_EQ(script.last().buttons, c.buttons) << "error " << c.error;
        EXPECT_EQ(script.last().icon, c.icon) << "error " << c.error;
        // Every box, whatever its class, has its first button as the default.
        EXPECT_EQ(script.last().defaultButton, 1) << "error " << c.error;
    }
}

TEST(ReportError, NumbersOfNoClassAndTheCancelledDialogShowNothing) {
    // Numbers just outside each class, such as 8, 12, 50, 79, 280 and 345, as well as negatives
    // and zero, return 0 and show no box. 32755 also shows no box but returns 2.
    const std::pair<int, int> cases[] = {
        {0, 0},     {8, 0},     {12, 0},  {50, 0},     {79, 0},    {89, 0},
        {91, 0},    {280, 0},   {298, 0}, {339, 0},    {345, 0},   {20019, 0},
        {32754, 0}, {32756, 0}, {-1, 0},  {-32768, 0}, {32755, 2},
    };
    for (const auto& [error, expected] : cases) {
        // With no answers queued, any box would be unscripted, so a count of 0 shows that none was
        // shown.
        MessageScript script; // any box would be reported as unscripted
        EXPECT_EQ(ReportError(error), expected) << "error " << error;
        EXPECT_EQ(script.count(), 0) << "error " << error;
    }
}

TEST(ReportError, FileErrorTextIsTheDescription) {
    MessageScript script{vbRetry};
    ReportError(53);
    EXPECT_EQ(script.last().text, ErrorDescription(53));
    EXPECT_FALSE(ErrorDescription(53).isEmpty());
}

TEST(ReportError, PermissionDeniedAsksToCheckWriteProtection) {
    MessageScript script{vbAbort};
    ReportError(70);
    // Error 70 appends a write-protection hint after the description, joined by a single line
    // break.
    EXPECT_EQ(script.last().text, ErrorDescription(70) + br + "Check if Disk is Write Protected !");
}

TEST(ReportError, DiskTextsDifferUnderOneTitle) {
    // Errors 61 and 71 are both disk errors: they share one title but each has its own text.
    MessageScript script{vbAbort, vbAbort};
    ReportError(61);
    ReportError(71);
    EXPECT_EQ(script.boxes()[0].text,
              "Disk is Full !" + br + br + "Change disks or delete " + br + "unwanted files !");
    EXPECT_EQ(script.boxes()[1].text,
              "Disk Not Ready Or Unavailable !" + br + br + "Check the disk before continuing.");
    EXPECT_EQ(script.boxes()[0].title, script.boxes()[1].title);
}

TEST(ReportError, FixedTextsOfMemoryInternalAndHandleErrors) {
    MessageScript script{vbOK, vbOK, vbOK};
    ReportError(7);
    ReportError(51);
    ReportError(67);
    EXPECT_EQ(script.boxes()[0].text, "Not enough memory to complete the operation !" + br +
                                          "Save your work ! Then close any open programs and "
                                          "try again.");
    EXPECT_EQ(script.boxes()[1].text, "Report error to system Administrator...");
    EXPECT_EQ(script.boxes()[2].text, "Not enough file handles to complete the operation !" + br +
                                          "Increase the FILES = number in your Config.sys file.");
}

TEST(ReportError, ProgrammingTextNamesNumberDescriptionAndSupportPhone) {
    // The support phone is global state, so it is saved here and restored at the end, leaving
    // later cases unaffected.
    const QString savedPhone = SupportPhone();
    SetSupportPhone("555-0100");
    MessageScript script{vbOK};
    ReportError(11);
    // The text gives the number and its description, then the support phone set above, with
    // doubled breaks between the parts.
    EXPECT_EQ(script.last().text, "an unexpected error condition occured." + br + br +
                                      "Error Number:  11, " + ErrorDescription(11) + br + br +
                                      "Please write down the number and message " + br +
                                      "then call Halvenstone Software at  555-0100 " + br +
                                      "to report the error to our support personnel.");
    SetSupportPhone(savedPhone);
}

TEST(ReportError, DdeAndControlArrayTextsAreTheDescription) {
    MessageScript script{vbOK, vbOK};
    ReportError(286);
    ReportError(341);
    // For DDE and control-array errors the box text is the bare description.
    EXPECT_EQ(script.boxes()[0].text, ErrorDescription(286));
    EXPECT_EQ(script.boxes()[1].text, ErrorDescription(341));
}
