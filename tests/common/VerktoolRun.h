#pragma once

#include <QProcess>
#include <QStringList>

// verktool run as a program, the way a user runs it. VERKTOOL_PATH comes from
// the test's CMake line.
struct VerktoolRun
{
    int status = -1;  // -1 when it did not finish normally
    QByteArray out;
    QByteArray err;

    static VerktoolRun of(const QStringList& args)
    {
        QProcess p;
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
