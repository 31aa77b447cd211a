// The compare program run as a version-control client runs it, with hostile command lines: the
// files named are the files compared, byte for byte of their names; a file that cannot be read,
// is no platform source or does not parse is refused with the file and the reason on the
// standard error; nothing makes a run wait for ever. A seeded fuzz of corpus files runs both
// programs' command lines (corbisant A B, veltrane S T A O -merge_changes): every run ends within
// its bound, with a code the README lists, and says why when it refuses.
//
// HOSTILE_RUN_FUZZ_SEED and HOSTILE_RUN_FUZZ_CASES (per program) run other and more cases.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts the built programs as child processes and judges them by exit code, standard error and
// time. Every start goes through runRaw, which prepares settings, environment and byte arguments,
// sends the output to files, waits up to a bound and returns a RawRun. The fixture's tests write
// scratch files and expect fixed codes; the fuzz test damages one of a corpus case's three files
// and accepts a set of codes for each program. The tests exist only when CORBISANT_EXECUTABLE is
// defined, and the merge runs need VELTRANE_EXECUTABLE as well.
extern char **environ;

namespace {

#ifdef CORBISANT_EXECUTABLE

// A bound no run of these small files comes near, even under the sanitizers.
constexpr int kRunBoundMs = 90000;

// The defaults describe a run that never started. A run killed at the bound keeps the exit code -1
// too, so only timedOut tells the two apart.
struct RawRun
{
    int exitCode = -1; // -2: ended by a signal
    bool timedOut = false;
    QString out;
    QString err;
};

// Runs the program with the arguments as bytes (a name that is not UTF-8 stays as it is), its
// settings in aSettings, without a display; killed when it passes the bound.
RawRun runRaw(const QByteArray &aProgram, const std::vector<QByteArray> &aArguments,
              const QString &aSettings)
{
    RawRun run;
    const QDir settings(aSettings);
    settings.mkpath(QStringLiteral("config"));
    settings.mkpath(QStringLiteral("system"));
    // Lies in the folder that XDG_CONFIG_HOME names below. It is written only when absent, so runs
    // sharing a settings folder keep what an earlier run stored.
    QFile installed(settings.filePath(QStringLiteral("config/Corbisant 4.ini")));
    if (!installed.exists() && installed.open(QIODevice::WriteOnly))
        installed.write("[General]\nSourceFolderFormShownAlready=1\n");
    // Closed before the child starts, so that the buffered text is in the file by the time the
    // child reads it.
    installed.close();

    std::vector<QByteArray> environment;
    // These are set anew below, so the inherited entries are dropped: with a name present twice,
    // which value the child sees would be open.
    const std::set<QByteArray> replaced
        = { "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "QT_QPA_PLATFORM", "VELTRANE_SUMMARY_ANSWER" };
    for (char **e = environ; *e; ++e) {
        // The name is what stands before the first equals sign: QT_QPA_PLATFORM=xcb is dropped,
        // PATH=/usr/bin is kept.
        const QByteArray entry(*e);
        if (!replaced.count(entry.left(entry.indexOf('='))))
            environment.push_back(entry);
    }
    environment.push_back("XDG_CONFIG_HOME="
                          + QFile::encodeName(settings.filePath(QStringLiteral("config"))));
    environment.push_back("XDG_CONFIG_DIRS="
                          + QFile::encodeName(settings.filePath(QStringLiteral("system"))));
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("VELTRANE_SUMMARY_ANSWER=cancel");
    // posix_spawn takes an array of char pointers closed by a null one. The pointers lead into the
    // buffers of environment, which must therefore stay unchanged until the child is started.
    std::vector<char *> envp;
    for (QByteArray &e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    // Copies, because argv needs writable pointers and the parameters are const. They have to live
    // until the spawn, as argv only points into them. The program's path goes in as argument 0.
    QByteArray program = aProgram;
    std::vector<QByteArray> arguments = aArguments;
    std::vector<char *> argv { program.data() };
    for (QByteArray &a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // Files rather than pipes: a child that writes a lot cannot block on a full pipe while this
    // side only polls. Each run empties and reuses the same two files, so runs with one settings
    // folder must not overlap.
    const QByteArray outFile = QFile::encodeName(settings.filePath(QStringLiteral("out.txt")));
    const QByteArray errFile = QFile::encodeName(settings.filePath(QStringLiteral("err.txt")));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is at its end from the start, so a program that reads it does not wait for a
    // user.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t child = -1;
    // Takes the program as a path; PATH is not searched. The result is an error number, and when
    // it is not 0 there is no child to wait for, so the run is returned with its defaults.
    const int spawned
        = posix_spawn(&child, program.constData(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    QElapsedTimer timer;
    timer.start();
    int status = 0;
    // Polls every 20 ms, since a plain waitpid would block without a bound. With WNOHANG it
    // returns 0 while the child is still running and the child's id once it has ended and status
    // is filled.
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        // The killed child is still waited for, so no zombie stays behind and the child itself no
        // longer writes when its output is read below.
        if (timer.elapsed() > kRunBoundMs) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            run.timedOut = true;
            break;
        }
        QThread::msleep(20);
    }
    // After a timeout the status would only tell of the SIGKILL sent above, so the code stays -1.
    // WEXITSTATUS has a meaning only when WIFEXITED holds; a crash such as SIGSEGV gives -2.
    if (!run.timedOut)
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    // A file that cannot be opened reads as empty. Bytes that are not UTF-8 turn into replacement
    // characters, so such a file name cannot be looked for unchanged in the texts.
    const auto read = [](const QByteArray &aFile) {
        QFile f(QFile::decodeName(aFile));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    run.out = read(outFile);
    run.err = read(errFile);
    return run;
}

RawRun runCorbisant(const std::vector<QByteArray> &aArguments, const QString &aSettings)
{
    return runRaw(QByteArrayLiteral(CORBISANT_EXECUTABLE), aArguments, aSettings);
}

// An unreadable file and an empty one give the same result, so a caller that needs the content
// checks it for being empty.
QByteArray readFile(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when every byte was written. The path is given in bytes so that names a QString cannot
// hold can be made too: the single byte \xe9 decodes to a replacement character, which encodes as
// \xef\xbf\xbd, so the name does not survive the round trip and the system call is used.
bool writeFile(const QByteArray &aPath, const QByteArray &aBytes)
{
    QFile f(QFile::decodeName(aPath));
    // A name that does not decode is written through the system call, by its bytes.
    if (QFile::encodeName(QFile::decodeName(aPath)) != aPath) {
        const int fd = ::open(aPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        const bool ok
            = ::write(fd, aBytes.constData(), std::size_t(aBytes.size())) == aBytes.size();
        ::close(fd);
        return ok;
    }
    return f.open(QIODevice::WriteOnly) && f.write(aBytes) == aBytes.size();
}

// A source the program reads: its version lowered to one it compares.
QByteArray readableVersion(const QByteArray &aBytes)
{
    // Every Version element written in this form gets the same value, whatever it had; text
    // without one keeps its version. Bytes that are not UTF-8 do not survive the way through
    // QString, so deliberate damage has to come after this call.
    QString text = QString::fromUtf8(aBytes);
    text.replace(QRegularExpression(QStringLiteral("<Version val=\"[^\"]*\"")),
                 QStringLiteral("<Version val=\"14081.00\""));
    return text.toUtf8();
}

const QString kModelsCase
    = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/amitbermagic_Ogen-d7318776-Models/");

class HostileCommandLine : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        models = readableVersion(readFile(kModelsCase + QStringLiteral("base.xml")));
        changed = readableVersion(readFile(kModelsCase + QStringLiteral("ours.xml")));
        if (models.isEmpty() || changed.isEmpty())
            GTEST_SKIP() << "the corpus is not here: " << kModelsCase.toStdString();
        // The tests tell which file was read by whether the run ends with 100 or 101, which works
        // only if the two contents differ.
        ASSERT_NE(models, changed);
        same = path("same.xml");
        ASSERT_TRUE(writeFile(same, models));
    }
    // Joined as bytes, because a name passed through QString could come out as a different one.
    QByteArray path(const QByteArray &aName) const
    {
        return QFile::encodeName(dir.path()) + '/' + aName;
    }
    // Not created here: runRaw makes it along with its subfolders. All runs of one test share it.
    QString settings() const { return dir.filePath(QStringLiteral("settings")); }

    QTemporaryDir dir;
    QByteArray models;
    QByteArray changed;
    // The path of same.xml, whose content is models; the two members above hold contents, not
    // paths.
    QByteArray same;
};

TEST_F(HostileCommandLine, TheFilesNamedAreTheFilesCompared)
{
    // Each row writes the named file equal to same.xml, and sometimes a file of a near name
    // (the name trimmed, or decoded with a replacement character) with other content, which
    // must not be the one compared.
    const struct
    {
        const char *what;
        QByteArray named;
        QByteArray decoy; // empty: none
    } rows[] = {
        { "a trailing blank", "trail.xml ", {} },
        { "a trailing blank beside the trimmed name", "trail.xml ", "trail.xml" },
        { "a leading blank beside the trimmed name", " lead.xml", "lead.xml" },
        { "a byte that is not UTF-8", "caf\xe9.xml", {} },
        { "a byte that is not UTF-8 beside its decoded name", "caf\xe9.xml",
          "caf\xef\xbf\xbd.xml" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(writeFile(path(row.named), models));
        if (!row.decoy.isEmpty())
            ASSERT_TRUE(writeFile(path(row.decoy), changed));
        // Equal: 100. The named file against the changed one, with cmp_result: 101.
        const RawRun equal = runCorbisant({ path(row.named), same }, settings());
        // Had the decoy been read in place of the named file, its content would differ from
        // same.xml and the code would not be 100.
        EXPECT_EQ(equal.exitCode, 100) << equal.err.toStdString() << equal.out.toStdString();
        ASSERT_TRUE(writeFile(path("changed.xml"), changed));
        // The same pair with the named file in second place, as each argument has to keep its
        // exact name.
        const RawRun differs = runCorbisant({ same, path(row.named), "-cmp_result" }, settings());
        EXPECT_EQ(differs.exitCode, 100) << differs.err.toStdString();
        const RawRun named
            = runCorbisant({ path(row.named), path("changed.xml"), "-cmp_result" }, settings());
        // The opposite check: the decoy has the content of changed.xml, so reading it would end in
        // 100 here. It also rules out a program that calls every pair equal.
        EXPECT_EQ(named.exitCode, 101) << named.err.toStdString();
        ::unlink(path(row.named).constData());
        if (!row.decoy.isEmpty())
            ::unlink(path(row.decoy).constData());
    }
    // A name that is not there is missing, not another file's: the missing name is told.
    ASSERT_TRUE(writeFile(path("gone.xml"), models));
    // Only the name without the blank exists, so a program that trimmed its arguments would find a
    // file equal to same.xml instead of ending with 11.
    const RawRun missing = runCorbisant({ path("gone.xml "), same }, settings());
    EXPECT_EQ(missing.exitCode, 11);
    // The blank at the end belongs to the text looked for, so a message with the trimmed name does
    // not pass.
    EXPECT_TRUE(missing.err.contains(QStringLiteral("gone.xml "))) << missing.err.toStdString();
}

TEST_F(HostileCommandLine, AFileThatCannotBeReadIsRefusedWithWhy)
{
    const struct
    {
        const char *what;
        // Puts the object at the given path and returns whether that worked.
        std::function<bool(const QByteArray &)> make;
    } rows[] = {
        { "a folder",
          [](const QByteArray &aPath) { return ::mkdir(aPath.constData(), 0700) == 0; } },
        { "a pipe",
          [](const QByteArray &aPath) { return ::mkfifo(aPath.constData(), 0600) == 0; } },
        { "a link to /dev/zero",
          [](const QByteArray &aPath) { return ::symlink("/dev/zero", aPath.constData()) == 0; } },
    };
    // Opening a pipe for reading blocks while nobody writes to it, and /dev/zero never comes to an
    // end. A program that read before looking at the kind of file would therefore hang, which the
    // check of timedOut reports. Each kind is tried in both places of the command line.
    for (const auto &row : rows) {
        for (const bool first : { true, false }) {
            SCOPED_TRACE(std::string(row.what) + (first ? " first" : " second"));
            // One name serves all runs, so it must be free again after each: rmdir removes the
            // folder, unlink removes the pipe or the link itself, and whichever call does not fit
            // simply fails.
            const QByteArray place = path("place.xml");
            ASSERT_TRUE(row.make(place));
            const RawRun run = first ? runCorbisant({ place, same }, settings())
                                     : runCorbisant({ same, place }, settings());
            ::rmdir(place.constData());
            ::unlink(place.constData());
            EXPECT_FALSE(run.timedOut);
            EXPECT_EQ(run.exitCode, 12);
            EXPECT_TRUE(run.err.contains(QStringLiteral("These files cannot be read:"))
                        && run.err.contains(QStringLiteral("place.xml - It is not a regular file")))
                << run.err.toStdString();
            EXPECT_FALSE(run.err.contains(QStringLiteral("File size = 0 KB")));
        }
    }
}

TEST_F(HostileCommandLine, EveryRefusalNamesTheFileAndWhyOnStandardError)
{
    const QString text = QString::fromUtf8(models);
    // The byte order mark FF FE, then the text as UTF-16 units of two bytes each in the machine's
    // own order, which agrees with the mark on a little-endian machine.
    QByteArray utf16("\xff\xfe");
    utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    ASSERT_TRUE(writeFile(path("notes.txt"),
                          "Not a platform source at all, but long enough to be looked at.\n"));
    ASSERT_TRUE(writeFile(path("wide.xml"), utf16));
    // Not well-formed: Task is closed by the end tag of Programs, and Application is never closed.
    // The header carries the same version as the readable files, so the version is not what sets
    // this file apart.
    ASSERT_TRUE(writeFile(path("Prg_5.xml"),
                          "<?xml version=\"1.0\"?>\n<Application><Header>"
                          "<Version val=\"14081.00\"/></Header><Programs"
                          "Repository><Programs><Task></Programs>"));
    const QByteArray program = readableVersion(
        readFile(QStringLiteral(VELTRANE_CORPUS_DIR "/cases/douglasmagic_TestGit-fe4fd747-"
                                                    "Prg_1048578/base.xml")));
    ASSERT_FALSE(program.isEmpty());
    // The well-formed partner of Prg_5.xml, so that a refusal of the pair is owed to Prg_5.xml
    // alone; against same.xml it makes a pair of two kinds.
    ASSERT_TRUE(writeFile(path("Prg_6.xml"), program));
    const struct
    {
        const char *what;
        std::vector<QByteArray> arguments;
        int code;
        const char *file; // named on the standard error
        // An empty text is found in any output, so the row of two kinds rests on the code 21 and
        // on "xml" being found.
        const char *why; // and this with it
    } rows[] = {
        { "not a platform source",
          { path("notes.txt"), same },
          13,
          "notes.txt",
          "XML structure invalid" },
        { "not a platform source, no messages",
          { same, path("notes.txt"), "-no_msg" },
          13,
          "notes.txt",
          "XML structure invalid" },
        { "UTF-16", { path("wide.xml"), same }, 13, "wide.xml", "UTF-16" },
        { "UTF-16, no messages", { path("wide.xml"), same, "-no_msg" }, 13, "wide.xml", "UTF-16" },
        { "a program file that is not well-formed",
          { path("Prg_5.xml"), path("Prg_6.xml") },
          21,
          "Prg_5.xml",
          "XML structure invalid" },
        { "two kinds", { same, path("Prg_6.xml") }, 21, "xml", "" },
        { "missing", { path("nowhere.xml"), same }, 11, "nowhere.xml", "missing" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // The rows with -no_msg expect the same code and words as their twins without it: the
        // switch does not silence the standard error.
        const RawRun run = runCorbisant(row.arguments, settings());
        EXPECT_EQ(run.exitCode, row.code) << run.err.toStdString() << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(row.file))
                    && run.err.contains(QLatin1String(row.why)))
            << run.err.toStdString();
    }
}

#ifdef VELTRANE_EXECUTABLE
TEST_F(HostileCommandLine, TheMergeProgramSaysWhyItHandsInputsOverWithoutMessages)
{
    // Inputs of two kinds, no external tool set up: nothing is merged (102), and with -no_msg
    // the standard error is where the client learns why, file by file.
    const QByteArray program = readableVersion(
        readFile(QStringLiteral(VELTRANE_CORPUS_DIR "/cases/douglasmagic_TestGit-fe4fd747-"
                                                    "Prg_1048578/base.xml")));
    ASSERT_FALSE(program.isEmpty());
    ASSERT_TRUE(writeFile(path("Prg_6.xml"), program));
    // The first and third inputs are the Models file and the second is a program file; the fourth
    // path is where the result would go.
    const RawRun run = runRaw(QByteArrayLiteral(VELTRANE_EXECUTABLE),
                              { same, path("Prg_6.xml"), same, path("merged.xml"), "-merge_changes",
                                "-hide_proj_info", "-no_msg" },
                              settings());
    EXPECT_EQ(run.exitCode, 102) << run.err.toStdString() << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Cannot merge some Magic or any non-Magic files."))
                && run.err.contains(QStringLiteral("same.xml"))
                && run.err.contains(QStringLiteral("Prg_6.xml")))
        << run.err.toStdString();
    // The test never creates merged.xml itself, so if it exists the program wrote a result despite
    // merging nothing.
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(path("merged.xml"))));
}
#endif

// ---- the seeded fuzz of both command lines ----------------------------------------------------

quint64 fuzzSeed()
{
    bool ok = false;
    // ok stays false when the variable is unset or no number, and the fixed seed is used, so plain
    // runs repeat the same cases. A seed of 0 is accepted.
    const quint64 seed = qEnvironmentVariable("HOSTILE_RUN_FUZZ_SEED").toULongLong(&ok);
    return ok ? seed : 20261216;
}

int fuzzCases()
{
    bool ok = false;
    const int cases = qEnvironmentVariable("HOSTILE_RUN_FUZZ_CASES").toInt(&ok);
    // Unlike the seed, 0 and negative numbers fall back to 6 here, so the loop runs at least once.
    return ok && cases > 0 ? cases : 6;
}

// The corpus's three-way cases small enough for many runs under the sanitizers.
QStringList smallCases()
{
    QStringList cases;
    QDirIterator it(QStringLiteral(VELTRANE_CORPUS_DIR "/cases"),
                    QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        // The limit is 65536 bytes and is measured on base.xml alone; the other two versions may
        // be larger.
        if (QFileInfo(dir + QStringLiteral("/base.xml")).size() < 64 * 1024)
            cases.append(dir);
    }
    // QDirIterator promises no order. Without sorting, one seed could pick different folders on
    // different machines.
    cases.sort();
    return cases;
}

// One damage of the bytes, told in aWhat so that a failure can be replayed.
QByteArray damaged(QByteArray aBytes, QRandomGenerator &aRandom, QString &aWhat)
{
    // An empty input has no position to damage. It is returned before any number is drawn, and
    // aWhat keeps its text.
    if (aBytes.isEmpty())
        return aBytes;
    const qsizetype at = qsizetype(aRandom.bounded(quint32(aBytes.size())));
    // Between 1 and 64 bytes, but never past the end: with 100 bytes and a position of 90, at most
    // 10.
    const qsizetype length = qMin(aBytes.size() - at, qsizetype(1 + aRandom.bounded(64)));
    // The zero byte needs its length spelled out, because a QByteArray made from a plain literal
    // ends at the first zero.
    static const QByteArray inserts[] = {
        "<", "&", "</Application>", "<Task>", "\xc3", QByteArray("\0", 1), "]]>", "<!DOCTYPE x ["
    };
    switch (aRandom.bounded(5)) {
    case 0:
        aWhat = QStringLiteral("cut at %1").arg(at);
        // The position can be 0, which leaves an empty file.
        aBytes.truncate(at);
        break;
    case 1:
        aWhat = QStringLiteral("byte at %1 set").arg(at);
        // The value drawn may happen to be the old one, in which case the file stays as it was.
        aBytes[at] = char(aRandom.bounded(256));
        break;
    case 2: {
        const QByteArray &piece = inserts[aRandom.bounded(int(std::size(inserts)))];
        // Told in hex, so that bytes which do not print stay readable in the trace: "<" appears as
        // 3c, the zero byte as 00.
        aWhat = QStringLiteral("%1 inserted at %2").arg(QString::fromLatin1(piece.toHex())).arg(at);
        aBytes.insert(at, piece);
        break;
    }
    case 3:
        aWhat = QStringLiteral("%1 bytes removed at %2").arg(length).arg(at);
        aBytes.remove(at, length);
        break;
    default:
        aWhat = QStringLiteral("%1 bytes doubled at %2").arg(length).arg(at);
        // mid copies the piece before the insertion shifts the bytes: "abcd" with position 1 and
        // length 2 becomes "abcbcd".
        aBytes.insert(at, aBytes.mid(at, length));
        break;
    }
    return aBytes;
}

// What the README lists for each program's end.
const std::set<int> kCorbisantCodes = { 0, 11, 12, 13, 21, 100, 101 };
// Neither set holds -1 or -2, so a program that could not start, was killed at the bound or ended
// by a signal fails the check of its code too.
const std::set<int> kVeltraneCodes = { 0, 1, 2, 3, 11, 12, 13, 102 };

TEST(HostileRunFuzz, BothCommandLinesEndListedAndSayWhyTheyRefuse)
{
    const QStringList cases = smallCases();
    if (cases.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    // One generator serves all cases, so each case depends on the draws before it. To replay case
    // 4, use the same seed and corpus with at least 5 cases.
    QRandomGenerator random(fuzzSeed());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString settings = dir.filePath(QStringLiteral("settings"));
    for (int n = 0; n < fuzzCases(); ++n) {
        const QString folder = cases.at(qsizetype(random.bounded(quint32(cases.size()))));
        QByteArray inputs[3];
        const char *names[] = { "ours.xml", "theirs.xml", "base.xml" };
        for (int i = 0; i < 3; ++i)
            inputs[i]
                = readableVersion(readFile(folder + QLatin1Char('/') + QLatin1String(names[i])));
        const int victim = int(random.bounded(3));
        QString what;
        // Comes after the version was replaced, because that step goes through UTF-8 text and
        // would change a stray byte such as \xc3.
        inputs[victim] = damaged(inputs[victim], random, what);
        SCOPED_TRACE(
            (QStringLiteral("seed %1, case %2: %3 of %4: %5")
                 .arg(fuzzSeed())
                 .arg(n)
                 .arg(QString::fromLatin1(names[victim]), QFileInfo(folder).fileName(), what))
                .toStdString());
        // The files keep the stem of their kind, which the programs tell kinds by.
        const QString stem = QFileInfo(folder).fileName().section(QLatin1Char('-'), -1);
        // The three inputs share one file name, so each gets a folder of its own: a case folder
        // ending in -Models gives 0/Models.xml, 1/Models.xml and 2/Models.xml.
        QByteArray files[3];
        for (int i = 0; i < 3; ++i) {
            QDir(dir.path()).mkpath(QString::number(i));
            files[i]
                = QFile::encodeName(dir.filePath(QStringLiteral("%1/%2.xml").arg(i).arg(stem)));
            ASSERT_TRUE(writeFile(files[i], inputs[i]));
        }
        // The damaged file always comes first and is paired with the next one, going round: base,
        // number 2, is compared with ours, number 0.
        const RawRun compared = runCorbisant({ files[victim], files[(victim + 1) % 3] }, settings);
        EXPECT_FALSE(compared.timedOut) << "corbisant did not end";
        EXPECT_TRUE(kCorbisantCodes.count(compared.exitCode))
            << "corbisant ended with " << compared.exitCode << "\n"
            << compared.err.toStdString();
        // 0, 100 and 101 are not refusals; any other code has to come with the file's name. Both
        // files have the same stem, so this does not tell which of them was named.
        if (compared.exitCode != 0 && compared.exitCode != 100 && compared.exitCode != 101)
            EXPECT_TRUE(compared.err.contains(stem))
                << "corbisant refused without naming the file: " << compared.err.toStdString();
#ifdef VELTRANE_EXECUTABLE
        const QByteArray output = QFile::encodeName(dir.filePath(QStringLiteral("merged.xml")));
        // Takes away the result of the case before, so that each merge starts without an output
        // file.
        QFile::remove(QFile::decodeName(output));
        // The inputs go in as theirs, ours, base, so over the cases the damage can fall on any of
        // the three places.
        const RawRun merged = runRaw(QByteArrayLiteral(VELTRANE_EXECUTABLE),
                                     { files[1], files[0], files[2], output, "-merge_changes",
                                       "-hide_proj_info", "-no_msg" },
                                     settings);
        EXPECT_FALSE(merged.timedOut) << "veltrane did not end";
        EXPECT_TRUE(kVeltraneCodes.count(merged.exitCode))
            << "veltrane ended with " << merged.exitCode << "\n"
            << merged.err.toStdString();
        // Words on either stream will do, but blanks and line ends alone do not count.
        if (merged.exitCode != 0)
            EXPECT_FALSE((merged.err + merged.out).trimmed().isEmpty())
                << "veltrane refused without a word";
#endif
    }
}

#endif

} // namespace
