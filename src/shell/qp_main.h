#pragma once

#include "shell/commands.h"
#include "shell/startup.h"

#include <QMainWindow>

#include <map>
#include <vector>

class QAction;
class QLabel;
class QProgressBar;
class QToolButton;

namespace shell {

// The main window: start-up, the menus and toolbar that open every other window, and the
// ways of quitting. Its data steps live in startup.cpp and commands.cpp.
class QpMain : public QMainWindow {
    Q_OBJECT
public:
    explicit QpMain(QWidget* parent = nullptr);
    ~QpMain() override;

    // Runs the start-up; anything but Ok means the program is to end.
    StartupResult Start(const QString& programFolder, const QString& desktopFolder,
                        bool readSystemLocale = true);

    // Department change, called by the department choice window.
    void CrewDeptMenu();
    void LoadUnloadForms();

    // Enables the menu items and toolbar buttons whose windows can be opened.
    void RefreshAvailability();

    QAction* menuAction(MainMenu menu, int index) const;
    QToolButton* toolbarButton(int index) const;
    QString toolbarCaption() const;
    QProgressBar* pBar() const { return pBar_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void ArrangeToolbar();
    void LayoutMainPanels();
    void showCaptions();
    void handle(CommandResult result);
    void focusToolbar();

    QWidget* vsMTop_ = nullptr;
    QLabel* topCaption_ = nullptr;
    QWidget* vsBtm_ = nullptr;
    QProgressBar* pBar_ = nullptr;
    std::vector<QToolButton*> cmdTBtn_;
    std::map<std::pair<int, int>, QAction*> actions_;
    bool quitting_ = false;
};

} // namespace shell
