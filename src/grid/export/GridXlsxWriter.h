#pragma once

#include <QString>

struct GridExportTable;

// Writes a collected grid as an Office Open XML workbook (.xlsx) of one
// sheet, through libxlsxwriter: the same cells as the .xls export (numbers
// as numbers in the General format, merged band captions, widths, heights,
// fonts, fills, borders, group rows), and what the older format serves
// poorly: the header rows frozen, an autofilter on the column caption row
// and the group rows as outline levels, so that the sheet's groups fold like
// the grid's. The sheet is named as the .xls export names it.
//
// The library writes only to a file name and keeps temporary files of its
// own: both go to a private folder beside the target, the finished file is
// checked, synced and renamed over the target, and the folder is removed in
// every case. Throws XlsError on any failure; an existing file then stays
// byte-identical and nothing is left beside it.
class GridXlsxWriter final
{
public:
    GridXlsxWriter() = delete;

    static void save(const GridExportTable& table, const QString& path);

    // The package for `target` alone, at `stagedPath`, with the library's
    // temporary files in `temporaryFolder`, checked to be whole: what save()
    // writes into its folder before the rename. Errors name `target`.
    static void writeStaged(const GridExportTable& table, const QString& target, const QString& stagedPath,
                            const QString& temporaryFolder);
};
