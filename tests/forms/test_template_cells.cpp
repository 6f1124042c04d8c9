// Each template holds the cells the program's readers take from it.
#include "forms/template_registry.h"

#include "sheet/book.h"

#include <gtest/gtest.h>

namespace {

using sheet::Value;

// One expected cell: the template file name, its row and column, and the value its reader takes
// from it. An empty Value means the cell must hold nothing.
struct CellCase {
    const char* file;
    int row, col;
    Value expected;
};

// Short builders let the case tables below read as one entry per cell; text is taken as UTF-8.
Value num(double n) {
    return Value::fromNumber(n);
}
Value txt(const char* t) {
    return Value::fromText(QString::fromUtf8(t));
}
Value none() {
    return Value::empty();
}

// Lets gtest name a failing case by file and cell instead of printing the raw bytes of the struct.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.file << " R" << c.row << "C" << c.col;
}

// Each CellCase becomes one test of its own.
class TemplateCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(TemplateCell, HoldsWhatItsReaderExpects) {
    const CellCase& c = GetParam();
    // An unknown file name gives a null builder, which stops the case at the ASSERT.
    auto build = forms::FindTemplateBuilder(QString::fromLatin1(c.file));
    ASSERT_NE(build, nullptr);
    sheet::Book book;
    // Each case builds its own book, so no case sees another's changes.
    build(book);
    const Value v = book.value(1, c.row, c.col);
    // Kinds are compared as integers so that a mismatch can be printed, and the cell's text shows
    // what was found instead.
    EXPECT_EQ(int(v.kind), int(c.expected.kind)) << v.text.toStdString();
    if (c.expected.isNumber()) {
        // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place.
        EXPECT_DOUBLE_EQ(v.number, c.expected.number);
    }
    if (c.expected.isText()) {
        EXPECT_EQ(v.text, c.expected.text);
    }
    // Every checked cell must hold a plain value and no formula, so its reader gets it without
    // evaluation.
    EXPECT_EQ(book.FormulaSRC(1, c.row, c.col), QString());
}

// Ship list cases: the first ship row, an empty second row, and the first entries of the deck rank
// (51), engine rank (54), nationality (61) and flag state (71) lists. They include the nationality
// count, 108, in the column before its list. Then come the selection list's header, its one ship
// row and an empty row below it.
INSTANTIATE_TEST_SUITE_P(
    ShipList, TemplateCell,
    ::testing::Values(
        // Ship 1 on row 3: no name, IMO, company, flag or type yet; prefix "Tarvo"; the OPA 90
        // mode offered; name and flag editable; the standard print form.
        CellCase{"QCrewShips.vts", 3, 2, none()}, CellCase{"QCrewShips.vts", 3, 5, none()},
        CellCase{"QCrewShips.vts", 3, 6, txt("Tarvo")}, CellCase{"QCrewShips.vts", 3, 7, none()},
        CellCase{"QCrewShips.vts", 3, 10, none()}, CellCase{"QCrewShips.vts", 3, 24, none()},
        CellCase{"QCrewShips.vts", 3, 25, num(1)}, CellCase{"QCrewShips.vts", 3, 26, none()},
        CellCase{"QCrewShips.vts", 3, 27, txt("1")},
        // No second ship.
        CellCase{"QCrewShips.vts", 4, 6, none()}, CellCase{"QCrewShips.vts", 4, 27, none()},
        // The lists begin in row 11 under their counts in row 10.
        CellCase{"QCrewShips.vts", 11, 51, txt("MASTER")},
        CellCase{"QCrewShips.vts", 12, 51, txt("CH. OFFICER")},
        CellCase{"QCrewShips.vts", 11, 54, txt("CH. ENGINEER")},
        CellCase{"QCrewShips.vts", 12, 54, txt("2ND ENGINEER")},
        CellCase{"QCrewShips.vts", 10, 60, num(108)},
        CellCase{"QCrewShips.vts", 11, 61, txt("ALBANIAN")},
        CellCase{"QCrewShips.vts", 11, 71, txt("ANTIGUA AND BARBUDA")},
        // The ship selection list: one ship, the program's name for an unnamed ship, the same
        // file stem as the ship list and ship number 1.
        CellCase{"QShipList.vts", 1, 1, num(1)}, CellCase{"QShipList.vts", 1, 2, txt("Count")},
        CellCase{"QShipList.vts", 2, 2, txt("NAME")},
        CellCase{"QShipList.vts", 2, 6, txt("SHIP ID")},
        CellCase{"QShipList.vts", 3, 2, txt("TARVO")},
        CellCase{"QShipList.vts", 3, 4, txt("TARVO")},
        CellCase{"QShipList.vts", 3, 5, txt("Tarvo")}, CellCase{"QShipList.vts", 3, 6, num(1)},
        CellCase{"QShipList.vts", 4, 6, none()}));

