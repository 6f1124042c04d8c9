/*
 * Writes the BIFF8 workbook globals substream in a fixed order. It starts with BOF, interface,
 * code page and protection records, then WINDOW1 and the cell formats. Next come one BOUNDSHEET
 * per sheet, COUNTRY, and the print-area and print-title names. It ends with the shared-string
 * table and EOF. Each BOUNDSHEET leaves its substream position as zero and reports where that
 * field lies, so the caller can patch it once the sheets are placed. The SST is written from
 * strings as it stands, so every string the worksheets add must already be in it.
 */
#include "sheet/excel97/workbook_globals.h"

#include "sheet/excel97/biff_records.h"
#include "sheet/excel97/biff_text.h"
#include "sheet/excel97/cell_formats.h"
#include "sheet/excel97/shared_strings.h"

#include <algorithm>

namespace sheet::xls {

namespace {
constexpr std::uint16_t kUtf16CodePage = 1200;
constexpr std::uint8_t kBuiltInPrintArea = 0x06;
constexpr std::uint8_t kBuiltInPrintTitles = 0x07;

// activeSheet counts from 0, as in GlobalsContent.
void writeWindow1(BiffStream& out, int activeSheet) {
    out.begin(rec::Window1);
    out.u16(360); // position and size in twips
    out.u16(270);
    out.u16(14940);
    out.u16(9150);
    out.u16(0x0038); // scroll bars and sheet tabs shown
    out.u16(std::uint16_t(activeSheet));
    out.u16(0);   // first tab shown
    out.u16(1);   // sheets selected
    out.u16(600); // tab bar width ratio
    out.end();
}

bool anyFormula(const std::vector<std::string>& formulas) {
    return std::any_of(formulas.begin(), formulas.end(),
                       [](const std::string& f) { return !f.empty(); });
}

// One built-in name per sheet that has a formula for it, local to that sheet.
void writeBuiltInNames(BiffStream& out, const std::vector<std::string>& formulas,
                       std::uint8_t builtIn) {
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        const std::string& f = formulas[i];
        if (f.empty())
            continue;
        out.begin(rec::Name);
        out.u16(0x0020); // built-in name
        out.u8(0);       // no shortcut key
        // A built-in name is the single code byte written last before the formula, hence length 1.
        out.u8(1);       // name length
        out.u16(std::uint16_t(f.size()));
        out.u16(0);
        // Sheet numbers in a NAME count from 1, so sheet i is written as i + 1.
        out.u16(std::uint16_t(i + 1)); // local to its sheet
        out.zeros(4);
        out.u8(0);
        out.u8(builtIn);
        out.bytes(f.data(), f.size());
        out.end();
    }
}

void writeNames(BiffStream& out, const GlobalsContent& c) {
    // With no print area and no print title at all, neither SUPBOOK, EXTERNSHEET nor any NAME is
    // written.
    if (!anyFormula(c.printAreas) && !anyFormula(c.printTitles))
        return;
    const auto sheets = std::uint16_t(c.sheetNames.size());
    // The references of the names point into this workbook, one entry per sheet.
    out.begin(rec::SupBook);
    out.u16(sheets);
    out.u16(0x0401);
    out.end();
    out.begin(rec::ExternSheet);
    out.u16(sheets);
    // Entry i covers exactly sheet i, so reference index i and sheet index i match.
    for (std::uint16_t i = 0; i < sheets; ++i) {
        out.u16(0);
        out.u16(i);
        out.u16(i);
    }
    out.end();
    // All print areas are written before all print titles, each group in sheet order.
    writeBuiltInNames(out, c.printAreas, kBuiltInPrintArea);
    writeBuiltInNames(out, c.printTitles, kBuiltInPrintTitles);
}
} // namespace

void writeGlobals(BiffStream& out, const GlobalsContent& c, CellFormats& formats,
                  const SharedStrings& strings, std::vector<std::size_t>& sheetPositionFields) {
    out.begin(rec::Bof);
    out.u16(0x0600); // BIFF8
    out.u16(0x0005); // workbook globals
    out.u16(0x0DBB);
    out.u16(0x07CC);
    out.u32(0);
    out.u32(0x06);
    out.end();

    out.u16Record(rec::InterfaceHdr, kUtf16CodePage);
    out.u16Record(rec::Mms, 0);
    out.emptyRecord(rec::InterfaceEnd);
    out.u16Record(rec::CodePage, kUtf16CodePage);
    out.u16Record(rec::Dsf, 0);
    out.begin(rec::TabId);
    // Tab ids run 1 to n in sheet order.
    for (int i = 0; i < int(c.sheetNames.size()); ++i)
        out.u16(std::uint16_t(i + 1));
    out.end();
    out.u16Record(rec::WindowProtect, 0);
    out.u16Record(rec::Protect, 0);
    out.u16Record(rec::Password, 0);
    out.u16Record(rec::Prot4Rev, 0);
    out.u16Record(rec::Prot4RevPass, 0);
    writeWindow1(out, c.activeSheet);
    out.u16Record(rec::Backup, 0);
    out.u16Record(rec::HideObj, 0);
    out.u16Record(rec::DateMode, 0);
    out.u16Record(rec::Precision, 1);
    out.u16Record(rec::RefreshAll, 0);
    out.u16Record(rec::BookBool, 0);
    formats.write(out);
    out.u16Record(rec::UsesElfs, 0);

    for (const QString& name : c.sheetNames) {
        out.begin(rec::BoundSheet);
        // Taken before the placeholder is written, so the saved position is that of the u32 the
        // caller later overwrites.
        sheetPositionFields.push_back(out.size());
        out.u32(0);
        out.u8(0); // visible
        out.u8(0); // worksheet
        putShortString(out, name);
        out.end();
    }
    out.begin(rec::Country);
    out.u16(1);
    out.u16(1);
    out.end();
    writeNames(out, c);
    // Written last, after every cell format and name record it follows.
    strings.write(out);
    out.emptyRecord(rec::Eof);
}

} // namespace sheet::xls
