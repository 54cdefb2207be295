#pragma once

class QString;
class TDataSource;

// What the territory selection needs of the main window: the territory
// caption, and per subject view its first band's caption and its binding.
// The main window implements it; tests drive the selection through a fake.
class TerritorySelectionView
{
public:
    virtual ~TerritorySelectionView() = default;

    virtual void setTerritoryCaption(const QString& caption) = 0;
    virtual void setBand0Caption(int subject, const QString& caption) = 0;
    virtual void bindView(int subject, TDataSource& source) = 0;
    virtual void detachView(int subject) = 0;
    virtual void showBusyCursor() = 0;
    virtual void restoreCursor() = 0;
};
