#include "files/dept_files.h"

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
    for (const Case& c : cases)
        EXPECT_EQ(BackupArchiveName(c.prefix, c.dept, c.day, c.time), c.expected);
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

TEST(BackupNames, DepartmentCalcFilesAndEntries) {
    struct Case {
        QString name;
        bool deckFile, engineFile, deckEntry;
    };
    const Case cases[] = {
        {"SMITH_Dk_0000000001.c01", true, false, true},
        {"SMITH_Eng_0000000001.c01", false, true, false},
        {"SMITH_Dk_0000000001.c02", false, false, true}, // another ship's extension
        {"SMITH_Dk_0000000001.C01", false, false, true}, // extension letters count
        {"CrewRanksDk.v01", false, false, false},
        {"TBarColor.txt", false, false, false},
        {"TarvoCrewDk.vts", false, false, false},
        {"A_Dk_1.c01", true, false, false}, // shorter than a crew id allows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(files::IsDeptCalcFile(c.name, "Dk", "c01"), c.deckFile);
        EXPECT_EQ(files::IsDeptCalcFile(c.name, "Eng", "c01"), c.engineFile);
        EXPECT_EQ(files::IsDeptCalcEntry(c.name, "Dk"), c.deckEntry);
    }
    EXPECT_EQ(files::ShownCalcName("SMITH_Dk_0000000001.c01"), "SMITH_Dk");
}

} // namespace
