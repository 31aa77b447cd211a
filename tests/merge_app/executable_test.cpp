// The veltrane program run as a version-control client runs it, with its settings in a
// temporary folder and no window that waits for an answer.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <zip.h>

namespace {

#ifdef VELTRANE_EXECUTABLE
// What one run of the program left behind. A run that never finished keeps the default exit code
// and empty texts, so a test comparing the code with 0, 2 or 102 fails instead of passing by
// accident.
struct ExecutableRun
{
    // Stays -1 when the program could not be started or was still running at the time limit, and
    // becomes -2 when it crashed; otherwise it is the code the program returned.
    int exitCode = -1;
    QString output;
    QString errors; // the standard error
};

// Runs the program to its end and collects its code and both output streams. Settings live below
// aDir, so runs given the same folder share them, while the user's own are left alone.
// aSummaryAnswer stands in for a person at the summary window and is passed only when not empty;
// aProgram lets a test run a copy of the executable.
ExecutableRun runVeltrane(const QTemporaryDir &aDir, const QStringList &aArguments,
                          const QString &aSummaryAnswer = QString(),
                          const QList<QPair<QString, QString>> &aEnvironment = {},
                          const QString &aProgram = QStringLiteral(VELTRANE_EXECUTABLE))
{
    // mkpath also succeeds when the folder is already there, so a second run in the same aDir, or
    // a test that made config itself, is fine.
    QDir(aDir.path()).mkpath(QStringLiteral("config"));
    QDir(aDir.path()).mkpath(QStringLiteral("system"));
    // Default settings are written only where none exist. Tests that need other settings write
    // this file before calling, and it must survive here, or their archive destination would be
    // lost.
    QFile installed(aDir.filePath(QStringLiteral("config/Corbisant 4.ini")));
    if (!installed.exists() && installed.open(QIODevice::WriteOnly))
        installed.write("[General]\nSourceFolderFormShownAlready=1\n");
    installed.close();

    // Starts from the inherited environment and replaces single entries, so that whatever else the
    // program needs to run is still there.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), aDir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), aDir.filePath(QStringLiteral("system")));
    // Qt's offscreen platform draws windows in memory, so the run needs no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!aSummaryAnswer.isEmpty())
        env.insert(QStringLiteral("VELTRANE_SUMMARY_ANSWER"), aSummaryAnswer);
    // Inserted last, so a caller's value replaces an inherited one and also the ones set above.
    for (const auto &[name, value] : aEnvironment)
        env.insert(name, value);
    QProcess p;
    p.setProcessEnvironment(env);
    // The arguments go to the program as a list with no shell between, so paths with spaces need
    // no quoting.
    p.start(aProgram, aArguments);
    ExecutableRun r;
    // False after 60 seconds, and also when the program never started; both end in the untouched
    // result. QProcess goes on reading both streams while it waits, so a run with much output does
    // not block on a full pipe.
    if (!p.waitForFinished(60000)) {
        p.kill();
        // Waits for the killed process to be gone before p is destroyed.
        p.waitForFinished();
        return r;
    }
    // exitCode() means something only after a normal exit. A crash is mapped to -2 so that it
    // cannot be taken for one of the program's own codes.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.output = QString::fromUtf8(p.readAllStandardOutput());
    r.errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString fixture(const char *aName)
{
    return QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_app/") + QLatin1String(aName);
}
#endif

} // namespace

// Both runs name the same output file, and the arguments stand in the order source, target,
// ancestor, output.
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
    // Nothing removes the file between the runs, so this also proves that the first run wrote no
    // output.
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
    // Both runs write to the same path. If this result stayed, the last check could not tell
    // whether the second run had written anything.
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
    // The conflict count is expected on standard output even with -no_msg.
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
    // QFile creates no folders, so config must exist before the settings file can be opened for
    // writing.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("config")));
    QFile settings(dir.filePath(QStringLiteral("config/Corbisant 4.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // As this file keeps runVeltrane from writing its default one, it has to carry the default's
    // SourceFolderFormShownAlready entry as well as the destination.
    settings.write("[General]\nSourceFolderFormShownAlready=1\nZipSourcesDestination="
                   + destination.toUtf8() + "\n");
    // Closing flushes the buffered text; the program, a separate process, could otherwise read an
    // empty file.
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
    // Fatal on purpose: zips.first() below needs at least one entry. More than one would mean that
    // a single run left several files.
    ASSERT_EQ(zips.size(), 1) << run.output.toStdString();
    int error = 0;
    zip_t *archive
        = zip_open(QFile::encodeName(QDir(destination).filePath(zips.first())).constData(),
                   ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr) << "zip_open error " << error;
    // The three inputs and cmd.txt. An input's entry is named by its side and its file name, so
    // models_source.xml given as the source becomes source_models_source.xml. The count together
    // with the names below rules out extra entries.
    EXPECT_EQ(zip_get_num_entries(archive, 0), 4);
    for (const char *entry : { "source_models_source.xml", "target_models_target.xml",
                               "base_models_base.xml", "cmd.txt" })
        EXPECT_GE(zip_name_locate(archive, entry, 0), 0) << entry;
    zip_close(archive);
#endif
}

namespace {

#ifdef VELTRANE_EXECUTABLE
// A copy of the file cut to a third of its length.
bool writeCutCopy(const QString &aFrom, const QString &aTo)
{
    QFile from(aFrom);
    QFile to(aTo);
    // Opening the target for writing empties it if it exists. False here, as for a short write,
    // makes the calling assertion stop the test.
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = from.readAll();
    // Integer division rounds down: of 1000 bytes, 333 are kept. The start of the file is
    // therefore genuine and only its end is missing. The permissions are replaced by read, write
    // and execute for the owner.
    return to.write(bytes.left(bytes.size() / 3)) == bytes.size() / 3
        && to.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
#endif

} // namespace

// An archive that cannot be written is said with its reason, also in a run without messages;
// the error file in the shared temporary folder is written only as a file of this user's own,
// never through a link someone planted.
TEST(VeltraneProgram, AnArchiveNotWrittenIsSaidAndItsErrorFileFollowsNoLink)
{
#ifndef VELTRANE_EXECUTABLE
    GTEST_SKIP() << "the veltrane program is not built";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The destination lies inside a file: no archive can be written there.
    const QString blocked = dir.filePath(QStringLiteral("a-file"));
    // An empty regular file. The destination set below is a-file/zips, and no folder can be
    // created beneath a file, whatever rights the user has.
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("config")));
    QFile settings(dir.filePath(QStringLiteral("config/Corbisant 4.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nSourceFolderFormShownAlready=1\nZipSourcesDestination="
                   + blocked.toUtf8() + "/zips\n");
    settings.close();
    const QString cases = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");

    // Each row prepares the temporary folder in its own way before the run and says whether the
    // program is then expected to write its error file there.
    const struct
    {
        const char *Name;
        std::function<void(const QString &aTemp, const QString &aVictim)> Plant;
        bool ErrorFileWritten;
    } rows[] = {
        { "nothing planted", [](const QString &, const QString &) {}, true },
        { "a link where the error file goes",
          [](const QString &aTemp, const QString &aVictim) {
              // The folder is a real one here; only the last part of the path is a symbolic link.
              QDir(aTemp).mkpath(QStringLiteral("zipsources"));
              QFile::link(aVictim, aTemp + QStringLiteral("/zipsources/error.txt"));
          },
          false },
        { "a link where its folder goes",
          [](const QString &aTemp, const QString &aVictim) {
              // Here error.txt itself is no link, but writing it would land in the victim's
              // folder. The untouched victim would not show that; the listing of that folder after
              // the run does.
              QFile::link(QFileInfo(aVictim).absolutePath(), aTemp + QStringLiteral("/zipsources"));
          },
          false },
        { "a hard link to another file",
          [](const QString &aTemp, const QString &aVictim) {
              // A hard link looks like an ordinary file owned by this user, so a check for
              // symbolic links alone would miss it. link() needs both names on one file system,
              // which holds because both temporary folders are made in the same place.
              QDir(aTemp).mkpath(QStringLiteral("zipsources"));
              ::link(
                  QFile::encodeName(aVictim).constData(),
                  QFile::encodeName(aTemp + QStringLiteral("/zipsources/error.txt")).constData());
          },
          false },
        { "a folder anyone may write to",
          [](const QString &aTemp, const QString &) {
              // The mode is set by chmod afterwards because the one a new folder gets is narrowed
              // by the process's umask.
              QDir(aTemp).mkpath(QStringLiteral("zipsources"));
              ::chmod(QFile::encodeName(aTemp + QStringLiteral("/zipsources")).constData(), 0777);
          },
          false },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        // Fresh for each row, so nothing planted or written by one row reaches the next; dir with
        // its settings is shared by all of them.
        QTemporaryDir temp;
        QTemporaryDir elsewhere;
        ASSERT_TRUE(temp.isValid() && elsewhere.isValid());
        const QString victim = elsewhere.filePath(QStringLiteral("victim.txt"));
        QFile victimFile(victim);
        ASSERT_TRUE(victimFile.open(QIODevice::WriteOnly));
        victimFile.write("untouched");
        victimFile.close();
        // Has to come after the victim is written, since a hard link needs an existing file, and
        // before the program starts.
        row.Plant(temp.path(), victim);

        const QString out = dir.filePath(QStringLiteral("merged.xml"));
        // Clears the previous row's merge result; in the first row there is none, so the return
        // value is ignored.
        QFile::remove(out);
        // TMPDIR makes the row's own folder the temporary folder of the program, which is where
        // the error file is looked for below.
        const ExecutableRun run = runVeltrane(
            dir,
            { cases + QStringLiteral("models_source.xml"),
              cases + QStringLiteral("models_target.xml"),
              cases + QStringLiteral("models_base.xml"), out, QStringLiteral("-merge_changes"),
              QStringLiteral("-savesrc"), QStringLiteral("-no_msg") },
            QString(), { { QStringLiteral("TMPDIR"), temp.path() } });
        // The merge itself succeeds, so a missing archive does not change the exit code.
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString() << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("did not write the archive of the inputs")))
            << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(blocked)) << run.errors.toStdString();
        ASSERT_TRUE(victimFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(victimFile.readAll(), "untouched");
        victimFile.close();
        // Catches a new file created beside the victim, as would happen through the linked folder.
        EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files),
                  QStringList { QStringLiteral("victim.txt") });
        const QString errorFile = temp.filePath(QStringLiteral("zipsources/error.txt"));
        if (row.ErrorFileWritten) {
            QFile written(errorFile);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_TRUE(written.readAll().startsWith("Error"));
            // Masking leaves just the read bits of group and others; an empty set means that only
            // the owner can read the file.
            EXPECT_EQ(QFileInfo(errorFile).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                      QFile::Permissions());
        } else {
            // With both the archive and the error file refused, standard error is where the user
            // learns of it.
            EXPECT_TRUE(run.errors.contains(QStringLiteral("was not written either")))
                << run.errors.toStdString();
        }
    }
#endif
}

