// The README's git mergetool lines, run as a user runs them: in a scratch repository whose XML
// files git leaves to the merge tool, a merge that the program resolves is taken as resolved,
// and a true conflict leaves git's conflict standing. The settings hold no answer for the
// first-run window: the README's -hide_proj_info keeps it from waiting.
#include "merge_judgement.h"
#include "scratch_shell.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

#ifdef VELTRANE_EXECUTABLE

using merge_judgement::ReadAll;
using merge_judgement::WriteAll;

// Tries out the README's git setup by executing it: the configuration is cut out of the README's
// text, the placeholder path becomes the built program, and git runs in a throwaway repository
// with its own home and settings folders. Each test commits a base, the other side on the branch
// theirs and the current side on main, so that a merge has three versions to bring together. The
// outcome is read from git's exit code, its list of unmerged paths and the file in the working
// tree. The tests skip where git is not installed, and the driver tests also where their corpus
// files are not found.
const QString fixtures = QStringLiteral(VELTRANE_FIXTURES_DIR);

// The "git config" lines of the README's mergetool section, with the program's real path.
QStringList readmeMergetoolLines()
{
    // The README is found relative to the fixtures folder, two levels above it.
    const QString readme
        = QString::fromUtf8(ReadAll(fixtures + QStringLiteral("/../../README.md")));
    const qsizetype section = readme.indexOf(QStringLiteral("### git mergetool"));
    const qsizetype start = readme.indexOf(QStringLiteral("```sh\n"), section);
    // 6 is the length of the opening fence with its line break, so the search for the closing
    // fence begins behind the opening one instead of finding it again.
    const qsizetype end = readme.indexOf(QStringLiteral("```"), start + 6);
    // indexOf gives -1 for a missing text, and a search started from such a value can still hit
    // something further on, so the three positions are judged together. The empty list then fails
    // the caller's size check.
    if (section < 0 || start < 0 || end < 0)
        return {};
    QStringList lines;
    // Other lines of the block, such as comments, are dropped. The README's order is kept, as the
    // test addresses the lines by index.
    for (const QString &line : readme.mid(start + 6, end - start - 6).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("git config")))
            lines << QString(line).replace(QStringLiteral("/path/to/veltrane"),
                                           QStringLiteral(VELTRANE_EXECUTABLE));
    return lines;
}

// A code block of the README's merge-driver section: the one that opens with aFence.
QString readmeDriverBlock(const char *aFence)
{
    const QString readme
        = QString::fromUtf8(ReadAll(fixtures + QStringLiteral("/../../README.md")));
    const qsizetype section = readme.indexOf(QStringLiteral("### git merge driver"));
    // With the line break included, a fence such as "```sh" does not match a longer language name
    // that starts the same way.
    const QString fence = QString::fromLatin1(aFence) + QLatin1Char('\n');
    const qsizetype start = readme.indexOf(fence, section);
    const qsizetype end = readme.indexOf(QStringLiteral("```"), start + fence.size());
    if (section < 0 || start < 0 || end < 0)
        return {};
    // The text keeps its last line break, so callers trim it or split it into lines. A missing
    // section or block gives an empty string, which their checks reject.
    return readme.mid(start + fence.size(), end - start - fence.size());
}

