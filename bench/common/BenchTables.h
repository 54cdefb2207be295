#pragma once

#include "FolderTableResources.h"
#include "TableResources.h"

#include <QString>

#include <cstdio>
#include <memory>
#include <optional>

// The tables a benchmark runs on: those of the folder of packed streams that
// its `--tables DIR` option named, or the built-in ones without it. ok() is
// false, the reason printed after `program`'s name, when that folder cannot
// be read.
class BenchTables final
{
public:
    BenchTables(const std::optional<QString>& folder, const char* program)
    {
        if (!folder)
            return;
        m_folder = std::make_unique<FolderTableResources>(*folder);
        if (!m_folder->errorString().isEmpty())
            std::fprintf(stderr, "%s: %s\n", program, qPrintable(m_folder->errorString()));
    }

    bool ok() const { return !m_folder || m_folder->errorString().isEmpty(); }
    const TableResources& resources() const { return m_folder ? *m_folder : TableResources::embedded(); }

private:
    std::unique_ptr<FolderTableResources> m_folder;
};
