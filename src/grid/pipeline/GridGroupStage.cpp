/*
 * Walks the sorted records once and emits group, data and footer rows in depth-first order. For
 * each record, build compares the level keys with those of the open groups, has closeGroups end
 * the groups that no longer match, and opens new ones. While columns group, m_pathOfRow and
 * m_expandedRow run parallel to the rows and describe the last build, whereas m_expandedPaths
 * carries the open state into the next one.
 */
#include "pipeline/GridGroupStage.h"

#include "source/GridRecordSource.h"
#include "TMemTable.h"

namespace {

constexpr QChar kLevelSeparator(0x1F);  // between the levels of a group's path

}  // namespace

void GridGroupStage::setColumns(std::vector<int> columns)
{
    m_columns = std::move(columns);
    // A path holds values without their columns, so a path kept from the old columns could match a
    // group of the new ones.
    m_expandedPaths.clear();
}

// One level of a group's path: a tag for the kind of value, then the value,
// so that a null, a number and a text never meet.
QString GridGroupStage::levelKey(const GridRecordSource& source, int record, int column) const
{
    if (source.isLookup(column)) {
        const int t = source.lookupTextIndex(record, column);
        return t < 0 ? QStringLiteral("n") : QLatin1Char('s') + source.lookupTexts(column)[static_cast<std::size_t>(t)];
    }
    const TMemTable* table = source.table();
    const int field = source.fieldOf(column);
    if (!table || field == TMemTable::kNoField)
        return QStringLiteral("n");
    // The record index itself is the key, so each record forms its own group. This test must come
    // before fields() is indexed, since the record id is handled apart from the table's fields.
    if (field == TMemTable::kRecIdField)
        return QLatin1Char('r') + QString::number(record);
    if (table->isNull(record, field))
        return QStringLiteral("n");
    switch (table->fields()[field].type) {
    case FieldType::Text: return QLatin1Char('s') + table->text(record, field).toString();
    case FieldType::Integer: return QLatin1Char('i') + QString::number(table->integer(record, field));
    // Units are also what GridSortStage compares, so records with equal keys come out of the sort
    // with equal rank on this column.
    case FieldType::Decimal: return QLatin1Char('d') + QString::number(table->decimal(record, field).units());
    }
    return QStringLiteral("n");
}

std::vector<GridRow> GridGroupStage::build(const GridRecordSource& source, const std::vector<int>& sortedRecords)
{
    std::vector<GridRow> rows;
    m_pathOfRow.clear();
    m_expandedRow.clear();
    const int levels = static_cast<int>(m_columns.size());
    // Room for the data rows alone; group rows and footers can make the list grow beyond it.
    rows.reserve(sortedRecords.size());
    std::vector<QString> openKeys(static_cast<std::size_t>(levels));  // the level keys of the open groups
    std::vector<int> openRows(static_cast<std::size_t>(levels), -1);  // their display rows
    std::vector<QString> keys(static_cast<std::size_t>(levels));
    for (const int record : sortedRecords) {
        for (int level = 0; level < levels; ++level)
            keys[static_cast<std::size_t>(level)] =
                levelKey(source, record, m_columns[static_cast<std::size_t>(level)]);
        // The first level whose value differs from the group above starts new groups from there down.
        int first = 0;
        // With A, 1 open and a record of A, 2, this stops at 1: the outer group goes on and just
        // the inner one is replaced. A row of -1 stops it at 0 for the first record, and equal
        // keys throughout give `levels`, so no group opens.
        while (first < levels && openRows[static_cast<std::size_t>(first)] >= 0
               && keys[static_cast<std::size_t>(first)] == openKeys[static_cast<std::size_t>(first)])
            ++first;
        // Must run before the new groups are added: the footers of the ending groups belong above
        // the next group row, and openRows still names the old groups here.
        closeGroups(rows, openRows, first);
        for (int level = first; level < levels; ++level) {
            const auto l = static_cast<std::size_t>(level);
            GridRow group;
            group.kind = GridRowKind::Group;
            // The first record stands for the whole group, since all its records share the value;
            // GridRowTexts reads the group's value through it.
            group.record = record;
            group.level = level;
            group.parent = level == 0 ? -1 : openRows[l - 1];
            // Text A at the outer level and integer 2 below give sA, the separator, then i2. The
            // outer path in front keeps equal inner values under different outer groups apart.
            QString path =
                level == 0 ? QString() : m_pathOfRow[static_cast<std::size_t>(group.parent)] + kLevelSeparator;
            path += keys[l];
            // Looked up before the path is moved into m_pathOfRow on the next line.
            m_expandedRow.push_back(m_expandedPaths.contains(path) ? 1 : 0);
            m_pathOfRow.push_back(std::move(path));
            openKeys[l] = keys[l];
            openRows[l] = static_cast<int>(rows.size());
            rows.push_back(group);
        }
        GridRow row;
        row.kind = GridRowKind::Data;
        row.record = record;
        row.level = levels;
        row.parent = levels == 0 ? -1 : openRows[static_cast<std::size_t>(levels - 1)];
        // Without grouping columns both vectors stay empty, so isExpanded and setExpanded answer
        // false for every row. With them, each row needs an entry, or later indexes would shift.
        if (levels > 0) {
            m_pathOfRow.emplace_back();
            m_expandedRow.push_back(0);
        }
        rows.push_back(row);
    }
    // No further record ends the last groups, so their footers are added here.
    closeGroups(rows, openRows, 0);
    return rows;
}

