// Workbooks the file benchmarks lay out: their bytes as a save writes them.
#pragma once

#include "sheet/book.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace benchfiles {

// A crew workbook about the size of three recorded years: a day row of 48 half-hour cells and a
// few of its results for every day, no formulas.
inline void LayRecordedDays(sheet::Book& book) {
    for (int row = 11; row <= 1126; ++row) {
        for (int k = 0; k < 48; ++k) {
            if (k < 8 || (k >= 24 && k < 32))
                book.SetTextSRC(1, row, 5 + k, QStringLiteral("X"));
        }
        book.SetNumberSRC(1, row, 53, 8);
        book.SetNumberSRC(1, row, 54, 16);
        book.SetNumberSRC(1, row, 56, 16);
        book.SetNumberSRC(1, row, 57, 112);
    }
}

// The bytes of book as saved in the program's own format (written in folder, then removed).
inline QByteArray SavedBytes(sheet::Book& book, const QString& folder) {
    const QString path = folder + QStringLiteral("/sample.vts");
    book.Write(path, sheet::kFileTypeOwn);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    QFile::remove(path);
    return bytes;
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

} // namespace benchfiles
