#pragma once

#include "core/GridDisplayFormat.h"
#include "core/GridStyle.h"

#include <QString>

#include <optional>

class TDataSource;

// Where a lookup column finds the text it shows: the result field of the
// visible record of `source` whose key field equals the cell's value. The
// column sorts and groups by that text.
struct GridLookup
{
    TDataSource* source = nullptr;  // not owned; outlives the grid
    QString keyField;
    QString resultField;
};

// A column of the banded view: what it shows and how. Widths are design
// widths in pixels at 96 dpi; when the columns fill the view they act as
// proportions, and a column never becomes narrower than its minimum.
struct GridColumn
{
    QString caption;
    QString fieldName;  // a field of the bound table, or "RecId"
    int band = 0;
    int width = 64;
    int minWidth = 16;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment headerAlignment = Qt::AlignCenter;
    GridDisplayFormat format;
    GridStyle style;  // applied over the row's style; empty parts leave it
    bool visible = true;
    bool hiddenKey = false;  // never shown nor offered to the user
    bool resizable = false;
    bool wrap = false;  // wraps over several lines instead of cutting
    bool groupable = true;
    bool sortable = true;
    std::optional<GridLookup> lookup;
};
