#include "date_picker_driver.h"
#include "lib/clock.h"
#include "lib/date_input.h"
#include "lib/dates.h"
#include "lib/messages.h"
#include "locale_guard.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lib;

namespace {

// A date field beside a button that takes the focus when clicked, in a shown window.
struct DatePickerHost {
    DatePickerHost() {
        auto* layout = new QHBoxLayout(&window);
        field = new DatePicker(&window);
        field->setCalendarPopup(true);
        field->setDisplayFormat(Locale().shortDateFmt);
        other = new QPushButton(QStringLiteral("Other"), &window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QWidget window;
    DatePicker* field = nullptr;
    QPushButton* other = nullptr;
};

// How the user ends what he typed.
enum class End { Enter, Tab, ClickAway, Escape, ArrowUp };

const QDate kShown(2026, 12, 15);

} // namespace

// Whatever part of the date is clicked, a typed date replaces the shown one whole, or is
// refused with a box and the shown date comes back.
TEST(DatePicker, TypedDatesAreTakenWholeOrRefused) {
    const struct {
        const char* locale;
        int clicked; // the part of the shown date clicked into
        int backspaces;
        const char* typed;
        End end;
        QDate expected;
        bool refused;
    } cases[] = {
        {"de_DE", kDay, 0, "03.02.2025", End::Enter, QDate(2025, 2, 3), false},
        {"de_DE", kYear, 0, "3.2.2025", End::ClickAway, QDate(2025, 2, 3), false},
        {"de_DE", kMonth, 0, "03.02.2025", End::Tab, QDate(2025, 2, 3), false},
        {"en_US", kDay, 0, "2/3/2025", End::Enter, QDate(2025, 2, 3), false},
        {"en_US", kMonth, 0, "02/03/2025", End::ClickAway, QDate(2025, 2, 3), false},
        {"en_GB", kDay, 0, "03/02/2025", End::Tab, QDate(2025, 2, 3), false},
        // The arrows end the text; they do not step it.
        {"de_DE", kDay, 0, "03.02.2025", End::ArrowUp, QDate(2025, 2, 3), false},
        {"de_DE", kDay, 0, "31.02.2025", End::Enter, kShown, true},
        {"de_DE", kDay, 0, "03/02/2025", End::ClickAway, QDate(2025, 2, 3), false},
        {"de_DE", kDay, 0, "03 02 2025", End::ClickAway, kShown, true},
        {"ar_EG", kDay, 0, "\u0662\u0665/\u0660\u0663/\u0662\u0660\u0661\u0669", End::Enter,
         QDate(2019, 3, 25), false},
        {"ar_EG", kDay, 0, "25.03.2019", End::Tab, QDate(2019, 3, 25), false},
        {"ar_EG", kDay, 0, "25032019", End::Enter, kShown, true},
        {"de_DE", kDay, 0, "03.02.25", End::Tab, kShown, true},
        {"de_DE", kDay, 0, "heute", End::Enter, kShown, true},
        {"en_US", kDay, 0, "15/12/2025", End::Enter, kShown, true},
        {"en_US", kDay, 0, "2/30/2025", End::ClickAway, kShown, true},
        {"de_DE", kDay, 0, "03.02.2025", End::Escape, kShown, false},
        // A date that begins with its four-digit year is that date in every order; a refused
        // one is echoed in its own reading order.
        {"en_GB", kDay, 0, "2019-04-05", End::Enter, QDate(2019, 4, 5), false},
        {"ar_EG", kDay, 0, "٢٠١٩-٠٤-٠٥", End::Tab, QDate(2019, 4, 5), false},
        {"ar_EG", kDay, 0, "٢٠١٩-٠٢-٣٠", End::Enter, kShown, true},
        // Backspace edits the shown text instead of replacing it.
        {"de_DE", kYear, 4, "2025", End::Enter, QDate(2025, 12, 15), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " '" + c.typed + "'");
        LocaleGuard locale(c.locale);
        MessageScript boxes;
        if (c.refused)
            boxes.answer(vbOK);
        DatePickerHost host;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
        DatePicker* field = host.field;
        field->setDate(kShown);
        const QString shownText = field->text();
        QSignalSpy changes(field, &DatePicker::dateChanged);
        ASSERT_NO_FATAL_FAILURE(datetest::clickDatePart(field, c.clicked));
        if (c.backspaces > 0) {
            QTest::keyClick(field, Qt::Key_End);
            for (int i = 0; i < c.backspaces; ++i)
                QTest::keyClick(field, Qt::Key_Backspace);
        }
        datetest::typeText(field, QString::fromUtf8(c.typed));
        EXPECT_TRUE(field->isTyping());
        EXPECT_EQ(field->date(), kShown) << "taken before the text ended";
        switch (c.end) {
        case End::Enter:
            QTest::keyClick(field, Qt::Key_Return);
            break;
        case End::Tab:
            QTest::keyClick(field, Qt::Key_Tab);
            break;
        case End::ClickAway:
            QTest::mouseClick(host.other, Qt::LeftButton);
            break;
        case End::Escape:
            QTest::keyClick(field, Qt::Key_Escape);
            break;
        case End::ArrowUp:
            QTest::keyClick(field, Qt::Key_Up);
            break;
        }
        EXPECT_FALSE(field->isTyping());
        EXPECT_EQ(field->date(), c.expected);
        EXPECT_EQ(changes.count(), c.expected == kShown ? 0 : 1);
        if (c.expected == kShown) {
            EXPECT_EQ(field->text(), shownText);
        }
        ASSERT_EQ(boxes.count(), c.refused ? 1 : 0);
        if (c.refused) {
            const QString br = kLineBreak;
            EXPECT_EQ(boxes.last().title, "Date Warn Message");
            EXPECT_EQ(boxes.last().text, "Typed Date = \u2068" + QString::fromUtf8(c.typed) +
                                             "\u2069" + br + br + "is NOT a valid Date !!" + br +
                                             "Please type the Date as  " + TypedDatePattern() + br +
                                             br + "The Date stays  " + FormatDMY(15, 12, 2026));
            EXPECT_EQ(boxes.last().icon, vbExclamation);
        }
    }
}

// A record whose date is not known here shows an empty field: no date is read from it, a
// refused text leaves it empty, and the first date picked, typed or stepped to is announced.
TEST(DatePicker, AnEmptyFieldShowsNoDateUntilOneIsChosen) {
    LocaleGuard locale("en_GB");
    DatePickerHost host;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
    DatePicker* field = host.field;
    field->setDate(kShown);
    QSignalSpy changes(field, &DatePicker::dateChanged);
    field->clearDate();
    EXPECT_FALSE(field->hasDate());
    EXPECT_TRUE(field->text().trimmed().isEmpty());
    EXPECT_EQ(changes.count(), 0);

    {
        MessageScript boxes;
        boxes.answer(vbOK);
        auto* line = field->findChild<QLineEdit*>();
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(6, line->height() / 2));
        datetest::typeText(field, QStringLiteral("12/13/2018"));
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.endsWith(QStringLiteral("No Date is picked yet.")));
    }
    EXPECT_FALSE(field->hasDate());
    EXPECT_TRUE(field->text().trimmed().isEmpty());
    EXPECT_EQ(changes.count(), 0);

