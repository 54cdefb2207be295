#include "Commands.h"

#include "DataFolderOption.h"
#include "dm.h"
#include "export/ExportGrid.h"
#include "filter/GridColumnNames.h"
#include "filter/GridFilterTextForm.h"
#include "FolderDataSet.h"
#include "frmMain.h"
#include "GridFonts.h"
#include "StandardOutput.h"
#include "SubjectCatalogue.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "TerritoryForest.h"
#include "TerritoryNode.h"
#include "TerritorySelection.h"
#include "TerritorySelectionView.h"
#include "view/GridView.h"
#include "view/GridViewFilters.h"
#include "WindowCaption.h"
#include "XlsNames.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <exception>
#include <optional>

namespace {

// The grid's size in the maximised main window on a 1280 × 800 screen.
constexpr QSize kDefaultSize{985, 704};

constexpr const char* kUsage =
    "usage: verktool export --territory ID --subject CODE [--size WxH] [--group-by FIELD]...\n"
    "                       [--where CONDITION]... [--data DIR] -o FILE\n"
    "Writes the subject's result grid for the territory as the viewer's export does.\n"
    "  --territory ID   a territory code: 0000000000 for the country, a region's or a district's code\n"
    "  --subject CODE   UKR, UHT, MAT, PHY, CHM, BIO, GEO, ENG, FRE, GER, SPA, RUS or WHT\n"
    "  --size WxH       the grid's size in pixels (default 985x704, the grid of the\n"
    "                   maximised window on a 1280x800 screen)\n"
    "  --group-by FIELD groups the rows by a column, named by its field (ScTypeID) or\n"
    "                   its caption (Тип); repeated, the levels in the order given\n"
    "  --where CONDITION\n"
    "                   keeps the rows that the condition accepts, in a filter's text\n"
    "                   form: --where 'Тип = ліцей AND \"взяли участь\" > 50'; when\n"
    "                   repeated, a row must meet every condition\n"
    "  --data DIR       the results of a folder (result files or table streams), not the built-in ones\n"
    "  -o FILE          the file: a name ending in .xlsx writes an Excel workbook of today,\n"
    "                   one in .csv CSV (UTF-8), one in .pdf the printed pages (A4\n"
    "                   landscape); any other name's extension becomes .xls, as in the\n"
    "                   viewer's dialog\n";

int refuse(const QString& message)
{
    std::fprintf(stderr, "verktool export: %s\n%s", qPrintable(message), kUsage);
    return 2;
}

struct Request
{
    QString territory;
    QString subject;
    QSize size = kDefaultSize;
    QStringList groupBy;     // outermost level first
    QStringList conditions;  // joined by AND
    QString file;
};

// The request, or the reason it is refused.
std::optional<Request> parse(const QStringList& args, QString& error)
{
    Request r;
    bool sized = false;
    // Given at all, whatever the value: an empty value is refused as empty,
    // not as missing.
    bool territoryGiven = false;
    bool subjectGiven = false;
    bool fileGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("%1 needs a value").arg(option);
                return std::nullopt;
            }
            return args[++i];
        };
        // An option that takes one value, given once: a second one would
        // silently override the first.
        const auto once = [&](bool given) -> std::optional<QString> {
            if (given) {
                error = QStringLiteral("%1 is given twice").arg(option);
                return std::nullopt;
            }
            return value();
        };
        std::optional<QString> v;
        if (option == QLatin1String("--territory") && (v = once(territoryGiven))) {
            r.territory = *v;
            territoryGiven = true;
        } else if (option == QLatin1String("--subject") && (v = once(subjectGiven))) {
            r.subject = *v;
            subjectGiven = true;
        } else if (option == QLatin1String("-o") && (v = once(fileGiven))) {
            r.file = *v;
            fileGiven = true;
        } else if (option == QLatin1String("--group-by") && (v = value()))
            r.groupBy << *v;
        else if (option == QLatin1String("--where") && (v = value()))
            r.conditions << *v;
        else if (option == QLatin1String("--size") && (v = once(sized))) {
            sized = true;
            static const QRegularExpression form(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
            const QRegularExpressionMatch m = form.match(*v);
            if (!m.hasMatch()) {
                error = QStringLiteral("--size takes WIDTHxHEIGHT in pixels, not '%1'").arg(*v);
                return std::nullopt;
            }
            r.size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        } else {
            if (error.isEmpty())
                error = QStringLiteral("unknown option '%1'").arg(option);
            return std::nullopt;
        }
    }
    if (!territoryGiven || !subjectGiven || !fileGiven) {
        error = QStringLiteral("--territory, --subject and -o are required");
        return std::nullopt;
    }
    for (const auto& [name, text] :
         {std::pair{"--territory", &r.territory}, std::pair{"--subject", &r.subject}, std::pair{"-o", &r.file}}) {
        if (text->isEmpty()) {
            error = QStringLiteral("%1 is empty").arg(QLatin1String(name));
            return std::nullopt;
        }
    }
    // "out/", "." or "..": the name of a folder, not of a file in it.
    const QString fileName = QFileInfo(r.file).fileName();
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..")) {
        error = QStringLiteral("-o takes the name of a file, not of the folder '%1'").arg(r.file);
        return std::nullopt;
    }
    return r;
}

