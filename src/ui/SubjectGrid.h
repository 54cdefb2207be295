#pragma once

#include "core/GridBand.h"
#include "core/GridColumn.h"
#include "TStyleRepository.h"

#include <QList>
#include <QWidget>

class GridPopupMenu;
class GridView;
class TDataSource;

// The result grid of one subject: three bands and sixteen columns (three of
// them hidden keys) over a result table, sorted by name at start. The
// territory selection sets the caption of band 0 and binds the grid to the
// district-level or the school-level data source of its subject, or detaches
// it. The "Тип" column shows the school type's name, looked up through the
// school-type data source given at construction.
//
// The view is built when first asked for or when the grid is first shown:
// the window starts with only the shown tab's view built. Until then the
// grid keeps what the view is to show (its source, band 0's caption, its
// name); the view takes the grid's accessible name.
class SubjectGrid final : public QWidget
{
    Q_OBJECT

public:
    enum Column
    {
        RecId,
        ID,
        ParentID,
        SCName,
        ScTypeID,
        C,
        C1Per,
        C2Per,
        C3Per,
        C4Per,
        C5Per,
        C6Per,
        C7Per,
        C8Per,
        C9Per,
        C10Per,
        NB_COLUMNS
    };
    enum Band
    {
        InstitutionBand,
        TotalBand,
        PercentagesBand,
        NB_BANDS
    };

    // Whether the grid of `subject` (a catalogue index) may group by
    // "Назва": every subject's but the first.
    static bool nameGroupableFor(int subject) { return subject != 0; }

    // `nameGroupable` is false for the first subject's grid only.
    SubjectGrid(const TStyleRepository& styles, TDataSource* schoolTypes, bool nameGroupable,
                QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SubjectGrid)

    void setBand0Caption(const QString& caption);
    QString band0Caption() const;
    // Shows the rows that the source's table keeps, in the grid's sort order.
    void bind(TDataSource* source);
    // Bound to nothing: no rows, the empty-data text.
    void detach();
    TDataSource* dataSource() const;

    GridView& view() const;
    // The grid's popup menu: the column header menu on a right-click.
    GridPopupMenu& popupMenu() const;
    bool hasView() const { return m_view != nullptr; }
    // Names the grid, its view and its popup menu after a subject's code:
    // g<code>, g<code>T, gpm<code>.
    void setSubjectCode(const QString& code);

    // The grid's shape, as data.
    static QList<GridBand> bandDefinitions();
    static QList<GridColumn> columnDefinitions(const TStyleRepository& styles, TDataSource* schoolTypes,
                                               bool nameGroupable);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildView();

    TStyleRepository m_styles;  // a copy: the one given may be a temporary
    TDataSource* m_schoolTypes;
    bool m_nameGroupable;
    // Until the view is built, what it is to take.
    TDataSource* m_source = nullptr;
    QString m_band0Caption;
    QString m_code;
    GridView* m_view = nullptr;            // owned by the widget
    GridPopupMenu* m_popupMenu = nullptr;  // owned by the view
};
