#include "shell_fixture.h"

#include "../files/files_fixture.h"

#include "sheet/book.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include <cstdio>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace shell;
using lib::MessageScript;

class Startup : public shelltest::ShellTest {
protected:
    QString selectionFile() const { return calcPath() + QStringLiteral("ShipProgID.vts"); }

    void writeSelection(const std::function<void(sheet::Book&)>& fill) {
        QDir().mkpath(calcPath());
        sheet::Book book;
        fill(book);
        writeBook(book, selectionFile());
    }
    static void setWritable(const QString& folder, bool writable) {
        if (folder.isEmpty())
            return;
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                          (writable ? QFile::WriteOwner : QFile::Permissions()));
    }
    // The lock a killed copy leaves: written as a lock is, naming a process that has ended.
    static void leaveLockOfEndedCopy(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QByteArray bytes;
        {
            QLockFile own(path);
            ASSERT_TRUE(own.tryLock(0));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            bytes = file.readAll();
        }
        std::fflush(nullptr);
        const pid_t ended = ::fork();
        if (ended == 0)
            ::_exit(0);
        ASSERT_GT(ended, 0);
        ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
        writeBytes(path, QByteArray::number(ended) + bytes.mid(bytes.indexOf('\n')));
    }
};

TEST_F(Startup, FirstStartBuildsFoldersFilesAndSettings) {
    MessageScript boxes;
    ASSERT_EQ(startUp(), StartupResult::Ok);
    EXPECT_EQ(boxes.count(), 0);

    for (const char* folder : {"Calcs", "Forms", "Data", "Excel", "ZipFiles"})
        EXPECT_TRUE(QFileInfo(programFolder() + u'/' + QLatin1String(folder)).isDir()) << folder;

    QSettings settings(QStringLiteral("Kestrova"), QStringLiteral("Program"));
    EXPECT_EQ(settings.value("Author").toString(), "R.M");
    EXPECT_EQ(settings.value("Location").toString(), programFolder());

    sheet::Book selection;
    readBook(selection, selectionFile());
    EXPECT_EQ(selection.NumberSRC(1, 1, 1), 1);
    EXPECT_EQ(selection.TypeSRC(1, 2, 1), 1);
    EXPECT_EQ(selection.NumberSRC(1, 2, 1), 0);

    // The register is a copy of its template; the ranks workbook the built-in one with the
    // ship's cells.
    EXPECT_EQ(fileBytes(dataPath() + "TarvoCrewDk.vts").isEmpty(), false);
    sheet::Book ranks;
    readBook(ranks, calcPath() + "CrewRanksDk.v01");
    EXPECT_EQ(ranks.NumberSRC(1, 2, 11), 2);
    EXPECT_EQ(ranks.NumberSRC(1, 1, 4), 1);
    EXPECT_EQ(ranks.TextSRC(1, 1, 7), "TARVO");
    EXPECT_EQ(ranks.TextSRC(1, 2, 7), "Tarvo");

    const ProgramState& s = state();
    EXPECT_EQ(s.CurShipNo, 1);
    EXPECT_EQ(s.CurDept, 0);
    EXPECT_EQ(s.DeptShort, "Dk");
    EXPECT_EQ(s.CrewFileName, "TarvoCrewDk.vts");
    EXPECT_EQ(s.SignOfficerNo, 2);
    EXPECT_EQ(s.SignOfficerTitle, "CH. OFFICER");
    EXPECT_EQ(s.CalcPath, calcPath());
    EXPECT_EQ(s.MainCaption, "   RURU  VURE  DADA  DEVUZ :    TARVO    ( DECK DEPARTMENT ) : ");
    EXPECT_EQ(s.ToolbarCaption, "  TARVO    ( DECK DEPARTMENT )          ");
    EXPECT_EQ(s.CrewCount, 0);
    EXPECT_EQ(s.CrewLastName.size(), 51); // 50 entries from 1
    // The work/rest holder starts with the empty template.
    EXPECT_EQ(WorkBook().FileName(), formsPath() + "QWorkDat.vts");
}

