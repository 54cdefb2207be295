#pragma once

#include "core/GridStyle.h"

#include <QFont>
#include <QHash>
#include <QStaticText>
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
    static constexpr int kCacheCapacity = 1024;

    // A match's two lines laid out for one width: each keystroke lists
    // mostly the matches of the keystroke before, and laying text out costs
    // far more than drawing it.
    struct Lines
    {
        QStaticText before;  // the name up to the mark, the mark, the rest
        QStaticText mark;
        QStaticText after;
        int markX = 0;
        int afterX = 0;
        QStaticText place;
    };
    const Lines& linesFor(const QModelIndex& index, int width, const QFont& font) const;

    GridStyle m_select;
    GridStyle m_incSearch;
    mutable QHash<QString, Lines> m_lines;  // by name, mark, place and width
    mutable QFont m_linesFont;              // the font they are laid out in
};
