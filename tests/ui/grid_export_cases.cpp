// Writes the workbooks of the export's read-back checks into the folder given
// as the only argument: the fixture's schools, and the main window's
// "Математика" tab at the country, at м.Біла Церква, at the region with the
// most district rows and at the district with the most schools, that district
// again with a filter on "взяли участь" (more than 20) and grouped by "Тип"
// with the sum of "взяли участь" in the group rows.
// Beside each workbook of the shipped data, a .json file says what the grid
// showed. In the folder's "formats" folder, the district's view plain, sorted,
// grouped, filtered and with hidden columns, each as .xls, .xlsx and .csv, for
// the checks that the three formats hold the same cells.

#include "dm.h"
#include "export/ExportGrid.h"
#include "export/ExportGridToXls.h"
#include "ExportFixture.h"
#include "filter/GridFilterTextForm.h"
#include "frmMain.h"
#include "LargestTerritories.h"
#include "TableResources.h"
#include "view/GridHeaderView.h"
#include "view/GridViewFilters.h"
#include "XlsError.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabWidget>

#include <cstdio>

namespace {

constexpr int kMathematics = 2;

// What the grid shows, for the checks to compare with the workbook.
void describe(const GridView& view, const QString& path)
{
    const GridDataController& c = view.controller();
    QJsonArray widths;
    QJsonArray names;
    for (const int column : view.shownColumns())
        widths.append(view.columnWidth(view.sectionOfColumn(column)));
    for (int row = 0; row < c.rowCount(); ++row)
        names.append(c.displayText(row, c.columnOfField(u"SCName")));
    QJsonObject o;
    o[QStringLiteral("rows")] = c.rowCount();
    o[QStringLiteral("widths")] = widths;
    o[QStringLiteral("names")] = names;
    o[QStringLiteral("band0")] = c.bands().value(0).caption;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(QJsonDocument(o).toJson());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: grid_export_cases FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    ExportFixture::prepareApplication();
    try {
        {
            ExportFixture fixture;
            fixture.showBound(QSize(1100, 500));
            fixture.view().setFocusedRow(1);
            ExportGridToXls(folder.filePath(QStringLiteral("school.xls")), &fixture.grid(), true, true, true,
                            QStringLiteral("xls"));
        }
        TDataM data;
        TMainForm form(TableResources::embedded());
        form.showNormal();
        form.resize(1280, 760);
        form.show();
        QApplication::processEvents();
        form.pcGrid()->setCurrentIndex(kMathematics);
        const QList<std::pair<QString, QString>> cases{
            {QStringLiteral("0000000000"), QStringLiteral("country")},
            {QStringLiteral("3210300000"), QStringLiteral("Математика Київська область, м.Біла Церква")},
            {LargestTerritories::region(data, kMathematics), QStringLiteral("region")},
            {LargestTerritories::district(data, kMathematics), QStringLiteral("district")},
        };
        const auto write = [&](const QString& name) {
            ExportGridToXls(folder.filePath(name + QStringLiteral(".xls")), form.grid(kMathematics), true, true, true,
                            QStringLiteral("xls"));
            describe(form.grid(kMathematics)->view(), folder.filePath(name + QStringLiteral(".json")));
        };
        for (const auto& [territory, name] : cases) {
            LargestTerritories::focus(territory);
            write(name);
        }
        GridView& view = form.grid(kMathematics)->view();
        const auto parsed = GridFilterTextForm::parse(u"C > 20", view.controller().columns(), QLocale());
        if (!parsed.filter) {
            std::fprintf(stderr, "%s\n", qPrintable(parsed.error));
            return 1;
        }
        view.filters().userFilter().setFilter(*parsed.filter);
        QApplication::processEvents();
        write(QStringLiteral("filtered"));
        view.filters().userFilter().remove();
        view.groupByColumn(SubjectGrid::ScTypeID);
        view.controller().setGroupSummary(SubjectGrid::C, GridSummaryKind::Sum);
        QApplication::processEvents();
        write(QStringLiteral("grouped"));
        view.controller().ungroup(SubjectGrid::ScTypeID);
        QApplication::processEvents();

        // The same view in every format, one state after the other.
        const QDir formats(folder.filePath(QStringLiteral("formats")));
        if (!formats.mkpath(QStringLiteral(".")))
            return 1;
        const auto writeAll = [&](const QString& name) {
            // The first export would open the groups, and the grid would lay
            // out its columns anew for the next.
            view.controller().expandAll();
            QApplication::processEvents();
            for (const GridExportFormat format : {GridExportFormat::Xls, GridExportFormat::Xlsx, GridExportFormat::Csv})
                ExportGrid(formats.filePath(name), form.grid(kMathematics), format);
        };
        GridDataController& controller = view.controller();
        writeAll(QStringLiteral("plain"));
        controller.sortColumnAlone(SubjectGrid::C, Qt::DescendingOrder);
        writeAll(QStringLiteral("sorted"));
        controller.clearSorting();
        view.groupByColumn(SubjectGrid::ScTypeID);
        writeAll(QStringLiteral("grouped"));
        view.filters().userFilter().setFilter(*parsed.filter);
        writeAll(QStringLiteral("grouped and filtered"));
        controller.ungroup(SubjectGrid::ScTypeID);
        writeAll(QStringLiteral("filtered"));
        view.filters().userFilter().remove();
        controller.setColumnVisible(SubjectGrid::ScTypeID, false);
        controller.setColumnVisible(SubjectGrid::C3Per, false);
        writeAll(QStringLiteral("hidden columns"));
        controller.setColumnVisible(SubjectGrid::ScTypeID, true);
        controller.setColumnVisible(SubjectGrid::C3Per, true);
        LargestTerritories::focus(QStringLiteral("0000000000"));
        writeAll(QStringLiteral("country"));
    } catch (const XlsError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.reason()));
        return 1;
    }
    return 0;
}
