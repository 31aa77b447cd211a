// The headless merge of whole corpus cases, as an unattended "veltrane ... -merge_changes" run
// does it in process: the three inputs loaded into their slots, compared and merged, counted,
// and the output written when nothing is left to resolve (with a conflict the run stops at the
// merge summary, which is answered without waiting). Measured on the largest program case and
// on the largest DataSources.xml case, each next to `git merge-file -p` on the same three files
// in the same run; the times and their ratio are printed.
//
// Whole processes too: "veltrane SOURCE TARGET ANCESTOR OUTPUT -merge_changes -hide_proj_info
// -no_msg", as a version-control client starts it on a machine without a display, next to
// "git merge-file -p" on the same three files, started the same way (posix_spawn of a small
// measuring process that forks the program and waits for it), in pairs run in turn: on the
// largest program case, the largest DataSources.xml case and the smallest case. Printed: the
// medians of the elapsed and processor times, the median of the pairs' ratios of elapsed time
// (steadier than the ratio of the medians on a machine whose load comes and goes) and the
// ratio of the processor times, the median peak resident memory of each, the bytes of peak
// above the program's base (the same program started with no input files) per byte of the
// ancestor, and the median page faults of each: those the process took (a trap each, dear on a
// virtual machine) and all pages the system counts as brought in, those mapped ahead on the
// program's request included. The fault counts do not move with the load of the machine. The
// base is shown beside the floor of any start: a program that loads QtCore and does nothing.
//
// The corpus files are exported after the newest version the merge accepts; the benchmark
// reads copies, in a temporary folder, whose version is lowered to that one (git merge-file gets
// the same copies).
//
//   bench_merge [--pairs N] [--veltrane EXECUTABLE] [--processes-only]
//
// --veltrane measures another build of the program (by default the one of this build folder).
#include "process_measure.h"
#include "side_loading.h"

#include "merge_app/engine_run.h"
#include "merge_app/merge_session.h"
#include "merge_app/shell_state.h"

#include "compare/comparison_store.h"
#include "merge/merge_store.h"
#include "model/store.h"
#include "output/output_state.h"

#include "foundation/app_control.h"
#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/settings_table.h"
#include "foundation/user_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#if defined(__linux__)
#include <linux/perf_event.h>
#endif
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr int Repeats = 5;