// Crew register cases: the headers of rows 1 and 2 by column, an empty Z1, and an empty first crew
// row, which includes the formula columns H and M.
INSTANTIATE_TEST_SUITE_P(
    CrewRegister, TemplateCell,
    ::testing::Values(
        CellCase{"CrewData.vts", 2, 1, txt("LAST NAME")},
        CellCase{"CrewData.vts", 2, 2, txt("FIRST NAME")},
        CellCase{"CrewData.vts", 2, 3, txt("RANK")}, CellCase{"CrewData.vts", 2, 4, txt("NATION")},
        CellCase{"CrewData.vts", 2, 5, txt("PASSPORT")},
        CellCase{"CrewData.vts", 2, 6, txt("SIGN ON")}, CellCase{"CrewData.vts", 2, 7, txt("DUTY")},
        CellCase{"CrewData.vts", 2, 8, txt("ID")}, CellCase{"CrewData.vts", 2, 10, txt("ID")},
        CellCase{"CrewData.vts", 2, 11, txt("SERIAL")},
        CellCase{"CrewData.vts", 2, 14, txt("Check")}, CellCase{"CrewData.vts", 2, 17, txt("YEAR")},
        CellCase{"CrewData.vts", 2, 18, txt("YEAR")},
        CellCase{"CrewData.vts", 1, 5, txt("S.BOOK NO.")},
        CellCase{"CrewData.vts", 1, 6, txt("DATE")}, CellCase{"CrewData.vts", 1, 7, txt("ASSIGN")},
        CellCase{"CrewData.vts", 1, 8, txt("CREW")}, CellCase{"CrewData.vts", 1, 10, txt("RANK")},
        CellCase{"CrewData.vts", 1, 11, txt("FILE ID")},
        CellCase{"CrewData.vts", 1, 14, txt("Count")},
        CellCase{"CrewData.vts", 1, 17, txt("S-SERIAL")},
        CellCase{"CrewData.vts", 1, 18, txt("E-SERIAL")},
        CellCase{"CrewData.vts", 1, 20, txt("Serial")},
        CellCase{"CrewData.vts", 1, 21, txt("Crew ID")},
        CellCase{"CrewData.vts", 1, 22, txt("Rank ID")},
        CellCase{"CrewData.vts", 1, 23, txt("Cnt")}, CellCase{"CrewData.vts", 1, 9, txt("SIGN ON")},
        CellCase{"CrewData.vts", 2, 9, txt("SERIAL")},
        // The department number is written by the program, not by the template.
        CellCase{"CrewData.vts", 1, 26, none()},
        // No crew rows.
        CellCase{"CrewData.vts", 3, 1, none()}, CellCase{"CrewData.vts", 3, 8, none()},
        CellCase{"CrewData.vts", 3, 13, none()}));

