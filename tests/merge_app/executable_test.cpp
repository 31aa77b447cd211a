// The veltrane program run as a version-control client runs it, with its settings in a
// temporary folder and no window that waits for an answer.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

#ifdef VELTRANE_EXECUTABLE
struct ProgramRun
{
    int exitCode = -1;
    QString output;
};

ProgramRun runVeltrane(const QTemporaryDir &aDir, const QStringList &aArguments)
{
    QDir(aDir.path()).mkpath(QStringLiteral("config"));
    QDir(aDir.path()).mkpath(QStringLiteral("system"));
    QFile installed(aDir.filePath(QStringLiteral("config/Corbisant 4.ini")));
    if (!installed.exists() && installed.open(QIODevice::WriteOnly))
        installed.write("[General]\nSourceFolderFormShownAlready=1\n");
    installed.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), aDir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), aDir.filePath(QStringLiteral("system")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELTRANE_EXECUTABLE), aArguments);
    ProgramRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.output = QString::fromUtf8(p.readAllStandardOutput());
    return r;
}

QString fixture(const char *aName)
{
    return QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_app/") + QLatin1String(aName);
}
#endif

} // namespace

TEST(VeltraneProgram, EndsWithTheCodeOfEachWayOut)
{
#ifndef VELTRANE_EXECUTABLE
    GTEST_SKIP() << "the veltrane program is not built";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("merged.xml"));
    const QString program = fixture("program.xml");

    // Inputs it cannot merge and no external tool: 102, silently with no_msg.
    const ProgramRun unknown
        = runVeltrane(dir,
                      { fixture("unknown_kind.xml"), fixture("unknown_kind.xml"),
                        fixture("unknown_kind.xml"), out, QStringLiteral("-no_msg") });
    EXPECT_EQ(unknown.exitCode, 102);

    // Good inputs: the program never claims a merge it cannot do.
    const ProgramRun good
        = runVeltrane(dir, { program, program, program, out, QStringLiteral("-no_msg") });
    EXPECT_EQ(good.exitCode, 2);
    EXPECT_TRUE(good.output.contains(QStringLiteral("No merged output was written.")));
    EXPECT_FALSE(QFileInfo::exists(out));
#endif
}
