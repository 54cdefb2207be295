#pragma once

#include "ResultStreamLayout.h"
#include "TableStreamWriter.h"

#include <QByteArray>
#include <QString>

#include <iterator>

// Generated school-level tables for the grid benchmarks: names long and
// short, with letters that collate apart from their Latin look-alikes, and
// the program's own first ten school types.
namespace SchoolTables {

constexpr int kRecords = 12000;  // about the largest school-level table

inline constexpr const char* kNameKinds[] = {
    "Середня загальноосвітня школа І-ІІІ ступенів №%1",
    "гімназія №%1 імені Т.Г.Шевченка",
    "Ліцей «Інтелект» №%1",
    "Навчально-виховний комплекс \"Загальноосвітня школа І-ІІІ ступенів - дошкільний навчальний заклад\" №%1",
    "Спеціалізована школа з поглибленим вивченням іноземних мов №%1",
    "Єнакіївська загальноосвітня школа №%1",
    "ґрунтова школа №%1",
};

inline constexpr const char* kTypeNames[] = {
    "середня загальноосвітня школа",
    "середня загальноосвітня школа-інтернат",
    "спеціалізована школа",
    "спеціалізована школа-інтернат",
    "спеціальна загальноосвітня школа",
    "спеціальна загальноосвітня школа-інтернат",
    "загальноосвітня санаторна школа",
    "гімназія",
    "ліцей",
    "колегіум",
};
constexpr int kTypeCount = static_cast<int>(std::size(kTypeNames));

// The name of the `kind`-th kind (any number, taken round) with `number`.
inline QString schoolName(int kind, int number)
{
    return QString::fromUtf8(kNameKinds[kind % std::size(kNameKinds)]).arg(number);
}

// The name of type `type`, 1 … kTypeCount.
inline QString typeName(int type)
{
    return QString::fromUtf8(kTypeNames[type - 1]);
}

struct School
{
    QString districtId;
    QString name;
    int type = 1;  // 1 … kTypeCount
};

// kRecords records, the r-th as `school(r)` gives it, all in one region;
// the percentages and the participants vary with r.
template <typename SchoolOf>
QByteArray resultStream(SchoolOf school)
{
    TableStreamWriter w;
    datagen::ResultStreamLayout::declare(w, datagen::ResultStreamLayout::Level::School);
    for (int r = 0; r < kRecords; ++r) {
        const School s = school(r);
        w.writeText(s.districtId);
        w.writeText(QStringLiteral("0500000000"));
        w.writeText(s.name);
        w.writeInteger(s.type);
        for (int k = 0; k < 10; ++k) {
            QByteArray digits = QByteArray::number((r * 7919 + k * 104729) % 1000000);
            digits.prepend(QByteArray(32 - digits.size(), '0'));
            w.writeBcd(digits, 4);
        }
        w.writeInteger(1 + (r * 13) % 200);
    }
    return w.bytes();
}

// The school types table: TypeID 1 … kTypeCount and their names.
inline QByteArray typeStream()
{
    TableStreamWriter w;
    w.addField("TypeID", 3, 4);
    w.addField("TypeName", 1, 70);
    for (int t = 1; t <= kTypeCount; ++t) {
        w.writeInteger(t);
        w.writeText(typeName(t));
    }
    return w.bytes();
}

}  // namespace SchoolTables
