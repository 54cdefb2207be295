/*
 * Keeps two lists of ticks in step with the controller's column visibility. A user's tick goes
 * through columnToggled() or bandToggled() to the controller, and updateChecks() then rewrites the
 * ticks from the controller's state, so a refused change goes back by itself. Changes to the
 * columns or bands rebuild the rows through populate(). Both lists are silenced while the code
 * writes to them, so that its own ticks are not taken for the user's.
 */
#include "view/GridFieldChooser.h"

#include "pipeline/GridDataController.h"
#include "texts/GridTextRegistry.h"

#include <QEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kIndexRole = Qt::UserRole + 1;  // the controller's column, or the band, of a list row

}  // namespace

GridFieldChooser::GridFieldChooser(QWidget& view, GridDataController& controller)
    : QWidget(view.window(), Qt::Tool), m_view(view), m_controller(controller), m_pages(new QTabWidget(this)),
      m_columns(new QListWidget), m_bands(new QListWidget)
{
    setWindowTitle(GridTextRegistry::text(GridText::FieldChooserCaption));
    // Closing deletes the window, so a pointer kept elsewhere must be a guarded one or be dropped
    // by then.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_pages);
    m_pages->addTab(m_columns, GridTextRegistry::text(GridText::FieldChooserColumnsTab));
    m_pages->addTab(m_bands, GridTextRegistry::text(GridText::FieldChooserBandsTab));
    m_columns->setAccessibleName(GridTextRegistry::text(GridText::FieldChooserColumnsTab));
    m_bands->setAccessibleName(GridTextRegistry::text(GridText::FieldChooserBandsTab));
    resize(200, 300);

    connect(m_columns, &QListWidget::itemChanged, this, &GridFieldChooser::columnToggled);
    connect(m_bands, &QListWidget::itemChanged, this, &GridFieldChooser::bandToggled);
    connect(&controller, &GridDataController::columnVisibilityChanged, this, &GridFieldChooser::updateChecks);
    connect(&controller, &GridDataController::columnsChanged, this, &GridFieldChooser::populate);
    connect(&controller, &GridDataController::bandsChanged, this, &GridFieldChooser::populate);
    view.installEventFilter(this);
    populate();
}

void GridFieldChooser::populate()
{
    // Each blocker restores the state it found, so the nested pair in updateChecks() does not wake
    // the lists early.
    const QSignalBlocker columnsQuiet(m_columns);
    const QSignalBlocker bandsQuiet(m_bands);
    const GridDataController& c = m_controller;
    m_columns->clear();
    for (int column = 0; column < c.columnCount(); ++column) {
        if (c.column(column).hiddenKey)
            continue;
        auto* item = new QListWidgetItem(c.column(column).caption, m_columns);
        // Row and column can differ: if column 1 is a hidden key, row 1 stands for column 2. The
        // index is therefore kept with the item.
        item->setData(kIndexRole, column);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }
    m_bands->clear();
    for (int band = 0; band < c.bands().size(); ++band) {
        auto* item = new QListWidgetItem(c.bands()[band].caption, m_bands);
        item->setData(kIndexRole, band);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }
    updateChecks();
}

void GridFieldChooser::updateChecks()
{
    const QSignalBlocker columnsQuiet(m_columns);
    const QSignalBlocker bandsQuiet(m_bands);
    const GridDataController& c = m_controller;
    for (int row = 0; row < m_columns->count(); ++row) {
        QListWidgetItem* item = m_columns->item(row);
        item->setCheckState(c.isColumnShown(item->data(kIndexRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    for (int row = 0; row < m_bands->count(); ++row) {
        QListWidgetItem* item = m_bands->item(row);
        // Grouping columns count here, so a band whose one shown column is grouped stays ticked
        // although the header shows none of it.
        item->setCheckState(shownIn(item->data(kIndexRole).toInt()) > 0 ? Qt::Checked : Qt::Unchecked);
    }
    // The list widgets do not repaint for changes made with their signals blocked.
    m_columns->viewport()->update();
    m_bands->viewport()->update();
}

int GridFieldChooser::shownIn(int band) const
{
    return countShown(band, false);
}

int GridFieldChooser::inHeader(int band) const
{
    return countShown(band, true);
}

// With three shown columns, one of them grouping, the count is 3, or 2 when headerOnly is set. A
// negative band matches every column.
int GridFieldChooser::countShown(int band, bool headerOnly) const
{
    const GridDataController& c = m_controller;
    int shown = 0;
    for (int column = 0; column < c.columnCount(); ++column)
        shown += c.isColumnShown(column) && !(headerOnly && c.isGrouping(column))
                         && (band < 0 || c.column(column).band == band)
                     ? 1
                     : 0;
    return shown;
}

void GridFieldChooser::columnToggled(QListWidgetItem* item)
{
    const int column = item->data(kIndexRole).toInt();
    // The item already has its new tick, but the controller still shows the column, so
    // inHeader(-1) counts it: a count above 1 means another stays behind.
    const bool show = item->checkState() == Qt::Checked;
    // The last column in the header stays; a grouping column is not in it.
    if (show || m_controller.isGrouping(column) || inHeader(-1) > 1)
        m_controller.setColumnVisible(column, show);
    updateChecks();
}

void GridFieldChooser::bandToggled(QListWidgetItem* item)
{
    GridDataController& c = m_controller;
    const int band = item->data(kIndexRole).toInt();
    // Both values are read before the loop, as changing a column may bring updateChecks() in
    // midway, and that ticks the band again while any of its columns still shows.
    const bool show = item->checkState() == Qt::Checked;
    // With five columns in the header, a band holding two of them may go (5 > 2); a band holding
    // all five may not, and updateChecks() puts its tick back.
    if (show || inHeader(-1) > inHeader(band)) {  // the last band in the header stays
        for (int column = 0; column < c.columnCount(); ++column) {
            if (c.column(column).band == band)
                c.setColumnVisible(column, show);
        }
    }
    updateChecks();
}

bool GridFieldChooser::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only watched and still passed on, so the view hides as usual.
    if (watched == &m_view && event->type() == QEvent::Hide)
        close();
    return QWidget::eventFilter(watched, event);
}

void GridFieldChooser::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The cast relies on every page being a list widget; a page of another kind would need its own
    // handling here.
    auto* list = static_cast<QListWidget*>(m_pages->currentWidget());
    // NoUpdate makes the first row current without selecting it, which gives the keyboard a place
    // to start; an empty list is left alone.
    if (list->currentRow() < 0 && list->count() > 0)
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    list->setFocus(Qt::ActiveWindowFocusReason);
    activateWindow();
    emit visibilityChanged(true);
}

void GridFieldChooser::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Closing hides the window before it is deleted, so listeners hear of a close through this
    // signal as well.
    emit visibilityChanged(false);
}
