#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QRect;

// Header captions laid out once and kept: a header paints the same few
// captions over and over (a band's once for every section under it, the
// whole header again whenever its rows are re-bound), and laying a caption
// out, shaping included, costs more than drawing it.
class GridCaptionLayouts final
{
public:
    // Small header fonts report a line spacing below their height (Tahoma
    // at 8 px: 7 against 8), so wrapped caption lines would touch; captions
    // keep their lines a full height and a pixel apart.
    static int linePitch(const QFont& font);

    // Lays `text` out in lines of at most `width`, one pitch apart; returns
    // how many lines it takes and, in `widest`, the widest line's natural
    // width.
    static int layOut(QTextLayout& layout, int width, Qt::Alignment alignment, int pitch, qreal* widest = nullptr);

    // Draws `text` in the painter's font, wrapped to `rect`'s width and
    // placed in it by `alignment`.
    void draw(QPainter* painter, const QRect& rect, Qt::Alignment alignment, const QString& text);

private:
    struct Laid
    {
        std::shared_ptr<QTextLayout> layout;
        int height = 0;
    };
    static constexpr qsizetype kKept = 256;  // past this many, the kept layouts start again

    QHash<QString, Laid> m_laid;  // by font, width, alignment and text
};
