/*
 * Builds the crew register's formula texts and the crew id from a key. Each formula is assembled
 * with the caller's list separator between arguments, so one text fits any locale's separator.
 * CrewRowFormulas yields (column, text) pairs from left to right, and WriteCrewRowFormulas passes
 * them to SetFormulaLocalSRC in that order. CrewIdKeyValue rounds a key to five decimals, and
 * CrewIdText turns that rounded key into digit text.
 */
#include "shell/crew_register_layout.h"

#include "sheet/book.h"

#include <cmath>

namespace shell {

namespace {
// The formula literal "" (two quote characters), which a cell shows when its test does not give 1.
const QString kEmptyText = QStringLiteral("\"\"");

// "If(and(Counta($A3)>0,Len($A3)>=2),1,"")": the column holds at least two characters.
QString lengthCheck(QChar column, const QString& r, QChar sep) {
    // %1 is the column, %2 the row, %3 the separator, %4 "1" and %5 the empty text; for example,
    // lengthCheck('B', "5", ';') gives If(and(Counta($B5)>0;Len($B5)>=2);1;"").
    return QStringLiteral("If(and(Counta($%1%2)>0%3Len($%1%2)>=2)%3%4%3%5)")
        .arg(column)
        .arg(r)
        .arg(sep)
        .arg(QStringLiteral("1"))
        .arg(kEmptyText);
}

// "If(and(Counta($A3)>0,Count($G3)>0),1,"")": a last name and a number in the column.
QString numberCheck(QChar column, const QString& r, QChar sep) {
    // The name test always looks at column A, and only the Count test uses the column given;
    // numberCheck('G', "3", ',') gives If(and(Counta($A3)>0,Count($G3)>0),1,"").
    return QStringLiteral("If(and(Counta($A%2)>0%3Count($%1%2)>0)%3%4%3%5)")
        .arg(column)
        .arg(r)
        .arg(sep)
        .arg(QStringLiteral("1"))
        .arg(kEmptyText);
}
} // namespace

QString FirstCrewYearFormula(QChar listSep) {
    return QStringLiteral("If(Count(L2)>0") + listSep + QStringLiteral("YEAR(L2)") + listSep +
           kEmptyText + QStringLiteral(")");
}

QString EarliestCrewKeyFormula(QChar listSep) {
    return QStringLiteral("If(Count(H3:H103)>0") + listSep + QStringLiteral("MIN(H3:H103)") +
           listSep + kEmptyText + QStringLiteral(")");
}

QString CrewCountFormula(QChar listSep) {
    return QStringLiteral("IF(COUNTA($A$3:$A$3003)>0") + listSep +
           QStringLiteral("COUNTA($A$3:$A$3003)") + listSep + kEmptyText + QStringLiteral(")");
}

std::vector<std::pair<int, QString>> CrewRowFormulas(int row, QChar listSep) {
    const QString r = QString::number(row);
    const QChar sep = listSep;
    std::vector<std::pair<int, QString>> formulas;
    // Column H divides the crew id in K by 100000, which turns the id back into its key.
    formulas.emplace_back(crewcol::CrewIdKey,
                          QStringLiteral("If(Counta(K") + r + QStringLiteral(")>0") + sep +
                              QStringLiteral("(K") + r + QStringLiteral("/100000)") + sep +
                              kEmptyText + QStringLiteral(")"));
    // The test is >9 over the ten cells AA to AJ, so M shows 1 only when every completeness test
    // gives a number.
    formulas.emplace_back(crewcol::RecordComplete,
                          QStringLiteral("IF(COUNT($AA") + r + QStringLiteral(":$AJ") + r +
                              QStringLiteral(")>9") + sep + QStringLiteral("1") + sep + kEmptyText +
                              QStringLiteral(")"));
    // The six length tests land in columns 27 to 32 and the three number tests in 33 to 35, which
    // leaves col at 36 (LastCheck) for K.
    int col = crewcol::FirstCheck;
    for (QChar c : {u'A', u'B', u'C', u'D', u'E', u'F'})
        formulas.emplace_back(col++, lengthCheck(c, r, sep));
    for (QChar c : {u'G', u'H', u'J'})
        formulas.emplace_back(col++, numberCheck(c, r, sep));
    formulas.emplace_back(col, lengthCheck(u'K', r, sep));
    return formulas;
}

void WriteCrewRowFormulas(sheet::Book& book, int sheet, int row, QChar listSep) {
    for (const auto& [col, text] : CrewRowFormulas(row, listSep))
        book.SetFormulaLocalSRC(sheet, row, col, text);
}

// For example, 45000.123456 becomes 4500012345.6, plus 0.5 is 4500012346.1, floored to 4500012346,
// then divided to give 45000.12346.
double CrewIdKeyValue(double keyValue) {
    // Int(v * 100000 + 0.5) / 100000, the shared rounding rule, in double precision.
    return std::floor(keyValue * 100000.0 + 0.5) / 100000.0;
}

// For example, a key of 45000.12346 gives the text "4500012346".
QString CrewIdText(double keyValue) {
    // Fifteen significant digits, as a number is turned into text, so that the binary error
    // of key * 100000 never shows as a trailing 9999.
    return QString::number(CrewIdKeyValue(keyValue) * 100000.0, 'g', 15);
}

} // namespace shell
