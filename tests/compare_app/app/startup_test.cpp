// The compare program's start-up: which kinds two files hold, when a command line is a
// comparison, the external tool's parameters, and the exit code of every way out, the last with
// the corbisant program run as a version-control client runs it, on real repository files.

#include "compare_app/app/file_comparison.h"
#include "compare_app/app/startup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::app;
using namespace records;

// Each row feeds a left and a right kind to KindFlagsOf and checks two results: the flags it sets,
// and the one repository ComparedRepository picks from them. A side of no known kind adds nothing
// beside a known one (obNone with obMenu gives menus alone), while two unknown sides count as
// supporting files. Program files set a flag but give rpNone, as supporting files do.
TEST(CompareKindFlags, FollowTheTwoSniffedKinds)
{
    // Builds an expected value from a default-made set, so a row names just the flags it wants on
    // and the comparison also fails when an unexpected flag is set. The parameter is generic
    // because each row passes its own lambda.
    const auto flags = [](auto aSet) {
        CompareKindFlags f;
        aSet(f);
        return f;
    };
    const struct
    {
        const char *name;
        TObjectType left;
        TObjectType right;
        CompareKindFlags expected;
        TRepository compared;
    } cases[] = {
        { "two models", obModel, obModel, flags([](auto &f) { f.FilesHoldModels = true; }),
          rpModels },
        { "two programs", obProgram, obProgram, flags([](auto &f) { f.FilesHoldPrograms = true; }),
          rpNone },
        { "two Progs", obProgs, obProgs, flags([](auto &f) { f.FilesHoldProgs = true; }), rpProgs },
        { "two project properties", obProjProps, obProjProps,
          flags([](auto &f) { f.FilesHoldProjProps = true; }), rpProjProps },
        { "models and helps: both, models first", obHelp, obModel, flags([](auto &f) {
              // Helps stand on the left here, yet the expected repository is rpModels: the choice
              // follows the kinds' precedence, not the side they came from.
              f.FilesHoldModels = true;
              f.FilesHoldHelps = true;
          }),
          rpModels },
        { "an empty side beside menus", obNone, obMenu,
          flags([](auto &f) { f.FilesHoldMenus = true; }), rpMenus },
        { "nothing known on either side", obNone, obNone,
          flags([](auto &f) { f.FilesHoldSupportingFiles = true; }), rpNone },
        { "two supporting files", obSupportingFile, obSupportingFile,
          flags([](auto &f) { f.FilesHoldSupportingFiles = true; }), rpNone },
        { "two program headers", obProgramHeaders, obProgramHeaders,
          flags([](auto &f) { f.FilesHoldSupportingFiles = true; }), rpNone },
        { "a supporting file left of models", obSupportingFile, obModel, flags([](auto &f) {
              // Supporting files beside a known repository kind keep their own flag but do not
              // win: the repository compared is still rpModels.
              f.FilesHoldModels = true;
              f.FilesHoldSupportingFiles = true;
          }),
          rpModels },
    };
    for (const auto &c : cases) {
        const CompareKindFlags got = KindFlagsOf(c.left, c.right);
        EXPECT_EQ(got, c.expected) << c.name;
        // Works on the flags just computed, not on the expected ones, so a wrong result from
        // KindFlagsOf can fail both checks of a row.
        EXPECT_EQ(ComparedRepository(got), c.compared) << c.name;
    }
}

