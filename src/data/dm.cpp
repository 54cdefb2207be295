#include "dm.h"

#include "ResidentMemory.h"
#include "StartupTimeline.h"

#include "ConcurrentStreamReads.h"
#include "LocalizeComponentTexts.h"
#include "TableResources.h"
#include "ViewerLocale.h"

#include <stdexcept>
#include <system_error>

int TerritoryLevel = 0;
TDataM* DataM = nullptr;

QString NVL(const QVariant& Value, const QString& Default)
{
    return Value.isNull() ? Default : Value.toString();
}

namespace {

// NVL of a text field, as a view into the table: Default when the record or
// the field does not exist or the value is null. The filter's hot path, so
// no optional travels through memory.
inline QStringView fieldTextOr(const TMemTable& table, int record, int field, QStringView Default)
{
    if (record < 0 || field < 0 || table.isNull(record, field))
        return Default;
    return table.text(record, field);
}

}  // namespace

TDataM::TDataM(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataM"));
    for (const DataTables::Entry& e : DataTables::inLoadOrder())
        (this->*e.dataSource).setObjectName(QLatin1String(e.source));

    m_territoryId = mdRegions.fieldIndex(u"ID");
    m_territoryParentId = mdRegions.fieldIndex(u"ParentID");
    const QList<FieldDef>& results = schoolFields();
    for (int f = 0; f < results.size(); ++f) {
        if (results[f].name == QLatin1String("ID"))
            m_resultKeys.id = f;
        else if (results[f].name == QLatin1String("ParentID"))
            m_resultKeys.parentId = f;
    }

    const auto filter = [this](TMemTable& dataSet, bool& accept) { mdUKRFilterRecord(dataSet, accept); };
    const auto candidates = [this](TerritoryIndexes& indexes) {
        return [this, &indexes](const TMemTable& dataSet) { return filterCandidates(dataSet, indexes); };
    };
    for (int s = 0; s < kSubjectCount; ++s) {
        schoolTable(s).setOnFilterRecord(filter);
        districtTable(s).setOnFilterRecord(filter);
        schoolTable(s).setFilterCandidates(candidates(m_territoryIndexes[index(s)]));
        districtTable(s).setFilterCandidates(candidates(m_territoryIndexes[index(kSubjectCount + s)]));
    }

    if (!DataM)
        DataM = this;
    DataModuleCreate();
}

TDataM::~TDataM()
{
    if (DataM == this)
        DataM = nullptr;
}

void TDataM::DataModuleCreate()
{
    LocalizeComponentTexts();
    ViewerLocale::install();
}

void TDataM::LoadMDData(const QString& ResName, TMemTable& MD)
{
    LoadMDData(TableResources::embedded(), ResName, MD);
}

void TDataM::LoadMDData(const TableResources& resources, const QString& ResName, TMemTable& MD)
{
    const std::optional<QByteArrayView> bytes = resources.find(ResName);
    if (!bytes)
        return;
    if (MD.Active())
        MD.Close();
    MD.LoadFromStream(*bytes);
    MD.Open();
}

void TDataM::loadAllTables()
{
    loadAllTables(TableResources::embedded());
}

std::unique_ptr<TDataM::StreamReads> TDataM::readsOf(const TableResources& resources)
{
    auto reads = std::make_unique<StreamReads>();
    reads->resources = &resources;
    for (const DataTables::Entry& e : DataTables::inLoadOrder()) {
        if (const std::optional<QByteArrayView> bytes = resources.find(QLatin1String(e.name))) {
            reads->tables.push_back(&(this->*e.table));
            reads->requests.push_back({&reads->tables.back()->fields(), *bytes});
        }
    }
    return reads;
}

void TDataM::beginReading(const TableResources& resources)
{
    m_begunReads = readsOf(resources);
    try {
        m_begunReads->outcomes = std::async(std::launch::async, [reads = m_begunReads.get()] {
            return ConcurrentStreamReads::readAll(reads->requests);
        });
    } catch (const std::system_error&) {
        m_begunReads.reset();  // no thread to be had: loadAllTables reads them itself
    }
}

void TDataM::loadAllTables(const TableResources& resources, unsigned readingThreads)
{
    // The streams are read at once, then taken over one by one in load order,
    // on this thread, so that what each table tells its views and where a
    // failure stops are as if each had been loaded in turn.
    std::unique_ptr<StreamReads> reads = std::move(m_begunReads);
    std::vector<ConcurrentStreamReads::Outcome> outcomes;
    if (reads && reads->resources == &resources) {
        outcomes = reads->outcomes.get();
    } else {
        reads = readsOf(resources);
        outcomes = ConcurrentStreamReads::readAll(reads->requests, readingThreads);
    }
    const std::vector<TMemTable*>& found = reads->tables;
    StartupTimeline::mark("streams read");
    for (std::size_t i = 0; i < found.size(); ++i) {
        TMemTable& MD = *found[i];
        if (MD.Active())
            MD.Close();
        MD.takeRecords(std::move(outcomes[i].records));
        if (outcomes[i].failure)
            std::rethrow_exception(outcomes[i].failure);
        MD.Open();
    }
    StartupTimeline::mark("tables taken over");
    openAllTables();
    StartupTimeline::mark("tables opened");
    resources.releaseResidentBytes();   // the records are the tables' own now
    ResidentMemory::returnFreedHeap();  // what the reading threads built and freed
}

