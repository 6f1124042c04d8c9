/*
 * Drives the keypad engine directly, and the Calculator window through clicks and typed keys. The
 * fixture sets the en_GB locale and installs a handler that fails the test on any message box not
 * scripted with MessageScript, so every test that expects a box scripts its answer first. Engine
 * tests check the readout string, the input mode, the pending operator and the heading after key
 * sequences, conversions and errors. Window tests check that the readout follows the locale's
 * decimal separator and that keyboard input reaches the engine whichever control has the focus.
 */
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "shell/program_state.h"
#include "tools/calculator/calculator.h"
#include "tools/calculator/calculator_engine.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using lib::MessageScript;
using tools::CalculatorEngine;
using tools::ConversionPanel;

class CalculatorTest : public ::testing::Test {
protected:
    // The window tests expect '.' as the decimal separator unless they switch the locale
    // themselves.
    void SetUp() override {
        lib::UseLocale("en_GB");
        lib::SetUnscriptedHandler(
            [](const QString& what) { ADD_FAILURE() << "unexpected: " << what.toStdString(); });
    }
    // Removes the failing handler so it does not outlast the test.
    void TearDown() override { lib::SetUnscriptedHandler({}); }
    // Presses keys written as in the keypad's captions, separated by blanks ("." the decimal).
    static void press(CalculatorEngine& calc, const QString& keys) {
        // Blanks are skipped, so the empty string presses nothing and the readout stays "0.".
        for (const QString& k : keys.split(' ', Qt::SkipEmptyParts)) {
            // Any word not matched below, such as "+", "X", "-", "/" or "=", goes to operatorKey
            // as it stands.
            if (k.size() == 1 && k[0].isDigit())
                calc.digit(k.toInt());
            else if (k == ".")
                calc.decimalKey();
            else if (k == "%")
                calc.percentKey();
            else if (k == "C")
                calc.clear();
            else if (k == "CE")
                calc.clearEntry();
            else
                calc.operatorKey(k);
        }
    }
};

TEST_F(CalculatorTest, KeySequences) {
    struct Case {
        const char* keys;
        const char* readout;
    };
    // While a number is being entered the readout keeps a trailing '.', and a finished result has
    // none: "1 2 3" shows "123." but "5 + 3 =" shows "8". In "5 0 X 1 0 % =", 10 % of 50 gives 5,
    // and the "+" form gives 5 too.
    const Case cases[] = {
        {"", "0."},
        {"1 2 3", "123."},
        {"1 . 5", "1.5"},
        {"1 . 5 C 7", "7."},
        {"-", "-0."},
        {"- 3", "-3."},
        {"- 3 + 5 =", "2"},
        {"5 + 3 =", "8"},
        {"5 + 3 = X 2 =", "16"},
        {"5 X - 3 =", "-15"},
        {"9 - 4 =", "5"},
        {"7 / 2 =", "3.5"},
        {"1 / 3 =", "0.333333333333333"},
        {"2 + 3 + 4 =", "9"}, // each operator finishes the step before it
        {"5 0 X 1 0 % =", "5"},
        {"5 0 + 1 0 % =", "5"},
        {"5 0 X 1 0 % 7 =", "7."}, // the step is full: nothing computes until C
        {"5 0 X 1 0 % 7 = + 1 =", "1."},
        {"5 0 X 1 0 % 7 = C 2 + 2 =", "4"},
        {"8 + 2 CE 3 =", "11"},
        {". 5", "0.5"},
        {"- .", "-0."},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, so no state carries from one sequence to the next.
        CalculatorEngine calc(QLatin1Char('.'));
        press(calc, QString::fromLatin1(c.keys));
        EXPECT_EQ(calc.readout(), QString::fromLatin1(c.readout)) << c.keys;
    }
}