// A window module or an archive library cut short is refused with a message and a documented
// code, before any of its code runs, instead of ending the run with a bus error.
TEST(VeltraneProgram, ALibraryCutShortIsRefusedWithADocumentedCode)
{
#ifndef VELTRANE_EXECUTABLE
    GTEST_SKIP() << "the veltrane program is not built";
#else
    const QString cases = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");
    const QFileInfo program(QStringLiteral(VELTRANE_EXECUTABLE));

    {
        SCOPED_TRACE("the window module");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // The program is copied so that a cut module can lie beside it while the built one stays
        // whole. The test relies on the copy loading the module from its own folder.
        const QString copy = dir.filePath(program.fileName());
        ASSERT_TRUE(QFile::copy(program.filePath(), copy));
        ASSERT_TRUE(writeCutCopy(program.dir().filePath(QStringLiteral("veltrane_windows.so")),
                                 dir.filePath(QStringLiteral("veltrane_windows.so"))));
        const QString out = dir.filePath(QStringLiteral("merged.xml"));
        // Without -merge_changes the run needs its windows.
        const ExecutableRun run = runVeltrane(dir,
                                              { cases + QStringLiteral("models_source.xml"),
                                                cases + QStringLiteral("models_target.xml"),
                                                cases + QStringLiteral("models_base.xml"), out,
                                                QStringLiteral("-hide_proj_info") },
                                              QStringLiteral("cancel"), {}, copy);
        // The run ends with a code of its own; a crash while loading the module would show as -2.
        EXPECT_EQ(run.exitCode, 2) << run.output.toStdString() << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("cut short"))) << run.errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    {
        SCOPED_TRACE("the archive library");
        // The library the loader finds first: a cut copy in a folder searched before the
        // system's.
        QString installed;
        // The folders differ between distributions and processor types; the first one holding a
        // versioned libzip file is used.
        for (const char *folder : { "/usr/lib/x86_64-linux-gnu", "/usr/lib64", "/usr/lib",
                                    "/usr/lib/aarch64-linux-gnu" }) {
            const QStringList found
                = QDir(QString::fromLatin1(folder))
                      .entryList({ QStringLiteral("libzip.so.*") }, QDir::Files);
            if (!found.isEmpty()) {
                installed = QDir(QString::fromLatin1(folder)).filePath(found.first());
                break;
            }
        }
        // This skips the rest of the test only; the window module block above has already run and
        // its checks count.
        if (installed.isEmpty())
            GTEST_SKIP() << "no archive library file found to cut";
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString libraries = dir.filePath(QStringLiteral("lib"));
        ASSERT_TRUE(QDir().mkpath(libraries));
        // Under the name the program asks for: every name the installed file goes by.
        for (const QString &name :
             QDir(QFileInfo(installed).absolutePath()).entryList({ QStringLiteral("libzip.so*") }))
            ASSERT_TRUE(writeCutCopy(installed, QDir(libraries).filePath(name)));
        // The destination exists and can be written to, so a missing archive can come only from
        // the library.
        const QString destination = dir.filePath(QStringLiteral("zips"));
        ASSERT_TRUE(QDir().mkpath(destination));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("config")));
        QFile settings(dir.filePath(QStringLiteral("config/Corbisant 4.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nSourceFolderFormShownAlready=1\nZipSourcesDestination="
                       + destination.toUtf8() + "\n");
        settings.close();
        const QString out = dir.filePath(QStringLiteral("merged.xml"));
        // LD_LIBRARY_PATH is searched before the system's default folders, so the cut copies are
        // found ahead of the installed library.
        const ExecutableRun run = runVeltrane(
            dir,
            { cases + QStringLiteral("models_source.xml"),
              cases + QStringLiteral("models_target.xml"),
              cases + QStringLiteral("models_base.xml"), out, QStringLiteral("-merge_changes"),
              QStringLiteral("-savesrc"), QStringLiteral("-no_msg") },
            QString(), { { QStringLiteral("LD_LIBRARY_PATH"), libraries } });
        // The merge is written; the archive is not, and the run says why.
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 2)
            << run.exitCode << run.output.toStdString() << run.errors.toStdString();
        // Found cut by the check, or by the loader itself where the cut falls in what it reads.
        EXPECT_TRUE(run.errors.contains(QStringLiteral("damaged"))
                    || run.errors.contains(QStringLiteral("too short")))
            << run.errors.toStdString();
        // No partly written archive may be left behind either.
        EXPECT_EQ(QDir(destination).entryList(QDir::Files), QStringList());
    }
#endif
}