TEST(ReadmeMergetool, AResolvedMergeIsTakenAndATrueConflictStaysStanding)
{
    if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty())
        GTEST_SKIP() << "git is not installed";
    const QStringList config = readmeMergetoolLines();
    // Has to hold before the lines are addressed by index below.
    ASSERT_EQ(config.size(), 4) << "the README's mergetool section has its four lines";
    // With this setting git deletes the .orig copy it would otherwise leave beside a resolved
    // file.
    ASSERT_EQ(config[3], QStringLiteral("git config mergetool.keepBackup false"));
    ASSERT_TRUE(config[1].contains(QStringLiteral("-hide_proj_info")));

    const QByteArray base = ReadAll(fixtures + QStringLiteral("/merge_run/models_base.xml"));
    const QByteArray source = ReadAll(fixtures + QStringLiteral("/merge_run/models_source.xml"));
    const QByteArray target = ReadAll(fixtures + QStringLiteral("/merge_run/models_target.xml"));
    ASSERT_FALSE(base.isEmpty() || source.isEmpty() || target.isEmpty());
    // The model the target renames, renamed otherwise on the merged branch: a true conflict.
    QByteArray conflicting = source;
    // Main renames the same model to "Customer number", so the two branches give one name two
    // different values.
    conflicting.replace("name=\"Customer code\"", "name=\"Customer key\"");
    // A replace that finds nothing changes nothing, and the conflict case would silently become a
    // second clean one.
    ASSERT_NE(conflicting, source);

    const struct
    {
        const char *name;
        QByteArray theirs;
        bool resolved;
    } cases[] = { { "clean", source, true }, { "true conflict", conflicting, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new home for each case, removed at the end of the round, so neither settings nor
        // repository carry over.
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QDir h(home.path());
        // Settings and repository stand side by side, so that git add -A does not pick up the
        // settings.
        ASSERT_TRUE(h.mkpath(QStringLiteral("config")) && h.mkpath(QStringLiteral("system"))
                    && h.mkpath(QStringLiteral("repo")));
        // The installation's settings file, without the first-run window's answer.
        ASSERT_TRUE(WriteAll(h.filePath(QStringLiteral("config/Corbisant 4.ini")), "[General]\n"));
        ScratchShell sh { h.filePath(QStringLiteral("repo")),
                          QProcessEnvironment::systemEnvironment() };
        // HOME and the XDG folders lead git and the program away from the settings of the person
        // running the tests, and GIT_CONFIG_NOSYSTEM leaves out the machine's git configuration.
        // Otherwise a merge tool or driver configured there could change the result.
        sh.env.insert(QStringLiteral("HOME"), home.path());
        sh.env.insert(QStringLiteral("XDG_CONFIG_HOME"), h.filePath(QStringLiteral("config")));
        sh.env.insert(QStringLiteral("XDG_CONFIG_DIRS"), h.filePath(QStringLiteral("system")));
        sh.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        sh.env.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        // A value inherited from the calling environment must not reach the program.
        sh.env.remove(QStringLiteral("VELTRANE_SUMMARY_ANSWER"));
        const QString models = QDir(sh.folder).filePath(QStringLiteral("models.xml"));

        // Every XML file is left to the merge tool, as git cannot merge these sources.
        ASSERT_EQ(sh.run(QStringLiteral("git init -q -b main && git config user.name t && git "
                                        "config user.email t@t && echo '*.xml -merge' > "
                                        ".gitattributes")),
                  0);
        ASSERT_TRUE(WriteAll(models, base));
        ASSERT_EQ(sh.run(QStringLiteral("git add -A && git commit -qm base && git checkout -qb "
                                        "theirs")),
                  0);
        ASSERT_TRUE(WriteAll(models, c.theirs));
        ASSERT_EQ(sh.run(QStringLiteral("git commit -qam theirs && git checkout -q main")), 0);
        // Main still stands at the base here, so this commit makes the two branches diverge.
        ASSERT_TRUE(WriteAll(models, target));
        ASSERT_EQ(sh.run(QStringLiteral("git commit -qam ours")), 0);
        // The -merge attribute makes git keep the current branch's file and mark the path as
        // conflicted, so the clean case stops here with an error code too.
        ASSERT_NE(sh.run(QStringLiteral("git merge -q theirs")), 0) << "git leaves it to the tool";
        // Comes after git init, since a git config without a scope writes into the repository it
        // is run in.
        for (const QString &line : config)
            ASSERT_EQ(sh.run(line), 0) << line.toStdString();

        QString log;
        // Without --no-prompt git waits for a key before it starts the tool, and nobody is there
        // to press one.
        const int code = sh.run(QStringLiteral("git mergetool --no-prompt models.xml"), &log);
        QString unmerged;
        // The filter U lists the paths still unmerged; an empty answer means git took the tool's
        // result as resolved.
        ASSERT_EQ(sh.run(QStringLiteral("git diff --name-only --diff-filter=U"), &unmerged), 0);
        if (c.resolved) {
            EXPECT_EQ(code, 0) << log.toStdString();
            EXPECT_TRUE(unmerged.trimmed().isEmpty()) << unmerged.toStdString();
            const QByteArray merged = ReadAll(models);
            // One change from each branch: together they show that the file is a merge and not one
            // side taken whole.
            EXPECT_TRUE(merged.contains("name=\"Customer number\"")) << "the target's rename";
            EXPECT_TRUE(merged.contains("name=\"Phone\"")) << "the source's new model";
        } else {
            EXPECT_NE(code, 0) << log.toStdString();
            EXPECT_EQ(unmerged.trimmed(), QStringLiteral("models.xml"));
            // Compared byte for byte: a tool run that fails must leave neither conflict markers
            // nor a half merged file behind.
            EXPECT_EQ(ReadAll(models), target)
                << "the working tree keeps the current branch's file";
        }
    }
}

