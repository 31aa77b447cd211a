// How the veltrane process starts as a version-control client starts it: the file names and
// switches it is given, the display it finds (or does not), and the external tool it hands
// files to. These faults live in the process's own start, so the real program is run.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

#ifdef VELTRANE_EXECUTABLE

struct ProcessRun
{
    bool finished = false;
    bool crashed = false;
    int exitCode = -1;
    QString out;
    QString err;
};

struct ProcessSetup
{
    QStringList arguments;
    QString workingFolder;
    // Environment changes on top of the test's own: a null value removes the variable.
    QList<std::pair<QString, QString>> environment;
    // Extra lines of the settings' [General] group.
    QByteArray settings;
    // The program run; empty: the one of this build.
    QString program;
};

constexpr int programTimeoutMs = 120000;

// Runs the program with its settings in aSettingsFolder (the installation's key in place). The
// platform is the test's to choose: QT_QPA_PLATFORM is offscreen unless the setup changes it.
ProcessRun runProgram(const QString &aSettingsFolder, const ProcessSetup &aSetup)
{
    const QDir settings(aSettingsFolder);
    settings.mkpath(QStringLiteral("config"));
    settings.mkpath(QStringLiteral("system"));
    QFile installed(settings.filePath(QStringLiteral("config/Corbisant 4.ini")));
    if (installed.open(QIODevice::WriteOnly | QIODevice::Truncate))
        installed.write("[General]\nSourceFolderFormShownAlready=1\n" + aSetup.settings);
    installed.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), settings.filePath(QStringLiteral("system")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("VELTRANE_SUMMARY_ANSWER"));
    for (const auto &[name, value] : aSetup.environment) {
        if (value.isNull())
            env.remove(name);
        else
            env.insert(name, value);
    }
    QProcess p;
    p.setProcessEnvironment(env);
    if (!aSetup.workingFolder.isEmpty())
        p.setWorkingDirectory(aSetup.workingFolder);
    p.start(aSetup.program.isEmpty() ? QStringLiteral(VELTRANE_EXECUTABLE) : aSetup.program,
            aSetup.arguments);
    ProcessRun r;
    if (!p.waitForFinished(programTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.finished = true;
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString mergeRunFixture(const char *aName)
{
    return QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/") + QLatin1String(aName);
}

QString mergeAppFixture(const char *aName)
{
    return QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_app/") + QLatin1String(aName);
}

// The names in a folder, one line each, for a readable comparison.
std::string entriesOf(const QString &aFolder)
{
    return QDir(aFolder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .join(QLatin1Char('\n'))
        .toStdString();
}

// An X display number that nothing listens on, or none when every candidate is taken.
std::optional<QString> unusedDisplay()
{
    QFile sockets(QStringLiteral("/proc/net/unix"));
    const QByteArray listening
        = sockets.open(QIODevice::ReadOnly) ? sockets.readAll() : QByteArray();
    for (int n = 87; n < 100; ++n) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (!QFileInfo::exists(socket) && !listening.contains(socket.toUtf8()))
            return QStringLiteral(":%1").arg(n);
    }
    return std::nullopt;
}

#endif

} // namespace

// A file name whose bytes are not UTF-8 cannot be held by the program's texts: the run is
// refused before anything is read or written, instead of writing under a mangled name. The
// shell makes the name, as the test's own process arguments are texts too.
TEST(VeltraneStart, AFileNameThatIsNotUtf8IsRefusedAndNothingIsWritten)
{
#ifndef VELTRANE_EXECUTABLE
    GTEST_SKIP() << "the veltrane program is not built";
#else
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    for (const char *side : { "models_source.xml", "models_target.xml", "models_base.xml" })
        ASSERT_TRUE(QFile::copy(mergeRunFixture(side), work.filePath(QLatin1String(side))));
    QProcess p;
    p.setWorkingDirectory(work.path());
    p.start(QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"),
              QStringLiteral("exec \"$0\" models_source.xml models_target.xml models_base.xml "
                             "\"$(printf 'caf\\351.xml')\" -merge_changes -hide_proj_info -no_msg"),
              QStringLiteral(VELTRANE_EXECUTABLE) });
    ASSERT_TRUE(p.waitForFinished(programTimeoutMs));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("caf\\xe9.xml"));
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files).size(), 3) << "nothing is written";
#endif
}

