#!/usr/bin/python3
"""Reads a workbook of the case writer back with xlrd and olefile and checks
what the case put in it. Usage: check_readback.py CASE FILE"""

import struct
import sys

import olefile
import xlrd

MAX_RECORD = 8224
DIFAT_THRESHOLD = 7143424  # 109 allocation sectors of 128 sectors of 512 bytes

GLOBALS_ORDER = [0x0809, 0x013D, 0x003D, 0x0031, 0x00E0, 0x0092, 0x0293, 0x0085,
                 0x00FC, 0x003C, 0x00FF, 0x01AE, 0x0017, 0x000A]
SHEET_ORDER = [0x0809, 0x0200, 0x007D, 0x0208, 0x0201, 0x0203, 0x0204, 0x00FD,
               0x023E, 0x00E5, 0x000A]
CELL_RECORDS = {0x0201, 0x0203, 0x0204, 0x00FD}

HEADER_TEXT = (0, 0, 204)
BUTTON_FACE = (240, 240, 240)
BUTTON_SHADOW = (160, 160, 160)
GRID_LINE = (0, 128, 128)
EVEN = (0xF4, 0xF8, 0xFD)
ODD = (0xF9, 0xFB, 0xFB)
AUTOMATIC_TEXT = 0x7FFF


def fail(message):
    raise AssertionError(message)


def open_workbook_stream(path):
    """The compound file at path, checked to hold the one Workbook stream, and
    that stream's bytes; the caller closes the file."""
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
    expect(ole.listdir(streams=True, storages=True), [["Workbook"]], "streams")
    return ole, ole.openstream("Workbook").read()


def run(main):
    """Runs a checker: a failed expectation is one line on stderr and exit status 1."""
    try:
        main()
    except AssertionError as error:
        print(f"{sys.argv[1]}: {error}", file=sys.stderr)
        sys.exit(1)


def expect(actual, wanted, what):
    if actual != wanted:
        fail(f"{what}: {actual!r}, wanted {wanted!r}")


def records(stream):
    at = 0
    while at < len(stream):
        kind, length = struct.unpack_from("<HH", stream, at)
        yield at, kind, stream[at + 4:at + 4 + length]
        at += 4 + length


def compress_runs(kinds):
    out = []
    for kind in kinds:
        if not out or out[-1] != kind:
            out.append(kind)
    return out


def in_order(kinds, order, what):
    positions = [order.index(k) if k in order else fail(f"{what}: unexpected record {k:#06x}") for k in kinds]
    if positions != sorted(positions):
        fail(f"{what}: records out of order: {[hex(k) for k in compress_runs(kinds)]}")


def check_stream(stream):
    """The record layout: order, lengths, the sheet's offset, SST and EXTSST."""
    recs = list(records(stream))
    for at, kind, data in recs:
        if len(data) > MAX_RECORD:
            fail(f"record {kind:#06x} at {at} holds {len(data)} bytes")
    eof = next(i for i, (_, kind, _) in enumerate(recs) if kind == 0x000A)
    globals_, sheet = recs[:eof + 1], recs[eof + 1:]
    in_order([k for _, k, _ in globals_], GLOBALS_ORDER, "globals")
    sheet_kinds = [k for _, k, _ in sheet]
    in_order([k if k not in CELL_RECORDS else 0x0201 for k in sheet_kinds],
             [k for k in SHEET_ORDER if k not in CELL_RECORDS - {0x0201}], "worksheet")
    expect(sheet_kinds.count(0x023E), 1, "WINDOW2 records")
    expect(struct.unpack_from("<H", sheet[[k for k in sheet_kinds].index(0x023E)][2])[0], 0x06B4, "WINDOW2 options")
    expect(struct.unpack_from("<HH", globals_[0][2]), (0x0600, 0x0005), "globals BOF")
    expect(struct.unpack_from("<HH", sheet[0][2]), (0x0600, 0x0010), "worksheet BOF")
    bound = next(data for _, kind, data in globals_ if kind == 0x0085)
    expect(struct.unpack_from("<I", bound)[0], sheet[0][0], "sheet offset in BOUNDSHEET")
    fonts = [data for _, kind, data in globals_ if kind == 0x0031]
    for data in fonts[:5]:
        expect(struct.unpack_from("<HHHH", data), (200, 0, AUTOMATIC_TEXT, 400), "built-in font")
        expect(data[16:16 + 2 * data[14]].decode("utf-16-le"), "Arial", "built-in font name")

    # One XF per distinct cell format: no two formats from index 17 on are equal.
    cell_xfs = [data for _, kind, data in globals_ if kind == 0x00E0][17:]
    expect(len(set(cell_xfs)), len(cell_xfs), "distinct cell XF records")

    # Cells column by column: each column's rows from the top.
    cells = [struct.unpack_from("<HH", data) for _, kind, data in sheet if kind in CELL_RECORDS]
    expect(cells, sorted(cells, key=lambda rc: (rc[1], rc[0])), "cell order")

    kinds = [k for _, k, _ in globals_]
    if 0x00FC in kinds:
        check_sst(stream, globals_)
    return recs, sheet


