#!/usr/bin/python3
"""Reads one view exported as .xls, .xlsx and .csv back with independent
readers (xlrd, openpyxl, the csv module; with --libreoffice, LibreOffice
converting the .xlsx to CSV) and checks that the three hold the same cells.
The .xls is the reference. Usage: check_export_formats.py STEM [--libreoffice]
(STEM.xls, STEM.xlsx and STEM.csv beside one another). Exits 77 when
LibreOffice is asked for but absent."""

import csv
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile

import openpyxl
import xlrd
from openpyxl.utils import get_column_letter

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "xls"))
from check_readback import colour, expect, fail, run, xf_of  # noqa: E402

SKIPPED = 77
PERCENT = re.compile(r"^[0-9]+\.[0-9]{4}$")
COUNT = re.compile(r"^[0-9]+$")


class Reference:
    """The .xls as xlrd reads it: cells, merges, group rows, sizes, formats."""

    def __init__(self, path):
        self.book = xlrd.open_workbook(path, formatting_info=True)
        self.sheet = self.book.sheet_by_index(0)
        s = self.sheet
        self.rows = [[s.cell_value(r, c) for c in range(s.ncols)] for r in range(s.nrows)]
        self.merged = sorted(s.merged_cells)
        # A group row is one range across every column below the header.
        self.group_rows = {r1 for (r1, r2, c1, c2) in self.merged if r1 >= 2 and c1 == 0 and c2 == s.ncols}

    def band_of(self, col):
        for (r1, r2, c1, c2) in self.merged:
            if r1 == 0 and c1 <= col < c2:
                return self.rows[0][c1]
        return self.rows[0][col]

    def level_of(self, row):
        """The outline level the row must have: the cases group by one column
        at most, so a group row is at level 0 and the rows under it at 1."""
        if row in self.group_rows:
            return 0
        return 1 if self.group_rows and min(self.group_rows) < row else 0


def check_xlsx(ref, path):
    book = openpyxl.load_workbook(path)
    expect(book.sheetnames, [ref.sheet.name], "sheet name")
    ws = book.active
    nrows, ncols = ref.sheet.nrows, ref.sheet.ncols
    expect((ws.max_row, ws.max_column), (nrows, ncols), "sheet size")
    for r in range(nrows):
        for c in range(ncols):
            wanted = ref.rows[r][c]
            got = ws.cell(r + 1, c + 1).value
            expect("" if got is None else got, wanted, f"cell {get_column_letter(c + 1)}{r + 1}")
            if isinstance(wanted, float) and not isinstance(got, (int, float)):
                fail(f"{get_column_letter(c + 1)}{r + 1} is not a number: {got!r}")
    merged = sorted((m.min_row - 1, m.max_row, m.min_col - 1, m.max_col) for m in ws.merged_cells.ranges)
    expect(merged, ref.merged, "merged ranges")
    expect(ws.freeze_panes, "A3", "frozen header rows")
    expect(ws.auto_filter.ref, f"A2:{get_column_letter(ncols)}{max(nrows, 2)}", "autofilter")
    expect(ws.sheet_view.showGridLines, False, "grid lines")
    if ws.sheet_properties.outlinePr is None or ws.sheet_properties.outlinePr.summaryBelow:
        fail("group rows are not the outline's summary rows above their rows")
    for r in range(2, nrows):
        expect(ws.row_dimensions[r + 1].outlineLevel, ref.level_of(r), f"outline level of row {r + 1}")
    for c in range(ncols):
        wanted = ref.sheet.colinfo_map[c].width / 256
        got = ws.column_dimensions[get_column_letter(c + 1)].width
        if abs(got - wanted) > 1 / 7:  # the library rounds a width to a whole pixel
            fail(f"width of column {c + 1}: {got}, wanted {wanted}")
    for r in range(nrows):
        info = ref.sheet.rowinfo_map.get(r)
        if info is not None:
            expect(ws.row_dimensions[r + 1].height, info.height / 20, f"height of row {r + 1}")
    # The formats: a cell of every row (merged cells keep theirs in the top-left).
    for r in range(nrows):
        for c in ([0] if r in ref.group_rows or r == 0 else range(ncols)):
            xf = xf_of(ref.book, ref.sheet, r, c)
            font = ref.book.font_list[xf.font_index]
            cell = ws.cell(r + 1, c + 1)
            where = f"format of {get_column_letter(c + 1)}{r + 1}"
            expect((cell.font.name, cell.font.sz, bool(cell.font.b)), (font.name, font.height / 20, bool(font.bold)),
                   where + " (font)")
            fill = colour(ref.book, xf.background.pattern_colour_index) if xf.background.fill_pattern else None
            got_fill = cell.fill.fgColor.rgb[2:] if cell.fill.fill_type == "solid" else None
            expect(got_fill, None if fill is None else "%02X%02X%02X" % fill, where + " (fill)")
            sides = (cell.border.left, cell.border.right, cell.border.top, cell.border.bottom)
            b = xf.border
            wanted_sides = (b.left_colour_index, b.right_colour_index, b.top_colour_index, b.bottom_colour_index)
            for side, line, index in zip(sides, (b.left_line_style, b.right_line_style, b.top_line_style,
                                                 b.bottom_line_style), wanted_sides):
                expect(side.style, "thin" if line else None, where + " (border)")
                if line:
                    expect(side.color.rgb[2:], "%02X%02X%02X" % colour(ref.book, index), where + " (border colour)")
            expect(cell.alignment.horizontal, {1: "left", 2: "center", 3: "right"}[xf.alignment.hor_align],
                   where + " (alignment)")
            expect((cell.alignment.vertical, cell.alignment.wrap_text), ("top", True), where + " (alignment)")
            expect(cell.number_format, "General", where + " (number format)")


