#include "workhours/status_strip.h"

#include "sheet/book.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"

namespace workhours {

void StatusStrip::clearResults() {
    clearCells(2, strip::Periods);
}

void StatusStrip::clearCells(int col1, int col2) {
    if (book_)
        ClearCells(*book_, strip::Row, col1, col2);
}

void StatusStrip::setDayNumber(double day) {
    if (book_)
        PutNumber(*book_, strip::DayNoRow, strip::DayNoCol, day);
}

void StatusStrip::setVerdict(int col, bool breach, const QString& breachText) {
    if (!book_)
        return;
    SetCellFontColor(*book_, strip::Row, col, breach ? kVerdictRed : kVerdictBlue);
    PutText(*book_, strip::Row, col, breach ? breachText : QStringLiteral("OK"));
}

void StatusStrip::setValueAndVerdict(int valueCol, double value, bool breach,
                                     const QString& breachText) {
    if (!book_)
        return;
    SetCellFontColor(*book_, strip::Row, valueCol, breach ? kVerdictRed : kVerdictBlue);
    PutNumber(*book_, strip::Row, valueCol, value);
    setVerdict(valueCol + 1, breach, breachText);
}

void StatusStrip::setText(int col, const QString& text) {
    if (book_)
        PutText(*book_, strip::Row, col, text);
}

void StatusStrip::setValue(int col, double value) {
    if (book_)
        PutNumber(*book_, strip::Row, col, value);
}

void StatusStrip::park() {
    if (book_)
        book_->SetActiveCell(strip::Row, strip::ParkCol);
}

} // namespace workhours
