#pragma once

#include "GridStyle.h"

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QTreeView;

// Paints a territory name: wrapped to at most two lines (what does not fit is
// cut with an ellipsis and shown whole in a hint), the focused node in the
// select style whether the tree is active or not, and the beginning of its
// name that the incremental search matched in the search style's colour.
class TerritoryTreeDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kMaxLines = 2;

    explicit TerritoryTreeDelegate(QTreeView* view);
    Q_DISABLE_COPY_MOVE(TerritoryTreeDelegate)

    void setStyles(const GridStyle& select, const GridStyle& incSearch);
    // The focused index and how many characters of its name the search matched.
    void setFocus(const QModelIndex& focused, int matchLength);

    // The name as laid out in the view's current width: one text a line.
    struct Lines
    {
        QStringList lines;
        bool cut = false;
    };
    Lines layoutName(const QModelIndex& index, const QFont& font) const;
    QFont fontFor(const QModelIndex& index, const QFont& viewFont) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    int textWidth(const QModelIndex& index) const;
    // The height of the name's lines in `font`.
    int textHeight(const QModelIndex& index, const QFont& font) const;
    int horizontalMargin() const;
    bool isFocused(const QModelIndex& index) const { return index.isValid() && index == m_focused; }

    QTreeView* m_view;  // the view this paints for; owns this delegate
    GridStyle m_select;
    GridStyle m_incSearch;
    QPersistentModelIndex m_focused;
    int m_matchLength = 0;
};
