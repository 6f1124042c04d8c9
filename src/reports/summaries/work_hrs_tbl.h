#pragma once

#include "reports/summaries/summary_window.h"

namespace reports {

// The monthly error summary: every listed crew member's month totals of rest and work and the
// number of days of each breach, with a line saying whether any breach was found.
class WorkHrsTbl : public SummaryWindow {
    Q_OBJECT
public:
    explicit WorkHrsTbl(QWidget* parent = nullptr);
    ~WorkHrsTbl() override;

    sheet::Book f3Book; // the header grid above the table
    sheet::SheetView* f3 = nullptr;
    QLabel* lblOpa90 = nullptr;
    int gridRows() const { return gridRows_; }

protected:
    void layDesign() override;
    CrewListColumns listColumns() const override;
    int room() const override;
    void finishCrewRows(int rows) override;
    void collect() override;
    void clearResults() override;
    void periodTextsChanged(const QString& periodText) override;
    void arrange(int W, int H) override;
    void gridLostFocus() override;

private:
    int gridRows_ = 30;
};

} // namespace reports
