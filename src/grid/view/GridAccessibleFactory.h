#pragma once

// The accessible interfaces that put a banded view's side widgets on the
// accessibility bus. A view's own interface (the toolkit's, for a tree view)
// lists only its header and cells, so the group-by box, the footer and the
// filter panel, children of the view, would be found by nobody walking down
// from the window. They are read instead as members of the widget that holds
// the view, after it: the box before the view, the footer and the panel
// after it, each while it shows.
class QWidget;

namespace GridAccessibleFactory {

// Registers the interfaces with the toolkit; later calls do nothing.
void install();

// Marks `host` as a widget that holds a view, or will: one that builds its
// view later is read as a holder even when asked for before that.
void markHost(QWidget& host);

}  // namespace GridAccessibleFactory
