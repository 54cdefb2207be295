#pragma once

#include "InputError.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace datagen {

// The councils and towns of each rayon (header "ID Kind Name"), where the
// schools of a rayon outside its centre stand. Kind "council": Name is the
// council's adjective ("Балківська"); kind "town": Name is the town's name.
class SettlementTable final
{
public:
    static std::optional<SettlementTable> read(const QString& path, InputError& error);

    // By the rayon's code; settlement codes begin with its first five digits.
    QStringList councils(const QString& rayonId) const { return m_councils.value(rayonId.left(5)); }
    QStringList towns(const QString& rayonId) const { return m_towns.value(rayonId.left(5)); }

private:
    QHash<QString, QStringList> m_councils;
    QHash<QString, QStringList> m_towns;
};

}  // namespace datagen
