#pragma once

#include "FileSizeLimit.h"
#include "ProgramRun.h"

// verktool run as a program, the way a user runs it. VERKTOOL_PATH comes from
// the test's CMake line.
struct VerktoolRun : ProgramRun
{
    // `standardOutput`: a file for its output instead of a pipe;
    // `fileSizeLimit`: the bytes any file it writes may have, -1 no limit.
    static VerktoolRun of(const QStringList& args, const QString& standardOutput = {}, qint64 fileSizeLimit = -1)
    {
        return {ProgramRun::of(QStringLiteral(VERKTOOL_PATH), args, [&](QProcess& p) {
            if (!standardOutput.isEmpty())
                p.setStandardOutputFile(standardOutput);
            if (fileSizeLimit >= 0)
                FileSizeLimit::applyTo(p, fileSizeLimit);
        })};
    }
};
