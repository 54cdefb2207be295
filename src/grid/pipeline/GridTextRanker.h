#pragma once

#include <QCollator>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QStringView>
#include <QTimer>

#include <cstdint>
#include <vector>

class TMemTable;

// Works out, while the program is idle, the collation ranks of chosen text
// fields (TMemTable::FieldRanks, in GridCollation's order), so that a grid
// sorting by one of them compares two integers instead of two texts.
//
// The fields are ranked together, each distinct text once: tables that share
// their texts (the same names in several tables) rank them once. The work goes in slices of about a
// millisecond between events, so a click waits for one slice at most. Until
// it is done, and for good if a table's records change meanwhile, the grids
// compare the texts themselves, in the same order.
class GridTextRanker final : public QObject
{
    Q_OBJECT

public:
    struct Target
    {
        TMemTable* table = nullptr;
        int field = -1;  // a text field of the table
    };

    explicit GridTextRanker(QObject* parent = nullptr);

    // Drops any work under way and starts on these fields.
    void rankWhenIdle(std::vector<Target> targets);
    // Does what is left at once.
    void finishNow();
    bool isDone() const { return m_phase == Phase::Done; }

private:
    enum class Phase
    {
        Collect,
        Keys,
        Order,
        Publish,
        Done
    };

    bool sliceOver() const;
    void runSlice();
    bool tablesUnchanged() const;
    void collect();
    void makeKeys();
    void order();
    void publish();
    void stop();

    QCollator m_collator;
    QString m_orderName;
    QTimer m_idle;
    QElapsedTimer m_slice;
    qint64 m_sliceNs;  // 0: no limit
    Phase m_phase = Phase::Done;

    struct Work
    {
        Target target;
        std::uint64_t generation = 0;   // the table's records when work began
        std::vector<int> textOfRecord;  // index into m_texts; -1 for null
    };
    std::vector<Work> m_work;
    std::size_t m_workAt = 0;          // Collect, Publish: the target under way
    int m_recordAt = 0;                // Collect: its next record
    std::vector<QStringView> m_texts;  // the distinct texts, views into the tables
    QHash<QStringView, int> m_indexOfText;
    std::vector<QCollatorSortKey> m_keys;
    std::vector<int> m_byText;  // Order: indexes into m_texts, in runs sorted so far
    std::vector<int> m_merged;  // Order: the pass under way
    std::size_t m_runLength = 1;
    std::size_t m_mergeAt = 0;
    std::vector<int> m_rankOfText;
};
