/*
 * Holds the user's filter with its two switches and passes it on to the controller. Each change
 * sets the members first and then calls apply(), which reads them through isActive(), gives the
 * controller a predicate or takes it away, and emits changed().
 */
#include "pipeline/GridUserFilter.h"

#include "filter/GridFilterMatcher.h"
#include "filter/GridFilterTextForm.h"
#include "pipeline/GridDataController.h"
#include "source/GridCellReader.h"

#include <memory>

GridUserFilter::GridUserFilter(GridDataController& controller, QObject* parent)
    : QObject(parent), m_controller(controller)
{
    // Conditions name columns by index: a new set of columns judges anew.
    connect(&m_controller, &GridDataController::columnsChanged, this, &GridUserFilter::apply);
}

void GridUserFilter::setFilter(GridFilter filter)
{
    m_filter = std::move(filter);
    m_present = true;
    m_enabled = true;
    apply();
}

void GridUserFilter::setColumnFilter(int column, GridFilterNode node)
{
    m_filter.setColumnFilter(column, std::move(node));
    // A node without conditions does not make a filter present, but one already present stays so
    // even when its last condition goes.
    m_present = m_present || !m_filter.isEmpty();
    m_enabled = true;
    apply();
}

void GridUserFilter::clearColumn(int column)
{
    // Without conditions on the column nothing is judged again and changed() is not emitted.
    if (!m_filter.filtersColumn(column))
        return;
    m_filter.clearColumn(column);
    apply();
}

void GridUserFilter::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    apply();
}

void GridUserFilter::remove()
{
    m_filter = GridFilter();
    m_present = false;
    m_enabled = true;
    apply();
}

QString GridUserFilter::text() const
{
    return GridFilterTextForm::forDisplay(m_filter, m_controller.columns(), QLocale());
}

void GridUserFilter::apply()
{
    if (isActive()) {
        // The predicate is a std::function, which may be copied; the copies share one matcher. The
        // matcher reads through its own cell reader, so the source passed to the predicate is not
        // used.
        auto matcher = std::make_shared<const GridFilterMatcher>(
            m_filter, GridCellReader(m_controller.recordSource(), m_controller.collator(), QLocale()));
        m_controller.setUserFilter([matcher](const GridRecordSource&, int record) { return matcher->accepts(record); });
    } else {
        m_controller.setUserFilter({});
    }
    // Emitted last, when the controller already has the new predicate.
    emit changed();
}
