#pragma once

#include "ConcurrentStreamReads.h"
#include "DataTables.h"
#include "ImageList.h"
#include "SubjectCatalogue.h"
#include "TableIndex.h"
#include "TDataSource.h"
#include "TMemTable.h"
#include "TStyleRepository.h"

#include <QAnyStringView>
#include <QObject>
#include <QStringView>
#include <QVariant>

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <span>

class TableResources;

// The depth of the focused territory: 0 the country, 1 a region, 2 a district
// or city. Written only by the territory selection; read by the record filter
// and the re-binding of the views.
extern int TerritoryLevel;

// Default when Value is null, otherwise Value.
QString NVL(const QVariant& Value, const QString& Default);
// The same over a field read as a view (empty optional = null); no allocation.
inline QStringView NVL(std::optional<QStringView> Value, QStringView Default)
{
    return Value ? *Value : Default;
}

// The data module: the 28 tables with their data sources, the style
// repository and the image list. Every table starts closed and empty;
// loadAllTables fills them. The tables are read-only after loading.
class TDataM final : public QObject
{
    Q_OBJECT

public:
    explicit TDataM(QObject* parent = nullptr);
    ~TDataM() override;
    Q_DISABLE_COPY_MOVE(TDataM)

    // Loads MD from the resource named ResName, letter case ignored. Without
    // such a resource MD stays as it is; otherwise MD is closed, read from the
    // resource's bytes in place and opened. Whatever reading raises goes on
    // to the caller. The first form reads the executable's embedded tables.
    static void LoadMDData(const QString& ResName, TMemTable& MD);
    static void LoadMDData(const TableResources& resources, const QString& ResName, TMemTable& MD);

    // The loading part of the main window's creation: every table loaded from
    // the resource of its own name (mdRegions, mdSCType, the school level,
    // the district level), then the result tables opened with their filter
    // on, school level first, then mdRegions and mdSCType opened. Raises
    // whatever loading raises; the tables loaded before the error keep their
    // records. The streams are read on up to `readingThreads` threads at
    // once (0: as many as the processor runs).
    void loadAllTables();
    void loadAllTables(const TableResources& resources, unsigned readingThreads = 0);
    // Starts reading the streams of `resources` on other threads, so that the
    // window can be built meanwhile; the next loadAllTables of the same
    // resources takes what they read (and what failed, in the same order)
    // instead of reading again. `resources` must outlive that call.
    void beginReading(const TableResources& resources);

    // Replaces the records of all 28 tables by `records`, one per table in
    // load order (DataTables::inLoadOrder()), each table telling its views
    // once; then leaves the tables as loadAllTables does. The old records,
    // and the territory indexes built over them, are freed. Throws
    // std::invalid_argument, changing nothing, unless there are 28 records
    // that fit their tables' fields.
    void takeTables(std::vector<TableRecords>&& records);

    // The record filter of all 26 result tables: keeps the rows of the
    // territory that is mdRegions' current record, at the depth TerritoryLevel.
    void mdUKRFilterRecord(TMemTable& DataSet, bool& Accept) const;

    // Bytes of the territory indexes the filter has built so far.
    std::size_t territoryIndexBytes() const;

    // A subject's tables and sources by catalogue index.
    TMemTable& schoolTable(int subject) { return this->*SubjectCatalogue[index(subject)].school.table; }
    TMemTable& districtTable(int subject) { return this->*SubjectCatalogue[index(subject)].district.table; }
    TDataSource& schoolSource(int subject) { return this->*SubjectCatalogue[index(subject)].school.source; }
    TDataSource& districtSource(int subject) { return this->*SubjectCatalogue[index(subject)].district.source; }

    // A table or data source by its name ("mdUKR_A", "dsEng"), letter case
    // ignored; null for an unknown name.
    TMemTable* table(QAnyStringView name);
    TDataSource* dataSource(QAnyStringView name);

    // --- the tables, in load order ---
    TMemTable mdRegions{QStringLiteral("mdRegions"), DataTables::declaredFields(DataTables::Kind::Territories)};
    TMemTable mdSCType{QStringLiteral("mdSCType"), DataTables::declaredFields(DataTables::Kind::SchoolTypes)};

    TMemTable mdUKR{QStringLiteral("mdUKR"), schoolFields()};
    TMemTable mdUHT{QStringLiteral("mdUHT"), schoolFields()};
    TMemTable mdMAT{QStringLiteral("mdMAT"), schoolFields()};
    TMemTable mdPHY{QStringLiteral("mdPHY"), schoolFields()};
    TMemTable mdCHM{QStringLiteral("mdCHM"), schoolFields()};
    TMemTable mdBIO{QStringLiteral("mdBIO"), schoolFields()};
    TMemTable mdGEO{QStringLiteral("mdGEO"), schoolFields()};
    TMemTable mdEng{QStringLiteral("mdEng"), schoolFields()};
    TMemTable mdFRE{QStringLiteral("mdFRE"), schoolFields()};
    TMemTable mdGER{QStringLiteral("mdGER"), schoolFields()};
    TMemTable mdSPA{QStringLiteral("mdSPA"), schoolFields()};
    TMemTable mdRUS{QStringLiteral("mdRUS"), schoolFields()};
    TMemTable mdWHT{QStringLiteral("mdWHT"), schoolFields()};

