// The line diff against `git diff --no-index --minimal` on the same generated files, measured
// in one run: the engine in this process (documents already in memory) and git as a whole
// process; with --process also the engine as a whole process reading the two files (this
// program started again with --diff-files), with its ratio to git and the processor time of
// its two steps, reading the files into strings and the diff. Each time is the median of several
// runs, engine and git runs interleaved so that a busy machine slows both alike; both the elapsed
// time and the processor time (of this thread, of the child process) are shown, the latter being
// steadier on a shared machine. The edit counts of the engine and of git are compared too.
//
//   bench_diff [--repeat N] [--max-lines N] [--process] [--shape PART-OF-NAME]
//   bench_diff --diff-files A B      (reads A and B, diffs them, prints the edit count)
#include "foundation/diff_engine.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <new>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

std::atomic<std::size_t> liveBytes { 0 };
std::atomic<std::size_t> peakBytes { 0 };

void noteAlloc(void *p)
{
    if (!p)
        return;
    const std::size_t now = liveBytes += malloc_usable_size(p);
    std::size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) { }
}

} // namespace

void *operator new(std::size_t size)
{
    void *p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    noteAlloc(p);
    return p;
}
void operator delete(void *p) noexcept
{
    if (p)
        liveBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double threadCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Lines shaped like logic-line keys; about one in twenty is replaced, deleted or inserted.
void changedFivePercent(int lines, QStringList &a, QStringList &b)
{
    std::mt19937 rng { unsigned(lines) };
    std::uniform_int_distribution<int> pct(0, 99);
    for (int i = 0; i < lines; ++i) {
        const QString line = QStringLiteral("Update Field %1 with Exp %2").arg(i).arg(i % 97);
        a << line;
        const int roll = pct(rng);
        if (roll < 2)
            b << line + QStringLiteral(" changed");
        else if (roll < 3)
            continue;
        else if (roll < 5)
            b << line << QStringLiteral("Inserted %1").arg(i);
        else
            b << line;
    }
}

// As above, but every line, changed ones included, comes from a small vocabulary (XML tags
// repeated through a file), so no changed line is unique to its side.
void changedFivePercentRepeated(int lines, QStringList &a, QStringList &b)
{
    std::mt19937 rng(unsigned(lines) * 7u + 1u);
    std::uniform_int_distribution<int> pct(0, 99);
    std::uniform_int_distribution<int> word(0, 199);
    for (int i = 0; i < lines; ++i) {
        const QString line = QStringLiteral("<Tag%1 val=\"x\"/>").arg(word(rng));
        a << line;
        const int roll = pct(rng);
        if (roll < 2)
            b << QStringLiteral("<Tag%1 val=\"x\"/>").arg(word(rng));
        else if (roll < 3)
            continue;
        else if (roll < 5)
            b << line << QStringLiteral("<Tag%1 val=\"x\"/>").arg(word(rng));
        else
            b << line;
    }
}

// Every line the same closing tag, but the second line of document 2, so that the common
// prefix is one line long.
void equalButOne(int lines, QStringList &a, QStringList &b)
{
    for (int i = 0; i < lines; ++i) {
        a << QStringLiteral("      </Operation>");
        b << (i == 1 ? QStringLiteral("      <Operation id=\"1\"/>") : a.back());
    }
}

void nothingInCommon(int lines, QStringList &a, QStringList &b)
{
    for (int i = 0; i < lines; ++i) {
        a << QStringLiteral("Left line %1").arg(i);
        b << QStringLiteral("Right line %1").arg(i);
    }
}

void identical(int lines, QStringList &a, QStringList &b)
{
    QStringList ignored;
    changedFivePercent(lines, a, ignored);
    b = a;
    b.detach();
    for (QString &line : b)
        line = QString(line.constData(), line.size()); // no shared text between the documents
}

bool writeLines(const QString &path, const QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray data;
    for (const QString &line : lines) {
        data += line.toUtf8();
        data += '\n';
    }
    return file.write(data) == data.size();
}

QStringList readLines(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

int editCount(const foundation::TDiffLineList &lines)
{
    int edits = 0;
    for (const auto &line : lines)
        edits += line->Mode() != foundation::dmBothDocuments;
    return edits;
}

// Runs argv to completion with its standard output sent to outPath; returns its exit code and
// sets the processor time it took.
int runProcess(const std::vector<std::string> &args, const char *outPath, double &cpuMs)
{
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    auto ms = [](const timeval &tv) { return double(tv.tv_sec) * 1e3 + double(tv.tv_usec) / 1e3; };
    cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Changed lines in a unified diff: '+' and '-' lines after the first hunk header.
int gitEditCount(const QString &outPath)
{
    QFile file(outPath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    int edits = 0;
    bool inHunks = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.startsWith("@@"))
            inHunks = true;
        else if (inHunks && (line.startsWith('+') || line.startsWith('-')))
            ++edits;
    }
    return edits;
}

// Prints the edit count and the processor time of reading the files and of the diff.
int diffFiles(const char *path1, const char *path2)
{
    const double readStart = threadCpuMs();
    const QStringList a = readLines(path1);
    const QStringList b = readLines(path2);
    const double diffStart = threadCpuMs();
    foundation::TDiffEngine engine;
    foundation::TDiffLineList lines;
    engine.Diff(&a, &b, lines);
    const double diffEnd = threadCpuMs();
    std::printf("%d %.3f %.3f\n", editCount(lines), diffStart - readStart, diffEnd - diffStart);
    return 0;
}

// The reading and diff times that a --diff-files run printed; false when it printed none.
bool processPhases(const QString &outPath, double &readMs, double &diffMs)
{
    QFile file(outPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    int edits = 0;
    return std::sscanf(file.readAll().constData(), "%d %lf %lf", &edits, &readMs, &diffMs) == 3;
}

struct Shape
{
    const char *name;
    std::function<void(int, QStringList &, QStringList &)> make;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--diff-files") == 0)
        return diffFiles(argv[2], argv[3]);

    int repeat = 7;
    int maxLines = 100000;
    bool asProcess = false;
    const char *onlyShape = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--max-lines") == 0 && i + 1 < argc)
            maxLines = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--process") == 0)
            asProcess = true;
        else if (std::strcmp(argv[i], "--shape") == 0 && i + 1 < argc)
            onlyShape = argv[++i];
    }

    // The engine's own process is started again after the working folder has changed, so it is
    // found by its absolute path.
    char selfPath[4096] = {};
    const ssize_t selfLength = readlink("/proc/self/exe", selfPath, sizeof selfPath - 1);
    const std::string self
        = selfLength > 0 ? std::string(selfPath, std::size_t(selfLength)) : argv[0];

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const std::string file1 = dir.filePath(QStringLiteral("doc1.txt")).toStdString();
    const std::string file2 = dir.filePath(QStringLiteral("doc2.txt")).toStdString();
    const QString gitOut = dir.filePath(QStringLiteral("git.out"));
    const QString selfOut = dir.filePath(QStringLiteral("self.out"));
    // Outside any repository, so that git reads no repository settings.
    QDir::setCurrent(dir.path());

    const Shape shapes[] = {
        { "5% changed", changedFivePercent },
        { "all equal but one", equalButOne },
        { "no line in common", nothingInCommon },
        { "identical", identical },
        { "5% changed, repeated lines", changedFivePercentRepeated },
    };
    const int sizes[] = { 1000, 5000, 20000, 100000 };

    std::printf(
        "median of %d runs; ms; wall = elapsed, cpu = processor time; ratio = engine / git\n",
        repeat);
    std::printf("%-27s %7s %9s %9s %9s %9s %7s %7s", "shape", "lines", "eng-wall", "eng-cpu",
                "git-wall", "git-cpu", "r-wall", "r-cpu");
    if (asProcess)
        std::printf(" %9s %9s %7s %7s %7s", "engp-wall", "engp-cpu", "rp-cpu", "p-read", "p-diff");
    std::printf(" %7s %s\n", "peak-MB", "edits engine/git");
    {
        // What git takes for nothing but starting: two one-line files.
        writeLines(QString::fromStdString(file1), { QStringLiteral("a") });
        writeLines(QString::fromStdString(file2), { QStringLiteral("b") });
        std::vector<double> wall, cpu;
        for (int r = 0; r < repeat; ++r) {
            double ms = 0;
            const auto start = Clock::now();
            runProcess({ "git", "diff", "--no-index", "--minimal", "--", file1, file2 },
                       gitOut.toLocal8Bit().constData(), ms);
            wall.push_back(msSince(start));
            cpu.push_back(ms);
        }
        std::printf("%-27s %7d %9s %9s %9.2f %9.2f\n", "git start (one-line files)", 1, "", "",
                    median(wall), median(cpu));
    }
    for (const Shape &shape : shapes) {
        if (onlyShape && !std::strstr(shape.name, onlyShape))
            continue;
        for (const int size : sizes) {
            if (size > maxLines)
                continue;
            QStringList a, b;
            shape.make(size, a, b);
            if (!writeLines(QString::fromStdString(file1), a)
                || !writeLines(QString::fromStdString(file2), b)) {
                std::fprintf(stderr, "cannot write the documents\n");
                return 1;
            }
            const std::vector<std::string> gitArgs
                = { "git", "diff", "--no-index", "--minimal", "--no-color", "--", file1, file2 };
            const std::vector<std::string> selfArgs = { self, "--diff-files", file1, file2 };

            std::vector<double> engineWall, engineCpu, gitWall, gitCpu, processWall, processCpu;
            std::vector<double> processRead, processDiff;
            std::size_t peak = 0;
            int edits = 0;
            for (int r = 0; r < repeat; ++r) {
                foundation::TDiffEngine engine;
                const std::size_t before = liveBytes.load();
                peakBytes = before;
                {
                    foundation::TDiffLineList lines;
                    const double cpuStart = threadCpuMs();
                    const auto start = Clock::now();
                    engine.Diff(&a, &b, lines);
                    engineWall.push_back(msSince(start));
                    engineCpu.push_back(threadCpuMs() - cpuStart);
                    edits = editCount(lines);
                }
                peak = std::max(peak, peakBytes.load() - before);

                double cpu = 0;
                auto start = Clock::now();
                if (runProcess(gitArgs, gitOut.toLocal8Bit().constData(), cpu) < 0) {
                    std::fprintf(stderr, "git did not run\n");
                    return 1;
                }
                gitWall.push_back(msSince(start));
                gitCpu.push_back(cpu);

                if (asProcess) {
                    start = Clock::now();
                    if (runProcess(selfArgs, selfOut.toLocal8Bit().constData(), cpu) != 0) {
                        std::fprintf(stderr, "the engine's own process did not run\n");
                        return 1;
                    }
                    processWall.push_back(msSince(start));
                    double readMs = 0, diffMs = 0;
                    if (processPhases(selfOut, readMs, diffMs)) {
                        processRead.push_back(readMs);
                        processDiff.push_back(diffMs);
                    }
                    processCpu.push_back(cpu);
                }
            }
            const int gitEdits = gitEditCount(gitOut);
            std::printf("%-27s %7d %9.2f %9.2f %9.2f %9.2f %7.2f %7.2f", shape.name, size,
                        median(engineWall), median(engineCpu), median(gitWall), median(gitCpu),
                        median(engineWall) / median(gitWall), median(engineCpu) / median(gitCpu));
            if (asProcess)
                std::printf(" %9.2f %9.2f %7.2f %7.2f %7.2f", median(processWall),
                            median(processCpu), median(processCpu) / median(gitCpu),
                            processRead.empty() ? 0.0 : median(processRead),
                            processDiff.empty() ? 0.0 : median(processDiff));
            std::printf(" %7.1f %d/%d%s\n", double(peak) / (1 << 20), edits, gitEdits,
                        edits == gitEdits ? "" : "  DIFFERENT");
            std::fflush(stdout);
        }
    }
    return 0;
}
