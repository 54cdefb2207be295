/*
 * Builds a scroll bar that fills its own background and swaps in the shared banded style when
 * there is one.
 */
#include "widgets/OpaqueScrollBar.h"

#include "widgets/BandedScrollBarStyle.h"

OpaqueScrollBar::OpaqueScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    setAutoFillBackground(true);
    // Without an instance the bar keeps the style it already has. QWidget::setStyle does not take
    // ownership, so the style must outlive the bar.
    if (BandedScrollBarStyle* banded = BandedScrollBarStyle::instance())
        setStyle(banded);
}
