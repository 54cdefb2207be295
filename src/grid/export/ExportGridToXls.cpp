/*
 * Fixes the shared grid export to the Xls format while letting the caller choose the file
 * extension separately through FileExt.
 */
#include "export/ExportGridToXls.h"

#include "export/ExportGrid.h"
#include "XlsNames.h"

QString ExportGridToXls(const QString& FileName, QWidget* Grid, bool Expand, bool SaveAll, bool UseNativeFormat,
                        const QString& FileExt)
{
    const QString path = XlsNames::withExtension(FileName, FileExt);
    ExportGridAs(path, Grid, GridExportFormat::Xls, Expand, SaveAll, UseNativeFormat);
    return path;
}
