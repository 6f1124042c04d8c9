// A register of an earlier build (sign-on texts without serials) through every road that
// writes the register: each row keeps its stored text and serial unless the user set its date.
#include "rebuild_fixture.h"

#include "../lib/date_picker_driver.h"

#include "crew/crew_book_rows.h"
#include "crew/rebuild/crew_table_layout.h"
#include "crew/rebuild/re_create_db.h"
#include "crew/register/crew_db_window.h"
#include "lib/clock.h"
#include "lib/dates.h"
#include "lib/locale_info.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/crew_list.h"
#include "shell/crew_register.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "workhours/book_layout.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using lib::MessageScript;
using rebuildtest::CrewHeader;
namespace crewcol = shell::crewcol;

struct OlderRow {
    const char* lastName;
    const char* rank;
    const char* crewId;
    const char* text;   // the register's sign-on text; no serial beside it
    QDate workbookDate; // the workbook header's serial; invalid: 0 there, or none at all
    bool workbookCell;  // the header holds a serial cell (0 when no date)
    QDate date;         // the date the text may be given a serial of; invalid: never one
};

// ADAMS's rank is two letters: the edit line asks for three, so Save asks about a record not
// completed, as an officer met it.
const OlderRow kRows[] = {
    {"ADAMS", "AB", "4611700001", "05/04/2026", QDate(2026, 4, 5), true, QDate(2026, 4, 5)},
    {"JONES", "BOSUN", "4597800001", "12/11/2025", QDate(), true, QDate()},
    {"BAKER", "COOK", "4354900001", "25/03/2019", QDate(), true, QDate(2019, 3, 25)},
    {"CLARK", "OILER", "4597800002", "12/11/25", QDate(), false, QDate()},
};

// The sentence that ends with text ends with one full stop, its own or one put after it.
void ExpectOneFullStopAfter(const QString& message, const QString& text) {
    const QString sentence = text.endsWith(u'.') ? text : text + u'.';
    EXPECT_TRUE(message.contains(sentence + u'\n') || message.contains(sentence + u'\r'))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral(".."))) << message.toStdString();
}

double serialOf(const QDate& date) {
    return lib::DateSerial(date.year(), date.month(), date.day());
}

// A computer's locale and how it names in words the two dates JONES's text could mean.
struct Computer {
    const char* locale;
    const char* jonesReadings;
};
void PrintTo(const Computer& computer, std::ostream* out) {
    *out << computer.locale;
}

