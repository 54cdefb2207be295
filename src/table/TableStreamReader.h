#pragma once

#include "TableStreamFormat.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <cstdint>
#include <vector>

class TMemTable;
class TableColumn;

// Reads one table stream, in place, into a table that the caller has just
// emptied. The table's LoadFromStream wraps it with the notification and
// filter steps.
class TableStreamReader final
{
public:
    TableStreamReader(TMemTable& table, QByteArrayView stream);

    // Throws TableDataError for a field name longer than 255 bytes; any
    // other damage ends reading with the complete records read so far.
    void read();

private:
    enum class Layout { FixedPlain, FixedWithPresence, StringEarlier, StringWithPresence, Blob };

    struct StreamField
    {
        std::uint16_t code = 0;
        std::int32_t size = 0;
        Layout layout = Layout::FixedPlain;
        std::int64_t maxChars = 0;  // string kinds: what this stream's field may hold
        int declared = -1;          // the declared field it fills, or -1
        int target = -1;            // its entry in m_targets, or -1
    };

    // Where one value of the current record lies in the stream.
    struct ValueRef
    {
        const unsigned char* data = nullptr;
        std::int64_t length = 0;  // bytes for fixed kinds, characters for strings
        bool present = false;
    };

    // How a declared field is filled from its stream field, decided once.
    enum class Store { Null, SingleByteText, WideText, Integer, Decimal };
    struct Target
    {
        TableColumn* column = nullptr;
        int source = -1;  // stream field, or -1
        Store store = Store::Null;
        std::int64_t maxChars = 0;
    };

    bool readHeader();
    bool readFields();
    void readRecords();
    // Inlined into the record loop, which calls them for every value.
    Q_ALWAYS_INLINE bool readValue(const StreamField& field, ValueRef& value);
    void dropPartialRecord();
    void planStores();
    void reserveColumns();
    void reserveTextFromSample(const unsigned char* firstRecord);
    static constexpr int kSampleRecords = 64;
    Q_ALWAYS_INLINE void storeValue(const Target& target, const StreamField& field, const ValueRef& value);

    Q_ALWAYS_INLINE bool take(std::int64_t count, const unsigned char*& at);
    Q_ALWAYS_INLINE bool takeInt32(std::int32_t& value);
    bool takeUInt16(std::uint16_t& value);

    TMemTable& m_table;
    const unsigned char* m_begin;
    const unsigned char* m_pos;
    const unsigned char* m_end;
    double m_version = 0;
    std::vector<StreamField> m_fields;
    std::vector<int> m_sourceOf;  // declared field -> stream field, or -1
    std::vector<Target> m_targets;  // one per declared field
    std::vector<const Target*> m_unfilled;  // declared fields no stream field fills
};
