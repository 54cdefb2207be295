#pragma once

#include <QString>

// The file formats a grid exports to: the Excel 97–2003 workbook, the
// Office Open XML workbook, CSV and the printed pages as PDF.
enum class GridExportFormat
{
    Xls,
    Xlsx,
    Csv,
    Pdf
};

namespace GridExportFormats {

// The extension without its period: "xls", "xlsx", "csv", "pdf".
QString extension(GridExportFormat format);

// The format a file name asks for by its extension, letter case ignored:
// .xlsx, .csv and .pdf theirs; any other name, with or without an
// extension, .xls.
GridExportFormat ofFileName(const QString& path);

}  // namespace GridExportFormats
