#pragma once
// A shell command run as a user's terminal runs it, in a folder and with an environment of the
// test's own: for the tests that run the README's command lines.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

struct ScratchShell
{
    QString folder;
    QProcessEnvironment env;

    // The command's exit code; -1 when it did not end within two minutes, -2 when it crashed.
    // aOut receives what it wrote to both streams.
    int run(const QString &aCommand, QString *aOut = nullptr) const
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(folder);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), aCommand });
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        if (aOut)
            *aOut = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
};
