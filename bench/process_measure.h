#pragma once
// Starting a measuring process and reading what it prints: shared by the benchmarks that time
// whole veltrane processes.

#include <QDir>
#include <QElapsedTimer>
#include <QString>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#if defined(__linux__)
#include <linux/perf_event.h>
#include <sys/syscall.h>
#endif
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench_process {

// Forks the command (its first word a path, or a name looked up on PATH) with its standard
// output and error thrown away, so that only the measuring process writes its report. The
// child's id, or -1 when the fork fails.
inline pid_t startSilenced(char **aCommand)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(aCommand[0], aCommand);
        _exit(127);
    }
    return pid;
}

// Counts the instructions a started program executes in user space, its threads included: the
// one figure of a run that other work on the machine does not move. Where the system gives no
// counter (no hardware counters in a virtual machine, or perf_event_paranoid forbids it) the
// count is missing and `why` says so.
struct InstructionCount
{
    int fd = -1;
    std::string why; // why nothing is counted; empty while counting

    bool counting() const { return fd >= 0; }
};

// Forks the command as startSilenced does, held before its exec until aRelease (the write end
// of a pipe) is closed, so that a counter can be put on it first. -1 when the pipe or the fork
// failed (errno says why); aRelease is then -1 as well.
inline pid_t startSilencedHeld(char **aCommand, int &aRelease)
{
    aRelease = -1;
    int go[2];
    if (pipe2(go, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(go[1]);
        char byte = 0;
        // Waits until the counter is on it (or the parent is gone).
        while (read(go[0], &byte, 1) < 0 && errno == EINTR) { }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(aCommand[0], aCommand);
        _exit(127);
    }
    const int error = errno;
    close(go[0]);
    if (pid < 0) {
        close(go[1]);
        errno = error;
        return -1;
    }
    aRelease = go[1];
    return pid;
}

// A counter of one event of a held process and the children it starts, counting from its exec
// on; -1 (with errno set) where the system refuses it.
#if defined(__linux__) && defined(SYS_perf_event_open)
inline int openCounterFromExec(pid_t aPid, std::uint32_t aType, std::uint64_t aConfig,
                               bool aUserOnly)
{
    perf_event_attr attr {};
    attr.type = aType;
    attr.size = sizeof attr;
    attr.config = aConfig;
    attr.disabled = 1;
    attr.enable_on_exec = 1;
    attr.inherit = 1;
    attr.exclude_kernel = aUserOnly ? 1 : 0;
    attr.exclude_hv = aUserOnly ? 1 : 0;
    return int(syscall(SYS_perf_event_open, &attr, aPid, -1, -1, PERF_FLAG_FD_CLOEXEC));
}
#endif

// Forks the command as startSilenced does, with an instruction counter on it that starts at its
// exec, so the fork's own work is not counted. aCount.fd is the counter, or -1 with the reason.
inline pid_t startSilencedCounted(char **aCommand, InstructionCount &aCount)
{
    int release = -1;
    const pid_t pid = startSilencedHeld(aCommand, release);
    if (pid < 0) {
        aCount.why = std::string("pipe or fork: ") + std::strerror(errno);
        return startSilenced(aCommand);
    }
#if defined(__linux__) && defined(SYS_perf_event_open)
    aCount.fd = openCounterFromExec(pid, PERF_TYPE_HARDWARE, PERF_COUNT_HW_INSTRUCTIONS, true);
    if (aCount.fd < 0) {
        aCount.why = std::string("perf_event_open: ") + std::strerror(errno);
        if (FILE *paranoid = std::fopen("/proc/sys/kernel/perf_event_paranoid", "r")) {
            int level = 0;
            if (std::fscanf(paranoid, "%d", &level) == 1)
                aCount.why += " (perf_event_paranoid " + std::to_string(level) + ")";
            std::fclose(paranoid);
        }
    }
#else
    aCount.why = "no perf_event_open on this system";
#endif
    close(release);
    return pid;
}

// The instructions counted once the program has ended; -1 when none were.
inline long long instructionsCounted(InstructionCount &aCount)
{
    if (!aCount.counting())
        return -1;
    std::uint64_t value = 0;
    const bool read = ::read(aCount.fd, &value, sizeof value) == ssize_t(sizeof value);
    close(aCount.fd);
    aCount.fd = -1;
    if (!read)
        aCount.why = "the counter could not be read";
    return read ? static_cast<long long>(value) : -1;
}

// The user and system time of a waited-for child, in seconds.
inline double cpuSeconds(const rusage &aUsage)
{
    return double(aUsage.ru_utime.tv_sec + aUsage.ru_stime.tv_sec)
        + double(aUsage.ru_utime.tv_usec + aUsage.ru_stime.tv_usec) / 1e6;
}

// The resident memory of a running process in KiB, read from /proc; 0 when it cannot be read
// (the process has ended).
inline long residentKiB(pid_t aPid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/statm", int(aPid));
    FILE *file = std::fopen(path, "r");
    if (file == nullptr)
        return 0;
    long size = 0;
    long resident = 0;
    const int read = std::fscanf(file, "%ld %ld", &size, &resident);
    std::fclose(file);
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// The prefix of the temporary file that veltrane writes its output to before renaming it over
// aOutput (the output's name and a dot, in the output's folder with links resolved, as /proc
// shows an open file); empty when the folder does not exist.
inline std::string temporaryOutputPrefix(const char *aOutput)
{
    const std::string output(aOutput);
    const std::size_t slash = output.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : output.substr(0, slash + 1);
    char resolved[PATH_MAX];
    if (realpath(folder.c_str(), resolved) == nullptr)
        return {};
    return std::string(resolved) + '/' + output.substr(slash == std::string::npos ? 0 : slash + 1)
        + '.';
}

// Whether the process holds open a file whose path starts with aPrefix.
inline bool holdsFileStartingWith(pid_t aPid, const std::string &aPrefix)
{
    if (aPrefix.empty())
        return false;
    char folder[64];
    std::snprintf(folder, sizeof folder, "/proc/%d/fd", int(aPid));
    DIR *fds = opendir(folder);
    if (fds == nullptr)
        return false;
    bool found = false;
    while (const dirent *entry = readdir(fds)) {
        if (entry->d_name[0] == '.')
            continue;
        char link[PATH_MAX];
        const std::string fd = std::string(folder) + '/' + entry->d_name;
        const ssize_t length = readlink(fd.c_str(), link, sizeof link - 1);
        if (length > 0 && std::size_t(length) >= aPrefix.size()
            && std::memcmp(link, aPrefix.data(), aPrefix.size()) == 0) {
            found = true;
            break;
        }
    }
    closedir(fds);
    return found;
}

// Starts aArguments (the first is the executable's path) with exactly aEnvironment, reads all
// it writes on its standard output and waits for it to end. Nothing when the pipe or the start
// fails; its exit status is not looked at (the report says how the measured program ended).
inline std::optional<std::string> runAndRead(std::vector<std::string> aArguments,
                                             std::vector<std::string> aEnvironment)
{
    std::vector<char *> argv;
    for (std::string &a : aArguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (std::string &e : aEnvironment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, size_t(n));
    close(pipeEnds[0]);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    return report;
}

// The measuring process: started fresh, before anything of its own runs, it forks the program,
// waits for it and prints "exit seconds cpu-seconds peak-KiB". Started straight from the
// benchmark, the child's peak would count the benchmark's memory from the fork on.
inline int measureChild(char **aCommand)
{
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = startSilenced(aCommand);
    if (pid < 0)
        return 1;
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    std::printf("%d %.6f %.6f %ld\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                double(timer.nsecsElapsed()) / 1e9, cpuSeconds(usage), usage.ru_maxrss);
    return 0;
}

// The environment of a program measured: this process's, with the settings in the benchmark's
// own folder (the machine-wide file the programs check for, and the user's), never the user's
// or the machine's, and no display. With aOffscreen the program is told to use the offscreen
// platform rather than to find none.
inline std::vector<std::string> programEnvironment(const QString &aSettings, bool aOffscreen)
{
    std::vector<std::string> env;
    for (char **e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const bool dropped = entry.rfind("XDG_CONFIG_", 0) == 0
            || entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0
            || entry.rfind("WAYLAND_DISPLAY=", 0) == 0;
        if (!dropped)
            env.push_back(entry);
    }
    if (aOffscreen)
        env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("XDG_CONFIG_HOME="
                  + QDir(aSettings).filePath(QStringLiteral("user")).toStdString());
    env.push_back("XDG_CONFIG_DIRS="
                  + QDir(aSettings).filePath(QStringLiteral("system")).toStdString());
    return env;
}

} // namespace bench_process
