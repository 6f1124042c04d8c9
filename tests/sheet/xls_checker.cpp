/*
 * Runs the Python checker script over an .xls file and turns its JSON output into Qt objects, then
 * looks up single cells in the sheets it describes.
 */
#include "xls_checker.h"

#include <QJsonDocument>
#include <QProcess>

QJsonObject checkXls(const QString& path, QString* error) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(XLS_CHECK_SCRIPT), path});
    // Waits up to two minutes; a timeout, crash or non-zero exit returns an empty object together
    // with the script's stderr.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    QJsonParseError parseError;
    const auto doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &parseError);
    if (error)
        *error = parseError.errorString();
    return doc.object();
}

QJsonArray xlsCell(const QJsonObject& sheet, int row, int col) {
    for (const auto& v : sheet[QStringLiteral("cells")].toArray()) {
        const QJsonArray c = v.toArray();
        // The script counts rows and columns from 0, so both are shifted down by one.
        if (c[0].toInt() == row - 1 && c[1].toInt() == col - 1)
            return QJsonArray{c[2], c[3], c[4]};
    }
    return {};
}
