#pragma once

#include <functional>

namespace sheet {
class Book;
}

namespace workhours {

// What the input table's rule checks use of the window: its grids, its members and the
// program-wide values they read or set. The window fills it and keeps it for its lifetime.
struct InputTableContext {
    sheet::Book* f1 = nullptr;             // the input grid
    sheet::Book* f3 = nullptr;             // the status strip
    const sheet::Book* workBook = nullptr; // the open crew workbook (year marks)

    // Members of the window.
    int FirstYear = 0; // first year of the loaded crew member's book; 0 while none is loaded
    bool CrewLoading = false;
    bool TableBusy = false;
    int EditKind = 0;           // above 0: the day check also recomputes the rest periods
    int CheckShowsProgress = 0; // above 0: a month check started by a command
    bool LoadChangedResults = false;
    long TotalErrorsAtLoad = 0;
    bool SevenDayGapFound = false; // a loaded day with rest had no 7-day sum

    // Program-wide values.
    int CurYear = 0;
    int ShownMonth = 1;
    int Opa90Mode = 0;
    int TableModified = 0;

    // Progress displays of the window; empty ones show nothing.
    std::function<void(int)> showWaitProgress;
    std::function<void(int)> showProgress;
    std::function<void()> yieldToEvents;

    // First row of the shown month's block.
    int shownMonthRow() const;
};

} // namespace workhours