// Three file names and then the switches: the switch in the output's place is read as the
// switch only. The run is refused as one without an output, and nothing is written anywhere,
// in particular no file named after the switch in the working folder.
TEST(VeltraneStart, SwitchInPlaceOfTheOutputIsNeverTheOutput)
{
#ifndef VELTRANE_EXECUTABLE
    GTEST_SKIP() << "the veltrane program is not built";
#else
    QTemporaryDir settings;
    QTemporaryDir work;
    ASSERT_TRUE(settings.isValid() && work.isValid());
    for (const char *side : { "models_source.xml", "models_target.xml", "models_base.xml" })
        ASSERT_TRUE(QFile::copy(mergeRunFixture(side), work.filePath(QLatin1String(side))));
    const QStringList inputs { QStringLiteral("models_source.xml"),
                               QStringLiteral("models_target.xml"),
                               QStringLiteral("models_base.xml") };
    const struct
    {
        const char *name;
        QStringList arguments;
        int exitCode;
        const char *said; // on the standard error with -no_msg (a failure), else the output
    } cases[] = {
        { "three names, then switches",
          inputs + QStringList { QStringLiteral("-merge_changes"), QStringLiteral("-no_msg") }, 12,
          "No merged output file received." },
        { "three names, then one switch", inputs + QStringList { QStringLiteral("-merge_changes") },
          12, "No merged output file received." },
        { "two names, then switches",
          inputs.mid(0, 2)
              + QStringList { QStringLiteral("/merge_changes"), QStringLiteral("-no_msg") },
          12, "Trying to merge missing files:" },
        { "switches only",
          { QStringLiteral("-merge_changes"), QStringLiteral("-no_msg") },
          11,
          "No source files received." },
    };
    const std::string before = entriesOf(work.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessRun r
            = runProgram(settings.path(), { c.arguments, work.path(), {}, QByteArray() });
        ASSERT_TRUE(r.finished) << "the run waited for an answer";
        EXPECT_FALSE(r.crashed) << r.err.toStdString();
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString() << r.err.toStdString();
        const bool console = c.arguments.contains(QStringLiteral("-no_msg"));
        EXPECT_TRUE((console ? r.err : r.out).contains(QLatin1String(c.said)))
            << r.out.toStdString() << r.err.toStdString();
        if (console) {
            EXPECT_FALSE(r.out.contains(QLatin1String(c.said))) << r.out.toStdString();
        }
        EXPECT_EQ(entriesOf(work.path()), before);
    }

    // With the four names in place the same switches are read and the merge is written.
    const ProcessRun merged = runProgram(
        settings.path(),
        { inputs
              + QStringList { QStringLiteral("merged.xml"), QStringLiteral("-merge_changes"),
                              QStringLiteral("-no_msg") },
          work.path(),
          {},
          QByteArray() });
    ASSERT_TRUE(merged.finished);
    EXPECT_EQ(merged.exitCode, 0) << merged.out.toStdString();
    EXPECT_TRUE(QFileInfo(work.filePath(QStringLiteral("merged.xml"))).size() > 0);
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("-merge_changes"))));
#endif
}

// Without a display that can be opened the program must not end inside the windowing toolkit:
// an unattended merge runs offscreen and writes its output; a run that needs its windows says
// so on the error stream and ends as not merged, writing nothing.
TEST(VeltraneStart, WithoutADisplayUnattendedMergesAndWindowedRunsEndNotMerged)
{
#ifndef VELTRANE_EXECUTABLE
    GTEST_SKIP() << "the veltrane program is not built";
#else
    const std::optional<QString> display = unusedDisplay();
    if (!display)
        GTEST_SKIP() << "every candidate X display number is in use";
    QTemporaryDir settings;
    QTemporaryDir work;
    ASSERT_TRUE(settings.isValid() && work.isValid());
    const QString out = work.filePath(QStringLiteral("merged.xml"));
    const QStringList files { mergeRunFixture("models_source.xml"),
                              mergeRunFixture("models_target.xml"),
                              mergeRunFixture("models_base.xml"), out };

    const struct
    {
        const char *name;
        QString display; // null: no DISPLAY at all
    } displays[] = {
        { "DISPLAY names a server that is not there", *display },
        { "no display at all", QString() },
    };
    const struct
    {
        const char *name;
        QStringList switches;
        int exitCode;
        bool written;
    } runs[] = {
        { "unattended, no messages",
          { QStringLiteral("-merge_changes"), QStringLiteral("-no_msg"),
            QStringLiteral("-hide_proj_info") },
          0,
          true },
        { "unattended, nothing to ask", { QStringLiteral("-merge_changes") }, 0, true },
        { "with windows", { QStringLiteral("-no_msg") }, 2, false },
        { "with windows and messages", {}, 2, false },
    };
    for (const auto &d : displays) {
        for (const auto &run : runs) {
            SCOPED_TRACE(std::string(d.name) + ", " + run.name);
            QFile::remove(out);
            const ProcessRun r = runProgram(settings.path(),
                                            { files + run.switches,
                                              QString(),
                                              { { QStringLiteral("QT_QPA_PLATFORM"), QString() },
                                                { QStringLiteral("WAYLAND_DISPLAY"), QString() },
                                                { QStringLiteral("DISPLAY"), d.display } },
                                              QByteArray() });
            ASSERT_TRUE(r.finished) << "the run waited for an answer";
            EXPECT_FALSE(r.crashed) << r.err.toStdString();
            EXPECT_EQ(r.exitCode, run.exitCode) << r.out.toStdString() << r.err.toStdString();
            EXPECT_EQ(QFileInfo(out).size() > 0, run.written);
            if (!run.written) {
                EXPECT_TRUE(r.err.contains(QLatin1String("cannot show its windows")))
                    << r.err.toStdString();
            }
        }
    }
#endif
}

