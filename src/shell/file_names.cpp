/*
 * Builds the file names of a ship's department files by joining a prefix, a department code and
 * fixed words. Only SafeFilePrefix and MakeCrewCalcFileName look at their input; the other
 * functions join their pieces exactly as given.
 */
#include "shell/file_names.h"

#include "lib/numbers.h"
#include "lib/paths.h"
#include "shell/program_state.h"

namespace shell {

QString DeptCodeOf(int dept) {
    return dept < 1 ? QStringLiteral("Dk") : QStringLiteral("Eng");
}

// The field width pads but never cuts, so ship 5 gives "c05" and ship 100 gives "c100".
QString ShipFileExt(QChar letter, int shipNo) {
    return QString(letter) + QStringLiteral("%1").arg(shipNo, 2, 10, QLatin1Char('0'));
}

QString CrewRegisterFileName(const QString& prefix, const QString& deptCode) {
    return prefix + QStringLiteral("Crew") + deptCode + QStringLiteral(".vts");
}

QString CrewRanksFileNameOf(const QString& deptCode, const QString& ranksExt) {
    return QStringLiteral("CrewRanks") + deptCode + QLatin1Char('.') + ranksExt;
}

QString CrewZipFileNameOf(const QString& prefix, const QString& deptCode) {
    return prefix + QStringLiteral("RodiZudo") + deptCode + QStringLiteral(".zip");
}

// Unlike the zip name, the prefix is upper-cased and no extension is added: "Tarvo" with "Dk"
// gives "TARVORodiZudoDk".
QString ShipFileTagOf(const QString& prefix, const QString& deptCode) {
    return prefix.toUpper() + QStringLiteral("RodiZudo") + deptCode;
}

QString MonthBookFileName(const QString& shipFileTag, int buildDay, const QString& monthNameUC,
                          int year) {
    // The day is padded to two digits, so day 7 gives "-07_".
    return shipFileTag + QLatin1Char('-') + lib::ZeroPad(buildDay, 2) + QLatin1Char('_') +
           monthNameUC + QLatin1Char('_') + QString::number(year) + QStringLiteral(".xls");
}

QString SafeFilePrefix(const QString& prefix) {
    if (prefix.isEmpty() || !lib::IsPlainFileName(prefix))
        return QString::fromUtf16(kDefaultFilePrefix);
    return prefix;
}

// Takes DeptShort and CalcFileExt from the program state, so both must already match the current
// ship and department.
QString MakeCrewCalcFileName(const QString& lastName, const QString& crewId) {
    return lib::MakeCrewCalcFileName(lastName, crewId, state().DeptShort, state().CalcFileExt);
}

} // namespace shell
