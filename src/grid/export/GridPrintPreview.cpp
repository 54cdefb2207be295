/*
 * Shows a document's pages in Qt's print preview dialog, which asks for them through
 * paintRequested and gets them from the document's own print().
 */
#include "export/GridPrintPreview.h"

#include "export/GridPdfWriter.h"
#include "export/GridPrintDocument.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrintPreviewDialog>

GridPrintPreview::GridPrintPreview(const GridPrintDocument& document, QWidget* parent)
    : m_document(document), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setPageLayout(GridPdfWriter::defaultPageLayout());
    m_printer->setDocName(document.title());
    m_printer->setCreator(QCoreApplication::applicationName());  // the program that prints
    m_dialog = std::make_unique<QPrintPreviewDialog>(m_printer.get(), parent);
    // The dialog is also the context object, so the connection ends with it and the captured
    // `this` is not used afterwards.
    QObject::connect(m_dialog.get(), &QPrintPreviewDialog::paintRequested, m_dialog.get(),
                     [this](QPrinter* printer) { m_document.print(*printer); });
}

GridPrintPreview::~GridPrintPreview() = default;

int GridPrintPreview::exec()
{
    return m_dialog->exec();
}
