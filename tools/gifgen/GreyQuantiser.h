#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace gifgen {

// One frame as palette indices, row by row.
struct IndexedFrame
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Shrinks a drawing made `scale` times larger by averaging each scale x scale
// block, then maps every pixel to the nearest opaque grey. A pixel that the
// drawing covers less than half becomes the transparent entry; nothing else
// can, so the shirt stays white on screen. No dithering: the background stays
// clean.
IndexedFrame quantiseToGreys(const QImage& drawing, int scale);

// The frame in its palette colours, transparent entry transparent.
QImage toImage(const IndexedFrame& frame);

}  // namespace gifgen
