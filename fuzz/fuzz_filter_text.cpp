// Feeds arbitrary UTF-8 to the parser of the filter's text form, with the
// columns of a subject grid, and checks that what it accepts prints and
// parses back to the same filter.
#include "filter/GridFilterTextForm.h"
#include "FilterColumns.h"

#include <QLocale>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<GridColumn>& columns = FilterColumns::all();
    static const QLocale uk(QLocale::Ukrainian, QLocale::Ukraine);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const GridFilterTextForm::ParseResult parsed = GridFilterTextForm::parse(text, columns, uk);
    if (!parsed.filter) {
        if (parsed.error.isEmpty() || parsed.fault.isNone())
            __builtin_trap();  // every refusal says why
        return 0;
    }
    // The file's form and the shown form both read back as the same filter.
    const QString forFile = GridFilterTextForm::forFile(*parsed.filter, columns);
    const GridFilterTextForm::ParseResult again = GridFilterTextForm::parse(forFile, columns, QLocale::c());
    if (!again.filter || !(*again.filter == *parsed.filter))
        __builtin_trap();
    const QString shown = GridFilterTextForm::forDisplay(*parsed.filter, columns, uk);
    const GridFilterTextForm::ParseResult fromShown = GridFilterTextForm::parse(shown, columns, uk);
    if (!fromShown.filter || !(*fromShown.filter == *parsed.filter))
        __builtin_trap();
    return 0;
}
