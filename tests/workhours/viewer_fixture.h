#pragma once

#include "../shell/shell_fixture.h"

#include "workhours/viewer/view_crew_work.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace viewertest {

// One day as a test writes it: 48 characters, 'X' for a worked half-hour, '.' for rest.
using Marks = std::string;
// Rest in the given clock ranges (hours, [from, to)), work elsewhere.
Marks RestDuring(std::initializer_list<std::pair<double, double>> ranges);

struct Day {
    int year, month, day;
    Marks marks;
};

struct Member {
    QString last, first, rank, id;
    int firstYear = 0;
    bool complete = true;
    int watchkeeper = 0;
};

// A started program folder with a crew list the test gives, crew books written as the input
// table stores them, the clock at 14 March 2025, and the viewer window driven as a user would.
class ViewerTest : public shelltest::ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void setCrew(const std::vector<Member>& crew);
    QString calcName(int crewNo) const;
    // Writes crew member n's book: his three-year calendar from firstYear and the days.
    void writeBook(int crewNo, const std::vector<Day>& days, int firstYear = 0);
    // Remembers every file's bytes and time, for expectFilesUnchanged.
    void snapshotFiles();
    void expectFilesUnchanged() const;

    workhours::viewer::ViewCrewWork& open();
    // Enter on the list's row.
    void choose(int row);
    int dayRow(int year, int month, int day) const;
    QString strip(int col) const;
    QString monthLabel() const;
    QString caption() const;

    std::unique_ptr<workhours::viewer::ViewCrewWork> win;
    QMap<QString, std::pair<QByteArray, QDateTime>> files;
};

} // namespace viewertest
