// gifgen: draws the dancing figure of the About window and writes it as the
// looping GIF the window plays.
//
//   gifgen <out.gif> [--sheet <contact-sheet.png>]
//
// The contact sheet shows the ten frames four times enlarged on the grey of a
// dialog, and at their real size below, for judging the drawing.

#include "DancerPainter.h"
#include "DancerPose.h"
#include "GifWriter.h"
#include "GreyPalette.h"
#include "GreyQuantiser.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kDrawingScale = 8;
constexpr int kDelayHundredths = 10;  // ten frames, one second a step
constexpr int kSheetZoom = 4;
constexpr int kSheetGap = 8;

QImage contactSheet(const std::vector<gifgen::AnimationFrame>& frames)
{
    const int w = gifgen::DancerPainter::kWidth;
    const int h = gifgen::DancerPainter::kHeight;
    const int n = int(frames.size());
    QImage sheet(kSheetGap + n * (w * kSheetZoom + kSheetGap), 3 * kSheetGap + h * kSheetZoom + h,
                 QImage::Format_RGB32);
    sheet.fill(QColor(0xEF, 0xEF, 0xEF));
    QPainter p(&sheet);
    for (int i = 0; i < n; ++i) {
        const QImage frame = gifgen::toImage(frames[std::size_t(i)].image);
        const int x = kSheetGap + i * (w * kSheetZoom + kSheetGap);
        p.drawImage(QRect(x, kSheetGap, w * kSheetZoom, h * kSheetZoom), frame);
        p.drawImage(QPoint(x, 2 * kSheetGap + h * kSheetZoom), frame);
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv)
{
    QString gifPath;
    QString sheetPath;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--sheet") && i + 1 < argc)
            sheetPath = QString::fromLocal8Bit(argv[++i]);
        else if (gifPath.isEmpty() && !arg.startsWith(QLatin1Char('-')))
            gifPath = arg;
        else {
            std::fprintf(stderr, "usage: gifgen <out.gif> [--sheet <contact-sheet.png>]\n");
            return 2;
        }
    }
    if (gifPath.isEmpty()) {
        std::fprintf(stderr, "usage: gifgen <out.gif> [--sheet <contact-sheet.png>]\n");
        return 2;
    }

    const gifgen::DancerPainter painter(kDrawingScale);
    const QList<gifgen::DancerPose> poses = gifgen::jigPoses();
    std::vector<gifgen::AnimationFrame> frames;
    for (qsizetype i = 0; i < poses.size(); ++i) {
        gifgen::AnimationFrame f;
        f.image = gifgen::quantiseToGreys(painter.render(poses[i]), kDrawingScale);
        f.delayHundredths = kDelayHundredths;
        // The last frame stays up until the first one replaces it.
        f.disposal = i + 1 < poses.size() ? 2 : 1;
        frames.push_back(std::move(f));
    }
    // The figure's extent in each frame, for checking that nothing is cut off.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const gifgen::IndexedFrame& image = frames[i].image;
        int left = image.width, top = image.height, right = -1, bottom = -1;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.pixels[std::size_t(y * image.width + x)] == gifgen::kTransparentIndex)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        std::printf("frame %zu: x %d..%d, y %d..%d\n", i, left, right, top, bottom);
    }

    const QString error = gifgen::writeAnimatedGif(gifPath, frames);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "gifgen: %s\n", qPrintable(error));
        return 1;
    }
    if (!sheetPath.isEmpty() && !contactSheet(frames).save(sheetPath)) {
        std::fprintf(stderr, "gifgen: cannot write %s\n", qPrintable(sheetPath));
        return 1;
    }
    return 0;
}
