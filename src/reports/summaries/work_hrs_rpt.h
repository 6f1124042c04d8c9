#pragma once

#include "reports/summaries/summary_window.h"

namespace reports {

// The monthly hours summary: every listed crew member's total hours of work and of rest in a
// month, shown and printed on one page.
class WorkHrsRpt : public SummaryWindow {
    Q_OBJECT
public:
    explicit WorkHrsRpt(QWidget* parent = nullptr);
    ~WorkHrsRpt() override;

    QPushButton* cmdPrint = nullptr;

protected:
    void layDesign() override;
    CrewListColumns listColumns() const override;
    int room() const override;
    void finishCrewRows(int rows) override;
    void collect() override;
    void clearResults() override;
    void periodTextsChanged(const QString& periodText) override;
    void arrange(int W, int H) override;
    void enableButtons(bool on) override;
    void gridLostFocus() override;

private:
    void PrintHoursSummary();
};

} // namespace reports
