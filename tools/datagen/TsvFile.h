#pragma once

#include "InputError.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace datagen {

// A UTF-8, tab-separated file with a fixed header line: its data lines split
// into fields, each with its line number.
class TsvFile final
{
public:
    struct Row
    {
        int line = 0;
        QStringList fields;
    };

    // Refuses a file that cannot be read, is not UTF-8, lacks the header or
    // has a line with another number of fields. A trailing CR is dropped
    // from every line; empty lines are refused like any malformed line, but
    // the file may end with one line break.
    static std::optional<TsvFile> read(const QString& path, const QStringList& header, InputError& error);
    static std::optional<TsvFile> parse(const QString& fileName, const QByteArray& bytes, const QStringList& header,
                                        InputError& error);

    const std::vector<Row>& rows() const { return m_rows; }

private:
    std::vector<Row> m_rows;
};

}  // namespace datagen