class OlderRegister : public rebuildtest::RebuildTest,
                      public ::testing::WithParamInterface<Computer> {
protected:
    void SetUp() override {
        RebuildTest::SetUp();
        if (HasFatalFailure())
            return;
        writeOlderRegister();
        endProcess();
        lib::UseLocale(QString::fromLatin1(GetParam().locale));
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale)));
        {
            MessageScript boxes;
            ASSERT_EQ(startUp(), shell::StartupResult::Ok);
        }
        lib::SetClockForTests(QDateTime(QDate(2026, 4, 10), QTime(9, 30, 0)));
        before = fileBytes(registerPath());
    }
    void TearDown() override {
        window.reset();
        lib::ResetClockForTests();
        QLocale::setDefault(ownLocale);
        RebuildTest::TearDown();
    }

    void writeOlderRegister() {
        int order = 1;
        for (const OlderRow& row : kRows) {
            CrewHeader header;
            header.lastName = row.lastName;
            header.rank = row.rank;
            header.crewId = row.crewId;
            header.rankOrder = order++;
            header.signOnSerial = row.workbookDate.isValid() ? serialOf(row.workbookDate) : 0;
            const QString name = writeCrew(header);
            if (!row.workbookCell) {
                sheet::Book book;
                readBook(book, calcPath() + name);
                namespace hdr = workhours::hdr;
                book.ClearRange(hdr::SignOnRow, hdr::SignOnCol, hdr::SignOnRow, hdr::SignOnCol, 3);
                writeBook(book, calcPath() + name);
            }
        }
        sheet::Book reg;
        readRegister(reg);
        crew::PrepareCrewBook(reg, int(std::size(kRows)), crew::SignOnSerialFormat::Set);
        for (int i = 0; i < int(std::size(kRows)); ++i) {
            const OlderRow& row = kRows[i];
            const int r = shell::crewreg::FirstCrewRow + i;
            reg.SetTextSRC(1, r, crewcol::LastName, row.lastName);
            reg.SetTextSRC(1, r, crewcol::FirstName, "JOHN");
            reg.SetTextSRC(1, r, crewcol::Rank, row.rank);
            reg.SetTextSRC(1, r, crewcol::Nationality, "GREEK");
            reg.SetTextSRC(1, r, crewcol::BookOrPassportNo, "00123");
            reg.SetTextSRC(1, r, crewcol::SignOnDate, row.text);
            reg.SetNumberSRC(1, r, crewcol::WatchKeeper, 1);
            reg.SetNumberSRC(1, r, crewcol::RankOrder, i + 1);
            reg.SetTextSRC(1, r, crewcol::CrewId, row.crewId);
        }
        writeBook(reg, registerPath());
    }

    // The register file holds every row's text as before, with the serial of its one date or
    // none; a row named in `set` holds the date the user picked, in this computer's form.
    void expectRowsAsBefore(const char* setName = nullptr, const QDate& setDate = QDate()) {
        sheet::Book reg;
        readRegister(reg);
        ASSERT_EQ(reg.NumberSRC(1, shell::crewreg::CrewCountRow, shell::crewreg::CrewCountCol),
                  double(std::size(kRows)));
        for (const OlderRow& row : kRows) {
            SCOPED_TRACE(row.lastName);
            int r = 0;
            for (int k = 3; k < 3 + int(std::size(kRows)); ++k)
                if (reg.TextSRC(1, k, crewcol::LastName) == row.lastName)
                    r = k;
            ASSERT_GT(r, 0);
            const sheet::Value serial = reg.value(1, r, crewcol::SignOnSerial);
            if (setName && QString::fromLatin1(setName) == row.lastName) {
                EXPECT_EQ(reg.TextSRC(1, r, crewcol::SignOnDate),
                          lib::FormatDMY(setDate.day(), setDate.month(), setDate.year()));
                EXPECT_EQ(serial.number, serialOf(setDate));
                continue;
            }
            EXPECT_EQ(reg.TextSRC(1, r, crewcol::SignOnDate), row.text);
            if (row.date.isValid() && serial.isNumber())
                EXPECT_EQ(serial.number, serialOf(row.date));
            else
                EXPECT_FALSE(serial.isNumber()) << serial.number;
        }
    }

    // The register as the test began, in its file and in memory.
    void putRegisterBack() {
        writeBytes(registerPath(), before);
        shell::OpenCrewDataBook();
        shell::LoadCrewList();
    }

    crew::f1CrewDB& openRegister() {
        window = std::make_unique<crew::f1CrewDB>();
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    // Save stands hidden while no record is open; the user met it all the same.
    void press(int button) { window->cmdBtns(button)->click(); }
    void clickGridRow(int row) {
        sheet::SheetView* grid = window->f1();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, 1).center());
    }
    int gridRowOf(const char* name) const {
        for (int r = 1; r <= int(std::size(kRows)); ++r)
            if (window->editor().f1().TextSRC(1, r, 1) == name)
                return r;
        return 0;
    }
    QString gridSignOn(const char* name) const {
        return window->editor().f1().TextSRC(1, gridRowOf(name), 6);
    }
    void closeRegister() {
        MessageScript boxes;
        window->cmdExit()->click();
        EXPECT_FALSE(window->isVisible());
        window.reset();
    }
    QString shown(const QDate& date) const {
        return lib::FormatDMY(date.day(), date.month(), date.year());
    }

    std::unique_ptr<crew::f1CrewDB> window;
    QByteArray before;
    const QLocale ownLocale = QLocale();
};

// Open Create/Edit Crew Data and click Save without editing: the picker holds no date the
// user chose, so nothing is filled in; Yes stores ADAMS's row as it stood, No stores nothing.
TEST_P(OlderRegister, SaveWithNothingEditedKeepsEveryDate) {
    for (const int answer : {lib::vbYes, lib::vbNo}) {
        SCOPED_TRACE(answer == lib::vbYes ? "Yes" : "No");
        putRegisterBack();
        openRegister();
        EXPECT_FALSE(window->DTPicker1()->hasDate());
        EXPECT_EQ(gridSignOn("ADAMS"), shown(QDate(2026, 4, 5)));
        {
            MessageScript boxes{answer};
            press(5);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(boxes.last().text.startsWith("EDIT CREW Data NOT Completed !! "));
        }
        EXPECT_EQ(gridSignOn("ADAMS"), shown(QDate(2026, 4, 5)));
        closeRegister();
        expectRowsAsBefore();
        if (answer == lib::vbNo) {
            EXPECT_EQ(fileBytes(registerPath()), before);
        }
    }
}

// Update then Save on every row, with no date picked: the two rows whose texts are read no
// way here say why; every row goes back as it stood.
TEST_P(OlderRegister, UpdateThenSaveOnEveryRowKeepsEveryDate) {
    openRegister();
    for (const OlderRow& row : kRows) {
        SCOPED_TRACE(row.lastName);
        clickGridRow(gridRowOf(row.lastName));
        {
            const bool unread = !row.date.isValid();
            MessageScript boxes;
            if (unread)
                boxes.answer(lib::vbOK);
            press(1);
            ASSERT_EQ(boxes.count(), unread ? 1 : 0);
            if (unread) {
                const QString reason =
                    QString(row.lastName) == "JONES"
                        ? "could mean  " + QString::fromUtf8(GetParam().jonesReadings)
                        : QStringLiteral("cannot be read as one Date");
                EXPECT_TRUE(boxes.last().text.contains(reason)) << boxes.last().text.toStdString();
                ExpectOneFullStopAfter(boxes.last().text, reason);
                EXPECT_FALSE(boxes.last().text.contains("not a Date on this computer"));
                EXPECT_FALSE(window->DTPicker1()->hasDate());
            } else {
                EXPECT_EQ(window->DTPicker1()->date(), row.date);
            }
        }
        {
            MessageScript boxes{lib::vbYes};
            press(5);
            ASSERT_EQ(boxes.count(), 1);
        }
        press(6);
    }
    EXPECT_EQ(gridSignOn("ADAMS"), shown(QDate(2026, 4, 5)));
    EXPECT_EQ(gridSignOn("JONES"), "12/11/2025");
    closeRegister();
    expectRowsAsBefore();
}

