/*
 * Pulls the `--data` pair out of a command's arguments and turns a refused folder into a message
 * and an exit status.
 */
#include "DataFolderOption.h"

#include "FolderDataSet.h"

#include <QFileInfo>

#include <cstdio>

namespace DataFolderOption {

bool take(QStringList& args, std::optional<QString>& folder)
{
    folder.reset();
    for (qsizetype i = 0; i < args.size();) {
        if (args[i] != QLatin1String("--data")) {
            ++i;
            continue;
        }
        if (folder || i + 1 >= args.size())
            return false;
        folder = args[i + 1];
        // `i` stays put: the arguments after the pair have slid into its place.
        args.remove(i, 2);
    }
    return true;
}

std::unique_ptr<FolderDataSet> read(const char* command, const QString& folder, int& status)
{
    datagen::InputError refusal;
    std::unique_ptr<FolderDataSet> set = FolderDataSet::read(folder, refusal);
    if (!set) {
        std::fprintf(stderr, "verktool %s: %s\n", command, qPrintable(refusal.toString()));
        // A path that is no directory gives 2 even when the refusal is not marked unreadable.
        status = refusal.unreadable || !QFileInfo(folder).isDir() ? 2 : 1;
    }
    return set;
}

}  // namespace DataFolderOption
