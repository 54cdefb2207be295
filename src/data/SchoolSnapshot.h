#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class TMemTable;

// What the school index is made of, copied out of the tables: the school
// rows of every subject, the territories and the school types. The index is
// built from a copy on a thread of its own, so the tables may be reloaded on
// the window's thread meanwhile without the build reading freed memory.
struct SchoolSnapshot
{
    struct Row
    {
        std::uint32_t nameAt = 0;  // in `names`
        std::uint32_t nameLength = 0;
        int district = -1;  // in `codes`: the record's ID
        int region = -1;    // in `codes`: the record's ParentID
        int type = 0;       // ScTypeID
        int subject = 0;    // catalogue index
        int record = 0;     // load-order index in that subject's school table
    };
    struct Territory
    {
        QString name;
        QString parentCode;
    };

    // Copies the rows of one subject's school-level table (fields ID,
    // ParentID, SCName, ScTypeID); a table without SCName or ID adds none.
    void addSchools(int subject, const TMemTable& schools);
    // The territory table (ID, ParentID, TerName) and the type table
    // (TypeID, TypeName), looked up for the names the matches show.
    void setTerritories(const TMemTable& territories);
    void setTypes(const TMemTable& types);

    QStringView name(const Row& row) const
    {
        return QStringView(names.data() + row.nameAt, static_cast<qsizetype>(row.nameLength));
    }

    std::u16string names;  // every row's name, back to back
    std::vector<Row> rows;
    std::vector<QString> codes;  // the territory codes the rows name, each once
    QHash<QString, Territory> territories;
    QHash<int, QString> typeNames;

private:
    int codeIndex(QStringView code);

    QHash<QString, int> m_codeIndex;
};
