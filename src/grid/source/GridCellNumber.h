#pragma once

#include "Decimal4.h"

#include <QtGlobal>

// The number a cell holds where it shows a number of its own, as the table
// holds it: an integer for counts and the record id, a Decimal4 for
// fixed-point decimals; none for texts, lookups, empty cells and group rows.
// A plain value, so that reading a grid's numbers in bulk (the export)
// makes no QVariant per cell.
struct GridCellNumber
{
    enum class Kind : quint8
    {
        None,
        Integer,
        Decimal
    };

    Kind kind = Kind::None;
    qint64 integer = 0;  // when an Integer
    Decimal4 decimal;    // when a Decimal

    static GridCellNumber ofInteger(qint64 value) { return {Kind::Integer, value, {}}; }
    static GridCellNumber ofDecimal(Decimal4 value) { return {Kind::Decimal, 0, value}; }

    bool isNumber() const { return kind != Kind::None; }
    double toDouble() const { return kind == Kind::Decimal ? decimal.toDouble() : static_cast<double>(integer); }
};
