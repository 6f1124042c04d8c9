#pragma once

#include "sheet/excel97/biff_stream.h"

#include <QStringList>

#include <cstddef>
#include <string>
#include <vector>

namespace sheet::xls {

class CellFormats;
class SharedStrings;

struct GlobalsContent {
    QStringList sheetNames;
    int activeSheet = 0;                  // from 0
    std::vector<std::string> printAreas;  // Print_Area formula per sheet, empty for none
    std::vector<std::string> printTitles; // Print_Titles formula per sheet, empty for none
};

// Writes the workbook globals substream at the start of out. sheetPositionFields receives,
// per sheet, where its BOUNDSHEET keeps the stream position of the sheet's substream.
void writeGlobals(BiffStream& out, const GlobalsContent& content, CellFormats& formats,
                  const SharedStrings& strings, std::vector<std::size_t>& sheetPositionFields);

} // namespace sheet::xls
