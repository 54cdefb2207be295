/*
 * Puts off asking for a column's values until the box is focused, typed in or opened, and then
 * asks once per setValues().
 */
#include "filterui/GridFilterValueBox.h"

#include <QCompleter>

GridFilterValueBox::GridFilterValueBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
}

void GridFilterValueBox::setValues(Values values)
{
    m_values = std::move(values);
    m_filled = false;
    // clear() empties the edit field too, so the typed text is kept aside and put back.
    const QString typed = currentText();
    clear();
    setEditText(typed);
}

void GridFilterValueBox::fill()
{
    if (m_filled)
        return;
    // Set before m_values runs, so a nested call returns at once.
    m_filled = true;
    const QString typed = currentText();
    clear();
    if (m_values)
        addItems(m_values());
    setEditText(typed);
}

void GridFilterValueBox::showPopup()
{
    fill();
    QComboBox::showPopup();
}

void GridFilterValueBox::focusInEvent(QFocusEvent* event)
{
    fill();
    QComboBox::focusInEvent(event);
}

void GridFilterValueBox::keyPressEvent(QKeyEvent* event)
{
    fill();
    QComboBox::keyPressEvent(event);
}
