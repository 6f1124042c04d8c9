// Shows one of the crew windows for a screenshot: shot_crew_windows <name> <seconds>, with
// name one of register, editing, newdate, typing, kept, kepttip, keys, help, delrec, exitedit,
// info, infoflag, infopart, dept, ships; keys is editing followed by F4 on the edit line's field
// given as a third argument (3 rank, 4 nationality, 6 sign-on date); kept is Update on a member
// whose sign-on is a stored text that could mean two dates; kepttip rests the mouse on such a text
// in the grid (with SHOT_KEPT); typing takes the text typed into the sign-on date as a third
// argument, and "enter" as a fourth ends it; newdate is editing followed by a click on the sign-on
// date's picker. SHOT_FILE saves the window's picture at the end; SHOT_LOCALE names the locale the
// window is shown in (the register is written en_GB). rebuild is Re-Create DB over each member's
// workbook, NOWAK's under the name NOVAK he had before the register renamed him.
#include "crew/department/crew_dept.h"
#include "crew/dialogs/del_rec.h"
#include "crew/dialogs/exit_edit.h"
#include "crew/rebuild/re_create_db.h"
#include "crew/register/crew_db_window.h"
#include "crew/register/crew_help.h"
#include "crew/ship_list/ship_lb.h"
#include "crew/vessel_info/crew_info.h"
#include "forms/template_writer.h"
#include "lib/clock.h"
#include "lib/date_picker.h"
#include "lib/dates.h"
#include "lib/locale_info.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/file_guard.h"
#include "sheet/view/design_fonts.h"
#include "sheet/view/sheet_view.h"
#include "shell/crew_list.h"
#include "shell/crew_register_layout.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/startup.h"
#include "workhours/book_layout.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

struct Member {
    const char* last;
    const char* first;
    const char* rank;
    const char* nation;
    const char* book;
    int order;
};

const Member kCrew[] = {
    {"PAPADOPOULOS", "ALEXANDROS", "MASTER", "GREEK", "GR1234567", 1},
    {"SMITH", "JOHN", "CH.OFFICER", "BRITISH", "P7788991", 2},
    {"DELA CRUZ", "JOSE MARIA", "BOSUN", "FILIPINO", "SB-00123", 8},
    {"NOWAK", "PIOTR", "A.B.", "POLISH", "PL445566", 10},
};

