// Shows, on a real screen (run it under xvfb-run), the message boxes that a start-up after an
// interrupted restore (finished, or not for want of its archive, or of both archives, or
// for a folder in its marker's place), a save and a delete while it stands, what an earlier
// version's restore left, a register that is no file, a program folder of another user, one
// others may write, a link in a program folder's place and a failed export show, and saves each as
// a PNG picture: shot_file_boxes <folder for the pictures>.
#include "files/backup/crew_backup.h"
#include "files/backup/crew_restore.h"
#include "files/backup/restore_marker.h"
#include "files/delete/delete_window.h"
#include "files/export/export_window.h"
#include "files/export/export_xls.h"
#include "files/kind_options.h"
#include "files/zip_bkup_files/zip_bkup_files.h"
#include "forms/template_writer.h"
#include "lib/locale_info.h"
#include "sheet/book.h"
#include "sheet/view/design_fonts.h"
#include "shell/program_state.h"
#include "shell/restore_recovery.h"
#include "shell/ship_selection.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString pictures;
int shown = 0;

// Every message box that opens is saved as a picture and answered with its default button.
void catchBoxes() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        const QString path = pictures + QStringLiteral("/box%1.png").arg(++shown);
        box->grab().save(path);
        std::printf("%s: %s\n", qPrintable(path), qPrintable(box->text().replace('\n', '|')));
        // A failed save is left (Abort), so that it is not tried again for ever; a restore is
        // let go on.
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else if (QAbstractButton* abort = box->button(QMessageBox::Abort))
            abort->click();
        else if (box->defaultButton())
            box->defaultButton()->click();
        else
            box->accept();
    });
    timer->start(200);
}

// Each window that shows how far a restore has come (the backup window, the start-up's replay
// window) is saved as a picture once, while it shows it.
void catchProgress() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        static QStringList taken;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* label = top->findChild<QLabel*>(QStringLiteral("lblProgress"));
            if (label == nullptr || !label->isVisible() || taken.contains(top->objectName()))
                continue;
            taken << top->objectName();
            const QString path = pictures + QStringLiteral("/progress-%1.png").arg(taken.size());
            top->grab().save(path);
            std::printf("%s: %s\n", qPrintable(path), qPrintable(label->text()));
        }
    });
    timer->start(50);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

