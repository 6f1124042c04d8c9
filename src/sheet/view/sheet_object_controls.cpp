/*
 * Keeps one Qt widget per object of the book's current sheet, in a vector indexed by object number
 * minus one, beside the type each widget was made for. sync matches the widgets to the book's
 * objects, creating, replacing or dropping them and copying in text, value and enabled state;
 * place then positions and shows them from a ViewLayout. The widgets' signals write values back to
 * the book and raise the view's events, after checking that the object number still exists on the
 * same sheet.
 */
#include "sheet/view/sheet_object_controls.h"

#include "sheet/book.h"
#include "sheet/view/view_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace sheet {

SheetObjectControls::SheetObjectControls(Book& book, QWidget* parent, SheetViewEvents& events)
    : book_(book), parent_(parent), events_(events) {}

SheetObjectControls::~SheetObjectControls() = default;

// n counts from 1; a number out of range gives null.
QWidget* SheetObjectControls::control(int n) const {
    return n >= 1 && n <= int(controls_.size()) ? controls_[n - 1].data() : nullptr;
}

bool SheetObjectControls::exists(int n) const {
    // A control may still be on screen for an object the book no longer has.
    return n >= 1 && n <= book_.ObjectCount() && book_.Sheet() == sheet_;
}

// Each handler captures the object number n, not the object, so it acts on whatever object holds
// that number when it fires, and exists guards it. The widget is a child of parent_. NoFocus keeps
// keyboard focus away from the widget.
QWidget* SheetObjectControls::create(int n, ObjectType type) {
    QWidget* w = nullptr;
    switch (type) {
    case ObjectType::Button: {
        auto* button = new QPushButton(parent_);
        QObject::connect(button, &QPushButton::clicked, button, [this, n] {
            if (exists(n) && events_.SheetObjectClick)
                events_.SheetObjectClick(n);
        });
        w = button;
        break;
    }
    case ObjectType::CheckBox: {
        auto* box = new QCheckBox(parent_);
        box->setAutoFillBackground(true);
        // clicked fires only on user clicks, not on setChecked, so refresh setting the check does
        // not write back to the book.
        QObject::connect(box, &QCheckBox::clicked, box, [this, n](bool checked) {
            if (!exists(n))
                return;
            book_.SetObjectValue(n, checked ? 1 : 0);
            if (events_.SheetObjectValueChange)
                events_.SheetObjectValueChange(n);
        });
        w = box;
        break;
    }
    case ObjectType::DropDown: {
        auto* combo = new QComboBox(parent_);
        // activated fires only when the user picks an item, not when setCurrentIndex changes it.
        QObject::connect(combo, &QComboBox::activated, combo, [this, n](int index) {
            if (!exists(n) || index < 0)
                return;
            book_.SetObjectValue(n, index);
            if (events_.SheetObjectValueChange)
                events_.SheetObjectValueChange(n);
        });
        w = combo;
        break;
    }
    }
    w->setObjectName(QStringLiteral("sheetObject%1").arg(n));
    w->setFocusPolicy(Qt::NoFocus);
    return w;
}

void SheetObjectControls::refresh(QWidget* control, const SheetObject& o) {
    // Signals are blocked so the values set below are not reported as user changes.
    const QSignalBlocker block(control);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        button->setText(o.text);
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setText(o.text);
        box->setChecked(o.value != 0);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown.append(combo->itemText(i));
        // Items are rebuilt only when they differ, so an unchanged list is not cleared and
        // refilled on every sync.
        if (shown != o.items) {
            combo->clear();
            combo->addItems(o.items);
        }
        // A value out of range, such as -1 or items.size(), leaves no item chosen.
        combo->setCurrentIndex(o.value >= 0 && o.value < o.items.size() ? o.value : -1);
        // With no item chosen the drop-down shows its text, greyed, in place of a choice.
        combo->setPlaceholderText(o.text);
    }
    control->setEnabled(o.enabled);
}

// Clears everything on a sheet change, then drops widgets beyond the object count, then walks
// objects 1..count, creating or replacing a widget where none exists or its type changed.
void SheetObjectControls::sync() {
    const int count = book_.ObjectCount();
    if (book_.Sheet() != sheet_) {
        // Another sheet: none of the old controls stands for its objects.
        for (auto& c : controls_)
            if (c) {
                c->hide();
                c->deleteLater();
            }
        controls_.clear();
        types_.clear();
        sheet_ = book_.Sheet();
    }
    // Widgets for objects removed at the end are hidden at once and deleted later, from the event
    // loop.
    while (int(controls_.size()) > count) {
        if (controls_.back()) {
            controls_.back()->hide();
            controls_.back()->deleteLater();
        }
        controls_.pop_back();
        types_.pop_back();
    }
    for (int n = 1; n <= count; ++n) {
        const SheetObject& o = book_.Object(n);
        if (n > int(controls_.size())) {
            controls_.emplace_back(create(n, o.type));
            types_.push_back(o.type);
        } else if (types_[n - 1] != o.type || !controls_[n - 1]) {
            // Deleted later: the old control may be the one whose signal led here.
            if (controls_[n - 1]) {
                controls_[n - 1]->hide();
                controls_[n - 1]->deleteLater();
            }
            controls_[n - 1] = create(n, o.type);
            types_[n - 1] = o.type;
        }
        refresh(controls_[n - 1], o);
    }
}

// The application font is scaled by the zoom: 8 points at zoom 1.5 gives 12. A font whose
// pointSizeF is not positive is left unscaled.
void SheetObjectControls::place(const ViewLayout& layout) {
    const QRectF area = layout.cellArea();
    QFont font = QApplication::font();
    const double basePoints = font.pointSizeF();
    if (basePoints > 0)
        font.setPointSizeF(basePoints * layout.zoom());
    for (int n = 1; n <= int(controls_.size()); ++n) {
        QWidget* w = controls_[n - 1];
        if (!w || n > book_.ObjectCount())
            continue;
        const SheetObject& o = book_.Object(n);
        // Objects beyond the shown rows are hidden without measuring how far away they are.
        const bool nearView = !layout.rows().empty() && !layout.cols().empty() &&
                              o.y1 < layout.rows().last() + 1 && o.y2 > layout.topRow() &&
                              o.x1 < layout.cols().last() + 1 && o.x2 > layout.leftCol();
        if (!o.visible || !nearView) {
            w->hide();
            continue;
        }
        const QRectF rect(QPointF(layout.xOf(o.x1), layout.yOf(o.y1)),
                          QPointF(layout.xOf(o.x2), layout.yOf(o.y2)));
        // Only the top-left corner must lie in the cell area. An object starting under the
        // headings is hidden whole, while one running past the right or bottom edge still shows.
        if (!area.contains(rect.topLeft())) {
            w->hide();
            continue;
        }
        w->setFont(font);
        w->setGeometry(rect.toAlignedRect());
        w->show();
        // Raised in object order, so a later object stays above an earlier one where they overlap.
        w->raise();
    }
}

} // namespace sheet
