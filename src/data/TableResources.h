#pragma once

#include <QByteArrayView>
#include <QAnyStringView>

#include <optional>

// Where the data module finds the bytes of its tables. The executable's own
// tables are the default; tests hand in missing or damaged ones.
class TableResources
{
public:
    virtual ~TableResources() = default;

    // The bytes of the resource named `name`, letter case ignored; empty when
    // there is no such resource. The bytes stay valid as long as this source.
    virtual std::optional<QByteArrayView> find(QAnyStringView name) const = 0;

    // The tables linked into the executable (Qt resources under ":/tables/"),
    // indexed once, on first use.
    static const TableResources& embedded();

protected:
    TableResources() = default;
    TableResources(const TableResources&) = default;
    TableResources& operator=(const TableResources&) = default;
};