void TDataM::takeTables(std::vector<TableRecords>&& records)
{
    const std::vector<DataTables::Entry>& entries = DataTables::inLoadOrder();
    if (records.size() != entries.size())
        throw std::invalid_argument("a data set has one record set per table");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!records[i].fitsFields((this->*entries[i].table).fields()))
            throw std::invalid_argument("records read for other fields");
    }
    // Built over the old records, they would be rebuilt on first use anyway;
    // dropped now, the old set's memory goes at once.
    m_territoryIndexes = {};
    m_keysTable = nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TMemTable& MD = this->*entries[i].table;
        MD.takeRecords(std::move(records[i]));
        MD.Open();
    }
    records.clear();                    // the old columns, swapped into them
    ResidentMemory::returnFreedHeap();  // the old set's records
    openAllTables();
}

void TDataM::openAllTables()
{
    for (int s = 0; s < kSubjectCount; ++s) {
        schoolTable(s).Open();
        schoolTable(s).setFiltered(true);
    }
    for (int s = 0; s < kSubjectCount; ++s) {
        districtTable(s).Open();
        districtTable(s).setFiltered(true);
    }
    mdRegions.Open();
    mdSCType.Open();
}

TDataM::ResultKeys TDataM::resultKeys(const TMemTable& dataSet) const
{
    // The 26 result tables declare the same fields, so one pair of indexes
    // serves them all; the table last seen is remembered because a filter
    // pass asks for the same table record after record. Tables the module
    // does not own are asked by name and never remembered.
    if (&dataSet == m_keysTable)
        return m_resultKeys;
    for (const Subject& s : SubjectCatalogue) {
        if (&dataSet == &(this->*s.school.table) || &dataSet == &(this->*s.district.table)) {
            m_keysTable = &dataSet;
            return m_resultKeys;
        }
    }
    return {dataSet.fieldIndex(u"ID"), dataSet.fieldIndex(u"ParentID")};
}

void TDataM::mdUKRFilterRecord(TMemTable& DataSet, bool& Accept) const
{
    if (TerritoryLevel != 1 && TerritoryLevel != 2) {
        Accept = false;
        return;
    }
    // Null reads as "0" on the territory side and as "-1" on the record side,
    // so a null never matches a null.
    const ResultKeys keys = resultKeys(DataSet);
    const int record = DataSet.currentRecord();
    const int territory = mdRegions.currentRecord();
    const QStringView recordParent = fieldTextOr(DataSet, record, keys.parentId, u"-1");
    const QStringView territoryId = fieldTextOr(mdRegions, territory, m_territoryId, u"0");
    if (TerritoryLevel == 1) {
        Accept = territoryId == recordParent;
        return;
    }
    const QStringView territoryParent = fieldTextOr(mdRegions, territory, m_territoryParentId, u"0");
    Accept = territoryParent == recordParent && territoryId == fieldTextOr(DataSet, record, keys.id, u"-1");
}

const TableIndex* TDataM::ensureIndex(std::optional<TableIndex>& index, const TMemTable& dataSet,
                                      std::vector<int> fields)
{
    if (!index || !index->isBuiltFrom(dataSet))
        index = TableIndex::build(dataSet, std::move(fields));
    return index ? &*index : nullptr;
}

std::optional<std::span<const int>> TDataM::filterCandidates(const TMemTable& dataSet, TerritoryIndexes& indexes) const
{
    if (TerritoryLevel != 1 && TerritoryLevel != 2)
        return std::span<const int>();  // the filter keeps nothing
    const ResultKeys keys = resultKeys(dataSet);
    const int territory = mdRegions.currentRecord();
    const QStringView territoryId = fieldTextOr(mdRegions, territory, m_territoryId, u"0");
    const QStringView territoryParent = fieldTextOr(mdRegions, territory, m_territoryParentId, u"0");
    // A record's null key reads as "-1": a territory key of "-1" also keeps
    // the records whose key is null, which the index holds apart.
    if (keys.parentId < 0 || keys.id < 0 || territoryId == u"-1" || (TerritoryLevel == 2 && territoryParent == u"-1"))
        return std::nullopt;
    if (TerritoryLevel == 1) {
        if (const TableIndex* byRegion = ensureIndex(indexes.byRegion, dataSet, {keys.parentId}))
            return byRegion->find({territoryId});
        return std::nullopt;
    }
    if (const TableIndex* byDistrict = ensureIndex(indexes.byDistrict, dataSet, {keys.parentId, keys.id}))
        return byDistrict->find({territoryParent, territoryId});
    return std::nullopt;
}

std::size_t TDataM::territoryIndexBytes() const
{
    std::size_t bytes = 0;
    for (const TerritoryIndexes& i : m_territoryIndexes)
        bytes += (i.byRegion ? i.byRegion->storageBytes() : 0) + (i.byDistrict ? i.byDistrict->storageBytes() : 0);
    return bytes;
}

TMemTable* TDataM::table(QAnyStringView name)
{
    const DataTables::Entry* e = DataTables::find(name);
    return e && QAnyStringView::compare(name, QLatin1String(e->name), Qt::CaseInsensitive) == 0 ? &(this->*e->table)
                                                                                                : nullptr;
}

TDataSource* TDataM::dataSource(QAnyStringView name)
{
    for (const DataTables::Entry& e : DataTables::inLoadOrder()) {
        if (QAnyStringView::compare(name, QLatin1String(e.source), Qt::CaseInsensitive) == 0)
            return &(this->*e.dataSource);
    }
    return nullptr;
}
