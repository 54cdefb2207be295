/*
 * Reads the territory file into a checked three-level tree. A first pass validates each row on its
 * own and indexes it by code; a second resolves parents and derives levels, which needs all rows
 * because a parent may stand after its children. Only then are the rows sorted and the index
 * rebuilt. Any failure stops the reading and returns no table.
 */
#include "TerritoryTable.h"

#include "NameText.h"
#include "TsvFile.h"

#include <algorithm>

namespace datagen {

namespace {

const QString kCountry = QStringLiteral("0000000000");

// Compares with '0' to '9' directly because QChar::isDigit also accepts the digits of other
// scripts.
bool isCode(const QString& s)
{
    return s.size() == 10 && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

// The pointer leads into m_rows, so it is valid only while the table lives and its rows stay in
// place.
const TerritoryTable::Territory* TerritoryTable::find(const QString& id) const
{
    const auto it = m_index.constFind(id);
    return it == m_index.constEnd() ? nullptr : &m_rows[static_cast<std::size_t>(*it)];
}

std::optional<TerritoryTable> TerritoryTable::read(const QString& path, InputError& error)
{
    const auto file =
        TsvFile::read(path, {QStringLiteral("ID"), QStringLiteral("ParentID"), QStringLiteral("TerName")}, error);
    if (!file)
        return std::nullopt;

    TerritoryTable table;
    auto fail = [&](int line, const InputReason& reason) {
        error = {path, line, reason};
        return std::nullopt;
    };
    for (const TsvFile::Row& row : file->rows()) {
        const TsvFile::Fields f = row.fields();
        Territory t{QString::fromUtf8(f[0]), QString::fromUtf8(f[1]), QString::fromUtf8(f[2]), 0, row.line};
        if (!isCode(t.id))
            return fail(row.line, {u"ID \"%1\" is not a code of 10 digits", u"ID «%1» не є кодом із 10 цифр", t.id});
        // The country must have an empty ParentID; every other row needs a well-formed one.
        // Whether that parent exists is settled in the second pass.
        if (t.id == kCountry ? !t.parentId.isEmpty() : !isCode(t.parentId))
            return fail(row.line, t.id == kCountry
                                      ? InputReason(u"the country has no ParentID", u"у країни немає ParentID")
                                      : InputReason(u"ParentID \"%1\" is not a code of 10 digits",
                                                    u"ParentID «%1» не є кодом із 10 цифр", t.parentId));
        if (t.name.isEmpty())
            return fail(row.line, {u"TerName is empty", u"TerName порожня"});
        if (t.name.size() > kMaxNameLength)
            return fail(row.line,
                        {u"TerName is longer than %1 characters", u"TerName довша за %1 символів", kMaxNameLength});
        if (const InputReason problem = NameText::problem(u"TerName", t.name); !problem.isEmpty())
            return fail(row.line, problem);
        if (table.m_index.contains(t.id))
            return fail(row.line, {u"ID %1 occurs twice", u"ID %1 трапляється двічі", t.id});
        // The size before push_back is the position the new row will get. The insert must also
        // come before the move, which may empty t.id.
        table.m_index.insert(t.id, static_cast<int>(table.m_rows.size()));
        table.m_rows.push_back(std::move(t));
    }
    if (!table.m_index.contains(kCountry))
        return fail(0, {u"the country %1 is missing", u"немає країни %1", kCountry});

    for (Territory& t : table.m_rows) {
        if (t.id == kCountry)
            continue;
        const Territory* parent = table.find(t.parentId);
        if (!parent)
            return fail(t.line, {u"ParentID %1 is no territory of the file", u"ParentID %1 не є територією цього файлу",
                                 t.parentId});
        const bool underCountry = parent->id == kCountry;
        // Looks at the parent's ParentID rather than its level, since the parent may come later in
        // the file and have no level yet. This also refuses loops: a row that names itself as
        // parent has a parent that is neither the country nor directly under it.
        const bool underRegion = !underCountry && parent->parentId == kCountry;
        if (!underCountry && !underRegion)
            return fail(t.line, {u"ParentID %1 is a district: territories have three levels",
                                 u"ParentID %1 є районом: територія має лише три рівні", t.parentId});
        t.level = underCountry ? 1 : 2;
        // This tighter limit can be checked only here, once the level is known.
        if (t.level == 2 && t.name.size() > kMaxDistrictNameLength)
            return fail(t.line, {u"a district's TerName is longer than %1 characters",
                                 u"TerName району довша за %1 символів", kMaxDistrictNameLength});
    }

    std::sort(table.m_rows.begin(), table.m_rows.end(),
              [](const Territory& a, const Territory& b) { return a.id < b.id; });
    // Sorting moved the rows, so the positions stored in the first pass no longer fit. Codes are
    // unique by now, so each gets exactly one entry.
    table.m_index.clear();
    for (std::size_t i = 0; i < table.m_rows.size(); ++i)
        table.m_index.insert(table.m_rows[i].id, static_cast<int>(i));
    return table;
}

}  // namespace datagen
