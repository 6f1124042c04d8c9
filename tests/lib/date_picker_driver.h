#pragma once

#include "lib/date_picker.h"
#include "lib/locale_info.h"

#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

// Shows dates as dates in failure messages.
inline void PrintTo(const QDate& date, std::ostream* os) {
    *os << date.toString(Qt::ISODate).toStdString();
}

namespace datetest {

// Clicks into the part of the shown date that holds the field kind (lib::kDay, kMonth,
// kYear) as a user clicks on it, and checks that the cursor landed there.
inline void clickDatePart(lib::DatePicker* field, int kind) {
    auto* line = field->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    const lib::LocaleInfo& locale = lib::Locale();
    const QStringList parts = line->text().split(locale.dateSep);
    ASSERT_EQ(parts.size(), 3) << line->text().toStdString();
    int start = 0, length = 0;
    for (int k = 0; k < 3; ++k) {
        if (locale.dateOrder[std::size_t(k)] == kind) {
            length = int(parts[k].size());
            break;
        }
        start += int(parts[k].size() + locale.dateSep.size());
    }
    auto xAt = [&](int position) {
        line->setCursorPosition(position);
        return line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    // The middle of the part's first character.
    const int x = (xAt(start) + xAt(start + 1)) / 2;
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
    ASSERT_TRUE(field->hasFocus());
    ASSERT_GE(line->cursorPosition(), start);
    ASSERT_LE(line->cursorPosition(), start + length);
}

// Types a text key by key as a keyboard of its script does; QTest's own typing knows Latin-1
// keys only.
inline void typeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace datetest
