#pragma once

#include <QColor>
#include <QPushButton>

// A push button drawn in the platform's own style on a face colour of its
// own, with a second face colour while the pointer is over it or it is held
// down. It never becomes a default button, not even when it has the focus.
class DialogButton final : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogButton)

public:
    explicit DialogButton(QWidget* parent = nullptr);

    void setFaceColors(const QColor& normal, const QColor& hotOrPressed);
    QColor faceColor() const;  // the face colour of the current state

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_face = QColor(0xC8, 0xD5, 0xC8);
    QColor m_hotFace = QColor(0xC0, 0xDC, 0xC0);
};
