/*
 * Tests the date helpers. Some cases format and parse day, month and year texts in the active
 * locale's order. Others cover two numberings: DateSerial, which counts from 30 December 1899, and
 * DateDayNumber, which has its own leap rule. The rest cover month lengths, rewriting stored
 * texts, and reading texts whose order is unknown or whose month is spelled out. Locale-dependent
 * cases install a LocaleGuard. The month-name and readings tests also switch QLocale::setDefault,
 * which is process-wide, and put the previous default back at the end.
 */
#include "lib/dates.h"
#include "locale_guard.h"

#include <gtest/gtest.h>

using namespace lib;

namespace {

// The same two dates written in each locale's own order and separator, used both to format and to
// parse.
struct DateCase {
    const char* locale;
    const char* march5;      // 5 March 2019 as a date text
    const char* newYear2000; // 1 January 2000
};

// Covers month-first, day-first and year-first orders and the separators "/", "." and "-".
const DateCase kLocales[] = {
    {"en_US", "03/05/2019", "01/01/2000"}, {"de_DE", "05.03.2019", "01.01.2000"},
    {"en_GB", "05/03/2019", "01/01/2000"}, {"sv_SE", "2019-03-05", "2000-01-01"},
    {"ja_JP", "2019/03/05", "2000/01/01"},
};

} // namespace

TEST(Dates, TextsFollowTheLocaleOrderBothWays) {
    for (const DateCase& c : kLocales) {
        LocaleGuard guard(c.locale);
        EXPECT_EQ(FormatDMY(5, 3, 2019), c.march5) << c.locale;
        int day = 0, month = 0, year = 0;
        // ParseDateText writes its results through the three reference arguments.
        ParseDateText(c.march5, day, month, year);
        EXPECT_EQ(day, 5) << c.locale;
        EXPECT_EQ(month, 3) << c.locale;
        EXPECT_EQ(year, 2019) << c.locale;
        // 36526 is 1 January 2000 counted from 30 December 1899; FormatDateValue ignores the .75
        // fraction and gives the same day.
        EXPECT_EQ(DateTextToSerial(c.newYear2000), 36526) << c.locale;
        EXPECT_EQ(FormatDateValue(36526.75), c.newYear2000) << c.locale;
        EXPECT_EQ(BuildDateFormats(QDate(2019, 3, 5)), c.march5) << c.locale;
    }
}

TEST(Dates, MissingPartsAndWrongLengths) {
    LocaleGuard guard("en_GB");
    // A zero or negative part gives an empty text instead of a date.
    EXPECT_EQ(FormatDMY(0, 3, 2019), "");
    EXPECT_EQ(FormatDMY(5, -1, 2019), "");
    EXPECT_EQ(FormatDMY(5, 3, 0), "");
    EXPECT_EQ(FormatDateValue(0), "");
    EXPECT_EQ(FormatDateValue(-3), "");
    // The outputs start non-zero to show that ParseDateText leaves them untouched when a field has
    // the wrong length, such as the one-digit day here.
    int day = 7, month = 8, year = 9;
    ParseDateText("5/03/2019", day, month, year);
    EXPECT_EQ(day, 7);
    EXPECT_EQ(month, 8);
    EXPECT_EQ(year, 9);
    // DateTextToSerial returns 0 for a one-digit field, an impossible day, non-digits and empty
    // text alike.
    EXPECT_EQ(DateTextToSerial("1/1/2000"), 0);
    EXPECT_EQ(DateTextToSerial("31/02/2019"), 0);
    EXPECT_EQ(DateTextToSerial("ab/cd/efgh"), 0);
    EXPECT_EQ(DateTextToSerial(""), 0);
}

TEST(Dates, SerialsCountFromTheEndOf1899) {
    EXPECT_EQ(DateSerial(1899, 12, 30), 0);
    EXPECT_EQ(DateSerial(2000, 1, 1), 36526);
    // An impossible date gives 0, the same value as 30 December 1899.
    EXPECT_EQ(DateSerial(2019, 2, 29), 0);
    EXPECT_EQ(DateOfSerial(36526), QDate(2000, 1, 1));
}

TEST(Dates, BuildDateFormatsRebuildsTheMask) {
    LocaleInfo info = LocaleInfoFor(QLocale("sv_SE"));
    // The mask is spoiled first, so the last check shows that BuildDateFormats rebuilds dateMask
    // from the format, with each digit turned into 0.
    info.dateMask = "wrong";
    LocaleGuard guard(info);
    EXPECT_EQ(BuildDateFormats(QDate(2024, 12, 31)), "2024-12-31");
    EXPECT_EQ(Locale().dateMask, "0000-00-00");
}

