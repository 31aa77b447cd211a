// The one place that ends the process. It keeps the exit code that the program will end with
// and whether the output file was written, so that every way out reports the same facts.
// Nothing else in the programs calls exit().
#pragma once

#include <functional>

namespace foundation {

// The merge program's exit codes, which the version-control client that started it reads.
namespace MergeExit {
constexpr int Merged = 0; // merged output written, or a branch file copied over it
constexpr int WriteFailed = 1; // writing a repository merge failed
// Not merged: cancelled, an input of an unsupported version, the installation missing, merging
// not available, or any end that sets nothing else (the preset code).
constexpr int NotMerged = 2;
constexpr int TooComplex = 3;
constexpr int NoSourceFile = 11; // no source-branch file given, or it does not exist
// The target-branch or ancestor file missing, an input file empty, or no output file named.
constexpr int InputMissingOrEmpty = 12;
// An input is not a platform source (explained in a window), or the external tool was started.
constexpr int HandedOver = 13;
// Index or header sources, mixed kinds, or input that only an external tool can merge and none
// is configured or it could not be started.
constexpr int CannotMerge = 102;
} // namespace MergeExit

class ExitController
{
public:
    // Ends the process with the given code. The default ends it at once through the operating
    // system, after flushing the console streams. The real main may install one that stops
    // the event loop; tests install one that only records.
    using TerminateHook = std::function<void(int aCode)>;

    int exitCode() const { return m_exitCode; }
    // The code the program ends with when it ends normally (returned by main).
    void setExitCode(int aCode) { m_exitCode = aCode; }

    bool outputWritten() const { return m_outputWritten; }
    void setOutputWritten(bool aWritten) { m_outputWritten = aWritten; }

    // True once terminate() has been called.
    bool terminated() const { return m_terminated; }

    // Records the code and ends the process through the hook. When the installed hook returns
    // (a test, or an event loop asked to quit), so does this call: callers return straight
    // after it and do nothing more.
    void terminate(int aCode);

    // An empty hook restores the default.
    void setTerminateHook(TerminateHook aHook) { m_hook = std::move(aHook); }

    // Work the default end waits for before it ends the process (a file still being written in
    // the background), so that ending at once never leaves it half-written. Replaces any set
    // before; an empty one waits for nothing.
    void setBeforeEnd(std::function<void()> aWait) { m_beforeEnd = std::move(aWait); }

    // Clears the exit code, the written flag and the terminated flag; the hook stays, so that
    // a reset never turns a recording hook back into a real exit.
    void reset();

private:
    int m_exitCode = 0;
    bool m_outputWritten = false;
    bool m_terminated = false;
    TerminateHook m_hook;
    std::function<void()> m_beforeEnd;
};

// The exit controller of the running program.
ExitController &exitController();

// Sets the process exit code and ends the process at once: no window is closed, nothing is
// saved or released. Goes through exitController().
void TerminateWithExitCode(int aCode);

} // namespace foundation
