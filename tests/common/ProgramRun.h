#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// A program of the build run the way a user runs it, to its end.
struct ProgramRun
{
    int status = -1;  // -1 when it did not finish normally
    QByteArray out;
    QByteArray err;

    static ProgramRun of(const QString& program, const QStringList& args,
                         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        ProgramRun r;
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return r;
        r.status = p.exitCode();
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }
};
