/*
 * Draws a horizontal header whose columns may stand under a strip of band cells, with wrapped
 * captions, a sort arrow and a filter button. Bands, captions and sort orders are read from the
 * model through headerData() when needed. Strip and caption heights are measured on demand and
 * cached, with -1 meaning stale; new widths, style or model reset them. Mouse events are tried
 * against the filter button and the band strip first, and what neither claims goes on to
 * QHeaderView for sorting and resizing.
 */
#include "view/GridHeaderView.h"

#include "core/GridRole.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 3;        // between a caption and its cell's edges
constexpr int kArrowWidth = 8;    // room kept right of every caption for the sort arrow
constexpr int kFilterWidth = 10;  // and, right of it, for the filter button
constexpr int kReserved = kArrowWidth + kFilterWidth;
constexpr int kEdgeGrip = 3;  // how near a band's right edge a press grips it
}  // namespace

// Captions wrap to their section's width, so a resized section or a new section count can change
// both heights.
GridHeaderView::GridHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(false);
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);  // the sort state is the model's, drawn per section
    setStretchLastSection(false);
    setMinimumSectionSize(1);
    setDefaultAlignment(Qt::AlignCenter);
    // Moves without a pressed button are needed for the hovered filter button and the cursor at a
    // band's edge.
    setMouseTracking(true);
    connect(this, &QHeaderView::sectionResized, this, &GridHeaderView::invalidateHeights);
    connect(this, &QHeaderView::sectionCountChanged, this, &GridHeaderView::invalidateHeights);
}

void GridHeaderView::setModel(QAbstractItemModel* newModel)
{
    // Connections to the old model are cut first, or its caption changes would still have this
    // header measured again.
    for (const auto& c : m_modelConnections)
        disconnect(c);
    m_modelConnections.clear();
    QHeaderView::setModel(newModel);
    if (newModel) {
        m_modelConnections.append(
            connect(newModel, &QAbstractItemModel::headerDataChanged, this, &GridHeaderView::captionsChanged));
    }
    invalidateHeights();
}

void GridHeaderView::invalidateHeights()
{
    // Measuring waits until a height is asked for, so a run of resizes does not measure after each
    // one.
    m_stripHeight = -1;
    m_captionHeight = -1;
    updateGeometry();
}

void GridHeaderView::captionsChanged()
{
    const int strip = m_stripHeight;
    const int captions = m_captionHeight;
    m_stripHeight = -1;
    m_captionHeight = -1;
    // Both heights are measured afresh and compared with the old ones, so a new caption that takes
    // no more lines does not disturb the layout. A height that was stale before cannot be compared
    // and counts as changed. When the strip already differs, the caption height stays at -1 until
    // it is next asked for.
    if (strip < 0 || captions < 0 || bandStripHeight() != strip || captionHeight() != captions) {
        updateGeometry();
        emit captionHeightsChanged();
    }
}

void GridHeaderView::setHeaderStyle(const GridStyle& style)
{
    m_style = style;
    invalidateHeights();
    viewport()->update();
}

QFont GridHeaderView::captionFont() const
{
    return m_style.font.value_or(font());
}

QString GridHeaderView::caption(int logicalIndex) const
{
    return model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
}

QString GridHeaderView::bandCaption(int logicalIndex) const
{
    return model() ? model()->headerData(logicalIndex, orientation(), GridRole::BandCaption).toString() : QString();
}

int GridHeaderView::bandOf(int logicalIndex) const
{
    if (!model())
        return -1;
    const QVariant band = model()->headerData(logicalIndex, orientation(), GridRole::Band);
    // -1 stands for "no band", so band numbers from the model have to be 0 or more.
    return band.isValid() ? band.toInt() : -1;
}

