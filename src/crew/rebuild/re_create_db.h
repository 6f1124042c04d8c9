#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace sheet {
class Book;
class SheetView;
} // namespace sheet

namespace crew {

// Rebuilds the department's crew register from the crew members' own workbooks: one table
// row per crew workbook found in the calc folder, with Clear Table, ReLoad Data, Delete Crew
// (the row and the workbook file) and Save Table (the table becomes the register).
class ReCreateDB : public QDialog {
    Q_OBJECT
public:
    explicit ReCreateDB(QWidget* parent = nullptr);
    ~ReCreateDB() override;

    sheet::Book& table() { return *f1Book_; }
    sheet::SheetView* f1() const { return f1_; }
    int GridMaxRow() const { return gridMaxRow_; }
    int CurRow() const { return curRow_; }
    int CurCol() const { return curCol_; }
    int SkipReload() const { return skipReload_; }
    // False after a rebuild that ended early: the table holds only part of the crew.
    bool tableComplete() const { return tableComplete_; }
    // True once the first activation has built the table (or locked the window).
    bool activated() const { return activated_; }
    // True while the table is being built.
    bool busy() const { return busy_; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Opening.
    void buildControls();
    void setupCrewGrid();
    void ArrangeCrewTable();
    void placeHeadings();
    void DisableTabStops();
    void StyleCrewTableControls();
    void formActivate();
    void showLockedState();

    // Buttons.
    void cmdBtnsClick(int index);
    void ReloadCrewTable();
    void EnableCrewTableControls(bool enabled);
    void AskClearCrewTable();
    void DeleteCrewTableEntry(int row);
    void AskSaveCrewTable();
    bool saveTable();
    // Why the table may not be saved now (incomplete, or rows of one crew id), or "".
    QString saveRefusal(bool closing) const;
    // Shows the refusal on the status line, or empties the line; true when refused.
    bool showSaveRefusal(bool closing);
    // The workbook that Delete Crew removes for a row leading to this file name.
    QString fileToDelete(const QString& rowFileName) const;
    bool askSaveBeforeClosing();
    bool queryUnload();
    // Closing without the table: a register copy whose save was refused or failed is not
    // kept in the program, the register and crew list are read again from the file.
    void dropUnsavedRegisterCopy();

    void setBusy(bool busy);
    void showMessage(const QString& text, const QColor& colour);
    void focusTable();

    sheet::Book* f1Book_;
    sheet::Book* f2_; // the reader each crew workbook is read into
    sheet::SheetView* f1_ = nullptr;
    QFrame* vsTopHdgs_ = nullptr;
    QFrame* vsTop_ = nullptr;
    QLabel* hdgCaption_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* xplblTitle_ = nullptr;
    std::array<QLabel*, 9> lblTopHdg_{};
    QLabel* lblMsg_ = nullptr;
    QLabel* lblEdMsg_ = nullptr;
    std::array<QPushButton*, 4> cmdBtns_{};
    QPushButton* cmdHelp_ = nullptr;
    QPushButton* cmdExit_ = nullptr;

    int loadingGuard_ = 0;
    int skipReload_ = 0;
    int curRow_ = 1, curCol_ = 1;
    int gridMaxRow_ = 0;
    int registerCount_ = 0;
    int minHeight_ = 0, maxHeight_ = 0, fixedWidth_ = 0;
    bool activated_ = false;
    bool locked_ = false;
    bool busy_ = false;
    bool closePending_ = false;
    bool tableComplete_ = true;
    bool closeRefused_ = false;
    bool registerCopyUnsaved_ = false; // the register in memory holds the table, not saved
    QHash<QString, QStringList> filesOfRowName_;
};

} // namespace crew