    TMemTable mdUKR_A{QStringLiteral("mdUKR_A"), districtFields()};
    TMemTable mdUHT_A{QStringLiteral("mdUHT_A"), districtFields()};
    TMemTable mdMAT_A{QStringLiteral("mdMAT_A"), districtFields()};
    TMemTable mdPHY_A{QStringLiteral("mdPHY_A"), districtFields()};
    TMemTable mdCHM_A{QStringLiteral("mdCHM_A"), districtFields()};
    TMemTable mdBIO_A{QStringLiteral("mdBIO_A"), districtFields()};
    TMemTable mdGEO_A{QStringLiteral("mdGEO_A"), districtFields()};
    TMemTable mdENG_A{QStringLiteral("mdENG_A"), districtFields()};
    TMemTable mdFRE_A{QStringLiteral("mdFRE_A"), districtFields()};
    TMemTable mdGER_A{QStringLiteral("mdGER_A"), districtFields()};
    TMemTable mdSPA_A{QStringLiteral("mdSPA_A"), districtFields()};
    TMemTable mdRUS_A{QStringLiteral("mdRUS_A"), districtFields()};
    TMemTable mdWHT_A{QStringLiteral("mdWHT_A"), districtFields()};

    // --- their data sources (declared after the tables: destroyed first) ---
    TDataSource dsRegions{&mdRegions};
    TDataSource dsSCType{&mdSCType};

    TDataSource dsUKR{&mdUKR};
    TDataSource dsUHT{&mdUHT};
    TDataSource dsMAT{&mdMAT};
    TDataSource dsPHY{&mdPHY};
    TDataSource dsCHM{&mdCHM};
    TDataSource dsBIO{&mdBIO};
    TDataSource dsGEO{&mdGEO};
    TDataSource dsEng{&mdEng};
    TDataSource dsFRE{&mdFRE};
    TDataSource dsGER{&mdGER};
    TDataSource dsSPA{&mdSPA};
    TDataSource dsRUS{&mdRUS};
    TDataSource dsWHT{&mdWHT};

    TDataSource dsUKR_A{&mdUKR_A};
    TDataSource dsUHT_A{&mdUHT_A};
    TDataSource dsMAT_A{&mdMAT_A};
    TDataSource dsPHY_A{&mdPHY_A};
    TDataSource dsCHM_A{&mdCHM_A};
    TDataSource dsBIO_A{&mdBIO_A};
    TDataSource dsGEO_A{&mdGEO_A};
    TDataSource dsENG_A{&mdENG_A};
    TDataSource dsFRE_A{&mdFRE_A};
    TDataSource dsGER_A{&mdGER_A};
    TDataSource dsSPA_A{&mdSPA_A};
    TDataSource dsRUS_A{&mdRUS_A};
    TDataSource dsWHT_A{&mdWHT_A};

    // The styles the grids and the tree share, and the toolbar's pictures.
    const TStyleRepository SR = TStyleRepository::standard();
    const ImageList IL;

private:
    void openAllTables();
    static const QList<FieldDef>& schoolFields() { return DataTables::declaredFields(DataTables::Kind::SchoolResults); }
    static const QList<FieldDef>& districtFields()
    {
        return DataTables::declaredFields(DataTables::Kind::DistrictResults);
    }
    static std::size_t index(int subject) { return static_cast<std::size_t>(subject); }

    // The creation handler: installs the component library's Ukrainian texts.
    void DataModuleCreate();

    // Where the filter finds ID and ParentID in a result record.
    struct ResultKeys
    {
        int id;
        int parentId;
    };
    ResultKeys resultKeys(const TMemTable& dataSet) const;

    // The records of a result table by region (ParentID) and by district
    // (ParentID, ID), each built on the first filter pass that needs it.
    struct TerritoryIndexes
    {
        std::optional<TableIndex> byRegion;
        std::optional<TableIndex> byDistrict;
    };
    // The records the filter can keep in `dataSet` for the current
    // territory; none when only a pass over all records can tell.
    std::optional<std::span<const int>> filterCandidates(const TMemTable& dataSet, TerritoryIndexes& indexes) const;
    // The index built from the records `dataSet` holds now; none when the
    // fields cannot be indexed.
    static const TableIndex* ensureIndex(std::optional<TableIndex>& index, const TMemTable& dataSet,
                                         std::vector<int> fields);

    // The streams of one set of resources, and the tables they are read for.
    struct StreamReads
    {
        const TableResources* resources = nullptr;
        std::vector<TMemTable*> tables;
        std::vector<ConcurrentStreamReads::Request> requests;
        std::future<std::vector<ConcurrentStreamReads::Outcome>> outcomes;  // last: joins before the requests go
    };
    std::unique_ptr<StreamReads> readsOf(const TableResources& resources);

    std::unique_ptr<StreamReads> m_begunReads;                           // begun by beginReading, not yet taken
    std::array<TerritoryIndexes, 2 * kSubjectCount> m_territoryIndexes;  // school tables, then district tables
    ResultKeys m_resultKeys{TMemTable::kNoField, TMemTable::kNoField};
    mutable const TMemTable* m_keysTable = nullptr;  // one of the 26, or null
    int m_territoryId = TMemTable::kNoField;
    int m_territoryParentId = TMemTable::kNoField;
};

// The application's data module; set while one exists.
extern TDataM* DataM;
