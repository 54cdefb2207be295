/*
 * Prints a document into memory as PDF and returns the bytes. The page layout is set before
 * printing, because the document lays itself out for the device it is given.
 */
#include "export/GridPdfWriter.h"

#include "export/GridPrintDocument.h"
#include "XlsError.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPdfWriter>

QPageLayout GridPdfWriter::defaultPageLayout()
{
    return {QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter};
}

QByteArray GridPdfWriter::serialize(const GridPrintDocument& document, const QPageLayout& page)
{
    QByteArray bytes;
    {
        // Locals go in reverse order, so the PDF writer ends its output while the buffer still
        // exists, and both are gone before the bytes are returned.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(page);
        pdf.setTitle(document.title());
        pdf.setCreator(QCoreApplication::applicationName());  // the program that prints
        // Zero pages covers both a painter that could not start and a layout without pages.
        if (document.print(pdf) == 0)
            throw XlsError(QStringLiteral("The PDF document cannot be painted"));
    }  // the writer finishes the file when it goes
    return bytes;
}
