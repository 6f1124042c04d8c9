/*
 * Stores one cell's value compactly: kind_ says which of number_, the in-place text_ or error_
 * holds the value, and text_ is built with placement new and destroyed by hand only while kind_ is
 * Text. Moves hand the value over through takeValue and leave the source empty, and every setter
 * first clears the old value so the text is neither leaked nor destroyed twice.
 */
#include "sheet/formula/formula.h"
#include "sheet/sheet_data.h"

#include <new>
#include <utility>

namespace sheet {

Cell::Cell() : number_(0.0) {}

Cell::~Cell() {
    // Nothing else to reset: a book frees a hundred thousand cells at once.
    if (kind_ == ValueKind::Text)
        text_.~SharedText();
}

Cell::Cell(Cell&& other) noexcept
    : number_(0.0), formula(std::move(other.formula)), style(other.style), dirty(other.dirty) {
    takeValue(other);
}

Cell& Cell::operator=(Cell&& other) noexcept {
    if (this == &other)
        return *this;
    // Frees any text this cell held, since takeValue builds into a cell that holds no value.
    clearValue();
    formula = std::move(other.formula);
    style = other.style;
    dirty = other.dirty;
    takeValue(other);
    return *this;
}

// This cell holds no value yet.
void Cell::takeValue(Cell& other) {
    if (other.kind_ == ValueKind::Text)
        new (&text_) SharedText(std::move(other.text_));
    else
        number_ = other.number_;
    kind_ = other.kind_;
    error_ = other.error_;
    other.clearValue();
}

Value Cell::value() const {
    switch (kind_) {
    case ValueKind::Empty:
        return {};
    case ValueKind::Number:
        return Value::fromNumber(number_);
    case ValueKind::Text:
        return Value::fromText(text_.text());
    case ValueKind::Boolean:
        // Booleans share number_: any nonzero stored number reads as true.
        return Value::fromBool(number_ != 0);
    case ValueKind::Error:
        return Value::fromError(error_);
    }
    return {};
}

void Cell::setValue(const Value& value) {
    if (value.kind == ValueKind::Text) {
        setText(SharedText(value.text));
        return;
    }
    clearValue();
    number_ = value.number;
    kind_ = value.kind;
    error_ = value.error;
}

void Cell::setText(const SharedText& text) {
    clearValue();
    new (&text_) SharedText(text);
    kind_ = ValueKind::Text;
}

void Cell::clearValue() {
    if (kind_ == ValueKind::Text)
        text_.~SharedText();
    number_ = 0.0;
    kind_ = ValueKind::Empty;
    error_ = ErrorCode::None;
}

} // namespace sheet
