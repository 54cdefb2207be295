#include "GifAnimator.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace {

// The stored delay of every frame of a GIF, in hundredths of a second, in
// frame order; nothing when the bytes are not a well-formed GIF. The image
// reader cannot be used for this: it replaces a stored 0 by a default of its
// own, while a frame of 0 must last the shortest time this control allows.
std::optional<std::vector<int>> gifStoredDelays(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    const auto have = [&](qsizetype n) { return pos + n <= size; };
    const auto skipSubBlocks = [&]() {
        while (have(1)) {
            const int length = data[pos++];
            if (length == 0)
                return true;
            if (!have(length))
                return false;
            pos += length;
        }
        return false;
    };
    const auto colourTableSize = [](unsigned char packed) {
        return (packed & 0x80) ? qsizetype(3) << ((packed & 0x07) + 1) : qsizetype(0);
    };

    if (!have(13) || (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a")))
        return std::nullopt;
    pos = 13 + colourTableSize(data[10]);
    std::vector<int> delays;
    int pendingDelay = 0;  // a frame without a control block has no delay
    while (have(1)) {
        const unsigned char introducer = data[pos++];
        if (introducer == 0x3B)  // trailer
            return delays;
        if (introducer == 0x21) {
            if (!have(1))
                return std::nullopt;
            const unsigned char label = data[pos++];
            if (label == 0xF9 && have(6) && data[pos] == 4)
                pendingDelay = data[pos + 2] | data[pos + 3] << 8;
            if (!skipSubBlocks())
                return std::nullopt;
        } else if (introducer == 0x2C) {
            if (!have(9))
                return std::nullopt;
            const unsigned char packed = data[pos + 8];
            pos += 9 + colourTableSize(packed);
            if (!have(1))
                return std::nullopt;
            ++pos;  // the LZW minimum code size
            if (!skipSubBlocks())
                return std::nullopt;
            delays.push_back(pendingDelay);
            pendingDelay = 0;
        } else {
            return std::nullopt;
        }
    }
    // A file cut short after whole frames still plays those frames.
    return delays;
}

}  // namespace

GifAnimator::GifAnimator(QWidget* parent) : QWidget(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &GifAnimator::tick);
}

int GifAnimator::frameDelayMs(int storedHundredths)
{
    // Widened first, so that no argument can overflow the product.
    const long long ms = static_cast<long long>(storedHundredths) * 10;
    return int(std::clamp<long long>(ms, kMinDelayMs, kMaxDelayMs));
}

bool GifAnimator::load(const QString& fileName)
{
    m_timer.stop();
    m_frames.clear();
    m_current = 0;
    m_error.clear();

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        setFixedSize(0, 0);
        update();
        return false;
    }
    QByteArray bytes = file.readAll();
    const std::optional<std::vector<int>> storedDelays = gifStoredDelays(bytes);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    for (;;) {
        QImage image = reader.read();
        if (image.isNull())
            break;
        const std::size_t index = m_frames.size();
        // Other formats: the reader's delay, in milliseconds.
        const int stored = storedDelays && index < storedDelays->size() ? (*storedDelays)[index]
                                                                        : std::max(0, reader.nextImageDelay()) / 10;
        m_frames.push_back({image.convertToFormat(QImage::Format_ARGB32_Premultiplied), frameDelayMs(stored)});
        if (!reader.supportsAnimation())
            break;
    }
    if (m_frames.empty()) {
        m_error = reader.errorString();
        setFixedSize(0, 0);
        update();
        return false;
    }
    setFixedSize(m_frames.front().image.size());
    showFrame(0);
    m_timer.start();
    return true;
}

QSize GifAnimator::sizeHint() const
{
    return m_frames.empty() ? QSize(0, 0) : m_frames.front().image.size();
}

void GifAnimator::tick()
{
    if (!isVisible() || !window()->windowHandle() || m_frames.size() < 2)
        return;
    showFrame((m_current + 1) % frameCount());
}

void GifAnimator::showFrame(int index)
{
    m_current = index;
    m_timer.setInterval(m_frames[std::size_t(index)].delayMs);
    update();
}

void GifAnimator::paintEvent(QPaintEvent*)
{
    if (m_frames.empty())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_frames[std::size_t(m_current)].image);
}
