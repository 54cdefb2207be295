#!/usr/bin/python3
"""Builds the region sheet of the workbook benchmark with xlwt, the same cells
and formats, and saves it to an in-memory buffer. Prints the mean and best
time of one build-and-save in milliseconds: "mean_ms=… best_ms=…"."""

import io
import sys
import time

import xlwt

ROWS = 300
COLUMNS = 13
HEADER = ["Назва", "Тип", "взяли участь", "від 100 до 123.5", "від 124 до 135.5", "від 136 до 150",
          "від 150.5 до 161.5", "від 162 до 172.5", "від 173 до 183", "від 183.5 до 190",
          "від 190.5 до 195", "від 195.5 до 199.5", "200"]


def name(row):
    text = f"Загальноосвітня школа І-ІІІ ступенів № {row + 1} м.Біла Церква"
    if row % 10 == 0:
        text += " імені Тараса Григоровича Шевченка Київської обласної ради" * 2
    return text


def percentage(row, column):
    return ((row * 37 + column * 101) % 1000000) / 10000.0


def build():
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Математика Київська область")
    borders = "borders: left thin, right thin, top thin, bottom thin, left_colour teal, right_colour teal, top_colour teal, bottom_colour teal;"
    header = xlwt.easyxf("font: name MS Sans Serif, height 120, colour blue; align: horiz centre, vert top, wrap on;"
                         "pattern: pattern solid, fore_colour gray25;" + borders.replace("teal", "grey50"))
    styles = []
    for fill in ("light_turquoise", "ice_blue"):
        base = f"align: vert top, wrap on; pattern: pattern solid, fore_colour {fill};" + borders
        styles.append((xlwt.easyxf("font: name Tahoma, height 160;" + base + "align: horiz left"),
                       xlwt.easyxf("font: name Tahoma, height 160, bold on;" + base + "align: horiz right"),
                       xlwt.easyxf("font: name Tahoma, height 160;" + base + "align: horiz right")))
    sheet.write_merge(0, 0, 0, 1, "Район/Місто", header)
    sheet.write(0, 2, "Всього", header)
    sheet.write_merge(0, 0, 3, 12, "% абітурієнтів, які отримали відповідний результат за шкалою 100-200 балів", header)
    for column, caption in enumerate(HEADER):
        sheet.write(1, column, caption, header)
        sheet.col(column).width = 8784 if column == 0 else 2562
    for row in range(ROWS):
        text, bold, number = styles[row % 2]
        r = row + 2
        sheet.write(r, 0, name(row), text)
        sheet.write(r, 1, "ЗОШ", text)
        sheet.write(r, 2, 10 + row % 90, bold)
        for column in range(3, COLUMNS):
            sheet.write(r, column, percentage(row, column), number)
    out = io.BytesIO()
    book.save(out)
    return out.getvalue()


def main():
    repeat = int(sys.argv[1]) if len(sys.argv) > 1 else 30
    build()  # warm up
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        build()
        times.append(time.perf_counter() - start)
    print(f"mean_ms={1000 * sum(times) / len(times):.3f} best_ms={1000 * min(times):.3f}")


if __name__ == "__main__":
    main()