// A run that can show no window does without the windowing system: an unattended run with no
// display loads no platform plugin (the plugin loader's own log says which it loads), nor the
// program's window module or the GUI and widget libraries (the dynamic loader's log says which
// files it loads), whether it writes or stops at a conflict that nobody can resolve, and says
// and ends as before. A run that may show its windows loads them all.
TEST(VeltraneStart, AnUnattendedRunWithoutADisplayLoadsNoWindowingPlatform)
{
#ifndef VELTRANE_EXECUTABLE
    GTEST_SKIP() << "the veltrane program is not built";
#else
    QTemporaryDir settings;
    QTemporaryDir work;
    ASSERT_TRUE(settings.isValid() && work.isValid());
    const QString out = work.filePath(QStringLiteral("merged.xml"));
    const QStringList unattended { QStringLiteral("-merge_changes"), QStringLiteral("-no_msg"),
                                   QStringLiteral("-hide_proj_info") };
    const struct
    {
        const char *name;
        const char *target;
        QStringList switches;
        QString platform; // null: none set, and no display
        int exitCode;
        bool written;
        bool platformLoaded;
    } runs[] = {
        { "clean merge", "models_target.xml", unattended, QString(), 0, true, false },
        { "conflict", "models_target_conflict.xml", unattended, QString(), 2, false, false },
        { "offscreen asked for", "models_target.xml", unattended, QStringLiteral("offscreen"), 0,
          true, false },
        { "windows, offscreen",
          "models_target_conflict.xml",
          { QStringLiteral("-no_msg") },
          QStringLiteral("offscreen"),
          2,
          false,
          true },
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.name);
        QFile::remove(out);
        const QStringList files { mergeRunFixture("models_source.xml"), mergeRunFixture(run.target),
                                  mergeRunFixture("models_base.xml"), out };
        const ProcessRun r
            = runProgram(settings.path(),
                         { files + run.switches,
                           QString(),
                           { { QStringLiteral("QT_QPA_PLATFORM"), run.platform },
                             { QStringLiteral("WAYLAND_DISPLAY"), QString() },
                             { QStringLiteral("DISPLAY"), QString() },
                             { QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1") },
                             { QStringLiteral("LD_DEBUG"), QStringLiteral("files") } },
                           QByteArray() });
        ASSERT_TRUE(r.finished) << "the run waited for an answer";
        EXPECT_FALSE(r.crashed) << r.err.toStdString();
        EXPECT_EQ(r.exitCode, run.exitCode) << r.out.toStdString() << r.err.toStdString();
        EXPECT_EQ(QFileInfo(out).size() > 0, run.written);
        EXPECT_EQ(r.err.contains(QLatin1String("plugins/platforms")), run.platformLoaded)
            << r.err.left(2000).toStdString();
        for (const char *library : { "veltrane_windows", "libQt6Widgets", "libQt6Gui" }) {
            EXPECT_EQ(r.err.contains(QLatin1String(library)), run.platformLoaded) << library;
        }
        if (run.exitCode == 2) {
            EXPECT_TRUE(r.out.contains(QLatin1String("Merge Summary  -  Models: No of Changes: ")))
                << r.out.toStdString();
        }
    }
#endif
}

