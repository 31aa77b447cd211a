#pragma once
// Starting a measuring process and reading what it prints: shared by the benchmarks that time
// whole veltrane processes.

#include <fcntl.h>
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

// The user and system time of a waited-for child, in seconds.
inline double cpuSeconds(const rusage &aUsage)
{
    return double(aUsage.ru_utime.tv_sec + aUsage.ru_stime.tv_sec)
        + double(aUsage.ru_utime.tv_usec + aUsage.ru_stime.tv_usec) / 1e6;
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

} // namespace bench_process
