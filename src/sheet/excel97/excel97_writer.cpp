/*
 * Writes a Book as an Excel 97 file. Each sheet is encoded into its own stream first, since
 * writing cells fills the shared strings and assigns the XFs that the globals must then list. The
 * globals are written next and record where each sheet's start field lies. Once their size is
 * known, each sheet's start and position fields are offset and the sheet is appended. The result
 * is wrapped in an OLE2 container and written atomically.
 */
#include "sheet/excel97_writer.h"

#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/excel97/cell_formats.h"
#include "sheet/excel97/ole_container.h"
#include "sheet/excel97/print_area_name.h"
#include "sheet/excel97/shared_strings.h"
#include "sheet/excel97/sheet_names.h"
#include "sheet/excel97/workbook_globals.h"
#include "sheet/excel97/worksheet_writer.h"

namespace sheet {

namespace {
// The BIFF8 "Workbook" stream: the globals, then each sheet's substream, which the globals
// point at by stream position.
std::string workbookStream(const Book& book) {
    xls::SharedStrings strings;
    xls::CellFormats formats(book.styles());
    const int count = book.NumSheets();

    std::vector<xls::BiffStream> sheets(count);
    std::vector<std::vector<std::size_t>> positionFields(count);
    for (int i = 0; i < count; ++i)
        xls::WorksheetWriter(book, i + 1, strings, formats)
            .write(sheets[i], i + 1 == book.Sheet(), positionFields[i]);

    xls::GlobalsContent content;
    content.sheetNames = xls::excelSheetNames(book);
    // book.Sheet() counts from 1, while the globals count from 0.
    content.activeSheet = book.Sheet() - 1;
    for (int i = 1; i <= count; ++i) {
        content.printAreas.push_back(xls::printAreaFormula(xls::printAreaOf(book, i)));
        content.printTitles.push_back(xls::printTitlesFormula(book, i));
    }
    xls::BiffStream globals;
    std::vector<std::size_t> sheetStarts;
    xls::writeGlobals(globals, content, formats, strings, sheetStarts);

    std::size_t total = globals.size();
    for (const auto& s : sheets)
        total += s.size();
    globals.reserve(total);
    for (int i = 0; i < count; ++i) {
        const auto base = std::uint32_t(globals.size());
        globals.patchU32(sheetStarts[i], base);
        for (std::size_t field : positionFields[i])
            sheets[i].patchU32(field, sheets[i].readU32(field) + base);
        globals.append(sheets[i]);
    }
    return globals.take();
}
} // namespace

void writeExcel97(const Book& book, const QString& path) {
    const QByteArray file = xls::oleContainer(workbookStream(book));
    writeFileAtomically(path, file);
}

} // namespace sheet
