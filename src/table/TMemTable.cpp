/*
 * Keeps records as one column per field and shows views the subset that a filter pass selects. A
 * load reads into separate records first, then swaps their columns in and runs the filter, which
 * rebuilds the ascending list of visible records and puts the current record on its first entry.
 * Navigation and lookups work on that list. Signals pass through a nested disable count, so that a
 * load made of several steps reaches the views as one refresh. Two generation counters tell
 * holders of derived data when it is stale.
 */
#include "TMemTable.h"

#include "SharedTextStore.h"
#include "TableColumn.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <utility>

namespace {

// Resumes notifications however the scope is left.
class ControlsResumer final
{
public:
    explicit ControlsResumer(TMemTable& table) : m_table(table) { m_table.DisableControls(); }
    ~ControlsResumer() { m_table.EnableControls(); }
    Q_DISABLE_COPY_MOVE(ControlsResumer)

private:
    TMemTable& m_table;
};

}  // namespace

TMemTable::TMemTable(QString name, QList<FieldDef> fields, QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_fields(std::move(fields))
{
    // Takes a first generation at once, so that even a table never opened has a value of its own,
    // and never 0.
    visibleChanged();
    for (const FieldDef& f : std::as_const(m_fields))
        m_columns.push_back(std::make_unique<TableColumn>(f.type));
}

// Defined here because destroying the columns needs the complete TableColumn, which the header
// only declares.
TMemTable::~TMemTable() = default;

int TMemTable::fieldIndex(QStringView fieldName) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (fieldName.compare(m_fields[i].name, Qt::CaseInsensitive) == 0)
            return i;
    }
    // Tried after the declared fields, so a table that declares its own RecId field gets that one.
    if (fieldName.compare(QLatin1String("RecId"), Qt::CaseInsensitive) == 0)
        return kRecIdField;
    return kNoField;
}

void TMemTable::Open()
{
    if (m_active)
        return;
    m_active = true;
    visibleChanged();
    notifyRefresh();
}

void TMemTable::visibleChanged()
{
    // One count for all tables: a table made where another was freed never
    // takes up that one's values.
    static std::atomic<std::uint64_t> next{0};
    m_visibleGeneration = ++next;
}

void TMemTable::Close()
{
    clearRecords();
    m_active = false;
    notifyRefresh();
}

void TMemTable::clearRecords()
{
    // The columns are emptied but kept, as every field index must still have its column.
    for (auto& c : m_columns)
        c->clear();
    m_recordCount = 0;
    ++m_generation;
    // Ranks are stored by record index and mean nothing once the records go.
    m_fieldRanks.clear();
    m_visible.clear();
    visibleChanged();
    if (m_current != -1) {
        m_current = -1;
        notifyCurrent();
    }
}

void TMemTable::LoadFromStream(QByteArrayView stream)
{
    TableRecords records(m_fields);
    std::exception_ptr failure;
    try {
        records.read(stream);
    } catch (...) {
        failure = std::current_exception();  // the table still shows what was read
    }
    // Taken before the rethrow, so that the caller's handler finds the table open and consistent.
    takeRecords(std::move(records));
    if (failure)
        std::rethrow_exception(failure);
}

void TMemTable::takeRecords(TableRecords&& records)
{
    // Checked before anything changes, so refused records leave the table as it was.
    if (!records.fitsFields(m_fields))
        throw std::invalid_argument("records read for other fields");
    ControlsResumer resumer(*this);
    // Close empties the columns before the swap, and Open makes the table active again, without
    // which UpdateFilters would return at once.
    Close();
    Open();
    m_columns.swap(records.m_columns);  // the records keep this table's emptied columns
    m_recordCount = std::exchange(records.m_recordCount, 0);
    ++m_generation;
    UpdateFilters();
}

void TMemTable::setFiltered(bool filtered)
{
    // Runs a filter pass even when the flag stays the same.
    m_filtered = filtered;
    UpdateFilters();
}

void TMemTable::setOnFilterRecord(FilterRecord predicate)
{
    // Only stored: the visible records stay as they are until the next UpdateFilters.
    m_onFilterRecord = std::move(predicate);
}

void TMemTable::setFilterCandidates(FilterCandidates candidates)
{
    m_filterCandidates = std::move(candidates);
}

