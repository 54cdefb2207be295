#pragma once

#include "InputError.h"
#include "TableRecords.h"
#include "TableResources.h"

#include <QString>

#include <atomic>
#include <memory>
#include <vector>

// The 28 tables of a folder the user names, read whole or refused whole.
// The folder holds either the 13 result files that `verktool pack` takes
// (UKR.tsv … WHT.tsv, with territories.tsv and school-types.tsv when they
// differ from the ones the program was built with), checked by the same
// packer, or the 28 table streams that pack writes, each of which must hold
// its table's fields and nothing but whole records. A mark SET beside them
// says whether the results are synthetic. Reading touches no table of the
// data module, so it may run on any thread while the shown set stays.
class FolderDataSet final
{
public:
    enum class Form
    {
        ResultFiles,
        Streams
    };

    // The folder's tables; null when refused, with `refusal` saying the file,
    // line and reason, or when `cancelled` was raised (`refusal` then empty).
    static std::unique_ptr<FolderDataSet> read(const QString& folder, datagen::InputError& refusal,
                                               const std::atomic<bool>* cancelled = nullptr);

    ~FolderDataSet();
    Q_DISABLE_COPY_MOVE(FolderDataSet)

    // The folder as the user sees it: absolute, in the system's separators.
    const QString& folder() const { return m_folder; }
    Form form() const { return m_form; }
    TableResources::Set set() const { return m_set; }
    // Each table's records and the size of its stream, in the data module's
    // load order (DataTables::inLoadOrder()); the records are moved out by
    // whoever takes them over.
    std::vector<TableRecords>& records() { return m_records; }
    const std::vector<TableRecords>& records() const { return m_records; }
    const std::vector<qint64>& streamSizes() const { return m_streamSizes; }

    // The territory and school-type files a folder of result files is packed
    // with when it has none of its own: those the program was built with.
    static QString defaultTerritories();
    static QString defaultSchoolTypes();

private:
    FolderDataSet() = default;

    QString m_folder;
    Form m_form = Form::Streams;
    TableResources::Set m_set = TableResources::Set::Real;
    std::vector<TableRecords> m_records;
    std::vector<qint64> m_streamSizes;
};
