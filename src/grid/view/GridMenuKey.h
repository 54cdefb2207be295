#pragma once

class QKeyEvent;
class QPoint;
class QWidget;

// Shift+F10 asks for a widget's context menu as the context-menu key does.
// The desktop turns only the key into a context-menu event; a widget that
// offers a menu by keyboard passes Shift+F10 on the same way.
namespace GridMenuKey {

bool isMenuRequest(const QKeyEvent& event);
// Sends `widget` a context-menu event of the keyboard at `pos`, in its own
// coordinates.
void requestMenu(QWidget& widget, const QPoint& pos);

}  // namespace GridMenuKey
