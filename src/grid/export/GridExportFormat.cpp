/*
 * Translates between export formats and file name extensions. Reading a name compares its
 * extension with the texts extension() gives, so the two directions agree; Xls is the fallback of
 * both.
 */
#include "export/GridExportFormat.h"

#include "XlsNames.h"

QString GridExportFormats::extension(GridExportFormat format)
{
    switch (format) {
    case GridExportFormat::Xlsx: return QStringLiteral("xlsx");
    case GridExportFormat::Csv: return QStringLiteral("csv");
    case GridExportFormat::Pdf: return QStringLiteral("pdf");
    case GridExportFormat::Xls: break;
    }
    return QStringLiteral("xls");
}

GridExportFormat GridExportFormats::ofFileName(const QString& path)
{
    // The extension is what XlsNames would replace.
    const QString stem = XlsNames::withExtension(path, QStringLiteral("x"));
    // Cuts off the put-in "x": if "a.csv" became "a.x", 3 characters long, the extension starts at
    // 2 and is "csv".
    const QString extension = path.mid(stem.size() - 1);
    for (const GridExportFormat format : {GridExportFormat::Xlsx, GridExportFormat::Csv, GridExportFormat::Pdf})
        if (extension.compare(GridExportFormats::extension(format), Qt::CaseInsensitive) == 0)
            return format;
    return GridExportFormat::Xls;
}
