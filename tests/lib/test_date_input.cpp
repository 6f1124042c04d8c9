/*
 * Tests the two ways a typed date is checked. CheckDateInput tests a text against a day-number
 * range and warns in a message box. ReadTypedDate reads a text whole in the active locale's field
 * order, and TypedDatePattern names that order. Each case installs its locale with a LocaleGuard
 * before any call, because these functions read the program-wide locale values; the guard restores
 * the old values when the loop iteration ends. A MessageScript is given the vbOK answer in advance
 * for each expected box and records the boxes shown, so tests can check how many there were and
 * their title, text, icon and buttons.
 */
#include "lib/date_input.h"
#include "lib/dates.h"
#include "lib/messages.h"
#include "locale_guard.h"

#include <gtest/gtest.h>

using namespace lib;

namespace {

// Joins the lines of the expected box text the same way the code under test does.
const QString br = kLineBreak;
const QString kTitle = "Issue Date  Input : ";
const QString kWhat = "Issue Date ";
// Only the wording shown in the box; the limits actually checked are the day numbers passed
// separately, 730136 and 748762 in RangeBoxText.
const QString kRange = "01/01/2000 and 31/12/2050";

// accepted is CheckDateInput's result, boxShown expects exactly one box, and cleared expects both
// text and value to be emptied. In the table, a non-digit or a month outside 1–12 clears the text,
// while an impossible day or an out-of-range date keeps it.
struct InputCase {
    const char* locale;
    const char* text;
    bool accepted;
    bool boxShown;
    bool cleared;
};

} // namespace

TEST(CheckDateInput, TypedDatesAgainstARange) {
    const InputCase cases[] = {
        {"en_GB", "01/01/2000", true, false, false},
        {"en_GB", "31/12/2050", true, false, false},
        {"en_GB", "31/12/1999", false, true, false},
        {"en_GB", "3x/01/2000", false, true, true},
        {"en_GB", "01/13/2000", false, true, true},
        {"en_GB", "00/00/2000", false, true, true},
        {"en_GB", "31/04/2019", false, true, false},
        {"en_GB", "00/04/2019", false, true, false},
        {"en_GB", "29/02/2016", true, false, false},
        {"en_GB", "29/02/2019", false, true, false},
        // Fields are read in the locale's own order.
        {"en_US", "01/13/2000", true, false, false},
        {"en_US", "13/01/2000", false, true, true},
        {"de_DE", "13.01.2000", true, false, false},
        {"de_DE", "13/01/2000", false, true, true},
        {"sv_SE", "2019-02-28", true, false, false},
        {"sv_SE", "2019-02-29", false, true, false},
        {"sv_SE", "2019-13-01", false, true, true},
        {"ja_JP", "2020/02/29", true, false, false},
    };
    for (const InputCase& c : cases) {
        LocaleGuard guard(c.locale);
        // A fresh script per case, so count() starts at zero and the box check covers this row
        // alone.
        MessageScript script;
        if (c.boxShown)
            script.answer(vbOK);
        QString text = c.text;
        // The bounds are built with FormatDMY, so they are written in the current locale's order:
        // under en_US the lower bound is "01/01/2000", under sv_SE "2000-01-01".
        float value = float(DateDayNumber(text));
        const bool accepted = CheckDateInput(kTitle, kWhat, text, kRange, value,
                                             float(DateDayNumber(FormatDMY(1, 1, 2000))),
                                             float(DateDayNumber(FormatDMY(31, 12, 2050))));
        EXPECT_EQ(accepted, c.accepted) << c.locale << " " << c.text;
        EXPECT_EQ(script.count(), c.boxShown ? 1 : 0) << c.locale << " " << c.text;
        // text and value are changed in place by CheckDateInput; on a cleared case text becomes
        // empty and value 0.
        EXPECT_EQ(text, c.cleared ? QString() : QString(c.text)) << c.locale << " " << c.text;
        if (c.cleared) {
            EXPECT_EQ(value, 0.0f) << c.locale << " " << c.text;
        }
    }
}

TEST(CheckDateInput, RangeBoxText) {
    LocaleGuard guard("en_GB");
    MessageScript script{vbOK};
    QString text = "31/12/1999";
    float value = float(DateDayNumber(text));
    // 31/12/1999 falls just below 730136, the day number of 01/01/2000, so the range box is shown.
    CheckDateInput(kTitle, kWhat, text, kRange, value, 730136, 748762);
    EXPECT_EQ(script.last().title, kTitle);
    // The typed value sits between U+2068 and U+2069, the Unicode isolate marks, so it keeps its
    // own reading direction inside the message.
    EXPECT_EQ(script.last().text, "Input Value = \u206831/12/1999\u2069" + br + br +
                                      "Issue Date  must be between  " + br + kRange + br);
    EXPECT_EQ(script.last().icon, vbExclamation);
    EXPECT_EQ(script.last().buttons, vbOKOnly);
}

