#pragma once

#include <QString>

namespace sheet {
class Book;
}

namespace crew::table {

// The register row a crew workbook stands for, in the register held now (0 for none): the
// row with its crew id and last name; else the one row with its crew id (a member renamed in
// the register whose workbook kept the earlier name). Two members may share an id: then only
// the name tells, and no row is taken by the id alone.
int MatchRegisterRow(const sheet::Book& crewRegister, const QString& crewId,
                     const QString& lastName);

// The key under which the register keeps the sign-on of the member a table row was built for
// (crew::StoredSignOns::Key): the matched register row's own, else the table row's.
QString SignOnKeyOf(const sheet::Book& crewRegister, const QString& crewId, const QString& lastName,
                    const QString& firstName);

} // namespace crew::table
