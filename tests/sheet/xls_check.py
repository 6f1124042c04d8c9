#!/usr/bin/python3
"""Describes an Excel 97 file as JSON, the way outside readers see it.

xlrd reads the workbook (values, formats, widths, merges, names); olefile reads the
container; a plain walk over the BIFF records reads what xlrd skips (page set-up, selection)
and checks the stream's own indexes (record sizes, sheet offsets, INDEX/DBCELL, EXTSST).

Usage: xls_check.py FILE  ->  JSON on stdout
"""
import json
import struct
import sys

import olefile
import xlrd

MAX_RECORD = 8224
CELL_RECORDS = {0x0201, 0x0203, 0x027E, 0x00BD, 0x00BE, 0x00FD, 0x0205, 0x0006}


def rgb(book, index):
    value = book.colour_map.get(index)
    return None if value is None else "%02X%02X%02X" % tuple(value)


def describe_xf(book, xf):
    font = book.font_list[xf.font_index]
    border = xf.border
    return {
        "font": {
            "name": font.name,
            "height": font.height,
            "bold": bool(font.bold),
            "italic": bool(font.italic),
            "underline": font.underline_type,
            "struck": bool(font.struck_out),
            "colour": rgb(book, font.colour_index),
        },
        "format": book.format_map[xf.format_key].format_str,
        "halign": xf.alignment.hor_align,
        "valign": xf.alignment.vert_align,
        "wrap": bool(xf.alignment.text_wrapped),
        "pattern": xf.background.fill_pattern,
        "fill": rgb(book, xf.background.pattern_colour_index),
        "borders": {
            "left": [border.left_line_style, rgb(book, border.left_colour_index)],
            "right": [border.right_line_style, rgb(book, border.right_colour_index)],
            "top": [border.top_line_style, rgb(book, border.top_colour_index)],
            "bottom": [border.bottom_line_style, rgb(book, border.bottom_colour_index)],
        },
        "locked": bool(xf.protection.cell_locked),
        "hidden": bool(xf.protection.formula_hidden),
    }


def describe_names(book):
    names = []
    for name in book.name_obj_list:
        areas = []
        if name.result is not None and name.result.value:
            for ref in name.result.value:
                areas.append(list(ref.coords))
        names.append({"name": name.name, "scope": name.scope, "builtin": bool(name.builtin),
                      "areas": areas})
    return names


def describe_sheet(book, sheet):
    cells = []
    for r in range(sheet.nrows):
        for c, cell in enumerate(sheet.row(r)):
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            cells.append([r, c, cell.ctype, cell.value, sheet.cell_xf_index(r, c)])
    return {
        "name": sheet.name,
        "nrows": sheet.nrows,
        "ncols": sheet.ncols,
        "cells": cells,
        "columns": {str(c): [info.width, bool(info.hidden), info.xf_index]
                    for c, info in sheet.colinfo_map.items()},
        "rows": {str(r): [info.height, bool(info.has_default_height)]
                 for r, info in sheet.rowinfo_map.items()},
        "merged": [list(m) for m in sheet.merged_cells],
        "selected": bool(sheet.sheet_selected),
        "shown": bool(sheet.sheet_visible),
        "top_row": sheet.first_visible_rowx,
        "left_col": sheet.first_visible_colx,
    }


def records(stream, start):
    pos = start
    while pos + 4 <= len(stream):
        rtype, length = struct.unpack_from("<HH", stream, pos)
        yield pos, rtype, stream[pos + 4:pos + 4 + length]
        pos += 4 + length
        if rtype == 0x000A:
            return