TEST_F(Startup, SecondStartRewritesNothing) {
    {
        MessageScript boxes;
        ASSERT_EQ(startUp(), StartupResult::Ok);
    }
    endProcess();
    const QStringList files = {selectionFile(), dataPath() + "TarvoCrewDk.vts",
                               calcPath() + "CrewRanksDk.v01"};
    std::vector<QByteArray> before;
    std::vector<QDateTime> stamps;
    for (const QString& f : files) {
        before.push_back(fileBytes(f));
        stamps.push_back(QFileInfo(f).lastModified());
    }
    {
        QSettings settings(QStringLiteral("Kestrova"), QStringLiteral("Program"));
        settings.setValue("Location", QStringLiteral("/somewhere/else"));
    }

    MessageScript boxes;
    ASSERT_EQ(startUp(), StartupResult::Ok);
    EXPECT_EQ(boxes.count(), 0);
    for (int i = 0; i < int(files.size()); ++i) {
        EXPECT_EQ(fileBytes(files[i]), before[std::size_t(i)]) << files[i].toStdString();
        EXPECT_EQ(QFileInfo(files[i]).lastModified(), stamps[std::size_t(i)])
            << files[i].toStdString();
    }
    QSettings settings(QStringLiteral("Kestrova"), QStringLiteral("Program"));
    EXPECT_EQ(settings.value("Location").toString(), "/somewhere/else");
}

