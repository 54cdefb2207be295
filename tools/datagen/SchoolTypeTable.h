/*
 * Holds the school types as a sorted list for iteration and a hash for quick membership tests,
 * both filled by read.
 */
#pragma once

#include "InputError.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace datagen {

// The school-type file (header "TypeID TypeName"), sorted by TypeID.
class SchoolTypeTable final
{
public:
    struct SchoolType
    {
        int id = 0;
        QString name;
    };

    static constexpr int kMaxNameLength = 70;

    static std::optional<SchoolTypeTable> read(const QString& path, InputError& error);

    const std::vector<SchoolType>& types() const { return m_rows; }
    bool contains(int id) const { return m_ids.contains(id); }

private:
    std::vector<SchoolType> m_rows;
    // Serves as a set: the keys matter and each value is 0.
    QHash<int, int> m_ids;
};

}  // namespace datagen
