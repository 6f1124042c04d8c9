// Re-Create DB keeps the register's own sign-on text and serial for every crew member whose
// workbook holds no date of its own, whichever way his workbook was matched to his register
// row: by crew id and last name, or by crew id alone (renamed in the register, his workbook
// still under the earlier name). Driven through the window as a user would, in four locales.
#include "rebuild_fixture.h"

#include "crew/crew_book_rows.h"
#include "crew/rebuild/crew_table_layout.h"
#include "crew/rebuild/re_create_db.h"
#include "lib/locale_info.h"
#include "sheet/book.h"
#include "shell/crew_register_layout.h"

namespace {

using lib::MessageScript;
using rebuildtest::CrewHeader;
namespace crewcol = shell::crewcol;

struct MatchRow {
    const char* match;        // how his workbook finds his register row
    const char* registerName; // his last name in the register
    const char* workbookName; // his last name in his workbook's header and file name
    const char* crewId;
    const char* text; // the register's sign-on text
    double serial;    // the register's serial beside it; 0: none
};

// 43549 is 25 March 2019. "03/04/2024" means 3 April or 4 March: it is never read.
const MatchRow kRows[] = {
    {"name and id, text alone", "NAMED", "NAMED", "4611700001", "03/04/2024", 0},
    {"id alone, text alone", "RENAMED", "EARLIER", "4611700002", "03/04/2024", 0},
    {"name and id, text and serial", "SERIAL", "SERIAL", "4611700003", "25.03.2019", 43549},
    {"id alone, text and serial", "RENAMEDSER", "EARLIERSER", "4611700004", "25.03.2019", 43549},
};

class RebuildSignOns : public rebuildtest::RebuildTest,
                       public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        RebuildTest::SetUp();
        if (HasFatalFailure())
            return;
        writeDepartment();
        endProcess();
        lib::UseLocale(QString::fromLatin1(GetParam()));
        MessageScript boxes;
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    }

    // Each member's workbook, with no sign-on serial in its header, and the register.
    void writeDepartment() {
        int order = 1;
        for (const MatchRow& row : kRows) {
            CrewHeader header;
            header.lastName = row.workbookName;
            header.crewId = row.crewId;
            header.rankOrder = order++;
            header.signOnSerial = 0;
            writeCrew(header);
        }
        sheet::Book reg;
        readRegister(reg);
        crew::PrepareCrewBook(reg, int(std::size(kRows)), crew::SignOnSerialFormat::Set);
        for (int i = 0; i < int(std::size(kRows)); ++i) {
            const MatchRow& row = kRows[i];
            const int r = shell::crewreg::FirstCrewRow + i;
            reg.SetTextSRC(1, r, crewcol::LastName, row.registerName);
            reg.SetTextSRC(1, r, crewcol::FirstName, "JOHN");
            reg.SetTextSRC(1, r, crewcol::Rank, "ABLE SEAMAN");
            reg.SetTextSRC(1, r, crewcol::Nationality, "GREEK");
            reg.SetTextSRC(1, r, crewcol::BookOrPassportNo, "00123");
            reg.SetTextSRC(1, r, crewcol::SignOnDate, row.text);
            if (row.serial > 0)
                reg.SetNumberSRC(1, r, crewcol::SignOnSerial, row.serial);
            reg.SetNumberSRC(1, r, crewcol::WatchKeeper, 1);
            reg.SetNumberSRC(1, r, crewcol::RankOrder, i + 1);
            reg.SetTextSRC(1, r, crewcol::CrewId, row.crewId);
        }
        writeBook(reg, registerPath());
    }

    // The register row of a crew id, 0 when none.
    static int rowOf(const sheet::Book& reg, const char* crewId) {
        for (int r = shell::crewreg::FirstCrewRow; r < shell::crewreg::FirstCrewRow + 10; ++r)
            if (reg.TextSRC(1, r, crewcol::CrewId) == crewId)
                return r;
        return 0;
    }
};

// Re-Create DB, Save Table, Yes: every row holds its text and serial as before.
TEST_P(RebuildSignOns, EveryMatchKeepsTheRegistersSignOn) {
    auto rebuild = openWindow();
    const sheet::Book& table = rebuild->table();
    for (const MatchRow& row : kRows) {
        SCOPED_TRACE(row.match);
        int r = 1;
        while (r <= 10 && table.TextSRC(1, r, crew::table::col::CrewIdText) != row.crewId)
            ++r;
        ASSERT_LE(r, 10);
        // A text alone is shown as it stands, unread.
        if (row.serial == 0) {
            EXPECT_EQ(table.TextSRC(1, r, crew::table::col::SignOnDate),
                      QString::fromLatin1(row.text));
            EXPECT_TRUE(table.CellStyle(1, r, crew::table::col::SignOnDate).font.italic);
        } else {
            EXPECT_FALSE(table.TextSRC(1, r, crew::table::col::SignOnDate).isEmpty());
        }
    }
    {
        MessageScript boxes{lib::vbYes};
        pressButton(*rebuild, 3);
        ASSERT_EQ(boxes.count(), 1);
    }
    sheet::Book reg;
    readRegister(reg);
    for (const MatchRow& row : kRows) {
        SCOPED_TRACE(row.match);
        const int r = rowOf(reg, row.crewId);
        ASSERT_GT(r, 0);
        // The rebuilt register takes the workbook's name; the sign-on is the register's.
        EXPECT_EQ(reg.TextSRC(1, r, crewcol::LastName), QString::fromLatin1(row.workbookName));
        EXPECT_EQ(reg.TextSRC(1, r, crewcol::SignOnDate), QString::fromLatin1(row.text));
        const sheet::Value serial = reg.value(1, r, crewcol::SignOnSerial);
        if (row.serial > 0) {
            EXPECT_TRUE(serial.isNumber());
            EXPECT_EQ(serial.number, row.serial);
        } else {
            EXPECT_FALSE(serial.isNumber()) << serial.number;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, RebuildSignOns,
                         ::testing::Values("en_GB", "en_US", "de_DE", "ja_JP"));

} // namespace
