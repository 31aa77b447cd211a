// Whether the names of component items can be shown. A component's table, program or event is
// named from the repository files of the project that holds the component; when those files
// were never read, the lines that refer to such an item say "in Comp" instead of a name that
// could only be wrong.
#pragma once

#include "foundation/compare_options.h"

namespace compare_app::compare {

// What the start-up learnt that decides it; the start-up and the settings load write it into the
// start-up state, which keeps it for the run.
struct RepositoriesLoadedState
{
    // Two files were given on the command line.
    bool CommandLineMode = false;
    // The supporting-files option as the settings gave it when the program started; a later
    // change in the settings page does not reload anything, so it does not count.
    bool SupportingFilesOption = true;
    // A command-line run read the repository files of the reference project.
    bool RepositoryFilesLoaded = false;

    void reset() { *this = RepositoriesLoadedState {}; }
};

// True in an interactive run, which loads whole projects. On the command line only two files are
// read: true when the supporting-files option was on at start-up and the reference project's
// repository files were read as well, so that a name shown is one that was really loaded.
bool AreRepositoriesLoaded(const RepositoriesLoadedState &aState);

// aOptions with the choice between component names and "in Comp" taken from
// AreRepositoriesLoaded: the texts of logic lines and task data sources read it from there.
foundation::CompareOptions WithRepositoriesLoaded(const RepositoriesLoadedState &aState,
                                                  foundation::CompareOptions aOptions = {});

} // namespace compare_app::compare
