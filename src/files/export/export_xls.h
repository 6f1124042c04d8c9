#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace files {

// The export's confirmation: shows where the chosen file (FileKind, ExportFileName of the
// program state) goes on the Desktop, warns when a file of that name is there, and copies it
// when the user proceeds.
class ExportXls : public QDialog {
    Q_OBJECT
public:
    explicit ExportXls(QWidget* owner = nullptr);

    QString exportTarget() const { return exportTarget_; }
    bool exportReady() const { return exportReady_; }
    QString line(int index) const;
    QPushButton* proceedButton() const { return cmdKey_[1]; }
    QPushButton* cancelButton() const { return cmdKey_[0]; }

    // Copies the chosen file to target, replacing a file there; tells the user when it fails.
    void exportFileToDesktop(const QString& target);

    // Tests answer the dialog through this hook instead of a modal loop; it gets the dialog
    // as loaded and presses its buttons.
    using TestHook = std::function<void(ExportXls&)>;
    static void setTestHook(TestHook hook);
    // Shows the dialog modally (or hands it to the test hook).
    void run();

private:
    QString exportTarget_;
    bool exportReady_ = false;
    std::array<QLabel*, 5> lblHdg_{};
    std::array<QPushButton*, 2> cmdKey_{};
};

} // namespace files
