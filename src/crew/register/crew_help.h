#pragma once

#include <QDialog>

#include <memory>

class QPushButton;

namespace sheet {
class Book;
class SheetView;
} // namespace sheet

namespace crew {

// The guide of the crew register: how members are added, edited and deleted and how the
// window is closed. A fixed, read-only sheet; nothing in it can be selected or changed.
class Help : public QDialog {
    Q_OBJECT
public:
    explicit Help(QWidget* parent = nullptr);
    ~Help() override;

    sheet::Book& book() const { return *book_; }
    sheet::SheetView* f1() const { return f1_; }
    QPushButton* cmdExit() const { return cmdExit_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupHelpSheet();
    void ArrangeHelp();
    void fitBoxColumns();

    std::unique_ptr<sheet::Book> book_;
    QWidget* vsBtm_ = nullptr;
    sheet::SheetView* f1_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    QSize smallest_;
};

// Writes the guide's texts and formats into the book's first sheet.
void BuildCrewHelpSheet(sheet::Book& book);

} // namespace crew