TEST_F(CalculatorTest, InputModesAndTheHeading) {
    CalculatorEngine calc(QLatin1Char('.'));
    // A new engine shows mode "NONE", a blank pending operator and the plain heading.
    EXPECT_EQ(calc.inputMode(), "NONE");
    EXPECT_EQ(calc.pendingOp(), " ");
    EXPECT_EQ(calc.heading(), " Calculator");
    press(calc, "5 X -");
    // After "5 X -" the minus starts a negative operand and does not replace X as the pending
    // operator.
    EXPECT_EQ(calc.inputMode(), "NEG");
    EXPECT_EQ(calc.pendingOp(), "X");
    press(calc, "3");
    EXPECT_EQ(calc.inputMode(), "NUMS");
    press(calc, "%");
    EXPECT_EQ(calc.inputMode(), "Ops");
    EXPECT_EQ(calc.pendingOp(), "%");
    press(calc, "CE");
    EXPECT_EQ(calc.inputMode(), "CE");
    calc.digit(4);
    // A conversion puts its caption in the heading and leaves the engine in "NUMS", as if the
    // result had been typed.
    calc.convert(ConversionPanel::Weight, 0);
    EXPECT_EQ(calc.heading(), " MT  to  LT");
    EXPECT_EQ(calc.inputMode(), "NUMS");
}

TEST_F(CalculatorTest, DivisionByZeroKeepsTheFirstOperand) {
    CalculatorEngine calc(QLatin1Char('.'));
    // Answers the one expected box with OK.
    MessageScript boxes{lib::vbOK};
    press(calc, "8 / 0 =");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Calculator");
    EXPECT_EQ(boxes.last().text, "Can't divide by zero");
    EXPECT_EQ(boxes.last().icon, lib::vbExclamation);
    // The first operand 8 stays in the readout after the refused division.
    EXPECT_EQ(calc.readout(), "8");
}

TEST_F(CalculatorTest, AReadoutOfOnlyASignChangesNothing) {
    CalculatorEngine calc(QLatin1Char('.'));
    press(calc, "5 X -");
    // After "5 X -" the readout holds only the sign, with no digit yet.
    ASSERT_EQ(calc.readout(), "-");
    for (const char* keys : {"=", "+", "%", "-"}) {
        press(calc, keys);
        EXPECT_EQ(calc.readout(), "-") << keys;
    }
    // A conversion is ignored too while the readout is only a sign.
    calc.convert(ConversionPanel::Temp, 0);
    EXPECT_EQ(calc.readout(), "-");
    press(calc, "2 =");
    // The pending step then finishes normally: 5 X -2 gives -10.
    EXPECT_EQ(calc.readout(), "-10");
}

