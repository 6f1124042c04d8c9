#pragma once

#include "sheet/style.h"
#include "sheet/value.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace sheet {
class Book;
}

// The two-row strip under a day grid that shows the selected day's verdicts: the day number
// in B1, values and verdicts in row 2, red for a breach and blue for "OK".
namespace workhours {

namespace strip {
constexpr int DayNoRow = 1, DayNoCol = 2;
constexpr int Row = 2;
constexpr int Rest = 3;
constexpr int Work = 4;
constexpr int Rest24Value = 5, Rest24Verdict = 6;
constexpr int Rest7Value = 7, Rest7Verdict = 8;
constexpr int BackValue = 9, BackVerdict = 10;
constexpr int Opa90Value = 11, Opa90Verdict = 12;
constexpr int Periods = 13;
constexpr int ParkCol = 20;
} // namespace strip

class StatusStrip {
public:
    explicit StatusStrip(sheet::Book* book) : book_(book) {}
    ~StatusStrip();
    StatusStrip(const StatusStrip&) = delete;
    StatusStrip& operator=(const StatusStrip&) = delete;

    // From here on the strip keeps what it is told in memory until applyChanges(): a walk over
    // every day writes only what the last day leaves in view. Texts are the strip's fixed
    // texts (literals), so they are kept as they are told.
    void deferChanges();
    void applyChanges();

    void clearResults(); // B2 to M2
    void clearCells(int col1, int col2);
    void setDayNumber(double day);
    // A verdict: breach text in red, else "OK" in blue.
    void setVerdict(int col, bool breach, QLatin1StringView breachText);
    // A value with the verdict after it, both in the verdict's colour.
    void setValueAndVerdict(int valueCol, double value, bool breach, QLatin1StringView breachText);
    void setText(int col, QLatin1StringView text);
    void setValue(int col, double value);
    // Puts the strip's cursor outside the labelled cells.
    void park();

private:
    // What a cell is told, kept small: a walk over every day tells each cell many times.
    struct Told {
        enum class Kind : std::uint8_t { Nothing, Empty, Number, Text };
        Kind kind = Kind::Nothing;
        bool colored = false;
        sheet::Bgr color = 0;
        double number = 0;
        QLatin1StringView text;
    };
    struct Pending {
        std::array<Told, strip::ParkCol + 1> row2; // by column
        Told dayNumber;
        bool parked = false;
    };
    void put(int col, Told::Kind kind, double number, QLatin1StringView text);
    void write(int row, int col, const Told& told);
    void setColor(int col, sheet::Bgr color);

    sheet::Book* book_;
    std::unique_ptr<Pending> pending_;
};

} // namespace workhours