// Walks outwards from the section while its neighbours have the same band. For visual positions
// with bands 1, 1, 2 (hidden), 1, 2, starting at position 1 gives 0 to 3. A section without a band
// spans just itself, and one the header does not know gives -1 to -1.
GridHeaderView::Span GridHeaderView::bandSpan(int logicalIndex) const
{
    const int band = bandOf(logicalIndex);
    const int visual = visualIndex(logicalIndex);
    Span span{visual, visual};
    if (band < 0 || visual < 0)
        return span;
    // Spans run over visual positions; hidden sections neither end nor join one.
    auto sameBand = [&](int v) { return bandOf(this->logicalIndex(v)) == band; };
    for (int v = visual - 1; v >= 0; --v) {
        if (isSectionHidden(this->logicalIndex(v)))
            continue;
        if (!sameBand(v))
            break;
        span.firstVisual = v;
    }
    for (int v = visual + 1; v < count(); ++v) {
        if (isSectionHidden(this->logicalIndex(v)))
            continue;
        if (!sameBand(v))
            break;
        span.lastVisual = v;
    }
    return span;
}

// In viewport coordinates, so it moves with scrolling. A section without a band gets a rectangle
// of its own width, which paintSection() uses for the blank cell above it.
QRect GridHeaderView::bandRect(int logicalIndex) const
{
    const Span span = bandSpan(logicalIndex);
    if (span.firstVisual < 0)
        return {};
    const int first = this->logicalIndex(span.firstVisual);
    const int last = this->logicalIndex(span.lastVisual);
    const int left = sectionViewportPosition(first);
    const int right = sectionViewportPosition(last) + sectionSize(last);
    return QRect(left, 0, right - left, bandStripHeight());
}

std::vector<GridHeaderView::Span> GridHeaderView::bandRuns() const
{
    // Runs of shown sections of one band; hidden sections neither end nor join one.
    std::vector<Span> runs;
    int runBand = -1;
    for (int v = 0; v < count(); ++v) {
        const int logical = logicalIndex(v);
        if (isSectionHidden(logical))
            continue;
        const int band = bandOf(logical);
        if (band >= 0 && band == runBand) {
            runs.back().lastVisual = v;
            continue;
        }
        // A section without a band sets this to -1 and so ends the run. Bands 1, 1, none, 1 give
        // two runs, 0 to 1 and 3 to 3.
        runBand = band;
        if (band >= 0)
            runs.push_back({v, v});
    }
    return runs;
}

QList<GridBandCell> GridHeaderView::bandCells() const
{
    QList<GridBandCell> cells;
    for (const Span& span : bandRuns()) {
        const int logical = logicalIndex(span.firstVisual);
        GridBandCell cell;
        cell.band = bandOf(logical);
        cell.caption = bandCaption(logical);
        for (int w = span.firstVisual; w <= span.lastVisual; ++w) {
            if (!isSectionHidden(logicalIndex(w)))
                cell.columns.append(logicalIndex(w));
        }
        const int last = logicalIndex(span.lastVisual);
        // sectionPosition() leaves the scroll offset out, so unlike bandRect() these rectangles do
        // not move with scrolling.
        const int left = sectionPosition(logical);
        cell.rect = QRect(left, 0, sectionPosition(last) + sectionSize(last) - left, bandStripHeight());
        cells.append(cell);
    }
    return cells;
}

int GridHeaderView::bandEdgeSection(const QPoint& pos) const
{
    if (!model() || !inBandStrip(pos))
        return -1;
    // A press just right of an edge lies over the next section, so both sides are tried. If a band
    // ends at 199, its edge is 200; a press at 202 probes 199, finds the band, and grips since 202
    // is 2 from the edge.
    for (const int probe : {pos.x() - kEdgeGrip, pos.x() + kEdgeGrip}) {
        const int logical = logicalIndexAt(probe);
        if (logical < 0 || !model()->headerData(logical, orientation(), GridRole::BandResizable).toBool())
            continue;
        const QRect band = bandRect(logical);
        if (std::abs(pos.x() - (band.right() + 1)) > kEdgeGrip)
            continue;
        // The last resizable section under the band.
        const Span span = bandSpan(logical);
        // Searches from the right, so a fixed or hidden last section passes the resize on to the
        // nearest one that can take it.
        for (int v = span.lastVisual; v >= span.firstVisual; --v) {
            const int section = logicalIndex(v);
            if (!isSectionHidden(section) && sectionResizeMode(section) == QHeaderView::Interactive)
                return section;
        }
    }
    return -1;
}

