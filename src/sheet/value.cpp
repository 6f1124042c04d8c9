/*
 * Maps each error code to the text a spreadsheet shows for it.
 */
#include "sheet/value.h"

namespace sheet {

QString errorText(ErrorCode code) {
    switch (code) {
    case ErrorCode::None:
        return {};
    case ErrorCode::Null:
        return QStringLiteral("#NULL!");
    case ErrorCode::Div0:
        return QStringLiteral("#DIV/0!");
    case ErrorCode::Value:
        return QStringLiteral("#VALUE!");
    case ErrorCode::Ref:
        return QStringLiteral("#REF!");
    case ErrorCode::Name:
        return QStringLiteral("#NAME?");
    case ErrorCode::Num:
        return QStringLiteral("#NUM!");
    case ErrorCode::NA:
        return QStringLiteral("#N/A");
    }
    // Reached only by a value outside the named codes, such as one cast from a raw byte; it gets
    // empty text as None does.
    return {};
}

} // namespace sheet
