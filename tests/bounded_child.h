#pragma once
// Runs part of a test in a child process that ends within a bound: for inputs that could make
// the code under test wait for ever (a pipe named where a file is expected, a device that never
// ends), so that a fault shows as a failed test within seconds instead of a suite that hangs.
// The child is a copy of the test process (fork), so the part runs on the real code path with
// the test's own state; what it finds wrong comes back as text.

#include <QByteArray>
#include <QString>

#include <functional>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace bounded_child {

struct Outcome
{
    bool finished = false; // the part ran to its end within the bound
    QString fault; // what the part found wrong (empty when nothing), or why it did not finish
    bool ok() const { return finished && fault.isEmpty(); }
};

// Runs aPart in a child killed after aSeconds; aPart returns what it found wrong, or an empty
// text.
inline Outcome Run(const std::function<QString()> &aPart, unsigned aSeconds = 20)
{
    Outcome outcome;
    int channel[2];
    if (::pipe(channel) != 0) {
        outcome.fault = QStringLiteral("no pipe to the child");
        return outcome;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        outcome.fault = QStringLiteral("no child process");
        return outcome;
    }
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(aSeconds);
        const QByteArray fault = aPart().toUtf8();
        qsizetype written = 0;
        while (written < fault.size()) {
            const ssize_t n = ::write(channel[1], fault.constData() + written,
                                      std::size_t(fault.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
        // No destructors, no exit handlers: they belong to the test process.
        ::_exit(fault.isEmpty() ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray said;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n > 0)
            said.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (WIFSIGNALED(status)) {
        outcome.fault = WTERMSIG(status) == SIGALRM
            ? QStringLiteral("did not finish within %1 s").arg(aSeconds)
            : QStringLiteral("ended by signal %1").arg(WTERMSIG(status));
        return outcome;
    }
    outcome.finished = true;
    outcome.fault = QString::fromUtf8(said);
    if (outcome.fault.isEmpty() && WEXITSTATUS(status) != 0)
        outcome.fault = QStringLiteral("ended with %1").arg(WEXITSTATUS(status));
    return outcome;
}

} // namespace bounded_child
