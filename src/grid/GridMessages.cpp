/*
 * Holds one replaceable error handler for the whole program and shows a message box when none is
 * set.
 */
#include "GridMessages.h"

#include "GridTextRegistry.h"

#include <QMessageBox>

namespace {

GridMessages::ErrorHandler& handler()
{
    // Built on first use, so it is ready whenever a handler is set.
    static GridMessages::ErrorHandler h;
    return h;
}

}  // namespace

namespace GridMessages {

void setErrorHandler(ErrorHandler h)
{
    handler() = std::move(h);
}

void showError(QWidget* parent, const QString& text)
{
    if (handler())
        handler()(parent, text);
    else
        QMessageBox::critical(parent, GridTextRegistry::text(GridText::EditError), text);
}

}  // namespace GridMessages
