#pragma once

#include "paint/GridViewStyles.h"
#include "view/GridView.h"

#include <QApplication>
#include <QLineEdit>
#include <QSize>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace GridFixtures {

// Colours the grid tests can tell apart on a grab of the viewport.
inline GridViewStyles viewStyles()
{
    GridViewStyles s;
    s.even.background = QColor(0xF4, 0xF8, 0xFD);
    s.odd.background = QColor(0xF9, 0xFB, 0xFB);
    s.focused.background = QColor(0xAB, 0xC5, 0xD8);
    s.focused.textColor = QColor(0x00, 0x00, 0x71);
    s.incSearch.textColor = QColor(0xFF, 0, 0);
    s.header.textColor = QColor(0, 0, 0xCC);
    s.group.background = QColor(0xD4, 0xD0, 0xC8);
    return s;
}

// A view in `window` above a line edit, which gives the keyboard focus
// somewhere else to go; the view paints with viewStyles().
inline GridView* viewInWindow(QWidget* window)
{
    auto* layout = new QVBoxLayout(window);
    auto* view = new GridView(window);
    layout->addWidget(view);
    layout->addWidget(new QLineEdit(window));
    view->setStyles(viewStyles());
    return view;
}

// Shows `window` at `size`, then binds the view to `source` and gives it the
// keyboard focus, as a user finds the grid; false when the window never shows.
inline bool showBound(QWidget* window, GridView* view, TDataSource* source, QSize size)
{
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    view->controller().setDataSource(source);
    view->setFocus();
    QApplication::processEvents();
    return true;
}

}  // namespace GridFixtures
