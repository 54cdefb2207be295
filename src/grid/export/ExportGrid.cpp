/*
 * Routes a grid to the writer of the chosen format. The banded view is found first, then the
 * target is opened, and only then are the rows collected, serialized and committed. Xlsx goes
 * through a staging folder, while the other formats share one SafeFileWriter. Helpers report
 * errors as texts, which check turns into XlsError, so a failure at any step leaves before the
 * commit.
 */
#include "export/ExportGrid.h"

#include "export/GridCsvWriter.h"
#include "export/GridExportCollector.h"
#include "export/GridExportSheet.h"
#include "export/GridPdfWriter.h"
#include "export/GridXlsxWriter.h"
#include "SafeFileWriter.h"
#include "StagingFolder.h"
#include "view/GridView.h"
#include "XlsError.h"
#include "XlsNames.h"
#include "XlsSheet.h"
#include "XlsWriter.h"

namespace {

// Takes the grid itself when it is a view, otherwise its sole direct child view. None, or several,
// gives null, since there would be no telling which one is meant.
GridView* bandedViewOf(QWidget* grid)
{
    if (auto* view = qobject_cast<GridView*>(grid))
        return view;
    if (!grid)
        return nullptr;
    const QList<GridView*> views = grid->findChildren<GridView*>(Qt::FindDirectChildrenOnly);
    return views.size() == 1 ? views.front() : nullptr;
}

void check(const QString& error)
{
    if (!error.isEmpty())
        throw XlsError(error);
}

GridView& exportedViewOf(QWidget* grid)
{
    GridView* view = bandedViewOf(grid);
    if (!view)
        throw XlsError(QStringLiteral("The grid shows no banded view to export"));
    return *view;
}

// Number texts are always collected here, whatever the format's own rule, because pages show
// texts; footers are switched on for the same reason.
GridExportTable printedRowsOf(GridView& view, bool expand, bool saveAll)
{
    GridExportCollector::Options options{expand, saveAll, /*numberTexts=*/true};
    options.footers = true;
    return GridExportCollector(view).collect(options);
}

}  // namespace

GridPrintDocument PrintDocumentOf(QWidget* grid, const QString& title)
{
    return {printedRowsOf(exportedViewOf(grid), true, true), title};
}

void ExportGridAs(const QString& path, QWidget* grid, GridExportFormat format, bool expand, bool saveAll,
                  bool useNativeFormat, const QString& title)
{
    GridView* view = &exportedViewOf(grid);
    // Only an .xls asked for texts writes the numbers as their texts.
    const bool numberTexts = format == GridExportFormat::Xls && !useNativeFormat;
    // Held as a lambda because collecting may expand groups: it must run only after the target has
    // opened.
    const auto collect = [&] { return GridExportCollector(*view).collect({expand, saveAll, numberTexts}); };

    // A name that cannot be created fails before the grid is touched.
    if (format == GridExportFormat::Xlsx) {
        StagingFolder folder(path);
        check(folder.open());
        // The writer gets the final path as well as the staged one and the folder; nothing counts
        // as exported until the commit below succeeds.
        GridXlsxWriter::writeStaged(collect(), path, folder.stagedPath(), folder.path());
        check(folder.commit());
        return;
    }
    SafeFileWriter file(path);
    check(file.open());
    // Pdf returns early because it needs its own collection, with footers and number texts, in
    // place of the one that collect makes for Csv and Xls.
    if (format == GridExportFormat::Pdf) {
        const GridPrintDocument document(printedRowsOf(*view, expand, saveAll), title);
        check(file.write(GridPdfWriter::serialize(document)));
        check(file.commit());
        return;
    }
    const GridExportTable table = collect();
    if (format == GridExportFormat::Csv) {
        check(file.write(GridCsvWriter::serialize(table)));
    } else {
        const GridExportSheet sheet(table, useNativeFormat);
        // The writer hands over its bytes in pieces; a failed write throws out of the callback, so
        // the commit after it is not reached.
        XlsWriter::write(sheet.sheet(), XlsNames::baseName(path),
                         [&](QByteArrayView bytes) { check(file.write(bytes)); });
    }
    check(file.commit());
}

QString ExportGrid(const QString& fileName, QWidget* grid, GridExportFormat format, bool expand, bool saveAll,
                   bool useNativeFormat, const QString& title)
{
    // The returned path can differ from fileName, so callers that open or show the file need the
    // result.
    const QString path = XlsNames::withExtension(fileName, GridExportFormats::extension(format));
    ExportGridAs(path, grid, format, expand, saveAll, useNativeFormat, title);
    return path;
}
