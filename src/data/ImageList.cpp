/*
 * Draws three pictures at two sizes during construction and serves later requests from those
 * stored images, making pixmaps and icons from them on demand.
 */
#include "ImageList.h"

#include "Pictures.h"

namespace {

using Draw = QImage (*)(int size);
// The position here is the public index, so reordering the entries changes which picture a caller
// gets.
constexpr Draw kPictures[ImageList::kCount] = {Pictures::exitDoor, Pictures::exportPage, Pictures::infoDiamond};

}  // namespace

ImageList::ImageList()
{
    for (int i = 0; i < kCount; ++i) {
        m_small[static_cast<std::size_t>(i)] = kPictures[i](kSize);
        m_large[static_cast<std::size_t>(i)] = kPictures[i](2 * kSize);
    }
}

QImage ImageList::image(int index, int size) const
{
    if (index < 0 || index >= kCount)
        return {};
    const auto i = static_cast<std::size_t>(index);
    // Stored pictures are not rescaled: a request for 24 gets 32 pixels, one for 12 gets 16.
    return size > kSize ? m_large[i] : m_small[i];
}

QPixmap ImageList::pixmap(int index, int size) const
{
    const QImage picture = image(index, size);
    return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
}

QIcon ImageList::icon(int index) const
{
    if (index < 0 || index >= kCount)
        return {};
    QIcon result;
    result.addPixmap(pixmap(index, kSize));
    result.addPixmap(pixmap(index, 2 * kSize));
    return result;
}
