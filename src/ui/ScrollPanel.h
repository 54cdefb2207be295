#pragma once

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// A panel of text lines that rise from the bottom edge to the top, one pixel
// a tick, and start again from below once the last line has gone. Each line
// is centred on one line of the panel's font; the lowered style draws a
// highlight copy one pixel right and down under the text. A frame is drawn
// whole into an off-screen image and then copied, so a tick never shows a
// half-drawn text. The panel has the colour of the surface it lies on unless
// it fills its background (autoFillBackground) with a colour of its own.
//
// Geometry, in the coordinates of the text area (the panel less a 3-pixel
// margin on each side): with line height d and the counter c, the box of the
// k-th line counted from the first non-empty one has its top at
// (area height - c + k * d). The counter runs 0, 1, ..., scrollRange() and
// then 0 again.
class ScrollPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScrollPanel)

public:
    enum class TextStyle
    {
        Plain,
        Lowered
    };

    static constexpr int kMargin = 3;

    explicit ScrollPanel(QWidget* parent = nullptr);

    void setLines(const QStringList& lines);
    QStringList lines() const { return m_lines; }

    void setTextStyle(TextStyle style);
    TextStyle textStyle() const { return m_style; }
    void setTextColor(const QColor& color);
    QColor textColor() const { return m_textColor; }

    // Whether the timer runs.
    bool isActive() const { return m_timer.isActive(); }
    // A cycled panel starts over after the last line; otherwise it stops.
    void setCycled(bool on) { m_cycled = on; }
    bool isCycled() const { return m_cycled; }
    void setInterval(int ms);
    int interval() const { return m_timer.interval(); }

    QRect textArea() const;
    int lineHeight() const;      // d: the font's ascent + descent + external leading, + 1 when lowered
    int firstLineIndex() const;  // the first line that is not blank; lines().size() when all are
    int scrollRange() const;     // M = area height + d * (lines from the first one)
    int counter() const { return m_counter; }
    // The box of a line (an index into lines(); lines().size() is the closing
    // single-space line) in text-area coordinates. Lines before the first
    // non-blank one are never drawn and have no box.
    QRect lineBox(int line) const;

    // The text area as the current tick draws it.
    QImage frame() const { return m_frame; }

    // One timer tick: moves the text up a pixel, or back below the bottom
    // edge once the counter has reached the scroll range, and redraws.
    void tick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void redraw();
    void renderFrame();

    QStringList m_lines;
    TextStyle m_style = TextStyle::Lowered;
    QColor m_textColor = Qt::black;
    bool m_cycled = true;
    int m_counter = 0;
    QTimer m_timer;
    QImage m_frame;
};
