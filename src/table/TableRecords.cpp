/*
 * Holds a stream's records as one column per declared field and leaves the parsing to
 * TableStreamReader, which fills the columns, the count and the end flags.
 */
#include "TableRecords.h"

#include "TableColumn.h"
#include "TableStreamReader.h"

// Only the list's address is kept, so the list must outlive every read.
TableRecords::TableRecords(const QList<FieldDef>& fields) : m_fields(&fields)
{
    m_columns.reserve(static_cast<std::size_t>(fields.size()));
    for (const FieldDef& f : fields)
        m_columns.push_back(std::make_unique<TableColumn>(f.type));
}

// Defined here because destroying the columns needs the complete TableColumn, which the header
// only declares.
TableRecords::~TableRecords() = default;
TableRecords::TableRecords(TableRecords&&) noexcept = default;
TableRecords& TableRecords::operator=(TableRecords&&) noexcept = default;

void TableRecords::read(QByteArrayView stream)
{
    read(stream, false);
}

void TableRecords::readForSharing(QByteArrayView stream)
{
    read(stream, true);
}

std::vector<TableColumn*> TableRecords::deferringColumns() const
{
    std::vector<TableColumn*> columns;
    for (const auto& c : m_columns) {
        if (c->defersTexts())
            columns.push_back(c.get());
    }
    return columns;
}

void TableRecords::read(QByteArrayView stream, bool forSharing)
{
    for (auto& c : m_columns) {
        // Clearing replaces the column with a fresh one, deferring state included, so it must come
        // before deferTexts.
        c->clear();
        if (forSharing)
            c->deferTexts();
    }
    m_recordCount = 0;
    m_readToEnd = false;
    m_suppliedEveryField = false;
    struct Trim  // also after a refusal: what was read is kept, trimmed
    {
        TableRecords& records;
        ~Trim()
        {
            for (auto& c : records.m_columns)
                c->shrinkToFit();
        }
    } trim{*this};
    TableStreamReader(*this, stream).read();
}

bool TableRecords::fitsFields(const QList<FieldDef>& fields) const
{
    if (static_cast<std::size_t>(fields.size()) != m_columns.size())
        return false;
    // Types are compared by position; names and sizes are not.
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i]->type() != fields[static_cast<qsizetype>(i)].type)
            return false;
    }
    return true;
}
