#pragma once

#include <QHash>
#include <QTabBar>

// A tab strip of trapezoid tabs, drawn the same under every style: each tab
// leans outward at its sides, the current one stands in front of the others.
class SlantedTabBar final : public QTabBar
{
    Q_OBJECT

public:
    static constexpr int kStripHeight = 20;
    static constexpr int kSlant = 10;  // horizontal run of a slanted side

    explicit SlantedTabBar(QWidget* parent = nullptr);

    // The outline of tab `index` in bar coordinates.
    QPolygon tabOutline(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The strip asks for each tab's size many times over while it lays out:
    // each caption is measured once a font.
    mutable QHash<QString, int> m_captionAdvance;
};
