#pragma once

#include "XlsSheet.h"

#include <QString>

#include <memory>

// The sheets the read-back checks open, made the same way each time; the
// checking scripts know what each one holds.
class XlsCaseSheets final
{
public:
    XlsCaseSheets() = delete;

    static constexpr int kRegionRows = 300;
    static constexpr int kColumns = 13;

    // The two header rows of a result grid, with the region's 300 rows below
    // them when `dataRows` is true; 200 of those carry names of 128 to 244
    // characters.
    static std::unique_ptr<XlsSheet> regionGrid(bool dataRows);
    static QString regionName(int row);  // of data row `row`, from 0
    static double percentage(int row, int column);

    // One cell per colour: 60 fills, of which 56 fit in the palette.
    static std::unique_ptr<XlsSheet> colours(int count);
    static XlsRgb colour(int index);

    static std::unique_ptr<XlsSheet> mergedPairs(int count);
    // Text in every cell of an oversized rectangle; the sheet keeps what fits.
    static std::unique_ptr<XlsSheet> oversized(int rows, int columns);
    // Numbers in `rows` × `columns` cells.
    static std::unique_ptr<XlsSheet> numbers(int rows, int columns);
};
