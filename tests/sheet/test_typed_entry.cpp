/*
 * Checks how typed cell text becomes a stored value: typedEntryValue turns a string under a locale
 * into an empty, number or text value, and editTextOf gives the editor text whose re-entry yields
 * the same value again. The table test runs each case under a dot or a comma decimal locale and
 * compares only the field that the expected kind uses.
 */
#include "sheet/view/typed_entry.h"

#include <gtest/gtest.h>

using sheet::LocaleRecord;
using sheet::Value;
using sheet::ValueKind;

namespace {

// A default-constructed record; the cases rely on it reading a dot as the decimal separator, since
// "12.5" enters a number with it.
LocaleRecord dotLocale() {
    return LocaleRecord{};
}
// Besides the comma decimal separator this locale switches the list separator to a semicolon.
LocaleRecord commaLocale() {
    LocaleRecord l;
    l.decimalSeparator = u',';
    l.listSeparator = u';';
    return l;
}

// One typing case: the typed text, whether the comma locale applies, the expected kind, and the
// number or text that kind carries; the unused field stays 0 or empty.
struct EntryCase {
    const char* typed;
    bool comma;
    ValueKind kind;
    double number;
    const char* text;
};

TEST(TypedEntry, WhatTypingEnters) {
    // A leading apostrophe forces text and is dropped once ("''x" keeps one), a lone apostrophe
    // enters nothing, a leading equals sign stays plain text, and incomplete or out-of-range
    // numbers such as "1e" and "1e999" fall back to text.
    const EntryCase cases[] = {
        {"12", false, ValueKind::Number, 12, ""},
        {"12.5", false, ValueKind::Number, 12.5, ""},
        {"-0.25", false, ValueKind::Number, -0.25, ""},
        {"+3", false, ValueKind::Number, 3, ""},
        {".5", false, ValueKind::Number, 0.5, ""},
        {"1e3", false, ValueKind::Number, 1000, ""},
        {" 7 ", false, ValueKind::Number, 7, ""},
        {"12,5", false, ValueKind::Text, 0, "12,5"},
        {"12,5", true, ValueKind::Number, 12.5, ""},
        {"12.5", true, ValueKind::Text, 0, "12.5"},
        {"1.2.3", false, ValueKind::Text, 0, "1.2.3"},
        {"'12", false, ValueKind::Text, 0, "12"},
        {"''x", false, ValueKind::Text, 0, "'x"},
        {"'", false, ValueKind::Empty, 0, ""},
        {"=A1", false, ValueKind::Text, 0, "=A1"},
        {"=1+2", true, ValueKind::Text, 0, "=1+2"},
        {"", false, ValueKind::Empty, 0, ""},
        {"abc", false, ValueKind::Text, 0, "abc"},
        {"1e", false, ValueKind::Text, 0, "1e"},
        {"-", false, ValueKind::Text, 0, "-"},
        {"1e999", false, ValueKind::Text, 0, "1e999"},
    };
    for (const auto& c : cases) {
        const Value v = sheet::typedEntryValue(QString::fromUtf8(c.typed),
                                               c.comma ? commaLocale() : dotLocale());
        EXPECT_EQ(v.kind, c.kind) << c.typed << (c.comma ? " (comma)" : "");
        // Empty values carry no number or text, so only their kind is compared.
        if (c.kind == ValueKind::Number) {
            EXPECT_DOUBLE_EQ(v.number, c.number) << c.typed;
        } else if (c.kind == ValueKind::Text) {
            EXPECT_EQ(v.text, QString::fromUtf8(c.text)) << c.typed;
        }
    }
}

// What the editor starts with must enter the same value again when confirmed unchanged.
TEST(TypedEntry, EditTextRoundTrips) {
    // Texts such as "12" and "'quoted" would enter a number or lose their apostrophe if typed
    // bare, so they round-trip only if editTextOf marks them as text.
    const Value values[] = {Value::fromNumber(2.5),     Value::fromNumber(-7),
                            Value::fromText("abc"),     Value::fromText("12"),
                            Value::fromText("'quoted"), Value::fromText("=A1"),
                            Value::fromText("1,5"),     Value{}};
    for (const LocaleRecord& locale : {dotLocale(), commaLocale()})
        for (const Value& v : values) {
            const QString text = sheet::editTextOf(v, locale);
            EXPECT_EQ(sheet::typedEntryValue(text, locale), v)
                << text.toStdString() << " in locale "
                << QString(locale.decimalSeparator).toStdString();
        }
    // Numbers are written with the locale's decimal separator: 2.5 becomes "2,5" under the comma
    // locale.
    EXPECT_EQ(sheet::editTextOf(Value::fromNumber(2.5), commaLocale()), "2,5");
}

} // namespace
