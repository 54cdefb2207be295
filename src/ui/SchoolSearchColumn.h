#pragma once

#include "core/GridStyle.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class SchoolMatchDelegate;
class SchoolMatchModel;
class SchoolSearchIndex;
struct SchoolEntry;

// The left column of the main window: the school search field "Пошук
// закладу" over a widget (the territory tree), which keeps the rest of the
// height. From the second character typed, the first matches in name order
// and their count ("Знайдено N") show over that widget, as a list inside the
// window, so that a screen reader walking the window meets it.
//
// Keys: Ctrl+F (findAction) puts the focus in the field; Down enters the
// list, Up from its first row goes back; Enter chooses the current match,
// which is the first until the user moves; a double-click chooses one;
// Escape clears the search and gives the focus back to where it came from.
// The list hides while the focus is elsewhere.
class SchoolSearchColumn final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kListed = 50;        // matches listed at most
    static constexpr int kShortestQuery = 2;  // characters before the list shows

    // `below` is laid out under the field and becomes this column's child.
    SchoolSearchColumn(SchoolSearchIndex& index, QWidget* below, QWidget* parent = nullptr);
    ~SchoolSearchColumn() override;
    Q_DISABLE_COPY_MOVE(SchoolSearchColumn)

    void setStyles(const GridStyle& select, const GridStyle& incSearch);

    // The field's clear button. Its icon is looked up in the desktop's icon
    // theme, which takes milliseconds: the window adds it after its first
    // frame (an empty field does not show it).
    void addClearButton();

    QLineEdit* field() const { return m_field; }
    QListView* list() const { return m_list; }
    QLabel* countLabel() const { return m_count; }
    const SchoolMatchModel& matches() const { return *m_model; }
    bool isListShown() const;
    // Ctrl+F; the window adds it, so that it works wherever the focus is.
    QAction* findAction() const { return m_find; }

    // Puts the focus in the field, its text selected.
    void focusField();

signals:
    // The user chose a school: the window lands on its row.
    void schoolChosen(const SchoolEntry& school);
    // The field is wanted but the column has no room (a collapsed tree).
    void revealRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runQuery();
    void setListShown(bool shown);
    void placeResults();
    void choose(int row);
    void escape();
    void enterList();
    void onFocusChanged(QWidget* old, QWidget* now);
    bool owns(const QWidget* widget) const;
    bool fieldKey(QKeyEvent* key);
    bool listKey(QKeyEvent* key);

    SchoolSearchIndex& m_index;
    QLineEdit* m_field;
    QWidget* m_below;
    QFrame* m_results;  // over `m_below`: the count and the list
    QLabel* m_count;
    QListView* m_list;
    SchoolMatchModel* m_model;
    SchoolMatchDelegate* m_delegate;
    QAction* m_find;
    QPointer<QWidget> m_returnTo;  // where the focus came from into the search
};
