/*
 * Writes the verdict strip's cells into the book, either at once or, after deferChanges, into a
 * Pending record that applyChanges replays. Every setter goes through put, setColor, setDayNumber
 * or park, and each of these returns when no book is attached, otherwise recording into pending_
 * or writing the cell directly. Pending entries are kept by column and overwritten, so a walk over
 * many days leaves only the last values told to reach the book.
 */
#include "workhours/status_strip.h"

#include "sheet/book.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"

namespace workhours {

StatusStrip::~StatusStrip() = default;

void StatusStrip::deferChanges() {
    // Only one pending record exists at a time: a second deferChanges keeps what is already
    // collected, and with no book nothing is deferred.
    if (book_ && !pending_)
        pending_ = std::make_unique<Pending>();
}

void StatusStrip::applyChanges() {
    if (!pending_)
        return;
    // Moving pending_ out first leaves it empty, so the write and park calls below go to the book
    // rather than back into the record.
    const std::unique_ptr<Pending> pending = std::move(pending_);
    // A column never told keeps Kind::Nothing with colored false, so its cell is left untouched by
    // the replay.
    for (int c = 1; c <= strip::ParkCol; ++c)
        write(strip::Row, c, pending->row2[std::size_t(c)]);
    write(strip::DayNoRow, strip::DayNoCol, pending->dayNumber);
    // Parking comes last so the cursor moves only after every cell is written.
    if (pending->parked)
        park();
}

void StatusStrip::write(int row, int col, const Told& told) {
    // The colour is applied before the content and even for Kind::Nothing, so a colour told alone
    // still reaches the cell.
    if (told.colored)
        SetCellFontColor(*book_, row, col, told.color);
    switch (told.kind) {
    case Told::Kind::Nothing:
        break;
    case Told::Kind::Empty:
        ClearCell(*book_, row, col);
        break;
    case Told::Kind::Number:
        PutNumber(*book_, row, col, told.number);
        break;
    case Told::Kind::Text:
        PutText(*book_, row, col, QString(told.text));
        break;
    }
}

void StatusStrip::put(int col, Told::Kind kind, double number, QLatin1StringView text) {
    if (!book_)
        return;
    if (pending_) {
        // Later calls for the same column overwrite kind, number and text but keep any colour
        // already recorded for it.
        Told& told = pending_->row2[std::size_t(col)];
        told.kind = kind;
        told.number = number;
        told.text = text;
        return;
    }
    Told told;
    told.kind = kind;
    told.number = number;
    told.text = text;
    write(strip::Row, col, told);
}

void StatusStrip::setColor(int col, sheet::Bgr color) {
    if (!book_)
        return;
    if (pending_) {
        Told& told = pending_->row2[std::size_t(col)];
        told.color = color;
        // The flag marks the colour as told; the colour alone cannot tell an untold colour from
        // one equal to the default 0.
        told.colored = true;
        return;
    }
    SetCellFontColor(*book_, strip::Row, col, color);
}

void StatusStrip::clearResults() {
    clearCells(2, strip::Periods);
}

void StatusStrip::clearCells(int col1, int col2) {
    for (int c = col1; c <= col2; ++c)
        put(c, Told::Kind::Empty, 0, {});
}

void StatusStrip::setDayNumber(double day) {
    if (!book_)
        return;
    if (pending_) {
        pending_->dayNumber.kind = Told::Kind::Number;
        pending_->dayNumber.number = day;
        return;
    }
    PutNumber(*book_, strip::DayNoRow, strip::DayNoCol, day);
}

void StatusStrip::setVerdict(int col, bool breach, QLatin1StringView breachText) {
    setColor(col, breach ? kVerdictRed : kVerdictBlue);
    put(col, Told::Kind::Text, 0, breach ? breachText : QLatin1StringView("OK"));
}

void StatusStrip::setValueAndVerdict(int valueCol, double value, bool breach,
                                     QLatin1StringView breachText) {
    setColor(valueCol, breach ? kVerdictRed : kVerdictBlue);
    put(valueCol, Told::Kind::Number, value, {});
    // Example: valueCol Rest24Value (5) puts the number in column 5 and the verdict text in column
    // 6, both in one colour.
    setVerdict(valueCol + 1, breach, breachText);
}

void StatusStrip::setText(int col, QLatin1StringView text) {
    // An empty text clears the cell instead of writing an empty string.
    put(col, text.isEmpty() ? Told::Kind::Empty : Told::Kind::Text, 0, text);
}

void StatusStrip::setValue(int col, double value) {
    put(col, Told::Kind::Number, value, {});
}

void StatusStrip::park() {
    if (!book_)
        return;
    if (pending_)
        pending_->parked = true;
    else
        book_->SetActiveCell(strip::Row, strip::ParkCol);
}

} // namespace workhours
