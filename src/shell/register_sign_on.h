#pragma once

#include <QDate>

#include <optional>

namespace sheet {
class Book;
}

namespace shell {

// The sign-on date of the crew member on register row `row`: the date serial of the serial
// column when it holds a positive one; else the sign-on text read as the crew list reads it;
// nothing when neither names a date.
std::optional<QDate> RegisterSignOnDate(const sheet::Book& crewRegister, int row);

} // namespace shell