int GridHeaderView::wrappedHeight(const QString& text, int width) const
{
    constexpr qsizetype kRemembered = 1024;  // beyond it, what a session of column drags leaves
    const QFont font = captionFont();
    // The cache key holds text and width but not the font, so a new font has to empty it. The size
    // limit empties it too, since each width passed in a drag leaves an entry.
    if (font != m_heightsFont || m_wrappedHeights.size() >= kRemembered) {
        m_wrappedHeights.clear();
        m_heightsFont = font;
    }
    const std::pair<QString, int> key(text, width);
    if (const auto known = m_wrappedHeights.constFind(key); known != m_wrappedHeights.cend())
        return *known;
    // An empty text still takes one line, so a column without a caption keeps its height.
    int height = QFontMetrics(font).height();
    if (!text.isEmpty()) {
        QTextLayout layout(text, font);
        // layOut() gives the number of lines, which the pitch turns into a height.
        height = GridCaptionLayouts::layOut(layout, width, Qt::AlignCenter, GridCaptionLayouts::linePitch(font))
                 * GridCaptionLayouts::linePitch(font);
    }
    m_wrappedHeights.insert(key, height);
    return height;
}

int GridHeaderView::bandStripHeight() const
{
    if (m_stripHeight < 0)
        m_stripHeight = measureBandStrip();
    return m_stripHeight;
}

int GridHeaderView::captionHeight() const
{
    if (m_captionHeight < 0)
        m_captionHeight = measureCaptions();
    return m_captionHeight;
}

int GridHeaderView::measureBandStrip() const
{
    if (!model())
        return 0;
    // Without bands the strip is 0 high, and painting and hit tests then treat the header as
    // captions alone.
    const std::vector<Span> runs = bandRuns();
    int strip = 0;
    for (const Span& span : runs) {
        const int logical = logicalIndex(span.firstVisual);
        const int last = logicalIndex(span.lastVisual);
        // The text width has to match bandTextRect(): a band 120 wide leaves 114. Otherwise the
        // measured lines would differ from the drawn ones.
        const int width = sectionPosition(last) + sectionSize(last) - sectionPosition(logical) - 2 * kMargin;
        strip = std::max(strip, wrappedHeight(bandCaption(logical), width));
    }
    return runs.empty() ? 0 : strip + 2 * kMargin;
}

int GridHeaderView::measureCaptions() const
{
    // Starting from one line keeps the caption row from collapsing when no section is shown.
    int height = QFontMetrics(captionFont()).height();
    for (int logical = 0; logical < count(); ++logical) {
        if (isSectionHidden(logical))
            continue;
        // The same room captionTextRect() leaves: a section 80 wide has 80 - 6 - 18 = 56 for its
        // caption. The tallest caption shown sets the height for all.
        height = std::max(height, wrappedHeight(caption(logical), sectionSize(logical) - 2 * kMargin - kReserved));
    }
    return height + 2 * kMargin;
}

void GridHeaderView::setReservedHeight(int height)
{
    m_reservedHeight = std::max(height, 0);
}

QSize GridHeaderView::sizeHint() const
{
    return QSize(length(), rowsHeight() + m_reservedHeight);
}

QSize GridHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    // The width stays as it is; just the height follows from the contents. oneLineCaptionWidth()
    // is the one to ask for a width.
    const int width = sectionSize(logicalIndex);
    return QSize(width, bandStripHeight() + wrappedHeight(caption(logicalIndex), width - 2 * kMargin - kReserved)
                            + 2 * kMargin);
}

int GridHeaderView::oneLineCaptionWidth(int logicalIndex) const
{
    const QFontMetricsF fm(captionFont());
    // Rounded up, so a fraction of a pixel does not push the last word onto a second line: a text
    // 50.2 wide gives 51 + 6 + 18 = 75.
    return static_cast<int>(std::ceil(fm.horizontalAdvance(caption(logicalIndex)))) + 2 * kMargin + kReserved;
}

QRect GridHeaderView::captionTextRect(const QRect& cell) const
{
    // The right side also keeps kReserved free, whether or not an arrow or button shows, so
    // captions do not wrap anew when one appears.
    return cell.adjusted(kMargin, kMargin, -kMargin - kReserved, -kMargin);
}

