/*
 * Test fixture that saves a book as Excel 97 in its own temporary folder, reads the file back with
 * checkXls and returns the JSON description. Each write must yield a non-empty description with no
 * reported errors. The static helpers then pick a sheet, or a cell's format, out of that
 * description.
 */
#pragma once

#include "sheet/book.h"
#include "sheet/excel97_writer.h"
#include "xls_checker.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Writes a book as Excel 97 into a temporary folder and reads it back with the outside readers.
class Excel97Test : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const { return dir_.filePath(name); }

    QJsonObject writeAndCheck(const sheet::Book& book, const QString& name = "book.xls") {
        const QString path = pathOf(name);
        book.Write(path, sheet::kFileTypeExcel97);
        QString error;
        QJsonObject file = checkXls(path, &error);
        EXPECT_FALSE(file.isEmpty()) << error.toStdString();
        EXPECT_EQ(file["errors"].toArray(), QJsonArray()) << name.toStdString();
        // The container must hold exactly one stream, named Workbook.
        EXPECT_EQ(file["container"].toObject()["streams"].toArray(), QJsonArray{"Workbook"});
        return file;
    }

    // Sheets are counted from 1, so sheet 1 is array entry 0.
    static QJsonObject sheetOf(const QJsonObject& file, int n) {
        return file["sheets"].toArray()[n - 1].toObject();
    }
    // The described format of a cell's XF.
    static QJsonObject xfOf(const QJsonObject& file, int sheet, int row, int col) {
        const QJsonArray cell = xlsCell(sheetOf(file, sheet), row, col);
        if (cell.isEmpty())
            return {};
        return file["xfs"].toArray()[cell[2].toInt()].toObject();
    }

    QTemporaryDir dir_;
};
