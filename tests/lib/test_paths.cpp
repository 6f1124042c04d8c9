/*
 * Checks the path helpers against tables of cases: swapping an extension, splitting a path into
 * folder, title and extension, judging a plain file name, and building a crew calc file name from
 * register values. Each row goes through a loop that streams its input into the failure message.
 */
#include "lib/paths.h"

#include <gtest/gtest.h>

using namespace lib;

TEST(Paths, ChangeFileExtTouchesOnlyTheFileName) {
    // Each case is path, new extension, expected path. Only the last path element changes: "a.b.c"
    // becomes "a.x", so everything after the name's first dot is replaced. A dot in a folder
    // ("my.files", "/data.d/") or a leading dot ("/data/.hidden") leaves the path as it was.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"CrewRanksDk.v03", "vts", "CrewRanksDk.vts"},
        {"a.b.c", "x", "a.x"},
        {"Readme", "x", "Readme"},
        {"", "vts", ""},
        {"/home/user/my.files/CrewRanksDk.v03", "vts", "/home/user/my.files/CrewRanksDk.vts"},
        {"/home/user/my.files/Readme", "vts", "/home/user/my.files/Readme"},
        {"C:\\My.Prog\\Calcs\\SMITH_Dk_1.c01", "xls", "C:\\My.Prog\\Calcs\\SMITH_Dk_1.xls"},
        {"/data/.hidden", "x", "/data/.hidden"},
        {"/data.d/", "x", "/data.d/"},
    };
    for (const auto& [path, ext, expected] : cases)
        EXPECT_EQ(ChangeFileExt(path, ext), expected) << path;
}

TEST(Paths, FolderTitleAndExtension) {
    // The folder keeps its trailing separator of either kind, and a path with no separator comes
    // back whole.
    EXPECT_EQ(FolderOfPath("C:\\Prog\\Calcs\\x.c01"), "C:\\Prog\\Calcs\\");
    EXPECT_EQ(FolderOfPath("/prog/Calcs/x.c01"), "/prog/Calcs/");
    EXPECT_EQ(FolderOfPath("x.c01"), "x.c01");
    EXPECT_EQ(FileTitleOf("C:\\My.Files\\Report.xls"), "Report");
    EXPECT_EQ(FileExtOf("C:\\My.Files\\Report.xls"), "xls");
    EXPECT_EQ(FileTitleOf("/my.files/Report"), "Report");
    EXPECT_EQ(FileExtOf("/my.files/Report"), "");
    // As in ChangeFileExt, the extension runs from the name's first dot, so "a.tar.gz" gives
    // "tar.gz", and a name that starts with a dot has none.
    EXPECT_EQ(FileExtOf("/data/a.tar.gz"), "tar.gz");
    EXPECT_EQ(FileExtOf(".profile"), "");
}

TEST(Paths, PlainFileNames) {
    // Empty, "." and ".." are refused but "..." is accepted, and any separator or an embedded NUL
    // refuses the name.
    const std::pair<QString, bool> cases[] = {
        {"SMITH_Dk_1.c01", true},
        {"O'BRIEN", true},
        {"a b", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {QString("a") + QChar(u'\0') + "b", false},
        {"...", true},
    };
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(IsPlainFileName(name), plain) << name.toStdString();
}

TEST(Paths, CrewCalcFileNames) {
    // The expected names take the form last_department_id.extension. Dots, commas and slashes in
    // the last name become blanks, and the last name is cut to ten characters ("AB CD EFGH",
    // "Vanderbilt").
    const std::tuple<QString, QString, QString, QString, QString> cases[] = {
        // last name, crew id, department, extension, file name
        {"AB.CD,EFGHIJK", "123", "Dk", "c01", "AB CD EFGH_Dk_123.c01"},
        {"SMITH", "1234567890", "Eng", "c03", "SMITH_Eng_1234567890.c03"},
        {"O'BRIEN", "7", "Dk", "c01", "O'BRIEN_Dk_7.c01"},
        {"", "7", "Dk", "c01", ""},
        {"A/B\\C", "7", "Dk", "c01", "A B C_Dk_7.c01"},
        {"..", "7", "Dk", "c01", "  _Dk_7.c01"},
        {" Lee ", "7", "Dk", "c01", " Lee _Dk_7.c01"},
        {"Vanderbilt-Smythe", "42", "Dk", "c12", "Vanderbilt_Dk_42.c12"},
        {"Müller", "5", "Eng", "c02", "Müller_Eng_5.c02"},
        // Values from files that would lead out of the calc folder give no name.
        {"SMITH", "../../x", "Dk", "c01", ""},
        {"SMITH", "1\\2", "Dk", "c01", ""},
        {"SMITH", "1", "D/k", "c01", ""},
        {"SMITH", "1", "Dk", "c/01", ""},
    };
    for (const auto& [last, id, dept, ext, expected] : cases)
        EXPECT_EQ(MakeCrewCalcFileName(last, id, dept, ext), expected) << last.toStdString();
}
