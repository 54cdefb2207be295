#pragma once

#include <QAnyStringView>
#include <QByteArrayView>
#include <QLatin1StringView>

#include <optional>

// Where the data module finds the bytes of its tables. The executable's own
// tables are the default; tests hand in missing or damaged ones.
class TableResources
{
public:
    // Which results the tables hold, as the build that made them recorded it.
    enum class Set
    {
        Unrecorded,
        Synthetic,
        Real
    };

    virtual ~TableResources() = default;

    // The bytes of the resource named `name`, letter case ignored; empty when
    // there is no such resource. The bytes stay valid as long as this source.
    virtual std::optional<QByteArrayView> find(QAnyStringView name) const = 0;

    // The result set these tables were built from; unrecorded unless the
    // source knows it.
    virtual Set recordedSet() const { return Set::Unrecorded; }

    // Called once the tables hold their records: bytes that lie in a mapped
    // file may leave resident memory (a later find() reads them back from
    // the file). Nothing by default.
    virtual void releaseResidentBytes() const {}

    // The set's name as the build records it ("synthetic", "real"), and back;
    // an unknown name is an unrecorded set.
    static QLatin1StringView setName(Set set);
    static Set setNamed(QByteArrayView name);

    // The tables linked into the executable (Qt resources under ":/tables/"),
    // indexed once, on first use.
    static const TableResources& embedded();

protected:
    TableResources() = default;
    TableResources(const TableResources&) = default;
    TableResources& operator=(const TableResources&) = default;
};
