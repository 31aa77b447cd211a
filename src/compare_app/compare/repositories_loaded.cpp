#include "compare_app/compare/repositories_loaded.h"

namespace compare_app::compare {

namespace {

RepositoriesLoadedState g_repositoriesLoaded;

} // namespace

RepositoriesLoadedState &repositoriesLoadedState()
{
    return g_repositoriesLoaded;
}

bool AreRepositoriesLoaded()
{
    const RepositoriesLoadedState &s = repositoriesLoadedState();
    if (!s.CommandLineMode)
        return true;
    return s.SupportingFilesOption && s.RepositoryFilesLoaded;
}

foundation::CompareOptions WithRepositoriesLoaded(foundation::CompareOptions aOptions)
{
    aOptions.cbLoadSupportingFiles = AreRepositoriesLoaded();
    return aOptions;
}

} // namespace compare_app::compare
