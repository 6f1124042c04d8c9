#include "workhours/rest_windows.h"

#include "sheet/book.h"
#include "workhours/book_layout.h"

#include <algorithm>

namespace workhours {

QString SlotBits(const sheet::Book& book, int row, int c1, int c2) {
    QString bits;
    if (row < kFirstDayRow)
        return bits;
    for (int c = c1; c <= c2; ++c) {
        // As WorkCells reads a cell: anything in it is work.
        bits += QLatin1Char(book.TypeSRC(kSheet, row, c) == 0 ? '0' : '1');
    }
    return bits;
}

QString Get24HourWindow(const sheet::Book& book, int row, int prev, int c) {
    if (row < kFirstDayRow || !IsHalfHourColumn(c))
        return {};
    return SlotBits(book, prev, c + 1, col::LastHalfHour) +
           SlotBits(book, row, col::FirstHalfHour, c);
}

std::string WindowBits(const DaySlots& prev, const DaySlots& day, int c) {
    std::string bits;
    if (!IsHalfHourColumn(c))
        return bits;
    bits.reserve(kHalfHours);
    for (int k = c + 1; k <= col::LastHalfHour; ++k)
        bits.push_back(KindBit(SlotAt(prev, k)));
    for (int k = col::FirstHalfHour; k <= c; ++k)
        bits.push_back(KindBit(SlotAt(day, k)));
    return bits;
}

void CountSubStr(const QString& text, const QString& part, int mode, int& count) {
    count = 0;
    if (part.isEmpty())
        return;
    const Qt::CaseSensitivity cs = mode == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype at = text.indexOf(part, 0, cs);
    while (at >= 0) {
        ++count;
        at = text.indexOf(part, at + part.size(), cs);
    }
}

void Selectionsort(std::vector<long>& list, int low, int high) {
    for (int i = low; i < high; ++i) {
        long smallest = list[std::size_t(i)];
        int at = i;
        for (int j = i + 1; j <= high; ++j)
            if (list[std::size_t(j)] < smallest) {
                smallest = list[std::size_t(j)];
                at = j;
            }
        list[std::size_t(at)] = list[std::size_t(i)];
        list[std::size_t(i)] = smallest;
    }
}

double WindowRestHours(const std::string& bits) {
    return double(std::count(bits.begin(), bits.end(), '0')) / 2.0;
}

std::vector<long> RestRunTenths(const std::string& bits) {
    std::vector<long> runs;
    long run = 0;
    for (const char b : bits) {
        if (b == '0') {
            ++run;
        } else if (run > 0) {
            runs.push_back(run * 5);
            run = 0;
        }
    }
    if (run > 0)
        runs.push_back(run * 5);
    if (!runs.empty()) {
        Selectionsort(runs, 0, int(runs.size()) - 1);
        std::reverse(runs.begin(), runs.end());
    }
    return runs;
}

namespace {
int BitAt(std::uint64_t bits, int k) {
    return int((bits >> k) & 1);
}
// Length of the longest run of set bits.
int LongestRun(std::uint64_t bits) {
    int n = 0;
    for (; bits; ++n)
        bits &= bits << 1;
    return n;
}
// Rest cells of the first day after column c and of the day up to c, as counts.
int WindowEmptyCells(const DayBits& first, const DayBits& day, int c) {
    const int k = c - col::FirstHalfHour;
    return CountBits(RestCells(first) >> (k + 1)) + CountBits(RestCells(day) & LowBits(k + 1));
}
} // namespace

double LeastRestOfWindows(const DayBits& prev, const DayBits& day) {
    const std::uint64_t before = RestCells(prev), own = RestCells(day);
    // Window i holds prev[i..47] and day[0..i-1]; slide it one half-hour at a time.
    int rest = CountBits(before);
    int least = rest;
    for (int i = 1; i < kHalfHours; ++i) {
        rest += BitAt(own, i - 1) - BitAt(before, i - 1);
        least = std::min(least, rest);
    }
    return least / 2.0;
}

int RestCellsEndingAt(const DayBits& prev, const DayBits& day, int c) {
    return IsHalfHourColumn(c) ? WindowEmptyCells(prev, day, c) : 0;
}

BackRuns LongestRunsBack(const DayBits& prev, const DayBits& day, int c) {
    const int k = c - col::FirstHalfHour;
    // The window in time order from bit 0: the previous day after column c, then the day.
    const std::uint64_t rest =
        ((RestCells(prev) >> (k + 1)) | ((RestCells(day) & LowBits(k + 1)) << (47 - k))) &
        DayBits::kAll;
    return {LongestRun(rest) / 2.0, LongestRun(DayBits::kAll & ~rest) / 2.0};
}

double Opa90WindowRest(const DayBits& first, double restDay1, double restDay2, const DayBits& day,
                       int c) {
    return WindowEmptyCells(first, day, c) / 2.0 + restDay1 + restDay2;
}

double Opa90WindowRest(const DaySlots& first, double restDay1, double restDay2, const DaySlots& day,
                       int c) {
    return Opa90WindowRest(BitsOf(first), restDay1, restDay2, BitsOf(day), c);
}

double LeastOpa90WindowRest(const DayBits& first, double restDay1, double restDay2,
                            const DayBits& day) {
    return LeastRestOfLongWindows(first, restDay1 + restDay2, day);
}

double LeastRestOfLongWindows(const DayBits& first, double wholeDaysRest, const DayBits& day) {
    const std::uint64_t before = RestCells(first), own = RestCells(day);
    // The window ending with half-hour k: slide it one half-hour at a time. Adding the whole
    // days keeps the order of the sums, so the least window gives the least rest.
    int rest = CountBits(before >> 1) + BitAt(own, 0);
    int least = rest;
    for (int k = 1; k < kHalfHours; ++k) {
        rest += BitAt(own, k) - BitAt(before, k);
        least = std::min(least, rest);
    }
    return least / 2.0 + wholeDaysRest;
}

} // namespace workhours
