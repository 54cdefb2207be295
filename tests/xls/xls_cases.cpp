// Writes the workbooks that the read-back checks open, one file per case,
// into the folder given as the only argument.

#include "XlsCaseSheets.h"
#include "XlsError.h"
#include "XlsWriter.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

// Returns 2 for a wrong argument count, 1 when the folder cannot be made or a save fails, and 0
// once all cases are written.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: xls_cases FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The path "." makes the folder itself together with missing parents, and succeeds if it
    // already exists.
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;

    // Each case holds a function, so a sheet is built only when its turn comes and is freed after
    // its save. The wide and tall cases go one past the 256 columns and 65536 rows of an .xls
    // sheet.
    const std::vector<std::pair<QString, std::function<std::unique_ptr<XlsSheet>()>>> cases{
        {QStringLiteral("header_only.xls"), [] { return XlsCaseSheets::regionGrid(false); }},
        {QStringLiteral("region.xls"), [] { return XlsCaseSheets::regionGrid(true); }},
        {QStringLiteral("colours.xls"), [] { return XlsCaseSheets::colours(60); }},
        {QStringLiteral("merges.xls"), [] { return XlsCaseSheets::mergedPairs(1100); }},
        {QStringLiteral("wide.xls"), [] { return XlsCaseSheets::oversized(2, 257); }},
        {QStringLiteral("tall.xls"), [] { return XlsCaseSheets::oversized(65537, 1); }},
        {QStringLiteral("big.xls"), [] { return XlsCaseSheets::numbers(65536, 7); }},
        {QStringLiteral("Математика Київська область, м.Біла Церква.xls"),
         [] { return XlsCaseSheets::regionGrid(false); }},
    };
    try {
        // The first error ends the loop; files saved before it stay in the folder.
        for (const auto& [name, make] : cases)
            XlsWriter::save(*make(), folder.filePath(name));
    } catch (const XlsError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.reason()));
        return 1;
    }
    return 0;
}
