#pragma once

#include "sheet/book.h"

#include <QDate>
#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;

namespace sheet {
class SheetView;
}

namespace workhours {

// The crew list page (panel `vsTop`) that the input table and the viewer show while no crew
// member is loaded: the department label, the crew list grid `f1Menu` with its "Load-->"
// button, the hint under it, one option line of the window's own (the viewer's OPA 90 label,
// the input table's OPA 90 choice), the decoration, today's date, the two titles and "&Close".
//
// Use: construct with the window's titles, put the option line in with setOptionLine, call
// refresh() when the window loads, and handle LoadRequested (Enter or "Load-->" on the cursor
// row; read menu().Row()) and, where the window reacts to them, OtherInput (any other key or
// in-sheet object). The page arranges its controls from its own size; the window only sets
// the page's geometry. A click on the headings and gaining the focus put the list back at row 1
// (and losing it too when resetOnFocusLost is set), except when the focus follows a click on a
// row; gaining the focus also sets the hint.
class CrewListPage : public QFrame {
public:
    CrewListPage(const QString& title, const QString& title1, QWidget* parent = nullptr);
    ~CrewListPage() override;

    sheet::Book& menu() { return menu_; }
    sheet::SheetView* menuView() const { return f1Menu_; }
    QPushButton* closeButton() const { return cmdExit_; }
    QLabel* hintLabel() const { return hint_; }
    QLabel* dateLabel() const { return date_; }

    // The window's own line under the hint, heightTwips high, ending 120 twips above the
    // page's bottom edge. The page takes the widget as its child.
    void setOptionLine(QWidget* line, int heightTwips);

    // Department label, today's date, the list (FillCrewMenu) and the hint.
    void refresh(const QDate& today);
    // The hint label in bold with the choosing hint, or the no-crew text.
    void showHint();
    // Hides the date and titles while the window lays itself out, as the windows do on resize.
    void setTitlesVisible(bool visible);

    bool resetOnFocusLost = false;
    std::function<void()> LoadRequested;
    std::function<void()> OtherInput;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void onKeyPress(int& key);
    void onObjectClick(int object);

    sheet::Book menu_;
    sheet::SheetView* f1Menu_ = nullptr;
    QLabel* deptLabel_ = nullptr; // XpTblLabel
    QLabel* hint_ = nullptr;      // Xplbl1(1)
    QLabel* pic1_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* date_ = nullptr;   // XplblDate1
    QLabel* title_ = nullptr;  // XplblTitle
    QLabel* title1_ = nullptr; // XplblTitle1
    QPushButton* cmdExit_ = nullptr;
    QWidget* optionLine_ = nullptr;
    int optionLineHeight_ = 0;
    bool clickedBeforeFocus_ = false; // a row was clicked before the list had the focus
};

} // namespace workhours
