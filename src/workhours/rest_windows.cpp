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

double LeastRestOfWindows(const DaySlots& prev, const DaySlots& day, RestReading reading) {
    const auto isRest = [reading](Slot s) {
        return reading == RestReading::ByText ? IsRestByText(s) : !IsWorkByMark(s);
    };
    // Window i holds prev[i..47] and day[0..i-1]; slide it one half-hour at a time.
    int rest = 0;
    for (const Slot s : prev)
        rest += isRest(s) ? 1 : 0;
    int least = rest;
    for (std::size_t i = 1; i < prev.size(); ++i) {
        rest += (isRest(day[i - 1]) ? 1 : 0) - (isRest(prev[i - 1]) ? 1 : 0);
        least = std::min(least, rest);
    }
    return least / 2.0;
}

BackRuns LongestRunsBack(const DaySlots& prev, const DaySlots& day, int c) {
    int restRun = 0, workRun = 0, bestRest = 0, bestWork = 0;
    const auto take = [&](Slot s) {
        if (IsRestByText(s)) {
            workRun = 0;
            bestRest = std::max(bestRest, ++restRun);
        } else {
            restRun = 0;
            bestWork = std::max(bestWork, ++workRun);
        }
    };
    for (int k = c + 1; k <= col::LastHalfHour; ++k)
        take(SlotAt(prev, k));
    for (int k = col::FirstHalfHour; k <= c; ++k)
        take(SlotAt(day, k));
    return {bestRest / 2.0, bestWork / 2.0};
}

double Opa90WindowRest(const DaySlots& first, double restDay1, double restDay2, const DaySlots& day,
                       int c) {
    int restCells = 0;
    for (int k = c + 1; k <= col::LastHalfHour; ++k)
        restCells += KindBit(SlotAt(first, k)) == '0' ? 1 : 0;
    for (int k = col::FirstHalfHour; k <= c; ++k)
        restCells += KindBit(SlotAt(day, k)) == '0' ? 1 : 0;
    return restCells / 2.0 + restDay1 + restDay2;
}

} // namespace workhours
