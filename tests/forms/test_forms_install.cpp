// Installing the templates into the program folder keeps the user's ship lists.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// Creates the parent folders first, so a test can put a file anywhere under the temporary prefix.
// Truncating means a second write replaces the old content. A failed open stops only this helper,
// through the ASSERT, and reports the path.
void WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
}

// An absent or unreadable file reads as the marker "<missing>", so a test that expects real
// content fails and shows that the file was not there, instead of matching an empty string.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

// fileSizeLimit (bytes, 0: none) makes a write past it fail as on a full disk.
int RunCMake(const QStringList& args, QString* output = nullptr, rlim_t fileSizeLimit = 0) {
    QProcess p;
    // Merged channels put CMake's error messages into the same output that the tests print on
    // failure.
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (fileSizeLimit > 0) {
        // The modifier runs in the child before CMake starts. With SIGXFSZ ignored, a write past
        // RLIMIT_FSIZE fails with an error instead of killing the process, so CMake sees it as a
        // failed write. The soft and hard limits are both set to the given size.
        p.setChildProcessModifier([fileSizeLimit] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    p.start(QStringLiteral(CMAKE_COMMAND_PATH), args);
    // A run that takes longer than 120000 ms, two minutes, counts as a failure with -1.
    if (!p.waitForFinished(120000))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    // A crash also gives -1, so only a normal exit with code 0 counts as success.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

class InstallForms : public ::testing::Test {
protected:
    // Runs the install script in CMake's script mode with the fixture's source and prefix, and
    // passes the size limit on.
    int install(rlim_t fileSizeLimit = 0) {
        QString out;
        const int rc = RunCMake({QStringLiteral("-DTARVOREST_FORMS_SOURCE=") + source(),
                                 QStringLiteral("-DCMAKE_INSTALL_PREFIX=") + prefix(),
                                 QStringLiteral("-P"), QStringLiteral(INSTALL_FORMS_SCRIPT)},
                                &out, fileSizeLimit);
        // Success is expected exactly when no limit is set, and either mismatch prints CMake's
        // output. The exit code is still returned for the test's own check.
        EXPECT_EQ(rc == 0, fileSizeLimit == 0) << out.toStdString();
        return rc;
    }
    QString source() const { return dir.filePath(QStringLiteral("build/Forms")); }
    QString prefix() const { return dir.filePath(QStringLiteral("Tarvorest")); }
    QString installed(const char* name) const {
        return prefix() + QStringLiteral("/Forms/") + QString::fromLatin1(name);
    }
    QString built(const char* name) const { return source() + u'/' + QString::fromLatin1(name); }

    // Each test gets a fresh temporary folder, removed when the fixture is destroyed, so no
    // installed file carries over between tests.
    QTemporaryDir dir;
};

TEST_F(InstallForms, FirstInstallCopiesEveryTemplate) {
    for (const char* name : {"QCrewShips.vts", "QShipList.vts", "QWrkTbl.vts"})
        WriteFile(built(name), QByteArray("built ") + name);
    ASSERT_EQ(install(), 0);
    for (const char* name : {"QCrewShips.vts", "QShipList.vts", "QWrkTbl.vts"})
        EXPECT_EQ(ReadFile(installed(name)), QByteArray("built ") + name);
}

TEST_F(InstallForms, ReinstallKeepsTheShipListsAndReplacesTheRest) {
    for (const char* name : {"QCrewShips.vts", "QShipList.vts", "QWrkTbl.vts", "CrewData.vts"})
        WriteFile(built(name), "new");
    // A program folder in use: the user has named his vessel, and has data of his own.
    WriteFile(installed("QCrewShips.vts"), "user's ship list");
    WriteFile(installed("QWrkTbl.vts"), "old");
    WriteFile(prefix() + QStringLiteral("/Data/TarvoCrewDk.vts"), "register");
    WriteFile(prefix() + QStringLiteral("/Calcs/ShipProgID.vts"), "selection");

    ASSERT_EQ(install(), 0);
    EXPECT_EQ(ReadFile(installed("QCrewShips.vts")), "user's ship list");
    // QShipList.vts was not installed before, so the file that is otherwise kept is still copied
    // when absent.
    EXPECT_EQ(ReadFile(installed("QShipList.vts")), "new"); // was missing
    EXPECT_EQ(ReadFile(installed("QWrkTbl.vts")), "new");
    EXPECT_EQ(ReadFile(installed("CrewData.vts")), "new");
    EXPECT_EQ(ReadFile(prefix() + QStringLiteral("/Data/TarvoCrewDk.vts")), "register");
    EXPECT_EQ(ReadFile(prefix() + QStringLiteral("/Calcs/ShipProgID.vts")), "selection");

    // Another build later: the ship selection list installed last time is kept as well.
    WriteFile(installed("QShipList.vts"), "user's selection list");
    // Only QWrkTbl.vts is rebuilt here; the second install must replace it while both ship lists
    // keep the user's content.
    WriteFile(built("QWrkTbl.vts"), "newer");
    ASSERT_EQ(install(), 0);
    EXPECT_EQ(ReadFile(installed("QCrewShips.vts")), "user's ship list");
    EXPECT_EQ(ReadFile(installed("QShipList.vts")), "user's selection list");
    EXPECT_EQ(ReadFile(installed("QWrkTbl.vts")), "newer");
}

// A disk that fills during the install: the install fails, the template installed before
// stays whole and no part-copied file is left in Forms/.
TEST_F(InstallForms, AFullDiskLeavesNoPartCopiedFile) {
    WriteFile(built("QWrkTbl.vts"), "old");
    ASSERT_EQ(install(), 0);
    // 256 KiB against a 64 KiB limit, so the copy of the new template cannot finish.
    WriteFile(built("QWrkTbl.vts"), QByteArray(256 * 1024, 'n'));
    EXPECT_NE(install(64 * 1024), 0);
    EXPECT_EQ(ReadFile(installed("QWrkTbl.vts")), "old");
    // Hidden and system entries are listed too, so a leftover temporary file of any kind would
    // make the list longer than the one template.
    EXPECT_EQ(QDir(prefix() + QStringLiteral("/Forms"))
                  .entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{"QWrkTbl.vts"});
}

TEST_F(InstallForms, FailsWithoutBuiltTemplates) {
    QString out;
    EXPECT_NE(RunCMake({QStringLiteral("-DTARVOREST_FORMS_SOURCE=") + source(),
                        QStringLiteral("-DCMAKE_INSTALL_PREFIX=") + prefix(), QStringLiteral("-P"),
                        QStringLiteral(INSTALL_FORMS_SCRIPT)},
                       &out),
              0);
    // The failing script must leave no prefix folder behind.
    EXPECT_FALSE(QDir(prefix()).exists());
}

// The project's own install, run twice into one program folder.
TEST(ProjectInstall, ReplacesTemplatesButKeepsTheShipLists) {
    const QString forms = QStringLiteral(TARVOREST_FORMS_DIR);
    // Fails early if the build has not written its templates, since the loop below would otherwise
    // pass over an empty folder.
    ASSERT_TRUE(QFile::exists(forms + QStringLiteral("/QCrewShips.vts")));
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("Tarvorest"));
    const QStringList args = {QStringLiteral("--install"), QStringLiteral(TARVOREST_BUILD_DIR),
                              QStringLiteral("--prefix"), prefix};
    QString out;
    ASSERT_EQ(RunCMake(args, &out), 0) << out.toStdString();
    // After the first install, each built .vts file must be found byte for byte in prefix/Forms.
    for (const QString& name : QDir(forms).entryList({QStringLiteral("*.vts")}, QDir::Files))
        EXPECT_EQ(ReadFile(prefix + QStringLiteral("/Forms/") + name),
                  ReadFile(forms + u'/' + name))
            << name.toStdString();

    WriteFile(prefix + QStringLiteral("/Forms/QCrewShips.vts"), "named");
    WriteFile(prefix + QStringLiteral("/Forms/QShipList.vts"), "named");
    // CrewData.vts is not one of the kept files, so the second install must put the built copy
    // back over this change.
    WriteFile(prefix + QStringLiteral("/Forms/CrewData.vts"), "stale");
    ASSERT_EQ(RunCMake(args, &out), 0) << out.toStdString();
    EXPECT_EQ(ReadFile(prefix + QStringLiteral("/Forms/QCrewShips.vts")), "named");
    EXPECT_EQ(ReadFile(prefix + QStringLiteral("/Forms/QShipList.vts")), "named");
    EXPECT_EQ(ReadFile(prefix + QStringLiteral("/Forms/CrewData.vts")),
              ReadFile(forms + QStringLiteral("/CrewData.vts")));
}

} // namespace
