// The compare program's two-file command line, `corbisant A B -cmp_result` without a display,
// as a whole process, against what it may cost: an empty program linked to the same shared
// libraries (the runtime's own start) plus `git diff --no-index --stat` on the same two files.
//
// Pairs: the largest DataSources.xml case of the corpus (ours against theirs), and a program
// file of about 160 KB from the largest corpus project against a copy with one remark edited.
// Both are copied with their version lowered to one the compare program reads; the edit is made
// in the bytes, so that git sees one changed line.
//
// The three commands run in turn, their order rotating from round to round, so that a load on
// the machine that comes and goes touches each alike. Each is started by a measuring process of
// its own (this executable with --measure), so that its peak is its own. The figures are the
// medians; "cpu" is user and system time, steadier on a shared machine than elapsed time. The
// ratio is corbisant / (empty start + git): at most 1 meets the goal.
//
//   bench_compare_files [--rounds N] [--corbisant PATH] [--empty-start PATH]
#include "process_measure.h"
#include "side_loading.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Run
{
    double seconds = 0;
    double cpuSeconds = 0;
    long peakKiB = 0;
    int exitCode = -1;
};

Run runMeasured(const std::string &aSelf, const QStringList &aCommand,
                const std::vector<std::string> &aEnvironment)
{
    std::vector<std::string> command { aSelf, "--measure" };
    for (const QString &word : aCommand)
        command.push_back(word.toStdString());
    Run run;
    const auto report = bench_process::runAndRead(command, aEnvironment);
    if (!report
        || std::sscanf(report->c_str(), "%d %lf %lf %ld", &run.exitCode, &run.seconds,
                       &run.cpuSeconds, &run.peakKiB)
            != 4)
        run.exitCode = -1;
    return run;
}

double median(std::vector<double> aValues)
{
    if (aValues.empty())
        return 0;
    std::sort(aValues.begin(), aValues.end());
    const std::size_t n = aValues.size();
    return n % 2 ? aValues[n / 2] : (aValues[n / 2 - 1] + aValues[n / 2]) / 2;
}

struct Figures
{
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
    int exitCode = -1;
};

// Runs the commands aRounds times each, in an order that rotates from round to round.
template<std::size_t N>
std::array<Figures, N> runRounds(const std::string &aSelf,
                                 const std::array<QStringList, N> &aCommands, int aRounds,
                                 const std::vector<std::string> &aEnvironment)
{
    std::array<std::vector<double>, N> seconds, cpus, peaks;
    std::array<Figures, N> figures;
    for (int round = 0; round < aRounds; ++round) {
        for (std::size_t k = 0; k < N; ++k) {
            const std::size_t which = (k + std::size_t(round)) % N;
            const Run run = runMeasured(aSelf, aCommands[which], aEnvironment);
            seconds[which].push_back(run.seconds);
            cpus[which].push_back(run.cpuSeconds);
            peaks[which].push_back(double(run.peakKiB) / 1024.0);
            figures[which].exitCode = run.exitCode;
        }
    }
    for (std::size_t k = 0; k < N; ++k) {
        figures[k].seconds = median(seconds[k]);
        figures[k].cpuSeconds = median(cpus[k]);
        figures[k].peakMiB = median(peaks[k]);
    }
    return figures;
}

// A copy of the program file with its version lowered and the text of its first remark
// changed in place, so that one line differs. Empty when the file cannot be used.
QString editedProgramCopy(const QString &aOriginal, const QString &aFolder)
{
    const QString copy = side_loading::CopyWithSupportedVersion(aOriginal, aFolder);
    QFile file(copy);
    if (copy.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype remark = bytes.indexOf("<Remark");
    const qsizetype text = remark < 0 ? -1 : bytes.indexOf("<Text val=\"", remark);
    if (text < 0)
        return {};
    bytes.insert(text + qsizetype(std::strlen("<Text val=\"")), "edited for the benchmark ");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return {};
    return copy;
}

struct Pair
{
    const char *label;
    QString left;
    QString right;
};

} // namespace

