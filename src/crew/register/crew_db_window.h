#pragma once

#include "crew/register/crew_register_editor.h"

#include <QDialog>

#include <array>
#include <optional>

class QComboBox;
class QFrame;
class QGroupBox;
class QHelpEvent;
class QLabel;
class QPushButton;

namespace lib {
class DatePicker;
}
namespace sheet {
class SheetView;
}

namespace crew {

// The crew register window: the register grid f1 above, the edit line f2 with its pick lists,
// date picker and hint lines below, and the edit buttons. Its logic is CrewRegisterEditor;
// this class only places the controls, forwards their events and shows the editor's state.
class f1CrewDB : public QDialog {
    Q_OBJECT
public:
    explicit f1CrewDB(QWidget* parent = nullptr);
    ~f1CrewDB() override;

    CrewRegisterEditor& editor() { return editor_; }
    sheet::SheetView* f1() const { return f1_; }
    sheet::SheetView* f2() const { return f2_; }
    QPushButton* cmdBtns(int i) const { return cmdBtns_[std::size_t(i)]; }
    QPushButton* cmdExit() const { return cmdExit_; }
    QPushButton* cmdHelp() const { return cmdHelp_; }
    QComboBox* cboRank() const { return cboRank_; }
    QComboBox* cboNation() const { return cboNation_; }
    lib::DatePicker* DTPicker1() const { return DTPicker1_; }
    QLabel* lblMsg() const { return lblMsg_; }
    QLabel* lblEdMsg() const { return lblEdMsg_; }
    QGroupBox* vsEdHdgs() const { return vsEdHdgs_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void connectEvents();
    void ArrangeCrewDBControls();
    void placeHeadings();
    void LoadRankNationLists();
    // F4, Alt+Down or Space on the edit line's rank, nationality or sign-on field takes the
    // keys to the list or picker standing for it (a list opens). False for other keys.
    bool openFieldControl(int key, int shift);
    void refresh();
    void showMessages();
    // The tooltip of a sign-on cell kept unread, under the mouse in the register grid.
    void showSignOnTip(QHelpEvent* event);
    // Runs an editor step started by a control, then shows the editor's state.
    template <typename Step> void run(Step&& step);

    CrewRegisterEditor editor_;
    QWidget* vsBtm_ = nullptr;
    QFrame* vsTopHdgs_ = nullptr;
    QFrame* vsTop_ = nullptr;
    QGroupBox* vsEdHdgs_ = nullptr;
    QLabel* Image1_ = nullptr;
    QLabel* XplblTitle_ = nullptr;
    std::array<QLabel*, 9> lblTopHdg_{};
    std::array<QLabel*, 8> lblEdHdg_{};
    sheet::SheetView* f1_ = nullptr;
    sheet::SheetView* f2_ = nullptr;
    QComboBox* cboRank_ = nullptr;
    QComboBox* cboNation_ = nullptr;
    lib::DatePicker* DTPicker1_ = nullptr;
    std::array<QPushButton*, 7> cmdBtns_{};
    QPushButton* cmdExit_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    QLabel* lblMsg_ = nullptr;
    QLabel* lblTblMsg_ = nullptr;
    QLabel* lblEdit_ = nullptr;
    QLabel* lblEdMsg_ = nullptr;
    bool activated_ = false;
    bool closing_ = false;
    int refreshDepth_ = 0;
    std::optional<RegisterFocus> pendingFocus_;
};

} // namespace crew
