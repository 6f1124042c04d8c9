// A program file the start could not read (a damaged ranks workbook, ship selection list or
// colour file) is never written over by what the program holds in its place, whichever road
// saves: vessel information, a department change, Quit. A readable one is saved as before.
#include "program_fixture.h"
#include "window_drivers.h"

#include "crew/department/crew_dept.h"
#include "crew/vessel_info/crew_info.h"
#include "lib/messages.h"
#include "sheet/book.h"
#include "sheet/file_stamp.h"
#include "shell/commands.h"
#include "shell/program_state.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace programtest {
namespace {

using shell::state;
using shelltest::flat;

enum class Kind { Ranks, ShipList, Colour };
enum class Found { Junk, Truncated, Readable };

class UnreadFiles : public ProgramTest {
protected:
    QString pathOf(Kind kind) const {
        switch (kind) {
        case Kind::Ranks:
            return calcPath() + state().CrewRanksFileName;
        case Kind::ShipList:
            return formsPath() + QStringLiteral("QShipList.vts");
        case Kind::Colour:
            break;
        }
        return calcPath() + QStringLiteral("TBarColor.txt");
    }
    // What stands at the file's place for the start: found as given, from the file as the
    // program wrote it.
    static QByteArray bytesFound(const QByteArray& whole, Found found) {
        switch (found) {
        case Found::Junk:
            return QByteArray("\x01junk in its place\x02\r\n", 21);
        case Found::Truncated:
            return whole.left(whole.size() - 3);
        case Found::Readable:
            break;
        }
        return whole;
    }
    // Ends the program and starts it again, as a new process, with bytes at path. The boxes
    // the start shows (a damaged workbook named) are answered with OK.
    void restartWith(const QString& path, const QByteArray& bytes, int startBoxes) {
        main.reset();
        endProcess();
        writeBytes(path, bytes);
        main = std::make_unique<shell::QpMain>();
        lib::MessageScript boxes;
        for (int i = 0; i < startBoxes; ++i)
            boxes.answer(lib::vbOK);
        ASSERT_EQ(
            main->Start(programFolder(), programFolder() + QStringLiteral("/../Desktop"), false),
            shell::StartupResult::Ok);
        ASSERT_EQ(boxes.count(), startBoxes);
    }
    // Vessel information: a new name, flag and master typed, Close. A refused save keeps the
    // window open with the changes; they are then given up.
    void vesselInformation(bool refused, int readBoxes) {
        lib::MessageScript later;
        if (refused)
            later.answer(lib::vbOK).answer(lib::vbYes);
        whenShown<crew::CrewInfo>([&](crew::CrewInfo& w) {
            TypeVesselInfo(w, "northern light", "MALTA", "peter olsen");
            lib::MessageScript boxes{lib::vbYes, lib::vbOK};
            for (int i = 0; i < readBoxes; ++i)
                boxes.answer(lib::vbOK);
            if (refused)
                boxes.answer(lib::vbOK).answer(lib::vbNo);
            w.cmdExit()->click();
            EXPECT_EQ(boxes.answersLeft(), 0);
            if (refused) {
                ASSERT_GT(boxes.count(), 2 + readBoxes);
                EXPECT_EQ(flat(boxes.boxes()[std::size_t(2 + readBoxes)]),
                          QString(sheet::NotReadText(state().CrewRanksFileName))
                              .replace(QStringLiteral("\r\n"), "|"));
                EXPECT_TRUE(w.isVisible());
            }
        });
        menu(shell::MainMenu::Edit, 0);
    }
    // The engine department, then the deck again, each through the department window; the
    // boxes each shows are answered with OK. When written is given, whether the file at path
    // was written by the change to the engine department.
    // When firstBox is given, the first box of each change says so.
    void departmentChange(int boxesToEngine, int boxesToDeck, const QString& path = {},
                          bool* written = nullptr, const QString& firstBox = {}) {
        for (const int dept : {1, 0}) {
            sheet::FileStamp standing;
            standing.Take(path);
            lib::MessageScript boxes;
            for (int i = 0; i < (dept == 1 ? boxesToEngine : boxesToDeck); ++i)
                boxes.answer(lib::vbOK);
            whenShown<crew::CrewDept>(
                [dept](crew::CrewDept& w) { QTest::mouseClick(w.imgDpt(dept), Qt::LeftButton); });
            toolbar(8);
            EXPECT_EQ(state().CurDept, dept);
            EXPECT_EQ(boxes.answersLeft(), 0);
            if (!firstBox.isEmpty() && boxes.count() > 0) {
                EXPECT_EQ(flat(boxes.boxes()[0]), firstBox);
            }
            if (written && dept == 1)
                *written = !standing.Unchanged();
        }
    }
    void toDepartment(int dept) {
        whenShown<crew::CrewDept>(
            [dept](crew::CrewDept& w) { QTest::mouseClick(w.imgDpt(dept), Qt::LeftButton); });
        toolbar(8);
        ASSERT_EQ(state().CurDept, dept);
    }
    // The master's name vessel information shows, the window closed with nothing changed.
    QString masterShown() {
        QString shown;
        whenShown<crew::CrewInfo>([&](crew::CrewInfo& w) {
            shown = w.sheet().f1().TextSRC(1, 5, 5);
            lib::MessageScript boxes;
            w.cmdExit()->click();
            EXPECT_EQ(boxes.count(), 0);
        });
        menu(shell::MainMenu::Edit, 0);
        return shown;
    }
    void quit() {
        lib::MessageScript boxes{lib::vbYes};
        EXPECT_TRUE(shell::QuitRequested());
    }
};

QByteArray bytesAt(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What stands at a path: its bytes and its identity.
struct Standing {
    explicit Standing(const QString& path) : path(path), bytes(bytesAt(path)) { stamp.Take(path); }
    // Neither rewritten nor replaced, and the same bytes.
    bool leftAsItWas() const { return stamp.Unchanged() && bytesAt(path) == bytes; }
    QString path;
    QByteArray bytes;
    sheet::FileStamp stamp;
};

// Each file damaged (junk, or cut short) or readable at start, then each road that saves: a
// damaged file is left as it was through all of them, and the road that would write it says
// the file could not be read; a readable one is written by its road as before.
TEST_F(UnreadFiles, AFileTheStartCouldNotReadIsNeverWrittenOver) {
    // The engine department's own master, whom a deck whose ranks workbook cannot be read must
    // not show.
    ASSERT_NO_FATAL_FAILURE(toDepartment(1));
    whenShown<crew::CrewInfo>(
        [](crew::CrewInfo& w) { SetVesselInfo(w, "eastern star", "MALTA", "engine master"); });
    menu(shell::MainMenu::Edit, 0);
    ASSERT_FALSE(state().MasterName.isEmpty());
    ASSERT_NO_FATAL_FAILURE(toDepartment(0));
    // The colour file as a department change writes it.
    departmentChange(0, 0);
    struct Row {
        Kind kind;
        const char* what;
    };
    const Row rows[] = {{Kind::Ranks, "the ranks workbook"},
                        {Kind::ShipList, "the ship selection list"},
                        {Kind::Colour, "the colour file"}};
    // Every row starts from the files as the program wrote them.
    std::vector<std::pair<QString, QByteArray>> written;
    for (const QString& path : {pathOf(Kind::Ranks), pathOf(Kind::ShipList), pathOf(Kind::Colour),
                                formsPath() + QStringLiteral("QCrewShips.vts")}) {
        written.emplace_back(path, fileBytes(path));
        ASSERT_FALSE(written.back().second.isEmpty()) << path.toStdString();
    }
    for (const Row& row : rows) {
        const QString path = pathOf(row.kind);
        for (const Found found : {Found::Junk, Found::Truncated, Found::Readable}) {
            const bool damaged = found != Found::Readable;
            SCOPED_TRACE(std::string(row.what) + (found == Found::Junk        ? ", junk"
                                                  : found == Found::Truncated ? ", cut short"
                                                                              : ", readable"));
            for (const auto& [file, bytes] : written)
                writeBytes(file, bytes);
            const QByteArray atStart = bytesFound(fileBytes(path), found);
            // The start names a damaged ranks workbook; it reads the other two as nothing it
            // would save.
            ASSERT_NO_FATAL_FAILURE(
                restartWith(path, atStart, damaged && row.kind == Kind::Ranks ? 1 : 0));

            // Vessel information writes the ranks workbook and the ship selection list: a
            // damaged ranks workbook refuses the whole save; a damaged ship list is named as it
            // is read, and left out.
            const Standing beforeInfo(path);
            vesselInformation(damaged && row.kind == Kind::Ranks,
                              damaged && row.kind == Kind::ShipList ? 1 : 0);
            EXPECT_EQ(beforeInfo.leftAsItWas(), damaged || row.kind == Kind::Colour)
                << "vessel information";

            // A department change writes the colour file (a box says a damaged one is kept),
            // and reads the ranks workbook again (a box names a damaged one).
            const Standing beforeChange(path);
            bool colourWritten = false;
            const int colourBoxes = damaged && row.kind == Kind::Colour ? 1 : 0;
            departmentChange(colourBoxes, colourBoxes + (damaged && row.kind == Kind::Ranks),
                             pathOf(Kind::Colour), &colourWritten,
                             colourBoxes ? QString(sheet::NotReadText("TBarColor.txt"))
                                               .replace(QStringLiteral("\r\n"), "|")
                                         : QString());
            if (damaged || row.kind != Kind::Colour) {
                EXPECT_TRUE(beforeChange.leftAsItWas()) << "department change";
            }
            EXPECT_EQ(colourWritten, !(damaged && row.kind == Kind::Colour));
            // Back from the engine department to a deck whose ranks workbook cannot be read: no
            // signatory of the engine's heads the deck's window and papers.
            if (damaged && row.kind == Kind::Ranks) {
                EXPECT_EQ(state().MasterName, "");
                EXPECT_EQ(state().ChiefEngineerName, "");
                EXPECT_EQ(state().SignOfficerName, "");
                EXPECT_EQ(masterShown(), "");
            }

            const Standing beforeQuit(path);
            quit();
            EXPECT_TRUE(beforeQuit.leftAsItWas()) << "Quit";
            if (damaged) {
                EXPECT_EQ(fileBytes(path), atStart);
            }
        }
    }
}

} // namespace
} // namespace programtest
