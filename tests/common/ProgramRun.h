#pragma once

#include "ChildWait.h"
#include <QProcess>
#include <QStringList>

#include <functional>

// A program of the build run the way a user runs it, to its end.
struct ProgramRun
{
    int status = -1;  // -1 when it did not finish normally
    QByteArray out;
    QByteArray err;

    // `prepare` sets the process up before it starts: its environment, a file
    // for its output, limits.
    static ProgramRun of(const QString& program, const QStringList& args,
                         const std::function<void(QProcess&)>& prepare = {})
    {
        QProcess p;
        if (prepare)
            prepare(p);
        p.start(program, args);
        ProgramRun r;
        if (!p.waitForFinished(kChildWaitMsecs) || p.exitStatus() != QProcess::NormalExit)
            return r;
        r.status = p.exitCode();
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }
};
