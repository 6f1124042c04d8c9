/*
 * Keeps the in-sheet objects of the current sheet, numbered from 1 in creation order, each with an
 * optional linked cell. Every setter reaches its object through object(n), which throws
 * err::BadObject outside 1..count, and most emit objectsChanged. A value set on an object is
 * written into its linked cell, and syncLinkedObjects carries a cell's number back into each
 * object linked to it. A fill-mode switch is an object's enabled flag when that object exists,
 * else a separate flag list.
 */
#include "sheet/book.h"

#include "sheet/error.h"

namespace sheet {

SheetObject& Book::object(int n) {
    auto& objects = cur().objects;
    if (n < 1 || n > int(objects.size()))
        throw Error(err::BadObject, QStringLiteral("No object %1").arg(n));
    return objects[n - 1];
}

const SheetObject& Book::Object(int n) const {
    return const_cast<Book*>(this)->object(n);
}

int Book::ObjCreate(ObjectType type, double x1, double y1, double x2, double y2) {
    SheetObject o;
    o.type = type;
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    cur().objects.push_back(o);
    emit objectsChanged();
    // The new object's number is the count after the push, so the first object created is 1.
    return int(cur().objects.size());
}

void Book::SetObjectPos(int n, double x1, double y1, double x2, double y2) {
    SheetObject& o = object(n);
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    emit objectsChanged();
}

QString Book::ObjectText(int n) const {
    return Object(n).text;
}

void Book::SetObjectText(int n, const QString& text) {
    object(n).text = text;
    emit objectsChanged();
}

void Book::ClearObjectItems(int n) {
    SheetObject& o = object(n);
    o.items.clear();
    o.value = 0;
    emit objectsChanged();
}

void Book::AddObjectItem(int n, const QString& text) {
    object(n).items.append(text);
    emit objectsChanged();
}

QStringList Book::ObjectItems(int n) const {
    return Object(n).items;
}

int Book::ObjectValue(int n) const {
    return Object(n).value;
}

void Book::SetObjectValue(int n, int value) {
    SheetObject& o = object(n);
    o.value = value;
    if (o.linkedRow > 0) {
        // The linked cell holds what a spreadsheet keeps there: 1-based item or 1/0.
        const double v = o.type == ObjectType::DropDown ? value + 1 : value;
        const int r = o.linkedRow, c = o.linkedCol;
        putValue(sheet_, r, c, Value::fromNumber(v));
    }
    emit objectsChanged();
}

void Book::SetObjectLinkedCell(int n, int row, int col) {
    if (row != 0)
        checkAddress(sheet_, row, col);
    SheetObject& o = object(n);
    o.linkedRow = row;
    // Unlinking with row 0 also zeroes the column, so an unlinked object holds 0,0.
    o.linkedCol = row != 0 ? col : 0;
    if (row != 0)
        syncLinkedObjects(sheet_, row, col);
}

bool Book::ObjectEnabled(int n) const {
    return Object(n).enabled;
}

void Book::SetObjectEnabled(int n, bool enabled) {
    object(n).enabled = enabled;
    emit objectsChanged();
}

void Book::SetObjectVisible(int n, bool visible) {
    object(n).visible = visible;
    emit objectsChanged();
}

void Book::syncLinkedObjects(int sheet, int row, int col) {
    auto& objects = sheets_[sheet - 1]->objects;
    bool changed = false;
    for (auto& o : objects) {
        if (o.linkedRow != row || o.linkedCol != col)
            continue;
        const Cell* cell = sheets_[sheet - 1]->find(row, col);
        const double v = cell && cell->isNumber() ? cell->number() : 0;
        // Reverses SetObjectValue: a drop-down cell of 3 gives item 2, and any other object gets 1
        // for a nonzero number and 0 otherwise. A blank or text cell counts as 0, and the
        // drop-down's -1 from it is clamped to 0 below.
        o.value = o.type == ObjectType::DropDown ? int(v) - 1 : (v != 0 ? 1 : 0);
        if (o.value < 0)
            o.value = 0;
        changed = true;
    }
    if (changed)
        emit objectsChanged();
}

bool Book::FillModeSwitch(int n) const {
    if (n >= 1 && n <= ObjectCount())
        return Object(n).enabled;
    // Without an object n, the switch comes from fillModeSwitches_; a number never set, or below
    // 1, reads as on.
    return n >= 1 && n <= int(fillModeSwitches_.size()) ? bool(fillModeSwitches_[n - 1]) : true;
}

void Book::SetFillModeSwitch(int n, bool on) {
    if (n < 1)
        throw Error(err::BadArgument, QStringLiteral("Bad switch %1").arg(n));
    // Grows the list with switches on, so setting switch 5 first leaves 1 to 4 reading as on.
    if (int(fillModeSwitches_.size()) < n)
        fillModeSwitches_.resize(n, true);
    fillModeSwitches_[n - 1] = on;
    if (n <= ObjectCount())
        SetObjectEnabled(n, on);
}

} // namespace sheet
