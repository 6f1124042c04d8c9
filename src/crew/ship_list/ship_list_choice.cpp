/*
 * Holds the ship list workbook for the selection window in a privately owned Book. Load reads the
 * template and derives ListShipCount. SetupShipList turns sheet 1 into a protected, two-column
 * view and sorts the ship rows in that book only. SelectShipRow reads the ship number in a row and
 * checks it against the program's ships workbook before storing it in program state.
 */
#include "crew/ship_list/ship_list_choice.h"

#include "sheet/book.h"
#include "sheet/sheet_data.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/ship_load.h"
#include "shell/whole_number.h"

#include <algorithm>
#include <cmath>

namespace crew {
namespace {

constexpr int kSheet = 1;

// Whether ship n of the ship list has a row there: a name or a file prefix.
bool shipRowExists(double n) {
    // This rejects NaN (which fails n >= 1), fractions, and numbers whose row n + 2 would pass
    // kMaxRows. For example, 2.5 fails, while 3 checks row 5.
    if (!(n >= 1) || n != std::floor(n) || n + 2 > sheet::kMaxRows)
        return false;
    const sheet::Book& ships = shell::ShipsBook();
    const int row = int(n) + 2;
    return !ships.TextSRC(kSheet, row, shell::ships::kName).isEmpty() ||
           !ships.TextSRC(kSheet, row, shell::ships::kFilePrefix).isEmpty();
}

} // namespace

ShipListChoice::ShipListChoice() : f1_(std::make_unique<sheet::Book>()) {}

ShipListChoice::~ShipListChoice() = default;

bool ShipListChoice::Load() {
    if (shell::LoadFormTemplate(*f1_, shell::kShipListFile, shell::TemplateUse::Window) !=
        shell::TemplateLoad::Loaded)
        return false;
    // The count is taken no further than the ship rows the sheet holds.
    const int usedRows = int(f1_->sheetData(kSheet).rows.size());
    // The stored count is bounded by the rows the sheet uses, less two. For example, a cell
    // holding 40 on a 30-row sheet gives 28, and a negative value gives 0.
    ListShipCount =
        std::clamp(shell::WholeNumber(f1_->NumberSRC(kSheet, 1, 1)), 0, std::max(0, usedRows - 2));
    ListShipCount = std::min(ListShipCount, 32767);
    return true;
}

void ShipListChoice::SetupShipList() {
    sheet::Book& grid = *f1_;
    grid.SetSheet(kSheet);
    sheet::ViewOptions view = grid.view();
    view.showColHeading = false;
    view.showRowHeading = false;
    view.showTabs = 0;
    view.showEditBar = false;
    view.allowDelete = false;
    view.showGridLines = false;
    view.showHScrollBar = 0;
    grid.setViewOptions(view);
    grid.SetEnableProtection(true);
    grid.SetMinRow(shell::shiplist::kFirstRow);
    // The last row is never below 17, even for a short list; a longer list ends at its last ship
    // row, ListShipCount + 2.
    grid.SetMaxRow(std::max(ListShipCount + 2, 17));
    grid.SetMinCol(1);
    grid.SetMaxCol(2);
    grid.SetColumnWidthOf(1, 30);
    grid.SetColumnWidthOf(2, 7890);
    grid.SetActiveCell(1, 20);
    // The sort reorders only this book. Selection reads the ship number from kShipNo, so the row
    // order never changes which ship is chosen.
    if (ListShipCount > 0)
        grid.SortBlock(shell::shiplist::kFirstRow, 2, ListShipCount + 2, 8, true, 1);
}

bool ShipListChoice::SelectShipRow(int row) {
    if (row < 1 || row > ListShipCount + 2)
        return false;
    const sheet::Book& grid = *f1_;
    if (std::abs(grid.TypeSRC(kSheet, row, shell::shiplist::kShipNo)) != 1)
        return false;
    const double n = grid.NumberSRC(kSheet, row, shell::shiplist::kShipNo);
    // The number must also name a row that exists in the program's ships book, so a list that no
    // longer matches it cannot choose a missing ship.
    if (!shipRowExists(n))
        return false;
    // int(n) is exact here because shipRowExists accepts only whole numbers.
    ChosenShipNo = int(n);
    shell::ProgramState& s = shell::state();
    s.CurShipNo = ChosenShipNo;
    s.ShipChosen = true;
    return true;
}

} // namespace crew
