#pragma once

#include "sheet/value.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace sheet {

// A cell or area reference. Coordinates are absolute positions in the book; the $ flags only
// matter when the formula moves with its row (a sort), where relative rows follow the move.
struct FormulaRef {
    int sheet = 1;
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
    bool absRow1 = false, absCol1 = false, absRow2 = false, absCol2 = false;
    bool area = false;     // written as two corners (A1:B5), even when they are one cell
    bool invalid = false;  // the cells it pointed at were deleted: #REF!
    bool hasSheet = false; // written with a sheet qualifier
};

enum class NodeKind : std::uint8_t {
    Number,
    Text,
    Boolean,
    ErrorLiteral,
    Reference,
    Name,    // an unknown name: #NAME?
    Missing, // an argument left out, as in IF(A1,,1)
    Paren,
    Unary,
    Binary,
    Function,
};

enum class Operator : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Concat,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Negate,
    Plus, // unary plus, kept so that the formula prints back as written
};

enum class FunctionId : std::uint8_t {
    Unknown,
    If,
    And,
    Or,
    Not,
    Count,
    CountA,
    Sum,
    Min,
    Max,
    Year,
    Len,
    Int,
    Round,
    DateValue,
    TimeValue,
};

// One node of the parsed tree; children are indices into Formula::nodes or Formula::args.
struct FormulaNode {
    NodeKind kind = NodeKind::Number;
    std::uint8_t code = 0;   // Operator, FunctionId, ErrorCode or a Boolean's 0/1
    std::uint16_t count = 0; // Function: number of arguments
    std::int32_t a = 0;      // first child, text/ref index, or first entry in args
    std::int32_t b = 0;      // second child, or the unknown function's name in texts
    double number = 0.0;
};

// A parsed formula, stored in its cell.
struct Formula {
    std::vector<FormulaNode> nodes;
    std::vector<std::int32_t> args; // function arguments, each a node index
    std::vector<FormulaRef> refs;
    std::vector<QString> texts;
    std::int32_t root = 0;
    // Evaluation state kept with the formula so that the engine needs no side table.
    bool inProgress = false;
    bool cyclic = false;
};

} // namespace sheet
