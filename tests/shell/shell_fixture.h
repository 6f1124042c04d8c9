#pragma once

#include "lib/messages.h"
#include "shell/startup.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include <ostream>

namespace sheet {
class Book;
}

// Shows texts as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace shelltest {

// A program folder of its own for each test: the templates written into Forms/, the settings
// store pointed into the folder, the program state reset, the locale fixed (en_GB) and every
// message box that no test scripted reported as a failure.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString programFolder() const { return root_.path() + QStringLiteral("/Program"); }
    QString formsPath() const { return programFolder() + QStringLiteral("/Forms/"); }
    QString calcPath() const { return programFolder() + QStringLiteral("/Calcs/"); }
    QString dataPath() const { return programFolder() + QStringLiteral("/Data/"); }
    QString settingsFolder() const { return root_.path() + QStringLiteral("/Settings"); }

    // Runs the start-up on the program folder.
    shell::StartupResult startUp();
    // Forgets everything a start-up built, as a new process would.
    void endProcess();

    // Reads a workbook file into book (ASSERTs it exists).
    static void readBook(sheet::Book& book, const QString& path);
    // Writes the book's contents to path as another program would: not the book's own save,
    // which keeps to the file it read.
    static void writeBook(const sheet::Book& book, const QString& path);
    static QByteArray fileBytes(const QString& path);
    static void writeBytes(const QString& path, const QByteArray& bytes);

    // Adds ship n (row n + 2) to the ship list template in Forms/.
    void addShip(int shipNo, const QString& name, const QString& prefix, bool editable = false);

private:
    QTemporaryDir root_;
};

// A finished box's text with its line breaks shown as "|".
QString flat(const lib::MessageRecord& box);

} // namespace shelltest
