/*
 * Lets the user edit a view's one filter from a drop-down list, a custom dialog, a builder dialog
 * and a panel below the rows. Their edits all go to m_filter, whose changed signal runs
 * filterChanged; that refreshes the panel and the header hints, and reports a new panel height so
 * that the view can lay itself out and call placePanel. The header speaks in sections and the
 * filter in columns, so the model translates between them. The panel and the drop-down are
 * children of the view, made when first needed.
 */
#include "view/GridViewFilters.h"

#include "filter/GridFilterTextForm.h"
#include "filter/GridFilterValue.h"
#include "filter/GridFilterValueList.h"
#include "filterui/GridCustomFilterDialog.h"
#include "filterui/GridFilterBuilderDialog.h"
#include "filterui/GridFilterPanel.h"
#include "paint/GridViewStyles.h"
#include "pipeline/GridDataController.h"
#include "view/GridHeaderView.h"
#include "view/GridModel.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

GridViewFilters::GridViewFilters(QWidget& view, GridDataController& controller, const GridModel& model,
                                 GridHeaderView& header, const GridViewStyles& styles)
    : QObject(&view), m_view(view), m_controller(controller), m_model(model), m_header(header), m_styles(styles),
      m_filter(controller)
{
    connect(&m_filter, &GridUserFilter::changed, this, &GridViewFilters::filterChanged);
    connect(&m_header, &GridHeaderView::filterButtonClicked, this,
            [this](int section) { openDropDown(m_model.columnOfSection(section)); });
    // The hints are stored by section, so a change of the columns has them all written again.
    connect(&m_controller, &GridDataController::columnsChanged, this, &GridViewFilters::updateHeader);
}

// The panel and the drop-down are made on first use: most views never show
// them, and the window builds thirteen views before it first shows.
GridFilterPanel& GridViewFilters::panel() const
{
    if (!m_panel) {
        m_panel = new GridFilterPanel(&m_view);
        m_panel->hide();
        connect(m_panel, &GridFilterPanel::removeRequested, &m_filter, &GridUserFilter::remove);
        connect(m_panel, &GridFilterPanel::enabledToggled, &m_filter, &GridUserFilter::setEnabled);
        connect(m_panel, &GridFilterPanel::customizeRequested, this, &GridViewFilters::openBuilder);
        // A panel made after the filter was set has missed its earlier changes, so it takes the
        // current text and state at once.
        showFilterOnPanel();
    }
    return *m_panel;
}

GridFilterDropDown& GridViewFilters::dropDown() const
{
    if (!m_dropDown) {
        m_dropDown = new GridFilterDropDown(&m_view);
        connect(m_dropDown, &GridFilterDropDown::chosen, this, &GridViewFilters::chosen);
    }
    return *m_dropDown;
}

GridCellReader GridViewFilters::cellReader() const
{
    const GridDataController& c = m_controller;
    return GridCellReader(c.recordSource(), c.collator(), QLocale());
}

QList<QWidget*> GridViewFilters::panelTabStops() const
{
    // Tests the pointer instead of calling panel(), which would make the panel just to answer.
    if (!m_panel)
        return {};
    return {&m_panel->removeButton(), &m_panel->enabledBox(), &m_panel->customizeButton()};
}

int GridViewFilters::panelHeight() const
{
    // With a filter present this makes the panel, since the height comes from its size hint;
    // without one nothing is made.
    return m_filter.isPresent() ? panel().sizeHint().height() : 0;
}

void GridViewFilters::placePanel(const QRect& dataArea)
{
    const int height = panelHeight();
    if (height > 0) {
        panel().setGeometry(dataArea.left(), dataArea.bottom() + 1, dataArea.width(), height);
        panel().show();
    } else if (m_panel) {
        m_panel->hide();
    }
}

QStringList GridViewFilters::columnValues(int column) const
{
    const GridRecordSource& source = m_controller.recordSource();
    return GridFilterValueList::values(cellReader(), column, source.visibleRecords());
}

void GridViewFilters::openDropDown(int column)
{
    const GridDataController& c = m_controller;
    // A header click on a section without a column can arrive here as a negative number, so the
    // range is checked before the column is read.
    if (column < 0 || column >= c.columnCount() || c.column(column).hiddenKey)
        return;
    // The drop-down's chosen signal carries no column; chosen() applies the answer to the one kept
    // here.
    m_dropDownColumn = column;
    GridFilterDropDown& list = dropDown();
    list.setFont(m_styles.even.font.value_or(m_view.font()));  // as the rows read
    list.setValues(columnValues(column));
    // The entry in force: a single "=" or blank test on this column.
    const std::optional<GridFilterNode> own = m_filter.filter().columnFilter(column);
    using Choice = GridFilterDropDown::Choice;
    // The filter can test a column without yielding a filter of that column's own. The list then
    // marks Custom, so that All stands only for a column the filter leaves alone.
    if (!own)
        list.setCurrent(m_filter.filter().filtersColumn(column) ? Choice::Custom : Choice::All);
    else if (own->isCondition() && own->op == GridFilterOperator::Blank)
        list.setCurrent(Choice::Blanks);
    else if (own->isCondition() && own->op == GridFilterOperator::NotBlank)
        list.setCurrent(Choice::NonBlanks);
    else if (own->isCondition() && own->op == GridFilterOperator::Equal)
        list.setCurrent(Choice::Value, GridFilterValue::display(c.column(column), own->op, own->value, QLocale()));
    else
        list.setCurrent(Choice::Custom);

    const int section = m_model.sectionOfColumn(column);
    const QRect caption = m_header.captionRect(section);
    // The left edge comes from the section and the top from the line just below the caption, both
    // in the header viewport's coordinates, which popup needs as global ones.
    const QPoint below(m_header.sectionViewportPosition(section), caption.bottom() + 1);
    list.popup(m_header.viewport()->mapToGlobal(below), caption.width());
}

