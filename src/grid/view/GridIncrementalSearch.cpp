/*
 * Turns the host's key presses into a growing search text through an event filter. keyPress()
 * builds a candidate text, passes it upper-cased to the finder and keeps it only if the finder
 * succeeds. The finder moves the host's focus, so m_moving is set around that call to stop
 * focusMoved() from clearing the search.
 */
#include "view/GridIncrementalSearch.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace {

bool isSearchText(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

}  // namespace

GridIncrementalSearch::GridIncrementalSearch(QWidget* host, Finder finder)
    : QObject(host), m_host(host), m_finder(std::move(finder))
{
    host->installEventFilter(this);
}

void GridIncrementalSearch::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        clear();
}

void GridIncrementalSearch::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}

void GridIncrementalSearch::clear()
{
    setText({});
}

void GridIncrementalSearch::focusMoved()
{
    if (!m_moving)
        clear();
}

int GridIncrementalSearch::findFrom(int from, int count, const std::function<bool(int)>& matches)
{
    if (count <= 0)
        return -1;
    from = std::clamp(from, 0, count - 1);
    // With from 2 and count 5 the items are tried in the order 2, 3, 4, 1, 0.
    for (int i = from; i < count; ++i) {
        if (matches(i))
            return i;
    }
    for (int i = from - 1; i >= 0; --i) {
        if (matches(i))
            return i;
    }
    return -1;
}

bool GridIncrementalSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host) {
        if (event->type() == QEvent::FocusOut)
            clear();
        else if (event->type() == QEvent::KeyPress && m_enabled)
            return keyPress(static_cast<QKeyEvent*>(event));
    }
    return QObject::eventFilter(watched, event);
}

bool GridIncrementalSearch::keyPress(QKeyEvent* event)
{
    const int key = event->key();
    // Without a search both keys fall through to isSearchText(), which refuses control characters,
    // so the host gets them.
    if (isSearching() && (key == Qt::Key_Escape || key == Qt::Key_Backspace)) {
        setText(key == Qt::Key_Escape ? QString() : m_text.chopped(1));
        event->accept();
        return true;
    }
    // Shift is left out of the mask, as it only makes capitals.
    const Qt::KeyboardModifiers commands =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString typed = event->text();
    if (commands != Qt::NoModifier || !isSearchText(typed))
        return false;
    // With "+" among the host's keys, a first "+" goes to the host, but after "a" it makes the
    // candidate "a+".
    if (!isSearching() && typed.size() == 1 && m_hostKeys.contains(typed))
        return false;
    const QString candidate = m_text + typed;
    {
        const QScopedValueRollback moving(m_moving, true);
        if (m_finder(candidate.toUpper()))
            m_text = candidate;  // announced below, once the focus has moved
    }
    // Also emitted for a refused text, with m_text unchanged; the key is consumed either way, so
    // the host never acts on it.
    emit textChanged(m_text);
    event->accept();
    return true;
}
