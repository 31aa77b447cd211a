// corbisant's window module lies beside the executable. An executable without it still compares
// where no window can be shown; a run that may show one ends without comparing (exit code 21)
// and says that its windows could not be loaded, instead of failing to start.
#include "scratch_shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

#ifdef CORBISANT_EXECUTABLE

TEST(CorbisantWindowModule, WithoutItOnlyAWindowlessRunCompares)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString alone = work.filePath(QStringLiteral("corbisant"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORBISANT_EXECUTABLE), alone));
    const QDir folder(work.path());
    ASSERT_TRUE(folder.mkpath(QStringLiteral("config")));
    QFile settings(folder.filePath(QStringLiteral("config/Corbisant 4.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nSourceFolderFormShownAlready=1\n");
    settings.close();

    ScratchShell sh { work.path(), QProcessEnvironment::systemEnvironment() };
    sh.env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    sh.env.insert(QStringLiteral("XDG_CONFIG_DIRS"), folder.filePath(QStringLiteral("system")));
    for (const char *display : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
        sh.env.remove(QLatin1String(display));
    const QString pair = QStringLiteral(" '" VELTRANE_FIXTURES_DIR
                                        "/compare_run/left/Models.xml' '" VELTRANE_FIXTURES_DIR
                                        "/compare_run/right/Models.xml'"
                                        " -cmp_result");
    const struct
    {
        const char *name;
        // A display to try ("" for none).
        const char *display;
        int exitCode;
        bool refused;
    } runs[] = {
        { "no display", "", 101, false },
        { "a display to try", ":97", 21, true },
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.name);
        QString out;
        const QString display = *run.display
            ? QStringLiteral("DISPLAY=") + QLatin1String(run.display) + QLatin1Char(' ')
            : QString();
        EXPECT_EQ(sh.run(display + QStringLiteral("./corbisant") + pair, &out), run.exitCode)
            << out.toStdString();
        EXPECT_EQ(out.contains(QStringLiteral("Corbisant cannot show its windows: its window "
                                              "module could not be loaded (")),
                  run.refused)
            << out.toStdString();
    }
}

#endif

} // namespace
