/*
 * Hands an error text to the handler the program has set, or shows a modal critical box under the
 * registry's EditError title when there is none. The handler receives only the parent and the
 * text, so that title is looked up on the fallback path alone.
 */
#include "widgets/GridMessageBox.h"

#include "texts/GridMessages.h"
#include "texts/GridTextRegistry.h"

#include <QMessageBox>

namespace GridMessageBox {

void showError(QWidget* parent, const QString& text)
{
    if (const auto& handler = GridMessages::errorHandler())
        handler(parent, text);
    else
        QMessageBox::critical(parent, GridTextRegistry::text(GridText::EditError), text);
}

}  // namespace GridMessageBox
