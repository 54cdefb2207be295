#pragma once

#include "Decimal4.h"
#include "FieldDef.h"
#include "TableRecords.h"

#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class SharedTextStore;
class TableColumn;

// An in-memory, read-only table: declared fields, records in load order with a
// 1-based RecId, a record filter, a current record and change notifications
// for the views bound to it (through TDataSource).
//
// Records are addressed by their load-order index (RecId - 1); the visible
// records are the subset the filter keeps, in load order. Values are stored a
// column per field, texts of a column in one UTF-16 arena, so filtering on a
// text field compares string views without touching any other field.
class TMemTable final : public QObject
{
    Q_OBJECT

public:
    // The predicate sees the record under test as the current record;
    // `accept` comes preset to true.
    using FilterRecord = std::function<void(TMemTable& dataSet, bool& accept)>;
    // The records a filter pass offers the predicate: load-order indexes in
    // ascending order that hold every record the predicate would keep; none
    // offers every record. Lets an owner with an index make a pass cost the
    // records it keeps; the predicate still decides.
    using FilterCandidates = std::function<std::optional<std::span<const int>>(const TMemTable& dataSet)>;

    static constexpr int kNoField = -1;
    static constexpr int kRecIdField = -2;  // the pseudo field "RecId"

    TMemTable(QString name, QList<FieldDef> fields, QObject* parent = nullptr);
    ~TMemTable() override;
    Q_DISABLE_COPY_MOVE(TMemTable)

    const QString& name() const { return m_name; }
    const QList<FieldDef>& fields() const { return m_fields; }
    // Letter case is ignored; "RecId" gives kRecIdField, an unknown name kNoField.
    int fieldIndex(QStringView fieldName) const;

    void Open();
    void Close();
    bool Active() const { return m_active; }

    // Replaces every record by those of the stream; see TableStreamReader.cpp
    // for the layout rules. Throws TableDataError for a field name longer than
    // 255 bytes (the table is then open and empty); every other damage ends
    // reading quietly.
    void LoadFromStream(QByteArrayView stream);
    // Replaces every record by records read for this table's fields (throws
    // std::invalid_argument for any other), as LoadFromStream does once read.
    void takeRecords(TableRecords&& records);

    bool Filtered() const { return m_filtered; }
    void setFiltered(bool filtered);
    void setOnFilterRecord(FilterRecord predicate);
    void setFilterCandidates(FilterCandidates candidates);
    void UpdateFilters();

    // Nested; the last EnableControls raises one refresh for everything that
    // happened in between.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // --- records, by load-order index ---
    int recordCount() const { return m_recordCount; }
    // Changes whenever the records are replaced or dropped (a load, Close),
    // so that what was derived from them can tell it is stale.
    std::uint64_t recordsGeneration() const { return m_generation; }
    static int recId(int record) { return record + 1; }
    bool isNull(int record, int field) const;
    QStringView text(int record, int field) const;      // empty when null
    std::int32_t integer(int record, int field) const;  // 0 when null
    Decimal4 decimal(int record, int field) const;      // 0 when null
    // Null QVariant when null; QString, int or Decimal4 otherwise.
    QVariant value(int record, int field) const;

    // --- visible records ---
    // Changes whenever the visible records, the records themselves or the
    // table's being open may have changed; never the same for two tables, so
    // that a value kept with a table's pointer tells whether what was derived
    // from its visible records still holds.
    std::uint64_t visibleGeneration() const { return m_visibleGeneration; }
    int visibleCount() const { return static_cast<int>(m_visible.size()); }
    // How many records the last filtering offered the predicate: the
    // candidates, where they were given, else every record.
    int offeredCount() const { return m_offered; }
    const std::vector<int>& visibleRecords() const { return m_visible; }
    int visibleRecord(int position) const { return m_visible[static_cast<std::size_t>(position)]; }

    // --- current record ---
    int currentRecord() const { return m_current; }  // -1 when there is none
    // Makes a visible record current; false (and no move) for any other.
    bool setCurrentRecord(int record);
    bool First();
    bool Next();
    bool Eof() const { return m_current < 0; }
    QVariant FieldValue(QStringView fieldName) const;
    // The result field of the first visible record whose key field equals
    // keyValue; null when none. The current record does not move.
    QVariant Lookup(QStringView keyField, const QVariant& keyValue, QStringView resultField) const;
    // Visible record whose text field equals `key`, or -1.
    int findVisible(int field, QStringView key) const;

    // Bytes the records occupy (columns, arenas and the visible list); the
    // texts of a shared store are not counted, as other tables hold them too.
    std::size_t storageBytes() const;
    // The store the texts are shared in with the tables read together, or null.
    const SharedTextStore* sharedTexts() const;
    // The bytes of these tables, each shared store counted once.
    static std::size_t storageBytes(std::span<const TMemTable* const> tables);

    // --- orders worked out from the records ---
    // A rank per record for one field, in an order that whoever worked it
    // out names (a collation, say): records that sort alike share a rank,
    // -1 stands for null. The table keeps it until its records change, so
    // that its users can sort by comparing ranks instead of values.
    struct FieldRanks
    {
        int field = kNoField;
        QString order;
        std::vector<int> rankOfRecord;  // by load-order record
    };
    // Throws std::invalid_argument unless there is a rank for every record.
    void addFieldRanks(FieldRanks ranks);
    // The ranks of `field` in `order`, or null when none are kept.
    const std::vector<int>* fieldRanks(int field, QStringView order) const;

signals:
    void refreshed();       // records or their visibility changed
    void currentChanged();  // the current record moved

private:
    void clearRecords();
    void notifyRefresh();
    void notifyCurrent();
    int visiblePosition(int record) const;
    void visibleChanged();

    QString m_name;
    QList<FieldDef> m_fields;
    std::vector<std::unique_ptr<TableColumn>> m_columns;
    int m_recordCount = 0;
    std::uint64_t m_generation = 0;
    std::uint64_t m_visibleGeneration = 0;
    bool m_active = false;
    bool m_filtered = false;
    FilterRecord m_onFilterRecord;
    FilterCandidates m_filterCandidates;
    std::vector<int> m_visible;
    int m_offered = 0;
    int m_current = -1;
    int m_disableCount = 0;
    bool m_currentPending = false;
    std::vector<FieldRanks> m_fieldRanks;
};