void GridViewFilters::chosen(GridFilterDropDown::Choice choice, const QString& value)
{
    const int column = m_dropDownColumn;
    using Choice = GridFilterDropDown::Choice;
    switch (choice) {
    case Choice::All: m_filter.clearColumn(column); break;
    case Choice::Custom: openCustomDialog(column); break;
    case Choice::Blanks:
        m_filter.setColumnFilter(column, GridFilterNode::condition(column, GridFilterOperator::Blank));
        break;
    case Choice::NonBlanks:
        m_filter.setColumnFilter(column, GridFilterNode::condition(column, GridFilterOperator::NotBlank));
        break;
    case Choice::Value: {
        const GridColumn& definition = m_controller.column(column);
        // The list holds text as displayed in the current locale, while the condition takes the
        // normalized form; openDropDown turns it back with display() to mark the entry. A text
        // that cannot be normalized leaves the filter unchanged.
        const std::optional<QString> invariant =
            GridFilterValue::normalize(definition, GridFilterOperator::Equal, value, QLocale());
        if (invariant)
            m_filter.setColumnFilter(column, GridFilterNode::condition(column, GridFilterOperator::Equal, *invariant));
        break;
    }
    }
}

void GridViewFilters::openCustomDialog(int column)
{
    const GridDataController& c = m_controller;
    if (column < 0 || column >= c.columnCount())
        return;
    GridCustomFilterDialog dialog(c.column(column), column, columnValues(column),
                                  m_filter.filter().columnFilter(column), QLocale(), &m_view);
    // exec blocks until the dialog closes, and any outcome but Accepted leaves the filter as it
    // was.
    if (dialog.exec() == QDialog::Accepted)
        m_filter.setColumnFilter(column, dialog.result());
}

void GridViewFilters::openBuilder()
{
    GridFilterBuilderDialog builder(
        m_controller.columns(), [this](int column) { return columnValues(column); }, m_filter.filter(), QLocale(),
        &m_view);
    // The filter comes back through this signal and not through exec's result, so it takes effect
    // as soon as the builder emits it, even while the dialog is still open.
    connect(&builder, &GridFilterBuilderDialog::applied, &m_filter, &GridUserFilter::setFilter);
    builder.exec();
}

// Needs m_panel to be made already: panel() calls it right after making one, and filterChanged
// only when one exists.
void GridViewFilters::showFilterOnPanel() const
{
    m_panel->setFilterText(m_filter.filter().isEmpty() ? QString() : m_filter.text());
    m_panel->setFilterEnabled(m_filter.isEnabled());
}

void GridViewFilters::filterChanged()
{
    if (m_panel)
        showFilterOnPanel();
    updateHeader();
    // For the first filter this call makes the panel, which then reads the filter itself. The
    // signal goes out only when the height differs from the last one: going from 0 to 30 emits it,
    // while editing a condition at a steady 30 does not.
    const int height = panelHeight();
    if (height != m_panelHeight) {
        m_panelHeight = height;
        emit panelHeightChanged();
    }
}

// Each filtered column shows its button for good, with its conditions as the hint.
void GridViewFilters::updateHeader()
{
    const GridDataController& c = m_controller;
    GridHeaderView& header = m_header;
    const bool on = m_filter.isActive();
    for (int column = 0; column < c.columnCount(); ++column) {
        const int section = m_model.sectionOfColumn(column);
        if (section < 0)
            continue;
        // Stays empty for a column that is not filtered, or while the filter is not active, and is
        // still passed on, which clears the hint of an earlier filter.
        QString conditions;
        if (on && m_filter.filter().filtersColumn(column)) {
            const std::optional<GridFilterNode> own = m_filter.filter().columnFilter(column);
            // A column without a filter of its own shows the text of the whole filter, since no
            // part of it can be given for that column alone.
            conditions =
                own ? GridFilterTextForm::forDisplay(GridFilter(*own), c.columns(), QLocale()) : m_filter.text();
        }
        header.setSectionFilterText(section, conditions);
    }
}
