#pragma once

#include "core/GridBandCell.h"
#include "core/GridStyle.h"
#include "view/GridCaptionLayouts.h"

#include <QFont>
#include <QHash>
#include <QHeaderView>

#include <utility>
#include <vector>

// The two header rows of a banded view in one horizontal header: a strip of
// band cells over the column captions. A band cell spans the run of adjacent
// columns, by visual position, that belong to the band (hidden columns do not
// break a run). The header is as high as the highest wrapped caption needs.
// Sorted columns show their direction (▲ ascending, ▼ descending); several
// columns may be sorted at once. A cut-off caption shows whole in a hint. The
// band strip neither sorts nor opens anything; the right edge of a resizable
// band (GridRole::BandResizable) drags the last resizable section under it.
// Band and column captions come from the model (GridRole::Band and
// GridRole::BandCaption beside the display role).
//
// Every column caption has a filter button at its right edge, shown while
// the mouse is over the section and always on a column with a condition,
// whose hint then shows the condition. Its room is kept whether it shows or
// not, so captions wrap the same under the mouse.
class GridHeaderView final : public QHeaderView
{
    Q_OBJECT

public:
    explicit GridHeaderView(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GridHeaderView)

    void setHeaderStyle(const GridStyle& style);
    const GridStyle& headerStyle() const { return m_style; }
    QFont captionFont() const;

    // Heights of the band strip and of the column captions, for the current
    // section sizes.
    int bandStripHeight() const;
    int captionHeight() const;
    // The band cell above a section, in viewport coordinates.
    QRect bandRect(int logicalIndex) const;
    // Every band cell, left to right, in unscrolled coordinates; the cells'
    // columns are the model's sections.
    QList<GridBandCell> bandCells() const;
    // Whether a point of the viewport lies in the band strip.
    bool inBandStrip(const QPoint& pos) const;
    // The band index of a section; -1 without one.
    int bandOf(int logicalIndex) const;
    // The section width that shows its caption on one line, sort arrow included.
    int oneLineCaptionWidth(int logicalIndex) const;
    // Whether the caption of a section, or of its band, does not fit its cell.
    bool captionCut(int logicalIndex) const;
    bool bandCaptionCut(int logicalIndex) const;

    // The keyboard modifiers of the last click on a column caption.
    Qt::KeyboardModifiers clickModifiers() const { return m_clickModifiers; }

    // Room the view keeps above and below its rows (the group-by box, the
    // filter panel, the footer), counted into the size hint so that the view
    // measures its rows' area right; the view places the header below the
    // room's upper part.
    void setReservedHeight(int height);
    int reservedHeight() const { return m_reservedHeight; }
    // The height of the two header rows alone.
    int rowsHeight() const { return bandStripHeight() + captionHeight(); }
    // The caption cell of a section below the band strip, unscrolled; empty
    // for a hidden section.
    QRect captionRect(int section) const;

    // The conditions a column's filter holds, as its button's hint shows
    // them; empty for a column without a condition.
    void setSectionFilterText(int logicalIndex, const QString& conditions);
    QString sectionFilterText(int logicalIndex) const { return m_filterTexts.value(logicalIndex); }
    // The filter button of a section, in viewport coordinates.
    QRect filterButtonRect(int logicalIndex) const;
    // Whether a section's filter button is drawn now.
    bool filterButtonShown(int logicalIndex) const;

    // Asks for a section's menu as a right-click on its caption does: for the
    // keyboard, which reaches the header through the view.
    void requestSectionMenu(int logicalIndex, const QPoint& globalPos)
    {
        emit sectionMenuRequested(logicalIndex, globalPos);
    }

    // Forgets the measured heights: after a change of sizes or captions.
    void invalidateHeights();

    void setModel(QAbstractItemModel* model) override;
    QSize sizeHint() const override;

signals:
    // The captions changed and, with them, the height the header needs.
    void captionHeightsChanged();
    void filterButtonClicked(int logicalIndex);
    // A right-click (or the menu key) on a column caption; never on the band strip.
    void sectionMenuRequested(int logicalIndex, const QPoint& globalPos);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Span
    {
        int firstVisual;
        int lastVisual;
    };
    Span bandSpan(int logicalIndex) const;
    // Every band cell's span, left to right, in one pass over the sections.
    std::vector<Span> bandRuns() const;
    QString caption(int logicalIndex) const;
    QString bandCaption(int logicalIndex) const;
    QRect captionTextRect(const QRect& cell) const;
    QRect bandTextRect(const QRect& cell) const;
    bool textFits(const QString& text, const QRect& rect) const;
    int wrappedHeight(const QString& text, int width) const;
    // The section a drag at `pos` on a resizable band's right edge would
    // resize; -1 when `pos` is not on such an edge.
    int bandEdgeSection(const QPoint& pos) const;

    void paintFilterButton(QPainter* painter, int logicalIndex, const QRect& button) const;
    void setHoverSection(int logicalIndex);

    int measureBandStrip() const;
    int measureCaptions() const;
    // New captions from the model: measured again, and a size change
    // raised only when a strip's height changes.
    void captionsChanged();

    GridStyle m_style;
    bool m_pressInStrip = false;
    int m_bandDragSection = -1;  // the section a band edge drag resizes
    int m_bandDragStartX = 0;
    int m_bandDragStartSize = 0;
    Qt::KeyboardModifiers m_clickModifiers;
    mutable int m_stripHeight = -1;  // -1 until measured
    mutable int m_captionHeight = -1;
    // Wrapped heights by caption and width, in m_heightsFont: a caption
    // that comes back (a band caption that the program changes back and forth)
    // costs no text layout.
    mutable QHash<std::pair<QString, int>, int> m_wrappedHeights;
    mutable QFont m_heightsFont;
    mutable GridCaptionLayouts m_captionLayouts;
    int m_reservedHeight = 0;
    QList<QMetaObject::Connection> m_modelConnections;
    QHash<int, QString> m_filterTexts;
    int m_hoverSection = -1;
    int m_pressedButton = -1;  // the section whose filter button is held down
};
