#include "sheet/formula/formula.h"
#include "sheet/sheet_data.h"

namespace sheet {

Cell::Cell() = default;
Cell::~Cell() = default;
Cell::Cell(Cell&&) noexcept = default;
Cell& Cell::operator=(Cell&&) noexcept = default;

} // namespace sheet
