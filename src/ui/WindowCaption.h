#pragma once

#include "TableResources.h"

#include <QString>

class FolderDataSet;

// The main window's title, which marks the data set it shows, and the title
// line of a printed grid, which carries the same mark.
namespace WindowCaption {

// Invented figures under real territory names must not pass for the real
// results: only tables built from real result files go without the note.
QString ofBuiltIn(TableResources::Set set);
// A folder set is named by its folder, so that two sets open side by side
// can be told apart.
QString ofFolder(const FolderDataSet& set);

// What a window title says after the program's name: "(синтетичні дані)",
// "— /path/to/results (синтетичні дані)", or nothing for the built-in real set.
QString markOf(const QString& windowTitle);

// "Математика — Київська область (синтетичні дані)": the subject, the
// territory and the mark of the window's title.
QString printTitle(const QString& subject, const QString& territory, const QString& windowTitle);

}  // namespace WindowCaption
