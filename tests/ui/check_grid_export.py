#!/usr/bin/python3
"""Reads a workbook of the grid export back with olefile and xlrd and checks
it against what the grid showed. Usage: check_grid_export.py CASE FILE"""

import json
import os
import struct
import sys

import xlrd

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "xls"))
from check_readback import (AUTOMATIC_TEXT, BUTTON_FACE, BUTTON_SHADOW, EVEN, GRID_LINE, HEADER_TEXT,  # noqa: E402
                            ODD, check_stream, colour, expect, fail, open_workbook_stream, records, run, xf_of)

LABEL, LABELSST = 0x0204, 0x00FD
CAPTIONS = ["Назва", "Тип", "взяли участь", "від 100 до 123.5", "від 124 до 135.5", "від 136 до 150",
            "від 150.5 до 161.5", "від 162 до 172.5", "від 173 до 183", "від 183.5 до 190", "від 190.5 до 195",
            "від 195.5 до 199.5", "200"]


def round_half_even(numerator, denominator):
    q, r = divmod(numerator, denominator)
    if 2 * r > denominator or (2 * r == denominator and q % 2 == 1):
        q += 1
    return q


def sides(xf):
    b = xf.border
    return [(b.left_line_style, colour_of(b.left_colour_index)), (b.right_line_style, colour_of(b.right_colour_index)),
            (b.top_line_style, colour_of(b.top_colour_index)), (b.bottom_line_style, colour_of(b.bottom_colour_index))]


BOOK = None


def colour_of(index):
    return colour(BOOK, index)


def check_header(book, sheet, band0):
    expect(sheet.ncols, 13, "columns")
    for (r1, r2, c1, c2) in [(0, 1, 0, 2), (0, 1, 3, 13)]:
        if (r1, r2, c1, c2) not in sheet.merged_cells:
            fail(f"merged range {(r1, r2, c1, c2)} missing from {sheet.merged_cells}")
    expect(sheet.cell_value(0, 0), band0, "A1")
    expect(sheet.cell_value(0, 2), "Всього", "C1")
    expect([sheet.cell_value(1, c) for c in range(13)], CAPTIONS, "column captions")
    for row in (0, 1):
        for col in range(13):
            xf = xf_of(book, sheet, row, col)
            font = book.font_list[xf.font_index]
            expect((font.name, font.height, font.bold), ("MS Sans Serif", 120, 0), f"header font {row},{col}")
            expect(colour(book, font.colour_index), HEADER_TEXT, "header text colour")
            expect((xf.alignment.hor_align, xf.alignment.vert_align, xf.alignment.text_wrapped), (2, 0, 1), "header alignment")
            expect((xf.background.fill_pattern, colour(book, xf.background.pattern_colour_index)), (1, BUTTON_FACE), "header fill")
            expect(sides(xf), [(1, BUTTON_SHADOW)] * 4, f"header borders {row},{col}")
    if 1 in sheet.rowinfo_map:
        fail("the column header row has a height of its own")


def check_data_formats(book, sheet):
    for r in range(2, sheet.nrows):
        fill = EVEN if (r - 2) % 2 == 0 else ODD
        for col in range(13):
            xf = xf_of(book, sheet, r, col)
            font = book.font_list[xf.font_index]
            expect((font.name, font.height, font.weight, font.colour_index),
                   ("Tahoma", 160, 700 if col == 2 else 400, AUTOMATIC_TEXT), f"font {r},{col}")
            expect(xf.format_key, 0, "General number format")
            expect((xf.background.fill_pattern, colour(book, xf.background.pattern_colour_index)), (1, fill), f"fill {r},{col}")
            expect(sides(xf), [(1, GRID_LINE)] * 4, f"grid lines {r},{col}")
            expect((xf.alignment.hor_align, xf.alignment.vert_align, xf.alignment.text_wrapped),
                   (1 if col == 0 else 3, 0, 1), f"alignment {r},{col}")


def cell_records(stream):
    """(row, column) -> record type of every cell of the worksheet."""
    out = {}
    for _, kind, data in records(stream):
        if kind in (LABEL, LABELSST, 0x0203, 0x0201):
            out[struct.unpack_from("<HH", data)] = kind
    return out


def case_school(book, sheet, stream, shown):
    expect(sheet.name, "school", "sheet name")
    check_header(book, sheet, "Навчальний заклад")
    expect(sheet.nrows, 7, "rows")
    check_data_formats(book, sheet)
    rows = {sheet.cell_value(r, 0)[:5]: r for r in range(2, 7)}
    lyceum = rows["Ліцей"]
    expect(sheet.cell_value(lyceum, 1), "ліцей", "type by its name")
    expect(sheet.cell_value(lyceum, 2), 1258.0, "participants")
    expect(sheet.cell_value(lyceum, 3), 28.5714, "28.5714 as a number")
    expect(sheet.cell_type(lyceum, 3), xlrd.XL_CELL_NUMBER, "28.5714 as a number")
    school = rows["Серед"]
    expect(sheet.cell_type(school, 7), xlrd.XL_CELL_BLANK, "missing percentage")
    expect(sheet.cell_type(school, 1), xlrd.XL_CELL_BLANK, "unknown type")
    kinds = cell_records(stream)
    long_rows = sorted(r for r in range(2, 7) if sheet.cell_value(r, 0).startswith("Школа"))
    expect([len(sheet.cell_value(r, 0)) for r in long_rows], [127, 128], "long names")
    expect([kinds[(r, 0)] for r in long_rows], [LABEL, LABELSST], "127 as LABEL, 128 as LABELSST")


