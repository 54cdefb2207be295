#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle with a frame drawn inside its edges: the surface of the
// message dialog. The frame's pen lies wholly within the widget, so a 2-px
// pen shows as the outermost two pixel rows and columns.
class FrameShape final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrameShape)

public:
    explicit FrameShape(QWidget* parent = nullptr);

    QColor brushColor() const { return m_brushColor; }
    void setBrushColor(const QColor& colour);
    QColor penColor() const { return m_penColor; }
    void setPenColor(const QColor& colour);
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_brushColor = Qt::white;
    QColor m_penColor = Qt::black;
    int m_penWidth = 1;
};
