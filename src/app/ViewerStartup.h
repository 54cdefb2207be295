#pragma once

class QApplication;
class TableResources;

// The viewer's start-up: the busy cursor, the title, the data module, the main
// window (which loads every table from `resources`), then the message loop.
// A failure while loading shows the load-failure message and ends the
// program. Returns the exit status: 0 after a normal close, 1 after a
// failed start.
int runViewer(QApplication& app, const TableResources& resources);
