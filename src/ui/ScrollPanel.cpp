/*
 * Scrolls text by moving one counter and drawing the whole picture anew from it. The timer and the
 * setters change state and call redraw, which renders an off-screen frame and asks for a repaint;
 * paintEvent then just copies the frame unless the pixel density changed. Whatever can shorten the
 * scroll range (lines, style, font, size) must clamp the counter before redrawing, so that it does
 * not stand past the end.
 */
#include "ScrollPanel.h"

#include "AccessibleFactory.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kDefaultIntervalMs = 50;
const QString kClosingLine = QStringLiteral(" ");

}  // namespace

ScrollPanel::ScrollPanel(QWidget* parent) : QWidget(parent)
{
    AccessibleFactory::install();
    m_timer.setInterval(kDefaultIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ScrollPanel::tick);
    m_timer.start();
    redraw();
}

void ScrollPanel::setLines(const QStringList& lines)
{
    m_lines = lines;
    // A reader gets the text at once, not line by line as it scrolls past.
    QStringList text;
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty())
            text.append(line.trimmed());
    }
    setAccessibleName(text.join(u' '));
    m_counter = std::min(m_counter, scrollRange());
    redraw();
}

void ScrollPanel::setTextStyle(TextStyle style)
{
    m_style = style;
    m_counter = std::min(m_counter, scrollRange());
    redraw();
}

void ScrollPanel::setTextColor(const QColor& color)
{
    m_textColor = color;
    redraw();
}

void ScrollPanel::setInterval(int ms)
{
    m_timer.setInterval(ms);
}

QRect ScrollPanel::textArea() const
{
    return rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

int ScrollPanel::lineHeight() const
{
    const QFontMetrics metrics(font());
    const int lowered = m_style == TextStyle::Lowered ? 1 : 0;
    // Negative leading counts as none, so lines are not pulled together. The lowered style's extra
    // pixel makes room for the highlight copy.
    return metrics.ascent() + metrics.descent() + std::max(0, metrics.leading()) + lowered;
}

int ScrollPanel::firstLineIndex() const
{
    const auto it =
        std::find_if(m_lines.cbegin(), m_lines.cend(), [](const QString& line) { return !line.trimmed().isEmpty(); });
    return int(it - m_lines.cbegin());
}

int ScrollPanel::scrollRange() const
{
    return std::max(0, textArea().height()) + lineHeight() * (int(m_lines.size()) - firstLineIndex());
}

QRect ScrollPanel::lineBox(int line) const
{
    const int first = firstLineIndex();
    if (line < first || line > int(m_lines.size()))
        return {};
    const QRect area = textArea();
    const int d = lineHeight();
    return QRect(0, area.height() - m_counter + (line - first) * d, area.width(), d);
}

void ScrollPanel::tick()
{
    // Without cycling the counter rests at the range while the timer keeps ticking, so switching
    // cycling on later starts over at the next tick.
    if (m_counter < scrollRange())
        ++m_counter;
    else if (m_cycled)
        m_counter = 0;
    redraw();
}

void ScrollPanel::redraw()
{
    renderFrame();
    update(textArea());
}

void ScrollPanel::renderFrame()
{
    const QRect area = textArea();
    if (area.isEmpty()) {
        m_frame = QImage();
        return;
    }
    // Drawn at the device pixel ratio of the screen, so that text stays sharp
    // on a high-density display; the geometry stays in logical pixels.
    const qreal ratio = devicePixelRatioF();
    // An area of 200 by 100 at ratio 1.5 gives an image of 300 by 150 pixels.
    QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new image holds undefined pixels, so even the transparent case must fill it.
    image.fill(autoFillBackground() ? palette().color(backgroundRole()) : QColor(Qt::transparent));

    QPainter painter(&image);
    painter.setFont(font());
    const int d = lineHeight();
    const int first = firstLineIndex();
    const int last = int(m_lines.size());  // the closing single-space line
    const QColor highlight = palette().color(QPalette::Light);
    constexpr int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine;
    for (int line = first; line <= last; ++line) {
        const int top = area.height() - m_counter + (line - first) * d;
        if (top + d <= 0)
            continue;
        // Tops grow with the line number, so the lines after this one lie below the area too.
        if (top >= area.height())
            break;
        const QString& text = line < last ? m_lines[line] : kClosingLine;
        const QRect box(0, top, area.width(), d);
        if (m_style == TextStyle::Lowered) {
            // Drawn first, so that the text covers it.
            painter.setPen(highlight);
            painter.drawText(box.translated(1, 1), flags, text);
        }
        painter.setPen(m_textColor);
        painter.drawText(box, flags, text);
    }
    // The painter must let go of the image before it is moved.
    painter.end();
    m_frame = std::move(image);
}

void ScrollPanel::paintEvent(QPaintEvent*)
{
    // The window may have moved to a screen of another pixel density.
    if (m_frame.devicePixelRatio() != devicePixelRatioF())
        renderFrame();
    if (m_frame.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(textArea().topLeft(), m_frame);
}

void ScrollPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_counter = std::min(m_counter, scrollRange());
    redraw();
}

void ScrollPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        m_counter = std::min(m_counter, scrollRange());
        redraw();
        break;
    case QEvent::PaletteChange: redraw(); break;
    default: break;
    }
}
