/*
 * Ranks the texts of several table fields in short slices driven by a zero-interval timer. The
 * work passes through four phases: collect the distinct texts and note each record's text index,
 * make a sort key per text, merge sort the indexes, then replace each record's text index by its
 * rank and hand the ranks to the table. All progress lives in members, so a phase can return at a
 * slice's end and go on from there. The collected texts are views into the tables, so each slice
 * first checks that no table's records have changed.
 */
#include "pipeline/GridTextRanker.h"

#include "core/GridCollation.h"
#include "TMemTable.h"

#include <algorithm>
#include <numeric>

namespace {

// One millisecond, in the nanoseconds that nsecsElapsed() reports.
constexpr qint64 kSliceNs = 1'000'000;
// Records gone through between two looks at the clock, and sort keys made:
// a key costs some microseconds.
constexpr int kRecordsPerLook = 256;
// Smaller than the step for records, so that a slice does not overrun by much while keys are made.
constexpr int kKeysPerLook = 16;

}  // namespace

// m_orderName is made from m_collator, which therefore has to stay declared before it.
GridTextRanker::GridTextRanker(QObject* parent)
    : QObject(parent), m_collator(GridCollation::collator()), m_orderName(GridCollation::orderName(m_collator)),
      m_sliceNs(kSliceNs)
{
    // Single-shot with no delay: it fires once the event loop comes round, and runSlice() starts
    // it again while work is left.
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &GridTextRanker::runSlice);
}

// Targets that are not text fields of a table are dropped. A table taken on must live until the
// work is done or stopped, as every slice reads it.
void GridTextRanker::rankWhenIdle(std::vector<Target> targets)
{
    stop();
    for (const Target& t : targets) {
        if (t.table && t.field >= 0 && t.field < t.table->fields().size()
            && t.table->fields()[t.field].type == FieldType::Text)
            m_work.push_back({t, t.table->recordsGeneration(), {}});
    }
    m_phase = m_work.empty() ? Phase::Done : Phase::Collect;
    if (m_phase != Phase::Done)
        m_idle.start();
}

// With a limit of 0 sliceOver() stays false, so one runSlice() goes through to Done. If a table
// has changed, it ends without ranks.
void GridTextRanker::finishNow()
{
    m_idle.stop();
    m_sliceNs = 0;
    runSlice();
    m_sliceNs = kSliceNs;
}

void GridTextRanker::stop()
{
    m_idle.stop();
    m_phase = Phase::Done;
    m_work.clear();
    m_workAt = 0;
    m_recordAt = 0;
    m_texts.clear();
    m_indexOfText.clear();
    m_keys.clear();
    m_byText.clear();
    m_merged.clear();
    m_rankOfText.clear();
}

bool GridTextRanker::sliceOver() const
{
    return m_sliceNs > 0 && m_slice.nsecsElapsed() >= m_sliceNs;
}

bool GridTextRanker::tablesUnchanged() const
{
    return std::all_of(m_work.begin(), m_work.end(),
                       [](const Work& w) { return w.target.table->recordsGeneration() == w.generation; });
}

void GridTextRanker::runSlice()
{
    if (m_phase == Phase::Done)
        return;
    m_slice.start();
    // One check at the start is enough: the slice does not return to the event loop before it
    // ends.
    if (!tablesUnchanged()) {
        stop();  // the views into the old records are gone
        return;
    }
    while (m_phase != Phase::Done) {
        switch (m_phase) {
        case Phase::Collect: collect(); break;
        case Phase::Keys: makeKeys(); break;
        case Phase::Order: order(); break;
        case Phase::Publish: publish(); break;
        case Phase::Done: break;
        }
        if (m_phase != Phase::Done && sliceOver()) {
            m_idle.start();
            return;
        }
    }
}

