// Shows one of the input table's windows for a screenshot: shot_input_table <name> <seconds>.
#include "forms/template_writer.h"
#include "lib/clock.h"
#include "lib/dates.h"
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "lib/paths.h"
#include "sheet/book.h"
#include "sheet/view/design_fonts.h"
#include "sheet/view/sheet_view.h"
#include "shell/crew_list.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/startup.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/errors_table/tbl_wrk_errors.h"
#include "workhours/exceptions/exception_viewer.h"
#include "workhours/input_table/small_windows.h"
#include "workhours/input_table/tbl_work_hours.h"
#include "workhours/warn_report/warn_rpt.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace workhours;

// Builds the window named by argv[1] (default "warn"), shows it for argv[2] seconds (default 5)
// and returns the event loop's exit code. atoi gives 0 for a non-number, so the window then quits
// on the loop's first turns.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    sheet::UseDesignFonts();
    lib::UseLocale(QStringLiteral("en_GB"));
    // SHOT_LOCALE: the computer's locale, such as en_US or ja_JP.
    if (const QString locale = qEnvironmentVariable("SHOT_LOCALE"); !locale.isEmpty())
        lib::UseLocale(locale);
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("warn");
    const int seconds = argc > 2 ? atoi(argv[2]) : 5;
    shell::ProgramState& s = shell::state();
    // The program-wide report and OPA 90 settings are set before any window reads them.
    s.WarnRptSource = 1;
    s.Opa90Enabled = 1;
    s.Opa90Mode = 1;
    sheet::Book grid, header;
    BuildWorkBookCalendar(grid, 2020);
    header.SetTextSRC(1, 1, 5, QStringLiteral("SMITH"));
    header.SetTextSRC(1, 1, 29, QStringLiteral("John"));
    header.SetTextSRC(1, 1, 55, QStringLiteral("AB"));
    header.SetTextSRC(1, 2, 55, QStringLiteral("YES"));
    // base is the row just before day 1 of month block (0, 5), so base + d is day d. For example,
    // d = 1 gives MonthBlockRow(0, 5).
    const int base = MonthBlockRow(0, 5) - 1;
    for (int d = 1; d <= 31; ++d) {
        const int r = base + d;
        // Every fifth day is worked 15 hours and the others 8. Day 5 gives rest 9, a second period
        // of 9 - 8 = 1 and the FlagWork14 mark, while day 4 gives rest 16 and a second period of
        // 8.
        const double work = d % 5 == 0 ? 15 : 8;
        grid.SetNumberSRC(1, r, col::WorkHrs, work);
        grid.SetNumberSRC(1, r, col::RestHrs, 24 - work);
        grid.SetNumberSRC(1, r, col::LeastRest24h, 24 - work);
        grid.SetNumberSRC(1, r, col::Rest7Days, 80);
        grid.SetNumberSRC(1, r, col::PeriodCount, 2);
        grid.SetNumberSRC(1, r, col::PeriodLongest, 8);
        grid.SetNumberSRC(1, r, col::PeriodSecond, 24 - work - 8);
        grid.SetNumberSRC(1, r, col::Opa90Rest, 40);
        if (work > 14)
            grid.SetNumberSRC(1, r, col::FlagWork14, 1);
        // Days 7, 14, 21 and 28 carry the 24-hour exception mark.
        if (d % 7 == 0)
            grid.SetTextSRC(1, r, col::Exc24Mark, QStringLiteral("X"));
    }
    QWidget* w = nullptr;
    // The temporary folder is removed when main returns, after the event loop ends.
    QTemporaryDir root;
    const bool failedSave = name == QLatin1String("savebox") || name == QLatin1String("notsaved");
    // "popup": the table as a day menu command leaves it, the cursor on Sea/Port.
    const bool popup = name == QLatin1String("popup");
    // "colours": SMITH loaded again after JONES, whose days 10 and 11 break the rules; "weekbox":
    // the refusal of a third consecutive week of 7-day exceptions.
    const bool colours = name == QLatin1String("colours");
    const bool weekBox = name == QLatin1String("weekbox");
    // "typed": marks typed on day 6, each ended by the Right arrow; "menukey": the day menu
    // opened with the Menu key on day 5.
    const bool typed = name == QLatin1String("typed");
    const bool menuKey = name == QLatin1String("menukey");
    // "openbox": SMITH chosen while a folder stands where his workbook belongs.
    const bool openBox = name == QLatin1String("openbox");
    // "refused": Crew Menu after his workbook was written behind the table (as by a restore):
    // the table's line once the refusal is answered.
    const bool refused = name == QLatin1String("refused");
    // These names run the whole program from a fresh program folder under the temporary root. The
    // other names show one window built from the grid and header above.
    if (name == QLatin1String("list") || name == QLatin1String("table") || failedSave || popup ||
        colours || weekBox || typed || menuKey || openBox || refused) {
        const QString folder = root.path() + QStringLiteral("/Program");
        QDir().mkpath(folder);
        forms::WriteAllTemplates(folder + QStringLiteral("/Forms/"));
        shell::StartupEnv env;
        env.programFolder = folder;
        env.desktopFolder = root.path() + QStringLiteral("/Desktop");
        env.readSystemLocale = false;
        shell::RunStartup(env);
        // These are set again after RunStartup, so they hold whatever startup wrote.
        shell::state().Opa90Enabled = 1;
        shell::state().WarnRptSource = 1;
        sheet::Book& reg = shell::CrewBook();
        const QStringList names = {QStringLiteral("SMITH"), QStringLiteral("JONES"),
                                   QStringLiteral("PAPADOPOULOS")};
        // Register rows 3 to 5 hold SMITH, JONES and PAPADOPOULOS, signed on 2, 3 and 4 March
        // 2025. In the crew menu they are rows 1, 2 and 3, which the clicks below rely on.
        for (int i = 0; i < names.size(); ++i) {
            const int row = i + 3;
            const double serial = lib::DateSerial(2025, 3, 2 + i);
            reg.SetTextSRC(1, row, shell::crewcol::LastName, names[i]);
            reg.SetTextSRC(1, row, shell::crewcol::FirstName, QStringLiteral("JOHN"));
            reg.SetTextSRC(1, row, shell::crewcol::Rank, QStringLiteral("AB"));
            reg.SetTextSRC(1, row, shell::crewcol::Nationality, QStringLiteral("GREEK"));
            reg.SetTextSRC(1, row, shell::crewcol::BookOrPassportNo, QStringLiteral("P1"));
            reg.SetTextSRC(1, row, shell::crewcol::SignOnDate, lib::FormatDMY(2 + i, 3, 2025));
            reg.SetNumberSRC(1, row, shell::crewcol::WatchKeeper, 1);
            reg.SetNumberSRC(1, row, shell::crewcol::SignOnSerial, serial);
            reg.SetNumberSRC(1, row, shell::crewcol::RankOrder, 5);
            reg.SetTextSRC(1, row, shell::crewcol::CrewId, shell::CrewIdText(serial + 0.5));
            shell::WriteCrewRowFormulas(reg, 1, row, QChar(u','));
        }
        shell::LoadCrewList();
        auto* t = new TblWorkHours;
        t->show();
        // A folder stands at SMITH's calc file path (crew index 1) before he is chosen, so his
        // workbook cannot be opened as a file.
        if (openBox) {
            const shell::ProgramState& s = shell::state();
            QDir().mkpath(s.CalcPath + lib::MakeCrewCalcFileName(s.CrewLastName[1], s.CrewIdText[1],
                                                                 s.DeptShort, s.CalcFileExt));
        }
        if (name != QLatin1String("list")) {
            // Every name but "list" chooses SMITH with Enter on menu row 1. The command then fills
            // the month starting from ActiveRow, which is therefore set to the month's first row
            // beforehand.
            t->crewPage()->menu().SetActiveCell(1, 2);
            t->crewPage()->menuView()->setFocus();
            QTest::keyClick(t->crewPage()->menuView(), Qt::Key_Return);
            InputTable& m = t->table();
            m.ActiveRow = m.monthFirstRow();
            m.PopupItemClicked(9); // a month of dayman hours
            if (!popup) {
                // The cursor goes to day 5 (first row + 4), column 9, while "popup" keeps the
                // cursor where the command left it.
                m.f1.SetActiveCell(m.monthFirstRow() + 4, 9);
                m.SelectionChange();
            }
        }
        if (colours) {
            // JONES (menu row 2) is loaded and filled, and then days 10 and 11 are marked in every
            // half-hour column, making them 24 hours of work before Check runs. Menu then returns
            // to SMITH with the cursor on day 11 (first row + 10) at WorkHrs.
            InputTable& m = t->table();
            QTest::mouseClick(t->button(QStringLiteral("cmdMenu")), Qt::LeftButton);
            t->crewPage()->menu().SetActiveCell(2, 2);
            t->crewPage()->menuView()->setFocus();
            QTest::keyClick(t->crewPage()->menuView(), Qt::Key_Return);
            m.ActiveRow = m.monthFirstRow();
            m.PopupItemClicked(9);
            for (int d : {10, 11})
                for (int c = col::FirstHalfHour; c <= col::LastHalfHour; ++c)
                    m.f1.SetTextSRC(1, m.monthFirstRow() + d - 1, c, QStringLiteral("X"));
            QTest::mouseClick(t->button(QStringLiteral("cmdCheck")), Qt::LeftButton);
            // The non-conformance warning is closed as soon as it shows.
            auto* poll = new QTimer(t);
            QObject::connect(poll, &QTimer::timeout, [poll] {
                if (auto* warning = qobject_cast<WarnRpt*>(QApplication::activeModalWidget())) {
                    warning->close();
                    poll->stop();
                }
            });
            poll->start(50);
            QTest::mouseClick(t->button(QStringLiteral("cmdMenu")), Qt::LeftButton);
            t->crewPage()->menu().SetActiveCell(1, 2);
            t->crewPage()->menuView()->setFocus();
            QTest::keyClick(t->crewPage()->menuView(), Qt::Key_Return);
            m.f1.SetActiveCell(m.monthFirstRow() + 10, col::WorkHrs);
            m.SelectionChange();
        }
        if (typed || menuKey) {
            InputTable& m = t->table();
            sheet::SheetView* g = t->grid();
            g->setFocus();
            // "typed" starts on day 6 (first row + 5) and "menukey" on day 5 (first row + 4), both
            // at the first half-hour column.
            m.f1.SetActiveCell(m.monthFirstRow() + (typed ? 5 : 4), col::FirstHalfHour);
            m.SelectionChange();
            if (typed) {
                for (int i = 0; i < 12; ++i) {
                    // Each 'x' opens the cell editor, and Right in the editor ends the edit and
                    // moves on, so twelve cells are filled.
                    QTest::keyClick(g, 'x');
                    QTest::keyClick(g->cellEditor(), Qt::Key_Right);
                }
                QTest::keyClick(g, 'x'); // the thirteenth, still being typed
            } else {
                // The Menu key is sent 300 ms after the loop starts, so the day menu opens over a
                // shown window.
                QTimer::singleShot(300, g, [g] { QTest::keyClick(g, Qt::Key_Menu); });
            }
        }
        if (weekBox) {
            // Days 7 and 14 carry 7-day exception flags, and day 21 (first row + 20) has 73.5
            // hours in 7 days with a longest period of 8. Asking for exception 86 on day 21 after
            // 100 ms then meets the two weeks before it.
            InputTable& m = t->table();
            const int first = m.monthFirstRow();
            for (int d : {7, 14})
                m.f1.SetNumberSRC(1, first + d - 1, col::Exc7DFlag, 1);
            const int r = first + 20;
            m.f1.SetNumberSRC(1, r, col::Rest7Days, 73.5);
            m.f1.SetNumberSRC(1, r, col::PeriodLongest, 8);
            QTimer::singleShot(100, t, [&m, r] { m.SetException(r, 86); });
        }
        // Crew Menu with a folder where the workbook's file goes: the real box, or the table
        // after the box was answered with Abort.
        std::unique_ptr<lib::MessageScript> abort;
        // The MessageScript answers the next message box and is kept alive across app.exec until
        // main returns: Abort for "notsaved" and OK for "refused".
        if (name == QLatin1String("notsaved"))
            abort = std::make_unique<lib::MessageScript>(std::initializer_list<int>{lib::vbAbort});
        if (refused) {
            abort = std::make_unique<lib::MessageScript>(std::initializer_list<int>{lib::vbOK});
            // After 300 ms an empty Book is written at the crew's workbook path, changing the file
            // behind the loaded table, and then Crew Menu is pressed.
            QTimer::singleShot(300, t, [t] {
                sheet::Book restored;
                restored.Write(
                    lib::ChangeFileExt(shell::state().CalcFileName, shell::state().CalcFileExt),
                    sheet::kFileTypeOwn);
                QTest::mouseClick(t->button(QStringLiteral("cmdMenu")), Qt::LeftButton);
            });
        }
        if (failedSave)
            QTimer::singleShot(300, t, [t] {
                QDir().mkpath(
                    lib::ChangeFileExt(shell::state().CalcFileName, shell::state().CalcFileExt));
                QTest::mouseClick(t->button(QStringLiteral("cmdMenu")), Qt::LeftButton);
            });
        if (typed || menuKey || refused) {
            // The table refuses to close over its edits, and the menu runs a loop of its own:
            // close the menu, then leave without closing the window.
            QTimer::singleShot(seconds * 1000, &app, [] {
                if (QWidget* menu = QApplication::activePopupWidget())
                    menu->close();
                QTimer::singleShot(0, [] { QApplication::exit(0); });
            });
            return app.exec();
        }
        // Every other whole-program name simply quits after the given seconds.
        QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
        return app.exec();
    }
    // "errors" and the exception viewers read the synthetic month. The viewers start at base + 15,
    // that is day 15, and any unknown name shows Kalendar.
    if (name == QLatin1String("warn"))
        w = new WarnRpt(&header);
    else if (name == QLatin1String("errors"))
        w = new TblWrkErrors(grid, header, base);
    else if (name == QLatin1String("exc24"))
        w = new ExceptionViewer(ExceptionKind::Day24, grid, base + 15);
    else if (name == QLatin1String("exc7"))
        w = new ExceptionViewer(ExceptionKind::Day7, grid, base + 15);
    else if (name == QLatin1String("help"))
        w = new Help1;
    else
        w = new Kalendar;
    w->move(20, 20);
    w->show();
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
