/*
 * Loads the school types from a tab-separated file and checks them row by row. The first bad row
 * ends the reading with its line number and a reason in error, and no partial table is returned.
 * On success the rows are in ascending order of id, whatever their order in the file.
 */
#include "SchoolTypeTable.h"

#include "NameText.h"
#include "TsvFile.h"

#include <algorithm>

namespace datagen {

std::optional<SchoolTypeTable> SchoolTypeTable::read(const QString& path, InputError& error)
{
    const auto file = TsvFile::read(path, {QStringLiteral("TypeID"), QStringLiteral("TypeName")}, error);
    if (!file)
        return std::nullopt;
    SchoolTypeTable table;
    for (const TsvFile::Row& row : file->rows()) {
        const TsvFile::Fields f = row.fields();
        const QString idText = QString::fromUtf8(f[0]);
        const QString name = QString::fromUtf8(f[1]);
        bool ok = false;
        const int id = idText.toInt(&ok);
        InputReason reason;
        // The order of the tests matters: a failed toInt leaves id at 0, which must not reach the
        // duplicate check. Duplicates are found by number, not by text, so "7" and "07" collide.
        if (!ok)
            reason = {u"TypeID \"%1\" is not an integer", u"TypeID «%1» не є цілим числом", idText};
        else if (table.m_ids.contains(id))
            reason = {u"TypeID %1 occurs twice", u"TypeID %1 трапляється двічі", id};
        else if (name.isEmpty() || name.size() > kMaxNameLength)
            reason = {u"TypeName must have 1 to %1 characters", u"TypeName має містити від 1 до %1 символів",
                      kMaxNameLength};
        else
            reason = NameText::problem(u"TypeName", name);
        if (!reason.isEmpty()) {
            error = {path, row.line, reason};
            return std::nullopt;
        }
        table.m_ids.insert(id, 0);
        table.m_rows.push_back({id, name});
    }
    std::sort(table.m_rows.begin(), table.m_rows.end(),
              [](const SchoolType& a, const SchoolType& b) { return a.id < b.id; });
    return table;
}

}  // namespace datagen
