/*
 * Translates the fonts, colours and alignments the grid draws with into workbook cell formats.
 * Headers, cells and background all start from base, which sets font, alignment, wrapping and
 * fill, and differ only in their borders. The desktop colours and the screen resolution are fixed
 * at construction, the latter for fonts sized in pixels.
 */
#include "export/GridCellFormats.h"

#include <QtMath>

#include <algorithm>

namespace {

// The grid's texts are Ukrainian: a reader that picks a face by the font's
// character set must pick one with Cyrillic letters.
constexpr quint8 kCyrillicCharSet = 204;

XlsHorizontalAlignment horizontal(Qt::Alignment alignment)
{
    // Right is tested before centre, and whatever is neither, justified text included, becomes
    // left.
    if (alignment & Qt::AlignRight)
        return XlsHorizontalAlignment::Right;
    if (alignment & Qt::AlignHCenter)
        return XlsHorizontalAlignment::Centre;
    return XlsHorizontalAlignment::Left;
}

}  // namespace

// A resolution below 1 is raised to 1, because font() divides by it.
GridCellFormats::GridCellFormats(const GridDesktopColors& desktop, int dotsPerInch)
    : m_desktop(desktop), m_dotsPerInch(std::max(dotsPerInch, 1))
{}

// Alpha is dropped, so colours that differ only in transparency compare equal in the tests for
// black and for the window colour.
XlsRgb GridCellFormats::rgb(const QColor& color)
{
    const QColor c = color.toRgb();
    return {static_cast<quint8>(c.red()), static_cast<quint8>(c.green()), static_cast<quint8>(c.blue())};
}

XlsFont GridCellFormats::font(const QFont& font, const QColor& text) const
{
    XlsFont f;
    f.name = font.family();
    // Whole points: a font given in pixels has the points of this screen.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / m_dotsPerInch;
    f.heightTwips = static_cast<quint16>(std::clamp(qRound(points), 1, 409) * 20);
    f.bold = font.weight() >= QFont::Bold;
    f.italic = font.italic();
    f.underline = font.underline();
    f.strikeOut = font.strikeOut();
    f.charSet = kCyrillicCharSet;
    if (text.isValid() && rgb(text) != XlsRgb{0, 0, 0})
        f.color = rgb(text);
    return f;
}

XlsCellFormat GridCellFormats::base(const Look& look) const
{
    XlsCellFormat format;
    format.font = font(look.font, look.text);
    format.alignment = horizontal(look.alignment);
    format.wrap = true;
    if (look.background.isValid() && rgb(look.background) != rgb(m_desktop.window))
        format.fill = rgb(look.background);
    return format;
}

XlsCellFormat GridCellFormats::header(const Look& look) const
{
    XlsCellFormat format = base(look);
    format.setBorders(rgb(m_desktop.buttonShadow));
    return format;
}

XlsCellFormat GridCellFormats::cell(const Look& look, const QColor& gridLines) const
{
    XlsCellFormat format = base(look);
    // An invalid line colour stands for a grid without lines, and the cell then gets no borders.
    if (gridLines.isValid())
        format.setBorders(rgb(gridLines));
    return format;
}

XlsCellFormat GridCellFormats::background(const Look& look) const
{
    return base(look);
}
