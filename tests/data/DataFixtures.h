#pragma once

#include "ResultStreamLayout.h"
#include "TableResources.h"
#include "TableStreamWriter.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Small table streams for the data module's tests, and a resource source
// that serves them by name, letter case ignored.
namespace DataFixtures {

class Resources final : public TableResources
{
public:
    void add(const QString& name, QByteArray bytes) { m_bytes.insert(name.toCaseFolded(), std::move(bytes)); }
    void remove(const QString& name) { m_bytes.remove(name.toCaseFolded()); }

    std::optional<QByteArrayView> find(QAnyStringView name) const override
    {
        const auto it = m_bytes.constFind(name.toString().toCaseFolded());
        if (it == m_bytes.cend())
            return std::nullopt;
        return QByteArrayView(*it);
    }

private:
    QHash<QString, QByteArray> m_bytes;
};

// A text cell; a null pointer is a null value.
inline void writeText(TableStreamWriter& w, const char* utf8)
{
    if (utf8)
        w.writeText(QString::fromUtf8(utf8));
    else
        w.writeNull();
}

struct Territory
{
    const char* id;
    const char* parentId;
    const char* name;
};

inline QByteArray territories(const QList<Territory>& rows)
{
    TableStreamWriter w;
    w.addField("ID", 1, 10);
    w.addField("ParentID", 1, 10);
    w.addField("TerName", 1, 150);
    for (const Territory& t : rows) {
        writeText(w, t.id);
        writeText(w, t.parentId);
        writeText(w, t.name);
    }
    return w.bytes();
}

inline QByteArray schoolTypes()
{
    TableStreamWriter w;
    w.addField("TypeID", 3, 4);
    w.addField("TypeName", 1, 70);
    w.writeInteger(1);
    w.writeText(QStringLiteral("середня загальноосвітня школа"));
    w.writeInteger(9);
    w.writeText(QStringLiteral("ліцей"));
    return w.bytes();
}

// A decimal written as text ("41.666666666666") in the BCD layout: code 8
// pads to 32 digits, code 24 to an even count.
inline void writeDecimal(TableStreamWriter& w, int code, const char* value)
{
    const QByteArray text(value);
    const qsizetype point = text.indexOf('.');
    QByteArray digits = text;
    int scale = 0;
    if (point >= 0) {
        digits.remove(point, 1);
        scale = static_cast<int>(text.size() - point - 1);
    }
    const qsizetype precision = code == 8 ? 32 : digits.size() + digits.size() % 2;
    digits.prepend(QByteArray(precision - digits.size(), '0'));
    w.writeBcd(digits, scale);
}

struct Result
{
    const char* id;
    const char* parentId;
    const char* name;
    int type;
    int participants;
    const char* percent[10];
};

// A result stream: code 8 for the school level, code 24 for the district level.
inline QByteArray results(int decimalCode, const QList<Result>& rows)
{
    TableStreamWriter w;
    datagen::ResultStreamLayout::declare(w, decimalCode == 8 ? datagen::ResultStreamLayout::Level::School
                                                             : datagen::ResultStreamLayout::Level::District);
    for (const Result& r : rows) {
        writeText(w, r.id);
        writeText(w, r.parentId);
        writeText(w, r.name);
        w.writeInteger(r.type);
        for (const char* p : r.percent)
            writeDecimal(w, decimalCode, p);
        w.writeInteger(r.participants);
    }
    return w.bytes();
}

}  // namespace DataFixtures