// The window module lies beside the executable. An executable without it still merges
// unattended where no window can be shown; a run that may show one ends without merging and
// says that the windows could not be loaded, instead of failing to start.
TEST(VeltraneStart, WithoutItsWindowModuleOnlyAWindowlessRunMerges)
{
#ifndef VELTRANE_EXECUTABLE
    GTEST_SKIP() << "the veltrane program is not built";
#else
    QTemporaryDir settings;
    QTemporaryDir work;
    ASSERT_TRUE(settings.isValid() && work.isValid());
    const QString alone = work.filePath(QStringLiteral("veltrane"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELTRANE_EXECUTABLE), alone));
    const QString out = work.filePath(QStringLiteral("merged.xml"));
    const QStringList files { mergeRunFixture("models_source.xml"),
                              mergeRunFixture("models_target.xml"),
                              mergeRunFixture("models_base.xml"), out };
    const QStringList unattended { QStringLiteral("-merge_changes"), QStringLiteral("-no_msg"),
                                   QStringLiteral("-hide_proj_info") };
    const struct
    {
        const char *name;
        QStringList switches;
        // Which answer the summary is given: "view" sends the run on to the merge screens.
        QString answer;
        int exitCode;
        bool written;
    } runs[] = {
        { "unattended, nothing to ask", unattended, QString(), 0, true },
        { "unattended, sent on to the screens", unattended, QStringLiteral("view"), 2, false },
        { "with windows", { QStringLiteral("-no_msg") }, QString(), 2, false },
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.name);
        QFile::remove(out);
        ProcessSetup setup { files + run.switches,
                             QString(),
                             { { QStringLiteral("QT_QPA_PLATFORM"), QString() },
                               { QStringLiteral("WAYLAND_DISPLAY"), QString() },
                               { QStringLiteral("DISPLAY"), QString() },
                               { QStringLiteral("VELTRANE_SUMMARY_ANSWER"), run.answer } },
                             QByteArray(),
                             alone };
        const ProcessRun r = runProgram(settings.path(), setup);
        ASSERT_TRUE(r.finished) << "the run waited for an answer";
        EXPECT_FALSE(r.crashed) << r.err.toStdString();
        EXPECT_EQ(r.exitCode, run.exitCode) << r.out.toStdString() << r.err.toStdString();
        EXPECT_EQ(QFileInfo(out).size() > 0, run.written);
        EXPECT_EQ(r.err.contains(QLatin1String("window module could not be loaded")), !run.written)
            << r.err.toStdString();
    }
#endif
}

// The external tool is started with exactly the four file names as four arguments, whatever
// the names hold: quotes, blanks, placeholders of the parameters, shell characters.
TEST(VeltraneStart, ExternalToolGetsFourArgumentsOnePathEach)
{
#ifndef VELTRANE_EXECUTABLE
    GTEST_SKIP() << "the veltrane program is not built";
#else
    QTemporaryDir settings;
    QTemporaryDir work;
    ASSERT_TRUE(settings.isValid() && work.isValid());
    const QString received = work.filePath(QStringLiteral("received"));
    const QString tool = work.filePath(QStringLiteral("tool.sh"));
    {
        QFile f(tool);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each argument ends with a NUL byte, so that any name comes back whole.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1.part'\nmv '%1.part' '%1'\n")
                    .arg(received)
                    .toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray settingsLines = "RunExternalTool=1\nExternalToolCommand=" + tool.toUtf8()
        + "\nExternalToolParameters=%1 %2 %3 %4\n";

    const struct
    {
        const char *name;
        QStringList names;
    } cases[] = {
        { "plain names",
          { QStringLiteral("source.xml"), QStringLiteral("target.xml"), QStringLiteral("base.xml"),
            QStringLiteral("merged.xml") } },
        { "quotes and placeholders in the names",
          { QStringLiteral("a\" b.xml"), QStringLiteral("%3 %4.xml"),
            QStringLiteral("\"%1\" \"\".xml"), QStringLiteral("out %2.xml") } },
        { "shell characters",
          { QStringLiteral("$(touch pwned);.xml"), QStringLiteral("`id` | x.xml"),
            QStringLiteral("'q' & \\ *.xml"), QStringLiteral("> out.xml") } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList paths;
        for (int i = 0; i < 3; ++i) {
            paths.append(work.filePath(c.names.at(i)));
            QFile::remove(paths.last());
            ASSERT_TRUE(QFile::copy(mergeAppFixture("unknown_kind.xml"), paths.last()));
        }
        paths.append(work.filePath(c.names.at(3)));
        QFile::remove(received);
        const ProcessRun r = runProgram(
            settings.path(),
            { paths + QStringList { QStringLiteral("-no_msg") }, work.path(), {}, settingsLines });
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 13) << r.out.toStdString() << r.err.toStdString();

        // The tool runs on its own; the program does not wait for it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!QFileInfo::exists(received) && std::chrono::steady_clock::now() < deadline)
            QThread::msleep(20);
        QFile f(received);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the tool did not run";
        QList<QByteArray> arguments = f.readAll().split('\0');
        ASSERT_FALSE(arguments.isEmpty());
        arguments.removeLast(); // after the last argument's NUL
        QStringList got;
        for (const QByteArray &a : arguments)
            got.append(QString::fromUtf8(a));
        EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(),
                  paths.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(got.size(), 4);
        EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("pwned"))));
    }
#endif
}