int subjectOfCode(const QString& code)
{
    for (int s = 0; s < kSubjectCount; ++s)
        if (code == QLatin1String(SubjectCatalogue[static_cast<std::size_t>(s)].code))
            return s;
    return -1;
}

// The conditions joined by AND, as one filter of the view with `columns`;
// null, with the reason in `error`, when one of them does not parse.
std::optional<GridFilter> filterOf(const QStringList& conditions, const QList<GridColumn>& columns, QString& error)
{
    std::vector<GridFilterNode> items;
    for (const QString& condition : conditions) {
        const GridFilterTextForm::ParseResult parsed = GridFilterTextForm::parse(condition, columns, QLocale());
        if (!parsed.filter) {
            // A condition holding a control character is not echoed: the terminal would act on it.
            error = parsed.fault.kind == GridFilterFault::Kind::ControlCharacter
                        ? QStringLiteral("--where: %1").arg(parsed.error)
                        : QStringLiteral("--where '%1': %2").arg(condition, parsed.error);
            return std::nullopt;
        }
        if (parsed.filter->isEmpty()) {
            error = QStringLiteral("--where takes a condition, not '%1'").arg(condition);
            return std::nullopt;
        }
        items.push_back(parsed.filter->root());
    }
    return GridFilter(GridFilterNode::group(GridFilterLogic::And, std::move(items))).canonical();
}

// The columns that `names` name, outermost level first; null, with the
// reason in `error`, when a name is no column's or the view may not group by
// that column (as "Назва" in the first subject's view).
std::optional<QList<int>> groupingColumnsOf(const QStringList& names, const GridDataController& controller,
                                            QString& error)
{
    QList<int> chosen;
    for (const QString& name : names) {
        const GridColumnNames::Found found = GridColumnNames::find(controller.columns(), name);
        if (found.column < 0)
            error = found.hiddenKey ? QStringLiteral("--group-by '%1': a key column cannot group").arg(name)
                                    : QStringLiteral("--group-by '%1': unknown column").arg(name);
        else if (!controller.canGroupBy(found.column))
            error = QStringLiteral("--group-by '%1': this view cannot group by that column").arg(name);
        else if (chosen.contains(found.column))
            error = QStringLiteral("--group-by '%1': the column groups already").arg(name);
        if (!error.isEmpty())
            return std::nullopt;
        chosen << found.column;
    }
    return chosen;
}

// Gives the view the request's filter and grouping, as a user sets them in
// the window; false, with the reason in `error`, when one is refused.
bool applyViewSettings(GridView& view, const Request& request, QString& error)
{
    const std::optional<GridFilter> filter = filterOf(request.conditions, view.controller().columns(), error);
    const std::optional<QList<int>> grouping =
        filter ? groupingColumnsOf(request.groupBy, view.controller(), error) : std::nullopt;
    if (!grouping)
        return false;
    if (!filter->isEmpty())
        view.filters().userFilter().setFilter(*filter);
    for (const int column : *grouping)
        view.groupByColumn(column);  // as the header menu does: the group-by box shows
    return true;
}

