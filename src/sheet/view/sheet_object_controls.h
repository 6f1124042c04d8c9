#pragma once

#include "sheet/sheet_data.h"
#include "sheet/view/sheet_view_events.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace sheet {

class Book;
class ViewLayout;

// Real Qt controls standing for the in-sheet objects of the book's current sheet: a push
// button, a check box or a combo box each. They take no keyboard focus, so keys keep going
// to the grid. A user's choice goes into the book (which writes a linked cell) before the
// owner hears of it.
class SheetObjectControls {
public:
    SheetObjectControls(Book& book, QWidget* parent, SheetViewEvents& events);
    ~SheetObjectControls();
    SheetObjectControls(const SheetObjectControls&) = delete;
    SheetObjectControls& operator=(const SheetObjectControls&) = delete;

    // Makes the controls match the objects: count, kind, caption, items, value, state.
    void sync();
    // Puts each control over its cells as the layout shows them.
    void place(const ViewLayout& layout);
    QWidget* control(int n) const;

private:
    QWidget* create(int n, ObjectType type);
    void refresh(QWidget* control, const SheetObject& object);
    bool exists(int n) const;

    Book& book_;
    QWidget* parent_;
    SheetViewEvents& events_;
    std::vector<QPointer<QWidget>> controls_;
    std::vector<ObjectType> types_;
    int sheet_ = 0;
};

} // namespace sheet
