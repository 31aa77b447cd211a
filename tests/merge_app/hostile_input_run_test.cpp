// Damaged inputs run through the program as a version-control client runs it: seeded byte
// mutations (cuts, flipped bytes, inserted bytes, removed and repeated ranges) of one of the
// three inputs of a bundled case. Whatever the damage, the run ends with a documented code, and
// it ends with 0 only when the output it wrote is well-formed XML; nothing is written otherwise.
// VELTRANE_FUZZ_SEED and VELTRANE_FUZZ_CASES (per group) run other and more cases.
#include "merge_judgement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <pugixml.hpp>

#include <functional>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using namespace merge_judgement;

constexpr int fuzzGroups = 4;
constexpr int defaultCasesPerGroup = 8;

quint64 fuzzSeed()
{
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("VELTRANE_FUZZ_SEED").toULongLong(&ok);
    return ok ? seed : 1;
}

int casesPerGroup()
{
    bool ok = false;
    const int cases = qEnvironmentVariable("VELTRANE_FUZZ_CASES").toInt(&ok);
    return ok && cases > 0 ? cases : defaultCasesPerGroup;
}

QByteArray mutated(QByteArray aBytes, QRandomGenerator &aRandom, QString &aWhat)
{
    const auto at = [&] { return qsizetype(aRandom.bounded(quint32(aBytes.size()))); };
    const qsizetype pos = at();
    switch (aRandom.bounded(5)) {
    case 0:
        aWhat = QStringLiteral("cut at %1").arg(pos);
        aBytes.truncate(pos);
        break;
    case 1: {
        const int flips = 1 + int(aRandom.bounded(8));
        aWhat = QStringLiteral("%1 bytes flipped").arg(flips);
        for (int i = 0; i < flips; ++i)
            aBytes[at()] = char(aRandom.bounded(256));
        break;
    }
    case 2: {
        // Among them characters that are valid UTF-8 but not XML (U+FFFE, U+FFFF), characters
        // no name may hold (U+00D7, U+2028), and a run longer than 64 KiB.
        static const QByteArray pieces[] = { "<",
                                             ">",
                                             "&",
                                             "\"",
                                             "</A>",
                                             "<B>",
                                             "&#0;",
                                             "\xff\xfe",
                                             QByteArray("\0", 1),
                                             "]]>",
                                             "<?xml?>",
                                             "&nosuch;",
                                             "\xef\xbf\xbe",
                                             "\xef\xbf\xbf",
                                             "\xc3\x97",
                                             "\xe2\x80\xa8",
                                             QByteArray(70000, 'v') };
        const QByteArray &piece = pieces[aRandom.bounded(int(std::size(pieces)))];
        aWhat = QStringLiteral("\"%1\" inserted at %2")
                    .arg(QString::fromLatin1(piece.left(16).toHex()), QString::number(pos));
        aBytes.insert(pos, piece);
        break;
    }
    case 3: {
        const qsizetype length = qMin(aBytes.size() - pos, qsizetype(1 + aRandom.bounded(200)));
        aWhat = QStringLiteral("%1 bytes removed at %2").arg(length).arg(pos);
        aBytes.remove(pos, length);
        break;
    }
    default: {
        const qsizetype length = qMin(aBytes.size() - pos, qsizetype(1 + aRandom.bounded(200)));
        aWhat = QStringLiteral("%1 bytes repeated at %2").arg(length).arg(pos);
        aBytes.insert(pos, aBytes.mid(pos, length));
        break;
    }
    }
    return aBytes;
}

// What a strict XML reader finds wrong with the bytes; empty when they are well-formed.
QString XmlError(const QByteArray &aBytes)
{
    QXmlStreamReader reader(aBytes);
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() : QString();
}

class HostileInputRun : public testing::TestWithParam<int>
{
};

TEST_P(HostileInputRun, EndsWithADocumentedCodeAndWritesOnlyWellFormedOutput)
{
    if (!ProgramBuilt())
        GTEST_SKIP() << "the veltrane program is not built";
    const QString fixtures = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");
    const char *names[] = { "models_source.xml", "models_target.xml", "models_base.xml" };
    QRandomGenerator random(fuzzSeed() * 1000 + quint64(GetParam()));
    for (int n = 0; n < casesPerGroup(); ++n) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QStringList inputs;
        for (const char *name : names) {
            inputs << dir.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(QFile::copy(fixtures + QString::fromLatin1(name), inputs.last()));
        }
        const int damaged = int(random.bounded(3));
        QString what;
        ASSERT_TRUE(WriteAll(inputs[damaged], mutated(ReadAll(inputs[damaged]), random, what)));
        SCOPED_TRACE(
            (QString::fromLatin1(names[damaged]) + QStringLiteral(": ") + what).toStdString());

        const QString out = dir.filePath(QStringLiteral("merged.xml"));
        const ProgramRun run
            = RunVeltrane(dir.filePath(QStringLiteral("settings")),
                          UnattendedMergeArguments(inputs[0], inputs[1], inputs[2], out));
        EXPECT_TRUE(IsDocumentedExitCode(run.exitCode)) << "exit code " << run.exitCode << "\n"
                                                        << run.output.toStdString();
        EXPECT_EQ(QFileInfo::exists(out), run.exitCode == 0) << run.output.toStdString();
        if (run.exitCode == 0)
            EXPECT_EQ(XmlError(ReadAll(out)).toStdString(), "")
                << "the written output is not well-formed";
    }
}