// The territory selection's view of one subject's grid: what the window
// does to that grid, and nothing for the others.
class OneGridView final : public TerritorySelectionView
{
public:
    OneGridView(int subject, SubjectGrid& grid) : m_subject(subject), m_grid(grid) {}

    void setTerritoryCaption(const QString& caption) override { m_territoryCaption = caption; }
    const QString& territoryCaption() const { return m_territoryCaption; }
    void setBand0Caption(int subject, const QString& caption) override
    {
        if (subject == m_subject)
            m_grid.setBand0Caption(caption);
    }
    void bindView(int subject, TDataSource& source) override
    {
        if (subject == m_subject)
            m_grid.bind(&source);
    }
    void detachView(int subject) override
    {
        if (subject == m_subject)
            m_grid.detach();
    }
    void showBusyCursor() override {}
    void restoreCursor() override {}

private:
    int m_subject;
    SubjectGrid& m_grid;
    QString m_territoryCaption;
};

}  // namespace

int runExport(const QStringList& args)
{
    if (args.contains(QLatin1String("--help")))
        return writeStandardOutput("export", kUsage);
    QStringList rest = args;
    std::optional<QString> folder;
    if (!DataFolderOption::take(rest, folder))
        return refuse(QStringLiteral("--data takes one folder, once"));
    QString error;
    const std::optional<Request> request = parse(rest, error);
    if (!request)
        return refuse(error);
    const int subject = subjectOfCode(request->subject);
    if (subject < 0)
        return refuse(QStringLiteral("unknown subject code '%1'").arg(request->subject));

    GridFonts::install();
    TDataM data;
    QString windowCaption;  // as the viewer's title would mark the set
    try {
        if (folder) {
            int status = 0;
            const std::unique_ptr<FolderDataSet> set = DataFolderOption::read("export", *folder, status);
            if (!set)
                return status;
            windowCaption = WindowCaption::ofFolder(*set);
            data.takeTables(std::move(set->records()));
        } else {
            windowCaption = WindowCaption::ofBuiltIn(TableResources::embedded().recordedSet());
            data.loadAllTables();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "verktool export: the built-in tables cannot be loaded: %s\n", e.what());
        return 1;
    }
    const auto forest = TerritoryForest::build(data.mdRegions);
    const TerritoryNode* node = forest->findById(request->territory);
    if (!node)
        return refuse(QStringLiteral("unknown territory '%1'").arg(request->territory));

    SubjectGrid grid(data.SR, &data.dsSCType, SubjectGrid::nameGroupableFor(subject));
    grid.setSubjectCode(request->subject);
    grid.setFont(TMainForm::windowFont());  // as the grid inherits it in the window
    if (!applyViewSettings(grid.view(), *request, error))
        return refuse(error);
    OneGridView view(subject, grid);
    TerritorySelection selection(data, view);
    data.mdRegions.setCurrentRecord(node->record);
    selection.focusedNodeChanged(node->depth);
    grid.resize(request->size);
    // Laid out as on screen, but never painted: a window of the largest size
    // --size takes would need gigabytes of backing store for nothing.
    grid.setAttribute(Qt::WA_DontShowOnScreen);
    grid.setUpdatesEnabled(false);
    grid.show();
    QCoreApplication::processEvents();

    try {
        const QString title = WindowCaption::printTitle(
            SubjectCatalogue[static_cast<std::size_t>(subject)].tabCaption(), view.territoryCaption(), windowCaption);
        const QString written =
            ExportGrid(request->file, &grid, GridExportFormats::ofFileName(request->file), true, true, true, title);
        if (written != request->file)
            std::fprintf(stderr, "verktool export: wrote %s\n", qPrintable(written));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "verktool export: %s\n", e.what());
        return 1;
    }
    return 0;
}
