#!/usr/bin/python3
"""Builds with xlwt the sheet described by a JSON file (cells, formats,
merges, sizes) and saves it to an in-memory buffer; with a second argument,
also to that file, the way the viewer writes one: into a temporary file
beside it, synced to disk, then renamed over it. Prints the mean and best
time of one build-and-save in milliseconds: "mean_ms=… best_ms=…
file_mean_ms=… plain_file_mean_ms=…" (the last without the sync and rename)."""

import io
import json
import os
import sys
import time

import xlwt

ALIGN = {1: xlwt.Alignment.HORZ_LEFT, 2: xlwt.Alignment.HORZ_CENTER, 3: xlwt.Alignment.HORZ_RIGHT}


def colour_index(rgb):
    # xlwt writes its own fixed palette; any entry costs the same to write.
    return 8 + (rgb[0] * 7 + rgb[1] * 3 + rgb[2]) % 56


def make_style(f):
    style = xlwt.XFStyle()
    font = xlwt.Font()
    font.name = f["font"]
    font.height = f["height"]
    font.bold = f["bold"]
    if f["colour"]:
        font.colour_index = colour_index(f["colour"])
    style.font = font
    al = xlwt.Alignment()
    al.horz = ALIGN[f["align"]]
    al.vert = xlwt.Alignment.VERT_TOP
    al.wrap = 1
    style.alignment = al
    if f["border"]:
        b = xlwt.Borders()
        b.left = b.right = b.top = b.bottom = xlwt.Borders.THIN
        b.left_colour = b.right_colour = b.top_colour = b.bottom_colour = colour_index(f["border"])
        style.borders = b
    if f["fill"]:
        p = xlwt.Pattern()
        p.pattern = xlwt.Pattern.SOLID_PATTERN
        p.pattern_fore_colour = colour_index(f["fill"])
        style.pattern = p
    return style


def build(sheet_data):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet(sheet_data["name"][:31])
    styles = [xlwt.XFStyle()] + [make_style(f) for f in sheet_data["formats"]]
    for row, column, kind, value, fmt in sheet_data["cells"]:
        if kind == 0:
            sheet.write(row, column, None, styles[fmt])
        else:
            sheet.write(row, column, value, styles[fmt])
    for r1, c1, r2, c2 in sheet_data["merges"]:
        sheet.merged_ranges.append((r1, r2, c1, c2))
    for column, width in enumerate(sheet_data["widths"]):
        sheet.col(column).width = width
    for row, height in sheet_data["heights"].items():
        sheet.row(int(row)).height_mismatch = True
        sheet.row(int(row)).height = height
    return book


def save_safely(book, path):
    temporary = path + ".tmp"
    with open(temporary, "wb") as f:
        book.save(f)
        f.flush()
        os.fsync(f.fileno())
    os.replace(temporary, path)


def timed(sheet_data, save, repeat):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        save(build(sheet_data))
        times.append(time.perf_counter() - start)
    return 1000 * sum(times) / len(times), 1000 * min(times)


def main():
    sheet_data = json.load(open(sys.argv[1], encoding="utf-8"))
    repeat = 30
    build(sheet_data).save(io.BytesIO())  # warm up
    mean, best = timed(sheet_data, lambda book: book.save(io.BytesIO()), repeat)
    line = f"mean_ms={mean:.3f} best_ms={best:.3f}"
    if len(sys.argv) > 2:
        path = sys.argv[2]
        file_mean, _ = timed(sheet_data, lambda book: save_safely(book, path), repeat)
        plain_mean, _ = timed(sheet_data, lambda book: book.save(path), repeat)
        line += f" file_mean_ms={file_mean:.3f} plain_file_mean_ms={plain_mean:.3f}"
    print(line)


if __name__ == "__main__":
    main()
