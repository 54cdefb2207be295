/*
 * Keeps a searchable index in step with the data tables without blocking the event loop for long.
 * A rebuild copies one table per timer turn into a snapshot, hands the snapshot to a worker
 * thread, and receives the finished index through a queued call. Record generations, noted when
 * copying starts, show whether the tables have changed since; a build number tells a current
 * result from an outdated one. Apart from the cancel flag, the worker touches no state shared with
 * this object's thread.
 */
#include "SchoolSearchIndex.h"

#include "dm.h"
#include "ResidentMemory.h"
#include "SchoolIndex.h"
#include "SchoolSnapshot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

SchoolSearchIndex::SchoolSearchIndex(TDataM& data, QObject* parent) : QObject(parent), m_data(data)
{
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &SchoolSearchIndex::copyNextTable);
}

SchoolSearchIndex::~SchoolSearchIndex()
{
    stopWorker();
}

const TMemTable& SchoolSearchIndex::table(int i) const
{
    // Positions below kSubjectCount are school tables, the next is mdRegions and the last
    // mdSCType; copyNextTable() follows the same order.
    if (i < kSubjectCount)
        return m_data.schoolTable(i);
    return i == kSubjectCount ? m_data.mdRegions : m_data.mdSCType;
}

SchoolSearchIndex::Generations SchoolSearchIndex::generations() const
{
    Generations g{};
    for (int i = 0; i < kTables; ++i)
        g[static_cast<std::size_t>(i)] = table(i).recordsGeneration();
    return g;
}

void SchoolSearchIndex::rebuild()
{
    stopWorker();
    m_index.reset();
    // A publish() call already queued by the stopped worker carries the old number and will be
    // ignored.
    ++m_build;
    m_building = true;
    m_snapshot = std::make_unique<SchoolSnapshot>();
    m_nextTable = 0;
    m_copiedFrom = generations();
    if (!m_held)
        m_turn.start();
}

void SchoolSearchIndex::setHeld(bool held)
{
    m_held = held;
    // m_nextTable == 0 with a snapshot present means that copying has not begun. A copy already
    // past its first table runs on through a hold.
    if (!held && m_snapshot && m_nextTable == 0 && !m_turn.isActive())
        m_turn.start();
}

std::shared_ptr<const SchoolIndex> SchoolSearchIndex::index()
{
    if (m_index && m_builtFrom != generations())
        rebuild();
    return m_index;
}

void SchoolSearchIndex::copyNextTable()
{
    if (m_copiedFrom != generations()) {
        rebuild();  // reloaded while being copied: start again
        return;
    }
    if (m_nextTable < kSubjectCount)
        m_snapshot->addSchools(m_nextTable, table(m_nextTable));
    else if (m_nextTable == kSubjectCount)
        m_snapshot->setTerritories(m_data.mdRegions);
    else
        m_snapshot->setTypes(m_data.mdSCType);
    if (++m_nextTable < kTables) {
        m_turn.start();
        return;
    }

    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancel = cancel;
    const std::uint64_t build = m_build;
    // The snapshot moves into the thread, leaving m_snapshot null. Assigning to a joinable
    // std::thread would terminate the program; rebuild() has joined the previous one by now.
    m_worker = std::thread([this, build, cancel, snapshot = std::move(m_snapshot)]() mutable {
        std::shared_ptr<const SchoolIndex> index = SchoolIndex::build(*snapshot, cancel.get());
        // The copy and the build's own workings are freed by now: their
        // pages go back to the system here, not on the window's thread.
        snapshot.reset();
        ResidentMemory::returnFreedHeap();
        if (index)
            QMetaObject::invokeMethod(
                this, [this, build, index] { publish(build, index); }, Qt::QueuedConnection);
    });
}

void SchoolSearchIndex::publish(std::uint64_t build, std::shared_ptr<const SchoolIndex> index)
{
    if (build != m_build)
        return;  // a later rebuild has begun
    // Posting this call was the worker's last real step, so the join is brief.
    if (m_worker.joinable())
        m_worker.join();
    m_index = std::move(index);
    m_builtFrom = m_copiedFrom;
    m_building = false;
    if (m_builtFrom != generations()) {
        rebuild();  // the tables changed after they were copied
        return;
    }
    emit ready();
}

void SchoolSearchIndex::stopWorker()
{
    m_turn.stop();
    // The flag must be raised before the join, or the join would last until the whole build is
    // done.
    if (m_cancel)
        m_cancel->store(true);
    if (m_worker.joinable())
        m_worker.join();
    m_cancel.reset();
}

bool SchoolSearchIndex::waitUntilBuilt(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Copy turns and publish() both arrive as events on this thread, so waiting has to keep
    // processing them.
    while (m_building && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return !m_building;
}
