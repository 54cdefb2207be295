#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

// The incremental search of an item view, shared by the grid and the tree.
// While the host widget has the keyboard focus, each typed character is
// appended to the search text and the host is asked to focus the first item,
// from the focused one onward and then backward, whose text begins with it
// (both compared in upper case). A text that matches nothing is not taken:
// the search text and the focus stay. Backspace takes the last character
// back (the focused item still matches the shorter text), Escape drops the
// search. The search text is dropped when the focus moves by other means
// and when the host loses the keyboard focus.
//
// The host keeps what is its own: how it walks its items, how it focuses one
// (and what it opens to show it), and how it draws the matched beginning,
// whose length is text().size(). It repaints on textChanged.
class GridIncrementalSearch final : public QObject
{
    Q_OBJECT

public:
    // Focuses the first item whose upper-cased text begins with
    // `upperPrefix`, as described above; false when there is none.
    using Finder = std::function<bool(const QString& upperPrefix)>;

    // Watches `host`'s key presses and focus; owned by `host`.
    GridIncrementalSearch(QWidget* host, Finder finder);
    Q_DISABLE_COPY_MOVE(GridIncrementalSearch)

    const QString& text() const { return m_text; }
    bool isSearching() const { return !m_text.isEmpty(); }

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Characters that keep the host's own meaning until a search has begun
    // (a tree's + - * expand and collapse).
    void setKeysBeforeSearch(const QString& characters) { m_hostKeys = characters; }

    // The host's focus moved: kept when the search moved it, dropped otherwise.
    void focusMoved();
    void clear();

    // The first of `count` items, walking from `from` (included) to the end,
    // then from just before `from` back to the start, that `matches`; -1 when
    // none. The walk both hosts share.
    static int findFrom(int from, int count, const std::function<bool(int)>& matches);

signals:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPress(QKeyEvent* event);
    void setText(const QString& text);

    QWidget* m_host;
    Finder m_finder;
    QString m_text;
    QString m_hostKeys;
    bool m_enabled = true;
    bool m_moving = false;  // the search itself is moving the host's focus
};
