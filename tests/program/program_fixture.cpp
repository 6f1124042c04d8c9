/*
 * Starts the main window in a fresh program folder with the clock set, and drives it through menu
 * items and toolbar buttons. It finds what a step wrote by comparing hashes of the folder's files
 * taken before and after the step. It also runs pdftotext and unzip to read the outputs as an
 * outside reader would.
 */
#include "program_fixture.h"
#include "window_drivers.h"

#include "app/window_table.h"
#include "crew/register/crew_db_window.h"
#include "lib/clock.h"
#include "lib/messages.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

namespace programtest {

void ProgramTest::SetUp() {
    ShellTest::SetUp();
    // The clock is set and the windows are registered before the main window is made, and any box
    // during Start is answered by a script with no set answers.
    lib::SetClockForTests(QDateTime(QDate(2025, 3, 20), QTime(10, 0)));
    app::RegisterProgramWindows();
    main = std::make_unique<shell::QpMain>();
    lib::MessageScript boxes;
    ASSERT_EQ(main->Start(programFolder(), programFolder() + QStringLiteral("/../Desktop"), false),
              shell::StartupResult::Ok);
}

void ProgramTest::TearDown() {
    // The main window is destroyed before the base fixture's own teardown runs.
    main.reset();
    ShellTest::TearDown();
}

void ProgramTest::menu(shell::MainMenu menu, int index) {
    QAction* item = main->menuAction(menu, index);
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
}

void ProgramTest::toolbar(int index) {
    QToolButton* button = main->toolbarButton(index);
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled());
    button->click();
}

void ProgramTest::registerOne() {
    // The register window is modal, so its driver is queued before the toolbar click that opens it
    // and then runs inside that window's event loop.
    whenShown<crew::f1CrewDB>([](crew::f1CrewDB& w) {
        RegisterCrewMember(w, {"adams", "ann", 2, "greek", "A100", QDate(2025, 1, 2), false});
        w.cmdExit()->click();
    });
    toolbar(1);
}

ProgramTest::Snapshot ProgramTest::snapshot() const {
    Snapshot files;
    const QString root = programFolder() + u'/';
    QDirIterator it(programFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        files.insert(path.mid(root.size()),
                     QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}

QStringList ProgramTest::changedSince(const Snapshot& before) const {
    const Snapshot now = snapshot();
    QStringList changed;
    // A new file also counts as changed, because value() gives an empty array for a missing key
    // and no SHA-1 hash is empty. The second loop adds the files that were removed.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changed << it.key();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!now.contains(it.key()))
            changed << it.key();
    changed.sort();
    return changed;
}

QString pdfText(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits up to 20 seconds; if the tool can't run, the output, and so the text, is empty.
    text.waitForFinished(20000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

QStringList unzipList(const QString& archive) {
    QProcess unzip;
    // With -Z1, unzip lists one entry name per line.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
    unzip.waitForFinished(20000);
    QStringList names =
        QString::fromUtf8(unzip.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
}

} // namespace programtest
