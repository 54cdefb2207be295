#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

// The lines of cell text in one font, shaped once and kept: painting a cell
// again (a focus move repaints every row on screen) then only places glyphs.
// Bounded: when full, it starts over, so a long scroll through many distinct
// texts keeps at most kCapacity of them.
class GridShapedTexts final
{
public:
    explicit GridShapedTexts(const QFont& font) : m_font(font) {}
    Q_DISABLE_COPY_MOVE(GridShapedTexts)

    static constexpr int kCapacity = 4096;

    // `text` as one line, shaped in this font.
    const QStaticText& line(const QString& text) const;
    int size() const { return static_cast<int>(m_lines.size()); }

private:
    QFont m_font;
    mutable QHash<QString, QStaticText> m_lines;
};
