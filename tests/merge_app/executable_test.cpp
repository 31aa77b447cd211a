// The veltrane program run as a version-control client runs it, with its settings in a
// temporary folder and no window that waits for an answer.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

namespace {

#ifdef VELTRANE_EXECUTABLE
struct ExecutableRun
{
    int exitCode = -1;
    QString output;
};

ExecutableRun runVeltrane(const QTemporaryDir &aDir, const QStringList &aArguments,
                          const QString &aSummaryAnswer = QString())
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
    if (!aSummaryAnswer.isEmpty())
        env.insert(QStringLiteral("VELTRANE_SUMMARY_ANSWER"), aSummaryAnswer);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELTRANE_EXECUTABLE), aArguments);
    ExecutableRun r;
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
    const ExecutableRun unknown
        = runVeltrane(dir,
                      { fixture("unknown_kind.xml"), fixture("unknown_kind.xml"),
                        fixture("unknown_kind.xml"), out, QStringLiteral("-no_msg") });
    EXPECT_EQ(unknown.exitCode, 102);

    // Program files that hold no program cannot be loaded: nothing is claimed or written.
    const ExecutableRun empty
        = runVeltrane(dir, { program, program, program, out, QStringLiteral("-no_msg") });
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_TRUE(empty.output.contains(QStringLiteral("No merged output was written.")));
    EXPECT_FALSE(QFileInfo::exists(out));
#endif
}

TEST(VeltraneProgram, UnattendedMergeWritesWithoutWaitingOrLeavesWithoutMerging)
{
#ifndef VELTRANE_EXECUTABLE
    GTEST_SKIP() << "the veltrane program is not built";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("merged.xml"));
    const QString cases = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");

    // Nothing to resolve: written, exit code 0, no window waited for.
    const ExecutableRun merged = runVeltrane(
        dir,
        { cases + QStringLiteral("models_source.xml"), cases + QStringLiteral("models_target.xml"),
          cases + QStringLiteral("models_base.xml"), out, QStringLiteral("-merge_changes") });
    EXPECT_EQ(merged.exitCode, 0);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("name=\"Customer number\""));
    EXPECT_TRUE(text.contains("name=\"Phone\""));
    file.close();
    ASSERT_TRUE(QFile::remove(out));

    // A conflict opens the summary; leaving there ends with 2 and writes nothing.
    const ExecutableRun left
        = runVeltrane(dir,
                      { cases + QStringLiteral("program_source.xml"),
                        cases + QStringLiteral("program_target_conflict.xml"),
                        cases + QStringLiteral("program_base.xml"), out,
                        QStringLiteral("-merge_changes"), QStringLiteral("-no_msg") },
                      QStringLiteral("cancel"));
    EXPECT_EQ(left.exitCode, 2);
    EXPECT_TRUE(left.output.contains(QStringLiteral("No of Conflicts: 1")))
        << left.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
#endif
}

TEST(VeltraneProgram, UnattendedRunSavesTheInputsArchiveWhenAsked)
{
#ifndef VELTRANE_EXECUTABLE
    GTEST_SKIP() << "the veltrane program is not built";
#else
    // The program loads its archive library only when it makes an archive: the whole way, from
    // the switch to the entries written, runs in the program itself here.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString destination = dir.filePath(QStringLiteral("zips"));
    ASSERT_TRUE(QDir().mkpath(destination));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("config")));
    QFile settings(dir.filePath(QStringLiteral("config/Corbisant 4.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nSourceFolderFormShownAlready=1\nZipSourcesDestination="
                   + destination.toUtf8() + "\n");
    settings.close();

    const QString cases = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");
    const QString out = dir.filePath(QStringLiteral("merged.xml"));
    const ExecutableRun run = runVeltrane(
        dir,
        { cases + QStringLiteral("models_source.xml"), cases + QStringLiteral("models_target.xml"),
          cases + QStringLiteral("models_base.xml"), out, QStringLiteral("-merge_changes"),
          QStringLiteral("-savesrc"), QStringLiteral("-c=X"), QStringLiteral("-u=Y") });
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out));

    const QStringList zips = QDir(destination).entryList(QDir::Files);
    ASSERT_EQ(zips.size(), 1) << run.output.toStdString();
    int error = 0;
    zip_t *archive
        = zip_open(QFile::encodeName(QDir(destination).filePath(zips.first())).constData(),
                   ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr) << "zip_open error " << error;
    EXPECT_EQ(zip_get_num_entries(archive, 0), 4);
    for (const char *entry : { "source_models_source.xml", "target_models_target.xml",
                               "base_models_base.xml", "cmd.txt" })
        EXPECT_GE(zip_name_locate(archive, entry, 0), 0) << entry;
    zip_close(archive);
#endif
}
