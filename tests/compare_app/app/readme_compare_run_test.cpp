// The README's lines for corbisant, run as a user runs them without a display: its run on the
// bundled pair prints the exit code it promises, and its git difftool lines hand a changed
// source file's two versions to the program.
#include "scratch_shell.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

#ifdef CORBISANT_EXECUTABLE

const QString readmeSourceRoot = QStringLiteral(VELTRANE_FIXTURES_DIR "/../..");

QString readReadme()
{
    QFile f(readmeSourceRoot + QStringLiteral("/README.md"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The text of the corbisant section, up to the next section.
QString corbisantSection()
{
    const QString readme = readReadme();
    const qsizetype start = readme.indexOf(QStringLiteral("## corbisant: compare"));
    if (start < 0)
        return {};
    const qsizetype end = readme.indexOf(QStringLiteral("\n## "), start + 3);
    return readme.mid(start, end < 0 ? -1 : end - start);
}

// What the shell runs of the README's run line: from the built program on, with its real path.
QString readmeRunLine()
{
    const QString section = corbisantSection();
    // The program of whichever preset the line builds.
    static const QRegularExpression program(QStringLiteral("build/[a-z]+/src/corbisant(?= )"));
    const QRegularExpressionMatch found = program.match(section);
    if (!found.hasMatch())
        return {};
    const qsizetype start = found.capturedStart();
    const qsizetype end = section.indexOf(QLatin1Char('`'), start);
    if (end < 0)
        return {};
    return section.mid(start, end - start)
        .replace(found.captured(), QStringLiteral(CORBISANT_EXECUTABLE));
}

QStringList readmeDifftoolLines()
{
    const QString section = corbisantSection();
    const qsizetype start = section.indexOf(QStringLiteral("```sh\n"));
    const qsizetype end = section.indexOf(QStringLiteral("```"), start + 6);
    if (start < 0 || end < 0)
        return {};
    QStringList lines;
    for (const QString &line : section.mid(start + 6, end - start - 6).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("git config")))
            lines << QString(line).replace(QStringLiteral("/path/to/corbisant"),
                                           QStringLiteral(CORBISANT_EXECUTABLE));
    return lines;
}

// A shell without a display, with the installation's settings file in aHome.
ScratchShell headlessShell(const QTemporaryDir &aHome, const QString &aFolder)
{
    ScratchShell shell { aFolder, QProcessEnvironment::systemEnvironment() };
    const QDir home(aHome.path());
    home.mkpath(QStringLiteral("config"));
    home.mkpath(QStringLiteral("system"));
    // The first-run window already seen.
    QFile settings(home.filePath(QStringLiteral("config/Corbisant 4.ini")));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[General]\nSourceFolderFormShownAlready=1\n");
    shell.env.insert(QStringLiteral("HOME"), aHome.path());
    shell.env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    shell.env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("system")));
    shell.env.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
    for (const char *display : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
        shell.env.remove(QLatin1String(display));
    return shell;
}

TEST(ReadmeCompareRun, TheBundledPairEndsWithTheCodeTheReadmeNames)
{
    const QString line = readmeRunLine();
    ASSERT_FALSE(line.isEmpty()) << "the README names a corbisant run on the bundled pair";
    ASSERT_TRUE(line.contains(QStringLiteral("tests/fixtures/compare_run/left/Models.xml")));
    ASSERT_TRUE(corbisantSection().contains(QStringLiteral("prints `corbisant exit code: 101`")));
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ScratchShell sh = headlessShell(home, readmeSourceRoot);
    QString out;
    EXPECT_EQ(sh.run(line, &out), 0) << out.toStdString();
    EXPECT_TRUE(out.trimmed().endsWith(QStringLiteral("corbisant exit code: 101")))
        << out.toStdString();

    // The same pair the other way round and one file against itself: the codes follow what
    // was compared, not the files' order or names.
    const QString program = QStringLiteral(CORBISANT_EXECUTABLE);
    const QString left = QStringLiteral("tests/fixtures/compare_run/left/Models.xml");
    const QString right = QStringLiteral("tests/fixtures/compare_run/right/Models.xml");
    const struct
    {
        QString arguments;
        int code;
    } cases[] = {
        { right + ' ' + left + " -cmp_result", 101 },
        { left + ' ' + left + " -cmp_result -no_msg", 100 },
        { left + ' ' + right, 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(sh.run(program + ' ' + c.arguments), c.code) << c.arguments.toStdString();
}

TEST(ReadmeCompareRun, DifftoolLinesHandBothVersionsToTheProgram)
{
    if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty())
        GTEST_SKIP() << "git is not installed";
    const QStringList config = readmeDifftoolLines();
    // Without the first, git would pick a tool of its own.
    ASSERT_EQ(config.size(), 3) << "the README's difftool tool, command and exit-code lines";
    ASSERT_EQ(config[0], QStringLiteral("git config diff.tool corbisant"));
    QFile leftFile(readmeSourceRoot
                   + QStringLiteral("/tests/fixtures/compare_run/left/Models.xml"));
    QFile rightFile(readmeSourceRoot
                    + QStringLiteral("/tests/fixtures/compare_run/right/Models.xml"));
    ASSERT_TRUE(leftFile.open(QIODevice::ReadOnly) && rightFile.open(QIODevice::ReadOnly));
    const QByteArray older = leftFile.readAll();
    const QByteArray newer = rightFile.readAll();

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("repo/Source")));
    const ScratchShell sh = headlessShell(home, QDir(home.path()).filePath(QStringLiteral("repo")));
    const QString models = QDir(sh.folder).filePath(QStringLiteral("Source/Models.xml"));
    const auto write = [&](const QByteArray &aBytes) {
        QFile f(models);
        return f.open(QIODevice::WriteOnly) && f.write(aBytes) == aBytes.size();
    };
    ASSERT_EQ(sh.run(QStringLiteral("git init -q -b main && git config user.name t && "
                                    "git config user.email t@t")),
              0);
    ASSERT_TRUE(write(older));
    ASSERT_EQ(sh.run(QStringLiteral("git add -A && git commit -qm older")), 0);
    for (const QString &line : config)
        ASSERT_EQ(sh.run(line), 0) << line.toStdString();

    // As the README sets it up, git goes on whatever the program's code, and the program (no
    // display here) says what it found between the committed and the working file; asked to
    // trust the code, git stops on the program's 101.
    ASSERT_TRUE(write(newer));
    QString log;
    EXPECT_EQ(
        sh.run(QStringLiteral("git difftool --no-prompt -- Source/Models.xml </dev/null"), &log), 0)
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Changes found: 3"))) << log.toStdString();
    EXPECT_NE(sh.run(QStringLiteral("git difftool --no-prompt --trust-exit-code -- "
                                    "Source/Models.xml </dev/null"),
                     &log),
              0)
        << log.toStdString();
    // No change, nothing for the tool: git never starts it.
    ASSERT_TRUE(write(older));
    EXPECT_EQ(sh.run(QStringLiteral("git difftool --no-prompt --trust-exit-code -- "
                                    "Source/Models.xml </dev/null"),
                     &log),
              0);
    EXPECT_FALSE(log.contains(QStringLiteral("Changes found"))) << log.toStdString();
}

#endif

} // namespace
