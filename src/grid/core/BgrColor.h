#pragma once

#include <QColor>

// Colours stored as the number 0x00BBGGRR: red in the lowest byte, then
// green, then blue; the top byte is not part of the colour.
namespace BgrColor {

constexpr QRgb fromBgr(quint32 bgr)
{
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

constexpr quint32 toBgr(QRgb rgb)
{
    return quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
}

}  // namespace BgrColor
