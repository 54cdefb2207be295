#include "widgets/OpaqueScrollBar.h"

OpaqueScrollBar::OpaqueScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    setAutoFillBackground(true);
}
