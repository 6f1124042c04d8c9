#pragma once

#include "shell_fixture.h"

#include "sheet/book.h"
#include "sheet/view/cell_painter.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace reporttest {

// Runs print with the program's print path writing a PDF at pdfPath instead of asking for a
// printer, and returns how each text the print drew fits its room.
std::vector<sheet::CellTextFit> PrintFits(const QString& pdfPath,
                                          const std::function<void()>& print);
// The texts of fits that do not show whole, as "R<row>C<col>: <text>", for a failure message.
QStringList CutTexts(const std::vector<sheet::CellTextFit>& fits);

// One crew member as the tests write him: a register row and, unless noBook, a crew workbook
// in the calc folder.
struct Crew {
    explicit Crew(QString last_, QString first_ = QStringLiteral("John"),
                  QString rank_ = QStringLiteral("AB"), int rankOrder_ = 10, int watchkeeper_ = 1,
                  int firstYear_ = 2019, QString id_ = {})
        : last(std::move(last_)), first(std::move(first_)), rank(std::move(rank_)),
          rankOrder(rankOrder_), watchkeeper(watchkeeper_), firstYear(firstYear_),
          id(std::move(id_)) {}
    QString last;
    QString first;
    QString rank;
    int rankOrder;
    int watchkeeper;
    int firstYear; // the year of his sign-on, the first of his book's three years
    QString id;    // ten digits; made from firstYear and the register row when empty
};

// A started program (ship 1, deck department) at a fixed moment, with a register and crew
// workbooks written by the test.
class ReportTest : public shelltest::ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the crew member to the register held in CrewBook and reloads the crew list; returns
    // his crew id.
    QString addToRegister(Crew& crew);
    // The crew member's calc file name (no folder).
    QString calcName(const Crew& crew) const;
    // A crew workbook of the member holding what the reports read (header, year marks); the
    // test adds days and totals, then saves it with saveBook.
    void makeBook(const Crew& crew, sheet::Book& book) const;
    void saveBook(const sheet::Book& book, const QString& fileName) const;
    // Register row, book and file in one go; returns the file name.
    QString addCrew(Crew& crew);

    // A month's stored totals on the first row of its block.
    struct MonthTotals {
        double rest = 0, work = 0;
        double flags[6] = {0, 0, 0, 0, 0, 0}; // columns 85-90
        double periodErrors = 0, opa90Errors = 0;
        double hasData = 1;
    };
    static void setMonthTotals(sheet::Book& book, int firstYear, int year, int month,
                               const MonthTotals& totals);
    // One day: marks 'X' work, '.' rest (48 characters), plus the result columns.
    static void setDay(sheet::Book& book, int firstYear, const QDate& day, const char* marks,
                       double work, double rest, const QString& remark = {});

    static QDate today() { return QDate(2020, 3, 15); }
    int registerRows_ = 0;
};

} // namespace reporttest
