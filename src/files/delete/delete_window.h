#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace files {

class KindFileList;

// The deletion window: a kind of file is chosen, the ship's and department's files of that
// kind are listed, and the Delete button removes the selected one after a question. The crew
// workbook open in the program is never deleted.
class Delete : public QDialog {
    Q_OBJECT
public:
    explicit Delete(QWidget* owner = nullptr);
    ~Delete() override;

    KindFileList& files() { return *files_; }

private:
    void chooseKind(int index);
    void deleteSelected();
    void askDeleteFile(const QString& name);
    void warnFileLoaded(const QString& name);

    std::unique_ptr<KindFileList> files_;
    QString kindMessage_;
    QLabel* lbl1_ = nullptr; // warning line
    QLabel* lbl3_ = nullptr; // note line
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
};

} // namespace files
