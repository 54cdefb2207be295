#pragma once

#include "InputError.h"

#include <QByteArray>
#include <QStringList>
#include <QVarLengthArray>

#include <optional>
#include <vector>

namespace datagen {

// A UTF-8, tab-separated file with a fixed header line: its data lines, each
// with its line number, split into fields on demand. The lines and fields
// are views into the file's bytes, which the file keeps: reading a large
// result file allocates nothing a line.
class TsvFile final
{
public:
    using Fields = QVarLengthArray<QByteArrayView, 16>;

    struct Row
    {
        int line = 0;
        QByteArrayView text;  // UTF-8, without its line break and trailing CR

        // UTF-8 too, as many as the header has: parse has counted them.
        Fields fields() const;
    };

    // Refuses a file that cannot be read, is not UTF-8, lacks the header or
    // has a line with another number of fields. A trailing CR is dropped
    // from every line; empty lines are refused like any malformed line, but
    // the file may end with one line break.
    static std::optional<TsvFile> read(const QString& path, const QStringList& header, InputError& error);
    static std::optional<TsvFile> parse(const QString& fileName, const QByteArray& bytes, const QStringList& header,
                                        InputError& error);

    TsvFile(TsvFile&&) = default;
    TsvFile& operator=(TsvFile&&) = default;
    Q_DISABLE_COPY(TsvFile)

    const std::vector<Row>& rows() const { return m_rows; }
    // The size of the file: what a reader may reserve for what it makes of it.
    qsizetype byteSize() const { return m_bytes.size(); }

private:
    TsvFile() = default;

    QByteArray m_bytes;
    std::vector<Row> m_rows;
};

}  // namespace datagen
