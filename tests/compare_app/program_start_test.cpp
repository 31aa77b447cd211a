#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The program as a user starts it where it was never installed: it must come up, say so and end
// by itself with exit code 0, neither crashing nor waiting for anyone.
TEST(CorbisantProgram, StartsAndEndsWithExitCodeZeroWithoutItsSettings)
{
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), settings.filePath(QStringLiteral("system")));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(CORBISANT_EXECUTABLE), {});
    ASSERT_TRUE(p.waitForStarted(30000))
        << "the program did not start: " << p.errorString().toStdString();
    const bool finished = p.waitForFinished(60000);
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    ASSERT_TRUE(finished) << "the program did not end by itself";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}
