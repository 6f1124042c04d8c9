#pragma once

#include <QDate>
#include <QString>

// Texts of the crew list page that follow the program state.
namespace workhours::pagetexts {

// "( Deck Department )": the current department's name in proper case, in brackets.
QString DeptLabelText();
// "Current Date : " and the date in the locale's short date format.
QString CurrentDateText(const QDate& today);
// The OPA 90 line: " NO  OPA-90 has been Applied", or " OPA 90–in US Waters  has been
// Applied ..." while the OPA 90 mode is chosen; empty when the ship does not offer the mode.
QString Opa90LineText();

} // namespace workhours::pagetexts
