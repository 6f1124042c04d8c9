#include "files/dept_files.h"
#include "lib/archive_names.h"

#include <gtest/gtest.h>

namespace {

using files::ArchiveBelongsToDept;
using files::BackupArchiveName;

TEST(BackupNames, ArchiveNameFromShipDepartmentDateAndTime) {
    struct Case {
        QString prefix;
        int dept;
        QDate day;
        QTime time;
        QString expected;
    };
    const Case cases[] = {
        {"Alba", 0, {2019, 3, 5}, {14, 32}, "ALBA_Backup FilesDk-05_MARCH_2019_1432.zip"},
        {"Alba", 1, {2019, 3, 5}, {14, 32}, "ALBA_Backup FilesEng-05_MARCH_2019_1432.zip"},
        {"nord", 0, {2026, 12, 7}, {9, 5}, "NORD_Backup FilesDk-07_DECEMBER_2026_0905.zip"},
        {"Tarvo", 1, {2024, 1, 31}, {0, 0}, "TARVO_Backup FilesEng-31_JANUARY_2024_0000.zip"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackupArchiveName(c.prefix, c.dept, c.day, c.time), c.expected);
        // Known for the program's own, so that the zip library's temporaries of it are
        // cleared away.
        EXPECT_TRUE(lib::IsProgramArchiveName(c.expected)) << c.expected.toStdString();
    }
}

TEST(BackupNames, ArchivesOfThisShipAndDepartment) {
    struct Case {
        QString stem, prefix, dept;
        bool belongs;
    };
    const Case cases[] = {
        {"ALBA_Backup FilesDk-05_MARCH_2019_1432", "Alba", "Dk", true},
        {"ALBA_Backup FilesEng-05_MARCH_2019_1432", "Alba", "Eng", true},
        {"ALBA_Backup FilesEng-05_MARCH_2019_1432", "Alba", "Dk", false},
        {"ALBA_Backup FilesDk-05_MARCH_2019_1432", "Alba", "Eng", false},
        {"alba_Backup FilesDk-05_MARCH_2019_1432", "Alba", "Dk", false}, // case counts
        {"ALBAX_Backup FilesDk-05_MARCH_2019_1432", "Alba", "Dk", false},
        {"NORD_Backup FilesDk-05_MARCH_2019_1432", "Alba", "Dk", false},
        {"ABC_Backup FilesDk-01_MAY_2020_1200", "Abc", "Dk", true}, // three characters
        {"AB_Backup FilesDk-01_MAY_2020_1200", "Ab", "Dk", false},  // too short a prefix
        {"ALBA", "Alba", "Dk", false},
        {"", "Alba", "Dk", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArchiveBelongsToDept(c.stem, c.prefix, c.dept), c.belongs)
            << c.stem.toStdString();
}

// One rule tells a crew workbook for the calcs folder's list, the backup and the restore: the
// name the builder makes from a last name and a ten-digit crew id. Names that only look like
// one (copies, a line break) are no crew workbooks; the backup names them as left out.
TEST(BackupNames, DepartmentCalcFiles) {
    struct Case {
        QString name;
        bool deckFile, engineFile, looksLikeDeck;
    };
    const Case cases[] = {
        {"SMITH_Dk_0000000001.c01", true, false, true},
        {"SMITH_Eng_0000000001.c01", false, true, false},
        {"X_Dk_4610050000.c01", true, false, true},
        {"VAN DER BE_Dk_4610050000.c01", true, false, true},
        {"O_NEIL_Dk_4610050000.c01", true, false, true},
        {"SMITH_Dk_0000000001.c02", false, false, false}, // another ship's extension
        {"SMITH_Dk_0000000001.C01", false, false, false}, // extension letters count
        {"CrewRanksDk.v01", false, false, false},
        {"TBarColor.txt", false, false, false},
        {"TarvoCrewDk.vts", false, false, false},
        {"A_Dk_1.c01", false, false, true},           // no crew id the register makes
        {"A_Dk_46100500001.c01", false, false, true}, // eleven digits
        {"A_Dk_461005000x.c01", false, false, true},
        {"ADAMS_Dk_4610050000 (copy).c01", false, false, true},
        {"ADAMS_Dk_4610050000 - Copy.c01", false, false, true},
        {"ADAMS_Dk_4610050000.old.c01", false, false, true},
        {"Copy of ADAMS_Dk_4610050000.c01", false, false, true}, // 11 characters of name
        {"AD\nAMS_Dk_4610050000.c01", false, false, true},
        {"ADAMS\t_Dk_4610050000.c01", false, false, true},
        {"SMITHERSONS_Dk_4610050000.c01", false, false, true},
        {"_Dk_4610050000.c01", false, false, true},
        {"AD.MS_Dk_4610050000.c01", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(files::IsDeptCalcFile(c.name, "Dk", "c01"), c.deckFile);
        EXPECT_EQ(files::IsDeptCalcFile(c.name, "Eng", "c01"), c.engineFile);
        EXPECT_EQ(files::LooksLikeDeptCalcFile(c.name, "Dk", "c01"), c.looksLikeDeck);
    }
    EXPECT_EQ(files::ShownCalcName("SMITH_Dk_0000000001.c01"), "SMITH_Dk");
}

} // namespace