// The case of the pattern whose ancestor file is the largest.
QString largestCase(const QString &aPattern)
{
    const QDir cases(QStringLiteral(VELTRANE_CORPUS_DIR "/cases"));
    QString best;
    qint64 bestBytes = -1;
    for (const QString &name : cases.entryList({ aPattern }, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const qint64 bytes = QFileInfo(cases.filePath(name + QStringLiteral("/base.xml"))).size();
        if (bytes > bestBytes) {
            bestBytes = bytes;
            best = cases.filePath(name);
        }
    }
    return best;
}

struct MergeOutcome
{
    double milliseconds = 0;
    int exitCode = -1; // -1: the run went on to the merge screens
    int conflicts = 0;
    int changes = 0;
};

void resetAll()
{
    merge_app::mergeSession().reset();
    merge_app::ResetShell();
    model::ResetModel();
    merge::mergeState().reset();
    output::outputState().reset();
    compare::comparisonStore().reset();
    foundation::ResetSettingsTable();
    foundation::exitController().reset();
}

MergeOutcome headlessMerge(const QString &aSource, const QString &aTarget, const QString &aBase,
                           const QString &aOutput, bool aProgram)
{
    resetAll();
    QFile::remove(aOutput);
    merge_app::ShellState &s = merge_app::Shell();
    s.SourceBranchFile = aSource;
    s.TargetBranchFile = aTarget;
    s.BaseFile = aBase;
    s.MergedOutputFile = aOutput;
    s.MergePrograms = aProgram;
    s.MergeDataSources = !aProgram;
    foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = true;

    MergeOutcome outcome;
    foundation::exitController().setTerminateHook([&](int aCode) { outcome.exitCode = aCode; });
    merge_app::HeadlessMainWindowScreens screens;
    // A conflict stops an unattended run at the summary; the benchmark goes on to the screens.
    screens.summaryAnswer = merge_app::SummaryResult::ViewChanges;
    merge_app::EngineMergeRunner runner(screens);
    QElapsedTimer timer;
    timer.start();
    merge_app::StartDiffTool(screens, runner);
    outcome.milliseconds = double(timer.nsecsElapsed()) / 1e6;
    outcome.conflicts = merge::mergeState().Progress.TotalConflicts;
    outcome.changes = merge::mergeState().Progress.TotalChanges;
    return outcome;
}

double gitMergeFile(const QString &aSource, const QString &aTarget, const QString &aBase,
                    int &aExit)
{
    QElapsedTimer timer;
    timer.start();
    QProcess git;
    git.setProcessChannelMode(QProcess::SeparateChannels);
    git.start(QStringLiteral("git"),
              { QStringLiteral("merge-file"), QStringLiteral("-p"), aTarget, aBase, aSource });
    git.waitForFinished(120000);
    git.readAllStandardOutput();
    aExit = git.exitStatus() == QProcess::NormalExit ? git.exitCode() : -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> aValues)
{
    std::sort(aValues.begin(), aValues.end());
    return aValues[aValues.size() / 2];
}

void benchCase(const QString &aCase, bool aProgram, const QString &aFolder)
{
    if (aCase.isEmpty()) {
        std::printf("no such case in the corpus\n");
        return;
    }
    const QString work = QDir(aFolder).filePath(QFileInfo(aCase).fileName());
    QDir().mkpath(work);
    const QString source
        = side_loading::CopyWithSupportedVersion(aCase + QStringLiteral("/theirs.xml"), work);
    const QString target
        = side_loading::CopyWithSupportedVersion(aCase + QStringLiteral("/ours.xml"), work);
    const QString base
        = side_loading::CopyWithSupportedVersion(aCase + QStringLiteral("/base.xml"), work);
    const QString output = QDir(work).filePath(QStringLiteral("merged.xml"));

    std::vector<double> merges;
    std::vector<double> gits;
    MergeOutcome last;
    int gitExit = 0;
    for (int i = 0; i < Repeats; ++i) {
        last = headlessMerge(source, target, base, output, aProgram);
        merges.push_back(last.milliseconds);
        gits.push_back(gitMergeFile(source, target, base, gitExit));
    }
    const double merge = median(merges);
    const double git = median(gits);
    std::printf("%s (%lld bytes of ancestor)\n", qPrintable(QFileInfo(aCase).fileName()),
                qint64(QFileInfo(base).size()));
    std::printf("  headless merge   %9.2f ms  (median of %d; changes %d, conflicts %d, %s)\n",
                merge, Repeats, last.changes, last.conflicts,
                last.exitCode == 0        ? "written, exit 0"
                    : last.exitCode == -1 ? "stopped at the summary"
                                          : "not written");
    std::printf("  git merge-file   %9.2f ms  (median of %d; exit %d = conflict hunks)\n", git,
                Repeats, gitExit);
    std::printf("  ratio            %9.1f x\n", git > 0 ? merge / git : 0.0);
}

// ---- whole processes ----------------------------------------------------------------------

struct ProcessRun
{
    double seconds = 0;
    double cpuSeconds = 0; // user and system time
    long peakKiB = 0;
    long pagesIn = 0; // pages brought in, as the system counts them (minor and major faults)
    long traps = -1; // page faults taken, without the pages mapped ahead; -1: not counted
    int exitCode = -1; // -1: did not start or was killed
};

// The measuring process: forks the program with a counter of its page faults on it, from its
// exec on and its threads included, waits for it and prints "exit seconds cpu-seconds peak-KiB
// pages-in traps" (traps -1 where the system gives no counter).
int measureChild(char **aCommand)
{
    QElapsedTimer timer;
    timer.start();
    int release = -1;
    const pid_t pid = bench_process::startSilencedHeld(aCommand, release);
    if (pid < 0)
        return 1;
    int counter = -1;
#if defined(__linux__) && defined(SYS_perf_event_open)
    counter = bench_process::openCounterFromExec(pid, PERF_TYPE_SOFTWARE, PERF_COUNT_SW_PAGE_FAULTS,
                                                 false);
#endif
    close(release);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    long traps = -1;
    if (counter >= 0) {
        std::uint64_t value = 0;
        if (read(counter, &value, sizeof value) == ssize_t(sizeof value))
            traps = static_cast<long>(value);
        close(counter);
    }
    std::printf("%d %.6f %.6f %ld %ld %ld\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                double(timer.nsecsElapsed()) / 1e9, bench_process::cpuSeconds(usage),
                usage.ru_maxrss, usage.ru_minflt + usage.ru_majflt, traps);
    return 0;
}

ProcessRun runProcess(const QStringList &aCommand, const std::vector<std::string> &aEnvironment)
{
    std::vector<std::string> args
        = { QCoreApplication::applicationFilePath().toStdString(), "--measure" };
    for (const QString &a : aCommand)
        args.push_back(a.toStdString());
    ProcessRun result;
    const std::optional<std::string> report = bench_process::runAndRead(args, aEnvironment);
    if (!report)
        return result;
    if (std::sscanf(report->c_str(), "%d %lf %lf %ld %ld %ld", &result.exitCode, &result.seconds,
                    &result.cpuSeconds, &result.peakKiB, &result.pagesIn, &result.traps)
        != 6)
        return ProcessRun {};
    return result;
}

long median(std::vector<long> aValues)
{
    std::sort(aValues.begin(), aValues.end());
    return aValues[aValues.size() / 2];
}

struct ProcessCase
{
    QString name;
    QString source;
    QString target;
    QString base;
    QString output;
};

// The three inputs of a corpus case copied with their version lowered.
ProcessCase copyCase(const QString &aCase, const QString &aFolder)
{
    ProcessCase c;
    c.name = QFileInfo(aCase).fileName();
    const QString work = QDir(aFolder).filePath(QStringLiteral("process-") + c.name);
    QDir().mkpath(work);
    c.source = side_loading::CopyWithSupportedVersion(aCase + QStringLiteral("/theirs.xml"), work);
    c.target = side_loading::CopyWithSupportedVersion(aCase + QStringLiteral("/ours.xml"), work);
    c.base = side_loading::CopyWithSupportedVersion(aCase + QStringLiteral("/base.xml"), work);
    c.output = QDir(work).filePath(QStringLiteral("merged.xml"));
    return c;
}

QStringList veltraneCommand(const QString &aVeltrane, const ProcessCase &aCase)
{
    return { aVeltrane,
             aCase.source,
             aCase.target,
             aCase.base,
             aCase.output,
             QStringLiteral("-merge_changes"),
             QStringLiteral("-hide_proj_info"),
             QStringLiteral("-no_msg") };
}

QStringList gitCommand(const ProcessCase &aCase)
{
    return { QStringLiteral("git"),
             QStringLiteral("merge-file"),
             QStringLiteral("-p"),
             aCase.target,
             aCase.base,
             aCase.source };
}

struct ProcessFigures
{
    double seconds = 0;
    double cpuSeconds = 0;
    long peakKiB = 0;
    long pagesIn = 0;
    long traps = -1;
    int exitCode = -1;
    // The median of the pairs' ratios of elapsed time, first to second (set on the first).
    double pairRatio = 0;
};

// Runs the commands in turn, aPairs times (the first of each pair alternating), and gives the
// medians of each. The ratio of each pair is taken from runs next to each other, so a load on
// the machine that comes and goes changes it less than the ratio of the medians.
std::pair<ProcessFigures, ProcessFigures> runPairs(const QStringList &aFirst,
                                                   const QStringList &aSecond, int aPairs,
                                                   const std::vector<std::string> &aEnvironment,
                                                   const QString &aOutput)
{
    std::vector<double> seconds[2];
    std::vector<double> cpus[2];
    std::vector<double> ratios;
    std::vector<long> peaks[2];
    std::vector<long> pagesIn[2];
    std::vector<long> traps[2];
    int exitCodes[2] = { -1, -1 };
    const QStringList *commands[2] = { &aFirst, &aSecond };
    for (int i = 0; i < aPairs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const int which = (i % 2 == 0) ? k : 1 - k;
            if (!aOutput.isEmpty())
                QFile::remove(aOutput);
            const ProcessRun run = runProcess(*commands[which], aEnvironment);
            seconds[which].push_back(run.seconds);
            cpus[which].push_back(run.cpuSeconds);
            peaks[which].push_back(run.peakKiB);
            pagesIn[which].push_back(run.pagesIn);
            traps[which].push_back(run.traps);
            exitCodes[which] = run.exitCode;
        }
        if (seconds[1].back() > 0)
            ratios.push_back(seconds[0].back() / seconds[1].back());
    }
    ProcessFigures figures[2];
    for (int k = 0; k < 2; ++k) {
        figures[k].seconds = median(seconds[k]);
        figures[k].cpuSeconds = median(cpus[k]);
        figures[k].peakKiB = median(peaks[k]);
        figures[k].pagesIn = median(pagesIn[k]);
        figures[k].traps = median(traps[k]);
        figures[k].exitCode = exitCodes[k];
    }
    figures[0].pairRatio = ratios.empty() ? 0.0 : median(ratios);
    return { figures[0], figures[1] };
}

