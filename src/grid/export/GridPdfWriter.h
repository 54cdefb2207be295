#pragma once

#include <QByteArray>
#include <QPageLayout>

class GridPrintDocument;

// Writes a printed grid as a PDF document: the pages a printer gets, with
// the fonts embedded and the texts as text, so that they can be selected
// and searched. The document is titled with the title line.
class GridPdfWriter final
{
public:
    GridPdfWriter() = delete;

    // The pages a grid prints on unless the user picks others: A4,
    // landscape, margins of 10 mm.
    static QPageLayout defaultPageLayout();

    static QByteArray serialize(const GridPrintDocument& document, const QPageLayout& page = defaultPageLayout());
};