// Day numbers differ from the calendar: 31/12/1999 to 01/01/2000 is 2 apart, and 29/02/2000 gets
// the same number as 01/03/2000.
TEST(Dates, DayNumbersUseTheirOwnLeapRule) {
    LocaleGuard guard("en_GB");
    EXPECT_EQ(DateDayNumber("01/01/2000"), 730136);
    EXPECT_EQ(DateDayNumber("31/12/2050"), 748762);
    EXPECT_EQ(DateDayNumber("01/01/2000") - DateDayNumber("31/12/1999"), 2);
    EXPECT_EQ(DateDayNumber("29/02/2000"), DateDayNumber("01/03/2000"));
    EXPECT_EQ(DateDayNumber("1/1/2000"), 0);
    // The second guard is nested; the two are destroyed in reverse order, so yearFirst restores
    // en_GB and then guard restores the locale held before the test.
    LocaleGuard yearFirst("sv_SE");
    EXPECT_EQ(DateDayNumber("2000-01-01"), 730136);
}

TEST(Dates, DaysInMonth) {
    // Each entry is year, month and expected day count. Months outside 1–12 give 0, and February
    // 2100 is expected to have 29 days, as 2000 and 2024 do.
    const std::array<int, 3> cases[] = {
        {2000, 2, 29}, {2100, 2, 29},  {2019, 2, 28}, {2024, 2, 29}, {2019, 1, 31},
        {2019, 4, 30}, {2019, 12, 31}, {2019, 13, 0}, {2019, 0, 0},  {2019, -1, 0},
    };
    for (const auto& [year, month, days] : cases)
        EXPECT_EQ(GetDaysInMonth(year, month), days) << year << "-" << month;
}

// BuildDateFormats on a text pads single digits and accepts a year-first ISO text. It returns an
// empty text for an impossible day, a two-digit year or a non-date.
TEST(Dates, StoredTextsRewrittenAsDateTexts) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"en_GB", "5/3/2019", "05/03/2019"},
        {"en_GB", "05/03/2019", "05/03/2019"},
        {"en_GB", "2019-03-05", "05/03/2019"},
        {"en_GB", "31/02/2019", ""},
        {"en_GB", "5/3/19", ""},
        {"en_GB", "hello", ""},
        {"en_US", "3/5/2019", "03/05/2019"},
        {"de_DE", "5.3.2019", "05.03.2019"},
        {"sv_SE", "2019-3-5", "2019-03-05"},
        {"ja_JP", "2019/03/05", "2019/03/05"},
    };
    for (const auto& [locale, text, expected] : cases) {
        LocaleGuard guard(locale);
        EXPECT_EQ(BuildDateFormats(QString(text)), expected) << locale << " " << text;
    }
}

// Day dates that books written under ar_EG hold with direction marks show "/" instead.
TEST(Dates, StoredDatesShowVisibleSeparators) {
    // U+200F is the right-to-left mark; each one becomes "/", and texts without it come back
    // unchanged.
    EXPECT_EQ(WithVisibleSeparators(QString::fromUtf8("01\u200f11\u200f2026")), "01/11/2026");
    EXPECT_EQ(WithVisibleSeparators("01.11.2026"), "01.11.2026");
}

// A stored text is read whatever order wrote it only when it can mean one date alone; two
// computers of opposite orders read the same date from it, or none.
TEST(Dates, OnlyTextsThatMeanOneDateAreReadWhateverTheOrder) {
    // "12/11/2018" could be 12 November or 11 December, so it is refused. "25/03/2019" is read
    // because 25 cannot be a month. "5-5-2019" is read because both orders give the same day.
    const struct {
        const char* text;
        QDate date; // invalid: not read
    } cases[] = {
        {"12/11/2018", QDate()},
        {"05/04/2019", QDate()},
        {"1/2/2021", QDate()},
        {"25/03/2019", QDate(2019, 3, 25)},
        {"03/25/2019", QDate(2019, 3, 25)},
        {"25.03.2019", QDate(2019, 3, 25)},
        {"5-5-2019", QDate(2019, 5, 5)},
        {"2019-04-05", QDate(2019, 4, 5)},
        {"2019/4/5", QDate(2019, 4, 5)},
        {"05-Apr-2019", QDate(2019, 4, 5)},
        {"April 5, 2019", QDate(2019, 4, 5)},
        {"5 sept 2019", QDate(2019, 9, 5)},
        {"\u0662\u0665\u200f/\u0663\u200f/\u0662\u0660\u0661\u0669", QDate(2019, 3, 25)},
        {"31/02/2019", QDate()},
        {"13/13/2019", QDate()},
        {"25/03/19", QDate()},
        {"Apr 2019", QDate()},
        {"Ap 5 2019", QDate()},
        {"", QDate()},
    };
    // The same results are expected under en_GB and en_US, so the program locale's order plays no
    // part.
    for (const char* locale : {"en_GB", "en_US"}) {
        LocaleGuard guard(locale);
        for (const auto& c : cases)
            EXPECT_EQ(ReadUnambiguousDate(QString::fromUtf8(c.text)), c.date)
                << locale << " '" << c.text << "'";
    }
}

