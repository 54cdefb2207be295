/*
 * Shows a focused grid row's shares beside wider totals, and offers the same figures as tool tips,
 * cell texts, tab-separated text and an image. A tab change runs followPage, which moves the
 * signal connections to the new page's grid; that grid's signals then run refresh. refresh
 * rebuilds m_series, and painting, tool tips and copies read that list without asking the grid
 * again. The chart's geometry is not kept: painting and hit testing each build a
 * ComparisonChartLayout from the same inputs, so a tool tip matches the bar drawn.
 */
#include "ComparisonPanel.h"

#include "ComparisonAccessible.h"
#include "dm.h"
#include "SubjectGrid.h"
#include "view/GridView.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTabWidget>
#include <QToolTip>

namespace {

constexpr int kBands = BandTally::kBands;

// A linear blend in which `share` is the weight of `a`, from 0 to 1. With 0.25, a red of 0.0 over
// a background red of 1.0 gives 0.0 * 0.25 + 1.0 * 0.75 = 0.75. Alpha is not carried over, so the
// result is opaque.
QColor mixed(const QColor& a, const QColor& b, double share)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() * share + b.redF() * (1 - share)),
                            static_cast<float>(a.greenF() * share + b.greenF() * (1 - share)),
                            static_cast<float>(a.blueF() * share + b.blueF() * (1 - share)));
}

}  // namespace

ComparisonPanel::ComparisonPanel(TDataM& tables, QTabWidget& pages, QWidget* parent)
    : QWidget(parent), m_data(tables), m_pages(pages), m_builder(tables)
{
    ComparisonAccessible::install();
    setObjectName(QStringLiteral("pnCompare"));
    setAccessibleName(caption());
    // Qt does not clear the background before painting, so paintEvent has to fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);  // a Tab stop while shown, for its copies
    connect(&m_pages, &QTabWidget::currentChanged, this, &ComparisonPanel::followPage);
    // currentChanged does not fire for the page already current, so the first grid is bound by
    // hand. The panel is not visible yet, so this only marks it stale and showEvent builds the
    // series.
    followPage(m_pages.currentIndex());
}

QString ComparisonPanel::caption()
{
    return QStringLiteral("Порівняння");
}

QString ComparisonPanel::nothingToCompareText()
{
    return QStringLiteral("Немає чого порівнювати: виберіть у дереві область, район чи місто, а в таблиці — рядок.");
}

SubjectGrid* ComparisonPanel::shownGrid() const
{
    return qobject_cast<SubjectGrid*>(m_pages.currentWidget());
}

void ComparisonPanel::followPage(int)
{
    // A grid on another tab lives on, so its connections must go first: otherwise it would still
    // trigger refresh, and coming back to it would connect it twice.
    for (const QMetaObject::Connection& c : std::as_const(m_gridConnections))
        disconnect(c);
    m_gridConnections.clear();
    // Null when there is no current page or it is not a SubjectGrid. The captions then stay as the
    // last grid gave them.
    m_grid = shownGrid();
    if (m_grid) {
        GridView* view = &m_grid->view();
        GridDataController* controller = &view->controller();
        m_gridConnections = {
            connect(view, &GridView::focusedRowChanged, this, &ComparisonPanel::refresh),
            // A new territory or filter, and a new sort order, renumber the rows.
            connect(controller, &GridDataController::rowsReset, this, &ComparisonPanel::refresh),
            connect(controller, &GridDataController::rowsReordered, this, &ComparisonPanel::refresh),
            connect(controller, &GridDataController::bandsChanged, this, &ComparisonPanel::refresh),
        };
        // The order matters: index 0 is the participants' column and band k sits at 1 + k.
        // cellText, toolTipAt and chartLayout count on that offset.
        m_columnCaptions.clear();
        m_columnCaptions.append(controller->column(SubjectGrid::C).caption);
        for (int k = 0; k < kBands; ++k)
            m_columnCaptions.append(controller->column(SubjectGrid::C1Per + k).caption);
    }
    refresh();
}

