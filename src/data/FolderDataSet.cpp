/*
 * Turns a folder into parsed records in three stages: the file names decide which form the folder
 * has, that form yields one block of stream bytes per table, and the blocks are then parsed
 * together and checked one by one. Both forms meet in Streams, whose lists run parallel to
 * DataTables::inLoadOrder(), so index i means the same table throughout. The first refusal ends
 * the read, and the partly filled set is dropped with it.
 */
#include "FolderDataSet.h"

#include "ConcurrentStreamReads.h"
#include "DataTables.h"
#include "FolderTableResources.h"
#include "ResultPacker.h"
#include "ResultSetMark.h"
#include "SubjectCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

using datagen::InputError;
using datagen::InputReason;

namespace {

const InputReason kMissing{u"the file is missing", u"такого файлу в теці немає"};

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A null pointer means the read cannot be cancelled. Relaxed order is enough because the flag
// carries no other data with it.
bool raised(const std::atomic<bool>* cancelled)
{
    return cancelled && cancelled->load(std::memory_order_relaxed);
}

// The stream bytes of the 28 tables in load order, and what keeps them.
struct Streams
{
    std::unique_ptr<FolderTableResources> mapped;
    std::vector<QByteArray> packed;
    // Views into `mapped` or `packed`, whichever the form filled, so this struct must live until
    // the streams have been parsed.
    std::vector<QByteArrayView> bytes;
    std::vector<QString> files;  // what a refusal of each stream names
};

QString resultFileName(const Subject& subject)
{
    return QLatin1String(subject.code) + QStringLiteral(".tsv");
}

// The folder's files by case-folded name: streams are found in any letter case.
QHash<QString, QString> filesOf(const QDir& dir)
{
    QHash<QString, QString> files;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name.toCaseFolded(), name);
    return files;
}

// One result file is enough to choose this form; packResultFiles() then insists on the rest. The
// second comparison demands the exact spelling: "ukr.tsv" is found under the folded key but does
// not equal "UKR.tsv", so it does not count.
bool holdsResultFiles(const QHash<QString, QString>& files)
{
    for (const Subject& s : SubjectCatalogue) {
        if (files.value(resultFileName(s).toCaseFolded()) == resultFileName(s))
            return true;
    }
    return false;
}

bool holdsStreams(const QHash<QString, QString>& files)
{
    for (const DataTables::Entry& e : DataTables::inLoadOrder()) {
        if (files.contains(QString::fromLatin1(e.resource).toCaseFolded()))
            return true;
    }
    return false;
}

// The result files packed as `verktool pack` packs them.
bool packResultFiles(const QDir& dir, const QHash<QString, QString>& files, Streams& streams, InputError& refusal)
{
    // Checked before packing, so that an absent file is reported by its full path; the first one
    // in catalogue order is named.
    for (const Subject& s : SubjectCatalogue) {
        if (files.value(resultFileName(s).toCaseFolded()) != resultFileName(s)) {
            refusal = {shown(dir.filePath(resultFileName(s))), 0, kMissing};
            return false;
        }
    }
    // The folder's own file is used only when spelled exactly so: "Territories.tsv" is passed over
    // for the built-in one. The names given here are lower case already and serve as keys
    // unfolded.
    const auto own = [&](const char* name, const QString& fallback) {
        return files.value(QString::fromLatin1(name)) == QLatin1String(name) ? dir.filePath(QLatin1String(name))
                                                                             : fallback;
    };
    const datagen::ResultPacker::Sources sources{own("territories.tsv", FolderDataSet::defaultTerritories()),
                                                 own("school-types.tsv", FolderDataSet::defaultSchoolTypes()),
                                                 dir.path()};
    auto packed = datagen::ResultPacker::pack(sources, refusal);
    if (!packed)
        return false;
    for (datagen::ResultPacker::Stream& s : *packed) {
        // These streams exist only in memory, so a later refusal names the stream instead of a
        // path.
        streams.files.push_back(s.name);
        streams.packed.push_back(std::move(s.bytes));
    }
    for (const QByteArray& b : streams.packed)
        streams.bytes.emplace_back(b);
    return true;
}

