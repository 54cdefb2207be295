/*
 * Groups council and town names by rayon while reading a tab-separated file. The first five
 * characters of a settlement's code form the key, the same cut that the lookups in the header
 * make, so both must change together. The first malformed row ends the reading with an error and
 * no table.
 */
#include "SettlementTable.h"

#include "TsvFile.h"

namespace datagen {

std::optional<SettlementTable> SettlementTable::read(const QString& path, InputError& error)
{
    const auto file =
        TsvFile::read(path, {QStringLiteral("ID"), QStringLiteral("Kind"), QStringLiteral("Name")}, error);
    if (!file)
        return std::nullopt;
    SettlementTable table;
    for (const TsvFile::Row& row : file->rows()) {
        const TsvFile::Fields f = row.fields();
        const QString id = QString::fromUtf8(f[0]);
        const QString kind = QString::fromUtf8(f[1]);
        const QString name = QString::fromUtf8(f[2]);
        if (id.size() != 10 || name.isEmpty()) {
            error = {path,
                     row.line,
                     {u"malformed line: a code of 10 digits and a name are needed",
                      u"хибний рядок: потрібні код із 10 цифр і назва"}};
            return std::nullopt;
        }
        // Code "1234567890" files its name under "12345". Names keep the order of the file, and
        // repeated names are kept. Kind is compared with case, so "Town" is refused.
        if (kind == QStringLiteral("council"))
            table.m_councils[id.left(5)] << name;
        else if (kind == QStringLiteral("town"))
            table.m_towns[id.left(5)] << name;
        else {
            error = {path, row.line, {u"Kind must be \"council\" or \"town\"", u"Kind має бути «council» або «town»"}};
            return std::nullopt;
        }
    }
    return table;
}

}  // namespace datagen
