#pragma once

#include <QString>

#include <functional>

class QWidget;

// How the grid library tells the user of an error (a filter file it cannot
// open or save). The program puts its own message dialog in; until then a
// standard message box shows the text.
namespace GridMessages {

using ErrorHandler = std::function<void(QWidget* parent, const QString& text)>;

void setErrorHandler(ErrorHandler handler);  // an empty handler restores the standard box
void showError(QWidget* parent, const QString& text);

}  // namespace GridMessages
