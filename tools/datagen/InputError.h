#pragma once

#include <QString>

namespace datagen {

// Why an input file was refused: the file, the line (1-based; 0 when the
// whole file is meant) and the reason, for the user to fix the file; or why
// it could not be read.
struct InputError
{
    QString file;
    int line = 0;
    QString reason;
    bool unreadable = false;  // the file could not be read at all, rather than refused

    QString toString() const
    {
        if (unreadable)
            return reason;  // names the file itself
        return line > 0 ? QStringLiteral("%1:%2: %3").arg(file, QString::number(line), reason)
                        : QStringLiteral("%1: %2").arg(file, reason);
    }
};

}  // namespace datagen