int main(int argc, char *argv[])
{
    // The measuring process: nothing else may run before it.
    if (argc > 2 && std::strcmp(argv[1], "--measure") == 0)
        return bench_process::measureChild(argv + 2);
    QCoreApplication app(argc, argv);
    int rounds = 15;
    QString corbisant = QStringLiteral(CORBISANT_EXECUTABLE);
    QString emptyStart = QStringLiteral(EMPTY_START_EXECUTABLE);
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QStringLiteral("--corbisant") && i + 1 < args.size())
            corbisant = args[++i];
        else if (args[i] == QStringLiteral("--empty-start") && i + 1 < args.size())
            emptyStart = args[++i];
    }
    for (const QString &program : { corbisant, emptyStart }) {
        if (!QFileInfo(program).isExecutable()) {
            std::printf("build it first: %s\n", qPrintable(program));
            return 1;
        }
    }
    const QString project
        = QStringLiteral(VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618/Source");
    const QString dataSources = QStringLiteral(
        VELTRANE_CORPUS_DIR "/cases/SupriyaPitke_TestBranching-face3fd1-DataSources");
    if (!QFileInfo(project).isDir() || !QFileInfo(dataSources).isDir()) {
        std::printf("no corpus at %s\n", VELTRANE_CORPUS_DIR);
        return 0;
    }

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // git is run outside any repository, so that it reads no repository settings.
    QDir::setCurrent(dir.path());
    const QString settings = dir.filePath(QStringLiteral("settings"));
    QDir().mkpath(settings + QStringLiteral("/system"));
    QDir().mkpath(settings + QStringLiteral("/user"));
    {
        QFile ini(settings + QStringLiteral("/system/Corbisant 4.ini"));
        if (!ini.open(QIODevice::WriteOnly) || ini.write("[General]\n") < 0) {
            std::printf("cannot write the settings of the program\n");
            return 1;
        }
    }
    const std::vector<std::string> env = bench_process::programEnvironment(settings, true);
    const std::string self
        = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString();

    QDir(dir.path()).mkpath(QStringLiteral("left"));
    QDir(dir.path()).mkpath(QStringLiteral("right"));
    const QString left = dir.filePath(QStringLiteral("left"));
    const QString right = dir.filePath(QStringLiteral("right"));
    const Pair pairs[] = {
        { "program",
          side_loading::CopyWithSupportedVersion(project + QStringLiteral("/Prg_126.xml"), left),
          editedProgramCopy(project + QStringLiteral("/Prg_126.xml"), right) },
        { "DataSources.xml",
          side_loading::CopyWithSupportedVersion(dataSources + QStringLiteral("/ours.xml"), left),
          side_loading::CopyWithSupportedVersion(dataSources + QStringLiteral("/theirs.xml"),
                                                 right) },
    };

    std::printf("medians of %d rounds; whole processes, no display; cpu = user and system time\n",
                rounds);
    std::printf("%-16s %8s %-22s %9s %9s %9s %5s\n", "pair", "KB", "command", "wall ms", "cpu ms",
                "peak MiB", "exit");
    for (const Pair &pair : pairs) {
        if (pair.left.isEmpty() || pair.right.isEmpty()) {
            std::printf("%s: cannot copy the files\n", pair.label);
            continue;
        }
        const std::array<QStringList, 3> commands = {
            QStringList { emptyStart },
            QStringList { QStringLiteral("git"), QStringLiteral("diff"),
                          QStringLiteral("--no-index"), QStringLiteral("--stat"), pair.left,
                          pair.right },
            QStringList { corbisant, pair.left, pair.right, QStringLiteral("-cmp_result") },
        };
        const char *names[] = { "empty start", "git diff --stat", "corbisant -cmp_result" };
        const std::array<Figures, 3> figures = runRounds(self, commands, rounds, env);
        const double kb = double(QFileInfo(pair.left).size()) / 1024.0;
        for (std::size_t k = 0; k < figures.size(); ++k)
            std::printf("%-16s %8.0f %-22s %9.2f %9.2f %9.1f %5d\n", pair.label, kb, names[k],
                        figures[k].seconds * 1e3, figures[k].cpuSeconds * 1e3, figures[k].peakMiB,
                        figures[k].exitCode);
        const double anchorCpu = figures[0].cpuSeconds + figures[1].cpuSeconds;
        const double anchorWall = figures[0].seconds + figures[1].seconds;
        std::printf("%-16s ratio corbisant / (empty start + git): cpu %.2fx, wall %.2fx\n",
                    pair.label, anchorCpu > 0 ? figures[2].cpuSeconds / anchorCpu : 0.0,
                    anchorWall > 0 ? figures[2].seconds / anchorWall : 0.0);
        std::fflush(stdout);
    }
    return 0;
}
