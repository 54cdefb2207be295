#pragma once

#include "GridBand.h"
#include "GridColumn.h"
#include "GridRow.h"
#include "GridSortKey.h"
#include "TDataSource.h"
#include "TMemTable.h"

#include <QCollator>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>
#include <span>
#include <vector>

// What a grid shows: the bound table's visible records, sorted, as display
// rows in view order. The banded view paints these rows and the export reads
// the same rows, so there is one truth for "what the grid shows".
//
// The controller follows the table through its data source: every refresh of
// the table rebuilds the rows once. When a table is bound while its controls
// are disabled, the rows wait for the refresh its last EnableControls raises.
//
// Texts compare by the user's locale collation, letter case ignored (the
// Ukrainian one where the locale is C or POSIX, since the data is Ukrainian);
// numbers by value; a lookup column by the text it shows. Equal rows keep
// their load order.
class GridDataController final : public QObject
{
    Q_OBJECT

public:
    explicit GridDataController(QObject* parent = nullptr);
    ~GridDataController() override;
    Q_DISABLE_COPY_MOVE(GridDataController)

    // --- shape ---
    void setBands(QList<GridBand> bands);
    const QList<GridBand>& bands() const { return m_bands; }
    void setBandCaption(int band, const QString& caption);
    void setColumns(QList<GridColumn> columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    const GridColumn& column(int column) const { return m_columns[column]; }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    int columnOfField(QStringView fieldName) const;  // -1 when none
    // The field that identifies a record ("RecId").
    void setKeyField(const QString& fieldName) { m_keyField = fieldName; }
    const QString& keyField() const { return m_keyField; }

    // --- binding ---
    void setDataSource(TDataSource* source);  // null detaches
    TDataSource* dataSource() const { return m_source; }
    TMemTable* dataSet() const;

    // --- sorting ---
    // The order the rows take while the user has not sorted; applied again
    // at every binding until the user sorts.
    void setDefaultSort(QList<GridSortKey> keys);
    const QList<GridSortKey>& sortKeys() const { return m_sortKeys; }
    bool userSorted() const { return m_userSorted; }
    // A click on a column header: by that column alone, ascending, then
    // descending at the next click; with `addToSort`, the column joins the
    // sort order (or turns round if it is in it already).
    void sortByColumn(int column, bool addToSort);
    // The user's sort order, as a menu sets it.
    void setSortKeys(QList<GridSortKey> keys);
    void clearSorting();
    std::optional<Qt::SortOrder> sortOrderOf(int column) const;
    int sortPriorityOf(int column) const;  // -1 when not sorted
    const QCollator& collator() const { return m_collator; }

    // --- display rows ---
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const GridRow& row(int displayRow) const { return m_rows[static_cast<std::size_t>(displayRow)]; }
    // The display rows under a group row, or the top-level rows for -1.
    std::span<const int> children(int parentRow) const;
    int rowOfRecord(int record) const;  // -1 when the record is not shown
    // The raw value of a cell: null, QString, int or Decimal4; a lookup
    // column gives its key value.
    QVariant value(int displayRow, int column) const;
    // What the cell shows: the formatted value, or a lookup column's text.
    QString displayText(int displayRow, int column) const;
    QString displayText(int displayRow, int column, const QLocale& locale) const;

    // Reads the visible records again and sorts them.
    void rebuild();
    // Sorts the rows again without reading the table.
    void resort();

signals:
    void rowsAboutToBeReset();
    void rowsReset();
    void columnsChanged();
    void bandsChanged();
    void sortingChanged();

private:
    struct Lookup
    {
        int column = -1;
        int keyField = -1;  // in the bound table
        std::vector<QString> texts;
        std::vector<int> textOfRecord;  // index into texts per record; -1 for none
    };

    void followDataSet();
    void connectDataSet();
    void resolveFields();
    void resolveLookups();
    void sortRows();
    void indexRows();
    void applySortKeys(QList<GridSortKey> keys, bool byUser);
    const Lookup* lookupOf(int column) const;
    QStringView lookupText(const Lookup& lookup, int record) const;

    QList<GridBand> m_bands;
    QList<GridColumn> m_columns;
    QString m_keyField = QStringLiteral("RecId");
    std::vector<int> m_fieldOfColumn;  // field index in the bound table, or TMemTable::kNoField

    QPointer<TDataSource> m_source;
    QPointer<TMemTable> m_boundTable;  // the table the field indexes were resolved for
    std::vector<QMetaObject::Connection> m_sourceConnections;
    std::vector<QMetaObject::Connection> m_lookupConnections;

    QList<GridSortKey> m_defaultSort;
    QList<GridSortKey> m_sortKeys;
    bool m_userSorted = false;
    QCollator m_collator;

    std::vector<Lookup> m_lookups;
    std::vector<GridRow> m_rows;
    std::vector<int> m_topLevel;
    std::vector<int> m_rowOfRecord;  // display row per record; -1 when not shown
};
