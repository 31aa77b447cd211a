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

LoadScope::LoadScope()
{
    ++g_loadingWorkspace.load.loadNesting;
}

LoadScope::~LoadScope()
{
    LoadState &load = g_loadingWorkspace.load;
    if (--load.loadNesting <= 0) {
        load.loadNesting = 0;
        load.LoadAborted = 0;
    }
}

} // namespace model
