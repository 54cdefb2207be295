#pragma once

#include <QGroupBox>

// A group box whose caption changes with every territory the user picks: a
// new caption repaints the strip the caption takes, not the box and all it
// holds. The caption is this class's own (title() here, and the "title"
// property); the box draws it, keeps its room and width as for a title, and
// reads it out as its name. QGroupBox::title() only tells whether there is
// one: it keeps the first caption after none.
class CaptionGroupBox final : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)

public:
    explicit CaptionGroupBox(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(CaptionGroupBox)

    QString title() const { return m_title; }
    void setTitle(const QString& title);

    QSize minimumSizeHint() const override;

protected:
    void initStyleOption(QStyleOptionGroupBox* option) const override;
    void changeEvent(QEvent* event) override;

private:
    // The part of the box above its contents, where the caption is drawn.
    QRect captionStrip() const;
    // The room the caption's text takes; measured once a caption and font.
    QSize captionLabel() const;

    QString m_title;
    mutable QString m_measuredTitle;
    mutable QSize m_measuredLabel;  // of m_measuredTitle; empty when not measured
};
