#pragma once

#include <QString>

class QWidget;

// Writes the view that `Grid` shows (a banded view, or a widget holding
// exactly one) as an Excel 97–2003 workbook of one sheet, as the grid shows
// it. A non-empty `FileExt` replaces the extension of `FileName` (from the
// last period of its file name; a name without one gets it appended). The
// target is opened before the grid is touched, so that a name that cannot be
// created leaves the grid as it was; the sheet is built in memory and written
// in one pass, and the file takes its place only when complete. `Expand`,
// `SaveAll` and `UseNativeFormat` are those of GridXlsExporter::Options.
// Throws XlsError on any failure; an existing file then stays as it was.
// Returns the name written.
QString ExportGridToXls(const QString& FileName, QWidget* Grid, bool Expand, bool SaveAll, bool UseNativeFormat,
                        const QString& FileExt);
