#pragma once

#include "sheet/book.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace reporttest {

// A crew member's workbook as the rest-hour checks leave it: the header, the year marks, the
// date texts of every real day and whatever stored results and month totals a test puts in.
// The reports only read stored values, so the tests write them directly.
class StoredCrewBook {
public:
    StoredCrewBook(const QString& lastName, const QString& firstName, const QString& rank,
                   const QString& crewId, int firstYear, int watchkeeper = 0, int rankOrder = 1);

    int row(int year, int month, int day) const;
    void set(int year, int month, int day, int col, double value);
    void setText(int year, int month, int day, int col, const QString& text);
    void clear(int year, int month, int day, int col);
    // A recorded day: hours of work and rest (rest + work = 24), its rest periods and its N/C
    // mark.
    void recordDay(int year, int month, int day, double rest, double longest, double second = 0,
                   double third = 0);
    // Month totals on the month's first row, the month marked as holding data.
    void setTotals(int year, int month, std::initializer_list<std::pair<int, double>> cells);

    // The calc file name under the program state's department and extension.
    QString fileName() const;
    QString title() const;
    // Writes the book into the calc folder of the program state; returns the path.
    QString save() const;
    // Saves the book with a formula in the day's cell of col whose text does not parse, the
    // file's checksum right: a file only a reading of that cell would find damaged.
    QString saveWithFormulaThatDoesNotParse(int year, int month, int day, int col);

    sheet::Book book;
    QString lastName, firstName, rank, crewId;
    int firstYear, watchkeeper, rankOrder;
};

// Puts crew member i of a department list (what the crew-file list builds): names, rank,
// first year, watchkeeper, file title; and the count cell.
void ListCrew(sheet::Book& list, int i, const StoredCrewBook& crew);
void SetListedCount(sheet::Book& list, int count);

// The crew register in the CrewBook holder names these crew members (names, rank, watchkeeper,
// rank order, crew id), so that their files are listed.
void RegisterCrew(const std::vector<const StoredCrewBook*>& crew);

} // namespace reporttest
