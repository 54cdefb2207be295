#pragma once

#include "paint/GridCellStyle.h"

class QModelIndex;
class QString;
struct GridViewStyles;

// What the cell delegate asks of the view it paints for: the styles in force,
// which row is focused and which data position a row holds, the room a cell's
// text has, and the incremental search typed. The view implements it, so the
// delegate needs none of the rest of the view.
class GridPaintContext
{
public:
    virtual const GridViewStyles& styles() const = 0;
    // The focused display row; -1 when there is none.
    virtual int focusedRow() const = 0;
    // The position of a data row among the data rows shown; -1 for a group row.
    virtual int dataRowPosition(int displayRow) const = 0;
    virtual GridCellStyle cellStyle(int dataRowPosition, int column) const = 0;
    virtual GridCellStyle focusedCellStyle(int column) const = 0;
    virtual GridCellStyle groupRowStyle() const = 0;
    // The width a cell's text may take, less the indentation of grouped rows;
    // a section is a column of the model, a display row the controller's.
    virtual int cellWidth(int displayRow, int section) const = 0;
    virtual int maxLinesPerRow() const = 0;
    // The column searched by typing (-1: none), and the text typed so far.
    virtual int incrementalSearchColumn() const = 0;
    virtual const QString& searchText() const = 0;

protected:
    GridPaintContext() = default;
    ~GridPaintContext() = default;
    Q_DISABLE_COPY_MOVE(GridPaintContext)
};