// The README's merge driver, set up as written there in a scratch repository whose branches
// changed a program and the data sources in ways a line merge of git cannot take (both branches
// changed lines near each other): `git merge` ends clean, as the program merged both files
// during the merge, with the right content and the current branch's file kept wherever the
// merge changed nothing.
TEST(ReadmeMergeDriver, GitMergeHandsTheSourcesToTheProgramAndEndsCleanWithTheRightFiles)
{
    if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty())
        GTEST_SKIP() << "git is not installed";
    const QString cases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/");
    if (!QDir(cases).exists())
        GTEST_SKIP() << "corpus not found at " << cases.toStdString();
    QString why;
    // The judge is a separate three-way merge of the XML; where it cannot run there is nothing to
    // measure the result by, and why carries the reason.
    if (!merge_judgement::Xml3WayAvailable(why))
        GTEST_SKIP() << why.toStdString();
    const QString attributes = readmeDriverBlock("```gitattributes").trimmed();
    // The pattern covers the folder Source alone, which is why the test files are committed there.
    ASSERT_EQ(attributes, QStringLiteral("Source/*.xml merge=veltrane"));
    QStringList config;
    for (const QString &line : readmeDriverBlock("```sh").split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("git config")))
            config << QString(line).replace(QStringLiteral("/path/to/veltrane"),
                                            QStringLiteral(VELTRANE_EXECUTABLE));
    // Lines that git config does not start are left out, so the count covers the driver's two
    // settings.
    ASSERT_EQ(config.size(), 2) << "the driver's name and command";

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QDir h(home.path());
    ASSERT_TRUE(h.mkpath(QStringLiteral("config")) && h.mkpath(QStringLiteral("system"))
                && h.mkpath(QStringLiteral("repo/Source")));
    ASSERT_TRUE(WriteAll(h.filePath(QStringLiteral("config/Corbisant 4.ini")), "[General]\n"));
    ScratchShell sh { h.filePath(QStringLiteral("repo")),
                      QProcessEnvironment::systemEnvironment() };
    sh.env.insert(QStringLiteral("HOME"), home.path());
    sh.env.insert(QStringLiteral("XDG_CONFIG_HOME"), h.filePath(QStringLiteral("config")));
    sh.env.insert(QStringLiteral("XDG_CONFIG_DIRS"), h.filePath(QStringLiteral("system")));
    sh.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    sh.env.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
    sh.env.remove(QStringLiteral("VELTRANE_SUMMARY_ANSWER"));
    // git starts the program itself, with this environment. Without these two variables the
    // program has no screen to fall back on, and the merge has to work with none.
    sh.env.remove(QStringLiteral("DISPLAY"));
    sh.env.remove(QStringLiteral("WAYLAND_DISPLAY"));

    // The corpus's sides, their versions lowered to the newest the program accepts.
    const struct
    {
        const char *corpusCase;
        const char *file;
    } files[] = { { "nitinburande_merge-0e4d2a5b-Prg_4", "Prg_4.xml" },
                  { "bkdeveloper21_magicgit3-553fdc01-DataSources", "DataSources.xml" } };
    const char *sides[] = { "base", "ours", "theirs" };
    auto side = [&](const auto &aFile, const char *aSide) {
        return h.filePath(
            QStringLiteral("%1/%2").arg(QLatin1String(aSide), QLatin1String(aFile.file)));
    };
    for (const auto &f : files) {
        for (const char *s : sides) {
            ASSERT_TRUE(h.mkpath(QLatin1String(s)));
            const QString lowered = side_loading::CopyWithSupportedVersion(
                cases + QLatin1String(f.corpusCase) + QLatin1Char('/') + QLatin1String(s)
                    + QStringLiteral(".xml"),
                h.filePath(QLatin1String(s)));
            ASSERT_FALSE(lowered.isEmpty());
            // rename() refuses a target that exists, which is the case when the copy already bears
            // the wanted name; the second condition accepts that.
            ASSERT_TRUE(QFile::rename(lowered, side(f, s)) || lowered == side(f, s));
        }
    }
    // Puts one side of both files into the working tree and commits them together. The message
    // goes into the shell command unquoted, so it has to be a single word.
    auto commitSide = [&](const char *aSide, const QString &aMessage) {
        for (const auto &f : files)
            ASSERT_TRUE(WriteAll(
                QDir(sh.folder).filePath(QStringLiteral("Source/") + QLatin1String(f.file)),
                ReadAll(side(f, aSide))));
        ASSERT_EQ(sh.run(QStringLiteral("git add -A && git commit -qm ") + aMessage), 0);
    };

    ASSERT_EQ(sh.run(QStringLiteral("git init -q -b main && git config user.name t && git config "
                                    "user.email t@t")),
              0);
    // Written before the first commit, so git add -A includes it in the base and both branches
    // carry the attribute that calls the driver.
    ASSERT_TRUE(WriteAll(QDir(sh.folder).filePath(QStringLiteral(".gitattributes")),
                         attributes.toUtf8() + '\n'));
    for (const QString &line : config)
        ASSERT_EQ(sh.run(line), 0) << line.toStdString();
    commitSide("base", QStringLiteral("base"));
    ASSERT_EQ(sh.run(QStringLiteral("git checkout -qb theirs")), 0);
    commitSide("theirs", QStringLiteral("theirs"));
    ASSERT_EQ(sh.run(QStringLiteral("git checkout -q main")), 0);
    // Has to follow the return to main: the merge below runs there and takes this side as the
    // current one.
    commitSide("ours", QStringLiteral("ours"));

    QString log;
    // --no-edit keeps git from opening an editor for the merge commit's message. The exit code 0
    // covers both files, as one conflict would make it nonzero.
    EXPECT_EQ(sh.run(QStringLiteral("git merge --no-edit theirs"), &log), 0) << log.toStdString();
    QString unmerged;
    ASSERT_EQ(sh.run(QStringLiteral("git diff --name-only --diff-filter=U"), &unmerged), 0);
    EXPECT_TRUE(unmerged.trimmed().isEmpty()) << unmerged.toStdString();
    for (const auto &f : files) {
        SCOPED_TRACE(f.file);
        const QString merged
            = QDir(sh.folder).filePath(QStringLiteral("Source/") + QLatin1String(f.file));
        const QString judging = h.filePath(QStringLiteral("judge_") + QLatin1String(f.file));
        ASSERT_TRUE(h.mkpath(judging));
        // Merges the same three sides independently of the program, to learn what the right result
        // is. Each file gets a folder of its own for this.
        const merge_judgement::Xml3WayVerdict verdict = merge_judgement::Xml3WayMerge(
            side(f, "base"), side(f, "ours"), side(f, "theirs"), judging);
        // Sides that the judge itself cannot merge cleanly give no verdict to compare with, so the
        // test stops instead of blaming the program.
        ASSERT_TRUE(verdict.ran && verdict.clean) << verdict.error.toStdString();
        const merge_judgement::Judgement judged = merge_judgement::JudgeWrittenMerge(
            merged, verdict, side(f, "base"), side(f, "ours"), side(f, "theirs"));
        EXPECT_TRUE(judged.right()) << judged.error.toStdString() << "\n"
                                    << judged.describeFaults(12).toStdString();
        QString noDiff;
        // Right content is not enough: compared with the current branch's file, lines outside the
        // merged elements must be unchanged. A file rewritten in another layout would pass the
        // judge above and fail here.
        const QStringList rewritten
            = merge_judgement::LinesChangedBeyondMergedElements(side(f, "ours"), merged, noDiff);
        EXPECT_TRUE(rewritten.isEmpty()) << rewritten.mid(0, 5).join('\n').toStdString();
    }
}