QRect GridHeaderView::bandTextRect(const QRect& cell) const
{
    return cell.adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

bool GridHeaderView::textFits(const QString& text, const QRect& rect) const
{
    const QFont font = captionFont();
    QTextLayout layout(text, font);
    qreal widest = 0;
    const int lines =
        GridCaptionLayouts::layOut(layout, rect.width(), Qt::AlignCenter, GridCaptionLayouts::linePitch(font), &widest);
    // Both directions count: a long word can be wider than the cell even where the lines fit its
    // height.
    return widest <= rect.width() && lines * GridCaptionLayouts::linePitch(font) <= rect.height();
}

bool GridHeaderView::captionCut(int logicalIndex) const
{
    const int strip = bandStripHeight();
    const QRect cell(sectionViewportPosition(logicalIndex), strip, sectionSize(logicalIndex), height() - strip);
    return !textFits(caption(logicalIndex), captionTextRect(cell));
}

bool GridHeaderView::bandCaptionCut(int logicalIndex) const
{
    const QRect cell = bandRect(logicalIndex);
    // Without a strip the rectangle is 0 high and not valid, so nothing counts as cut.
    return cell.isValid() && !textFits(bandCaption(logicalIndex), bandTextRect(cell));
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid() || !model())
        return;
    const int strip = bandStripHeight();
    const QColor textColor = m_style.textColor.value_or(palette().color(QPalette::ButtonText));
    painter->save();
    // The band cell below is drawn at full width and would otherwise paint over the neighbouring
    // sections.
    painter->setClipRect(rect);
    painter->setFont(captionFont());

    // The band cell is drawn whole from every section under it, each clipped
    // to its own part, so any part can be repainted alone.
    if (strip > 0) {
        QStyleOptionHeader band;
        initStyleOption(&band);
        // bandRect() starts at y = 0, so it is moved to the top of the rectangle being painted.
        band.rect = bandRect(logicalIndex).translated(0, rect.top());
        band.position = QStyleOptionHeader::Middle;
        // The style draws just the cell; the caption follows separately because it has to wrap
        // with the layout used for measuring.
        band.text.clear();
        style()->drawControl(QStyle::CE_HeaderSection, &band, painter, this);
        if (m_style.background)
            painter->fillRect(band.rect.adjusted(1, 1, -1, -1), *m_style.background);
        painter->setPen(textColor);
        m_captionLayouts.draw(painter, bandTextRect(band.rect), Qt::AlignCenter, bandCaption(logicalIndex));
    }

    QStyleOptionHeader leaf;
    initStyleOptionForIndex(&leaf, logicalIndex);
    leaf.rect = QRect(rect.left(), rect.top() + strip, rect.width(), rect.height() - strip);
    leaf.text.clear();
    // Cleared so that the style draws no arrow of its own; the model's sort order places one
    // further down.
    leaf.sortIndicator = QStyleOptionHeader::None;
    style()->drawControl(QStyle::CE_HeaderSection, &leaf, painter, this);
    if (m_style.background)
        painter->fillRect(leaf.rect.adjusted(1, 1, -1, -1), *m_style.background);
    const auto alignment =
        Qt::Alignment::fromInt(model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole).toInt());
    painter->setPen(textColor);
    // A model that gives no alignment yields 0, and the header's default, centred, applies.
    m_captionLayouts.draw(painter, captionTextRect(leaf.rect), alignment ? alignment : defaultAlignment(),
                          caption(logicalIndex));

    const QVariant order = model()->headerData(logicalIndex, orientation(), GridRole::SortOrder);
    if (order.isValid()) {
        QStyleOptionHeader arrow = leaf;
        // Ascending points up.
        arrow.sortIndicator =
            order.toInt() == Qt::AscendingOrder ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
        // The arrow takes the left part of the reserved room. In a section from 0 to 79 the
        // caption ends at 58, the arrow has 59 to 66 and the filter button 68 to 77.
        arrow.rect = QRect(leaf.rect.right() - kMargin - kReserved + 1, leaf.rect.center().y() - kArrowWidth / 2,
                           kArrowWidth, kArrowWidth);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
    }
    if (filterButtonShown(logicalIndex))
        paintFilterButton(painter, logicalIndex, filterButtonRect(logicalIndex).translated(0, rect.top()));
    painter->restore();
}

