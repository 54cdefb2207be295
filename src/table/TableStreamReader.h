#pragma once

#include "TableStreamFormat.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <cstdint>
#include <vector>

class TableRecords;
class TableColumn;

// Reads one table stream, in place, into records that the caller has just
// emptied.
//
// Reading is planned once the field list is known: consecutive fixed-kind
// fields form one block that is bounds-checked once a record, and each
// declared field gets one decoder. Records are then scanned in batches, the
// scan noting where each value lies, and every column is filled from a batch
// by a loop of its own decoder, without a choice per value.
class TableStreamReader final
{
public:
    TableStreamReader(TableRecords& records, QByteArrayView stream);

    // Throws TableDataError for a field name longer than 255 bytes; any
    // other damage ends reading with the complete records read so far.
    void read();

private:
    enum class Layout
    {
        FixedPlain,
        FixedWithPresence,
        StringEarlier,
        StringWithPresence,
        Blob
    };

    struct StreamField
    {
        std::uint16_t code = 0;
        std::int32_t size = 0;
        Layout layout = Layout::FixedPlain;
        std::int64_t maxChars = 0;  // string kinds: what this stream's field may hold
        int step = -1;              // the plan step that reads it
        std::int64_t offset = 0;    // fixed kinds: where its bytes start in the step's block
    };

    // One step of a record: a block of consecutive fixed-kind fields, one
    // string or one blob. Each step has a slot in the batch.
    enum class StepKind
    {
        FixedBlock,
        String,
        Blob
    };
    struct Step
    {
        StepKind kind = StepKind::FixedBlock;
        Layout layout = Layout::FixedPlain;  // String: its layout
        bool wide = false;                   // String: UTF-16 characters
        std::int64_t bytes = 0;              // FixedBlock: the block's width
    };

    // How a declared field is filled, decided once.
    enum class Store
    {
        Null,
        SingleByteText,
        WideText,
        Int32,
        Int16,
        UInt16,
        Int8,
        UInt8,
        Decimal
    };
    struct Target
    {
        TableColumn* column = nullptr;
        Store store = Store::Null;
        int step = -1;              // the step whose slot holds its values
        std::int64_t offset = 0;    // fixed kinds: where its value starts in the block
        bool presence = false;      // fixed kinds: a presence byte precedes the value
        std::int64_t maxChars = 0;  // texts: what the table keeps
        // Texts: the previous record's kept bytes, to share a repeated text.
        const unsigned char* previous = nullptr;
        std::int64_t previousLength = -1;  // -1: no previous text
    };

    static constexpr int kBatch = 64;
    // At most this many slot entries, so that a stream of very many fields
    // scans fewer records a batch instead of taking much memory.
    static constexpr int kSlotEntries = 1 << 16;

    bool readHeader();
    bool readFields();
    void plan();
    void readRecords();
    int scanBatch();
    Q_ALWAYS_INLINE bool scanString(const Step& step, std::size_t at);
    void storeBatch(int records);
    void storeText(Target& target, int records);
    template <typename Decode>
    void storeNumbers(const Target& target, int records, Decode decode);
    void reserveColumns(std::int64_t records, std::int64_t sampleRecords, const unsigned char* sampleStart);
    std::size_t entry(int step, int record) const
    {
        return static_cast<std::size_t>(step) * static_cast<std::size_t>(m_batch) + static_cast<std::size_t>(record);
    }

    Q_ALWAYS_INLINE bool take(std::int64_t count, const unsigned char*& at);
    Q_ALWAYS_INLINE bool takeInt32(std::int32_t& value);
    bool takeUInt16(std::uint16_t& value);

    TableRecords& m_records;
    const unsigned char* m_begin;
    const unsigned char* m_pos;
    const unsigned char* m_end;  // where reading stops: the stream's end, or an incomplete record
    const unsigned char* m_streamEnd;
    double m_version = 0;
    bool m_readable = true;  // false when no record can be complete
    std::vector<StreamField> m_fields;
    std::vector<int> m_sourceOf;  // declared field -> stream field, or -1
    std::vector<Step> m_steps;
    // Where each step's value of each record in the batch lies: a block's
    // start, or a string's characters (null when the value is null) and count.
    int m_batch = kBatch;
    std::vector<const unsigned char*> m_at;  // by entry(step, record)
    std::vector<std::int64_t> m_length;
    std::vector<Target> m_targets;  // one per declared field
};
