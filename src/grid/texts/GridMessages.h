#pragma once

#include <QString>

#include <functional>

class QWidget;

// How the grid library tells the user of an error (a filter file it cannot
// open or save). The program puts its own message dialog in; while none is
// set, the widget part shows a standard message box (GridMessageBox). The
// hook itself needs no widgets, so every part of the library may reach it.
namespace GridMessages {

using ErrorHandler = std::function<void(QWidget* parent, const QString& text)>;

void setErrorHandler(ErrorHandler handler);  // an empty handler restores the standard box
const ErrorHandler& errorHandler();

}  // namespace GridMessages
