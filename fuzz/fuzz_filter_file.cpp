// Feeds arbitrary bytes to the filter-file reader, with the columns of a
// subject grid: a file is refused with a reason, or its filter is saved
// again to the same bytes' meaning.
#include "filter/GridFilterFile.h"
#include "FilterColumns.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GridFilterFile::setFormatName("VERK2012-FILTER");  // as the viewer's files are named (the seeds)
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<GridColumn>& columns = FilterColumns::all();
    const GridFilterFile::Result read = GridFilterFile::parse(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), columns);
    if (!read.filter) {
        if (read.error != GridFilterFile::Error::Format || read.fault.isNone() || read.detail.isEmpty())
            __builtin_trap();
        return 0;
    }
    // What was read saves to a file that reads back as the same filter.
    const GridFilterFile::Result again = GridFilterFile::parse(GridFilterFile::bytes(*read.filter, columns), columns);
    if (!again.filter || !(*again.filter == *read.filter))
        __builtin_trap();
    return 0;
}
