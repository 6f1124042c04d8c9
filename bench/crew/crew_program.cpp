/*
 * Brings the program up in its own temporary folder. The form templates and a generated ship list
 * are written, user settings are redirected into the folder, and the locale and clock are fixed.
 * Then the normal startup runs, the deck register is filled with generated crew, the crew data
 * book is saved and the crew list is loaded. ok() becomes true only if startup succeeds and that
 * save returns true. The constructor and the destructor both reset the shell's shared state, and
 * the destructor also restores the real clock.
 */
#include "crew_program.h"

#include "forms/template_writer.h"
#include "lib/clock.h"
#include "lib/dates.h"
#include "lib/locale_info.h"
#include "sheet/book.h"
#include "shell/crew_list.h"
#include "shell/crew_register.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/startup.h"

#include <QDateTime>
#include <QDir>
#include <QSettings>

CrewProgram::CrewProgram(int crew, int ships) {
    const QString folder = root_.path() + QStringLiteral("/Program");
    QDir().mkpath(folder);
    forms::WriteAllTemplates(formsPath());
    writeShipList(ships);
    const QString settings = root_.path() + QStringLiteral("/Settings");
    // User-scope settings in both the native and the INI format are stored under the temporary
    // folder, so startup does not read or write the machine's real settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    lib::UseLocale(QStringLiteral("en_GB"));
    // A fixed locale and clock make dates and formatting identical on every run.
    lib::SetClockForTests(QDateTime(QDate(2024, 5, 6), QTime(14, 5, 9)));
    shell::resetState();
    shell::StartupEnv env;
    env.programFolder = folder;
    env.desktopFolder = root_.path() + QStringLiteral("/Desktop");
    env.readSystemLocale = false;
    // If startup fails, ok_ stays false and the register is neither filled nor saved.
    if (shell::RunStartup(env) != shell::StartupResult::Ok)
        return;
    fillRegister(crew);
    ok_ = shell::SaveCrewDataBook();
    shell::LoadCrewList();
}

CrewProgram::~CrewProgram() {
    shell::ReleaseProgramInstance();
    shell::resetState();
    lib::ResetClockForTests();
}

QString CrewProgram::formsPath() const {
    return root_.path() + QStringLiteral("/Program/Forms/");
}

void CrewProgram::fillRegister(int crew) {
    using namespace shell;
    sheet::Book& reg = CrewBook();
    const double signOn = lib::DateSerial(2019, 3, 5);
    for (int i = 1; i <= crew; ++i) {
        // Member i goes to row FirstCrewRow + i − 1, so member 1 lands on FirstCrewRow itself.
        const int row = crewreg::FirstCrewRow + i - 1;
        reg.SetTextSRC(crewreg::Sheet, row, crewcol::LastName,
                       QStringLiteral("CREW%1").arg(i, 4, 10, QChar(u'0')));
        reg.SetTextSRC(crewreg::Sheet, row, crewcol::FirstName, QStringLiteral("JOHN"));
        reg.SetTextSRC(crewreg::Sheet, row, crewcol::Rank, QStringLiteral("ABLE SEAMAN"));
        reg.SetTextSRC(crewreg::Sheet, row, crewcol::Nationality, QStringLiteral("GREEK"));
        reg.SetTextSRC(crewreg::Sheet, row, crewcol::BookOrPassportNo,
                       QStringLiteral("P%1").arg(i, 5, 10, QChar(u'0')));
        reg.SetTextSRC(crewreg::Sheet, row, crewcol::SignOnDate, lib::FormatDMY(5, 3, 2019));
        reg.SetNumberSRC(crewreg::Sheet, row, crewcol::WatchKeeper, i % 2);
        reg.SetNumberSRC(crewreg::Sheet, row, crewcol::SignOnSerial, signOn);
        // Ranks repeat, so the sort has ties to break on the crew id.
        reg.SetNumberSRC(crewreg::Sheet, row, crewcol::RankOrder, 1 + (i * 7) % 20);
        // Each crew id is derived from a distinct serial, signOn + 0.3 + 0.0001·i; member 2 uses
        // signOn + 0.3002.
        reg.SetTextSRC(crewreg::Sheet, row, crewcol::CrewId, CrewIdText(signOn + 0.3 + 0.0001 * i));
        WriteCrewRowFormulas(reg, crewreg::Sheet, row, QChar(u','));
    }
}

void CrewProgram::writeShipList(int ships) const {
    sheet::Book list;
    // Cell (1, 1) holds the ship count, and the ships themselves start at row 3.
    list.SetNumberSRC(1, 1, 1, ships);
    for (int i = 1; i <= ships; ++i) {
        const int row = i + 2;
        // Names out of order, so that the window's sort has work to do.
        const int key = (i * 37) % ships;
        list.SetNumberSRC(1, row, 1, i);
        list.SetTextSRC(1, row, 2, QStringLiteral("SHIP %1").arg(key, 4, 10, QChar(u'0')));
        list.SetTextSRC(1, row, 4, QStringLiteral("SHIP %1").arg(key, 4, 10, QChar(u'0')));
        list.SetTextSRC(1, row, 5, QStringLiteral("Ship%1").arg(i));
        list.SetNumberSRC(1, row, 6, i);
        list.SetNumberSRC(1, row, 8, key);
    }
    // Written into the Forms folder, next to the templates written in the constructor.
    list.Write(formsPath() + QStringLiteral("QShipList.vts"), sheet::kFileTypeOwn);
}
