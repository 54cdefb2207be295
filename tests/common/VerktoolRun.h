#pragma once

#include "ProgramRun.h"

// verktool run as a program, the way a user runs it. VERKTOOL_PATH comes from
// the test's CMake line.
struct VerktoolRun : ProgramRun
{
    static VerktoolRun of(const QStringList& args)
    {
        return {ProgramRun::of(QStringLiteral(VERKTOOL_PATH), args)};
    }
};
