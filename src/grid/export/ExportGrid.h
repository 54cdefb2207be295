#pragma once

#include "export/GridExportFormat.h"
#include "export/GridPrintDocument.h"

#include <QString>

class QWidget;

// Writes the view that `grid` shows (a banded view, or a widget holding
// exactly one) to `path` in `format`, as the grid shows it: its order,
// filter, groups, hidden columns and alignment. The target is opened before the grid is touched, so that
// a name that cannot be created leaves the grid as it was; the file is made
// beside the target and takes its place only when complete. `expand` and
// `saveAll` are those of GridExportCollector::Options; `useNativeFormat`
// false writes the numbers of an .xls as the texts shown; .xlsx and CSV
// always write numbers as numbers. A PDF holds the printed pages
// (GridPrintDocument) under the title line `title`, with the footers shown.
// Throws XlsError on any failure; an existing file then stays as it was.
void ExportGridAs(const QString& path, QWidget* grid, GridExportFormat format, bool expand = true, bool saveAll = true,
                  bool useNativeFormat = true, const QString& title = QString());

// ExportGridAs with the extension of `fileName` (from the last period of its
// file name; a name without one gets it appended) replaced by the format's:
// report.txt becomes report.xlsx. Returns the name written.
QString ExportGrid(const QString& fileName, QWidget* grid, GridExportFormat format, bool expand = true,
                   bool saveAll = true, bool useNativeFormat = true, const QString& title = QString());

// The pages that `grid` prints as (every row, every group open, the shown
// texts, the footers), under the title line `title`. Throws XlsError when
// the grid shows no banded view.
GridPrintDocument PrintDocumentOf(QWidget* grid, const QString& title);
