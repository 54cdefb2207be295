/*
 * Collects the view's rows on each call and lays them out as a sheet, whose ownership passes to
 * the caller.
 */
#include "export/GridXlsExporter.h"

#include "export/GridExportSheet.h"
#include "XlsSheet.h"

GridXlsExporter::GridXlsExporter(GridView& view) : m_collector(view) {}

std::unique_ptr<XlsSheet> GridXlsExporter::buildSheet(const Options& options)
{
    const GridExportTable table = m_collector.collect({options.expand, options.saveAll, !options.useNativeFormat});
    return GridExportSheet(table, options.useNativeFormat).takeSheet();
}