def check_csv(ref, path, grouped_columns):
    data = open(path, "rb").read()
    if not data.startswith(b"\xef\xbb\xbf"):
        fail("the CSV has no byte order mark")
    text = data[3:].decode("utf-8")
    if text.replace("\r\n", "").count("\n") or text.replace("\r\n", "").count("\r"):
        fail("a line of the CSV does not end in CR LF")
    lines = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    ncols = ref.sheet.ncols
    captions = [f"{ref.band_of(c)}: {ref.rows[1][c]}" for c in range(ncols)]
    expect(lines[0][:ncols], captions, "caption row")
    extra = len(lines[0]) - ncols
    expect(extra, grouped_columns, "grouped columns")
    data_rows = [r for r in range(2, ref.sheet.nrows) if r not in ref.group_rows]
    expect(len(lines) - 1, len(data_rows), "data lines")
    group_text = ""
    for line, r in zip(lines[1:], data_rows):
        expect(len(line), ncols + extra, f"fields of line {r}")
        for c in range(ncols):
            wanted, got = ref.rows[r][c], line[c]
            if isinstance(wanted, float):
                pattern = COUNT if ref.rows[1][c] == "взяли участь" else PERCENT
                if not pattern.match(got) or float(got) != wanted:
                    fail(f"line {r}, field {c}: {got!r}, wanted {wanted!r} as {pattern.pattern}")
            else:
                expect(got, wanted, f"line {r}, field {c}")
        # The grouped column's value is the one its group row names.
        above = [g for g in ref.group_rows if g < r]
        if above:
            group_text = ref.rows[max(above)][0]
        for value in line[ncols:]:
            if not value or value not in group_text:
                fail(f"line {r}: grouped value {value!r} not in its group row {group_text!r}")


def check_libreoffice(ref, path):
    soffice = shutil.which("soffice")
    if not soffice:
        print("LibreOffice (soffice) is not installed: the check is skipped", file=sys.stderr)
        sys.exit(SKIPPED)
    with tempfile.TemporaryDirectory() as profile, tempfile.TemporaryDirectory() as out:
        subprocess.run([soffice, "--headless", f"-env:UserInstallation=file://{profile}", "--convert-to",
                        "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
                        "--outdir", out, path], check=True, capture_output=True, timeout=120)
        written = os.listdir(out)  # one file per sheet, named after the book and the sheet
        expect(len(written), 1, "sheets LibreOffice converts")
        converted = os.path.join(out, written[0])
        lines = list(csv.reader(open(converted, encoding="utf-8", newline="")))
    expect(len(lines), ref.sheet.nrows, "rows LibreOffice reads")
    for r, line in enumerate(lines):
        for c in range(ref.sheet.ncols):
            wanted = ref.rows[r][c]
            got = line[c] if c < len(line) else ""
            if isinstance(wanted, float):
                if float(got) != wanted:
                    fail(f"LibreOffice reads {got!r} at {r},{c}, wanted {wanted!r}")
            else:
                expect(got, wanted, f"LibreOffice's cell {r},{c}")


def main():
    stem = sys.argv[1]
    ref = Reference(stem + ".xls")
    if "--libreoffice" in sys.argv[2:]:
        check_libreoffice(ref, stem + ".xlsx")
        return
    check_xlsx(ref, stem + ".xlsx")
    check_csv(ref, stem + ".csv", 1 if ref.group_rows else 0)


if __name__ == "__main__":
    run(main)
