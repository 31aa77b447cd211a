#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

// The program as a user or a version-control client starts it: it must come up and end by
// itself with exit code 0, neither crashing nor waiting for anyone.
TEST(CorbisantProgram, StartsAndEndsWithExitCodeZero)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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