class Walker:
    def __init__(self, stream):
        self.stream = stream
        self.errors = []

    def record_at(self, pos):
        if pos + 4 > len(self.stream):
            return None, None
        rtype, length = struct.unpack_from("<HH", self.stream, pos)
        return rtype, self.stream[pos + 4:pos + 4 + length]

    def check_sizes(self):
        pos = 0
        while pos + 4 <= len(self.stream):
            rtype, length = struct.unpack_from("<HH", self.stream, pos)
            if length > MAX_RECORD:
                self.errors.append("record %04X at %d is %d bytes" % (rtype, pos, length))
            pos += 4 + length
        if pos != len(self.stream):
            self.errors.append("stream ends inside a record")

    def globals(self):
        sheets, sst_parts, extsst, in_sst = [], [], None, False
        for pos, rtype, data in records(self.stream, 0):
            if rtype == 0x0085:
                sheets.append(struct.unpack_from("<I", data)[0])
            if rtype == 0x00FC or (rtype == 0x003C and in_sst):
                in_sst = True
                sst_parts.append((pos, data))
            else:
                in_sst = False
            if rtype == 0x00FF:
                extsst = data
        self.check_extsst(sst_parts, extsst)
        return sheets

    def check_extsst(self, parts, extsst):
        if not parts:
            self.errors.append("no SST")
            return
        # Positions of every string start, following strings across CONTINUE records.
        starts = []
        part, offset = 0, 8
        unique = struct.unpack_from("<I", parts[0][1], 4)[0]
        for _ in range(unique):
            if offset >= len(parts[part][1]):
                part, offset = part + 1, 0
            pos, data = parts[part]
            starts.append((pos + 4 + offset, 4 + offset))
            cch, flags = struct.unpack_from("<HB", data, offset)
            offset += 3
            wide = flags & 1
            left = cch
            while left:
                room = (len(data) - offset) // (2 if wide else 1)
                if room == 0:
                    part += 1
                    pos, data = parts[part]
                    wide = data[0] & 1
                    offset = 1
                    continue
                n = min(room, left)
                offset += n * (2 if wide else 1)
                left -= n
        if extsst is None:
            self.errors.append("no EXTSST")
            return
        bucket = struct.unpack_from("<H", extsst)[0]
        if bucket < 8:
            self.errors.append("EXTSST bucket size %d" % bucket)
        entries = (len(extsst) - 2) // 8
        for k in range(entries):
            ib, cb = struct.unpack_from("<IH", extsst, 2 + 8 * k)
            if k * bucket >= len(starts) or starts[k * bucket] != (ib, cb):
                self.errors.append("EXTSST entry %d is (%d, %d)" % (k, ib, cb))
        expected = (len(starts) + bucket - 1) // bucket if starts else 0
        if entries != expected:
            self.errors.append("EXTSST has %d entries, not %d" % (entries, expected))

    def sheet(self, start):
        rtype, data = self.record_at(start)
        info = {"page": {}}
        if rtype != 0x0809 or struct.unpack_from("<H", data, 2)[0] != 0x0010:
            self.errors.append("no worksheet BOF at %d" % start)
            return info
        page = info["page"]
        index, dbcells, defcolwidth = None, [], None
        for pos, rtype, data in records(self.stream, start):
            if rtype == 0x020B:
                index = data
            elif rtype == 0x0055:
                defcolwidth = pos
            elif rtype == 0x00D7:
                dbcells.append(pos)
                self.check_dbcell(pos, data)
            elif rtype == 0x00A1:
                (page["paper"], page["scale"], _, page["fit_width"], page["fit_height"],
                 flags) = struct.unpack_from("<6H", data)
                page["portrait"] = bool(flags & 2)
                page["black_and_white"] = bool(flags & 8)
                page["valid"] = not (flags & 4)
                page["header_margin"], page["footer_margin"] = struct.unpack_from(
                    "<dd", data, 16)
            elif rtype == 0x001B:
                count = struct.unpack_from("<H", data)[0]
                page["row_breaks"] = [list(struct.unpack_from("<3H", data, 2 + 6 * k))
                                      for k in range(count)]
            elif rtype == 0x0081:
                page["fit_to_page"] = bool(struct.unpack_from("<H", data)[0] & 0x0100)
            elif rtype in (0x0083, 0x0084, 0x002A, 0x002B):
                key = {0x0083: "center_h", 0x0084: "center_v", 0x002A: "headings",
                       0x002B: "gridlines"}[rtype]
                page[key] = bool(struct.unpack_from("<H", data)[0])
            elif rtype in (0x0026, 0x0027, 0x0028, 0x0029):
                key = {0x0026: "left", 0x0027: "right", 0x0028: "top", 0x0029: "bottom"}[rtype]
                page[key] = struct.unpack_from("<d", data)[0]
            elif rtype == 0x001D:
                _, row, col, _, _, r1, r2, c1, c2 = struct.unpack_from("<BHHHHHHBB", data)
                info["active_cell"] = [row, col]
                info["selection"] = [r1, r2, c1, c2]
        if index is None:
            self.errors.append("sheet at %d has no INDEX" % start)
        else:
            ib_xf = struct.unpack_from("<I", index, 12)[0]
            listed = [struct.unpack_from("<I", index, 16 + 4 * k)[0]
                      for k in range((len(index) - 16) // 4)]
            if ib_xf != defcolwidth:
                self.errors.append("INDEX points at %d for DEFCOLWIDTH at %s" % (ib_xf, defcolwidth))
            if listed != dbcells:
                self.errors.append("INDEX lists %s, DBCELLs at %s" % (listed, dbcells))
        return info

    def check_dbcell(self, pos, data):
        first_row = pos - struct.unpack_from("<I", data)[0]
        offsets = [struct.unpack_from("<H", data, 4 + 2 * k)[0] for k in range((len(data) - 4) // 2)]
        rows = []
        p = first_row
        while True:
            rtype, body = self.record_at(p)
            if rtype != 0x0208:
                break
            rows.append(struct.unpack_from("<H", body)[0])
            p += 4 + len(body)
        if len(rows) != len(offsets):
            self.errors.append("DBCELL at %d: %d rows, %d offsets" % (pos, len(rows), len(offsets)))
            return
        base = first_row + 20
        for row, offset in zip(rows, offsets):
            start = base + offset
            rtype, body = self.record_at(start)
            if rtype in CELL_RECORDS and struct.unpack_from("<H", body)[0] != row:
                self.errors.append("DBCELL at %d: row %d offset points at another row" % (pos, row))
            elif rtype not in CELL_RECORDS and rtype not in (0x00D7,):
                self.errors.append("DBCELL at %d: row %d offset points at %04X" % (pos, row, rtype))
            base = start


def main():
    path = sys.argv[1]
    ole = olefile.OleFileIO(path)
    stream = ole.openstream("Workbook").read()
    container = {
        "streams": ["/".join(entry) for entry in ole.listdir()],
        "workbook_size": ole.get_size("Workbook"),
        "mini_stream": ole.get_size("Workbook") < ole.minisectorcutoff,
    }
    ole.close()

    walker = Walker(stream)
    walker.check_sizes()
    offsets = walker.globals()
    raw_sheets = [walker.sheet(start) for start in offsets]

    book = xlrd.open_workbook(path, formatting_info=True)
    out = {
        "container": container,
        "errors": walker.errors,
        "codepage": book.codepage,
        "xfs": [describe_xf(book, xf) for xf in book.xf_list],
        "names": describe_names(book),
        "sheets": [],
    }
    for i in range(book.nsheets):
        sheet = describe_sheet(book, book.sheet_by_index(i))
        if i < len(raw_sheets):
            sheet.update(raw_sheets[i])
        out["sheets"].append(sheet)
    # dumps encodes in C; dump would walk a large sheet in Python, several times slower.
    sys.stdout.write(json.dumps(out, ensure_ascii=False))


if __name__ == "__main__":
    main()
