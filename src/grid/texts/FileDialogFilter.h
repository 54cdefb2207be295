#pragma once

#include <QString>
#include <QStringView>

// File-dialog filters written as "description|pattern" pairs, several pairs
// joined by further bars ("Всі файли (*.*)|*.*|Файли DBF|*.dbf"), turned into
// the form Qt's file dialogs take: one "description (patterns)" entry per
// pair, entries separated by ";;". The patterns in parentheses are the ones
// that filter, so a description's own trailing list of patterns is replaced
// by the pair's pattern (semicolons become spaces); where the two agree, the
// description stays as it stands.
class FileDialogFilter final
{
public:
    FileDialogFilter() = delete;

    static QString toQtFilter(QStringView pairs);
};
