/*
 * Names the 16-bit type words that BiffStream::begin writes at the head of each record, grouped by
 * whether the workbook globals or a worksheet substream uses them. The values are fixed by the
 * BIFF8 format, so changing one makes readers misread that record.
 */
#pragma once

#include <cstdint>

// Record types of the BIFF8 workbook stream that the writer produces.
namespace sheet::xls::rec {
// In BIFF8 each substream, the globals and every sheet, opens with BOF and closes with EOF.
constexpr std::uint16_t Bof = 0x0809;
constexpr std::uint16_t Eof = 0x000A;
// CONTINUE carries the data that goes past kMaxRecordData bytes of the record before it.
constexpr std::uint16_t Continue = 0x003C;

// Workbook globals
constexpr std::uint16_t InterfaceHdr = 0x00E1;
constexpr std::uint16_t Mms = 0x00C1;
constexpr std::uint16_t InterfaceEnd = 0x00E2;
constexpr std::uint16_t CodePage = 0x0042;
constexpr std::uint16_t Dsf = 0x0161;
constexpr std::uint16_t TabId = 0x013D;
constexpr std::uint16_t WindowProtect = 0x0019;
constexpr std::uint16_t Protect = 0x0012;
constexpr std::uint16_t Password = 0x0013;
constexpr std::uint16_t Prot4Rev = 0x01AF;
constexpr std::uint16_t Prot4RevPass = 0x01BC;
constexpr std::uint16_t Window1 = 0x003D;
constexpr std::uint16_t Backup = 0x0040;
constexpr std::uint16_t HideObj = 0x008D;
constexpr std::uint16_t DateMode = 0x0022;
constexpr std::uint16_t Precision = 0x000E;
constexpr std::uint16_t RefreshAll = 0x01B7;
constexpr std::uint16_t BookBool = 0x00DA;
constexpr std::uint16_t Font = 0x0031;
constexpr std::uint16_t Format = 0x041E;
constexpr std::uint16_t Xf = 0x00E0;
constexpr std::uint16_t Style = 0x0293;
constexpr std::uint16_t Palette = 0x0092;
constexpr std::uint16_t UsesElfs = 0x0160;
// BOUNDSHEET names a sheet and holds the stream position of that sheet's BOF record.
constexpr std::uint16_t BoundSheet = 0x0085;
constexpr std::uint16_t Country = 0x008C;
constexpr std::uint16_t SupBook = 0x01AE;
constexpr std::uint16_t ExternSheet = 0x0017;
constexpr std::uint16_t Name = 0x0018;
// SST holds the shared strings that LABELSST cells refer to by index, and EXTSST follows it as a
// lookup table into the SST.
constexpr std::uint16_t Sst = 0x00FC;
constexpr std::uint16_t ExtSst = 0x00FF;

// Worksheet
constexpr std::uint16_t Index = 0x020B;
constexpr std::uint16_t CalcMode = 0x000D;
constexpr std::uint16_t CalcCount = 0x000C;
constexpr std::uint16_t RefMode = 0x000F;
constexpr std::uint16_t Iteration = 0x0011;
constexpr std::uint16_t Delta = 0x0010;
constexpr std::uint16_t SaveRecalc = 0x005F;
constexpr std::uint16_t PrintHeaders = 0x002A;
constexpr std::uint16_t PrintGridlines = 0x002B;
constexpr std::uint16_t GridSet = 0x0082;
constexpr std::uint16_t Guts = 0x0080;
constexpr std::uint16_t DefaultRowHeight = 0x0225;
constexpr std::uint16_t WsBool = 0x0081;
constexpr std::uint16_t HorizontalPageBreaks = 0x001B;
constexpr std::uint16_t HCenter = 0x0083;
constexpr std::uint16_t VCenter = 0x0084;
constexpr std::uint16_t LeftMargin = 0x0026;
constexpr std::uint16_t RightMargin = 0x0027;
constexpr std::uint16_t TopMargin = 0x0028;
constexpr std::uint16_t BottomMargin = 0x0029;
constexpr std::uint16_t Setup = 0x00A1;
constexpr std::uint16_t DefColWidth = 0x0055;
constexpr std::uint16_t ColInfo = 0x007D;
constexpr std::uint16_t Dimensions = 0x0200;
constexpr std::uint16_t Row = 0x0208;
constexpr std::uint16_t DbCell = 0x00D7;
// NUMBER stores a full 64-bit double. RK and MULRK store a number in a compact 32-bit form, for
// one cell or for a run of cells.
constexpr std::uint16_t Number = 0x0203;
constexpr std::uint16_t Rk = 0x027E;
constexpr std::uint16_t MulRk = 0x00BD;
constexpr std::uint16_t LabelSst = 0x00FD;
constexpr std::uint16_t BoolErr = 0x0205;
// BLANK and MULBLANK give a format to cells that have no value.
constexpr std::uint16_t Blank = 0x0201;
constexpr std::uint16_t MulBlank = 0x00BE;
constexpr std::uint16_t Window2 = 0x023E;
constexpr std::uint16_t Selection = 0x001D;
constexpr std::uint16_t MergedCells = 0x00E5;
} // namespace sheet::xls::rec
