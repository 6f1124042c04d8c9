/*
 * Sets up and tears down a throwaway program folder for each shell test, and gives tests small
 * helpers for reading, writing and patching workbook files in it. SetUp must run first. It writes
 * the form templates, redirects both settings formats into the folder, fixes the locale, and turns
 * any unscripted message box into a test failure. endProcess clears the same program-wide state
 * TearDown does, except the message handler, clock and window registry, so a test can run the
 * start-up again as a fresh process would.
 */
#include "shell_fixture.h"

#include "forms/template_writer.h"
#include "lib/clock.h"
#include "lib/locale_info.h"
#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/io/native_writer.h"
#include "shell/department_limit.h"
#include "shell/program_state.h"
#include "shell/window_registry.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace shelltest {

void ShellTest::SetUp() {
    ASSERT_TRUE(root_.isValid());
    ASSERT_TRUE(QDir().mkpath(programFolder()));
    forms::WriteAllTemplates(formsPath());
    // Both the native and INI stores point into the temporary folder, so no test reads or writes
    // real user settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder());
    lib::UseLocale(QStringLiteral("en_GB"));
    lib::SetUnscriptedHandler(
        [](const QString& what) { ADD_FAILURE() << "unexpected: " << what.toStdString(); });
    shell::resetState();
    shell::ClearWindowRegistry();
}

void ShellTest::TearDown() {
    shell::ReleaseProgramInstance();
    shell::resetState();
    shell::SetDepartmentLimitForTests({});
    shell::ClearWindowRegistry();
    lib::SetUnscriptedHandler({});
    lib::ResetClockForTests();
}

shell::StartupResult ShellTest::startUp() {
    shell::StartupEnv env;
    env.programFolder = programFolder();
    env.desktopFolder = root_.path() + QStringLiteral("/Desktop");
    env.readSystemLocale = false;
    return shell::RunStartup(env);
}

void ShellTest::endProcess() {
    shell::ReleaseProgramInstance();
    shell::resetState();
    shell::SetDepartmentLimitForTests({});
}

void ShellTest::readBook(sheet::Book& book, const QString& path) {
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    book.Read(path);
}

void ShellTest::writeBook(const sheet::Book& book, const QString& path) {
    // Goes through the atomic writer with the native bytes, not through Book's own save.
    sheet::writeFileAtomically(path, sheet::nativeWorkbookBytes(book));
}

// A file that is missing or cannot be opened gives an empty array, which tests can compare
// against.
QByteArray ShellTest::fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void ShellTest::writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

void ShellTest::addShip(int shipNo, const QString& name, const QString& prefix, bool editable) {
    sheet::Book ships;
    readBook(ships, formsPath() + QStringLiteral("QCrewShips.vts"));
    // Ship n sits on row n + 2. Column 2 takes the name, column 6 the prefix, and column 27 takes
    // "1" when editable and is empty otherwise.
    ships.SetTextSRC(1, shipNo + 2, 2, name);
    ships.SetTextSRC(1, shipNo + 2, 6, prefix);
    ships.SetTextSRC(1, shipNo + 2, 27, editable ? QStringLiteral("1") : QString());
    writeBook(ships, formsPath() + QStringLiteral("QCrewShips.vts"));
}

QString flat(const lib::MessageRecord& box) {
    QString text = box.text;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
}

} // namespace shelltest
