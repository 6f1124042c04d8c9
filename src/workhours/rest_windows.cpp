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
        const int type = book.TypeSRC(kSheet, row, c);
        if (type == 0)
            bits += QLatin1Char('0');
        else if (type == 2 || type == -2)
            bits += QLatin1Char('1');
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
        if (const char b = KindBit(SlotAt(prev, k)))
            bits.push_back(b);
    for (int k = col::FirstHalfHour; k <= c; ++k)
        if (const char b = KindBit(SlotAt(day, k)))
            bits.push_back(b);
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
std::uint64_t RestBits(const DayBits& day, RestReading reading) {
    return reading == RestReading::ByText ? day.empty() : DayBits::kAll & ~day.mark;
}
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
// Empty cells of the first day after column c and of the day up to c, as counts.
int WindowEmptyCells(const DayBits& first, const DayBits& day, int c) {
    const int k = c - col::FirstHalfHour;
    return CountBits(first.empty() >> (k + 1)) + CountBits(day.empty() & LowBits(k + 1));
}
} // namespace

double LeastRestOfWindows(const DayBits& prev, const DayBits& day, RestReading reading) {
    const std::uint64_t before = RestBits(prev, reading), own = RestBits(day, reading);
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
        ((prev.empty() >> (k + 1)) | ((day.empty() & LowBits(k + 1)) << (47 - k))) & DayBits::kAll;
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
    const std::uint64_t before = first.empty(), own = day.empty();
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
