/*
 * Remembers, for each crew member key, the sign-on text the register held, its date serial and the
 * text a window shows. ReadRegister fills the map. shownText and keptUnread answer a window while
 * it displays rows. toWrite decides at save time between the stored text and the shown text.
 * forget and rekey keep the map in step with the user's edits. The two free functions give the
 * reason and the grey italic look for texts kept unread.
 */
#include "crew/stored_sign_ons.h"

#include "lib/dates.h"
#include "sheet/book.h"
#include "shell/crew_register_layout.h"
#include "shell/register_sign_on.h"
#include "shell/whole_number.h"

#include <algorithm>

namespace crew {

// With id "A1" and last name "Lee", the key is "A1\tLee". Without an id, the key starts with a
// newline, so names alone never match an id key built from the same texts.
QString StoredSignOns::Key(const QString& crewId, const QString& lastName,
                           const QString& firstName) {
    // Two members may share a crew id: their workbooks are told apart by the last name.
    return crewId.isEmpty() ? QStringLiteral("\n") + lastName + u'\t' + firstName
                            : crewId + u'\t' + lastName;
}

void StoredSignOns::ReadRegister(const sheet::Book& book) {
    using namespace shell;
    // Clearing first means a second read drops members who are no longer in the register.
    entries_.clear();
    // The register's own crew count is bounded to 0..MaxCrewRows before rows are read.
    const int count = std::clamp(
        WholeNumber(book.NumberSRC(crewreg::Sheet, crewreg::CrewCountRow, crewreg::CrewCountCol)),
        0, crewreg::MaxCrewRows);
    for (int r = crewreg::FirstCrewRow; r < crewreg::FirstCrewRow + count; ++r) {
        Entry entry;
        entry.stored = book.TextSRC(crewreg::Sheet, r, crewcol::SignOnDate);
        // The date is shown in this computer's form, whatever locale wrote it, and goes back
        // with its serial; a text that names no date alone is shown as stored.
        if (const std::optional<QDate> date = RegisterSignOnDate(book, r)) {
            entry.serial = lib::DateSerial(date->year(), date->month(), date->day());
            entry.shown = lib::BuildDateFormats(*date);
        } else {
            entry.shown = entry.stored;
            entry.unread = true;
        }
        // Rows with no sign-on text get no entry, so shownText returns "" for them.
        if (entry.shown.isEmpty())
            continue;
        // When two rows give the same key, the later row's entry replaces the earlier one.
        entries_[Key(book.TextSRC(crewreg::Sheet, r, crewcol::CrewId),
                     book.TextSRC(crewreg::Sheet, r, crewcol::LastName),
                     book.TextSRC(crewreg::Sheet, r, crewcol::FirstName))] = entry;
    }
}

QString StoredSignOns::shownText(const QString& key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? QString() : found->second.shown;
}

bool StoredSignOns::keptUnread(const QString& key, const QString& shown) const {
    const auto found = entries_.find(key);
    return found != entries_.end() && found->second.unread && found->second.shown == shown;
}

std::pair<QString, qint32> StoredSignOns::toWrite(const QString& key, const QString& shown) const {
    const auto found = entries_.find(key);
    // An unchanged row goes back exactly as it was read, with its text and serial, even if the
    // text is unreadable.
    if (found != entries_.end() && found->second.shown == shown)
        return {found->second.stored, found->second.serial};
    // Any other text in the grid is a date this computer wrote for the user.
    const QString dateText = lib::BuildDateFormats(shown);
    // When the shown text cannot be built into a date, the serial is 0.
    return {shown, dateText.isEmpty() ? 0 : lib::DateTextToSerial(dateText)};
}

void StoredSignOns::rekey(const QString& from, const QString& to) {
    if (from == to)
        return;
    const auto found = entries_.find(from);
    if (found == entries_.end())
        return;
    // The entry is copied before the erase because the erase invalidates found. Any entry already
    // under `to` is overwritten.
    Entry entry = found->second;
    entries_.erase(found);
    entries_[to] = entry;
}

QString KeptSignOnReason(const QString& text) {
    const QString readings = lib::DateReadingsText(text);
    // An empty list of readings means the text gave no date at all.
    return readings.isEmpty() ? QStringLiteral("cannot be read as one Date")
                              : QStringLiteral("could mean  ") + readings;
}

void StyleSignOnCell(sheet::Book& grid, int sheet, int row, int col, bool keptUnread,
                     sheet::Bgr plainColor) {
    sheet::Style style = grid.CellStyle(sheet, row, col);
    style.font.italic = keptUnread;
    style.font.color = keptUnread ? sheet::bgr(128, 128, 128) : plainColor;
    // The style is written only when it differs from the cell's current style, so unchanged cells
    // are left alone.
    if (!(style == grid.CellStyle(sheet, row, col)))
        grid.SetCellStyle(sheet, row, col, style);
}

} // namespace crew