def case_shown(book, sheet, stream, shown):
    check_header(book, sheet, shown["band0"])
    expect(sheet.nrows, 2 + shown["rows"], "rows")
    expect([sheet.cell_value(r, 0) for r in range(2, sheet.nrows)], shown["names"], "names in the grid's order")
    expect([sheet.colinfo_map[c].width for c in range(13)],
           [round_half_even(px * 366, 10) for px in shown["widths"]], "column widths")
    check_data_formats(book, sheet)
    for r in range(2, sheet.nrows):
        for c in range(2, 13):
            if sheet.cell_type(r, c) not in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_BLANK):
                fail(f"cell {r},{c} is not a number")


def case_country(book, sheet, stream, shown):
    expect(sheet.name, "country", "sheet name")
    expect(shown["rows"], 0, "rows shown at the country")
    case_shown(book, sheet, stream, shown)
    expect(sorted(sheet.merged_cells), [(0, 1, 0, 2), (0, 1, 3, 13)], "merged ranges")


def case_cyrillic(book, sheet, stream, shown):
    expect(sheet.name, "Математика Київська область, м.Біла Церква"[:31], "sheet name")
    case_shown(book, sheet, stream, shown)


def case_region(book, sheet, stream, shown):
    expect(sheet.name, "region", "sheet name")
    case_shown(book, sheet, stream, shown)


def case_district(book, sheet, stream, shown):
    expect(sheet.name, "district", "sheet name")
    case_shown(book, sheet, stream, shown)


def case_filtered(book, sheet, stream, shown):
    expect(sheet.name, "filtered", "sheet name")
    case_shown(book, sheet, stream, shown)
    expect(shown["rows"] > 0, True, "rows kept by the filter")
    low = [r for r in range(2, sheet.nrows) if not sheet.cell_value(r, 2) > 20]
    expect(low, [], "rows the filter drops")


def case_grouped(book, sheet, stream, shown):
    """Grouped by "Тип": the column leaves the sheet; each group row is one
    merged cell across the row in the button face, holding the group's text:
    its value, its count of rows and the sum of "взяли участь" named by the
    column, over the rows below it."""
    expect(sheet.name, "grouped", "sheet name")
    expect(sheet.ncols, 12, "columns")
    expect([sheet.cell_value(1, c) for c in range(12)], [c for c in CAPTIONS if c != "Тип"], "column captions")
    expect(sheet.nrows, 2 + shown["rows"], "rows")
    expect([sheet.cell_value(r, 0) for r in range(2, sheet.nrows)], shown["names"], "rows in the grid's order")
    groups = [r for r in range(2, sheet.nrows) if sheet.cell_value(r, 0).startswith("Тип : ")]
    expect(len(groups) > 1 and groups[0] == 2, True, "group rows, the first on top")
    for g, r in enumerate(groups):
        below = range(r + 1, groups[g + 1] if g + 1 < len(groups) else sheet.nrows)
        total = int(sum(sheet.cell_value(d, 1) for d in below))
        text = sheet.cell_value(r, 0)
        expect(text.endswith(f" ({len(below)})   взяли участь, Сума: {total}"), True, f"group row {r}: {text}")
    data = 0
    for r in range(2, sheet.nrows):
        xf = xf_of(book, sheet, r, 0)
        font = book.font_list[xf.font_index]
        fill = colour(book, xf.background.pattern_colour_index)
        if r in groups:
            if (r, r + 1, 0, 12) not in sheet.merged_cells:
                fail(f"group row {r} is not one cell across the row")
            expect((font.name, font.height, font.weight), ("Tahoma", 160, 400), f"group font {r}")
            expect(fill, BUTTON_FACE, f"group fill {r}")
        else:
            expect(fill, EVEN if data % 2 == 0 else ODD, f"fill {r}")
            data += 1


CASES = {"school": case_school, "country": case_country, "cyrillic": case_cyrillic, "region": case_region,
         "district": case_district, "filtered": case_filtered, "grouped": case_grouped}


def main():
    global BOOK
    case, path = sys.argv[1], sys.argv[2]
    ole, stream = open_workbook_stream(path)
    ole.close()
    check_stream(stream)
    BOOK = xlrd.open_workbook(path, formatting_info=True)
    expect(BOOK.nsheets, 1, "sheets")
    sidecar = os.path.splitext(path)[0] + ".json"
    shown = json.load(open(sidecar, encoding="utf-8")) if os.path.exists(sidecar) else None
    CASES[case](BOOK, BOOK.sheet_by_index(0), stream, shown)
    print(f"{case}: ok")


if __name__ == "__main__":
    run(main)