// A month in letters is read in English, French, German and this computer's language, whole,
// short, or begun with three letters or more, only when the letters name one month: "jui"
// begins both juin and juillet, "ma" both March and May.
TEST(Dates, MonthNamesAreReadOnlyWhenTheyNameOneMonth) {
    // The default is saved because setDefault changes it for the whole process; EXPECT failures do
    // not return, so the restore below always runs.
    const QLocale own = QLocale();
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); // this computer's language
    const struct {
        const char* text;
        QDate date; // invalid: not read
    } cases[] = {
        // English
        {"5 March 2019", QDate(2019, 3, 5)},
        {"5 mar 2019", QDate(2019, 3, 5)},
        {"May 5, 2019", QDate(2019, 5, 5)},
        {"5 Sept. 2019", QDate(2019, 9, 5)},
        {"5 DECEMBER 2019", QDate(2019, 12, 5)},
        {"5 Decembers 2019", QDate()},
        // French
        {"5 juin 2019", QDate(2019, 6, 5)},
        {"5 juillet 2019", QDate(2019, 7, 5)},
        {"5 juil. 2019", QDate(2019, 7, 5)},
        {"5 jui 2019", QDate()},
        {"5 févr. 2019", QDate(2019, 2, 5)},
        {"5 fevrier 2019", QDate(2019, 2, 5)},
        {"5 août 2019", QDate(2019, 8, 5)},
        {"5 aou 2019", QDate(2019, 8, 5)},
        {"5 avr 2019", QDate(2019, 4, 5)},
        {"5 déc. 2019", QDate(2019, 12, 5)},
        {"5 Decembre 2019", QDate(2019, 12, 5)},
        // German
        {"5. März 2019", QDate(2019, 3, 5)},
        {"5. Marz 2019", QDate(2019, 3, 5)},
        {"5. Mai 2019", QDate(2019, 5, 5)},
        {"5. Juni 2019", QDate(2019, 6, 5)},
        {"5. Juli 2019", QDate(2019, 7, 5)},
        {"5. Okt. 2019", QDate(2019, 10, 5)},
        {"5. Dez 2019", QDate(2019, 12, 5)},
        // This computer's language
        {"5 agosto 2019", QDate(2019, 8, 5)},
        {"5 ene 2019", QDate(2019, 1, 5)},
        {"5 de marzo de 2019", QDate()}, // more than three parts
        // Beginnings too short, or shared by two months
        {"5 ju 2019", QDate()},
        {"5 ma 2019", QDate()},
        {"5 j 2019", QDate()},
        {"5 juix 2019", QDate()},
    };
    for (const char* locale : {"en_GB", "en_US", "de_DE", "fr_FR"}) {
        LocaleGuard guard(locale);
        for (const auto& c : cases)
            EXPECT_EQ(ReadUnambiguousDate(QString::fromUtf8(c.text)), c.date)
                << locale << " '" << c.text << "'";
    }
    // With the C default the Spanish name is no longer read, and DateReadings lists both dates
    // that "jui" could mean, June before July.
    QLocale::setDefault(QLocale::c());
    EXPECT_FALSE(ReadUnambiguousDate("5 agosto 2019").isValid());
    EXPECT_EQ(DateReadings("5 jui 2019"), (QList<QDate>{QDate(2019, 6, 5), QDate(2019, 7, 5)}));
    QLocale::setDefault(own);
}

// The dates a kept text could mean, as a notice names them: day before month first.
TEST(Dates, TheReadingsOfAStoredTextAreNamed) {
    // The default is saved and restored at the end, as the long date forms below depend on it.
    const QLocale own = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Readings are joined with "  or  ", with the day-before-month reading first. A single reading
    // stands alone, and a two-digit year or a non-date gives an empty text.
    EXPECT_EQ(DateReadingsText("12/11/2025"), "12 November 2025  or  11 December 2025");
    EXPECT_EQ(DateReadingsText("25/03/2019"), "25 March 2019");
    EXPECT_EQ(DateReadingsText("12/11/25"), "");
    EXPECT_EQ(DateReadingsText("unknown"), "");
    // In this computer's long date form, its order and words, without the weekday.
    const std::pair<QLocale, const char*> forms[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "April 3, 2024  or  March 4, 2024"},
        {QLocale(QLocale::German, QLocale::Germany), "3. April 2024  or  4. März 2024"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "2024年4月3日  or  2024年3月4日"},
    };
    for (const auto& [locale, text] : forms) {
        QLocale::setDefault(locale);
        // In every form the day-first reading, 3 April, comes before 4 March.
        EXPECT_EQ(DateReadingsText("03/04/2024"), QString::fromUtf8(text)) << text;
    }
    QLocale::setDefault(own);
}
