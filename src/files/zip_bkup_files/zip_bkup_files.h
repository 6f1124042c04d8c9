#pragma once

#include "files/backup/crew_backup.h"
#include "files/backup/crew_restore.h"

#include <QDate>
#include <QDialog>
#include <QTime>

#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace sheet {
class Book;
class SheetView;
} // namespace sheet

namespace files {

// The box that ends a restore: that it is done, the archive holding the files it replaced,
// and the damaged workbooks kept as they were.
QString RestoredText(const RestoreResult& result);

// The backup window: the department's crew workbooks on the left (f1), this ship's and
// department's backup archives on the right (f2). A mode button picks Backup or Restore, an
// archive is chosen with Enter or its Load--> button, and Start runs the backup or restore.
class ZipBkupFiles : public QDialog {
    Q_OBJECT
public:
    enum Mode { Backup = 0, Restore = 1 };

    explicit ZipBkupFiles(QWidget* owner = nullptr);
    ~ZipBkupFiles() override;

    // For tests: the grids' books and the archive name the window holds.
    sheet::Book& calcList() { return *f1Book_; }
    sheet::Book& archiveList() { return *f2Book_; }
    QString archiveName() const { return archiveName_; }
    QString chosenArchive() const { return chosenArchive_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void setupFileGrids();
    void listCrewCalcFiles();
    void selectArchiveFolder();
    void listZipFiles();
    void selectBackupMode(int index);
    void chooseArchive(bool accepted);
    void showLoadButton();
    void start();
    void zipCrewFiles();
    void restoreCrewFiles();
    RestoreResult restoreWithProgress(const DeptFiles& dept);
    // Shows how far a backup or restore has come, once it takes more than a moment.
    FilesProgress progressShown();
    void endProgress();
    void takeTime();
    int zipFileCount() const;

    QDate openedOn_;
    QTime chosenAt_;
    QString deptCode_;
    int mode_ = Backup;
    int archiveRows_ = 51;
    int calcCount_ = 0;
    int archiveCount_ = 0;
    QString archiveName_;
    QString chosenArchive_; // full path of the archive chosen for a restore
    QStringList calcNames_;
    QStringList archiveNames_;
    bool activated_ = false;

    std::unique_ptr<sheet::Book> f1Book_, f2Book_;
    sheet::SheetView* f1_ = nullptr;
    sheet::SheetView* f2_ = nullptr;
    std::array<QPushButton*, 2> cmdMode_{};
    QPushButton* cmdStart_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    QLabel* lblBtn_ = nullptr;
    QLabel* lblProgress_ = nullptr;
    std::array<QLabel*, 2> lblHdg_{};
    std::array<QLabel*, 6> lblMsgs_{};
};

} // namespace files
