#pragma once

#include "FileSizeLimit.h"

#include <QProcess>
#include <QStringList>

// verktool run as a program, the way a user runs it. VERKTOOL_PATH comes from
// the test's CMake line.
struct VerktoolRun
{
    int status = -1;  // -1 when it did not finish normally
    QByteArray out;
    QByteArray err;

    // `standardOutput`: a file for its output instead of a pipe;
    // `fileSizeLimit`: the bytes any file it writes may have, -1 no limit.
    static VerktoolRun of(const QStringList& args, const QString& standardOutput = {}, qint64 fileSizeLimit = -1)
    {
        QProcess p;
        if (!standardOutput.isEmpty())
            p.setStandardOutputFile(standardOutput);
        if (fileSizeLimit >= 0)
            FileSizeLimit::applyTo(p, fileSizeLimit);
        p.start(QStringLiteral(VERKTOOL_PATH), args);
        VerktoolRun r;
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return r;
        r.status = p.exitCode();
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }
};
