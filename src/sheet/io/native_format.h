#pragma once

#include <QtGlobal>

// Layout constants of the component's own workbook file; docs/workbook-format.md describes
// the whole format.
namespace sheet::native {

// The high first byte catches 7-bit transfers, CR LF catches line-end conversion.
constexpr char kMagic[8] = {'\x89', 'T', 'V', 'B', '\r', '\n', '\x1a', '\n'};
constexpr qsizetype kHeaderSize = 20;
constexpr qsizetype kVersionOffset = 8;
constexpr qsizetype kMinReaderOffset = 10;
constexpr qsizetype kLengthOffset = 12;
constexpr qsizetype kCrcOffset = 16;

// The version this code writes, and the oldest reader able to read what it writes.
constexpr quint16 kVersion = 2;
constexpr quint16 kMinReaderVersion = 1;

enum Section : quint8 {
    StringsSection = 1,
    StylesSection = 2,
    BookSection = 3,
    SheetSection = 4,
    // Since version 2, after the sheets and only when a sheet has rows to repeat on each
    // printed page; older readers skip it.
    PrintTitlesSection = 5,
};

// Low four bits of a cell's tag byte.
enum CellKind : quint8 {
    CellBlank = 0,
    CellDouble = 1,
    CellInteger = 2,
    CellText = 3,
    CellFalse = 4,
    CellTrue = 5,
    CellError = 6,
    CellFormula = 7,
};
constexpr quint8 kCellKindMask = 0x0F;
constexpr quint8 kCellHasStyle = 0x10;

// Bits of the book section's flags.
constexpr quint32 ShowColHeading = 1u << 0;
constexpr quint32 ShowRowHeading = 1u << 1;
constexpr quint32 ShowEditBar = 1u << 2;
constexpr quint32 ShowEditBarCellRef = 1u << 3;
constexpr quint32 AllowDelete = 1u << 4;
constexpr quint32 AllowDesigner = 1u << 5;
constexpr quint32 ShowLockedCellsError = 1u << 6;
constexpr quint32 ShowSelections = 1u << 7;
constexpr quint32 ShowGridLines = 1u << 8;
constexpr quint32 ViewEnabled = 1u << 9;
constexpr quint32 ProtectionEnabled = 1u << 10;

// Bits of a style's flags.
constexpr quint8 FontBold = 1u << 0;
constexpr quint8 FontItalic = 1u << 1;
constexpr quint8 FontUnderline = 1u << 2;
constexpr quint8 FontStrikeout = 1u << 3;
constexpr quint8 WrapText = 1u << 4;
constexpr quint8 CellLocked = 1u << 5;
constexpr quint8 CellHidden = 1u << 6;

// Bits of a page set-up's flags.
constexpr quint8 PageLandscape = 1u << 0;
constexpr quint8 PageCenterH = 1u << 1;
constexpr quint8 PageCenterV = 1u << 2;
constexpr quint8 PageGridlines = 1u << 3;
constexpr quint8 PageHeadings = 1u << 4;
constexpr quint8 PageBlackAndWhite = 1u << 5;

// Bits of an in-sheet object's flags.
constexpr quint8 ObjectEnabled = 1u << 0;
constexpr quint8 ObjectVisible = 1u << 1;

} // namespace sheet::native
