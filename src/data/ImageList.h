#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <array>

// The image list IL of the data module: the toolbar's and the actions'
// pictures by index. 0 the exit door, 1 the export page, 2 the info diamond.
// Each picture is held at 16 and 32 pixels.
class ImageList final
{
public:
    static constexpr int kCount = 3;
    static constexpr int kSize = 16;

    ImageList();

    int count() const { return kCount; }
    // At 16 pixels, or 32 when `size` is above 16; a null image for an index out of range.
    QImage image(int index, int size = kSize) const;
    // Pixmaps and icons need a GUI application.
    QPixmap pixmap(int index, int size = kSize) const;
    QIcon icon(int index) const;  // both renderings

private:
    std::array<QImage, kCount> m_small;
    std::array<QImage, kCount> m_large;
};
