#pragma once

#include <QString>

#include <cstdint>

namespace sheet {

enum class ValueKind : std::uint8_t { Empty, Number, Text, Boolean, Error };

// Excel's error values, in the order of their BIFF codes.
enum class ErrorCode : std::uint8_t { None, Null, Div0, Value, Ref, Name, Num, NA };

QString errorText(ErrorCode code);

// A cell's constant, or the current result of its formula.
struct Value {
    ValueKind kind = ValueKind::Empty;
    ErrorCode error = ErrorCode::None;
    double number = 0.0; // also 1 / 0 for a Boolean
    QString text;

    static Value empty() { return {}; }
    static Value fromNumber(double n) { return {ValueKind::Number, ErrorCode::None, n, {}}; }
    static Value fromText(const QString& t) { return {ValueKind::Text, ErrorCode::None, 0.0, t}; }
    static Value fromBool(bool b) {
        return {ValueKind::Boolean, ErrorCode::None, b ? 1.0 : 0.0, {}};
    }
    static Value fromError(ErrorCode e) { return {ValueKind::Error, e, 0.0, {}}; }

    bool isEmpty() const { return kind == ValueKind::Empty; }
    bool isNumber() const { return kind == ValueKind::Number; }
    bool isText() const { return kind == ValueKind::Text; }
    bool isBool() const { return kind == ValueKind::Boolean; }
    bool isError() const { return kind == ValueKind::Error; }

    bool operator==(const Value& o) const {
        return kind == o.kind && error == o.error && number == o.number && text == o.text;
    }
};

} // namespace sheet
