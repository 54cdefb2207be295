#include "TableResources.h"

#include "ResidentMemory.h"

#include <QDirIterator>
#include <QHash>
#include <QResource>
#include <QString>

#include <deque>
#include <vector>

namespace {

// The build writes the name of the set it embedded beside the tables.
const QString kSetResource = QStringLiteral(":/tableinfo/SET");

// The embedded tables by case-folded name. An uncompressed resource is read
// where it lies in the executable; a compressed one (which the build does not
// produce) is inflated once and kept, so that callers always get stable bytes.
class EmbeddedTableResources final : public TableResources
{
public:
    EmbeddedTableResources()
    {
        QDirIterator it(QStringLiteral(":/tables"), QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            const QResource resource(path);
            if (!resource.isValid())
                continue;
            QByteArrayView bytes;
            if (resource.compressionAlgorithm() == QResource::NoCompression) {
                bytes = QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size());
                m_mapped.push_back(bytes);
            } else {
                m_inflated.push_back(resource.uncompressedData());
                bytes = m_inflated.back();
            }
            m_byName.insert(it.fileName().toCaseFolded(), bytes);
        }
        const QResource set(kSetResource);
        if (set.isValid())
            m_set = setNamed(set.uncompressedData().trimmed());
    }

    std::optional<QByteArrayView> find(QAnyStringView name) const override
    {
        const auto it = m_byName.constFind(name.toString().toCaseFolded());
        if (it == m_byName.cend())
            return std::nullopt;
        return *it;
    }

    Set recordedSet() const override { return m_set; }

    void releaseResidentBytes() const override
    {
        for (const QByteArrayView bytes : m_mapped)
            ResidentMemory::releaseFilePages(bytes);
    }

private:
    QHash<QString, QByteArrayView> m_byName;
    std::vector<QByteArrayView> m_mapped;  // the uncompressed ones, in the executable's mapped file
    std::deque<QByteArray> m_inflated;     // deque: growing never moves the arrays
    Set m_set = Set::Unrecorded;
};

}  // namespace

const TableResources& TableResources::embedded()
{
    static const EmbeddedTableResources resources;
    return resources;
}

QLatin1StringView TableResources::setName(Set set)
{
    switch (set) {
    case Set::Synthetic: return QLatin1StringView("synthetic");
    case Set::Real: return QLatin1StringView("real");
    case Set::Unrecorded: break;
    }
    return QLatin1StringView("unrecorded");
}

TableResources::Set TableResources::setNamed(QByteArrayView name)
{
    for (const Set set : {Set::Synthetic, Set::Real}) {
        if (name == QByteArrayView(setName(set).data(), setName(set).size()))
            return set;
    }
    return Set::Unrecorded;
}
