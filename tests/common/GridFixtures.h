#pragma once

#include "Decimal4.h"
#include "FieldDef.h"
#include "ResultFields.h"
#include "ResultStreamLayout.h"
#include "TableStreamWriter.h"
#include "TMemTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdlib>
#include <vector>

// Small result tables for the grid tests, written as table streams and read
// back through LoadFromStream, as the program reads its own tables.
namespace GridFixtures {

struct Result
{
    const char* name;  // UTF-8; null for a null name
    int type = 1;
    int participants = 0;
    std::array<std::int64_t, 10> percent{};  // ten-thousandths
    const char* id = "0100000001";
    const char* parentId = "0100000000";
    unsigned nullPercents = 0;  // bit k set: the (k+1)-th percentage is null
    bool participantsNull = false;
};

inline QList<FieldDef> resultFields()
{
    return ::resultFields();
}

inline QList<FieldDef> typeFields()
{
    return {FieldDef::integer(QStringLiteral("TypeID")), FieldDef::text(QStringLiteral("TypeName"), 70)};
}

inline void writeUnits(TableStreamWriter& w, std::int64_t units)
{
    QByteArray digits = QByteArray::number(static_cast<qlonglong>(std::llabs(units)));
    digits.prepend(QByteArray(32 - digits.size(), '0'));
    w.writeBcd(digits, 4, units < 0);
}

inline QByteArray resultStream(const std::vector<Result>& rows)
{
    TableStreamWriter w;
    datagen::ResultStreamLayout::declare(w, datagen::ResultStreamLayout::Level::School);
    for (const Result& r : rows) {
        w.writeText(QString::fromLatin1(r.id));
        w.writeText(QString::fromLatin1(r.parentId));
        if (r.name)
            w.writeText(QString::fromUtf8(r.name));
        else
            w.writeNull();
        w.writeInteger(r.type);
        for (std::size_t k = 0; k < r.percent.size(); ++k) {
            if (r.nullPercents & (1u << k))
                w.writeNull();
            else
                writeUnits(w, r.percent[k]);
        }
        if (r.participantsNull)
            w.writeNull();
        else
            w.writeInteger(r.participants);
    }
    return w.bytes();
}

inline void load(TMemTable& table, const std::vector<Result>& rows)
{
    const QByteArray bytes = resultStream(rows);
    table.LoadFromStream(bytes);
}

struct SchoolType
{
    int id;
    const char* name;  // UTF-8
};

inline void loadTypes(TMemTable& table, const std::vector<SchoolType>& types)
{
    TableStreamWriter w;
    w.addField("TypeID", 3, 4);
    w.addField("TypeName", 1, 70);
    for (const SchoolType& t : types) {
        w.writeInteger(t.id);
        w.writeText(QString::fromUtf8(t.name));
    }
    const QByteArray bytes = w.bytes();
    table.LoadFromStream(bytes);
}

// The types of the shipped data whose names do not sort as their numbers do.
inline const std::vector<SchoolType>& someTypes()
{
    static const std::vector<SchoolType> types{
        {1, "середня загальноосвітня школа"},
        {3, "спеціалізована школа"},
        {8, "гімназія"},
        {9, "ліцей"},
        {10, "колегіум"},
    };
    return types;
}

}  // namespace GridFixtures