INSTANTIATE_TEST_SUITE_P(Group, HostileInputRun, testing::Range(0, fuzzGroups));

} // namespace

namespace {

// Inputs in other encodings, as the program meets them from a client: a source declared
// windows-1252 is merged and written as UTF-8 with its text intact; a UTF-16 file is not taken
// as a source (13, handed over) and one that starts with a NUL byte is refused (2), each with a
// message that says why, not that its version is not supported.
TEST(EncodedInputRun, DeclaredEncodingsMergeAndUndecodableFilesAreToldAsWhatTheyAre)
{
    if (!ProgramBuilt())
        GTEST_SKIP() << "the veltrane program is not built";
    const QString fixtures = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");
    const char *names[] = { "models_source.xml", "models_target.xml", "models_base.xml" };
    const auto toWindows1252 = [](QByteArray aBytes) {
        aBytes.replace("encoding=\"UTF-8\"", "encoding=\"windows-1252\"");
        // "Customer code" is renamed on the target branch only: its new name carries the text.
        aBytes.replace("name=\"Customer number\"", "name=\"Caf\xe9 \x80\"");
        return aBytes;
    };
    const auto toUtf16 = [](const QByteArray &aBytes) {
        const QString text = QString::fromUtf8(aBytes);
        return QByteArray("\xff\xfe")
            + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    const auto withNul = [](const QByteArray &aBytes) { return QByteArray(1, '\0') + aBytes; };
    const struct
    {
        const char *name;
        std::function<QByteArray(QByteArray)> change;
        int exitCode;
        const char *said;
    } cases[] = {
        { "windows-1252", toWindows1252, 0, "" },
        { "UTF-16", toUtf16, 13, "UTF-16" },
        { "leading NUL", withNul, 2, "text encoding not readable" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QStringList inputs;
        for (const char *name : names) {
            inputs << dir.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(QFile::copy(fixtures + QString::fromLatin1(name), inputs.last()));
        }
        // The target branch's file is the one changed.
        ASSERT_TRUE(WriteAll(inputs[1], c.change(ReadAll(inputs[1]))));
        const QString out = dir.filePath(QStringLiteral("merged.xml"));
        const ProgramRun run
            = RunVeltrane(dir.filePath(QStringLiteral("settings")),
                          UnattendedMergeArguments(inputs[0], inputs[1], inputs[2], out));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QString::fromLatin1(c.said))) << run.output.toStdString();
        if (c.exitCode == 0) {
            const QByteArray written = ReadAll(out);
            EXPECT_TRUE(written.contains("name=\"Caf\xc3\xa9 \xe2\x82\xac\""))
                << "held and written as UTF-8";
            EXPECT_TRUE(written.contains("encoding=\"UTF-8\""));
            EXPECT_TRUE(written.contains("name=\"Phone\"")) << "the source branch's change";
        } else {
            EXPECT_TRUE(run.output.contains(inputs[1])) << run.output.toStdString();
            EXPECT_FALSE(QFileInfo::exists(out));
        }
    }
}

} // namespace

