#pragma once

#include "dm.h"
#include "frmMain.h"
#include "LargestTerritories.h"
#include "SubjectGrid.h"
#include "TableResources.h"

#include <QCoreApplication>
#include <QTabWidget>

#include <memory>

// The main window over the built-in tables, 1280 x 800, on the "Математика"
// tab: the grid that the export and print benchmarks take their rows from,
// focused on the largest region or district of that subject.
struct MathematicsWindow
{
    static constexpr int kMathematics = 2;

    std::unique_ptr<TDataM> data = std::make_unique<TDataM>();
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(TableResources::embedded());

    MathematicsWindow()
    {
        form->showNormal();
        form->resize(1280, 800);
        form->show();
        form->pcGrid()->setCurrentIndex(kMathematics);
        QCoreApplication::processEvents();
    }

    SubjectGrid& grid() const { return *form->grid(kMathematics); }
    // The grid, shown for the territory of id `territory`.
    SubjectGrid& focusOn(const QString& territory) const
    {
        LargestTerritories::focus(territory);
        return grid();
    }
    QString largestRegion() const { return LargestTerritories::region(*data, kMathematics); }
    QString largestDistrict() const { return LargestTerritories::district(*data, kMathematics); }
};
