/*
 * Copies school rows, territories and types out of the tables into storage of its own. Names go
 * into one shared string and are referred to by offset and length, while district and region codes
 * are replaced by numbers into `codes`. addSchools() appends, so it is called once for each
 * subject; setTerritories() and setTypes() replace what was there.
 */
#include "SchoolSnapshot.h"

#include "TMemTable.h"

void SchoolSnapshot::addSchools(int subject, const TMemTable& schools)
{
    const int nameField = schools.fieldIndex(u"SCName");
    const int idField = schools.fieldIndex(u"ID");
    const int parentField = schools.fieldIndex(u"ParentID");
    const int typeField = schools.fieldIndex(u"ScTypeID");
    if (nameField < 0 || idField < 0)
        return;
    rows.reserve(rows.size() + static_cast<std::size_t>(schools.recordCount()));
    // The records of a district come in runs: a code looked up once a run.
    QStringView lastId;
    QStringView lastParent;
    // -1 forces a lookup on the first record: an empty first ID would otherwise compare equal to
    // the null lastId and never get a number.
    int district = -1;
    int region = -1;
    for (int r = 0; r < schools.recordCount(); ++r) {
        const QStringView id = schools.text(r, idField);
        if (district < 0 || id != lastId) {
            lastId = id;
            district = codeIndex(id);
        }
        // Without a ParentID column, each row gets the number of the empty code.
        const QStringView parent = parentField >= 0 ? schools.text(r, parentField) : QStringView();
        if (region < 0 || parent != lastParent) {
            lastParent = parent;
            region = codeIndex(parent);
        }
        const QStringView name = schools.text(r, nameField);
        Row row;
        // Offsets stay valid when `names` reallocates, where views would not. "Ab" followed by
        // "Cde" is stored as (0, 2) and (2, 3).
        row.nameAt = static_cast<std::uint32_t>(names.size());
        row.nameLength = static_cast<std::uint32_t>(name.size());
        row.district = district;
        row.region = region;
        row.type = typeField >= 0 ? schools.integer(r, typeField) : 0;
        row.subject = subject;
        row.record = r;
        names.append(name.utf16(), static_cast<std::size_t>(name.size()));
        rows.push_back(row);
    }
}

void SchoolSnapshot::setTerritories(const TMemTable& table)
{
    territories.clear();
    const int id = table.fieldIndex(u"ID");
    const int parent = table.fieldIndex(u"ParentID");
    const int name = table.fieldIndex(u"TerName");
    if (id < 0 || name < 0)
        return;
    for (int r = 0; r < table.recordCount(); ++r) {
        const QString code = table.text(r, id).toString();
        if (!territories.contains(code))  // the first of a repeated code, as the tree finds it
            territories.insert(
                code, {table.text(r, name).toString(), parent >= 0 ? table.text(r, parent).toString() : QString()});
    }
}

void SchoolSnapshot::setTypes(const TMemTable& table)
{
    typeNames.clear();
    const int id = table.fieldIndex(u"TypeID");
    const int name = table.fieldIndex(u"TypeName");
    if (id < 0 || name < 0)
        return;
    for (int r = 0; r < table.recordCount(); ++r) {
        // Records without a type number are skipped, and the first name given for a number is
        // kept.
        if (!table.isNull(r, id) && !typeNames.contains(table.integer(r, id)))
            typeNames.insert(table.integer(r, id), table.text(r, name).toString());
    }
}

// Numbers codes in order of first appearance: "A", "B", "A" gives 0, 1, 0. `codes` and m_codeIndex
// grow together, so a number is always a valid position in `codes`.
int SchoolSnapshot::codeIndex(QStringView code)
{
    const auto it = m_codeIndex.constFind(code.toString());
    if (it != m_codeIndex.cend())
        return *it;
    const int index = static_cast<int>(codes.size());
    codes.push_back(code.toString());
    m_codeIndex.insert(codes.back(), index);
    return index;
}
