#pragma once

class QApplication;
class QString;
class TableResources;

// The viewer's start-up: the busy cursor, the title, the data module, the main
// window (which loads every table from `resources`), then the message loop.
// A failure while loading shows the load-failure message and ends the
// program. Returns the exit status: 0 after a normal close, 1 after a
// failed start.
int runViewer(QApplication& app, const TableResources& resources);
// The same over the tables of a data folder, read and checked before the
// window is made: a refused folder shows the load-failure message with the
// reason on a line of its own, and ends the program with status 1.
int runViewer(QApplication& app, const QString& folder);
