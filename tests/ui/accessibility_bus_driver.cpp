// The viewer's main window for the accessibility bus check
// (check_accessibility_bus.py), steered by lines on standard input:
//   footer  shows the first grid's footer by its header menu's item and sums
//           a column by the footer menu; answers with the cell's reading
//   filter  sets a filter on the first grid; answers with the panel's text
//   quit
// Each answer is one line on standard output, after the window has drawn.

#include "dm.h"
#include "filter/GridFilterTextForm.h"
#include "frmMain.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "texts/GridTextRegistry.h"
#include "view/GridFooter.h"
#include "view/GridPopupMenu.h"
#include "view/GridView.h"
#include "view/GridViewFilters.h"

#include <QApplication>
#include <QMenu>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

void answer(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Triggers the menu's item of `item`, as a click on it does.
void choose(QMenu* menu, int item)
{
    const std::unique_ptr<QMenu> owned(menu);
    for (QAction* action : menu->actions()) {
        if (action->data().toInt() == item) {
            action->trigger();
            return;
        }
    }
    answer(QStringLiteral("error: no item %1 in the menu").arg(item));
}

void focusKyivRegion()
{
    TMemTable& regions = DataM->mdRegions;
    regions.setCurrentRecord(regions.findVisible(regions.fieldIndex(u"ID"), QStringLiteral("3200000000")));
}

QString showFooter(TMainForm& form)
{
    SubjectGrid& grid = *form.grid(0);
    choose(grid.popupMenu().buildHeaderMenu(SubjectGrid::SCName), GridPopupMenu::Footer);
    QMenu* footerMenu = grid.popupMenu().buildFooterMenu(SubjectGrid::C, GridPopupMenu::SummaryPlace::Footer);
    for (QAction* action : footerMenu->actions()) {
        if (action->text() == GridTextRegistry::text(GridText::FooterMenuSum))
            action->trigger();
    }
    delete footerMenu;
    GridView& view = grid.view();
    return QStringLiteral("%1: %2 %3")
        .arg(view.controller().column(SubjectGrid::C).caption, GridDataController::summaryName(GridSummaryKind::Sum),
             view.footer().cellText(SubjectGrid::C));
}

QString setFilter(TMainForm& form)
{
    const QString text = QStringLiteral("\"взяли участь\" > 50");
    GridView& view = form.grid(0)->view();
    const auto parsed = GridFilterTextForm::parse(text, view.controller().columns(), QLocale());
    if (!parsed.filter)
        return QStringLiteral("error: the filter does not parse");
    view.filters().userFilter().setFilter(*parsed.filter);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDataM data;
    TMainForm form(TableResources::embedded());
    form.show();
    focusKyivRegion();

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        std::string line;
        if (!std::getline(std::cin, line) || line == "quit") {
            app.quit();
            return;
        }
        const QString reply = line == "footer"   ? showFooter(form)
                              : line == "filter" ? setFilter(form)
                                                 : QStringLiteral("error: unknown command");
        // Answered once the window has drawn what changed.
        QTimer::singleShot(200, &app, [reply] { answer(reply); });
    });
    QTimer::singleShot(500, &app, [] { answer(QStringLiteral("ready")); });
    return app.exec();
}
