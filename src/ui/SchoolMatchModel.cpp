/*
 * Serves the result of a school search to a view as list rows. Matches name their schools by
 * position in the index, so the model shares ownership of that index and replaces both in one
 * reset; data goes through school, which checks the row before a match is read.
 */
#include "SchoolMatchModel.h"

SchoolMatchModel::SchoolMatchModel(QObject* parent) : QAbstractListModel(parent) {}

void SchoolMatchModel::setMatches(std::shared_ptr<const SchoolIndex> index, SchoolIndex::Matches matches)
{
    beginResetModel();
    m_index = std::move(index);
    // Matches without an index could not be resolved to schools, so they are dropped and the row
    // count falls to zero.
    m_matches = m_index ? std::move(matches) : SchoolIndex::Matches{};
    endResetModel();
}

void SchoolMatchModel::clear()
{
    setMatches(nullptr, {});
}

const SchoolEntry* SchoolMatchModel::school(int row) const
{
    if (!m_index || row < 0 || row >= rowCount())
        return nullptr;
    return &m_index->at(m_matches.first[static_cast<std::size_t>(row)].school);
}

QString SchoolMatchModel::describe(const SchoolEntry& school)
{
    return QStringLiteral("%1, %2, %3").arg(school.districtName, school.regionName, school.typeName);
}

int SchoolMatchModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children in a flat list.
    return parent.isValid() ? 0 : static_cast<int>(m_matches.first.size());
}

QVariant SchoolMatchModel::data(const QModelIndex& index, int role) const
{
    const SchoolEntry* entry = school(index.row());
    if (!entry || index.column() != 0)
        return {};
    const SchoolIndex::Match& match = m_matches.first[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return entry->name;
    case Qt::AccessibleDescriptionRole: return describe(*entry);
    case Qt::ToolTipRole: return entry->name + QLatin1Char('\n') + describe(*entry);  // a long name is cut
    case MatchStartRole: return match.at;
    case MatchLengthRole: return match.length;
    default: return {};
    }
}
