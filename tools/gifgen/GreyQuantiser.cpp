/*
 * Turns an enlarged drawing into palette indices by box averaging, and turns indices back into a
 * picture. Coverage alone decides transparency; the grey is then chosen among the opaque entries
 * only.
 */
#include "GreyQuantiser.h"

#include "GreyPalette.h"

#include <cstdlib>

namespace gifgen {
namespace {

// The strict comparison leaves a tie with the darker entry: 107 lies 25 from both 82 and 132 and
// gets index 2. Level 255 gets index 6, as the search stops before the transparent entry.
std::uint8_t nearestOpaqueGrey(int level)
{
    int best = 0;
    for (int i = 1; i < kTransparentIndex; ++i) {
        if (std::abs(kGreyLevels[std::size_t(i)] - level) < std::abs(kGreyLevels[std::size_t(best)] - level))
            best = i;
    }
    return std::uint8_t(best);
}

}  // namespace

IndexedFrame quantiseToGreys(const QImage& drawing, int scale)
{
    // Fixes the layout the QRgb cast below relies on, and weights each sample's colour by its
    // alpha.
    const QImage src = drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    IndexedFrame frame;
    // Integer division drops leftover columns and rows that do not fill a block; scale must be at
    // least 1.
    frame.width = src.width() / scale;
    frame.height = src.height() / scale;
    frame.pixels.assign(std::size_t(frame.width) * std::size_t(frame.height), std::uint8_t(kTransparentIndex));
    const int samples = scale * scale;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            long alpha = 0;
            long grey = 0;  // premultiplied
            for (int sy = 0; sy < scale; ++sy) {
                const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y * scale + sy));
                for (int sx = 0; sx < scale; ++sx) {
                    const QRgb px = row[x * scale + sx];
                    alpha += qAlpha(px);
                    grey += qGray(qRed(px), qGreen(px), qBlue(px));
                }
            }
            // Exactly half coverage stays opaque. Passing this test also means alpha is above zero
            // for the division below.
            if (alpha * 2 < 255L * samples)
                continue;
            // Colour of the covered part only: edges take the shape's grey
            // instead of fading towards white.
            const int level = int((grey * 255 + alpha / 2) / alpha);
            frame.pixels[std::size_t(y) * std::size_t(frame.width) + std::size_t(x)] = nearestOpaqueGrey(level);
        }
    }
    return frame;
}

QImage toImage(const IndexedFrame& frame)
{
    QImage image(frame.width, frame.height, QImage::Format_ARGB32);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const int index = frame.pixels[std::size_t(y) * std::size_t(frame.width) + std::size_t(x)];
            const int v = kGreyLevels[std::size_t(index)];
            image.setPixel(x, y, index == kTransparentIndex ? qRgba(0, 0, 0, 0) : qRgb(v, v, v));
        }
    }
    return image;
}

}  // namespace gifgen