void start(const QString& folder, const QString& desktop) {
    shell::ReleaseProgramInstance();
    shell::resetState();
    shell::StartupEnv env;
    env.programFolder = folder;
    env.desktopFolder = desktop;
    env.readSystemLocale = false;
    shell::RunStartup(env);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    sheet::UseDesignFonts();
    if (argc < 2) {
        std::fprintf(stderr, "usage: shot_file_boxes <folder for the pictures>\n");
        return 2;
    }
    pictures = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(pictures);
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/Program");
    const QString desktop = root.path() + QStringLiteral("/Desktop");
    QDir().mkpath(folder);
    forms::WriteAllTemplates(folder + QStringLiteral("/Forms/"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root.path());
    lib::UseLocale(QStringLiteral("en_GB"));
    catchBoxes();
    catchProgress();
    shell::SetInterruptedRestoreFinisher(files::FinishInterruptedRestoreAtStart);

    QTimer::singleShot(300, [&] {
        start(folder, desktop);
        const QString calcs = folder + QStringLiteral("/Calcs/");
        const QString adams = calcs + QStringLiteral("ADAMS_Dk_0000000001.c01");
        writeFile(adams, "crew workbook");
        // What a restore of an earlier version left: named, and left as it is.
        QDir().mkpath(calcs + QStringLiteral(".restore-AbC123/old"));
        writeFile(folder + QStringLiteral("/.restore-journal"), "Tarvorest replace journal 2\n");
        start(folder, desktop);
        QDir(calcs + QStringLiteral(".restore-AbC123")).removeRecursively();
        QFile::remove(folder + QStringLiteral("/.restore-journal"));
        // A restore killed after its marker: finished by the start; then one whose archive is
        // gone: named with the marker and the archive of the files it replaced.
        const files::DeptFiles dept = files::DeptFiles::fromState();
        const QString archive = QStringLiteral("TARVO_Backup FilesDk-05_MARCH_2019_1432.zip");
        const QString kept =
            QStringLiteral("TARVO_Backup FilesDk-15_DECEMBER_2026_0910_BeforeRestore.zip");
        files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), dept.zipPath + archive);
        QFile::copy(dept.zipPath + archive, dept.zipPath + kept);
        const files::RestoreMarker marker{QStringLiteral("ZipFiles/") + archive,
                                          QStringLiteral("ZipFiles/") + kept,
                                          dept.deptCode,
                                          dept.calcFileExt,
                                          dept.crewRanksFileName,
                                          dept.crewFileName};
        files::WriteRestoreMarker(files::RestoreMarkerPath(dept), marker);
        start(folder, desktop);
        files::WriteRestoreMarker(files::RestoreMarkerPath(dept), marker);
        QFile::remove(dept.zipPath + archive);
        start(folder, desktop);
        // A save while it stands, refused; then the other archive gone too: the question.
        shell::SaveToolbarState();
        {
            // The Delete window keeps the archive the restore needs.
            files::Delete window;
            window.show();
            QTest::mouseClick(window.files().option(2), Qt::LeftButton, {},
                              QPoint(8, window.files().option(2)->height() / 2));
            const auto items = window.files().list()->findItems(kept, Qt::MatchExactly);
            if (!items.isEmpty())
                window.files().list()->setCurrentItem(items.first());
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdDelete")),
                              Qt::LeftButton);
        }
        QFile::remove(dept.zipPath + kept);
        start(folder, desktop);
        // A folder in the marker's place.
        QDir().mkpath(files::RestoreMarkerPath(dept));
        start(folder, desktop);
        QDir().rmdir(files::RestoreMarkerPath(dept));
        QFile::remove(files::RestoreMarkerPath(dept));
        const QString crewRegister = dept.dataPath + dept.crewFileName;
        // A restore of 300 crew workbooks, long enough to show its progress.
        {
            sheet::Book book;
            for (int row = 1; row <= 400; ++row)
                book.SetNumberSRC(1, row, 1, row);
            for (int i = 1; i <= 300; ++i)
                book.Write(
                    calcs +
                        QStringLiteral("CREW%1_Dk_%2.c01").arg(i).arg(i, 10, 10, QLatin1Char('0')),
                    sheet::kFileTypeOwn);
            files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), dept.zipPath + archive);
            files::ZipBkupFiles window;
            window.show();
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdMode1")),
                              Qt::LeftButton);
            window.archiveList().SetActiveCell(1, 2);
            QTest::keyClick(window.findChild<QWidget*>(QStringLiteral("f2")), Qt::Key_Return);
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdStart")),
                              Qt::LeftButton);
        }
        // The start-up finishing a restore of them, with its progress window.
        files::SetReplayProgressDelayForTests(0);
        files::WriteRestoreMarker(files::RestoreMarkerPath(dept),
                                  {QStringLiteral("ZipFiles/") + archive, QString(), dept.deptCode,
                                   dept.calcFileExt, dept.crewRanksFileName, dept.crewFileName});
        start(folder, desktop);
        // A named pipe where the crew register should be.
        QFile::remove(crewRegister);
        ::mkfifo(QFile::encodeName(crewRegister).constData(), 0644);
        start(folder, desktop);
        QFile::remove(crewRegister);
        // A crew register of another user (where the administrator runs this), then one that
        // every user may write.
        start(folder, desktop);
        const QByteArray registerNative = QFile::encodeName(crewRegister);
        if (::geteuid() == 0 && ::chown(registerNative.constData(), 65534, 65534) == 0) {
            start(folder, desktop);
            if (::chown(registerNative.constData(), 0, 0) != 0)
                return;
        }
        if (::chmod(registerNative.constData(), 0666) == 0)
            start(folder, desktop);
        // A program folder of another user (where the administrator runs this).
        if (::geteuid() == 0 && ::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0) {
            start(folder, desktop);
            if (::chown(QFile::encodeName(folder).constData(), 0, 0) != 0)
                return;
        }
        // A program folder others may write: every user, then the users of a group that holds
        // another user; then a link in a program folder's place.
        const QByteArray calcsNative = QFile::encodeName(folder + QStringLiteral("/Calcs"));
        if (::chmod(calcsNative.constData(), 0777) == 0) {
            start(folder, desktop);
            if (::chown(calcsNative.constData(), uid_t(-1), 65534) == 0 &&
                ::chmod(calcsNative.constData(), 0775) == 0)
                start(folder, desktop);
            if (::chown(calcsNative.constData(), uid_t(-1), ::getegid()) != 0 ||
                ::chmod(calcsNative.constData(), 0755) != 0)
                return;
        }
        const QString away = folder + QStringLiteral("/Calcs.own");
        if (QFile::rename(folder + QStringLiteral("/Calcs"), away) &&
            QFile::link(QDir::tempPath(), folder + QStringLiteral("/Calcs"))) {
            start(folder, desktop);
            QFile::remove(folder + QStringLiteral("/Calcs"));
            QFile::rename(away, folder + QStringLiteral("/Calcs"));
        }
        // An export to a Desktop folder that cannot be made: a file stands in its place.
        writeFile(adams, "crew workbook");
        writeFile(desktop, "not a folder");
        files::Export window;
        window.show();
        QTest::mouseClick(window.files().option(0), Qt::LeftButton, {},
                          QPoint(8, window.files().option(0)->height() / 2));
        files::ExportXls::setTestHook(
            [](files::ExportXls& confirm) { confirm.proceedButton()->click(); });
        QTest::keyClick(window.files().list(), Qt::Key_Return);
        QApplication::exit(0);
    });
    return app.exec();
}
