#pragma once

#include <QByteArray>

class TMemTable;

// The text form of a table that verktool prints: a header line of RecId and
// the declared fields, then a line per record with the filter off. Tab
// separated, UTF-8; null is \N; backslash, tab, LF and CR are escaped.
namespace TableDump {

QByteArray escape(QStringView text);
QByteArray format(const TMemTable& table);

}  // namespace TableDump
