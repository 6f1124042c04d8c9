/*
 * Reads a crew member's sign-on date from a register row, preferring the numeric serial column and
 * falling back to the text column, and turns that date back into a serial.
 */
#include "shell/register_sign_on.h"

#include "lib/dates.h"
#include "sheet/book.h"
#include "shell/crew_register_layout.h"

#include <cmath>

namespace shell {
namespace {

std::optional<QDate> serialDate(const sheet::Book& book, int row) {
    const sheet::Value value = book.value(crewreg::Sheet, row, crewcol::SignOnSerial);
    if (!value.isNumber() || !std::isfinite(value.number))
        return std::nullopt;
    // The fraction is dropped, so 3.75 is read as serial 3; serials below 1 or past the last day
    // of 9999 are no date.
    const double serial = std::floor(value.number);
    if (serial < 1 || serial > lib::DateSerial(9999, 12, 31))
        return std::nullopt;
    return lib::DateOfSerial(qint32(serial));
}

} // namespace

std::optional<QDate> RegisterSignOnDate(const sheet::Book& crewRegister, int row) {
    if (const std::optional<QDate> date = serialDate(crewRegister, row))
        return date;
    const QString text = crewRegister.TextSRC(crewreg::Sheet, row, crewcol::SignOnDate);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // Nothing says which order the computer that wrote the text used: only a text that can
    // mean one date alone is taken.
    const QDate date = lib::ReadUnambiguousDate(text);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool HoldsSignOnSerial(const sheet::Book& crewRegister, int row) {
    return serialDate(crewRegister, row).has_value();
}

qint32 RegisterSignOnSerial(const sheet::Book& crewRegister, int row) {
    const std::optional<QDate> date = RegisterSignOnDate(crewRegister, row);
    // A date read from the text gets its serial here too, so callers see one number whichever
    // column held it.
    return date ? lib::DateSerial(date->year(), date->month(), date->day()) : 0;
}

} // namespace shell
