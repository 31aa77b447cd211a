#include "compare_app/compare/repositories_loaded.h"

namespace compare_app::compare {

RepositoriesLoadedState &repositoriesLoadedState()
{
    static RepositoriesLoadedState state;
    return state;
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
