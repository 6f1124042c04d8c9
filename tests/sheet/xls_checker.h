#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Runs xls_check.py (python3-xlrd and python3-olefile) over an .xls file and returns what it
// found; an empty object when the readers failed, with their complaint in error.
QJsonObject checkXls(const QString& path, QString* error = nullptr);

// The cell (row, col from 1) of a described sheet as [type, value, xf], or an empty array.
QJsonArray xlsCell(const QJsonObject& sheet, int row, int col);

// xlrd's cell types.
constexpr int kXlEmpty = 0, kXlText = 1, kXlNumber = 2, kXlBoolean = 4, kXlError = 5, kXlBlank = 6;
