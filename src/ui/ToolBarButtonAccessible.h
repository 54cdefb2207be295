#pragma once

#include <QAccessibleWidget>

class QToolButton;

// A toolbar button as a screen reader presses it. The toolkit's own press
// clicks at once, inside the reader's request, so a button that opens a
// modal window (About, the export's save dialog) would hold the reader's
// request until that window closed and leave the reader waiting. This press
// is queued: the request returns, then the button is clicked.
class ToolBarButtonAccessible final : public QAccessibleWidget
{
public:
    explicit ToolBarButtonAccessible(QToolButton* button);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;
};
