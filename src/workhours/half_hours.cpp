#include "workhours/half_hours.h"

#include "sheet/book.h"
#include "workhours/book_layout.h"

namespace workhours {

DaySlots ReadDaySlots(const sheet::Book& book, int row) {
    DaySlots cells = EmptyDaySlots();
    if (row < kFirstDayRow)
        return cells;
    for (int c = col::FirstHalfHour; c <= col::LastHalfHour; ++c) {
        const sheet::Value v = book.value(kSheet, row, c);
        Slot s = Slot::Empty;
        if (v.isNumber() || v.isBool())
            s = Slot::Number;
        else if (v.isText())
            s = v.text == QLatin1String("X") ? Slot::MarkX : Slot::Text;
        else if (v.isError())
            s = Slot::Text;
        cells[std::size_t(c - col::FirstHalfHour)] = s;
    }
    return cells;
}

DaySlots EmptyDaySlots() {
    DaySlots cells;
    cells.fill(Slot::Empty);
    return cells;
}

} // namespace workhours
