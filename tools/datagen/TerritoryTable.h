#pragma once

#include "InputError.h"
#include "ResultStreamLayout.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace datagen {

// The territory file (header "ID ParentID TerName"): the country, its
// regions and their districts and cities, checked for a sound three-level
// tree and sorted by code.
class TerritoryTable final
{
public:
    struct Territory
    {
        QString id;
        QString parentId;  // empty for the country
        QString name;
        int level = 0;  // 0 country, 1 region, 2 district or city
        int line = 0;   // in the source file
    };

    static constexpr int kMaxNameLength = 150;
    // A district's name is also the SCName of its district-level rows.
    static constexpr int kMaxDistrictNameLength =
        ResultStreamLayout::kDistrictNameSize;  // a district's name is its rows' SCName

    static std::optional<TerritoryTable> read(const QString& path, InputError& error);

    const std::vector<Territory>& territories() const { return m_rows; }
    // Null when there is no such code.
    const Territory* find(const QString& id) const;

private:
    std::vector<Territory> m_rows;  // ascending code
    QHash<QString, int> m_index;
};

}  // namespace datagen
