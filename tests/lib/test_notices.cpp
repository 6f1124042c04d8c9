/*
 * Checks the notice helpers built on MsgBox. ShowMessage and WarnNotNumeric show fixed exclamation
 * boxes. CheckValueRange accepts a value inside its bounds without a box and otherwise shows the
 * value and bounds in the locale's decimal separator. AskProceed asks yes or no with No as the
 * default.
 */
#include "lib/messages.h"
#include "lib/notices.h"
#include "locale_guard.h"

#include <gtest/gtest.h>

using namespace lib;

namespace {
const QString br = kLineBreak;
}

TEST(Notices, ShowMessageAndWarnNotNumeric) {
    MessageScript script{vbOK, vbOK};
    ShowMessage("Nothing to print");
    WarnNotNumeric();
    EXPECT_EQ(script.boxes()[0].title, "Message !");
    EXPECT_EQ(script.boxes()[0].text, "Nothing to print");
    EXPECT_EQ(script.boxes()[0].icon, vbExclamation);
    EXPECT_EQ(script.boxes()[0].buttons, vbOKOnly);
    EXPECT_EQ(script.boxes()[1].title, "Typed Error !");
    EXPECT_EQ(script.boxes()[1].text, "Cell Must be Numeric  ");
    EXPECT_EQ(script.boxes()[1].icon, vbExclamation);
}

TEST(Notices, CheckValueRangeAcceptsItsBoundsSilently) {
    MessageScript script;
    // Both bounds are inclusive: 0 and 5 pass in the range 0 to 5 with no box shown.
    EXPECT_TRUE(CheckValueRange("Duties No.  ( 0 - 5 ) Input", "Duties No.", 0, 0, 5, 0));
    EXPECT_TRUE(CheckValueRange("Duties No.  ( 0 - 5 ) Input", "Duties No.", 5, 0, 5, 0));
    EXPECT_TRUE(CheckValueRange("Hours", "Hours", 2.5f, 0, 24, 1));
    EXPECT_EQ(script.count(), 0);
}

TEST(Notices, CheckValueRangeRefusesWithTheRangeBox) {
    MessageScript script{vbOK, vbOK};
    EXPECT_FALSE(CheckValueRange("Duties No.  ( 0 - 5 ) Input", "Duties No.", 6, 0, 5, 0));
    EXPECT_EQ(script.last().title, "Duties No.  ( 0 - 5 ) Input");
    // The text is the title, then the value, two breaks, and the field name with the bounds; there
    // are two spaces after "between".
    EXPECT_EQ(script.last().text, "Duties No.  ( 0 - 5 ) Input Value = 6" + br + br +
                                      "Duties No. must be between  0 and 5");
    EXPECT_EQ(script.last().icon, vbExclamation);
    // With 2 decimals the bounds read 0.00 and 30.50, while the value -0.25 keeps its own digits.
    EXPECT_FALSE(CheckValueRange("Speed", "Speed", -0.25f, 0, 30.5f, 2));
    EXPECT_EQ(script.last().text,
              "Speed Value = -0.25" + br + br + "Speed must be between  0.00 and 30.50");
}

// The value refused is the one typed, not rounded to the range's decimals.
TEST(Notices, CheckValueRangeShowsTheRefusedValueAsTyped) {
    const struct {
        float value;
        int decimals;
        QString shown;
    } cases[] = {{1.5f, 0, "1.5"},     {5.25f, 0, "5.25"}, {-0.1f, 0, "-0.1"},
                 {1.125f, 1, "1.125"}, {7.0f, 2, "7.00"},  {2.1234567f, 0, "2.12346"}};
    for (const auto& c : cases) {
        MessageScript script{vbOK};
        EXPECT_FALSE(CheckValueRange("Sea / Port No.  ( 0 - 1 ) Input", "Sea / Port No.", c.value,
                                     -0.05f, 0.95f, c.decimals));
        EXPECT_TRUE(script.last().text.startsWith(
            "Sea / Port No.  ( 0 - 1 ) Input Value = " + c.shown + br))
            << script.last().text.toStdString();
    }
}

TEST(Notices, CheckValueRangeWritesTheLocaleDecimalSeparator) {
    LocaleGuard locale("de_DE");
    MessageScript script{vbOK};
    EXPECT_FALSE(CheckValueRange("Speed", "Speed", 31, 0, 30.5f, 1));
    // Under de_DE, 31 with 1 decimal reads 31,0, and the bounds read 0,0 and 30,5.
    EXPECT_EQ(script.last().text,
              "Speed Value = 31,0" + br + br + "Speed must be between  0,0 and 30,5");
}

TEST(Notices, AskProceedHasNoAsDefault) {
    // kPressEnter takes the default, No, so the first call returns false; the second call is
    // answered Yes.
    MessageScript script{MessageScript::kPressEnter, vbYes};
    EXPECT_FALSE(AskProceed("All data of the month will be cleared"));
    EXPECT_TRUE(AskProceed("Again"));
    const MessageRecord& box = script.boxes()[0];
    EXPECT_EQ(box.title, "Warn Message");
    EXPECT_EQ(box.text,
              "All data of the month will be cleared !!" + br + br + " Will you Proceed ? ");
    EXPECT_EQ(box.buttons, vbYesNo);
    EXPECT_EQ(box.icon, vbExclamation);
    EXPECT_EQ(box.defaultButton, 2);
}
