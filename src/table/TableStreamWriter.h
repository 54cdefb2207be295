#pragma once

#include "TableStreamFormat.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Writes a table stream of the current layout (version 1.91): the header and
// field descriptors, then values field by field, record by record. Used by the
// packer that builds the embedded tables, and by tests and benchmarks.
class TableStreamWriter final
{
public:
    TableStreamWriter();

    // Name in Latin-1/ASCII; size as the descriptor holds it.
    void addField(const QByteArray& name, std::uint16_t code, std::int32_t size);

    // Values, in descriptor order; each call moves to the next field.
    void writeNull();
    void writeText(QStringView text);  // code 1/22 as Windows-1251, code 20 as UTF-16LE
    // A text of code 1 or 22 already in Windows-1251.
    void writeCp1251(QByteArrayView bytes);
    void writeInteger(std::int32_t value);
    // A decimal of code 8 or 24: `digits` the decimal digits of the whole
    // number (most significant first), `scale` the digits after the point.
    void writeBcd(const QByteArray& digits, int scale, bool negative = false);
    // The same for the non-negative number whose `precision` digits are
    // those of `value`, with leading zeros where it has fewer.
    void writeBcd(std::uint64_t value, int precision, int scale);

    // Room for this many more bytes of records, so that a writer that knows
    // about how much it writes grows its buffer once.
    void reserve(qsizetype recordBytes);

    // The stream so far, sharing the writer's buffer. Throws
    // std::logic_error when a record is unfinished.
    QByteArray bytes() const;

private:
    // `bytes` more at the end of the stream, to be written at once.
    char* room(qsizetype bytes);
    void beginValue(TableStream::Kind expected);
    void endValue();
    void appendBcd(const char (&present)[1 + TableStream::kBcdSize]);

    struct Field
    {
        std::uint16_t code;
        std::int32_t size;
    };
    std::vector<Field> m_fields;
    // The header, the field descriptors and the records, as the stream holds
    // them, in the first m_used bytes; the rest is room not yet written.
    mutable QByteArray m_stream;
    qsizetype m_used = 0;
    bool m_recordsBegun = false;
    std::size_t m_next = 0;
};
