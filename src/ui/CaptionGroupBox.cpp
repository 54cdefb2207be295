#include "CaptionGroupBox.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

CaptionGroupBox::CaptionGroupBox(QWidget* parent) : QGroupBox(parent) {}

void CaptionGroupBox::initStyleOption(QStyleOptionGroupBox* option) const
{
    QGroupBox::initStyleOption(option);
    option->text = m_title;
    option->subControls.setFlag(QStyle::SC_GroupBoxLabel, !m_title.isEmpty());
}

QRect CaptionGroupBox::captionStrip() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    return QRect(0, 0, width(), std::max(contentsRect().top(), label.bottom() + 1));
}

void CaptionGroupBox::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    const QRect before = captionStrip();
    const bool roomChanges = title.isEmpty() != m_title.isEmpty();
    m_title = title;
    setAccessibleName(title);
    if (roomChanges) {
        // With a caption or without one the frame and the contents move, and
        // styles ask the box itself whether it has a title: the base class
        // lays the box out and repaints it whole.
        QGroupBox::setTitle(title);
        return;
    }
    update(before.united(captionStrip()));
    // The caption's width counts towards the box's minimum; the layout needs
    // to hear of it only when the box is now narrower than that.
    if (minimumSizeHint().width() > width())
        updateGeometry();
}

QSize CaptionGroupBox::captionLabel() const
{
    if (m_measuredLabel.isEmpty() || m_measuredTitle != m_title) {
        const QFontMetrics metrics = fontMetrics();
        m_measuredLabel =
            QSize(metrics.horizontalAdvance(m_title) + metrics.horizontalAdvance(QLatin1Char(' ')), metrics.height());
        m_measuredTitle = m_title;
    }
    return m_measuredLabel;
}

void CaptionGroupBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_measuredLabel = QSize();
    QGroupBox::changeEvent(event);
}

QSize CaptionGroupBox::minimumSizeHint() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return style()
        ->sizeFromContents(QStyle::CT_GroupBox, &option, captionLabel(), this)
        .expandedTo(QWidget::minimumSizeHint());
}
