/*
 * Gives the view tests a shown sheet::SheetView over a fresh sheet::Book, with every grid event
 * recorded as a line of text. SetUp fixes the locale before the book is made and opens the view
 * with focus so that synthetic keys reach it. It then hooks each event callback to append a
 * formatted entry to log, and finally clears whatever the start-up raised. Tests drive the view
 * through click, key, type and editorKey, then compare log, or a filtered copy from only or
 * withoutModifierKeys, with the expected lines.
 */
#pragma once

#include "sheet/book.h"
#include "sheet/view/sheet_view.h"

#include <QApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Lets gtest print QString values as quoted text in failure output.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// A shown grid over a fresh book, with every event written to log as the owner sees it.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the Book is built, so the new book takes the default locale record.
        sheet::Book::setDefaultLocale(sheet::LocaleRecord{});
        book = std::make_unique<sheet::Book>();
        view = std::make_unique<sheet::SheetView>(*book);
        // Headings off, as the program's grids have them.
        book->viewOptions().showColHeading = false;
        book->viewOptions().showRowHeading = false;
        view->resize(640, 400);
        view->show();
        // Without an active window and focus, QTest key clicks would not be delivered to the grid.
        QApplication::setActiveWindow(view.get());
        view->setFocus();
        auto& e = view->events();
        e.CellClick = [this](int r, int c) { log << QStringLiteral("Click %1,%2").arg(r).arg(c); };
        e.CellDblClick = [this](int r, int c) {
            log << QStringLiteral("DblClick %1,%2").arg(r).arg(c);
        };
        e.SelectionChange = [this] {
            log << QStringLiteral("Sel %1,%2").arg(book->Row()).arg(book->Col());
        };
        e.StartCellEdit = [this](bool&) { log << QStringLiteral("Start"); };
        e.EndCellEdit = [this](QString& text, bool&) { log << QStringLiteral("End ") + text; };
        e.SheetObjectClick = [this](int n) { log << QStringLiteral("ObjClick %1").arg(n); };
        e.SheetObjectValueChange = [this](int n) { log << QStringLiteral("ObjValue %1").arg(n); };
        e.GridKeyPress = [this](int& k) { log << QStringLiteral("Press %1").arg(k); };
        e.GridKeyDown = [this](int& k, int s) {
            log << QStringLiteral("Down %1/%2").arg(k).arg(s);
        };
        e.GridKeyUp = [this](int& k, int s) { log << QStringLiteral("Up %1/%2").arg(k).arg(s); };
        e.GotFocus = [this] { log << QStringLiteral("GotFocus"); };
        e.LostFocus = [this] { log << QStringLiteral("LostFocus"); };
        // Drains the events that showing and focusing raised, so each test starts with an empty
        // log.
        QApplication::processEvents();
        log.clear();
    }

    // Log entries of one kind ("Sel", "Click"...), to check what matters without key noise.
    QStringList only(const QString& prefix) const {
        QStringList out;
        // Requiring the prefix to be followed by a space, or to be the whole entry, keeps "Sel"
        // from also picking up any longer word that starts with it.
        for (const QString& s : log)
            if (s.startsWith(prefix + u' ') || s == prefix)
                out << s;
        return out;
    }

    // The log without the key events of Shift, Ctrl and Alt pressed on their own.
    QStringList withoutModifierKeys() const {
        QStringList out;
        // Drops "Down" and "Up" entries whose key code is 16, 17 or 18 followed by "/". For
        // example, "Down 16/1" goes while "Down 160/0" stays.
        for (const QString& s : log)
            if (!QRegularExpression("^(Down|Up) 1[678]/").match(s).hasMatch())
                out << s;
        return out;
    }

    QPoint centre(int row, int col) const { return view->cellRect(row, col).center(); }
    void click(int row, int col, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, centre(row, col));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(view.get(), k, mods); }
    void type(const QString& text) {
        // Once an edit is open the characters go to the cell editor; before that they go to the
        // view, where the first one can start the edit.
        for (QChar ch : text)
            QTest::keyClick(view->isEditing() ? view->cellEditor() : view.get(), ch.toLatin1());
    }
    void editorKey(Qt::Key k) {
        // Fails the test at once if no edit is open, since there would be no editor to receive the
        // key.
        ASSERT_TRUE(view->isEditing());
        QTest::keyClick(view->cellEditor(), k);
    }

    std::unique_ptr<sheet::Book> book;
    // view is declared after book, so it is destroyed before the book it was built over.
    std::unique_ptr<sheet::SheetView> view;
    QStringList log;
};
