/*
 * Tests type-ahead search on a small host widget that keeps a list of names and a focused index.
 * Each typed character is sent to the host as a key event; the search tries the longer text
 * through a callback into the host, which looks for a matching name and moves its focus there.
 * When the callback finds nothing, text and focus stay as they were. The cases compare both after
 * a run of keys, then check what ends a search, and which keys it leaves to the host.
 */
#include "view/GridIncrementalSearch.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The smallest host: a list of names and a focused one.
class NameList final : public QWidget
{
public:
    // The widget has no key handler of its own: the search gets the keys through the host pointer
    // passed here, and reaches the names only through the callback.
    explicit NameList(QStringList names, QWidget* parent = nullptr)
        : QWidget(parent), m_names(std::move(names)),
          m_search(new GridIncrementalSearch(this, [this](const QString& prefix) { return find(prefix); }))
    {
        setFocusPolicy(Qt::StrongFocus);
    }

    GridIncrementalSearch& search() const { return *m_search; }
    int focused() const { return m_focused; }
    // A move by any other means, as a click or an arrow key makes.
    void moveFocus(int item)
    {
        m_focused = item;
        // This also runs inside find(), while the search is waiting for its callback. Such a move
        // must keep the typed text, while the same call from outside a search step drops it.
        m_search->focusMoved();
    }

private:
    bool find(const QString& upperPrefix)
    {
        // The focused item is tried first, so a longer prefix that still fits does not move the
        // focus. With item 3 focused, "ки" fails on 3 and 4 and lands on 5.
        const int found = GridIncrementalSearch::findFrom(m_focused, static_cast<int>(m_names.size()), [&](int i) {
            return m_names[i].toUpper().startsWith(upperPrefix);
        });
        if (found < 0)
            return false;
        moveFocus(found);
        return true;
    }

    QStringList m_names;
    GridIncrementalSearch* m_search;  // owned by this widget
    int m_focused = 0;
};

// The expected results are indexes into this list, so inserting or moving a name shifts them.
// Items 1 and 5 share four letters and part at the fifth.
const QStringList kNames{
    QStringLiteral("УКРАЇНА"),           // 0
    QStringLiteral("Київська область"),  // 1
    QStringLiteral("м.Київ"),            // 2
    QStringLiteral("Кіровоград"),        // 3
    QStringLiteral("м.Сімферополь"),     // 4
    QStringLiteral("Київ-Святошин"),     // 5
};

}  // namespace

class tst_GridIncrementalSearch final : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void droppedOnFocusOutAndOtherMoves();
    void hostKeysBeforeSearch();

private:
    static void press(QWidget* widget, QChar key);
};

// '\b' is Backspace, '\x1b' Escape; every other character is typed.
void tst_GridIncrementalSearch::press(QWidget* widget, QChar key)
{
    // Only the two control keys go by key code. A letter is sent as Key_unknown with its text, so
    // the search has to read the text of the event.
    if (key == u'\b')
        QTest::keyClick(widget, Qt::Key_Backspace);
    else if (key == u'\x1b')
        QTest::keyClick(widget, Qt::Key_Escape);
    else
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(key), Qt::NoModifier);
}

void tst_GridIncrementalSearch::keys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("focused");
    QTest::newRow("lower case finds upper case") << 0 << QStringLiteral("київ") << QStringLiteral("київ") << 1;
    // The first letter moves from 2 to 3, the second rules 3 out and moves on to 5.
    QTest::newRow("forward from the focused item") << 2 << QStringLiteral("київ") << QStringLiteral("київ") << 5;
    QTest::newRow("the focused item itself first") << 1 << QStringLiteral("к") << QStringLiteral("к") << 1;
    QTest::newRow("backward when nothing follows") << 4 << QStringLiteral("укр") << QStringLiteral("укр") << 0;
    QTest::newRow("a dot belongs to the name") << 0 << QStringLiteral("м.с") << QStringLiteral("м.с") << 4;
    QTest::newRow("no match: text and focus stay") << 0 << QStringLiteral("кіщ") << QStringLiteral("кі") << 3;
    QTest::newRow("nothing at all matches") << 2 << QStringLiteral("я") << QString() << 2;
    QTest::newRow("backspace takes one back, focus stays")
        << 0 << QStringLiteral("кіро\b\b") << QStringLiteral("кі") << 3;
    // "київс" stays on 1; after Backspace the hyphen makes "київ-", which 1 no longer fits, so the
    // search goes on to 5.
    QTest::newRow("backspace then a new letter searches on")
        << 0 << QStringLiteral("київс\b-") << QStringLiteral("київ-") << 5;
    QTest::newRow("escape drops the search") << 0 << QStringLiteral("м.\x1b") << QString() << 2;
    // The hex escape ends at the Cyrillic letter; a Latin a to f or a digit there would be read as
    // part of it.
    QTest::newRow("after escape a new search") << 0 << QStringLiteral("м.\x1bк") << QStringLiteral("к") << 3;
}

void tst_GridIncrementalSearch::keys()
{
    QFETCH(int, from);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, focused);
    NameList list(kNames);
    list.moveFocus(from);
    for (const QChar key : keys)
        press(&list, key);
    QCOMPARE(list.search().text(), text);
    QCOMPARE(list.focused(), focused);
}

void tst_GridIncrementalSearch::droppedOnFocusOutAndOtherMoves()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new NameList(kNames, &window);
    auto* elsewhere = new QLineEdit(&window);
    layout->addWidget(list);
    layout->addWidget(elsewhere);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    list->setFocus();
    // Keyboard focus may arrive only after events are processed, hence the retrying check.
    QTRY_VERIFY(list->hasFocus());

    press(list, u'м');
    QCOMPARE(list->search().text(), QStringLiteral("м"));
    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    QVERIFY(list->search().text().isEmpty());
    QCOMPARE(list->focused(), 2);  // the focus stays where the search put it

    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    press(list, u'к');
    QCOMPARE(list->search().text(), QStringLiteral("к"));
    list->moveFocus(0);
    QVERIFY(list->search().text().isEmpty());

    // Disabled, typing is the host's again.
    list->search().setEnabled(false);
    press(list, u'к');
    QVERIFY(list->search().text().isEmpty());
    // A search still at work would have moved from 0 to 1.
    QCOMPARE(list->focused(), 0);
}

void tst_GridIncrementalSearch::hostKeysBeforeSearch()
{
    NameList list(QStringList{QStringLiteral("+380"), QStringLiteral("Київ+")});
    list.search().setKeysBeforeSearch(QStringLiteral("+-*"));
    // Item 0 starts with a plus and is focused, so a search would have matched without moving;
    // only the empty text shows that the key was left alone.
    press(&list, u'+');  // the host's own key while no search runs
    QVERIFY(list.search().text().isEmpty());
    press(&list, u'к');
    press(&list, u'и');
    press(&list, u'ї');
    press(&list, u'в');
    press(&list, u'+');  // part of the search once it has begun
    QCOMPARE(list.search().text(), QStringLiteral("київ+"));
    QCOMPARE(list.focused(), 1);
}

QTEST_MAIN(tst_GridIncrementalSearch)
#include "tst_GridIncrementalSearch.moc"