// Ranks workbook cases. Header labels are matched with their leading spaces. The rank table
// numbers run from 1 in row 2 to 50 in row 51, and row 35 is empty. The revision block appears in
// rows 4 and 5 and again in rows 14 and 15. The deck and engine lists start in row 61, and the
// nationality list in row 101, with its 108th entry in row 208 and nothing in row 209.
INSTANTIATE_TEST_SUITE_P(
    Ranks, TemplateCell,
    ::testing::Values(
        CellCase{"CrewRanks.vts", 1, 2, txt("RANKS")},
        CellCase{"CrewRanks.vts", 1, 3, txt("SHIP ID")},
        CellCase{"CrewRanks.vts", 1, 5, txt(" SHIP NAME")},
        CellCase{"CrewRanks.vts", 1, 8, txt("IMO")}, CellCase{"CrewRanks.vts", 1, 10, txt("Count")},
        CellCase{"CrewRanks.vts", 1, 12, txt("Use Dept")},
        CellCase{"CrewRanks.vts", 1, 14, txt("Count")},
        CellCase{"CrewRanks.vts", 2, 5, txt(" SHORT NAME")},
        CellCase{"CrewRanks.vts", 2, 8, txt("THEME")},
        CellCase{"CrewRanks.vts", 2, 10, txt("User ID")},
        CellCase{"CrewRanks.vts", 3, 5, txt(" FLAG")},
        CellCase{"CrewRanks.vts", 3, 10, txt("Athorized")},
        // The signatory index: chief officer until the vessel sheet sets another.
        CellCase{"CrewRanks.vts", 2, 11, num(2)},
        // Ship cells and names stay empty until the program fills them.
        CellCase{"CrewRanks.vts", 1, 4, none()}, CellCase{"CrewRanks.vts", 1, 7, none()},
        CellCase{"CrewRanks.vts", 2, 7, none()}, CellCase{"CrewRanks.vts", 3, 7, none()},
        CellCase{"CrewRanks.vts", 1, 9, none()}, CellCase{"CrewRanks.vts", 2, 9, none()},
        CellCase{"CrewRanks.vts", 3, 11, none()}, CellCase{"CrewRanks.vts", 10, 7, none()},
        CellCase{"CrewRanks.vts", 11, 7, none()},
        CellCase{"CrewRanks.vts", 10, 5, txt(" MASTER NAME")},
        CellCase{"CrewRanks.vts", 11, 5, txt(" CH.ENG NAME")},
        CellCase{"CrewRanks.vts", 20, 5, txt(" MASTER F NAME")},
        CellCase{"CrewRanks.vts", 20, 8, txt(" MASTER L NAME")},
        CellCase{"CrewRanks.vts", 21, 5, txt(" CH.ENG F NAME")},
        CellCase{"CrewRanks.vts", 21, 8, txt(" CH.ENG L NAME")},
        // The rank table.
        CellCase{"CrewRanks.vts", 2, 1, num(1)}, CellCase{"CrewRanks.vts", 51, 1, num(50)},
        CellCase{"CrewRanks.vts", 2, 2, txt("MASTER")},
        CellCase{"CrewRanks.vts", 3, 2, txt("CH. OFFICER")},
        CellCase{"CrewRanks.vts", 4, 2, txt("2ND OFFICER")},
        CellCase{"CrewRanks.vts", 5, 2, txt("3RD OFFICER")},
        CellCase{"CrewRanks.vts", 6, 2, txt("CADET")}, CellCase{"CrewRanks.vts", 35, 2, none()},
        CellCase{"CrewRanks.vts", 35, 3, none()},
        // The form-revision block, twice.
        CellCase{"CrewRanks.vts", 4, 10, txt("Revision")},
        CellCase{"CrewRanks.vts", 4, 11, txt("No")}, CellCase{"CrewRanks.vts", 4, 14, txt("Date")},
        CellCase{"CrewRanks.vts", 4, 17, txt("Pg 1a")},
        CellCase{"CrewRanks.vts", 4, 18, txt("Count")},
        CellCase{"CrewRanks.vts", 14, 12, txt("Edition")},
        CellCase{"CrewRanks.vts", 5, 11, num(10)}, CellCase{"CrewRanks.vts", 5, 12, num(2)},
        CellCase{"CrewRanks.vts", 5, 13, num(1)},
        CellCase{"CrewRanks.vts", 5, 14, txt("13-12-2011")},
        CellCase{"CrewRanks.vts", 5, 15, num(1)}, CellCase{"CrewRanks.vts", 5, 16, num(2)},
        CellCase{"CrewRanks.vts", 5, 17, num(2)}, CellCase{"CrewRanks.vts", 15, 11, num(10)},
        CellCase{"CrewRanks.vts", 15, 14, txt("13-12-2011")},
        CellCase{"CrewRanks.vts", 15, 17, num(2)},
        // Department rank lists and the nationality list.
        CellCase{"CrewRanks.vts", 60, 2, txt("DECK RANK")},
        CellCase{"CrewRanks.vts", 60, 5, txt("ENG RANK")}, CellCase{"CrewRanks.vts", 61, 1, num(1)},
        CellCase{"CrewRanks.vts", 61, 2, txt("MASTER")}, CellCase{"CrewRanks.vts", 61, 4, num(1)},
        CellCase{"CrewRanks.vts", 61, 5, txt("CH. ENGINEER")},
        CellCase{"CrewRanks.vts", 101, 1, num(1)},
        CellCase{"CrewRanks.vts", 101, 2, txt("ALBANIAN")},
        CellCase{"CrewRanks.vts", 101, 3, txt("Albanian")},
        CellCase{"CrewRanks.vts", 208, 1, num(108)},
        CellCase{"CrewRanks.vts", 208, 2, txt("VIETNAMESE")},
        CellCase{"CrewRanks.vts", 209, 2, none()}));