// Switches may stand before or after the file names and do not count as files. A leading "/" alone
// does not make a switch: "/tmp/a.xml" counts as a file and "/no_msg" does not. A name that begins
// with a backslash is not counted, and an empty first argument makes the answer false even with
// two names behind it.
TEST(CompareCommandLine, TwoFileArgumentsMakeAComparison)
{
    const struct
    {
        QStringList arguments;
        bool twoFiles;
    } cases[] = {
        { {}, false },
        { { QStringLiteral("a.xml") }, false },
        { { QStringLiteral("a.xml"), QStringLiteral("-no_msg") }, false },
        { { QStringLiteral("a.xml"), QStringLiteral("b.xml") }, true },
        { { QStringLiteral("a.xml"), QStringLiteral("b.xml"), QStringLiteral("/cmp_result") },
          true },
        { { QStringLiteral("-cmp_result"), QStringLiteral("a.xml"), QStringLiteral("b.xml") },
          true },
        { { QStringLiteral("\\share\\a.xml"), QStringLiteral("b.xml") }, false },
        // Absolute paths on this platform begin with "/": they are files, not switches.
        { { QStringLiteral("/tmp/a.xml"), QStringLiteral("/tmp/b.xml") }, true },
        { { QStringLiteral("/tmp/a.xml"), QStringLiteral("/no_msg") }, false },
        { { QString(), QStringLiteral("a.xml"), QStringLiteral("b.xml") }, false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsTwoFileCommandLine(c.arguments), c.twoFiles)
            << c.arguments.join(u' ').toStdString();
}

// Each placeholder is replaced once by the quoted argument with a space on either side, and the
// ends of the line are trimmed. So "%1 %2" has three spaces between the names: one after the
// first, the one typed, and one before the second. A second %2 stays as typed, and %3, which has
// no argument here, becomes a pair of empty quotes.
TEST(CompareCommandLine, ExternalToolParametersQuoteEachArgumentOnce)
{
    const QStringList arguments = { QStringLiteral("left one.xml"), QStringLiteral("right.xml") };
    const struct
    {
        const char *parameters;
        const char *line;
    } cases[] = {
        { "%1 %2", "\"left one.xml\"   \"right.xml\"" },
        { "%3", "\"\"" },
        { "-diff %2 %1 %2", "-diff  \"right.xml\"   \"left one.xml\"  %2" },
        { "plain", "plain" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExternalToolParameterLine(QLatin1String(c.parameters), arguments),
                  QLatin1String(c.line))
            << c.parameters;
}

// The cmp_result switch matters only when a comparison ran and found changes: 3 changes give
// Success without it and Changes with it. No changes give NoChanges either way, and a comparison
// that did not run gives NotCompared even though its change count is 0.
TEST(CompareCommandLine, ExitCodeOfAFinishedComparison)
{
    const struct
    {
        bool compared;
        int changes;
        bool cmpResult;
        int code;
    } cases[] = {
        { true, 0, false, CompareExit::NoChanges },   { true, 0, true, CompareExit::NoChanges },
        { true, 3, false, CompareExit::Success },     { true, 3, true, CompareExit::Changes },
        { false, 0, true, CompareExit::NotCompared },
    };
    for (const auto &c : cases) {
        // Only these two fields are set; the others keep their defaults, as the exit code is
        // expected to follow from these and the switch.
        FileComparisonResult r;
        r.compared = c.compared;
        r.changes = c.changes;
        EXPECT_EQ(CommandLineComparisonExitCode(r, c.cmpResult), c.code)
            << c.compared << " " << c.changes << " " << c.cmpResult;
    }
}

#ifdef CORBISANT_EXECUTABLE
struct ProgramRun
{
    // Stays -1 when the program could not be started or did not finish in time, and becomes -2
    // when it crashed. Neither can be mistaken for a code a table expects, as those are all zero
    // or above.
    int exitCode = -1;
    QString output;
};

// Runs corbisant in the folder, with its settings there; without aInstalled no settings exist.
// aEnvironment changes the run's environment after that: an empty value removes the variable.
ProgramRun runCorbisant(const QTemporaryDir &aDir, const QStringList &aArguments,
                        bool aInstalled = true,
                        const QList<QPair<QString, QString>> &aEnvironment = {})
{
    const QString config
        = aDir.filePath(aInstalled ? QStringLiteral("config") : QStringLiteral("no-config"));
    QDir().mkpath(config);
    if (aInstalled) {
        // Written only when absent, so several runs in one folder share the file, along with
        // anything an earlier run stored in it.
        QFile installed(QDir(config).filePath(QStringLiteral("Corbisant 4.ini")));
        if (!installed.exists() && installed.open(QIODevice::WriteOnly))
            installed.write("[General]\nSourceFolderFormShownAlready=1\n");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    // Nothing here creates this folder. It keeps settings installed on the machine out of the run,
    // which would otherwise spoil the case without settings.
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), aDir.filePath(QStringLiteral("system")));
    // Lets the window code run on a machine without a screen. A caller that needs the real choice
    // of platform removes it through aEnvironment.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Applied last, so a caller can override or remove the values set above. An empty value means
    // removal, so a variable cannot be set to an empty text this way.
    for (const auto &[name, value] : aEnvironment) {
        if (value.isEmpty())
            env.remove(name);
        else
            env.insert(name, value);
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(aDir.path());
    // readAll below reads standard output alone; merging brings in what is written to standard
    // error, such as the loader's trace that LD_DEBUG asks for.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(CORBISANT_EXECUTABLE), aArguments);
    ProgramRun r;
    // False after two minutes without an end, and also when the program never started. The second
    // wait after kill lets the process end before QProcess is destroyed.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // The exit code has a meaning only after a normal exit, so a crash gets its own value.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.output = QString::fromUtf8(p.readAll());
    return r;
}

// A copy of the corpus file under the name, with the version lowered to one the program reads
// unless aKeepVersion.
QString corpusCopy(const QTemporaryDir &aDir, const char *aCorpusFile, const char *aName,
                   bool aKeepVersion = false)
{
    QFile in(QStringLiteral(VELTRANE_CORPUS_DIR "/") + QLatin1String(aCorpusFile));
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(in.readAll());
    // Replaces every Version element's value in the text, not just the first. The pattern stops at
    // the closing quote, which the replacement puts back, so the rest of the element is kept.
    if (!aKeepVersion)
        text.replace(QRegularExpression(QStringLiteral("<Version val=\"[^\"]*\"")),
                     QStringLiteral("<Version val=\"14081.00\""));
    const QString path = aDir.filePath(QLatin1String(aName));
    // The names carry a subfolder such as "l/" or "r/", which does not exist yet in a new
    // temporary folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    const QByteArray bytes = text.toUtf8();
    // Compared with the length of the encoded bytes, since the text's own length differs once it
    // holds characters outside ASCII. An empty result tells the caller that the copy failed.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Gives each test its own folder with new copies of the corpus files, so settings and files left
// by one test cannot reach another. Tests refer to a file by its key in the map and get its full
// path.
class CorbisantExitCodes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const char *pair = "compare/Kowa-magic_CHIZAI_411-8a4a0199-vs-80785798";
        const QString models = QStringLiteral("cases/amitbermagic_Ogen-d7318776-Models/");
        // The two sides of a pair keep the same file name in the folders "l" and "r". The
        // assignment replaces the whole map, so files made by write must be added after it.
        files = {
            { "models",
              corpusCopy(dir, (models + QStringLiteral("base.xml")).toUtf8(), "l/Models.xml") },
            { "models changed",
              corpusCopy(dir, (models + QStringLiteral("ours.xml")).toUtf8(), "r/Models.xml") },
            { "progs",
              corpusCopy(dir,
                         (QLatin1String(pair) + QStringLiteral("/left/Source/Progs.xml")).toUtf8(),
                         "l/Progs.xml") },
            { "progs changed",
              corpusCopy(dir,
                         (QLatin1String(pair) + QStringLiteral("/right/Source/Progs.xml")).toUtf8(),
                         "r/Progs.xml") },
            { "models too new",
              corpusCopy(dir, (models + QStringLiteral("base.xml")).toUtf8(), "new/Models.xml",
                         true) },
            { "program",
              corpusCopy(dir, "cases/nitinburande_merge-0e4d2a5b-Prg_4/base.xml", "l/Prg_4.xml") },
            { "program changed",
              corpusCopy(dir, "cases/nitinburande_merge-0e4d2a5b-Prg_4/ours.xml", "r/Prg_4.xml") },
            { "headers",
              corpusCopy(dir, "cases/ROCASistemas_ContaElec-5b189be0-ProgramHeaders/base.xml",
                         "l/ProgramHeaders.xml") },
            { "headers changed",
              corpusCopy(dir, "cases/ROCASistemas_ContaElec-5b189be0-ProgramHeaders/ours.xml",
                         "r/ProgramHeaders.xml") },
        };
        // A failed copy left an empty path; stopping here names the file, and the test body is
        // then not run.
        for (const auto &[name, path] : files)
            ASSERT_FALSE(path.isEmpty()) << name.toStdString() << " not copied from the corpus";
        write("empty.xml", "");
        write("notes.txt", "Not a platform source at all, but long enough to be looked at.\n");
    }

    // Also records the path under the file's own name, so "empty.xml" is both the file and its
    // key. It returns nothing because ASSERT_TRUE can only be used in a void function.
    void write(const char *aName, const QByteArray &aText)
    {
        QFile f(dir.filePath(QLatin1String(aName)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aText);
        files[QLatin1String(aName)] = f.fileName();
    }

    QTemporaryDir dir;
    std::map<QString, QString> files;
};

// Runs the real program once for each row. Codes 11 and 12 tell which file is missing or empty,
// with the first file reported when both are missing. A refused file and an interactive run both
// end with 21 here. The switch is accepted with "-" or "/" and in capitals, and turns 0 into 101
// for files that differ, while equal files give 100 with or without it.
TEST_F(CorbisantExitCodes, EveryWayOutEndsWithItsCode)
{
    const QString missing = dir.filePath(QStringLiteral("missing.xml"));
    // at throws on an unknown key, so a misspelt name cannot quietly become an empty argument.
    const auto f = [&](const char *aName) { return files.at(QLatin1String(aName)); };
    const struct
    {
        const char *name;
        QStringList arguments;
        int code;
    } cases[] = {
        { "first file missing", { missing, f("models") }, 11 },
        { "both files missing", { missing, missing + QStringLiteral("2") }, 11 },
        { "second file missing", { f("models"), missing }, 12 },
        { "second file empty", { f("models"), f("empty.xml") }, 12 },
        { "not a platform source", { f("notes.txt"), f("models") }, 13 },
        { "a version the program does not read", { f("models too new"), f("models") }, 21 },
        { "program headers are refused", { f("headers"), f("headers changed") }, 21 },
        { "equal files", { f("models"), f("models") }, 100 },
        { "equal files with cmp_result",
          { f("models"), f("models"), QStringLiteral("-cmp_result") },
          100 },
        { "different models", { f("models"), f("models changed") }, 0 },
        { "different models with cmp_result",
          { f("models"), f("models changed"), QStringLiteral("/CMP_RESULT") },
          101 },
        { "different Progs with cmp_result",
          { f("progs"), f("progs changed"), QStringLiteral("-cmp_result") },
          101 },
        { "equal program files", { f("program"), f("program") }, 100 },
        { "changed program files", { f("program"), f("program changed") }, 0 },
        { "changed program files with cmp_result",
          { f("program"), f("program changed"), QStringLiteral("-cmp_result") },
          101 },
        { "two kinds: the file of the other kind is refused",
          { f("models"), f("progs"), QStringLiteral("-cmp_result") },
          21 },
        { "one file and a switch is an interactive run",
          { f("models"), QStringLiteral("-cmp_result") },
          21 },
        { "no arguments: an interactive run", {}, 21 },
    };
    for (const auto &c : cases) {
        const ProgramRun r = runCorbisant(dir, c.arguments);
        EXPECT_EQ(r.exitCode, c.code) << c.name << "\n" << r.output.toStdString();
    }
}

TEST_F(CorbisantExitCodes, WithoutADisplayNoWindowCodeIsLoaded)
{
    const QString missing = dir.filePath(QStringLiteral("missing.xml"));
    const auto f = [&](const char *aName) { return files.at(QLatin1String(aName)); };
    // The empty values remove the variables, including the offscreen platform that runCorbisant
    // sets. LD_DEBUG makes the dynamic loader report the libraries it handles, which is how the
    // test sees whether window code was loaded.
    const QList<QPair<QString, QString>> noDisplay {
        { QStringLiteral("QT_QPA_PLATFORM"), QString() },
        { QStringLiteral("DISPLAY"), QString() },
        { QStringLiteral("WAYLAND_DISPLAY"), QString() },
        { QStringLiteral("LD_DEBUG"), QStringLiteral("files") },
    };
    // A display that cannot be opened: the window code is loaded, finds no screen, and the run
    // goes on as one without a display.
    QList<QPair<QString, QString>> deadDisplay = noDisplay;
    // Index 1 is the DISPLAY entry of the list above, so the order of that list matters.
    deadDisplay[1].second = QStringLiteral(":97");
    const struct
    {
        const char *name;
        QStringList arguments;
        // A reference to one of the two lists above, which must therefore outlive the table.
        const QList<QPair<QString, QString>> &environment;
        int code;
        bool windowCodeLoaded;
    } cases[] = {
        { "a refusal", { missing, f("models") }, noDisplay, 11, false },
        { "a comparison with changes", { f("models"), f("models changed") }, noDisplay, 0, false },
        { "an interactive run", {}, noDisplay, 21, false },
        { "a comparison where the display does not open",
          { f("models"), f("models changed"), QStringLiteral("-cmp_result") },
          deadDisplay,
          101,
          true },
    };
    for (const auto &c : cases) {
        const ProgramRun r = runCorbisant(dir, c.arguments, true, c.environment);
        // The loader's trace is long, so a failure shows just the last 2000 characters.
        EXPECT_EQ(r.exitCode, c.code) << c.name << "\n" << r.output.right(2000).toStdString();
        // All three names must be present or all three absent. One Qt library loaded in a run
        // without a display is enough to fail the row.
        for (const char *library : { "corbisant_windows", "libQt6Widgets", "libQt6Gui" })
            EXPECT_EQ(r.output.contains(QLatin1String(library)), c.windowCodeLoaded)
                << c.name << ": " << library;
    }
}

// The two files differ, and such a comparison also ends with 0, so the code alone cannot tell the
// cases apart; the message proves that the run stopped for want of settings.
TEST_F(CorbisantExitCodes, MissingSettingsEndWithZeroAndSaySo)
{
    const ProgramRun r = runCorbisant(
        dir, { files.at(QStringLiteral("models")), files.at(QStringLiteral("models changed")) },
        false);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.output.contains(QStringLiteral("Installation files are missing.")))
        << r.output.toStdString();
}

// The exit code speaks of the first file only, so the output has to carry both full paths for the
// user to learn of the second.
TEST_F(CorbisantExitCodes, MissingFilesAreAllNamedInOneMessage)
{
    const QString first = dir.filePath(QStringLiteral("gone-1.xml"));
    const QString second = dir.filePath(QStringLiteral("gone-2.xml"));
    const ProgramRun r = runCorbisant(dir, { first, second });
    EXPECT_EQ(r.exitCode, 11);
    EXPECT_TRUE(r.output.contains(QStringLiteral("Trying to compare missing files:")));
    EXPECT_TRUE(r.output.contains(first) && r.output.contains(second)) << r.output.toStdString();
}
#endif

} // namespace
