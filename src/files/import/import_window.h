#pragma once

#include "files/import/import_check.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace files {

// The import window: the user browses the mounted drives and their folders for a backup
// archive of the current ship and copies it into the archive folder.
class Import : public QDialog {
    Q_OBJECT
public:
    explicit Import(QWidget* owner = nullptr);

    QString folder() const { return folder_; }

private:
    void changeDrive(int index);
    void clickFolder(QListWidgetItem* item);
    // Shows a folder in the lists; false when it cannot be read.
    bool showFolder(const QString& path);
    void pickFile();
    void importFile();
    void clearChoice();

    QString lastGoodDrive_;
    QString folder_;
    ImportCheck check_;

    QComboBox* drvSelDrive_ = nullptr;
    QListWidget* dirSelDir_ = nullptr;
    QListWidget* fileView_ = nullptr;
    QLabel* lblFilesHdg_ = nullptr;
    QLabel* lblFileMsg_ = nullptr;
    QLabel* lblFile_ = nullptr;
    QLabel* lblCopyFile_ = nullptr;
    QPushButton* cmdImport_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
};

} // namespace files
