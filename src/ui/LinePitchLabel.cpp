#include "LinePitchLabel.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <functional>

namespace {

using LineVisitor = std::function<void(const QTextLayout&, int lineInLayout, int lineInText)>;

// Lays `text` out paragraph by paragraph, wrapping at word boundaries and,
// for a word wider than the line, anywhere. Returns the number of lines;
// `visit` sees each laid-out line with its index in the whole text.
int layOut(const QString& text, const QFont& font, int width, QPaintDevice* device, const LineVisitor& visit)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(Qt::AlignLeft);

    int total = 0;
    for (const QString& paragraph : text.split(lineBreak)) {
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(std::max(1, width));
        layout.endLayout();
        const int lines = layout.lineCount();
        if (visit) {
            for (int i = 0; i < lines; ++i)
                visit(layout, i, total + i);
        }
        total += std::max(1, lines);  // an empty paragraph is an empty line
    }
    return total;
}

}  // namespace

LinePitchLabel::LinePitchLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void LinePitchLabel::setLinePitch(int pixels)
{
    m_linePitch = std::max(1, pixels);
    update();
}

int LinePitchLabel::lineCount() const
{
    return layOut(text(), font(), contentsRect().width(), const_cast<LinePitchLabel*>(this), {});
}

int LinePitchLabel::lineCount(const QString& text, const QFont& font, int width)
{
    return layOut(text, font, width, nullptr, {});
}

int LinePitchLabel::fitHeightToText()
{
    const QMargins margins = contentsMargins();
    const int height = lineCount() * m_linePitch + margins.top() + margins.bottom();
    resize(width(), height);
    return height;
}

void LinePitchLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    layOut(text(), font(), area.width(), this, [&](const QTextLayout& layout, int lineInLayout, int lineInText) {
        const QTextLine line = layout.lineAt(lineInLayout);
        // Centre the glyphs' height in the line's fixed band.
        const qreal glyphs = line.ascent() + line.descent();
        const qreal top = lineInText * m_linePitch + (m_linePitch - glyphs) / 2.0;
        line.draw(&painter, QPointF(area.left(), area.top() + top - line.y()));
    });
}
