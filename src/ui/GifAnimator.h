#pragma once

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <vector>

// Plays an animated picture (a GIF) frame by frame, drawn unscaled at the
// top-left with its transparent pixels left transparent, so that whatever is
// behind the control shows through. The control takes the size of the
// picture. Each frame stays up for its own delay; the animation loops.
class GifAnimator final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GifAnimator)

public:
    static constexpr int kMinDelayMs = 50;
    static constexpr int kMaxDelayMs = 10000;

    explicit GifAnimator(QWidget* parent = nullptr);

    // Reads every frame of the picture; the current frame becomes frame 0.
    // On failure the control is left empty and errorString() says why.
    bool load(const QString& fileName);
    QString errorString() const { return m_error; }

    // Whether the frames are being played.
    bool animate() const { return m_timer.isActive(); }

    int frameCount() const { return int(m_frames.size()); }
    int currentFrame() const { return m_current; }
    // Milliseconds until the next tick: the current frame's delay.
    int interval() const { return m_timer.interval(); }
    // A frame's display time from its stored delay in hundredths of a second.
    static int frameDelayMs(int storedHundredths);

    QSize sizeHint() const override;

    // One timer tick: shows the next frame, wrapping to the first, while the
    // control is visible in a window that exists and the picture moves at all.
    void tick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Frame
    {
        QImage image;
        int delayMs;
    };

    void showFrame(int index);

    std::vector<Frame> m_frames;
    int m_current = 0;
    QTimer m_timer;
    QString m_error;
};