TEST_F(Startup, MissingRequiredTemplateEndsTheProgram) {
    struct Case {
        QStringList removed;
        const char* reported; // nullptr: the start goes on
    };
    const Case cases[] = {
        {{"QWrkTbl.vts"}, "QWRKTBL.VTS"},
        {{"QWorkDat.vts"}, "QWORKDAT.VTS"},
        {{"QCrewShips.vts"}, "QCREWSHIPS.VTS"},
        {{"QWrkErrorsXL.vts", "QShipList.vts"}, "QSHIPLIST.VTS"}, // the first in table order
        {{"QCrewErrXL.vts"}, nullptr},
        {{"QWorkRpt.vts"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed.join(' ').toStdString());
        TearDown();
        SetUp();
        for (const QString& name : c.removed)
            ASSERT_TRUE(QFile::remove(formsPath() + name));
        MessageScript boxes;
        if (c.reported)
            boxes.answer(lib::vbOK);
        const StartupResult result = startUp();
        if (!c.reported) {
            EXPECT_EQ(result, StartupResult::Ok);
            EXPECT_EQ(boxes.count(), 0);
            continue;
        }
        EXPECT_EQ(result, StartupResult::MissingTemplate);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Missing Program File");
        EXPECT_EQ(boxes.last().icon, lib::vbCritical);
        EXPECT_EQ(shelltest::flat(boxes.last()),
                  QStringLiteral("Program File [ %1 ]  NOT found !  ||therefore program will be "
                                 "terminated|Contact Halvenstone Software Deved")
                      .arg(QLatin1String(c.reported)));
        // Nothing of the department was touched.
        EXPECT_FALSE(QFile::exists(selectionFile()));
    }
}

// The ship list holds the user's ships; one that cannot be read ends the program rather than
// letting it fall back to the default ship and create files for it.
TEST_F(Startup, DamagedShipListEndsTheProgram) {
    addShip(3, "NORDIC STAR", "Nord", true);
    writeSelection([](sheet::Book& b) {
        b.SetNumberSRC(1, 1, 1, 3);
        b.SetNumberSRC(1, 2, 1, 0);
    });
    const QByteArray selection = fileBytes(selectionFile());
    const QString shipList = formsPath() + QStringLiteral("QCrewShips.vts");
    const QByteArray good = fileBytes(shipList);
    const QString damaged = "is damaged and can not be read !";
    const struct {
        const char* name;
        QByteArray bytes;
        QString cause;
        bool folder = false;
    } cases[] = {
        {"cut", good.left(good.size() / 2), damaged},
        {"overwritten", QByteArray("Ship;Name\n3;NORDIC STAR\n"), damaged},
        {"emptied", QByteArray(), damaged},
        // Named for what it is, not as missing.
        {"replaced by a folder", QByteArray(), shipList + " is not a file", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        endProcess();
        if (c.folder) {
            ASSERT_TRUE(QFile::remove(shipList));
            ASSERT_TRUE(QDir().mkpath(shipList));
        } else {
            ASSERT_NO_FATAL_FAILURE(writeBytes(shipList, c.bytes));
        }
        MessageScript boxes{lib::vbOK};
        EXPECT_EQ(startUp(), StartupResult::MissingTemplate);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Damaged Program File");
        EXPECT_EQ(boxes.last().icon, lib::vbCritical);
        EXPECT_EQ(shelltest::flat(boxes.last()),
                  QStringLiteral("Program File [ %1 ]|%2|therefore program will be terminated|"
                                 "Contact Halvenstone Software Deved")
                      .arg(shipList, c.cause));
        // No register, ranks workbook or selection was created or changed for any ship.
        EXPECT_EQ(QDir(dataPath()).entryList(QDir::Files), QStringList{"Tarvorest.lock"});
        EXPECT_EQ(QDir(calcPath()).entryList(QDir::Files), QStringList{"ShipProgID.vts"});
        EXPECT_EQ(fileBytes(selectionFile()), selection);
        if (!c.folder) {
            EXPECT_EQ(fileBytes(shipList), c.bytes);
        }
    }
}

TEST_F(Startup, MissingRegisterTemplateStartsWithoutARegister) {
    ASSERT_TRUE(QFile::remove(formsPath() + "CrewData.vts"));
    MessageScript boxes{lib::vbOK};
    ASSERT_EQ(startUp(), StartupResult::Ok);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Missing Program File");
    EXPECT_TRUE(boxes.last().text.contains("CrewData.vts"));
    EXPECT_FALSE(QFile::exists(dataPath() + "TarvoCrewDk.vts"));
    EXPECT_EQ(state().CrewCount, 0);
}

TEST_F(Startup, LastShipAndDepartmentFromTheSelectionFile) {
    addShip(3, "NORDIC STAR", "Nord");
    writeSelection([](sheet::Book& b) {
        b.SetNumberSRC(1, 1, 1, 3);
        b.SetNumberSRC(1, 2, 1, 1);
    });
    MessageScript boxes;
    ASSERT_EQ(startUp(), StartupResult::Ok);
    const ProgramState& s = state();
    EXPECT_EQ(s.CurShipNo, 3);
    EXPECT_EQ(s.CurDept, 1);
    EXPECT_EQ(s.SelDept, 1);
    EXPECT_EQ(s.DeptShort, "Eng");
    EXPECT_EQ(s.CrewFileName, "NordCrewEng.vts");
    EXPECT_TRUE(QFile::exists(dataPath() + "NordCrewEng.vts"));
    EXPECT_TRUE(QFile::exists(calcPath() + "CrewRanksEng.v03"));
    EXPECT_EQ(s.MainCaption,
              "   RURU  VURE  DADA  DEVUZ :    NORDIC STAR    ( ENGINE DEPARTMENT ) : ");
}

TEST_F(Startup, NonsenseInTheSelectionFileGivesShipOneDeck) {
    const std::vector<std::function<void(sheet::Book&)>> fills = {
        [](sheet::Book& b) { b.SetTextSRC(1, 1, 1, "abc"); },
        [](sheet::Book& b) { b.SetTextSRC(1, 1, 1, ""); },
        [](sheet::Book& b) { b.SetNumberSRC(1, 1, 1, -4); },
        [](sheet::Book& b) { b.SetNumberSRC(1, 1, 1, 1e9); },
        [](sheet::Book& b) {
            b.SetNumberSRC(1, 1, 1, 2);
            b.SetNumberSRC(1, 2, 1, 7); // no such department
        },
    };
    for (std::size_t i = 0; i < fills.size(); ++i) {
        SCOPED_TRACE(i);
        TearDown();
        SetUp();
        writeSelection(fills[i]);
        const QByteArray before = fileBytes(selectionFile());
        MessageScript boxes;
        ASSERT_EQ(startUp(), StartupResult::Ok);
        EXPECT_EQ(state().CurShipNo, 1);
        EXPECT_EQ(state().CurDept, 0);
        EXPECT_EQ(state().CrewFileName, "TarvoCrewDk.vts");
        EXPECT_EQ(fileBytes(selectionFile()), before);
    }
}

TEST_F(Startup, DamagedSelectionFileIsReportedAndShipOneLoads) {
    QDir().mkpath(calcPath());
    QFile file(selectionFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a workbook");
    file.close();
    MessageScript boxes{lib::vbOK};
    ASSERT_EQ(startUp(), StartupResult::Ok);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(state().CurShipNo, 1);
    EXPECT_EQ(state().CurDept, 0);
}

// One copy runs at a time and none runs unguarded: the lock lives in the Data folder, where
// the program must write anyway; a lock it cannot make there is named, and a lock left by a
// copy that no longer runs is taken over.
TEST_F(Startup, OneCopyRunsAtATime) {
    const QString lockPath = dataPath() + "Tarvorest.lock";
    const QString noLock = "The program can not make sure that no other copy of it runs :|%1|"
                           "therefore program will be terminated";
    const QString running = "An instance of this program|is already running !";
    std::unique_ptr<QLockFile> otherCopy;
    struct Case {
        const char* what;
        std::function<void()> make;
        QString box;           // empty: the start goes on, holding the lock
        QString readOnly = {}; // a folder that may not be written, whoever runs the test
        bool startedOnce = false;
    };
    const Case cases[] = {
        {"another copy runs",
         [&] {
             QDir().mkpath(dataPath());
             otherCopy = std::make_unique<QLockFile>(lockPath);
             ASSERT_TRUE(otherCopy->tryLock(0));
         },
         running},
        {"a copy ended without removing its lock", [&] { leaveLockOfEndedCopy(lockPath); }, {}},
        {"the program folder may not be written", [] {}, {}, programFolder(), true},
        {"the Data folder is a file",
         [&] { writeBytes(QDir::cleanPath(dataPath()), "not a folder"); },
         noLock.arg(QDir::cleanPath(dataPath()) + " is not a folder")},
        {"a folder in the lock's place", [&] { QDir().mkpath(lockPath); },
         noLock.arg(lockPath + " is not a file")},
        {"the Data folder may not be written", [] {},
         noLock.arg("Cannot write " + lockPath + ": Permission denied"), dataPath(), true},
        {"a lock of an ended copy that may not be removed", [&] { leaveLockOfEndedCopy(lockPath); },
         noLock.arg("Cannot remove " + lockPath +
                    ", left by a copy that no longer runs: Permission denied"),
         dataPath(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        QDir(programFolder()).removeRecursively();
        SetUp();
        if (c.startedOnce) {
            MessageScript none;
            ASSERT_EQ(startUp(), StartupResult::Ok);
            endProcess();
        }
        c.make();
        setWritable(c.readOnly, false);
        MessageScript boxes{lib::vbOK};
        StartupResult result;
        bool secondCopyRefused = false;
        {
            const filestest::WithoutPermissionOverride asAnyUser;
            if (!c.readOnly.isEmpty() && !asAnyUser.active()) {
                std::fprintf(stderr, "[ skipped ] %s: permissions do not bind here\n", c.what);
                setWritable(c.readOnly, true);
                continue;
            }
            result = startUp();
            // A copy started after it is refused.
            if (result == StartupResult::Ok)
                secondCopyRefused = !CheckProgramInstance(programFolder());
        }
        setWritable(c.readOnly, true);
        otherCopy.reset();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Message !");
        if (c.box.isEmpty()) {
            EXPECT_EQ(result, StartupResult::Ok);
            EXPECT_TRUE(secondCopyRefused);
            EXPECT_EQ(shelltest::flat(boxes.last()), running);
            qint64 pid = 0;
            QString host, application;
            EXPECT_TRUE(QLockFile(lockPath).getLockInfo(&pid, &host, &application));
            EXPECT_EQ(pid, QCoreApplication::applicationPid());
            continue;
        }
        EXPECT_EQ(result, StartupResult::AlreadyRunning);
        EXPECT_EQ(shelltest::flat(boxes.last()), c.box);
        // Refused before anything is built.
        if (!c.startedOnce) {
            EXPECT_FALSE(QFileInfo(calcPath()).exists());
        }
    }
}

TEST_F(Startup, MissingTemplateRefusesOnlyTheWindowThatAsks) {
    {
        MessageScript boxes;
        ASSERT_EQ(startUp(), StartupResult::Ok);
    }
    for (const char* name : {"QWorkRpt.vts", "QCrewErrXL.vts", "QWrkTbl.vts"})
        ASSERT_TRUE(QFile::remove(formsPath() + QLatin1String(name)));
    state().CalcDirty = -1;
    sheet::Book grid;
    grid.SetTextSRC(1, 1, 1, "kept");
    MessageScript boxes{lib::vbOK, lib::vbOK, lib::vbOK};
    EXPECT_EQ(LoadFormTemplate(grid, kWorkRptTemplate, TemplateUse::Window), TemplateLoad::Missing);
    EXPECT_EQ(LoadFormTemplate(grid, kCrewErrXlTemplate, TemplateUse::Window),
              TemplateLoad::Missing);
    EXPECT_EQ(LoadFormTemplate(grid, kWrkTblTemplate, TemplateUse::Window), TemplateLoad::Missing);
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.last().title, "Missing Program File");
    EXPECT_EQ(shelltest::flat(boxes.boxes()[0]),
              "Program File [ QWorkRpt.vts ]|is NOT found !|therefore it can not be loaded now|"
              "Contact Halvenstone Software Deved");
    EXPECT_EQ(grid.TextSRC(1, 1, 1), "kept");
    EXPECT_EQ(state().CalcDirty, -1); // unsaved work is still there to save

    // Present: read into the grid; entries that are only tested load nothing.
    EXPECT_EQ(LoadFormTemplate(grid, kShipListFile, TemplateUse::Window), TemplateLoad::Loaded);
    EXPECT_EQ(grid.FileName(), formsPath() + "QShipList.vts");
    EXPECT_EQ(LoadFormTemplate(grid, kCrewWorkXlTemplate, TemplateUse::Window),
              TemplateLoad::Loaded);
    EXPECT_EQ(grid.FileName(), formsPath() + "QShipList.vts");
}

} // namespace