void startProgram(const QString& root) {
    const QString folder = root + QStringLiteral("/Program");
    QDir().mkpath(folder);
    forms::WriteAllTemplates(folder + QStringLiteral("/Forms/"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root);
    lib::UseLocale(QStringLiteral("en_GB"));
    shell::StartupEnv env;
    env.programFolder = folder;
    env.desktopFolder = root + QStringLiteral("/Desktop");
    env.readSystemLocale = false;
    shell::RunStartup(env);
    sheet::Book& reg = shell::CrewBook();
    int row = 3;
    for (const Member& m : kCrew) {
        const double serial = lib::DateSerial(2024, 3, row);
        using namespace shell;
        reg.SetTextSRC(1, row, crewcol::LastName, QString::fromLatin1(m.last));
        reg.SetTextSRC(1, row, crewcol::FirstName, QString::fromLatin1(m.first));
        reg.SetTextSRC(1, row, crewcol::Rank, QString::fromLatin1(m.rank));
        reg.SetTextSRC(1, row, crewcol::Nationality, QString::fromLatin1(m.nation));
        reg.SetTextSRC(1, row, crewcol::BookOrPassportNo, QString::fromLatin1(m.book));
        reg.SetTextSRC(1, row, crewcol::SignOnDate, lib::FormatDMY(row, 3, 2024));
        reg.SetNumberSRC(1, row, crewcol::WatchKeeper, row % 2);
        reg.SetNumberSRC(1, row, crewcol::SignOnSerial, serial);
        reg.SetNumberSRC(1, row, crewcol::RankOrder, m.order);
        reg.SetTextSRC(1, row, crewcol::CrewId, CrewIdText(serial + 0.5));
        WriteCrewRowFormulas(reg, 1, row, QChar(u','));
        ++row;
    }
    // A row of an earlier build: the sign-on text alone, day and month both up to 12.
    if (qEnvironmentVariableIsSet("SHOT_KEPT"))
        reg.ClearRange(6, shell::crewcol::SignOnSerial, 6, shell::crewcol::SignOnSerial, 3);
    // The register written under en_GB, looked at on a computer of another locale
    // (SHOT_LOCALE, such as ar_EG or en_US).
    const QString moved = qEnvironmentVariable("SHOT_LOCALE");
    if (!moved.isEmpty()) {
        QLocale::setDefault(QLocale(moved));
        lib::UseLocale(moved);
        shell::SyncHolderLocale();
    }
    shell::LoadCrewList();
}

// Each member's workbook as the register names him, NOWAK's under his earlier name NOVAK,
// without a sign-on serial of its own.
void writeWorkbooks() {
    using namespace shell;
    namespace hdr = workhours::hdr;
    const sheet::Book& reg = CrewBook();
    for (int row = 3; row < 3 + int(std::size(kCrew)); ++row) {
        const QString id = reg.TextSRC(1, row, crewcol::CrewId);
        QString last = reg.TextSRC(1, row, crewcol::LastName);
        sheet::Book book;
        if (last == QLatin1String("NOWAK"))
            last = QStringLiteral("NOVAK");
        else
            book.SetNumberSRC(1, hdr::SignOnRow, hdr::SignOnCol,
                              reg.NumberSRC(1, row, crewcol::SignOnSerial));
        book.SetTextSRC(1, hdr::LastNameRow, hdr::LastNameCol, last);
        book.SetTextSRC(1, hdr::FirstNameRow, hdr::FirstNameCol,
                        reg.TextSRC(1, row, crewcol::FirstName));
        book.SetTextSRC(1, hdr::RankRow, hdr::RankCol, reg.TextSRC(1, row, crewcol::Rank));
        book.SetTextSRC(1, hdr::NationalityRow, hdr::NationalityCol,
                        reg.TextSRC(1, row, crewcol::Nationality));
        book.SetTextSRC(1, hdr::PassportRow, hdr::PassportCol,
                        reg.TextSRC(1, row, crewcol::BookOrPassportNo));
        book.SetTextSRC(1, hdr::CrewIdRow, hdr::CrewIdCol, id);
        book.SetNumberSRC(1, hdr::RankOrderRow, hdr::RankOrderCol,
                          reg.NumberSRC(1, row, crewcol::RankOrder));
        book.Write(state().CalcPath + MakeCrewCalcFileName(last, id), sheet::kFileTypeOwn);
    }
}

void typeVesselField(crew::CrewInfo& window, int row, const QString& text) {
    window.f1()->setFocus();
    window.sheet().f1().SetActiveCell(row, 5);
    QTest::keyClicks(window.f1(), text.left(1));
    QWidget* editor = window.f1()->cellEditor();
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
}

void partSave(crew::CrewInfo& window) {
    QApplication::setActiveWindow(&window);
    typeVesselField(window, 2, QStringLiteral("southern cross"));
    typeVesselField(window, 5, QStringLiteral("paul olsen"));
    const QString ranks = shell::state().CrewRanksFileName;
    auto writes = std::make_shared<QMap<QString, int>>();
    sheet::setFileGuard(
        [writes, ranks](sheet::FileChange change, const QString& requested, const QString&) {
            const QString file = requested.section(QLatin1Char('/'), -1);
            if (change != sheet::FileChange::Write)
                return;
            const int n = ++(*writes)[file];
            if ((file == QLatin1String("QCrewShips.vts") && n == 2) || (file == ranks && n == 4))
                throw sheet::Error(
                    sheet::err::DiskFull,
                    QStringLiteral("Cannot write %1: No space left on device").arg(requested));
        });
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        static int shown = 0;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        if (const QString file = qEnvironmentVariable("SHOT_FILE"); !file.isEmpty())
            box->grab().save(QStringLiteral("%1.box%2.png").arg(file).arg(++shown));
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else if (QAbstractButton* abort = box->button(QMessageBox::Abort))
            abort->click();
        else
            box->defaultButton()->click();
    });
    timer->start(300);
    window.cmdExit()->click();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    sheet::UseDesignFonts();
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("register");
    const int seconds = argc > 2 ? atoi(argv[2]) : 5;
    QTemporaryDir root;
    startProgram(root.path());
    shell::ProgramState& s = shell::state();
    QWidget* w = nullptr;
    const bool newDate = name == QLatin1String("newdate");
    const bool kept = name == QLatin1String("kept");
    const bool keptTip = name == QLatin1String("kepttip");
    const bool keys = name == QLatin1String("keys");
    if (name == QLatin1String("register") || name == QLatin1String("editing") ||
        name == QLatin1String("typing") || newDate || kept || keptTip || keys) {
        auto* reg = new crew::f1CrewDB;
        if (keptTip)
            // The mouse resting on the kept sign-on text.
            QTimer::singleShot(500, reg, [reg] {
                sheet::SheetView* grid = reg->f1();
                for (int row = 1; row <= 4; ++row) {
                    if (reg->editor().f1().TextSRC(1, row, 1) != QLatin1String("NOWAK"))
                        continue;
                    const QPoint at = grid->cellRect(row, 6).center();
                    QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
                    QApplication::sendEvent(grid->viewport(), &help);
                }
            });
        if (kept)
            QTimer::singleShot(300, reg, [reg] {
                QApplication::setActiveWindow(reg);
                sheet::SheetView* grid = reg->f1();
                for (int row = 1; row <= 4; ++row)
                    if (reg->editor().f1().TextSRC(1, row, 1) == QLatin1String("NOWAK"))
                        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                          grid->cellRect(row, 1).center());
                reg->cmdBtns(1)->click();
            });
        if (name == QLatin1String("typing")) {
            // A sign-on date half typed over the one shown.
            QTimer::singleShot(300, reg, [reg] { reg->cmdBtns(0)->click(); });
            const QString typed = argc > 3 ? QString::fromLocal8Bit(argv[3]) : "03/02/20";
            const bool enter = argc > 4 && QLatin1String(argv[4]) == QLatin1String("enter");
            QTimer::singleShot(600, reg, [reg, typed, enter] {
                QApplication::setActiveWindow(reg);
                reg->editor().f2().SetTextSRC(1, 1, 1, QStringLiteral("SMITH"));
                lib::DatePicker* picker = reg->DTPicker1();
                picker->setDate(QDate(2026, 12, 15));
                auto* line = picker->findChild<QLineEdit*>();
                QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(6, line->height() / 2));
                QTest::keyClicks(picker, typed);
                if (enter)
                    QTest::keyClick(picker, Qt::Key_Return);
            });
        }
        if (keys) {
            const int field = argc > 3 ? atoi(argv[3]) : 3;
            QTimer::singleShot(300, reg, [reg] { reg->cmdBtns(0)->click(); });
            QTimer::singleShot(600, reg, [reg, field] {
                QApplication::setActiveWindow(reg);
                reg->f2()->setFocus();
                reg->editor().f2().SetActiveCell(1, field);
                QTest::keyClick(reg->f2(), Qt::Key_F4);
            });
        }
        if (name == QLatin1String("editing") || newDate) {
            QTimer::singleShot(300, reg, [reg] { reg->cmdBtns(0)->click(); });
            // The longest hint: the nationality field's.
            QTimer::singleShot(600, reg, [reg] {
                // The longest record, so that the typed-data status shows beside
                // "Edit Message : " and every field is seen at its widest.
                const char* fields[] = {"VANDERWESTHUIZEN-MORALESA", "MARIA-FERNANDA LUISA",
                                        "ELECTRO-TECH OFFICER", "MARSHALL ISLANDER",
                                        "GB1234567890ABCDCD12"};
                for (int c = 1; c <= 5; ++c)
                    reg->editor().f2().SetTextSRC(1, 1, c, QString::fromLatin1(fields[c - 1]));
                sheet::SheetView* line = reg->f2();
                QTest::mouseClick(line->viewport(), Qt::LeftButton, {},
                                  line->cellRect(1, 4).center());
            });
        }
        if (newDate)
            QTimer::singleShot(900, reg, [reg] {
                // From the edit line, as the user comes to the date after typing.
                QApplication::setActiveWindow(reg);
                reg->f2()->setFocus();
                auto* line = reg->DTPicker1()->findChild<QLineEdit*>();
                QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(6, line->height() / 2));
            });
        w = reg;
    } else if (name == QLatin1String("rebuild")) {
        writeWorkbooks();
        w = new crew::ReCreateDB;
    } else if (name == QLatin1String("help")) {
        w = new crew::Help;
    } else if (name == QLatin1String("delrec")) {
        s.DelCrewName = QStringLiteral("PAPADOPOULOS  ALEXANDROS");
        w = new crew::DelRec;
    } else if (name == QLatin1String("exitedit")) {
        s.ExitEditTitle = QStringLiteral("  Exit Warn Message");
        s.ExitEditLines[0] = QStringLiteral("EDIT CREW Data NOT Completed !! ");
        s.ExitEditLines[1] = QStringLiteral("Please check typed data...");
        s.ExitEditLines[2] = QStringLiteral("If you click ( No ), then  ");
        s.ExitEditLines[3] = QStringLiteral("Record will not be UpDated or Saved  ");
        s.ExitEditLines[4] = QStringLiteral(" Will you Re-Edit Crew Data ? ");
        w = new crew::ExitEdit;
    } else if (name == QLatin1String("info") || name == QLatin1String("infoflag")) {
        // infoflag: the ship's flag is not one of the list's.
        if (name == QLatin1String("infoflag"))
            s.ShipFlag = QStringLiteral("ATLANTIS");
        // Names of the longest length the sheet keeps.
        s.MasterName = QStringLiteral("MAXIMILIANO ALEXANDROS PAPADOP");
        s.ChiefEngineerName = QStringLiteral("WOLFGANG MMMMMMMMMMMMMMMMMMMMM");
        s.SignOfficerName = QStringLiteral("BARTHOLOMEW KONSTANTINOPOULOS");
        w = new crew::CrewInfo;
    } else if (name == QLatin1String("infopart")) {
        // A new master and ship's name saved in part: the ship file cannot be written, nor the
        // ranks file put back. Each box is saved as SHOT_FILE with its number and answered as
        // a user keeping the changes would.
        auto* info = new crew::CrewInfo;
        QTimer::singleShot(500, info, [info] { partSave(*info); });
        w = info;
    } else if (name == QLatin1String("dept")) {
        w = new crew::CrewDept;
    } else {
        w = new crew::ShipLB;
    }
    w->show();
    // exit, not quit: the question dialogs refuse to be closed by anything but their buttons.
    QTimer::singleShot(seconds * 1000, &app, [w] {
        // SHOT_FILE: the window's own picture, also where no screen can be grabbed.
        if (const QString file = qEnvironmentVariable("SHOT_FILE"); !file.isEmpty())
            w->grab().save(file);
        QApplication::exit(0);
    });
    return app.exec();
}
