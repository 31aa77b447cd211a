#pragma once
// What a test's last load or comparison of two files found, kept as the main window keeps it:
// a test passes the result of the call through kept() and reads the compared lists, counts
// and details in projects.

#include "compare_app/compare/compared_projects.h"

#include <utility>

class KeptComparison
{
protected:
    template<class Result> Result kept(Result aResult)
    {
        projects = std::move(aResult.projects);
        return aResult;
    }

    compare_app::compare::ComparedProjects projects;
};