void GridHeaderView::setSectionFilterText(int logicalIndex, const QString& conditions)
{
    if (sectionFilterText(logicalIndex) == conditions)
        return;
    // Empty texts are removed rather than stored, since contains() is what tells a filtered column
    // from an unfiltered one.
    if (conditions.isEmpty())
        m_filterTexts.remove(logicalIndex);
    else
        m_filterTexts.insert(logicalIndex, conditions);
    updateSection(logicalIndex);
}

QRect GridHeaderView::filterButtonRect(int logicalIndex) const
{
    const int strip = bandStripHeight();
    const int cellHeight = height() - strip;
    // At most 12 high, less in a low cell, and at least 1. With a header of 50 and a strip of 20
    // the cell is 30 high, so the button is 12 high and starts at 20 + 9 = 29.
    const int buttonHeight = std::min(12, std::max(cellHeight - 2, 1));
    const int left = sectionViewportPosition(logicalIndex) + sectionSize(logicalIndex) - kMargin - kFilterWidth + 1;
    return QRect(left, strip + (cellHeight - buttonHeight) / 2, kFilterWidth, buttonHeight);
}

bool GridHeaderView::filterButtonShown(int logicalIndex) const
{
    // A button shows while its column is filtered, hovered or has its button held down. The last
    // case keeps it drawn when the pointer slides off during a press.
    return m_filterTexts.contains(logicalIndex) || m_hoverSection == logicalIndex || m_pressedButton == logicalIndex;
}

// A funnel: hollow while the column has no condition, filled while it has.
void GridHeaderView::paintFilterButton(QPainter* painter, int logicalIndex, const QRect& button) const
{
    const bool filtered = m_filterTexts.contains(logicalIndex);
    const QColor ink = m_style.textColor.value_or(palette().color(QPalette::ButtonText));
    painter->save();
    painter->setClipRect(button);
    if (m_pressedButton == logicalIndex)
        painter->fillRect(button, palette().color(QPalette::Mid));
    // A 10 by 12 button leaves 7 by 7 for the funnel, with its neck 3.15 below the top. The half
    // pixels put the thin outline on pixel centres.
    const QRectF r = QRectF(button).adjusted(1.5, 2.5, -1.5, -2.5);
    const qreal mid = r.center().x();
    const qreal neck = r.top() + r.height() * 0.45;
    const QPolygonF funnel{QPointF(r.left(), r.top()),   QPointF(r.right(), r.top()),      QPointF(mid + 1, neck),
                           QPointF(mid + 1, r.bottom()), QPointF(mid - 1, r.bottom() - 1), QPointF(mid - 1, neck)};
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(filtered ? ink : palette().color(QPalette::Dark), 1));
    painter->setBrush(filtered ? QBrush(ink) : Qt::NoBrush);
    painter->drawPolygon(funnel);
    painter->restore();
}

void GridHeaderView::setHoverSection(int logicalIndex)
{
    if (logicalIndex == m_hoverSection)
        return;
    const int old = m_hoverSection;
    m_hoverSection = logicalIndex;
    // The section left behind is repainted too, or its button would stay on screen.
    if (old >= 0)
        updateSection(old);
    if (logicalIndex >= 0)
        updateSection(logicalIndex);
}

bool GridHeaderView::inBandStrip(const QPoint& pos) const
{
    return pos.y() < bandStripHeight();
}

bool GridHeaderView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int logical = logicalIndexAt(help->pos());
        QString text;
        // The button is tested before the caption. Over an unfiltered column the text stays empty,
        // which hides any tip still open.
        if (logical >= 0 && filterButtonRect(logical).contains(help->pos())) {
            text = sectionFilterText(logical);
        } else if (logical >= 0) {
            if (inBandStrip(help->pos()))
                text = bandCaptionCut(logical) ? bandCaption(logical) : QString();
            else
                text = captionCut(logical) ? caption(logical) : QString();
        }
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // Handled here in all cases, so the base class does not show a tip of its own.
        return true;
    }
    // No move event follows once the pointer is outside, so the hovered button is cleared here.
    // The event still goes on to the base class.
    if (event->type() == QEvent::Leave)
        setHoverSection(-1);
    return QHeaderView::viewportEvent(event);
}

