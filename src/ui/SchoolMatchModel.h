#pragma once

#include "SchoolIndex.h"

#include <QAbstractListModel>

#include <memory>

struct SchoolEntry;

// The matches the school search lists: one row a school, its name as the
// display text, and where it lies (its district or city, region and type) as
// the row's description, which is what a screen reader reads after the name.
class SchoolMatchModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        MatchStartRole = Qt::UserRole + 1,  // int: where the query's occurrence starts in the name
        MatchLengthRole,                    // int: its length
    };

    explicit SchoolMatchModel(QObject* parent = nullptr);

    // Shows the first matches of `index`; an empty list without an index.
    void setMatches(std::shared_ptr<const SchoolIndex> index, SchoolIndex::Matches matches);
    void clear();
    // Every school that matched, listed or not.
    int total() const { return m_matches.total; }
    // The school of a row; none outside the rows.
    const SchoolEntry* school(int row) const;
    // The index the rows come from; none when cleared.
    const std::shared_ptr<const SchoolIndex>& schoolIndex() const { return m_index; }

    // "district, region, type"
    static QString describe(const SchoolEntry& school);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const SchoolIndex> m_index;
    SchoolIndex::Matches m_matches;
};
