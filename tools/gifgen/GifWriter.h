#pragma once

#include "GreyQuantiser.h"

#include <QString>

#include <vector>

namespace gifgen {

struct AnimationFrame
{
    IndexedFrame image;
    int delayHundredths = 10;
    int disposal = 2;  // 1 leave in place, 2 restore to background
};

// Writes a looping GIF89a animation over the grey palette, entry 7
// transparent, every frame covering the whole logical screen. The target is
// replaced only when the whole file has been written. Returns an error
// message, or an empty string on success.
QString writeAnimatedGif(const QString& path, const std::vector<AnimationFrame>& frames);

}  // namespace gifgen
