#pragma once

#include <QWidget>

class GridDataController;
class QListWidget;
class QListWidgetItem;
class QTabWidget;

// The column customisation window of a banded view: a small non-modal tool
// window with a Columns page (every column the user may see, ticked while
// shown) and a Bands page (every band, ticked while any of its columns
// shows). Unticking hides the column, or the band with its columns; ticking
// shows it again where it stands by design. The last column shown cannot be
// hidden, nor the last band. The hidden keys are never listed. The window
// closes when its view is hidden (its tab is left).
//
// For a reader it is a window named by its title; it takes the focus when it
// opens (its page's list, one row current) and is deleted when it closes, so
// that it leaves the accessibility bus, which lists hidden windows too.
class GridFieldChooser final : public QWidget
{
    Q_OBJECT

public:
    // A window of its own, kept above `view`'s window, over the view's controller.
    GridFieldChooser(QWidget& view, GridDataController& controller);
    Q_DISABLE_COPY_MOVE(GridFieldChooser)

    QListWidget& columnList() const { return *m_columns; }
    QListWidget& bandList() const { return *m_bands; }
    QTabWidget& pages() const { return *m_pages; }

    // The rows of both lists from the view's columns and bands, and their ticks.
    void populate();
    void updateChecks();

signals:
    void visibilityChanged(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void columnToggled(QListWidgetItem* item);
    void bandToggled(QListWidgetItem* item);
    // The columns shown of a band (-1: of every band), and those of them in
    // the header, which leaves the grouping columns out.
    int shownIn(int band) const;
    int inHeader(int band) const;
    int countShown(int band, bool headerOnly) const;

    QWidget& m_view;
    GridDataController& m_controller;
    QTabWidget* m_pages;     // owned (child)
    QListWidget* m_columns;  // owned (child)
    QListWidget* m_bands;    // owned (child)
};
