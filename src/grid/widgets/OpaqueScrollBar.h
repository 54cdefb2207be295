#pragma once

#include <QScrollBar>

// A scroll bar that fills its own background (autoFillBackground), so it
// counts as opaque: when it appears, changes or goes, the widgets under it
// (the scroll area, its frame, the tab page, the splitter, the window) are
// not painted again for its area. It looks as the style draws any other,
// pixel for pixel, painted in bands (BandedScrollBarStyle) so that its long
// fills never wait for the raster engine's thread pool.
class OpaqueScrollBar final : public QScrollBar
{
public:
    explicit OpaqueScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
};