// Closing with nothing done writes nothing.
TEST_P(OlderRegister, CloseWritesNothing) {
    openRegister();
    closeRegister();
    EXPECT_EQ(fileBytes(registerPath()), before);
}

// The date the user picks for a kept text replaces it; the other rows stay as they stood.
TEST_P(OlderRegister, APickedDateReplacesAKeptText) {
    openRegister();
    clickGridRow(gridRowOf("JONES"));
    {
        MessageScript boxes{lib::vbOK};
        press(1);
    }
    window->DTPicker1()->setFocus();
    window->DTPicker1()->setDate(QDate(2025, 12, 11));
    window->f2()->setFocus();
    {
        MessageScript boxes{lib::vbYes};
        press(5);
    }
    press(6);
    EXPECT_EQ(gridSignOn("JONES"), shown(QDate(2025, 12, 11)));
    closeRegister();
    expectRowsAsBefore("JONES", QDate(2025, 12, 11));
}

// The grid marks a text kept unread in grey italics, and its tooltip names the dates it could
// be; a date read here looks as every other.
TEST_P(OlderRegister, AKeptTextIsMarkedInTheGrid) {
    openRegister();
    const sheet::Book& grid = window->editor().f1();
    for (const OlderRow& row : kRows) {
        SCOPED_TRACE(row.lastName);
        const int r = gridRowOf(row.lastName);
        const bool unread = !row.date.isValid();
        EXPECT_EQ(grid.CellStyle(1, r, 6).font.italic, unread);
        EXPECT_EQ(grid.CellStyle(1, r, 6).font.color,
                  unread ? sheet::bgr(128, 128, 128) : sheet::bgr(0, 0, 255));
        EXPECT_EQ(window->editor().SignOnTip(r).isEmpty(), !unread);
    }
    const QString tip = window->editor().SignOnTip(gridRowOf("JONES"));
    EXPECT_TRUE(tip.contains("12/11/2025")) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QString::fromUtf8(GetParam().jonesReadings))) << tip.toStdString();
    ExpectOneFullStopAfter(tip, QString::fromUtf8(GetParam().jonesReadings));

    // The tooltip shows where the mouse rests.
    sheet::SheetView* view = window->f1();
    const QRect cell = view->cellRect(gridRowOf("JONES"), 6);
    QHelpEvent help(QEvent::ToolTip, cell.center(), view->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(view->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), tip);
    QToolTip::hideText();
}

// Re-Create DB shows the kept texts as they stand and Save Table writes every row back as it
// stood.
TEST_P(OlderRegister, ReCreateDbKeepsEveryDate) {
    auto rebuild = openWindow();
    const sheet::Book& table = rebuild->table();
    const auto tableSignOn = [&](const char* name) {
        for (int r = 1; r <= int(std::size(kRows)); ++r)
            if (table.TextSRC(1, r, crew::table::col::LastName) == name)
                return std::pair{table.TextSRC(1, r, crew::table::col::SignOnDate),
                                 table.CellStyle(1, r, crew::table::col::SignOnDate).font.italic};
        return std::pair{QString(), false};
    };
    EXPECT_EQ(tableSignOn("ADAMS"), std::pair(shown(QDate(2026, 4, 5)), false));
    EXPECT_EQ(tableSignOn("JONES"), std::pair(QStringLiteral("12/11/2025"), true));
    EXPECT_EQ(tableSignOn("BAKER"), std::pair(shown(QDate(2019, 3, 25)), false));
    EXPECT_EQ(tableSignOn("CLARK"), std::pair(QStringLiteral("12/11/25"), true));
    {
        MessageScript boxes{lib::vbYes};
        pressButton(*rebuild, 3);
        ASSERT_EQ(boxes.count(), 1);
    }
    expectRowsAsBefore();
    // The register read back shows the same.
    rebuild.reset();
    openRegister();
    EXPECT_EQ(gridSignOn("JONES"), "12/11/2025");
    closeRegister();
}

INSTANTIATE_TEST_SUITE_P(
    Locales, OlderRegister,
    ::testing::Values(Computer{"en_GB", "12 November 2025  or  11 December 2025"},
                      Computer{"de_DE", "12. November 2025  or  11. Dezember 2025"},
                      // A long date that ends with a full stop of its own.
                      Computer{"ru_RU", "12 ноября 2025 г.  or  11 декабря 2025 г."}),
    [](const ::testing::TestParamInfo<Computer>& info) { return std::string(info.param.locale); });

} // namespace
