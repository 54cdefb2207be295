#pragma once

#include <QString>

#include <vector>

class XlsRecordWriter;

// The shared-string table (SST) and its index (EXTSST). Every text added is
// an entry of its own, equal texts included, cut to 4,096 characters. A table
// past one record's 8,224 bytes goes on in CONTINUE records: a string's
// header is never split, and a string split between records repeats its
// flags byte at the start of the next one.
class XlsSharedStrings final
{
public:
    static constexpr int kMaxLength = 4096;

    XlsSharedStrings() = default;
    Q_DISABLE_COPY_MOVE(XlsSharedStrings)

    // The index of the new entry.
    quint32 add(const QString& text);
    int count() const { return static_cast<int>(m_strings.size()); }

    // Strings per EXTSST bucket: at least 8, and at most 128 buckets.
    static int bucketSize(int stringCount);

    // SST, its CONTINUE records and EXTSST, with stream positions counted
    // from the writer's start.
    void write(XlsRecordWriter& out) const;

private:
    std::vector<QString> m_strings;
};
