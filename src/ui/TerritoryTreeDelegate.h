#pragma once

#include "core/GridStyle.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <memory>
#include <vector>

class GridShapedTexts;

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
    ~TerritoryTreeDelegate() override;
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
    static Lines layoutText(const QString& name, int width, const QFont& font);
    int textWidth(const QModelIndex& index) const;
    // The height of the name's lines in `font`.
    int textHeight(const QModelIndex& index, const QFont& font) const;
    int horizontalMargin() const;
    const GridShapedTexts& shapedFor(const QFont& font) const;
    bool isFocused(const QModelIndex& index) const { return index.isValid() && index == m_focused; }

    QTreeView* m_view;  // the view this paints for; owns this delegate
    GridStyle m_select;
    GridStyle m_incSearch;
    QPersistentModelIndex m_focused;
    int m_matchLength = 0;

    // Names laid out before, by name, width and font: a focus move repaints
    // every row on screen, and the names seldom change. Bounded: when full,
    // it starts over.
    struct LayoutKey
    {
        QString name;
        int width = 0;
        QFont font;
        bool operator==(const LayoutKey& other) const
        {
            return width == other.width && name == other.name && font == other.font;
        }
        friend size_t qHash(const LayoutKey& key, size_t seed = 0) { return qHash(key.name, seed) ^ key.width; }
    };
    static constexpr int kLayoutCapacity = 4096;
    mutable QHash<LayoutKey, Lines> m_laidOut;
    mutable std::vector<std::unique_ptr<GridShapedTexts>> m_shaped;  // one per font in use
};
