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
// The department month workbook's Excel file: the ship's file tag, "-", the day of the month it
// was built on (two digits), "_", the month's name in capitals, "_", the year and ".xls". The
// window's Save and the warning after its Start name the file by this one rule.
QString MonthBookFileName(const QString& shipFileTag, int buildDay, const QString& monthNameUC,
                          int year);

// The file prefix to use for a prefix read from the ship list: the default when it is empty
// or would lead out of its folder.
QString SafeFilePrefix(const QString& prefix);

// The file name (no folder) of a crew member's work/rest workbook for the current department
// and ship: "" for an empty last name or one that would not stay inside the calcs folder.
QString MakeCrewCalcFileName(const QString& lastName, const QString& crewId);

} // namespace shell
