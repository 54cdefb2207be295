#pragma once

#include <QSplitterHandle>

// The handle of the tree's splitter: dragging resizes on release; a grip in
// its middle is a hot zone whose click collapses or restores the tree.
class SplitterHandle final : public QSplitterHandle
{
    Q_OBJECT

public:
    static constexpr int kHotZoneLength = 48;

    SplitterHandle(Qt::Orientation orientation, QSplitter* parent);

    QRect hotZone() const;
    // What a click on the hot zone does, without the mouse.
    void clickHotZone() { emit hotZoneClicked(); }

signals:
    void hotZoneClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressedInHotZone = false;
};
