#pragma once

#include <QStringList>

#include <memory>
#include <optional>

class FolderDataSet;

// `--data DIR`: the commands that read the built-in tables read a folder of
// result files or table streams instead, checked as the viewer checks it.
namespace DataFolderOption {

// Takes `--data DIR` out of `args`: the folder, none when not given, or
// false when the option is malformed (given twice, or without a value).
bool take(QStringList& args, std::optional<QString>& folder);

// The folder's tables; null when refused, after saying why on standard
// error as "verktool COMMAND: …", with `status` 2 for a folder that cannot
// be read and 1 for one whose content is refused.
std::unique_ptr<FolderDataSet> read(const char* command, const QString& folder, int& status);

}  // namespace DataFolderOption
