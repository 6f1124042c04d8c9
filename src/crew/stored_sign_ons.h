#pragma once

#include <QDate>
#include <QString>

#include <map>
#include <utility>

#include "sheet/style.h"

namespace sheet {
class Book;
}

namespace crew {

// The sign-on dates the crew register held when a window read it, by crew member. A window
// shows each as a date of this computer, or as the register's own text where that can mean
// two dates or none; a row whose date nobody changed is written back with the register's own
// text and serial, so that no date is lost, read a second way or made up.
class StoredSignOns {
public:
    // Who a crew member is: his crew id and last name (his workbook's name), or his names
    // where he has no id.
    static QString Key(const QString& crewId, const QString& lastName, const QString& firstName);

    // Reads every crew row of the register.
    void ReadRegister(const sheet::Book& crewRegister);
    void clear() { entries_.clear(); }

    // The text a window shows for the member: his date in this computer's form, or the
    // register's text when it names no date alone; "" when he is not in the register or the
    // register holds no sign-on for him.
    QString shownText(const QString& key) const;
    // True when the member's row shows the register's text unread: a text that can mean two
    // dates, or none.
    bool keptUnread(const QString& key, const QString& shown) const;
    // The text and serial (0 for none) to write for a member whose row shows `shown`: the
    // register's own while the row shows what it was given; otherwise the shown text, a date
    // this computer wrote, with its serial.
    std::pair<QString, qint32> toWrite(const QString& key, const QString& shown) const;

    // The user set the member's sign-on date: what the register held no longer counts.
    void forget(const QString& key) { entries_.erase(key); }
    // The member's key changed (a new crew id, a new name).
    void rekey(const QString& from, const QString& to);

private:
    struct Entry {
        QString shown;
        QString stored;
        qint32 serial = 0;
        bool unread = false; // the stored text names no date alone
    };
    std::map<QString, Entry> entries_;
};

// Why a sign-on text is kept unread, for a notice or a tooltip: "could mean  <date>  or
// <date>" or "cannot be read as one Date".
QString KeptSignOnReason(const QString& text);

// The look of a sign-on cell: grey italics for a text kept unread, the plain style otherwise.
void StyleSignOnCell(sheet::Book& grid, int sheet, int row, int col, bool keptUnread,
                     sheet::Bgr plainColor);

} // namespace crew