void TMemTable::UpdateFilters()
{
    if (!m_active)
        return;
    m_visible.clear();
    m_offered = 0;
    if (m_filtered && m_onFilterRecord) {
        // Moves m_current without notifying; the passing positions are overwritten at the end of
        // the pass.
        const auto offer = [this](int r) {
            ++m_offered;
            m_current = r;  // the predicate reads the record under test as current
            bool accept = true;
            m_onFilterRecord(*this, accept);
            if (accept)
                m_visible.push_back(r);
        };
        // No value means every record is offered, while an empty span offers none and so leaves
        // nothing visible. The span must stay valid until the pass ends.
        const std::optional<std::span<const int>> candidates =
            m_filterCandidates ? m_filterCandidates(*this) : std::nullopt;
        if (candidates) {
            // Indexes out of range are skipped: with 5 records, candidates 1, 3 and 7 offer two.
            // Their order is kept in m_visible, whose binary search relies on it ascending.
            for (const int r : *candidates) {
                if (r >= 0 && r < m_recordCount)
                    offer(r);
            }
        } else {
            for (int r = 0; r < m_recordCount; ++r)
                offer(r);
        }
    } else {
        // No predicate runs here, so m_offered stays 0.
        m_visible.resize(static_cast<std::size_t>(m_recordCount));
        for (int r = 0; r < m_recordCount; ++r)
            m_visible[static_cast<std::size_t>(r)] = r;
    }
    m_visible.shrink_to_fit();
    visibleChanged();
    // The earlier position is not kept: each pass moves to the first visible record, or to none.
    m_current = m_visible.empty() ? -1 : m_visible.front();
    notifyCurrent();
    notifyRefresh();
}

void TMemTable::DisableControls()
{
    ++m_disableCount;
}

void TMemTable::EnableControls()
{
    // A call without a matching DisableControls is ignored, so the count cannot fall below zero.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount > 0)
        return;
    // The last resume refreshes the views once, whatever happened meanwhile.
    const bool current = m_currentPending;
    // Cleared before emitting, so that a slot which itself disables and enables controls does not
    // raise the same change again.
    m_currentPending = false;
    if (current)
        emit currentChanged();
    emit refreshed();
}

void TMemTable::notifyRefresh()
{
    if (!ControlsDisabled())  // otherwise the last EnableControls refreshes
        emit refreshed();
}

void TMemTable::notifyCurrent()
{
    // Many moves while disabled leave one flag, and so one signal at the end.
    if (ControlsDisabled())
        m_currentPending = true;
    else
        emit currentChanged();
}

bool TMemTable::isNull(int record, int field) const
{
    // RecId is worked out from the index and has no column. Neither index is checked here or in
    // text, integer and decimal; value does check them.
    if (field == kRecIdField)
        return false;
    return m_columns[static_cast<std::size_t>(field)]->isNull(static_cast<std::size_t>(record));
}

QStringView TMemTable::text(int record, int field) const
{
    return m_columns[static_cast<std::size_t>(field)]->text(static_cast<std::size_t>(record));
}

std::int32_t TMemTable::integer(int record, int field) const
{
    if (field == kRecIdField)
        return recId(record);
    return static_cast<std::int32_t>(
        m_columns[static_cast<std::size_t>(field)]->number(static_cast<std::size_t>(record)));
}

Decimal4 TMemTable::decimal(int record, int field) const
{
    // The column holds ten-thousandths: 65000 reads as 6.5000.
    return Decimal4::fromUnits(m_columns[static_cast<std::size_t>(field)]->number(static_cast<std::size_t>(record)));
}

QVariant TMemTable::value(int record, int field) const
{
    if (record < 0 || record >= m_recordCount)
        return {};
    // Must come before the range check, which would refuse the negative kRecIdField.
    if (field == kRecIdField)
        return recId(record);
    if (field < 0 || field >= m_fields.size() || isNull(record, field))
        return {};
    switch (m_fields[field].type) {
    case FieldType::Text: return text(record, field).toString();
    case FieldType::Integer: return integer(record, field);
    case FieldType::Decimal: return QVariant::fromValue(decimal(record, field));
    }
    return {};
}

