#pragma once

#include "core/GridStyle.h"

#include <QStyledItemDelegate>

// Paints a match of the school search on two lines: the school's name with
// the part the query matched in the search style's colour, and below it,
// smaller and grey, where the school lies. The current match takes the
// select style's colours, as the tree's focused node does.
class SchoolMatchDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit SchoolMatchDelegate(QObject* parent = nullptr);

    void setStyles(const GridStyle& select, const GridStyle& incSearch);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static constexpr int kMargin = 3;

    GridStyle m_select;
    GridStyle m_incSearch;
};
