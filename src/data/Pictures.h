#pragma once

#include <QIcon>
#include <QImage>

// The program's small pictures, drawn in code on a 16-unit grid and rendered
// at any size (16 for the screen, 32 for high-density screens): 32-bit colour
// with alpha, antialiased. Rendering needs no running GUI application.
namespace Pictures {

QImage exitDoor(int size);     // an open door, blue frame, a landscape through it
QImage exportPage(int size);   // a page with a green square badge bearing a white X
QImage infoDiamond(int size);  // a blue diamond with a white letter i
QImage openFolder(int size);   // an open yellow folder holding a sheet of green rows
QImage printer(int size);      // a grey printer, a sheet of blue rows coming out of it
QImage windowIcon(int size);   // three bars, blue, gold and red, over a white page

// "Відкрити результати..." at 16 and 32 pixels (needs a GUI application).
QIcon openFolderSet();
// The comparison toggle: three pairs of bars, pale and dark blue, on a base line.
QImage comparisonBars(int size);

// "Друк..." at 16 and 32 pixels (needs a GUI application).
QIcon printerSet();
// The window icon at 16 and 32 pixels (needs a GUI application).
QIcon windowIconSet();
// The comparison panel's toggle at 16 and 32 pixels (needs a GUI application).
QIcon comparisonIconSet();

}  // namespace Pictures
