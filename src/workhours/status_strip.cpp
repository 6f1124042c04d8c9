#include "workhours/status_strip.h"

#include "sheet/book.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"

#include <utility>

namespace workhours {

StatusStrip::~StatusStrip() = default;

void StatusStrip::deferChanges() {
    if (book_ && !pending_)
        pending_ = std::make_unique<Pending>();
}

void StatusStrip::applyChanges() {
    if (!pending_)
        return;
    const std::unique_ptr<Pending> pending = std::move(pending_);
    const auto apply = [this](int row, int col, const Pending::Cell& cell) {
        if (cell.colored)
            SetCellFontColor(*book_, row, col, cell.color);
        if (!cell.written)
            return;
        if (cell.value.isNumber())
            PutNumber(*book_, row, col, cell.value.number);
        else
            PutText(*book_, row, col, cell.value.text);
    };
    for (int c = 1; c <= strip::ParkCol; ++c)
        apply(strip::Row, c, pending->row2[std::size_t(c)]);
    apply(strip::DayNoRow, strip::DayNoCol, pending->dayNumber);
    if (pending->parked)
        park();
}

void StatusStrip::put(int col, sheet::Value value) {
    if (!book_)
        return;
    if (pending_) {
        Pending::Cell& cell = pending_->row2[std::size_t(col)];
        cell.value = std::move(value);
        cell.written = true;
        return;
    }
    if (value.isNumber())
        PutNumber(*book_, strip::Row, col, value.number);
    else
        PutText(*book_, strip::Row, col, value.text);
}

void StatusStrip::setColor(int col, sheet::Bgr color) {
    if (!book_)
        return;
    if (pending_) {
        Pending::Cell& cell = pending_->row2[std::size_t(col)];
        cell.color = color;
        cell.colored = true;
        return;
    }
    SetCellFontColor(*book_, strip::Row, col, color);
}

void StatusStrip::clearResults() {
    clearCells(2, strip::Periods);
}

void StatusStrip::clearCells(int col1, int col2) {
    for (int c = col1; c <= col2; ++c)
        put(c, sheet::Value{});
}

void StatusStrip::setDayNumber(double day) {
    if (!book_)
        return;
    if (pending_) {
        pending_->dayNumber.value = sheet::Value::fromNumber(day);
        pending_->dayNumber.written = true;
        return;
    }
    PutNumber(*book_, strip::DayNoRow, strip::DayNoCol, day);
}

void StatusStrip::setVerdict(int col, bool breach, const QString& breachText) {
    setColor(col, breach ? kVerdictRed : kVerdictBlue);
    put(col, sheet::Value::fromText(breach ? breachText : QStringLiteral("OK")));
}

void StatusStrip::setValueAndVerdict(int valueCol, double value, bool breach,
                                     const QString& breachText) {
    setColor(valueCol, breach ? kVerdictRed : kVerdictBlue);
    put(valueCol, sheet::Value::fromNumber(value));
    setVerdict(valueCol + 1, breach, breachText);
}

void StatusStrip::setText(int col, const QString& text) {
    put(col, text.isEmpty() ? sheet::Value{} : sheet::Value::fromText(text));
}

void StatusStrip::setValue(int col, double value) {
    put(col, sheet::Value::fromNumber(value));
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