namespace {

// Crafted inputs: a value of 64 KiB and more that one branch changes is merged and checked
// before the write like any other; characters that are valid UTF-8 but not XML, anywhere or in
// a name, refuse the input that holds them, naming the character, and nothing is written.
TEST(CraftedInputRun, LongValuesMergeAndCharactersThatAreNotXmlRefuseTheInput)
{
    if (!ProgramBuilt())
        GTEST_SKIP() << "the veltrane program is not built";
    const QByteArray base
        = ReadAll(QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/models_base.xml"));
    const QByteArray longName(65536, 'n');
    const auto named = [&](const QByteArray &aName) {
        return QByteArray(base).replace("name=\"Customer name\"", "name=\"" + aName + "\"");
    };
    const struct
    {
        const char *Name;
        QByteArray Base, Source, Target;
        int ExitCode;
        const char *Said; // in the output, or in the written file when the run ends with 0
    } cases[] = {
        { "a long name the source shortens", named(longName), named("short"), named(longName), 0,
          "name=\"short\"" },
        { "a long name the target lengthens", named("short"), named("short"), named(longName + "!"),
          0, "nnnn!\"" },
        { "U+FFFE in a value", base, named("a\xef\xbf\xbe"), base, 2, "U+FFFE" },
        { "U+FFFF in text", base, base,
          QByteArray(base).replace("</Models>", "\xef\xbf\xbf</Models>"), 2, "U+FFFF" },
        { "a character no name may hold", base,
          QByteArray(base).replace("<Object id=\"2\"", "<Object a\xc3\x97\x62=\"1\" id=\"2\""),
          base, 2, "U+00D7" },
        { "U+2028 before an attribute name",
          QByteArray(base).replace("<Object id=\"2\"", "<Object \xe2\x80\xa8\x62=\"1\" id=\"2\""),
          base, base, 2, "U+2028" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString inputs[3] = { dir.filePath(QStringLiteral("source.xml")),
                                    dir.filePath(QStringLiteral("target.xml")),
                                    dir.filePath(QStringLiteral("base.xml")) };
        ASSERT_TRUE(WriteAll(inputs[0], c.Source));
        ASSERT_TRUE(WriteAll(inputs[1], c.Target));
        ASSERT_TRUE(WriteAll(inputs[2], c.Base));
        const QString out = dir.filePath(QStringLiteral("merged.xml"));
        const ProgramRun run
            = RunVeltrane(dir.filePath(QStringLiteral("settings")),
                          UnattendedMergeArguments(inputs[0], inputs[1], inputs[2], out));
        EXPECT_EQ(run.exitCode, c.ExitCode) << run.output.toStdString();
        // No temporary file is left beside the output, whatever the end.
        EXPECT_EQ(QDir(dir.path()).entryList({ QStringLiteral("merged.xml.*") }, QDir::Files),
                  QStringList());
        if (c.ExitCode == 0) {
            const QByteArray written = ReadAll(out);
            EXPECT_TRUE(written.contains(c.Said));
            EXPECT_EQ(XmlError(written).toStdString(), "");
        } else {
            EXPECT_TRUE(run.output.contains(QString::fromLatin1(c.Said)))
                << run.output.toStdString();
            EXPECT_FALSE(QFileInfo::exists(out));
        }
    }
}

} // namespace

namespace {

// A run whose console nobody reads any more (the reader of its standard output and error is
// gone before it starts) ends with the code it would have ended with, not by the broken pipe.
TEST(CraftedInputRun, AConsoleWhoseReaderIsGoneKeepsTheDocumentedCode)
{
#ifdef VELTRANE_EXECUTABLE
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray base
        = ReadAll(QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/models_base.xml"));
    const QString inputs[3]
        = { dir.filePath(QStringLiteral("source.xml")), dir.filePath(QStringLiteral("target.xml")),
            dir.filePath(QStringLiteral("base.xml")) };
    ASSERT_TRUE(
        WriteAll(inputs[0], QByteArray(base).replace("</Models>", "\xef\xbf\xbe</Models>")));
    ASSERT_TRUE(WriteAll(inputs[1], base));
    ASSERT_TRUE(WriteAll(inputs[2], base));
    const QString out = dir.filePath(QStringLiteral("merged.xml"));
    // The same run with a console, for the code it ends with.
    const ProgramRun seen
        = RunVeltrane(dir.filePath(QStringLiteral("settings")),
                      UnattendedMergeArguments(inputs[0], inputs[1], inputs[2], out));
    ASSERT_EQ(seen.exitCode, 2) << seen.output.toStdString();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("settings/config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir.filePath(QStringLiteral("settings/system")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELTRANE_SUMMARY_ANSWER"), QStringLiteral("cancel"));
    std::vector<QByteArray> envText;
    for (const QString &entry : env.toStringList())
        envText.push_back(entry.toLocal8Bit());
    std::vector<char *> envp;
    for (QByteArray &entry : envText)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<QByteArray> argText { QByteArray(VELTRANE_EXECUTABLE) };
    for (const QString &argument : UnattendedMergeArguments(inputs[0], inputs[1], inputs[2], out))
        argText.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : argText)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]); // the reader is gone
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    // The run must meet the broken pipe as a client's run would: with the default action.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(ends[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_FALSE(QFileInfo::exists(out));
#else
    GTEST_SKIP() << "the veltrane program is not built";
#endif
}

} // namespace
