#pragma once

#include "core/BgrColor.h"
#include "core/GridStyle.h"

#include <QFont>

// The style repository SR of the data module: the six styles the subject grids
// and the territory tree share. Colours are the stored numbers (BgrColor).
struct TStyleRepository
{
    GridStyle sEven;
    GridStyle sOdd;
    GridStyle sSelect;
    GridStyle sIncSearch;
    GridStyle sTextBold;
    GridStyle sHeaderGrid;

    static TStyleRepository standard()
    {
        auto font = [](const char* family, int pointSize, bool bold) {
            QFont f(QString::fromLatin1(family));
            f.setPointSize(pointSize);
            f.setBold(bold);
            return f;
        };
        TStyleRepository r;
        r.sEven.background = BgrColor::fromBgr(16644340);  // #F4F8FD
        r.sEven.font = font("Tahoma", 8, false);
        r.sOdd.background = BgrColor::fromBgr(16514041);  // #F9FBFB
        r.sOdd.font = font("Tahoma", 8, false);
        r.sSelect.background = BgrColor::fromBgr(14206379);  // #ABC5D8
        r.sSelect.textColor = BgrColor::fromBgr(7405568);    // #000071
        r.sSelect.font = font("Tahoma", 8, true);
        r.sIncSearch.textColor = QColor(0xFF, 0, 0);
        r.sTextBold.font = font("Tahoma", 8, true);
        r.sHeaderGrid.textColor = BgrColor::fromBgr(13369344);  // #0000CC
        {
            QFont header(QStringLiteral("MS Sans Serif"));
            header.setPixelSize(8);  // character height 8 px at 96 dpi (6 pt)
            r.sHeaderGrid.font = header;
        }
        return r;
    }
};
