#pragma once

#include <QString>

namespace shell {

// The ship's file prefix when the ship list gives none (or one that is not a plain name).
inline constexpr char16_t kDefaultFilePrefix[] = u"Tarvo";

// "Dk" for the deck department (0 and below), "Eng" otherwise.
QString DeptCodeOf(int dept);
// letter followed by the ship number with at least two digits: c01, v12, c100.
QString ShipFileExt(QChar letter, int shipNo);

QString CrewRegisterFileName(const QString& prefix, const QString& deptCode);
QString CrewRanksFileNameOf(const QString& deptCode, const QString& ranksExt);
QString CrewZipFileNameOf(const QString& prefix, const QString& deptCode);
QString ShipFileTagOf(const QString& prefix, const QString& deptCode);

// The file prefix to use for a prefix read from the ship list: the default when it is empty
// or would lead out of its folder.
QString SafeFilePrefix(const QString& prefix);

// The file name (no folder) of a crew member's work/rest workbook for the current department
// and ship: "" for an empty last name or one that would not stay inside the calcs folder.
QString MakeCrewCalcFileName(const QString& lastName, const QString& crewId);

} // namespace shell