void ComparisonPanel::refresh()
{
    // False as well while a parent is hidden, so nothing is summed for a panel nobody can see.
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    m_stale = false;
    QList<ComparisonSeries> series;
    // Without a grid the list stays empty and still replaces the old one, so the panel drops its
    // former bars.
    if (m_grid)
        series = m_builder.build(m_pages.currentIndex(), m_grid->view().controller(), m_grid->view().focusedRow());
    m_series = std::move(series);
    update();
    // Also while no reader listens: the table drops the cells it made.
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

void ComparisonPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt marks the widget visible before it sends this event, so refresh gets past its own
    // visibility check.
    if (m_stale)
        refresh();
}

QString ComparisonPanel::columnCaption(int column) const
{
    return m_columnCaptions.value(column);
}

QString ComparisonPanel::cellText(int series, int column) const
{
    // Out-of-range indexes give an empty string. Columns run one ahead of bands: column 3 is band
    // 2.
    if (series < 0 || series >= m_series.size() || column < 0 || column >= kColumns)
        return {};
    const ComparisonSeries& s = m_series[series];
    return column == 0 ? QString::number(s.tally.participants()) : s.shareText(column - 1);
}

QString ComparisonPanel::tabSeparatedText() const
{
    QStringList lines;
    // The empty first cell stands above the series names and keeps each caption over its own
    // column.
    QStringList header{QString()};
    for (int c = 0; c < kColumns; ++c)
        header.append(columnCaption(c));
    lines.append(header.join(QLatin1Char('\t')));
    for (int s = 0; s < m_series.size(); ++s) {
        QStringList cells{m_series[s].name};
        for (int c = 0; c < kColumns; ++c)
            cells.append(cellText(s, c));
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QImage ComparisonPanel::image() const
{
    // Grabbing paints the panel; it changes nothing of it.
    return const_cast<ComparisonPanel*>(this)->grab().toImage();
}

void ComparisonPanel::copyImage() const
{
    QGuiApplication::clipboard()->setImage(image());
}

void ComparisonPanel::copyText() const
{
    QGuiApplication::clipboard()->setText(tabSeparatedText());
}

ComparisonChartLayout ComparisonPanel::chartLayout() const
{
    // Drops the participants' caption, leaving the band captions with band 0 first.
    QStringList bands = m_columnCaptions.mid(1);
    return ComparisonChartLayout(rect(), font(), caption(), m_series, bands);
}

QColor ComparisonPanel::colourOf(ComparisonSeries::Kind kind) const
{
    // The grid's own colours: the focused row's, the headers' text, the grid
    // lines, the focused row's text and the search highlight.
    const TStyleRepository& sr = m_data.SR;
    switch (kind) {
    case ComparisonSeries::Kind::Row: return *sr.sSelect.background;
    case ComparisonSeries::Kind::Territory: return *sr.sHeaderGrid.textColor;
    case ComparisonSeries::Kind::Region: return QColor(0x00, 0x80, 0x80);
    case ComparisonSeries::Kind::Country: return *sr.sSelect.textColor;
    case ComparisonSeries::Kind::SchoolType: return *sr.sIncSearch.textColor;
    }
    // Reached only by a value outside the enum, as each kind returns above.
    return Qt::gray;
}

QString ComparisonPanel::toolTipAt(const QPoint& point) const
{
    const std::optional<std::pair<int, int>> bar = chartLayout().barAt(point);
    if (!bar)
        return {};
    const auto [series, band] = *bar;
    // The three values go in with one arg call, so a "%2" inside a label is not taken for a place
    // marker. The last percent sign has no digit after it and stays as text.
    return QStringLiteral("%1\n%2: %3 %")
        .arg(m_series[series].label(), columnCaption(1 + band), m_series[series].shareText(band));
}

bool ComparisonPanel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        // Off the bars, a tip left from the last bar is taken down. The event counts as handled
        // either way, so QWidget's own tool tip handling does not run.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

void ComparisonPanel::paintEvent(QPaintEvent*)
{
    // Must be declared before the guard below: locals are destroyed in reverse order, so the focus
    // frame is drawn while the painter is still active, after the early returns too.
    QPainter p(this);
    // Last, whichever way the chart ends: the keyboard focus's frame.
    const auto focusFrame = qScopeGuard([&] {
        if (!hasFocus())
            return;
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    });
    const TStyleRepository& sr = m_data.SR;
    const QColor background = *sr.sEven.background;
    const QColor text = palette().color(QPalette::WindowText);
    p.fillRect(rect(), background);
    const ComparisonChartLayout layout = chartLayout();

    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(text);
    p.drawText(layout.captionRect(), Qt::AlignLeft | Qt::AlignVCenter, caption());
    p.setFont(font());
    if (m_series.isEmpty()) {
        p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextWordWrap, nothingToCompareText());
        return;
    }
    for (int s = 0; s < m_series.size(); ++s) {
        p.fillRect(layout.swatchRect(s), colourOf(m_series[s].kind));
        p.drawText(layout.legendTextRect(s), Qt::AlignLeft | Qt::AlignVCenter, m_series[s].label());
    }
    // With no plot the caption and legend still show. The plot and scale values are used only past
    // this point.
    if (!layout.hasPlot())
        return;

    // The scale: a faint line per step, its percentage on the left.
    const QRect plot = layout.plotRect();
    const QColor gridLine(0x00, 0x80, 0x80);
    p.setPen(mixed(gridLine, background, 0.25));
    // Starts at the first step, not at zero, because the base line is drawn separately after the
    // bars. These lines come before the bars so that the bars cover them.
    for (int percent = layout.scaleStep(); percent <= layout.scaleTop(); percent += layout.scaleStep())
        p.drawLine(plot.left(), layout.yOf(percent), plot.right(), layout.yOf(percent));
    p.setPen(text);
    const int fontHeight = p.fontMetrics().height();
    for (int percent = 0; percent <= layout.scaleTop(); percent += layout.scaleStep()) {
        // Centred on its scale line and ending 4 pixels short of the plot's left edge.
        const QRect label(rect().left(), layout.yOf(percent) - fontHeight / 2, plot.left() - 4, fontHeight);
        p.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 %").arg(percent));
    }

    for (int s = 0; s < m_series.size(); ++s) {
        const QColor colour = colourOf(m_series[s].kind);
        for (int k = 0; k < kBands; ++k)
            p.fillRect(layout.barRect(s, k), colour);
    }
    p.setPen(gridLine);
    // QRect::bottom() is one less than top plus height. For a top of 30 and a height of 100 it
    // gives 129, while the base line goes at 130, just under the plot.
    const int base = plot.top() + plot.height();
    p.drawLine(plot.left(), base, plot.right(), base);

    p.setPen(*sr.sHeaderGrid.textColor);
    for (int k = 0; k < kBands; ++k)
        p.drawText(layout.bandCaptionRect(k), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, columnCaption(1 + k));
}

void ComparisonPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyText();
        return;
    }
    const bool menuKey =
        event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        // A key press has no pointer position, so the menu opens at the panel's centre. The
        // handler is called directly and reads only the global position.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, rect().center(), mapToGlobal(rect().center()));
        contextMenuEvent(&menu);
        return;
    }
    // The base class ignores the key, which lets it travel on to the parent widget.
    QWidget::keyPressEvent(event);
}

void ComparisonPanel::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();  // the focus frame
}

void ComparisonPanel::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ComparisonPanel::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* image = menu.addAction(QStringLiteral("Копіювати як зображення"), this, &ComparisonPanel::copyImage);
    QAction* text = menu.addAction(QStringLiteral("Копіювати як текст"), this, &ComparisonPanel::copyText);
    // With no series there is nothing to copy. The state is set once, before exec blocks until the
    // menu closes.
    image->setEnabled(!m_series.isEmpty());
    text->setEnabled(!m_series.isEmpty());
    menu.exec(event->globalPos());
}

QSize ComparisonPanel::sizeHint() const
{
    return QSize(600, 220);
}

QSize ComparisonPanel::minimumSizeHint() const
{
    return QSize(200, 120);
}
