#pragma once

#include <QAccessibleWidget>

class GridFooter;
class QLabel;

// A cell of a view's footer as a reader meets it: a text reading the
// column, the kind of summary and its value, focusable, and focused while
// the footer has the focus on it.
class GridFooterCellAccessible final : public QAccessibleWidget
{
public:
    GridFooterCellAccessible(QLabel* cell, const GridFooter& footer);

    QAccessible::State state() const override;

private:
    const GridFooter& m_footer;
};
