/*
 * Builds the column list once, on the first call to all(), and hands out the same constant list
 * afterwards. The type column keeps a pointer to the source that typeSource() returns, which is a
 * function-local static and so outlives the call that built the list.
 */
#pragma once

// The columns of a subject grid as the filter language meets them: hidden
// keys, the name, the type looked up in a small type table, the
// participants and the ten percentages.
#include "core/GridColumn.h"
#include "core/GridDisplayFormat.h"
#include "TableStreamWriter.h"
#include "TDataSource.h"
#include "TMemTable.h"

#include <QList>

namespace FilterColumns {

inline TDataSource& typeSource()
{
    // The table is declared before the source that points to it, so it is destroyed after it.
    static TMemTable types(QStringLiteral("mdSCType"), {FieldDef::integer(QStringLiteral("TypeID")),
                                                        FieldDef::text(QStringLiteral("TypeName"), 70)});
    static TDataSource source(&types);
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        TableStreamWriter w;
        w.addField("TypeID", 3, 4);
        w.addField("TypeName", 1, 70);
        const char* const names[] = {"середня загальноосвітня школа", "гімназія", "ліцей", "колегіум"};
        // Ids follow the order of the names, from 1 to 4, and are what the type column's lookup
        // matches on.
        int id = 1;
        for (const char* name : names) {
            w.writeInteger(id++);
            w.writeText(QString::fromUtf8(name));
        }
        types.LoadFromStream(w.bytes());
        types.Open();
    }
    return source;
}

// Captions are read as UTF-8 because they hold Cyrillic; field names and masks are plain Latin-1.
inline GridColumn column(const char* caption, const char* field, const char* mask = "")
{
    GridColumn c;
    c.caption = QString::fromUtf8(caption);
    c.fieldName = QString::fromLatin1(field);
    c.format = GridDisplayFormat::fromMask(QString::fromLatin1(mask));
    return c;
}

inline const QList<GridColumn>& all()
{
    static const QList<GridColumn> columns = [] {
        QList<GridColumn> c;
        for (const char* key : {"RecId", "ID", "ParentID"}) {
            GridColumn k = column("", key);
            k.hiddenKey = true;
            c << k;
        }
        c << column("Назва", "SCName");
        GridColumn type = column("Тип", "ScTypeID");
        type.lookup = GridLookup{&typeSource(), QStringLiteral("TypeID"), QStringLiteral("TypeName")};
        c << type << column("взяли участь", "C", "0");
        const char* const bands[] = {
            "від 100 до 123.5", "від 124 до 135.5", "від 136 до 150",   "від 150.5 до 161.5", "від 162 до 172.5",
            "від 173 до 183",   "від 183.5 до 190", "від 190.5 до 195", "від 195.5 до 199.5", "200"};
        // Pairs bands with fields counted from 1: k = 0 gives C1Per, k = 9 gives C10Per with the
        // caption "200". The temporary byte array lives until the whole statement ends, so the
        // pointer is good while column() copies the name.
        for (int k = 0; k < 10; ++k)
            c << column(bands[k], QStringLiteral("C%1Per").arg(k + 1).toLatin1().constData(), ",0.00");
        return c;
    }();
    return columns;
}

}  // namespace FilterColumns