// Each row gives the panel, the button index, the digits typed, the caption and the readout. The
// number of decimals shown differs by conversion: 0 °C shows "32.0", 212 °F shows "100.00", 10 MT
// shows "9.84".
TEST_F(CalculatorTest, EveryConversionWithItsFormat) {
    struct Case {
        ConversionPanel panel;
        int index;
        const char* input;
        const char* caption;
        const char* shown;
    };
    const Case cases[] = {
        {ConversionPanel::Volume, 0, "5", "m3/Bbls", "31.4"},
        {ConversionPanel::Volume, 1, "2", "m3/Ft3", "70.6"},
        {ConversionPanel::Volume, 2, "10", "Bbls/m3", "1.590"},
        {ConversionPanel::Volume, 3, "2", "Bbls/Ft3", "11.2"},
        {ConversionPanel::Volume, 4, "100", "Ft3/m3", "2.832"},
        {ConversionPanel::Volume, 5, "100", "Ft3/Bbls", "17.8"},
        {ConversionPanel::Length, 0, "1", "Mtrs to Ft.inch", "3.034"},
        {ConversionPanel::Length, 1, "1", "Mtrs to Ft.dml", "3.281"},
        {ConversionPanel::Length, 2, "5.06", "Ft.inch to Mtrs", "1.676"},
        {ConversionPanel::Length, 3, "5.06", "Ft.in to Ft.dml", "5.500"},
        {ConversionPanel::Length, 4, "10", "Ft.dml to Mtrs", "3.048"},
        {ConversionPanel::Length, 5, "5.5", "Ft.dml to Ft.in", "5.060"},
        {ConversionPanel::Temp, 0, "0", "°C to °F", "32.0"},
        {ConversionPanel::Temp, 1, "212", "°F to °C", "100.00"},
        {ConversionPanel::Weight, 0, "10", "MT  to  LT", "9.84"},
        {ConversionPanel::Weight, 1, "10", "LT  to  MT", "10.16"},
        {ConversionPanel::Hydrostatics, 0, "10", "TPC  to  TPI", "24.998"},
        {ConversionPanel::Hydrostatics, 1, "10", "TPI  to  TPC", "4.000"},
        {ConversionPanel::Hydrostatics, 2, "1", "MTC  to  MTI", "8.201"},
        {ConversionPanel::Hydrostatics, 3, "10", "MTI  to  MTC", "1.220"},
        {ConversionPanel::Hydrostatics, 4, "10", "MT-m  to  LT-ft", "32.3"},
        {ConversionPanel::Hydrostatics, 5, "10", "LT-ft  to  MT-m", "3.1"},
    };
    for (const Case& c : cases) {
        CalculatorEngine calc(QLatin1Char('.'));
        // The input is typed one key at a time, with '.' through decimalKey, so it takes the same
        // path as the keypad.
        for (const QChar ch : QString::fromLatin1(c.input)) {
            if (ch == '.')
                calc.decimalKey();
            else
                calc.digit(ch.digitValue());
        }
        calc.convert(c.panel, c.index);
        EXPECT_EQ(tools::ConversionOf(c.panel, c.index).caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(calc.readout(), QString::fromLatin1(c.shown)) << c.caption;
        // The heading is the caption with one leading blank, as in " Calculator".
        EXPECT_EQ(calc.heading(), " " + QString::fromUtf8(c.caption));
    }
}

TEST_F(CalculatorTest, ConversionEdges) {
    {
        // A zero converts nothing but a temperature.
        CalculatorEngine calc(QLatin1Char('.'));
        // A zero is not converted here, and the heading stays " Calculator".
        calc.convert(ConversionPanel::Volume, 0);
        EXPECT_EQ(calc.readout(), "0.");
        EXPECT_EQ(calc.heading(), " Calculator");
    }
    {
        // A digit after a conversion joins the whole part of the converted value.
        CalculatorEngine calc(QLatin1Char('.'));
        calc.digit(5);
        calc.convert(ConversionPanel::Volume, 0);
        calc.digit(2);
        // 5 m3 shows 31.4 Bbls. The digit 2 then joins the whole part 31, so the readout is
        // "312.".
        EXPECT_EQ(calc.readout(), "312.");
    }
    // Indexes 2 and 3 read the input as feet.inches. 5.12 gives decimal inches of 0.12, which the
    // message refuses, and the engine resets to "0." in mode "NONE".
    for (int index : {2, 3}) {
        CalculatorEngine calc(QLatin1Char('.'));
        press(calc, "5 . 1 2");
        MessageScript boxes{lib::vbOK};
        calc.convert(ConversionPanel::Length, index);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Calculator");
        EXPECT_EQ(boxes.last().text, "Decimal Inches MUST BE Less than  0.12\r\nRetype New Value");
        EXPECT_EQ(calc.readout(), "0.");
        EXPECT_EQ(calc.inputMode(), "NONE");
    }
    // -2.5 rounds to -2.0, not away from zero.
    EXPECT_FLOAT_EQ(tools::RoundTo(-2.5f, 0), -2.0f);
    // 2.9999 feet comes out as 3.0 in feet.inches and not as 2.12.
    EXPECT_FLOAT_EQ(tools::FeetToFeetInches(2.9999f), 3.0f);
    // -5.06, read as 5 feet 6 inches, gives -5.5 feet with the sign kept.
    EXPECT_FLOAT_EQ(tools::FeetInchesToFeet(-5.06f), -5.5f);
}

TEST_F(CalculatorTest, WindowUsesTheLocalesDecimalSeparator) {
    // de_DE writes decimals with a comma, so both the readout and the decimal key show ','.
    lib::UseLocale("de_DE");
    tools::Calculator window;
    window.show();
    auto* readout = window.findChild<QLabel*>("Readout");
    EXPECT_EQ(readout->text(), "0,");
    EXPECT_EQ(window.findChild<QPushButton*>("Decimals")->text(), ",");
    for (const char* key : {"Number1", "Decimals", "Number5", "Operator2", "Number4", "Operator4"})
        QTest::mouseClick(window.findChild<QPushButton*>(key), Qt::LeftButton);
    // 1,5 entered with the comma key, then operator 2 with 4 and operator 4, gives 6.
    EXPECT_EQ(readout->text(), "6");
    QTest::mouseClick(window.findChild<QPushButton*>("cmdTemp0"), Qt::LeftButton);
    // 6 °C converts to 6 × 1.8 + 32 = 42.8 °F, shown with the locale's comma.
    EXPECT_EQ(readout->text(), "42,8");
    EXPECT_EQ(window.findChild<QLabel*>("lblHdg0")->text(), QString::fromUtf8(" °C to °F"));
    EXPECT_EQ(window.findChild<QPushButton*>("cmdVol2")->toolTip(), "Click to Convert Bbls/m3");
}

// The keyboard as on a desktop calculator, typed to whatever has the focus in the window: the
// window itself or a key reached by Tab. Written as typed: <Ret>, <BS>, <Esc> for those keys.
TEST_F(CalculatorTest, TypedKeysWorkTheKeypad) {
    struct Case {
        const char* typed;
        const char* readout;
    };
    // <Ret> and '=' both finish a step, and 'x' works like '*'. A typed ',' is a decimal even in
    // en_GB (1.5+1,5 gives 3). BS removes the last key typed, down to "0.", but leaves a finished
    // result ("5+3=<BS>" stays 8). Esc clears the whole calculation.
    const Case cases[] = {
        {"12+3<Ret>", "15"},
        {"12+3=", "15"},
        {"7*6<Ret>", "42"},
        {"7x6=", "42"},
        {"9/4=", "2.25"},
        {"10-12<Ret>", "-2"},
        {"1.5+1,5=", "3"},
        {"50*10%=", "5"},
        {"123<BS>", "12."},
        {"123<BS><BS><BS>", "0."},
        {"123<BS><BS><BS>4", "4."},
        {"1.25<BS>", "1.2"},
        {"1.5<BS><BS>7", "17."},
        {".<BS>3", "3."},
        {"5+3<BS>4=", "9"},
        {"5+3=<BS>", "8"},
        {"12+3<Esc>", "0."},
        {"12+3<Esc>4+4=", "8"},
        {"-3*2=", "-6"},
    };
    // Each case runs twice: once typed to the window as it opens, and once after Tab has moved the
    // focus onto a keypad button.
    for (const bool onAKey : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(onAKey ? "a key has the focus: " : "") + c.typed);
            tools::Calculator window;
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            if (onAKey) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                // Makes sure the second round really types to a button and not to the window.
                ASSERT_NE(qobject_cast<QPushButton*>(QApplication::focusWidget()), nullptr);
            }
            const QString typed = QString::fromLatin1(c.typed);
            for (int i = 0; i < typed.size(); ++i) {
                QWidget* focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                // A '<' counts as a named key only if a '>' follows it. Any other character is
                // typed as its Latin-1 key.
                const int close = typed.indexOf(u'>', i);
                if (typed[i] == u'<' && close > i) {
                    const QString name = typed.mid(i + 1, close - i - 1);
                    QTest::keyClick(focus, name == "Ret"  ? Qt::Key_Return
                                           : name == "BS" ? Qt::Key_Backspace
                                                          : Qt::Key_Escape);
                    // Jumps to the '>', and the loop's ++i then moves past it.
                    i = close;
                } else {
                    QTest::keyClick(focus, typed[i].toLatin1());
                }
            }
            EXPECT_EQ(window.engine().readout(), QString::fromLatin1(c.readout));
            // The engine and the label it drives must show the same text.
            EXPECT_EQ(window.findChild<QLabel*>("Readout")->text(), QString::fromLatin1(c.readout));
            EXPECT_TRUE(window.isVisible()); // Escape clears; it does not close
        }
    }
}

// The key that has the focus takes Space as a click; Return still gives the result; Alt+C closes.
TEST_F(CalculatorTest, SpacePressesTheFocusedKeyReturnGivesTheResult) {
    tools::Calculator window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* seven = window.findChild<QPushButton*>("Number7");
    auto* plus = window.findChild<QPushButton*>("Operator1");
    seven->setFocus();
    // Space clicks the focused key: 7, then "+".
    QTest::keyClick(seven, Qt::Key_Space);
    plus->setFocus();
    QTest::keyClick(plus, Qt::Key_Space);
    QTest::keyClick(plus, Qt::Key_5);
    // Return gives the result 7 + 5 = 12 even though "+" has the focus.
    QTest::keyClick(plus, Qt::Key_Return);
    EXPECT_EQ(window.engine().readout(), "12");
    QTest::keyClick(plus, Qt::Key_C, Qt::AltModifier);
    // Gives the event loop 250 ms before the window's visibility is checked.
    QTest::qWait(250);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
