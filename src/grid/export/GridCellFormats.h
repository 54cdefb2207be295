#pragma once

#include "export/GridExportLook.h"
#include "paint/GridDesktopColors.h"
#include "XlsCellFormat.h"

#include <QColor>
#include <QFont>

// Workbook cell formats from the looks the grid draws its cells with. Every
// cell hangs from the top and wraps; black text is the automatic colour; a
// background equal to the desktop's window colour gives no fill.
class GridCellFormats final
{
public:
    using Look = GridExportLook;

    GridCellFormats(const GridDesktopColors& desktop, int dotsPerInch);

    // A band or column header: framed on four sides in the button shadow.
    XlsCellFormat header(const Look& look) const;
    // A data cell or a group row, framed on four sides by the grid lines.
    XlsCellFormat cell(const Look& look, const QColor& gridLines) const;
    // The cells that nothing covers: the view's font and background, no frame.
    XlsCellFormat background(const Look& look) const;

    XlsFont font(const QFont& font, const QColor& text) const;
    static XlsRgb rgb(const QColor& color);

private:
    XlsCellFormat base(const Look& look) const;

    GridDesktopColors m_desktop;
    int m_dotsPerInch;
};
