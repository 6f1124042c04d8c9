/*
 * Always throws UnsupportedType, naming the path, instead of writing a workbook.
 */
#include "sheet/error.h"
#include "sheet/excel97_writer.h"

namespace sheet {

void writeExcel97(const Book&, const QString& path) {
    throw Error(err::UnsupportedType,
                QStringLiteral("Cannot write %1 as an Excel 97 workbook yet").arg(path));
}

} // namespace sheet
