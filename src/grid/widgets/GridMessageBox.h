#pragma once

class QString;
class QWidget;

// Shows a grid error through the program's handler (GridMessages), or a
// standard critical message box while the program has set none.
namespace GridMessageBox {

void showError(QWidget* parent, const QString& text);

}  // namespace GridMessageBox
