#include "TableResources.h"

#include <QDirIterator>
#include <QHash>
#include <QResource>
#include <QString>

#include <deque>

namespace {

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
            } else {
                m_inflated.push_back(resource.uncompressedData());
                bytes = m_inflated.back();
            }
            m_byName.insert(it.fileName().toCaseFolded(), bytes);
        }
    }

    std::optional<QByteArrayView> find(QAnyStringView name) const override
    {
        const auto it = m_byName.constFind(name.toString().toCaseFolded());
        if (it == m_byName.cend())
            return std::nullopt;
        return *it;
    }

private:
    QHash<QString, QByteArrayView> m_byName;
    std::deque<QByteArray> m_inflated;  // deque: growing never moves the arrays
};

}  // namespace

const TableResources& TableResources::embedded()
{
    static const EmbeddedTableResources resources;
    return resources;
}