    datetest::typeText(field, QStringLiteral("25/03/2019"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(field->hasDate());
    EXPECT_EQ(field->date(), QDate(2019, 3, 25));
    EXPECT_EQ(field->text(), QStringLiteral("25/03/2019"));
    ASSERT_EQ(changes.count(), 1);

    // The arrows start from today, not from the day that stands for none.
    field->clearDate();
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_TRUE(field->hasDate());
    EXPECT_EQ(field->date(), Today());
    EXPECT_EQ(changes.count(), 2);

    // The program shows a date without a signal.
    field->clearDate();
    field->showDate(QDateTime(QDate(2020, 1, 2), QTime(8, 0)));
    EXPECT_TRUE(field->hasDate());
    EXPECT_EQ(field->text(), QStringLiteral("02/01/2020"));
    EXPECT_EQ(changes.count(), 2);
}

// Tab steps through the parts of a date and then leaves the field; a field without a date has
// no parts and is left at the first Tab, either way round.
TEST(DatePicker, TabLeavesTheFieldWithOrWithoutADate) {
    LocaleGuard locale("en_GB");
    DatePickerHost host;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
    DatePicker* field = host.field;
    for (const bool dated : {true, false}) {
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            SCOPED_TRACE(dated ? "dated" : "empty");
            field->setDate(kShown);
            if (!dated)
                field->clearDate();
            field->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(field->hasFocus());
            int presses = 0;
            while (field->hasFocus() && presses < 6) {
                QTest::keyClick(QApplication::focusWidget(), key);
                ++presses;
            }
            EXPECT_EQ(QApplication::focusWidget(), host.other);
            if (!dated) {
                EXPECT_EQ(presses, 1);
                EXPECT_FALSE(field->hasDate());
            }
        }
    }
}

// The open calendar is picked from with clicks and arrows; keys typed into it would be taken
// one part of the date at a time, so they are not taken at all. The arrows reach it also
// after the field was disabled and enabled again, as the register does between records.
TEST(DatePicker, KeysTypedIntoTheOpenCalendarPickNothing) {
    for (const char* name : {"de_DE", "en_US"}) {
        SCOPED_TRACE(name);
        LocaleGuard locale(name);
        DatePickerHost host;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
        DatePicker* field = host.field;
        field->setDate(kShown);
        for (int visit = 1; visit <= 2; ++visit) {
            if (visit == 2) {
                field->setEnabled(false);
                field->setEnabled(true);
            }
            // A click on the arrow opens the calendar.
            QTest::mouseClick(field, Qt::LeftButton, {},
                              QPoint(field->width() - 6, field->height() / 2));
            QCalendarWidget* calendar = field->calendarWidget();
            ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->isVisible(); }));
            QWidget* view = QApplication::focusWidget();
            ASSERT_TRUE(view && calendar->isAncestorOf(view)) << "visit " << visit;
            QTest::keyClicks(view, Locale().dateOrder[0] == kMonth ? "2/3/2025" : "03.02.2025");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->isVisible(); }));
            EXPECT_EQ(field->date(), kShown.addDays(visit)) << "visit " << visit;
        }
    }
}