// The README's merge driver on a file exported by a newer Magic xpa version than the program
// takes: git merges through the driver, which refuses the file; git leaves it conflicted with the
// current branch's file in place, and the refusal names the file by its path in the repository
// (git's %P), not by the temporary name git gave the copy it merges into.
TEST(ReadmeMergeDriver, ARefusedNewerFileIsNamedByItsPathInTheRepository)
{
    if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty())
        GTEST_SKIP() << "git is not installed";
    const QString corpusCase
        = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/amitbermagic_Ogen-d7318776-Models/");
    if (!QDir(corpusCase).exists())
        GTEST_SKIP() << "corpus case not found at " << corpusCase.toStdString();
    QStringList config;
    for (const QString &line : readmeDriverBlock("```sh").split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("git config")))
            config << QString(line).replace(QStringLiteral("/path/to/veltrane"),
                                            QStringLiteral(VELTRANE_EXECUTABLE));
    ASSERT_EQ(config.size(), 2) << "the driver's name and command";
    // git puts the file's path in the repository in place of %P. Without it the driver would learn
    // just the temporary names, and the message checked at the end could not name the file.
    ASSERT_TRUE(config[1].contains(QStringLiteral("%P")));

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QDir h(home.path());
    ASSERT_TRUE(h.mkpath(QStringLiteral("config")) && h.mkpath(QStringLiteral("system"))
                && h.mkpath(QStringLiteral("repo/Source")));
    ASSERT_TRUE(WriteAll(h.filePath(QStringLiteral("config/Corbisant 4.ini")), "[General]\n"));
    ScratchShell sh { h.filePath(QStringLiteral("repo")),
                      QProcessEnvironment::systemEnvironment() };
    sh.env.insert(QStringLiteral("HOME"), home.path());
    sh.env.insert(QStringLiteral("XDG_CONFIG_HOME"), h.filePath(QStringLiteral("config")));
    sh.env.insert(QStringLiteral("XDG_CONFIG_DIRS"), h.filePath(QStringLiteral("system")));
    sh.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    sh.env.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
    sh.env.remove(QStringLiteral("VELTRANE_SUMMARY_ANSWER"));

    const QString models = QDir(sh.folder).filePath(QStringLiteral("Source/Models.xml"));
    const QByteArray ours = ReadAll(corpusCase + QStringLiteral("ours.xml"));
    // Makes sure the corpus file still has the version this test is about; the refusal text
    // checked last depends on it.
    ASSERT_TRUE(ours.contains("<Version val=\"14090.00\""));
    ASSERT_EQ(sh.run(QStringLiteral("git init -q -b main && git config user.name t && git config "
                                    "user.email t@t && echo 'Source/*.xml merge=veltrane' > "
                                    ".gitattributes")),
              0);
    for (const QString &line : config)
        ASSERT_EQ(sh.run(line), 0) << line.toStdString();
    ASSERT_TRUE(WriteAll(models, ReadAll(corpusCase + QStringLiteral("base.xml"))));
    ASSERT_EQ(sh.run(QStringLiteral("git add -A && git commit -qm base && git checkout -qb "
                                    "theirs")),
              0);
    ASSERT_TRUE(WriteAll(models, ReadAll(corpusCase + QStringLiteral("theirs.xml"))));
    ASSERT_EQ(sh.run(QStringLiteral("git commit -qam theirs && git checkout -q main")), 0);
    // The refused version is on main, so ours is both the file the driver is given and the content
    // expected afterwards.
    ASSERT_TRUE(WriteAll(models, ours));
    ASSERT_EQ(sh.run(QStringLiteral("git commit -qam ours")), 0);

    QString log;
    // The driver's refusal reaches git as a failed merge of this path, and git ends with an error
    // code. The log collects the program's message for the checks below.
    EXPECT_NE(sh.run(QStringLiteral("git merge --no-edit theirs"), &log), 0) << log.toStdString();
    QString unmerged;
    ASSERT_EQ(sh.run(QStringLiteral("git diff --name-only --diff-filter=U"), &unmerged), 0);
    // Exactly this one path is left unmerged.
    EXPECT_EQ(unmerged.trimmed(), QStringLiteral("Source/Models.xml"));
    EXPECT_EQ(ReadAll(models), ours) << "the working tree keeps the current branch's file";
    // The refusal names the repository's file first, then which input it is under git's name.
    static const QRegularExpression named(
        QStringLiteral("Source/Models\\.xml \\((source|target) branch: \\.merge_file_\\w+\\)"));
    // Fits a text such as "Source/Models.xml (source branch: .merge_file_a1B2c3)". Either branch
    // is accepted, and the changing end of git's temporary name is matched by pattern.
    EXPECT_TRUE(named.match(log).hasMatch()) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Exported by Magic xpa 4.9."))) << log.toStdString();
}

#endif

} // namespace
