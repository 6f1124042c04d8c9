// Shows, on a real screen (run it under xvfb-run), the message boxes that a start-up after an
// interrupted restore, a register that is no file and a failed export show, and saves each as a PNG
// picture: shot_file_boxes <folder for the pictures>.
#include "files/export/export_window.h"
#include "files/export/export_xls.h"
#include "files/kind_options.h"
#include "forms/template_writer.h"
#include "lib/locale_info.h"
#include "sheet/view/design_fonts.h"
#include "shell/program_state.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <sys/stat.h>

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
        // A failed save is left (Abort), so that it is not tried again for ever.
        if (QAbstractButton* abort = box->button(QMessageBox::Abort))
            abort->click();
        else if (box->defaultButton())
            box->defaultButton()->click();
        else
            box->accept();
    });
    timer->start(200);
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

    QTimer::singleShot(300, [&] {
        start(folder, desktop);
        const QString calcs = folder + QStringLiteral("/Calcs/");
        const QString adams = calcs + QStringLiteral("ADAMS_Dk_0000000001.c01");
        // Broken off before any file was replaced, then after every one was.
        QDir().mkpath(calcs + QStringLiteral(".restore-AbC123/old"));
        start(folder, desktop);
        QDir().mkpath(calcs + QStringLiteral(".restored-AbC123/old"));
        start(folder, desktop);
        // Undone, with an old file found nowhere.
        writeFile(folder + QStringLiteral("/.restore-journal"),
                  "Tarvorest replace journal 1\nF\t1\t" + QUrl::toPercentEncoding(adams) + '\t' +
                      QUrl::toPercentEncoding(adams) + '\t' +
                      QUrl::toPercentEncoding(calcs + QStringLiteral(".restore-GoNe12")) +
                      "\nend\t1\n");
        start(folder, desktop);
        // A journal of an older build whose folder has moved since, the register set aside
        // and the workbooks' staging folder marked done: left as it is (the default answer).
        const QString crewRegister = shell::state().DataPath + shell::state().CrewFileName;
        const QString stage = shell::state().DataPath + QStringLiteral(".restore-Reg123");
        QDir().mkpath(stage + QStringLiteral("/old"));
        QFile::rename(crewRegister, stage + QStringLiteral("/old/") + shell::state().CrewFileName);
        const QString doneStage = calcs + QStringLiteral(".restored-Cal123");
        QDir().mkpath(doneStage + QStringLiteral("/old"));
        writeFile(doneStage + QStringLiteral("/old/ADAMS_Dk_0000000001.c01"), "old workbook");
        const QString before = QStringLiteral("/media/usb0/Tarvorest/");
        const auto line = [&](const QString& folderName, const QString& name,
                              const QString& staging) {
            const QString path = before + folderName + QLatin1Char('/');
            return "F\t1\t" + QUrl::toPercentEncoding(path + name) + '\t' +
                   QUrl::toPercentEncoding(path + name) + '\t' +
                   QUrl::toPercentEncoding(path + staging) + '\n';
        };
        writeFile(folder + QStringLiteral("/.restore-journal"),
                  "Tarvorest replace journal 1\n" +
                      line(QStringLiteral("Calcs"), QStringLiteral("ADAMS_Dk_0000000001.c01"),
                           QStringLiteral(".restore-Cal123")) +
                      line(QStringLiteral("Data"), shell::state().CrewFileName,
                           QStringLiteral(".restore-Reg123")) +
                      "end\t2\n");
        start(folder, desktop);
        QFile::remove(folder + QStringLiteral("/.restore-journal"));
        QDir(stage).removeRecursively();
        QDir(doneStage).removeRecursively();
        // A named pipe where the crew register should be.
        QFile::remove(crewRegister);
        ::mkfifo(QFile::encodeName(crewRegister).constData(), 0644);
        start(folder, desktop);
        QFile::remove(crewRegister);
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