// The program checks these names at start and loads them by their place in its table.
TEST(TemplateRegistry, NamesEveryProgramTemplateInTableOrder) {
    // Eleven names in table order; every entry must also have a builder.
    const char* expected[] = {"QWorkDat.vts",     "CrewRanks.vts",   "QWorkRpt.vts",
                              "QCrewShips.vts",   "CrewData.vts",    "QCrewWorkXL.vts",
                              "QWrkTbl.vts",      "QViewWrkTbl.vts", "QShipList.vts",
                              "QWrkErrorsXL.vts", "QCrewErrXL.vts"};
    const auto& entries = forms::TemplateEntries();
    ASSERT_EQ(entries.size(), std::size(expected));
    // fileName is a C string, so EXPECT_STREQ compares the text, not the pointer.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_STREQ(entries[i].fileName, expected[i]);
        EXPECT_NE(entries[i].build, nullptr);
    }
    // A name not in the table gives a null builder, with no fallback.
    EXPECT_EQ(forms::FindTemplateBuilder(QStringLiteral("Nothing.vts")), nullptr);
}

// A builder gives the same book whatever the book held before.
TEST(TemplateRegistry, BuildersReplaceWhatTheBookHeld) {
    for (const auto& entry : forms::TemplateEntries()) {
        sheet::Book fresh;
        entry.build(fresh);
        sheet::Book used;
        // The used book has three sheets and a stray text at row 500, column 200. After the build,
        // its sheet count and the used rows of sheet 1 must match a fresh build, and the stray
        // text must be gone.
        used.SetNumSheets(3);
        used.SetTextSRC(1, 500, 200, QStringLiteral("left over"));
        entry.build(used);
        EXPECT_EQ(used.NumSheets(), fresh.NumSheets()) << entry.fileName;
        EXPECT_EQ(used.sheetData(1).usedRowCount(), fresh.sheetData(1).usedRowCount())
            << entry.fileName;
        EXPECT_TRUE(used.TextSRC(1, 500, 200).isEmpty()) << entry.fileName;
    }
}

} // namespace
