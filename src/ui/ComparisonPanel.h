#pragma once

#include "ComparisonChartLayout.h"
#include "ComparisonSeries.h"
#include "ComparisonSeriesBuilder.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QTabWidget;
class SubjectGrid;
class TDataM;

// The comparison panel "Порівняння": the focused row of the active subject
// grid, band by band, beside its territory, its region, the country and its
// school type (ComparisonSeriesBuilder), drawn as bars in the grid's
// colours with a legend and the band captions under the bars. A bar's tool
// tip gives its series, band and share; the context menu copies the chart
// as an image and as tab-separated text; a screen reader reads it as a
// table of series by participants and bands (ComparisonAccessible).
//
// It follows the tab shown and that grid's focused row at once while it is
// shown; hidden, it works nothing out and catches up when it shows.
class ComparisonPanel final : public QWidget
{
    Q_OBJECT

public:
    // The columns of its table: the participants, then the ten bands.
    static constexpr int kColumns = 1 + BandTally::kBands;

    // `pages` holds a SubjectGrid per subject, in catalogue order.
    ComparisonPanel(TDataM& tables, QTabWidget& pages, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ComparisonPanel)

    static QString caption();
    static QString nothingToCompareText();

    // Empty when there is nothing to compare.
    const QList<ComparisonSeries>& series() const { return m_series; }
    // "взяли участь" and the ten band captions, as the grid's columns read.
    QString columnCaption(int column) const;
    // A cell of the table: the participants as plain digits, or a band's
    // share with two decimals.
    QString cellText(int series, int column) const;
    // A header line of the captions, then a line per series: its name and
    // its cells, separated by tabs.
    QString tabSeparatedText() const;
    QImage image() const;
    void copyImage() const;
    void copyText() const;

    ComparisonChartLayout chartLayout() const;
    QColor colourOf(ComparisonSeries::Kind kind) const;
    QString toolTipAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The keyboard reaches the copies too: Ctrl+C copies the text; the
    // context-menu key and Shift+F10 open the menu.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void followPage(int index);
    void refresh();
    SubjectGrid* shownGrid() const;

    TDataM& m_data;
    QTabWidget& m_pages;
    ComparisonSeriesBuilder m_builder;
    QList<ComparisonSeries> m_series;
    QStringList m_columnCaptions;
    QPointer<SubjectGrid> m_grid;
    QList<QMetaObject::Connection> m_gridConnections;
    bool m_stale = true;  // the grid moved on while the panel was hidden
};
