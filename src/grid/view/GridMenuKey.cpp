/*
 * Recognises Shift+F10 with no other modifier held, and sends a widget a keyboard context-menu
 * event at once, carrying both its local and its global position.
 */
#include "view/GridMenuKey.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace GridMenuKey {

bool isMenuRequest(const QKeyEvent& event)
{
    return event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier;
}

void requestMenu(QWidget& widget, const QPoint& pos)
{
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, pos, widget.mapToGlobal(pos));
    QCoreApplication::sendEvent(&widget, &menu);
}

}  // namespace GridMenuKey
