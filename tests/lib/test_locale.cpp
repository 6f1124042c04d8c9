#include "lib/date_input.h"
#include "lib/dates.h"
#include "lib/locale_info.h"
#include "locale_guard.h"
#include "sheet/book.h"

#include <QDate>
#include <QList>

#include <gtest/gtest.h>

using namespace lib;

namespace {

struct LocaleCase {
    const char* name;
    const char* listSep;
    const char* decimalSep;
    int commaDecimal;
    const char* shortDateFmt;
    const char* dateSep;
    std::array<int, 3> order;
    const char* mask;
    int isUsEnglish;
};

} // namespace

TEST(Locale, ValuesFollowTheQtLocale) {
    const LocaleCase cases[] = {
        {"en_US", ",", ".", 0, "M/d/yyyy", "/", {kMonth, kDay, kYear}, "00/00/0000", 1},
        {"de_DE", ";", ",", 1, "dd.MM.yyyy", ".", {kDay, kMonth, kYear}, "00.00.0000", 0},
        {"en_GB", ",", ".", 0, "dd/MM/yyyy", "/", {kDay, kMonth, kYear}, "00/00/0000", 0},
        {"sv_SE", ";", ",", 1, "yyyy-MM-dd", "-", {kYear, kMonth, kDay}, "0000-00-00", 0},
        {"ja_JP", ",", ".", 0, "yyyy/MM/dd", "/", {kYear, kMonth, kDay}, "0000/00/00", 0},
        // Its own separator is an invisible direction mark before the "/": "/" stays alone.
        {"ar_EG", ",", "\u066b", 0, "d/M/yyyy", "/", {kDay, kMonth, kYear}, "00/00/0000", 0},
        // A format no typed date can follow falls back to the plain fields in its order.
        {"C", ",", ".", 0, "dd/MM/yyyy", "/", {kDay, kMonth, kYear}, "00/00/0000", 0},
    };
    for (const LocaleCase& c : cases) {
        const LocaleInfo info = LocaleInfoFor(QLocale(c.name));
        EXPECT_EQ(info.listSep, c.listSep) << c.name;
        EXPECT_EQ(info.decimalSep, c.decimalSep) << c.name;
        EXPECT_EQ(info.commaDecimal, c.commaDecimal) << c.name;
        EXPECT_EQ(info.shortDateFmt, c.shortDateFmt) << c.name;
        EXPECT_EQ(info.dateSep, c.dateSep) << c.name;
        EXPECT_EQ(info.dateOrder, c.order) << c.name;
        EXPECT_EQ(info.dateMask, c.mask) << c.name;
        EXPECT_EQ(info.isUsEnglish, c.isUsEnglish) << c.name;
    }
}

TEST(Locale, DateOrderFromShortFormats) {
    EXPECT_EQ(DateOrderOf("dd/MM/yyyy", "/"), (std::array<int, 3>{kDay, kMonth, kYear}));
    EXPECT_EQ(DateOrderOf("M/d/yyyy", "/"), (std::array<int, 3>{kMonth, kDay, kYear}));
    EXPECT_EQ(DateOrderOf("yyyy-MM-dd", "-"), (std::array<int, 3>{kYear, kMonth, kDay}));
    // A field of another letter counts as day in the order and is not read at all.
    EXPECT_EQ(DateFieldKinds("dd/xx/yyyy", "/"), (std::array<int, 3>{kDay, -1, kYear}));
    EXPECT_EQ(DateOrderOf("dd/xx/yyyy", "/"), (std::array<int, 3>{kDay, kDay, kYear}));
}

TEST(Locale, SettingTheLocaleGivesNewBooksTheSameRecord) {
    LocaleGuard guard("de_DE");
    const sheet::LocaleRecord record = sheet::Book::defaultLocale();
    EXPECT_EQ(record.listSeparator, u';');
    EXPECT_EQ(record.decimalSeparator, u',');
    EXPECT_EQ(record.dateSeparator, u'.');
    EXPECT_EQ(record.dateOrder, sheet::DateOrder::DayMonthYear);
    sheet::Book book;
    EXPECT_EQ(book.locale().listSeparator, u';');
    LocaleGuard us("en_US");
    EXPECT_EQ(sheet::Book::defaultLocale().dateOrder, sheet::DateOrder::MonthDayYear);
    EXPECT_EQ(sheet::Book::defaultLocale().listSeparator, u',');
}

// Every locale Qt knows shows its dates with a visible mark between day, month and year (ar_EG
// parts them with an invisible direction mark), keeps its own order, and reads back what it
// shows and what the locale itself writes, in its own digits.
TEST(Locale, EveryLocaleShowsDatesWithVisibleSeparators) {
    const QDate date(2019, 3, 25);
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(all.size(), 100);
    const auto visibleMark = [](QChar c) {
        return c.isPrint() && !c.isSpace() && !c.isLetterOrNumber() &&
               c.category() != QChar::Other_Format;
    };
    for (const QLocale& locale : all) {
        SCOPED_TRACE(locale.name().toStdString());
        LocaleGuard guard(LocaleInfoFor(locale));
        const LocaleInfo& info = Locale();
        ASSERT_EQ(info.dateSep.size(), 1);
        EXPECT_TRUE(visibleMark(info.dateSep[0])) << info.dateSep.toStdString();
        const QString shown = FormatDMY(25, 3, 2019);
        ASSERT_EQ(shown.size(), 10);
        const std::array<int, 3> starts = DateFieldStarts(shown, info.dateSep);
        EXPECT_EQ(starts[1] > 0 && starts[2] > starts[1], true) << shown.toStdString();
        EXPECT_EQ(ReadDateText(shown), date) << shown.toStdString();
        EXPECT_EQ(ReadTypedDate(shown), date) << shown.toStdString();
        EXPECT_EQ(DateTextToSerial(shown), DateSerial(2019, 3, 25)) << shown.toStdString();
        for (QChar c : info.dateMask)
            EXPECT_TRUE(c == u'0' || visibleMark(c)) << info.dateMask.toStdString();
        for (QChar c : TypedDatePattern())
            EXPECT_TRUE(c.isLetter() || visibleMark(c)) << TypedDatePattern().toStdString();
        // What the date picker shows, in the locale's own digits.
        const QString own = locale.toString(date, info.shortDateFmt);
        EXPECT_EQ(ReadTypedDate(own), date) << own.toStdString();
    }
}
