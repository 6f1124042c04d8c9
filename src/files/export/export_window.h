#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace files {

class KindFileList;

// The export window: a kind of file is chosen with an option button, the ship's and
// department's files of that kind are listed, and a double click or Enter on one hands it to
// the confirmation (ExportXls), which copies it to the Desktop.
class Export : public QDialog {
    Q_OBJECT
public:
    explicit Export(QWidget* owner = nullptr);
    ~Export() override;

    KindFileList& files() { return *files_; }

private:
    void chooseKind(int index);
    void listExportFiles(const QStringList& kept);
    void chooseFile(bool byEnter);

    std::unique_ptr<KindFileList> files_;
    QLabel* lbl1_ = nullptr; // count line
    QLabel* lbl3_ = nullptr; // note line
    QPushButton* cmdExit_ = nullptr;
};

} // namespace files