void benchProcesses(const QString &aVeltrane, const QString &aFolder, int aPairs)
{
    const QString settings = QDir(aFolder).filePath(QStringLiteral("process-settings"));
    QDir().mkpath(settings + QStringLiteral("/system"));
    QDir().mkpath(settings + QStringLiteral("/user"));
    {
        QFile ini(settings + QStringLiteral("/system/Corbisant 4.ini"));
        if (!ini.open(QIODevice::WriteOnly) || ini.write("[General]\n") < 0) {
            std::printf("cannot write the settings of the programs\n");
            return;
        }
    }
    const std::vector<std::string> env = bench_process::programEnvironment(settings, false);

    // The base of each program: veltrane with no input files (it says so and ends), git on
    // three empty files.
    const QString empty = QDir(aFolder).filePath(QStringLiteral("process-empty.txt"));
    {
        QFile f(empty);
        if (!f.open(QIODevice::WriteOnly))
            return;
    }
    const auto [veltraneBase, gitBase]
        = runPairs({ aVeltrane, QStringLiteral("-merge_changes"), QStringLiteral("-hide_proj_info"),
                     QStringLiteral("-no_msg") },
                   { QStringLiteral("git"), QStringLiteral("merge-file"), QStringLiteral("-p"),
                     empty, empty, empty },
                   aPairs, env, QString());
    // The floor of any start: a program that only loads QtCore and its libraries, next to
    // veltrane's base, so that what veltrane's own start adds to it shows.
    const auto [runtimeBase, veltraneAgain]
        = runPairs({ QStringLiteral(EMPTY_START_EXECUTABLE) },
                   { aVeltrane, QStringLiteral("-merge_changes"), QStringLiteral("-hide_proj_info"),
                     QStringLiteral("-no_msg") },
                   aPairs, env, QString());

    std::printf("\nwhole processes (medians of %d pairs run in turn; no display; settings in "
                "a temporary folder; cpu: user and system time; B/B: bytes of peak above the "
                "program's base per byte of ancestor; faults: pages brought in, and of them "
                "those taken one at a time)\n",
                aPairs);
    const auto line = [](const char *aName, const ProcessFigures &aFigures, double aAbove) {
        std::printf("  %-15s %8.1f ms  cpu %7.1f ms  peak %6.1f MiB", aName, aFigures.seconds * 1e3,
                    aFigures.cpuSeconds * 1e3, double(aFigures.peakKiB) / 1024.0);
        if (aAbove >= 0)
            std::printf("  %8.1f B/B", aAbove);
        std::printf("  faults %5ld", aFigures.pagesIn);
        if (aFigures.traps >= 0)
            std::printf(" (taken %5ld)", aFigures.traps);
        std::printf("  (exit %d)\n", aFigures.exitCode);
    };
    std::printf("base: veltrane without input files, git merge-file on three empty files; QtCore "
                "alone: a program that loads QtCore and does nothing, run in pairs with veltrane's "
                "base (second line)\n");
    line("veltrane", veltraneBase, -1);
    line("git merge-file", gitBase, -1);
    line("QtCore alone", runtimeBase, -1);
    line("veltrane", veltraneAgain, -1);

    const QDir cases(QStringLiteral(VELTRANE_CORPUS_DIR "/cases"));
    QString smallest;
    qint64 smallestBytes = -1;
    for (const QString &pattern : { QStringLiteral("*-Prg_*"), QStringLiteral("*-DataSources") }) {
        for (const QString &name :
             cases.entryList({ pattern }, QDir::Dirs | QDir::NoDotAndDotDot)) {
            const qint64 bytes
                = QFileInfo(cases.filePath(name + QStringLiteral("/base.xml"))).size();
            if (smallestBytes < 0 || bytes < smallestBytes) {
                smallestBytes = bytes;
                smallest = cases.filePath(name);
            }
        }
    }
    const std::pair<const char *, QString> chosen[] = {
        { "largest program", largestCase(QStringLiteral("*-Prg_*")) },
        { "largest DataSources.xml", largestCase(QStringLiteral("*-DataSources")) },
        { "smallest", smallest },
    };
    for (const auto &[label, path] : chosen) {
        if (path.isEmpty())
            continue;
        const ProcessCase c = copyCase(path, aFolder);
        const qint64 bytes = QFileInfo(c.base).size();
        const auto [veltrane, git]
            = runPairs(veltraneCommand(aVeltrane, c), gitCommand(c), aPairs, env, c.output);
        const auto above = [bytes](long aPeak, long aBase) {
            return bytes > 0 ? double(aPeak - aBase) * 1024.0 / double(bytes) : 0.0;
        };
        std::printf("%s: %s (%lld bytes of ancestor)\n", label, qPrintable(c.name), qint64(bytes));
        line("veltrane", veltrane, above(veltrane.peakKiB, veltraneBase.peakKiB));
        line("git merge-file", git, above(git.peakKiB, gitBase.peakKiB));
        // git merge-file gives the count of conflicts, at most 127; above that it failed (a
        // fatal error ends it with 128) and measured no merge.
        if (git.exitCode < 0 || git.exitCode >= 128) {
            std::printf("  git merge-file failed (exit %d): no ratio\n", git.exitCode);
            continue;
        }
        std::printf("  ratio veltrane / git: elapsed %.2fx (median of the pairs' ratios), cpu "
                    "%.2fx\n",
                    veltrane.pairRatio,
                    git.cpuSeconds > 0 ? veltrane.cpuSeconds / git.cpuSeconds : 0.0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // The measuring process of the whole-process runs: nothing else may run before it.
    if (argc > 2 && std::strcmp(argv[1], "--measure") == 0)
        return measureChild(argv + 2);
    QCoreApplication app(argc, argv);
    int pairs = 11;
    bool processesOnly = false;
    QString veltrane = QStringLiteral(VELTRANE_EXECUTABLE);
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--processes-only"))
            processesOnly = true;
        else if (args[i] == QStringLiteral("--pairs") && i + 1 < args.size())
            pairs = std::max(1, args[++i].toInt());
        else if (args[i] == QStringLiteral("--veltrane") && i + 1 < args.size())
            veltrane = args[++i];
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // The programs run in the temporary folder: git merge-file looks for a repository from the
    // folder it starts in and ends with an error where it finds a broken one (a worktree whose
    // repository is out of sight), which would measure its failure instead of a merge.
    QDir::setCurrent(dir.path());
    // Settings in the temporary folder, never the user's.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       dir.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                       dir.filePath(QStringLiteral("system")));
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService installed(messages);
    foundation::InitUserMessages();
    if (!QFileInfo(QStringLiteral(VELTRANE_CORPUS_DIR "/cases")).isDir()) {
        std::printf("no corpus at %s\n", VELTRANE_CORPUS_DIR);
        return 0;
    }
    if (!processesOnly) {
        benchCase(largestCase(QStringLiteral("*-Prg_*")), true, dir.path());
        benchCase(largestCase(QStringLiteral("*-DataSources")), false, dir.path());
        resetAll();
    }
    if (!QFileInfo(veltrane).isExecutable()) {
        std::printf("build the veltrane target first: %s\n", qPrintable(veltrane));
        return 1;
    }
    benchProcesses(veltrane, dir.path(), pairs);
    return 0;
}