// A typed date is read whole, in the locale's own order, or not at all.
TEST(ReadTypedDate, WholeDatesInTheLocalesOrder) {
    // One table mixes locales so that the same text, such as "03/02/2025", is checked under
    // day-first and month-first orders.
    const struct {
        const char* locale;
        const char* text;
        QDate date; // invalid: refused
    } cases[] = {
        {"de_DE", "03.02.2025", QDate(2025, 2, 3)},
        {"de_DE", "3.2.2025", QDate(2025, 2, 3)},
        {"de_DE", " 03.02.2025 ", QDate(2025, 2, 3)},
        {"de_DE", "29.02.2024", QDate(2024, 2, 29)},
        {"de_DE", "31.02.2025", QDate()},
        {"de_DE", "29.02.2025", QDate()},
        {"de_DE", "00.02.2025", QDate()},
        {"de_DE", "03.13.2025", QDate()},
        // "/", "." and "-" part the fields in every locale.
        {"de_DE", "03/02/2025", QDate(2025, 2, 3)},
        {"de_DE", "03-02-2025", QDate(2025, 2, 3)},
        {"de_DE", "03/02.2025", QDate(2025, 2, 3)},
        {"de_DE", "03 02 2025", QDate()},
        {"de_DE", "03.02.25", QDate()},
        {"de_DE", "03.02.02025", QDate()},
        {"de_DE", "003.02.2025", QDate()},
        {"de_DE", "03.02", QDate()},
        {"de_DE", "03.02.2025.", QDate()},
        {"de_DE", "0x.02.2025", QDate()},
        {"de_DE", "03.02.2025.12.2026", QDate()},
        {"de_DE", "", QDate()},
        {"en_US", "2/3/2025", QDate(2025, 2, 3)},
        {"en_US", "02/03/2025", QDate(2025, 2, 3)},
        {"en_US", "12/15/2026", QDate(2026, 12, 15)},
        {"en_US", "15/12/2026", QDate()},
        {"en_US", "2/30/2025", QDate()},
        {"en_GB", "03/02/2025", QDate(2025, 2, 3)},
        {"en_GB", "03.02.2025", QDate(2025, 2, 3)},
        {"en_US", "12-15-2026", QDate(2026, 12, 15)},
        {"ja_JP", "2025.02.03", QDate(2025, 2, 3)},
        // A locale whose own separator is an invisible direction mark: visible marks, its
        // own Arabic-Indic digits and the date as it writes it all read.
        {"ar_EG", "25/03/2019", QDate(2019, 3, 25)},
        {"ar_EG", "25.03.2019", QDate(2019, 3, 25)},
        {"ar_EG", "25-03-2019", QDate(2019, 3, 25)},
        {"ar_EG", "5/3/2019", QDate(2019, 3, 5)},
        {"ar_EG", "\u0662\u0665/\u0660\u0663/\u0662\u0660\u0661\u0669", QDate(2019, 3, 25)},
        {"ar_EG", "\u0662\u0665\u200f/\u0663\u200f/\u0662\u0660\u0661\u0669", QDate(2019, 3, 25)},
        {"ar_EG", "\u06f2\u06f5/\u06f0\u06f3/\u06f2\u06f0\u06f1\u06f9", QDate(2019, 3, 25)},
        {"ar_EG", "03/25/2019", QDate()},
        {"ar_EG", "25032019", QDate()},
        {"ar_EG", "\u0662\u0665/\u0660\u0663/\u0661\u0669", QDate()},
        {"sv_SE", "2025-02-03", QDate(2025, 2, 3)},
        {"sv_SE", "03-02-2025", QDate()},
        // Short dates that close with marks of their own read as they are shown.
        {"sr_RS", "3.2.2025.", QDate(2025, 2, 3)},
        {"sr_RS", "03.02.2025", QDate(2025, 2, 3)},
        {"bg_BG", "3.02.2025 г.", QDate(2025, 2, 3)},
        {"bg_BG", "31.02.2025 г.", QDate()},
    };
    // fromUtf8 is needed because some cases hold Arabic-Indic digits or Cyrillic letters.
    for (const auto& c : cases) {
        LocaleGuard guard(c.locale);
        EXPECT_EQ(ReadTypedDate(QString::fromUtf8(c.text)), c.date)
            << c.locale << " '" << c.text << "'";
    }
}

// A typed date that begins with its four-digit year is year, month and day in every locale,
// in any script's digits and with any of the marks.
TEST(ReadTypedDate, AFourDigitYearFirstIsThatDateInEveryLocale) {
    const struct {
        const char* text;
        QDate date; // invalid: refused
    } cases[] = {
        {"2019-04-05", QDate(2019, 4, 5)},
        {"2019/04/05", QDate(2019, 4, 5)},
        {"2019.4.5", QDate(2019, 4, 5)},
        {" 2019-04-05 ", QDate(2019, 4, 5)},
        {"٢٠١٩-٠٤-٠٥", QDate(2019, 4, 5)},
        {"۲۰۱۹/۰۴/۰۵", QDate(2019, 4, 5)},
        {"2024-02-29", QDate(2024, 2, 29)},
        {"2019-02-29", QDate()},
        {"2019-13-05", QDate()},
        {"2019-04-005", QDate()},
        {"2019-04", QDate()},
    };
    // The same texts are expected in month-first en_US and in ar_EG as in day-first locales, so
    // the year-first reading does not depend on the locale's order.
    for (const char* locale : {"en_GB", "en_US", "de_DE", "ja_JP", "ar_EG"}) {
        LocaleGuard guard(locale);
        for (const auto& c : cases)
            EXPECT_EQ(ReadTypedDate(QString::fromUtf8(c.text)), c.date)
                << locale << " '" << c.text << "'";
    }
}

TEST(ReadTypedDate, PatternNamesTheOrder) {
    const struct {
        const char* locale;
        const char* pattern;
    } cases[] = {{"de_DE", "dd.mm.yyyy"},
                 {"en_US", "mm/dd/yyyy"},
                 {"en_GB", "dd/mm/yyyy"},
                 {"sv_SE", "yyyy-mm-dd"},
                 {"ar_EG", "dd/mm/yyyy"}};
    // The pattern uses the fixed tokens dd, mm and yyyy in the locale's order; ar_EG shows "/" in
    // place of its invisible own separator.
    for (const auto& c : cases) {
        LocaleGuard guard(c.locale);
        EXPECT_EQ(TypedDatePattern(), c.pattern) << c.locale;
    }
}
