#!/usr/bin/python3
"""Writes with XlsxWriter the sheet described by a JSON file (cells, formats,
merges, sizes, frozen header rows, autofilter, outline levels) to the .xlsx
file given, as the viewer's export does. Prints the mean and best time of
one build-and-write in milliseconds, timed in this process:
"mean_ms=… best_ms=…"."""

import json
import sys
import time

import xlsxwriter

ALIGN = {1: "left", 2: "center", 3: "right"}


def hex_of(rgb):
    return "#%02X%02X%02X" % tuple(rgb)


def format_of(book, f):
    props = {"font_name": f["font"], "font_size": f["height"] / 20, "bold": f["bold"], "align": ALIGN[f["align"]],
             "valign": "top", "text_wrap": True}
    if f["colour"]:
        props["font_color"] = hex_of(f["colour"])
    if f["border"]:
        props.update(border=1, border_color=hex_of(f["border"]))
    if f["fill"]:
        props.update(pattern=1, bg_color=hex_of(f["fill"]))
    return book.add_format(props)


def write(sheet_data, path):
    book = xlsxwriter.Workbook(path)
    sheet = book.add_worksheet(sheet_data["name"][:31])
    formats = [None] + [format_of(book, f) for f in sheet_data["formats"]]
    sheet.hide_gridlines(2)
    for column, width in enumerate(sheet_data["widths"]):
        sheet.set_column(column, column, width / 256 - 5 / 7)
    sheet.set_default_row(12.75)
    levels = sheet_data["levels"]
    for row, level in enumerate(levels):
        height = sheet_data["heights"].get(str(row))
        if height is not None or level:
            sheet.set_row(row, height / 20 if height is not None else 12.75, None, {"level": level})
    merged = set()
    for r1, c1, r2, c2 in sheet_data["merges"]:
        sheet.merge_range(r1, c1, r2, c2, "", formats[sheet_data["merge_formats"][len(merged)]])
        merged.add((r1, c1))
    for row, column, kind, value, fmt, in_merge in sheet_data["cells"]:
        if kind == 1:
            sheet.write_string(row, column, value, formats[fmt])
        elif kind == 2:
            sheet.write_number(row, column, value, formats[fmt])
        elif not in_merge:
            sheet.write_blank(row, column, None, formats[fmt])
    header = sheet_data["header_rows"]
    sheet.freeze_panes(header, 0)
    sheet.autofilter(header - 1, 0, max(len(levels) - 1, header - 1), len(sheet_data["widths"]) - 1)
    sheet.outline_settings(True, False, False, False)
    book.close()


def main():
    sheet_data = json.load(open(sys.argv[1], encoding="utf-8"))
    path = sys.argv[2]
    repeat = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    write(sheet_data, path)  # warm up
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        write(sheet_data, path)
        times.append(time.perf_counter() - start)
    print(f"mean_ms={1000 * sum(times) / len(times):.3f} best_ms={1000 * min(times):.3f}")


if __name__ == "__main__":
    main()
