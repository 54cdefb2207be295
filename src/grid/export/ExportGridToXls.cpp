#include "export/ExportGridToXls.h"

#include "export/GridXlsExporter.h"
#include "SafeFileWriter.h"
#include "view/GridView.h"
#include "XlsError.h"
#include "XlsNames.h"
#include "XlsSheet.h"
#include "XlsWriter.h"

namespace {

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

}  // namespace

QString ExportGridToXls(const QString& FileName, QWidget* Grid, bool Expand, bool SaveAll, bool UseNativeFormat,
                        const QString& FileExt)
{
    const QString path = XlsNames::withExtension(FileName, FileExt);
    GridView* view = bandedViewOf(Grid);
    if (!view)
        throw XlsError(QStringLiteral("The grid shows no banded view to export"));

    // A name that cannot be created fails here, before the grid is touched.
    SafeFileWriter file(path);
    check(file.open());
    const std::unique_ptr<XlsSheet> sheet = GridXlsExporter(*view).buildSheet({Expand, SaveAll, UseNativeFormat});
    XlsWriter::write(*sheet, XlsNames::baseName(path), [&](QByteArrayView bytes) { check(file.write(bytes)); });
    check(file.commit());
    return path;
}
