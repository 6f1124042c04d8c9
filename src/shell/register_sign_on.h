#pragma once

#include <QDate>

#include <optional>

namespace sheet {
class Book;
}

namespace shell {

// The sign-on date of the crew member on register row `row`: the whole date serial of the
// serial column when it holds a positive one (the date whatever locale wrote the register);
// else the sign-on text when it can mean one date alone (lib::ReadUnambiguousDate), whatever
// locale wrote it; nothing otherwise: a text such as "12/11/2018" is no date until the user
// picks one. Every reader of a sign-on date goes through here.
std::optional<QDate> RegisterSignOnDate(const sheet::Book& crewRegister, int row);

// True when the serial column of the row holds a positive date serial.
bool HoldsSignOnSerial(const sheet::Book& crewRegister, int row);

// The serial of that date; 0 when there is none.
qint32 RegisterSignOnSerial(const sheet::Book& crewRegister, int row);

} // namespace shell
