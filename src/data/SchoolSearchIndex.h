#pragma once

#include <QObject>
#include <QTimer>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class SchoolIndex;
struct SchoolSnapshot;
class TDataM;
class TMemTable;

// The school index of the data module's tables, kept in step with them.
// rebuild() copies the tables a subject per turn of the event loop, so the
// window never waits for more than one table's copy, then builds the index
// on a thread of its own and publishes it whole: until then, and whenever
// the tables have been reloaded since, there is no index to answer from.
class SchoolSearchIndex final : public QObject
{
    Q_OBJECT

public:
    explicit SchoolSearchIndex(TDataM& data, QObject* parent = nullptr);
    ~SchoolSearchIndex() override;
    Q_DISABLE_COPY_MOVE(SchoolSearchIndex)

    // Drops the index and any build under way, and builds anew from the
    // tables as they are now. For a new data set.
    void rebuild();
    // While held, a rebuild waits to begin copying (the window's first frame
    // comes first); released, a waiting copy begins. isBuilding() tells a
    // waiting rebuild too.
    void setHeld(bool held);
    // The index, when one is built from the tables as they are now; null
    // otherwise. Tables reloaded since the last build start a rebuild.
    std::shared_ptr<const SchoolIndex> index();
    bool isBuilding() const { return m_building; }
    // Waits for a build under way to be published; for tests and tools.
    bool waitUntilBuilt(int timeoutMs);

signals:
    // A new index has been published.
    void ready();

private:
    static constexpr int kTables = 15;  // the school tables, mdRegions, mdSCType
    using Generations = std::array<std::uint64_t, kTables>;

    Generations generations() const;
    const TMemTable& table(int i) const;
    void copyNextTable();
    void stopWorker();
    void publish(std::uint64_t build, std::shared_ptr<const SchoolIndex> index);

    TDataM& m_data;
    QTimer m_turn;
    std::unique_ptr<SchoolSnapshot> m_snapshot;  // while copying
    int m_nextTable = 0;
    Generations m_copiedFrom{};  // the tables' records the copy began with
    Generations m_builtFrom{};   // the same for the published index
    std::shared_ptr<const SchoolIndex> m_index;
    std::uint64_t m_build = 0;  // the build under way
    bool m_building = false;
    bool m_held = false;
    std::thread m_worker;
    std::shared_ptr<std::atomic<bool>> m_cancel;
};