def check_sst(stream, globals_):
    """Reads the strings through the CONTINUE records, and checks that every
    EXTSST bucket points at the start of its string."""
    start = next(i for i, (_, kind, _) in enumerate(globals_) if kind == 0x00FC)
    parts = [globals_[start]]
    for rec in globals_[start + 1:]:
        if rec[1] != 0x003C:
            break
        parts.append(rec)
    total, unique = struct.unpack_from("<II", parts[0][2])
    expect(total, unique, "SST counts")
    strings, starts = [], []
    part, at = 0, 8
    while len(strings) < unique:
        if at >= len(parts[part][2]):
            part, at = part + 1, 0
        rec_at, _, data = parts[part]
        if len(data) - at < 3:
            fail("a string header split between records")
        length, flags = struct.unpack_from("<HB", data, at)
        expect(flags, 1, "string flags")
        starts.append((rec_at + 4 + at, 4 + at))
        at += 3
        text = ""
        while len(text) < length:
            if at >= len(data):
                part, at = part + 1, 0
                rec_at, _, data = parts[part]
                expect(data[0], 1, "flags byte of a continued string")
                at = 1
            take = min(length - len(text), (len(data) - at) // 2)
            text += data[at:at + 2 * take].decode("utf-16-le")
            at += 2 * take
        strings.append(text)
    extsst = next(data for _, kind, data in globals_ if kind == 0x00FF)
    per_bucket = struct.unpack_from("<H", extsst)[0]
    if per_bucket < 8:
        fail("EXTSST buckets of fewer than 8 strings")
    buckets = [struct.unpack_from("<IH", extsst, 2 + 8 * i) for i in range((len(extsst) - 2) // 8)]
    expect(len(buckets), (unique + per_bucket - 1) // per_bucket, "EXTSST buckets")
    for i, bucket in enumerate(buckets):
        expect(bucket, starts[i * per_bucket], f"EXTSST bucket {i}")
    return strings, len(parts) - 1


def xf_of(book, sheet, row, col):
    return book.xf_list[sheet.cell_xf_index(row, col)]


def colour(book, index):
    return book.colour_map.get(index)


def check_header_cells(book, sheet):
    expect(sheet.ncols, 13, "columns")
    expect(sorted(sheet.merged_cells), [(0, 1, 0, 2), (0, 1, 3, 13)], "merged ranges")
    expect(sheet.cell_value(0, 0), "Район/Місто", "A1")
    expect(sheet.cell_type(0, 1), xlrd.XL_CELL_BLANK, "B1")
    expect(sheet.cell_value(1, 12), "200", "M2")
    for row in (0, 1):
        for col in range(13):
            xf = xf_of(book, sheet, row, col)
            font = book.font_list[xf.font_index]
            expect((font.name, font.height, font.bold, font.character_set), ("MS Sans Serif", 120, 0, 204), "header font")
            expect(colour(book, font.colour_index), HEADER_TEXT, "header text colour")
            expect((xf.alignment.hor_align, xf.alignment.vert_align, xf.alignment.text_wrapped), (2, 0, 1), "header alignment")
            expect((xf.background.fill_pattern, colour(book, xf.background.pattern_colour_index)), (1, BUTTON_FACE), "header fill")
            b = xf.border
            expect((b.left_line_style, b.right_line_style, b.top_line_style, b.bottom_line_style), (1, 1, 1, 1), "header borders")
            for side in (b.left_colour_index, b.right_colour_index, b.top_colour_index, b.bottom_colour_index):
                expect(colour(book, side), BUTTON_SHADOW, "header border colour")
    expect(sheet.colinfo_map[0].width, 8784, "width of A")  # 240 px
    for col in range(1, 13):
        expect(sheet.colinfo_map[col].width, 2562, "width")  # 70 px
        expect(sheet.colinfo_map[col].xf_index, 15, "column format")
    expect(sheet.rowinfo_map[0].height, 513, "height of row 1")  # 34 px
    if 1 in sheet.rowinfo_map:
        fail("the column header row has a height of its own")


def region_name(row):
    name = f"Загальноосвітня школа І-ІІІ ступенів № {row + 1}"
    if row % 3 != 2:
        length = 128 + (row * 7) % 117
        while len(name) < length:
            name += " імені Тараса Шевченка"
        name = name[:length]
    return name


def percentage(row, col):
    return ((row * 37 + col * 101) % 1000000) / 10000.0


def case_header_only(book, sheet, stream, ole):
    expect(sheet.name, "header_only", "sheet name")
    expect(sheet.nrows, 2, "rows")
    check_header_cells(book, sheet)
    if 0x00FC in [k for _, k, _ in records(stream)]:
        fail("SST written without shared strings")
    expect(len(stream) < 4096, True, "stream in the mini stream")


def case_region(book, sheet, stream, ole):
    expect(sheet.nrows, 302, "rows")
    check_header_cells(book, sheet)
    recs = list(records(stream))
    globals_ = recs[:next(i for i, (_, k, _) in enumerate(recs) if k == 0x000A) + 1]
    strings, continues = check_sst(stream, globals_)
    expect(strings, [region_name(r) for r in range(300) if len(region_name(r)) >= 128], "shared strings")
    expect(len(strings), 200, "shared strings")
    if continues < 1:
        fail("the shared strings fit one record; the case must continue")
    kinds = [k for _, k, _ in recs]
    expect(kinds.count(0x00FD), 200, "LABELSST records")
    for row in range(300):
        r = row + 2
        expect(sheet.cell_value(r, 0), region_name(row), f"name of row {r}")
        if row % 10 == 9:
            expect(sheet.cell_type(r, 1), xlrd.XL_CELL_BLANK, f"blank type of row {r}")
        else:
            expect(sheet.cell_value(r, 1), "ЗОШ", f"type of row {r}")
        expect(sheet.cell_value(r, 2), float(10 + row % 90), f"participants of row {r}")
        for col in range(3, 13):
            expect(sheet.cell_value(r, col), percentage(row, col), f"percentage {r},{col}")
        for col in range(13):
            xf = xf_of(book, sheet, r, col)
            font = book.font_list[xf.font_index]
            expect((font.name, font.height, font.weight, font.colour_index), ("Tahoma", 160, 700 if col == 2 else 400, AUTOMATIC_TEXT), f"font {r},{col}")
            expect(xf.format_key, 0, "number format")
            expect((xf.background.fill_pattern, colour(book, xf.background.pattern_colour_index)),
                   (1, EVEN if row % 2 == 0 else ODD), f"fill {r},{col}")
            expect(colour(book, xf.border.left_colour_index), GRID_LINE, "grid line colour")
            expect(xf.alignment.hor_align, 1 if col < 2 else 3, "alignment")
        height = sheet.rowinfo_map.get(r)
        if len(region_name(row)) >= 128:
            expect(height.height, 634 if row % 2 == 0 else 830, f"height of row {r}")
        elif height is not None:
            fail(f"row {r} has a height of its own")


def case_colours(book, sheet, stream, ole):
    expect(sheet.nrows, 60, "rows")
    for i in range(60):
        xf = xf_of(book, sheet, i, 0)
        wanted = (3 + i * 4, 250 - i * 3, 77 + i)
        if i < 56:
            expect((xf.background.fill_pattern, colour(book, xf.background.pattern_colour_index)), (1, wanted), f"fill {i}")
        else:
            expect(xf.background.fill_pattern, 0, f"fill {i} past the palette")
    # The fills past the palette fall back to none: their formats are one.
    expect(len({sheet.cell_xf_index(i, 0) for i in range(56, 60)}), 1, "XFs of the rows past the palette")
    expect(len([k for _, k, _ in records(stream) if k == 0x00E0]), 17 + 57, "XF records")


def case_merges(book, sheet, stream, ole):
    expect(sorted(sheet.merged_cells), [(r, r + 1, 0, 2) for r in range(1100)], "merged ranges")
    counts = [struct.unpack_from("<H", data)[0] for _, k, data in records(stream) if k == 0x00E5]
    expect(counts, [1024, 76], "ranges per MERGEDCELLS")


def case_wide(book, sheet, stream, ole):
    expect((sheet.nrows, sheet.ncols), (2, 256), "size")
    expect(sheet.cell_value(1, 255), "1:255", "last cell")
    expect(sheet.merged_cells, [(0, 2, 254, 256)], "merged range cut at the last column")


def case_tall(book, sheet, stream, ole):
    expect((sheet.nrows, sheet.ncols), (65536, 1), "size")
    expect(sheet.cell_value(65535, 0), "65535:0", "last cell")
    expect(sheet.merged_cells, [(65534, 65536, 0, 1)], "merged range cut at the last row")


def case_big(book, sheet, stream, ole):
    expect((sheet.nrows, sheet.ncols), (65536, 7), "size")
    for row in (0, 1, 4095, 40000, 65535):
        for col in (0, 6):
            expect(sheet.cell_value(row, col), row * 0.5 + col, f"cell {row},{col}")
    if ole.num_difat_sectors < 1:
        fail("no DIFAT sectors")
    expect(ole.num_fat_sectors > 109, True, "allocation sectors past the header")


def case_cyrillic(book, sheet, stream, ole):
    expect(sheet.name, "Математика Київська область, м.Біла Церква"[:31], "sheet name")
    expect(len(sheet.name), 31, "sheet name length")
    check_header_cells(book, sheet)


CASES = {
    "header_only": case_header_only,
    "region": case_region,
    "colours": case_colours,
    "merges": case_merges,
    "wide": case_wide,
    "tall": case_tall,
    "big": case_big,
    "cyrillic": case_cyrillic,
}


def main():
    case, path = sys.argv[1], sys.argv[2]
    ole, stream = open_workbook_stream(path)
    small = len(stream) < 4096
    expect(ole.root.isectStart != olefile.ENDOFCHAIN, small, "mini stream present")
    expect(ole.direntries[1].size, len(stream), "stream size")
    with open(path, "rb") as f:
        size = len(f.read())
    expect(size % 512, 0, "file of whole sectors")
    expect(ole.num_difat_sectors > 0, size > DIFAT_THRESHOLD, "DIFAT sectors exactly when needed")
    check_stream(stream)
    book = xlrd.open_workbook(path, formatting_info=True)
    expect(book.biff_version, 80, "BIFF version")
    expect(book.nsheets, 1, "sheets")
    CASES[case](book, book.sheet_by_index(0), stream, ole)
    ole.close()
    print(f"{case}: ok")


if __name__ == "__main__":
    run(main)
