/*
 * Builds sample sheets in memory from row and column numbers alone, so two runs give equal cells
 * and an expected value can be worked out again from the same formulas. The grid builder takes its
 * looks from two format helpers and its names and percentages from two public functions, which a
 * check can call for itself. The other builders each exercise one thing: distinct fills, merged
 * ranges, sheet size or plain numbers. The caller owns the sheet it gets.
 */
#include "XlsCaseSheets.h"

#include "XlsSizes.h"

#include <QStringList>

namespace {

constexpr XlsRgb kHeaderText{0, 0, 204};
constexpr XlsRgb kButtonFace{240, 240, 240};
constexpr XlsRgb kButtonShadow{160, 160, 160};
constexpr XlsRgb kGridLine{0, 128, 128};
constexpr XlsRgb kEven{0xF4, 0xF8, 0xFD};
constexpr XlsRgb kOdd{0xF9, 0xFB, 0xFB};

XlsCellFormat headerFormat()
{
    XlsCellFormat format;
    format.font.name = QStringLiteral("MS Sans Serif");
    // A twip is a twentieth of a point, so 120 is 6 pt; the data rows' 160 is 8 pt.
    format.font.heightTwips = 120;
    format.font.charSet = 204;
    format.font.color = kHeaderText;
    format.alignment = XlsHorizontalAlignment::Centre;
    format.setBorders(kButtonShadow);
    format.fill = kButtonFace;
    return format;
}

XlsCellFormat dataFormat(bool even, bool bold, XlsHorizontalAlignment alignment)
{
    XlsCellFormat format;
    format.font.name = QStringLiteral("Tahoma");
    format.font.heightTwips = 160;
    format.font.bold = bold;
    format.font.charSet = 204;
    format.font.color = XlsRgb{0, 0, 0};
    format.alignment = alignment;
    format.setBorders(kGridLine);
    format.fill = even ? kEven : kOdd;
    return format;
}

}  // namespace

QString XlsCaseSheets::regionName(int row)
{
    QString name = QStringLiteral("Загальноосвітня школа І-ІІІ ступенів № %1").arg(row + 1);
    // Rows 2, 5, 8 and so on keep the short name, so both kinds are mixed all through the grid.
    if (row % 3 != 2) {
        // 200 of the 300 rows: 128 to 244 characters.
        const int length = 128 + (row * 7) % 117;
        // Whole phrases are appended until the name is long enough, then the surplus is cut, which
        // makes the length exact: row 1 gets 128 + 7 = 135 characters.
        while (name.size() < length)
            name += QStringLiteral(" імені Тараса Шевченка");
        name.truncate(length);
    }
    return name;
}

// Gives at most four decimals and a value below 100. Row 0, column 3 gives 303 / 10000 = 0.0303;
// the grid's last cell, row 299, column 12, gives 1.2275.
double XlsCaseSheets::percentage(int row, int column)
{
    return ((row * 37 + column * 101) % 1000000) / 10000.0;
}

