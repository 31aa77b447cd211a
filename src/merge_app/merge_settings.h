// The branch projects of a run as the start-up finds them: each branch's project file, the
// folder and name of its project and the folder of its sources.
#pragma once

#include <QString>

namespace merge_app {

struct TMergeSettings
{
    QString SourceBranchProjectFile;
    QString SourceBranchProjectPath;
    QString SourceBranchProjectName;
    QString SourceBranchProjectSourcePath;
    QString TargetBranchProjectFile;
    QString TargetBranchProjectPath;
    QString TargetBranchProjectName;
    QString TargetBranchProjectSourcePath;
};

} // namespace merge_app