int TMemTable::visiblePosition(int record) const
{
    // Binary search over the ascending list: with 1, 3 and 6 visible, record 3 gives position 1,
    // while 4 lands on 6 and gives -1. A current record of -1 is likewise not found.
    const auto it = std::lower_bound(m_visible.begin(), m_visible.end(), record);
    return it != m_visible.end() && *it == record ? static_cast<int>(it - m_visible.begin()) : -1;
}

bool TMemTable::setCurrentRecord(int record)
{
    if (visiblePosition(record) < 0)
        return false;
    if (record != m_current) {
        m_current = record;
        notifyCurrent();
    }
    return true;
}

bool TMemTable::First()
{
    if (m_visible.empty())
        return false;
    return setCurrentRecord(m_visible.front());
}

bool TMemTable::Next()
{
    const int pos = visiblePosition(m_current);
    if (pos < 0 || pos + 1 >= visibleCount()) {
        // Only the first step past the end notifies; later calls just return false until First or
        // setCurrentRecord picks a record again.
        if (m_current != -1) {
            m_current = -1;  // past the last record: Eof
            notifyCurrent();
        }
        return false;
    }
    return setCurrentRecord(m_visible[static_cast<std::size_t>(pos + 1)]);
}

QVariant TMemTable::FieldValue(QStringView fieldName) const
{
    if (m_current < 0)
        return {};
    // An unknown name becomes kNoField, for which value returns null.
    return value(m_current, fieldIndex(fieldName));
}

QVariant TMemTable::Lookup(QStringView keyField, const QVariant& keyValue, QStringView resultField) const
{
    const int key = fieldIndex(keyField);
    const int result = fieldIndex(resultField);
    if (key == kNoField || result == kNoField || keyValue.isNull())
        return {};
    for (const int r : m_visible) {
        const QVariant v = value(r, key);
        // Null cells are passed over, and a null key was refused above, so null never matches
        // null.
        if (!v.isNull() && v == keyValue)
            return value(r, result);
    }
    return {};
}

int TMemTable::findVisible(int field, QStringView key) const
{
    // The negative pseudo field RecId is refused here too.
    if (field < 0 || field >= m_fields.size() || m_fields[field].type != FieldType::Text)
        return -1;
    for (const int r : m_visible) {
        // The null test keeps an empty key from matching a null cell, whose text is empty as well.
        if (!isNull(r, field) && text(r, field) == key)
            return r;
    }
    return -1;
}

std::size_t TMemTable::storageBytes() const
{
    std::size_t bytes = m_visible.capacity() * sizeof(int);
    for (const auto& c : m_columns)
        bytes += c->storageBytes();
    return bytes;
}

std::size_t TMemTable::storageBytes(std::span<const TMemTable* const> tables)
{
    std::size_t bytes = 0;
    std::vector<const SharedTextStore*> counted;
    for (const TMemTable* t : tables) {
        bytes += t->storageBytes();
        const SharedTextStore* shared = t->sharedTexts();
        // Two tables read together return the same pointer, so their store is added for the first
        // and skipped for the second.
        if (shared && std::find(counted.begin(), counted.end(), shared) == counted.end()) {
            counted.push_back(shared);
            bytes += shared->storageBytes();
        }
    }
    return bytes;
}

const SharedTextStore* TMemTable::sharedTexts() const
{
    // The first column with a store answers for the whole table.
    for (const auto& c : m_columns) {
        if (c->sharedTexts())
            return c->sharedTexts();
    }
    return nullptr;
}

void TMemTable::addFieldRanks(FieldRanks ranks)
{
    if (ranks.rankOfRecord.size() != static_cast<std::size_t>(m_recordCount))
        throw std::invalid_argument("a rank for every record is needed");
    // Ranks for the same field and order replace the earlier ones, so a search finds at most one
    // match.
    std::erase_if(m_fieldRanks, [&](const FieldRanks& r) { return r.field == ranks.field && r.order == ranks.order; });
    m_fieldRanks.push_back(std::move(ranks));
}

const std::vector<int>* TMemTable::fieldRanks(int field, QStringView order) const
{
    for (const FieldRanks& r : m_fieldRanks) {
        if (r.field == field && r.order == order)
            return &r.rankOfRecord;
    }
    return nullptr;
}
