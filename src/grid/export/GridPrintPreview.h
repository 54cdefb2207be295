#pragma once

#include <QtGlobal>

#include <memory>

class GridPrintDocument;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

// The print preview of a printed grid: its pages as they will print, A4
// landscape unless the user picks another page; the dialog's print button
// opens the printer dialog and prints the same pages.
class GridPrintPreview final
{
public:
    // `document` outlives the preview.
    explicit GridPrintPreview(const GridPrintDocument& document, QWidget* parent = nullptr);
    ~GridPrintPreview();
    Q_DISABLE_COPY_MOVE(GridPrintPreview)

    QPrintPreviewDialog& dialog() const { return *m_dialog; }
    QPrinter& printer() const { return *m_printer; }

    // Shows the dialog modally; returns when it closes.
    int exec();

private:
    const GridPrintDocument& m_document;
    std::unique_ptr<QPrinter> m_printer;  // made before the dialog that shows it
    std::unique_ptr<QPrintPreviewDialog> m_dialog;
};
