#pragma once

#include "reports/frame/report_frame.h"
#include "reports/month_workbook/month_workbook_context.h"

namespace reports {

// The department month workbook window: Start lays every listed crew member's monthly record
// into one workbook with a summary and a cover verdict; Save writes it as an Excel file, also
// to the Desktop when ticked. A month that does not comply opens the non-conformance warning.
class SaveWorkXL : public ReportFrame {
    Q_OBJECT
public:
    explicit SaveWorkXL(QWidget* parent = nullptr);

    MonthWorkbookContext model{f1Book, f2, f3};

    // Opens the warning window; tests replace it.
    std::function<void(QWidget* owner)> openWarning;

protected:
    void loadOwnContent() override;
    void prepareTemplate() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void startClicked();
    void saveClicked();

    bool templateLoaded_ = false;
    bool closeAsked_ = false; // during a Start: the window closes when it has ended
};

} // namespace reports
