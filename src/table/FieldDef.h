#pragma once

#include <QString>

enum class FieldType
{
    Text,     // at most `size` characters
    Integer,  // signed 32-bit
    Decimal,  // Decimal4
};

// A field a table declares: what the table keeps of a stream, whatever the
// stream itself carries.
struct FieldDef
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;  // maximum length in characters for Text; unused otherwise

    static FieldDef text(QString name, int size) { return {std::move(name), FieldType::Text, size}; }
    static FieldDef integer(QString name) { return {std::move(name), FieldType::Integer, 0}; }
    static FieldDef decimal(QString name) { return {std::move(name), FieldType::Decimal, 0}; }
};
