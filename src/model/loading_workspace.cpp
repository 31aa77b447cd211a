#include "model/loading/workspace.h"

namespace model {

namespace {

LoadingWorkspace g_loadingWorkspace;

} // namespace

void LoadingWorkspace::reset()
{
    *this = LoadingWorkspace {};
}

LoadingWorkspace &loadingWorkspace()
{
    return g_loadingWorkspace;
}

} // namespace model