std::unique_ptr<XlsSheet> XlsCaseSheets::regionGrid(bool dataRows)
{
    auto sheet = std::make_unique<XlsSheet>(2 + (dataRows ? kRegionRows : 0), kColumns);
    const int header = sheet->addFormat(headerFormat());
    static const QStringList kBands{
        QStringLiteral("Район/Місто"),
        {},
        QStringLiteral("Всього"),
        QStringLiteral("% абітурієнтів, які отримали відповідний результат за шкалою 100-200 балів")};
    static const QStringList kColumnsCaptions{QStringLiteral("Назва"),
                                              QStringLiteral("Тип"),
                                              QStringLiteral("взяли участь"),
                                              QStringLiteral("від 100 до 123.5"),
                                              QStringLiteral("від 124 до 135.5"),
                                              QStringLiteral("від 136 до 150"),
                                              QStringLiteral("від 150.5 до 161.5"),
                                              QStringLiteral("від 162 до 172.5"),
                                              QStringLiteral("від 173 до 183"),
                                              QStringLiteral("від 183.5 до 190"),
                                              QStringLiteral("від 190.5 до 195"),
                                              QStringLiteral("від 195.5 до 199.5"),
                                              QStringLiteral("200")};
    // Columns past the last band caption still get an empty text, so that the header format
    // reaches each cell under the merged range.
    for (int column = 0; column < kColumns; ++column) {
        sheet->setText(0, column, column < kBands.size() ? kBands[column] : QString(), header);
        sheet->setText(1, column, kColumnsCaptions[column], header);
        sheet->setColumnWidth(column, XlsSizes::columnWidth(column == 0 ? 240 : 70));
    }
    sheet->merge({0, 0, 0, 1});
    // The order is first row, first column, last row, last column; 12 is kColumns - 1 and has to
    // follow it.
    sheet->merge({0, 3, 0, 12});
    sheet->setRowHeight(0, XlsSizes::rowHeight(34));
    if (!dataRows)
        return sheet;

    for (int row = 0; row < kRegionRows; ++row) {
        const bool even = row % 2 == 0;
        // Three formats are asked for in each row, but only six differ over the whole grid: three
        // uses times two row shades.
        const int text = sheet->addFormat(dataFormat(even, false, XlsHorizontalAlignment::Left));
        const int bold = sheet->addFormat(dataFormat(even, true, XlsHorizontalAlignment::Right));
        const int number = sheet->addFormat(dataFormat(even, false, XlsHorizontalAlignment::Right));
        const int sheetRow = 2 + row;
        sheet->setText(sheetRow, 0, regionName(row), text);
        sheet->setText(sheetRow, 1, row % 10 == 9 ? QString() : QStringLiteral("ЗОШ\r"), text);
        sheet->setNumber(sheetRow, 2, 10 + row % 90, bold);
        for (int column = 3; column < kColumns; ++column)
            sheet->setNumber(sheetRow, column, percentage(row, column), number);
        // Short names have about 40 characters, so just the lengthened rows get a height of their
        // own, which differs between even and odd rows.
        if (regionName(row).size() > 127)
            sheet->setRowHeight(sheetRow, XlsSizes::rowHeight(row % 2 == 0 ? 42 : 55));
    }
    return sheet;
}

// Neighbouring indexes differ in all three channels. Red is the first to leave the byte range:
// index 63 gives 3 + 252 = 255, and 64 would wrap round to 3.
XlsRgb XlsCaseSheets::colour(int index)
{
    return XlsRgb{static_cast<quint8>(3 + index * 4), static_cast<quint8>(250 - index * 3),
                  static_cast<quint8>(77 + index)};
}

std::unique_ptr<XlsSheet> XlsCaseSheets::colours(int count)
{
    auto sheet = std::make_unique<XlsSheet>(count, 1);
    for (int i = 0; i < count; ++i) {
        XlsCellFormat format;
        format.fill = colour(i);
        sheet->setText(i, 0, QStringLiteral("колір %1").arg(i), sheet->addFormat(format));
    }
    return sheet;
}

std::unique_ptr<XlsSheet> XlsCaseSheets::mergedPairs(int count)
{
    auto sheet = std::make_unique<XlsSheet>(count, 2);
    for (int row = 0; row < count; ++row) {
        sheet->setText(row, 0, QStringLiteral("пара %1").arg(row));
        sheet->merge({row, 0, row, 1});
    }
    return sheet;
}

std::unique_ptr<XlsSheet> XlsCaseSheets::oversized(int rows, int columns)
{
    auto sheet = std::make_unique<XlsSheet>(rows, columns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            sheet->setText(row, column, QStringLiteral("%1:%2").arg(row).arg(column));
    // Starts three cells inside the far corner and ends six beyond it: with 10 rows it spans rows
    // 7 to 15. Both sizes must be at least 3, or the start turns negative.
    sheet->merge({rows - 3, columns - 3, rows + 5, columns + 5});
    return sheet;
}

std::unique_ptr<XlsSheet> XlsCaseSheets::numbers(int rows, int columns)
{
    auto sheet = std::make_unique<XlsSheet>(rows, columns);
    // Halves are exact in binary, so the values read back can be compared without a tolerance: row
    // 3, column 2 holds 3.5.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            sheet->setNumber(row, column, row * 0.5 + column);
    return sheet;
}
