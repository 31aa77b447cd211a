/*
 * Decides whether component items can be shown by name, and puts the answer into a copy of the
 * compare options, leaving the caller's own options as they were.
 */
#include "compare_app/compare/repositories_loaded.h"

namespace compare_app::compare {

bool AreRepositoriesLoaded(const RepositoriesLoadedState &aState)
{
    if (!aState.CommandLineMode)
        return true;
    return aState.SupportingFilesOption && aState.RepositoryFilesLoaded;
}

foundation::CompareOptions WithRepositoriesLoaded(const RepositoriesLoadedState &aState,
                                                  foundation::CompareOptions aOptions)
{
    aOptions.cbLoadSupportingFiles = AreRepositoriesLoaded(aState);
    return aOptions;
}

} // namespace compare_app::compare
