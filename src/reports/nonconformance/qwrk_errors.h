#pragma once

#include "reports/frame/report_frame.h"
#include "reports/nonconformance/error_table_context.h"

class QLabel;

namespace reports {

// The monthly non-conformance table of the department: Start fills one block per listed crew
// member with his stored day results and N/C marks and gives the month's verdict on the
// report's cover; Save writes the report as an Excel file, also to the Desktop when ticked.
class QWrkErrors : public ReportFrame {
    Q_OBJECT
public:
    explicit QWrkErrors(QWidget* parent = nullptr);

    ErrorTableContext model{f1Book, f2, f3};
    QLabel* lblDpts = nullptr;

protected:
    void loadOwnContent() override;
    void prepareTemplate() override;
    void periodChanged() override;

private:
    void SetupErrorGrid();
    void startClicked();
    void saveClicked();
    void enableSave();
};

} // namespace reports
