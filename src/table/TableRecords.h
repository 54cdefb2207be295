#pragma once

#include "FieldDef.h"

#include <QByteArrayView>
#include <QList>

#include <memory>
#include <stdexcept>
#include <vector>

class TableColumn;

// Raised when a stream's field list is refused ("The data is incorrect").
class TableDataError final : public std::runtime_error
{
public:
    TableDataError() : std::runtime_error("The data is incorrect") {}
};

// The records of one stream, column by column, for a table's declared fields:
// what reading yields before a table takes it over (TMemTable::takeRecords).
// Reading touches nothing but these records and the stream, so several
// streams can be read at once, each on a thread of its own.
class TableRecords final
{
public:
    explicit TableRecords(const QList<FieldDef>& fields);
    ~TableRecords();
    TableRecords(TableRecords&&) noexcept;
    TableRecords& operator=(TableRecords&&) noexcept;
    Q_DISABLE_COPY(TableRecords)

    // Reads the stream's records in place of any held; see
    // TableStreamReader.cpp for the layout rules. Throws TableDataError for a
    // field name longer than 255 bytes, with no record read; every other
    // damage ends reading quietly with the complete records read so far.
    void read(QByteArrayView stream);
    // As read(stream), except that the texts are only located in the
    // stream, not decoded: TextSharing::share must follow, with the stream still in
    // memory, before the records are used.
    void readForSharing(QByteArrayView stream);
    // The text columns whose texts wait to be shared (TextSharing).
    std::vector<TableColumn*> deferringColumns() const;

    int recordCount() const { return m_recordCount; }
    // How the last read ended, for a reader that refuses what reading
    // forgives: whether every byte of the stream went into its header, field
    // list and complete records (no record cut short, no bytes after the
    // last), and whether the stream gave every declared field a value of a
    // fitting kind.
    bool readToEnd() const { return m_readToEnd; }
    bool suppliedEveryField() const { return m_suppliedEveryField; }
    // True when made for a field list of these types, in this order.
    bool fitsFields(const QList<FieldDef>& fields) const;

private:
    void read(QByteArrayView stream, bool forSharing);

    friend class TableStreamReader;
    friend class TMemTable;

    const QList<FieldDef>* m_fields;
    std::vector<std::unique_ptr<TableColumn>> m_columns;
    int m_recordCount = 0;
    bool m_readToEnd = false;
    bool m_suppliedEveryField = false;
};