// The 28 stream files, mapped.
bool mapStreams(const QDir& dir, const QHash<QString, QString>& files, Streams& streams, InputError& refusal)
{
    // Kept in `streams` because the views taken below point into its mappings.
    streams.mapped = std::make_unique<FolderTableResources>(dir.path());
    for (const DataTables::Entry& e : DataTables::inLoadOrder()) {
        const QString resource = QString::fromLatin1(e.resource);
        // The spelling on disk, for messages: a file "mdregions" serves MDREGIONS and is named as
        // "mdregions". With no such file the resource name stands in.
        const QString file = files.value(resource.toCaseFolded(), resource);
        const std::optional<QByteArrayView> bytes = streams.mapped->find(resource);
        if (!bytes) {
            // find() gives nothing both for an absent file and for one that could not be read; an
            // empty failure tells that it was absent.
            const ReadFailure failure = streams.mapped->failureOf(resource);
            refusal = failure.isEmpty() ? InputError{shown(dir.filePath(file)), 0, kMissing}
                                        : InputError::unreadableFile(shown(dir.filePath(file)), failure);
            return false;
        }
        streams.files.push_back(shown(dir.filePath(file)));
        streams.bytes.push_back(*bytes);
    }
    return true;
}

}  // namespace

FolderDataSet::~FolderDataSet() = default;

QString FolderDataSet::defaultTerritories()
{
    return QStringLiteral(":/tableinfo/territories.tsv");
}

QString FolderDataSet::defaultSchoolTypes()
{
    return QStringLiteral(":/tableinfo/school-types.tsv");
}

std::unique_ptr<FolderDataSet> FolderDataSet::read(const QString& folder, InputError& refusal,
                                                   const std::atomic<bool>* cancelled)
{
    // Cleared first because an empty refusal beside a null result means cancelled, and because the
    // check after parsing takes any reason found here as a new refusal.
    refusal = {};
    const QFileInfo info(folder);
    const QString path = shown(info.absoluteFilePath());
    // Tested before isDir(), which is false for a missing path too and would report it as a file.
    if (!info.exists()) {
        refusal = {path, 0, {u"no such folder", u"такої теки немає"}};
        return nullptr;
    }
    if (!info.isDir()) {
        refusal = {path, 0, {u"is a file, not a folder", u"це файл, а не тека"}};
        return nullptr;
    }
    const QDir dir(info.absoluteFilePath());
    const QHash<QString, QString> files = filesOf(dir);

    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<FolderDataSet> set(new FolderDataSet);
    set->m_folder = path;
    Streams streams;
    // Result files take precedence: a folder holding both forms is packed anew and its streams are
    // ignored.
    if (holdsResultFiles(files)) {
        set->m_form = Form::ResultFiles;
        if (!packResultFiles(dir, files, streams, refusal))
            return nullptr;
    } else if (holdsStreams(files)) {
        set->m_form = Form::Streams;
        if (!mapStreams(dir, files, streams, refusal))
            return nullptr;
    } else {
        refusal = {path,
                   0,
                   {u"the folder holds neither the 13 result files (UKR.tsv ... WHT.tsv) nor the 28 table streams",
                    u"у теці немає ні 13 файлів результатів (UKR.tsv … WHT.tsv), ні 28 потоків таблиць"}};
        return nullptr;
    }
    const std::optional<QByteArray> mark = datagen::ResultSetMark::read(dir.path(), refusal);
    if (!mark)
        return nullptr;
    set->m_set = TableResources::setNamed(*mark);
    // Cancelling is looked at only here and after the checks; packing, mapping and parsing run to
    // their end once begun.
    if (raised(cancelled))
        return nullptr;

    const std::vector<DataTables::Entry>& entries = DataTables::inLoadOrder();
    std::vector<ConcurrentStreamReads::Request> requests;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The field list is passed by address, which holds because declaredFields() returns a
        // static list.
        requests.push_back({&DataTables::declaredFields(entries[i].kind), streams.bytes[i]});
        set->m_streamSizes.push_back(streams.bytes[i].size());
    }
    std::vector<ConcurrentStreamReads::Outcome> outcomes = ConcurrentStreamReads::readAll(requests);
    // Outcomes are taken in request order, so with several bad streams the one reported is the
    // first in load order.
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const TableRecords& r = outcomes[i].records;
        const QString& file = streams.files[i];
        // From the most basic fault to the least: a refused field list, then fields the table
        // needs, then the length. Only the first that applies is given as the reason.
        if (outcomes[i].failure)
            refusal = {file, 0, {u"the stream's field list is refused", u"перелік полів потоку хибний"}};
        else if (!r.suppliedEveryField())
            refusal = {file,
                       0,
                       {u"the stream lacks fields of table %1", u"у потоці бракує полів таблиці %1",
                        QLatin1String(entries[i].name)}};
        else if (!r.readToEnd())
            refusal = {file,
                       0,
                       {u"the stream is cut short or has bytes after its last record",
                        u"потік обірвано або після останнього запису є зайві байти"}};
        if (!refusal.reason.isEmpty())
            return nullptr;
        // Moved only after its checks have passed, which keeps m_records in step with
        // m_streamSizes.
        set->m_records.push_back(std::move(outcomes[i].records));
    }
    if (raised(cancelled))
        return nullptr;
    return set;
}