// Gives each distinct text the next free index, shared by all targets. The texts b, a, null, b
// give the records 0, 1, -1, 0.
void GridTextRanker::collect()
{
    for (; m_workAt < m_work.size(); ++m_workAt, m_recordAt = 0) {
        Work& w = m_work[m_workAt];
        const TMemTable& table = *w.target.table;
        // Has no effect when a later slice comes back to the same target.
        w.textOfRecord.resize(static_cast<std::size_t>(table.recordCount()));
        while (m_recordAt < table.recordCount()) {
            for (int n = 0; n < kRecordsPerLook && m_recordAt < table.recordCount(); ++n, ++m_recordAt) {
                int index = -1;
                if (!table.isNull(m_recordAt, w.target.field)) {
                    const QStringView text = table.text(m_recordAt, w.target.field);
                    auto at = m_indexOfText.constFind(text);
                    if (at == m_indexOfText.cend()) {
                        at = m_indexOfText.insert(text, static_cast<int>(m_texts.size()));
                        m_texts.push_back(text);
                    }
                    index = *at;
                }
                w.textOfRecord[static_cast<std::size_t>(m_recordAt)] = index;
            }
            // m_recordAt already stands at the next record, even when that is the table's end, so
            // the next slice repeats nothing.
            if (sliceOver())
                return;
        }
    }
    m_indexOfText.clear();
    m_keys.reserve(m_texts.size());
    m_phase = Phase::Keys;
}

void GridTextRanker::makeKeys()
{
    // The number of keys made is also the place to go on from: key i belongs to text i, which
    // order() relies on.
    while (m_keys.size() < m_texts.size()) {
        for (int n = 0; n < kKeysPerLook && m_keys.size() < m_texts.size(); ++n)
            m_keys.push_back(m_collator.sortKey(m_texts[m_keys.size()].toString()));
        if (sliceOver())
            return;
    }
    m_byText.resize(m_texts.size());
    std::iota(m_byText.begin(), m_byText.end(), 0);
    // std::merge cannot write over its input, so each pass goes into this second vector of the
    // same size.
    m_merged.resize(m_texts.size());
    m_runLength = 1;
    m_mergeAt = 0;
    m_phase = Phase::Order;
}

// The texts in GridCollation's total order (the collation's keys, then code
// points), by a merge sort from the bottom up: a slice can end after any one
// merge of two runs, and none takes longer than a pass over the texts.
void GridTextRanker::order()
{
    // The second comparison separates texts whose keys are equal. As the texts are distinct, each
    // gets a rank of its own.
    const auto less = [this](int a, int b) {
        const int c = m_keys[static_cast<std::size_t>(a)].compare(m_keys[static_cast<std::size_t>(b)]);
        if (c != 0)
            return c < 0;
        return m_texts[static_cast<std::size_t>(a)].compare(m_texts[static_cast<std::size_t>(b)], Qt::CaseSensitive)
               < 0;
    };
    const std::size_t n = m_byText.size();
    while (m_runLength < n) {
        while (m_mergeAt < n) {
            const auto from = m_byText.begin() + static_cast<std::ptrdiff_t>(m_mergeAt);
            // Both bounds are cut at n. With five texts and runs of one, the last merge starts at
            // 4 with middle and end at 5, and so just copies the single text; runs of 1, 2 and 4
            // take three passes.
            const std::size_t middle = std::min(m_mergeAt + m_runLength, n);
            const std::size_t end = std::min(m_mergeAt + 2 * m_runLength, n);
            std::merge(from, m_byText.begin() + static_cast<std::ptrdiff_t>(middle),
                       m_byText.begin() + static_cast<std::ptrdiff_t>(middle),
                       m_byText.begin() + static_cast<std::ptrdiff_t>(end),
                       m_merged.begin() + static_cast<std::ptrdiff_t>(m_mergeAt), less);
            m_mergeAt = end;
            if (sliceOver())
                return;
        }
        m_byText.swap(m_merged);
        m_runLength *= 2;
        m_mergeAt = 0;
    }
    m_keys.clear();
    // m_byText lists texts by position, and this is its inverse: the order 2, 0, 1 gives the texts
    // 0, 1, 2 the ranks 1, 2, 0.
    m_rankOfText.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        m_rankOfText[static_cast<std::size_t>(m_byText[i])] = static_cast<int>(i);
    m_workAt = 0;
    m_phase = Phase::Publish;
}

void GridTextRanker::publish()
{
    for (; m_workAt < m_work.size(); ++m_workAt) {
        Work& w = m_work[m_workAt];
        TMemTable::FieldRanks ranks{w.target.field, m_orderName, std::move(w.textOfRecord)};
        // Rewrites the list in place from text index to rank; nulls keep their -1.
        for (int& r : ranks.rankOfRecord) {
            if (r >= 0)
                r = m_rankOfText[static_cast<std::size_t>(r)];
        }
        w.target.table->addFieldRanks(std::move(ranks));
        if (sliceOver()) {
            // The return skips the loop's own step. Without this one the next slice would publish
            // the same target again, its list already moved away.
            ++m_workAt;
            return;
        }
    }
    stop();
}
