#pragma once

#include <memory>

namespace sheet {
class Book;
}

namespace crew {

// The ship selection list behind the window ShipLB: the ship list workbook read afresh from
// the forms folder, its ships sorted by name in the grid only, and the choice of one row.
class ShipListChoice {
public:
    ShipListChoice();
    ~ShipListChoice();

    sheet::Book& f1() const { return *f1_; }
    int ListShipCount = 0;
    int ChosenShipNo = 0;

    // Reads the list; false when its file is missing or unreadable (the user was told).
    bool Load();
    void SetupShipList();
    // Chooses the ship of a grid row: true, with CurShipNo and ShipChosen set, when the row is
    // a ship row whose column 6 names a ship of the ship list by a whole number from 1.
    bool SelectShipRow(int row);

private:
    std::unique_ptr<sheet::Book> f1_;
};

} // namespace crew
