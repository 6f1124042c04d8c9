#pragma once

#include "../shell/shell_fixture.h"

#include <QString>

#include <functional>
#include <memory>

namespace sheet {
class Book;
}
namespace crew {
class ReCreateDB;
}

namespace rebuildtest {

// The register data a crew workbook keeps in its header rows.
struct CrewHeader {
    QString lastName;
    QString firstName = QStringLiteral("JOHN");
    QString rank = QStringLiteral("ABLE SEAMAN");
    QString nationality = QStringLiteral("GREEK");
    QString bookNo = QStringLiteral("00123");
    QString crewId = QStringLiteral("4358412345");
    double rankOrder = 5;
    double signOnSerial = 43549; // 25 March 2019
    double watchKeeper = 1;
};

// A started program folder (ship 1, deck) whose tests put crew workbooks into Calcs/ and
// open the rebuild window on them as the user would.
class RebuildTest : public shelltest::ShellTest {
public:
    enum class DeleteAnswer { Yes, No, NoDialog };

protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a crew workbook holding the header cells; its file name is made from the last
    // name, the department code and the crew id, as the program names them. Returns the name.
    QString writeCrew(const CrewHeader& header, const QString& deptCode = QStringLiteral("Dk"),
                      const QString& ext = QStringLiteral("c01"));
    // Writes a workbook under a given name and lets the test put its own header cells.
    void writeBookAs(const QString& fileName, const std::function<void(sheet::Book&)>& fill);
    static void putHeader(sheet::Book& book, const CrewHeader& header);

    // Opens the window and lets its first activation build the table.
    std::unique_ptr<crew::ReCreateDB> openWindow();
    // Presses one of the four buttons (0 Clear, 1 ReLoad, 2 Delete, 3 Save) or Close.
    static void pressButton(crew::ReCreateDB& window, int index);
    static void pressClose(crew::ReCreateDB& window);
    // Selects a row, presses Delete Crew and answers the delete dialog with Yes or No; returns
    // the name the dialog showed. NoDialog: the test expects none.
    QString deleteRow(crew::ReCreateDB& window, int row, DeleteAnswer answer);
    // Clicks a table cell.
    static void clickCell(crew::ReCreateDB& window, int row, int col);
    // The table's last names from row 1 down to the first empty row.
    static QStringList tableNames(crew::ReCreateDB& window);
    static QString lblMsg(crew::ReCreateDB& window);

    // The register file as written.
    void readRegister(sheet::Book& book);
    QString registerPath() const;
};

} // namespace rebuildtest
