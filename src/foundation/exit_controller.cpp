#include "foundation/exit_controller.h"

#include <cstdio>
#include <cstdlib>

namespace foundation {

namespace {

ExitController controller;

} // namespace

void ExitController::terminate(int aCode)
{
    m_exitCode = aCode;
    m_terminated = true;
    if (m_hook) {
        m_hook(aCode);
        return;
    }
    if (m_beforeEnd)
        m_beforeEnd();
    // Console messages written just before the end must not be lost in a buffer.
    std::fflush(nullptr);
    std::_Exit(aCode);
}

void ExitController::reset()
{
    m_exitCode = 0;
    m_outputWritten = false;
    m_terminated = false;
}

ExitController &exitController()
{
    return controller;
}

void TerminateWithExitCode(int aCode)
{
    controller.terminate(aCode);
}

} // namespace foundation
