/*
 * Exports the grid view found in a widget to a spreadsheet file and returns the path used,
 * extension included. The view first becomes a sheet in memory, which is then written through a
 * QSaveFile. The target name receives the new content only at commit, so an export that fails
 * earlier leaves an existing file as it was.
 */
#include "ExportGridToXls.h"

#include "GridView.h"
#include "GridXlsExporter.h"
#include "XlsError.h"
#include "XlsNames.h"
#include "XlsSheet.h"
#include "XlsWriter.h"

#include <QDir>
#include <QSaveFile>

namespace {

GridView* bandedViewOf(QWidget* grid)
{
    if (auto* view = qobject_cast<GridView*>(grid))
        return view;
    if (!grid)
        return nullptr;
    // Exactly one direct child view is accepted: with none or several the result is null, and the
    // export raises before any file is opened.
    const QList<GridView*> views = grid->findChildren<GridView*>(Qt::FindDirectChildrenOnly);
    return views.size() == 1 ? views.front() : nullptr;
}

}  // namespace

QString ExportGridToXls(const QString& FileName, QWidget* Grid, bool Expand, bool SaveAll, bool UseNativeFormat,
                        const QString& FileExt)
{
    const QString path = XlsNames::withExtension(FileName, FileExt);
    GridView* view = bandedViewOf(Grid);
    if (!view)
        throw XlsError(QStringLiteral("The grid shows no banded view to export"));

    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw XlsError(QStringLiteral("Cannot create %1: %2").arg(shown, file.errorString()));

    std::unique_ptr<XlsSheet> sheet;
    try {
        GridXlsExporter exporter(*view);
        sheet = exporter.buildSheet({Expand, SaveAll, UseNativeFormat});
        XlsWriter::write(*sheet, XlsNames::baseName(path), file);
    } catch (const XlsError& error) {
        file.cancelWriting();
        throw XlsError(QStringLiteral("Cannot write %1: %2").arg(shown, error.reason()));
    } catch (...) {
        // Other exceptions keep their type and text; only the pending output is dropped.
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw XlsError(QStringLiteral("Cannot write %1: %2").arg(shown, file.errorString()));
    return path;
}
