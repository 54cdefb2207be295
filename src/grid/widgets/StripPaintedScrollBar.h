#pragma once

#include <QScrollBar>
#include <QStyle>

// A scroll bar that looks as the style draws any other, painted cheaper on a
// raster surface.
//
// Its background is filled (autoFillBackground), so it counts as opaque: when
// it appears, changes or goes, the widgets under it are not painted again
// for its area.
//
// It paints in bands across its length, of kBandPixels lines each. Qt 6.4's
// raster engine hands every fill of 96 lines and more (the style's gradients
// along a bar) to a pool of threads and waits for them; for a strip this
// narrow the hand-off costs far more than the fill itself.
class StripPaintedScrollBar final : public QScrollBar
{
public:
    static constexpr int kBandPixels = 90;

    explicit StripPaintedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStyle::SubControl controlAt(const QPoint& pos) const;

    QStyle::SubControl m_pressed = QStyle::SC_None;  // the part a button went down on, until it comes up
};
