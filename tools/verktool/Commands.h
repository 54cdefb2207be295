#pragma once

#include <QStringList>

#include <optional>

// The verktool commands; each gets the arguments after its name and returns
// the exit status: 0 done; 1 the work failed (the data is refused, or the
// output could not be written); 2 a usage error or an input that cannot be
// read.
int runDump(const QStringList& args);
int runTexts(const QStringList& args);
int runTables(const QStringList& args);
int runSynth(const QStringList& args);
int runPack(const QStringList& args);
// Needs a QApplication: the grid it writes is a widget.
int runExport(const QStringList& args);
// Dumps the table whose resource or table name is `name`, letter case
// ignored: the embedded one, or the one of the data folder when given.
int dumpResource(const QString& name, const std::optional<QString>& folder);

class TMemTable;
// Prints a loaded table in the dump format; shared by the dump forms.
int printDump(const TMemTable& table);
