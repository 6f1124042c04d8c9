// The viewer's whole-book check must leave exactly what checking each day in date order
// leaves, cell for cell, colours and status strip included, and what it left before its
// walk was made faster (a digest of every cell, per book year).
#include "day_book.h"

#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/day_rules.h"
#include "workhours/status_strip.h"
#include "workhours/viewer_checks.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace workhours;
using namespace workhours::testing;

namespace {

constexpr int kLastCol = col::Opa90Breach;

// Days of every kind the rules tell apart: watches, full rest, round the clock, unrecorded
// days with marks left, other marks than "X" and numbers in half-hour cells (work like "X"),
// days without a duty number, and both exceptions.
void Fill(DayBook& book, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pct(0, 99), slot(0, 47), length(1, 20), blocks(1, 4);
    const bool live = book.liveFormulas;
    for (int row : BookDayRows(book.firstYear)) {
        const int kind = pct(rng);
        if (kind < 3) {
            book.setFullRestDay(row);
        } else {
            HourMarks marks(48, kind < 6 ? 'X' : '.');
            for (int b = kind < 6 ? 0 : blocks(rng); b > 0; --b)
                for (int k = slot(rng), n = length(rng); n > 0 && k < 48; ++k, --n)
                    marks[std::size_t(k)] = 'X';
            book.setDay(row, marks);
        }
        const int odd = pct(rng);
        const int at = col::FirstHalfHour + slot(rng);
        if (odd < 4)
            book.grid.SetTextSRC(kSheet, row, at, QStringLiteral("x"));
        else if (odd < 6)
            book.grid.SetNumberSRC(kSheet, row, at, 1);
        else if (odd < 7)
            book.grid.SetTextSRC(kSheet, row, at, QStringLiteral("XX"));
        const int record = pct(rng);
        if (record < 6) {
            book.grid.SetTextSRC(kSheet, row, col::DutyNo, QString());
            if (!live) {
                book.grid.SetTextSRC(kSheet, row, col::WorkHrs, QString());
                book.grid.SetTextSRC(kSheet, row, col::RestHrs, QString());
            }
        } else if (record < 8) {
            book.grid.SetTextSRC(kSheet, row, col::DutyNo, QString());
        } else if (record < 10) {
            book.clearDay(row);
        }
        if (pct(rng) < 4)
            book.grid.SetNumberSRC(kSheet, row, col::Exc24Flag, 1);
        if (pct(rng) < 4)
            book.grid.SetNumberSRC(kSheet, row, col::Exc7DFlag, 1);
    }
    // The rest periods the viewer reads are those the input table stored.
    book.checkMonths(book.firstYear, 1, book.firstYear + 2, 12);
}

void CheckDayByDay(ViewerContext& viewer) {
    for (int row = kFirstDayRow; row <= kLastDayRow; ++row) {
        if (IsBlank(*viewer.f1, row, col::DayDate))
            continue;
        ViewCheckDay(viewer, row, col::FirstHalfHour);
        ColourDayResults(*viewer.f1, row);
    }
}

// One line per cell that holds anything or has a coloured font.
std::string CellLine(const sheet::Book& book, int row, int c) {
    const sheet::Value v = ValueAt(book, row, c);
    const sheet::Bgr colour = CellFontColor(book, row, c);
    if (v.isEmpty() && colour == 0)
        return {};
    std::ostringstream line;
    line << row << ',' << c << ':' << int(v.kind) << ',' << std::bit_cast<std::uint64_t>(v.number)
         << ',' << v.text.toStdString() << ',' << int(v.error) << ',' << colour << '\n';
    return line.str();
}

// Each day row's cells, indexed row - 1.
std::vector<std::string> RowDumps(const sheet::Book& book) {
    std::vector<std::string> rows(static_cast<std::size_t>(kLastDayRow));
    for (int row = 1; row <= kLastDayRow; ++row)
        for (int c = 1; c <= kLastCol; ++c)
            rows[std::size_t(row - 1)] += CellLine(book, row, c);
    return rows;
}

std::string StripDump(const sheet::Book& stripBook) {
    std::string out;
    for (int row = 1; row <= 2; ++row)
        for (int c = 1; c <= strip::ParkCol; ++c)
            out += CellLine(stripBook, row, c);
    return out + std::to_string(stripBook.Row()) + ',' + std::to_string(stripBook.Col());
}

std::uint64_t Digest(const std::string& text, std::uint64_t h = 1469598103934665603ull) {
    for (const char ch : text) {
        h ^= std::uint8_t(ch);
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t YearDigest(const std::vector<std::string>& rows, int yearIndex) {
    std::uint64_t h = Digest({});
    const int first = MonthBlockRow(yearIndex, 1);
    for (int row = first; row < first + kRowsPerYear && row <= kLastDayRow; ++row)
        h = Digest(rows[std::size_t(row - 1)], h);
    return h;
}

struct Case {
    const char* name;
    bool liveFormulas;
    int opa90Mode;
    unsigned seed;
    // Digests of the grid's three years and of the strip after the whole-book check.
    std::uint64_t years[3];
    std::uint64_t strip;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class WholeBookCheck : public ::testing::TestWithParam<Case> {};

TEST_P(WholeBookCheck, LeavesWhatCheckingEachDayLeaves) {
    const Case& c = GetParam();
    std::vector<std::string> walked;
    std::string walkedStrip;
    {
        DayBook book(2019, c.liveFormulas);
        Fill(book, c.seed);
        ViewerContext viewer = ViewerOn(book, c.opa90Mode);
        ViewCheckAllDays(viewer);
        walked = RowDumps(book.grid);
        walkedStrip = StripDump(book.statusStrip);
    }
    DayBook book(2019, c.liveFormulas);
    Fill(book, c.seed);
    ViewerContext viewer = ViewerOn(book, c.opa90Mode);
    CheckDayByDay(viewer);
    const std::vector<std::string> dayByDay = RowDumps(book.grid);
    for (int row = 1; row <= kLastDayRow; ++row)
        ASSERT_EQ(walked[std::size_t(row - 1)], dayByDay[std::size_t(row - 1)]) << "row " << row;
    EXPECT_EQ(walkedStrip, StripDump(book.statusStrip));
    for (int y = 0; y < kBookYears; ++y)
        EXPECT_EQ(YearDigest(walked, y), c.years[y]) << "year " << y;
    EXPECT_EQ(Digest(walkedStrip), c.strip);
}

// A deliberate change of a stored result or of the strip changes these digests: the failure
// prints the new ones.
INSTANTIATE_TEST_SUITE_P(
    Books, WholeBookCheck,
    ::testing::Values(
        Case{"Values",
             false,
             1,
             11,
             {16592964689686064238ull, 18074099687592718606ull, 827986092977273770ull},
             14571016393718638927ull},
        Case{"LiveFormulas",
             true,
             1,
             12,
             {6240978166042566228ull, 5001974538989952882ull, 5424501474594526990ull},
             7910504831066795421ull},
        Case{"WithoutOpa90",
             false,
             0,
             13,
             {14499358405057629356ull, 4927653431893013830ull, 16998881377683347655ull},
             12820229335092180588ull}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
