#pragma once

#include "crew/vessel_info/vessel_info_sheet.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace sheet {
class SheetView;
}

namespace crew {

// The vessel information window: the sheet, its hint line and the Close button. Every way of
// closing stores the sheet when anything changed; the Close button first checks the ship's
// name and flag and asks about a change of either.
class CrewInfo : public QDialog {
    Q_OBJECT
public:
    explicit CrewInfo(QWidget* parent = nullptr);
    ~CrewInfo() override;

    VesselInfoSheet& sheet() { return sheet_; }
    qint16 editFlag() const { return sheet_.editFlag; }
    sheet::SheetView* f1() const { return f1_; }
    QPushButton* cmdExit() const { return cmdExit_; }
    QPushButton* cmdReset() const { return cmdReset_; }
    QLabel* lblMsg() const { return lblMsg_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    template <typename Step> void run(Step&& step);
    void showHint();

    VesselInfoSheet sheet_;
    sheet::SheetView* f1_ = nullptr;
    QLabel* lblMsg_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    QPushButton* cmdReset_ = nullptr;
    bool closing_ = false;
};

} // namespace crew