// Ends the open groups from the innermost level up to `fromLevel`: each gets
// its footer row while footers show.
void GridGroupStage::closeGroups(std::vector<GridRow>& rows, std::vector<int>& openRows, int fromLevel)
{
    // Innermost first, so that an inner group's footer stands above the footer of the group around
    // it.
    for (int level = static_cast<int>(openRows.size()) - 1; level >= fromLevel; --level) {
        const int group = openRows[static_cast<std::size_t>(level)];
        if (group < 0)
            continue;
        if (m_footers) {
            GridRow footer;
            footer.kind = GridRowKind::GroupFooter;
            footer.record = rows[static_cast<std::size_t>(group)].record;
            // A footer sits at the depth of the group's direct children, one below the group row
            // itself.
            footer.level = level + 1;
            footer.parent = group;
            rows.push_back(footer);
            m_pathOfRow.emplace_back();
            m_expandedRow.push_back(0);
        }
        // Cleared with or without footers: build takes -1 to mean that no group is open at this
        // level.
        openRows[static_cast<std::size_t>(level)] = -1;
    }
}

bool GridGroupStage::isExpanded(int displayRow) const
{
    return displayRow >= 0 && static_cast<std::size_t>(displayRow) < m_expandedRow.size()
           && m_expandedRow[static_cast<std::size_t>(displayRow)] != 0;
}

bool GridGroupStage::setExpanded(int displayRow, bool expanded)
{
    if (displayRow < 0 || static_cast<std::size_t>(displayRow) >= m_pathOfRow.size())
        return false;
    const QString& path = m_pathOfRow[static_cast<std::size_t>(displayRow)];
    // Data rows and footers have null paths. A group's path is never null, as levelKey returns at
    // least a tag letter.
    if (path.isNull())
        return false;
    // The flag answers isExpanded for the current rows; the path set lets the next build restore
    // the state, when the group may have another display row.
    m_expandedRow[static_cast<std::size_t>(displayRow)] = expanded ? 1 : 0;
    if (expanded) {
        m_expandedPaths.insert(path);
    } else {
        m_expandedPaths.remove(path);
    }
    return true;
}

void GridGroupStage::expandAll()
{
    // Reaches the groups of the last build; a group that first appears in a later build starts
    // closed unless its path was already in the set.
    for (std::size_t r = 0; r < m_pathOfRow.size(); ++r) {
        if (!m_pathOfRow[r].isNull()) {
            m_expandedRow[r] = 1;
            m_expandedPaths.insert(m_pathOfRow[r]);
        }
    }
}

void GridGroupStage::collapseAll()
{
    // Also forgets open groups that the last build did not contain, so they come back closed when
    // their records show again.
    m_expandedPaths.clear();
    std::fill(m_expandedRow.begin(), m_expandedRow.end(), 0);
}
