#pragma once

#include "crew/ship_list/ship_list_choice.h"

#include <QDialog>

class QPushButton;

namespace sheet {
class SheetView;
}

namespace crew {

// The ship selection window: the ships by name; Enter, a typed character or a double click
// on a ship row chooses it.
class ShipLB : public QDialog {
    Q_OBJECT
public:
    explicit ShipLB(QWidget* parent = nullptr);
    ~ShipLB() override;

    bool loaded() const { return loaded_; }
    ShipListChoice& list() { return list_; }
    sheet::SheetView* f1() const { return f1_; }
    QPushButton* cmdExit() const { return cmdExit_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose(int row);
    void placeGrid();

    ShipListChoice list_;
    bool loaded_ = false;
    sheet::SheetView* f1_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
};

} // namespace crew