// The band strip does not sort; a band follows its columns, and a resizable
// band's right edge sizes its resizable column.
void GridHeaderView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int section = logicalIndexAt(pos);
    if (event->button() == Qt::LeftButton && section >= 0 && filterButtonRect(section).contains(pos)) {
        m_pressedButton = section;  // the button opens the filter list; it never sorts
        updateSection(section);
        event->accept();
        return;
    }
    // Kept until the release, so a drag begun in the strip remains a band drag when the pointer
    // leaves it. The base class does not see such a press and so starts neither a sort nor a
    // resize.
    m_pressInStrip = inBandStrip(pos);
    if (m_pressInStrip) {
        m_bandDragSection = event->button() == Qt::LeftButton ? bandEdgeSection(pos) : -1;
        // Start position and start width are both remembered, so each move works out the width
        // from the press instead of adding up steps.
        m_bandDragStartX = pos.x();
        m_bandDragStartSize = m_bandDragSection >= 0 ? sectionSize(m_bandDragSection) : 0;
        event->accept();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void GridHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    setHoverSection(inBandStrip(pos) ? -1 : logicalIndexAt(pos));
    // While the filter button is held, moves are kept from the base class, which has not seen the
    // press.
    if (m_pressedButton >= 0) {
        event->accept();
        return;
    }
    if (m_pressInStrip && m_bandDragSection >= 0) {
        // A width of 100 gripped at x = 300 becomes 130 at x = 330. At x = 150 the sum is -50, and
        // the minimum section size applies instead.
        resizeSection(m_bandDragSection,
                      std::max(minimumSectionSize(), m_bandDragStartSize + pos.x() - m_bandDragStartX));
        event->accept();
        return;
    }
    // A move with a button held that began in the caption row goes on to the base class even over
    // the strip, so its own resize drag is not interrupted.
    if (m_pressInStrip || (event->buttons() == Qt::NoButton && inBandStrip(pos))) {
        if (bandEdgeSection(pos) >= 0)
            viewport()->setCursor(Qt::SplitHCursor);
        else
            viewport()->unsetCursor();
        event->accept();
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

void GridHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressedButton >= 0) {
        const int section = m_pressedButton;
        // Cleared before the signal, so a slot that opens a list finds the button already
        // released. Letting go outside the button repaints it but asks for nothing.
        m_pressedButton = -1;
        updateSection(section);
        event->accept();
        if (filterButtonRect(section).contains(event->position().toPoint()))
            emit filterButtonClicked(section);
        return;
    }
    if (m_pressInStrip) {
        m_pressInStrip = false;
        m_bandDragSection = -1;
        event->accept();
        return;
    }
    // Stored before the base class handles the release, because that is where it reports a section
    // as clicked, and the signal does not carry the modifiers.
    m_clickModifiers = event->modifiers();
    QHeaderView::mouseReleaseEvent(event);
}

void GridHeaderView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int section = logicalIndexAt(pos);
    // Qt sends the second press of a quick pair as a double click. Over the strip or a filter
    // button it must not reach the base class, which would take it as meant for the section.
    if (inBandStrip(pos) || (section >= 0 && filterButtonRect(section).contains(pos))) {
        event->accept();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(event);
}

void GridHeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted up front, so a request over the strip or beside the sections also ends here instead
    // of going on to the parent.
    event->accept();
    const QPoint pos = event->pos();
    if (inBandStrip(pos))
        return;
    const int logical = logicalIndexAt(pos);
    if (logical >= 0)
        emit sectionMenuRequested(logical, event->globalPos());
}

QRect GridHeaderView::captionRect(int section) const
{
    if (section < 0 || section >= count() || isSectionHidden(section))
        return {};
    // Like bandCells(), this leaves out the scroll offset. The height is the measured caption row,
    // without the height set by setReservedHeight().
    return QRect(sectionPosition(section), bandStripHeight(), sectionSize(section), captionHeight());
}
