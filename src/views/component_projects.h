// The component projects list, kept with the project store; the window and the tests of this
// folder name it here.
#pragma once

#include "model/component_projects.h"

namespace views {

using model::AddComponentProject;
using model::BindComponentProjectsToSettings;
using model::ComponentProjectLine;
using model::ComponentProjects;
using model::ComponentProjectsParse;
using model::DeleteComponentProjects;
using model::ExportComponentProjectsList;
using model::ImportComponentProjectsList;
using model::ImportOutcome;
using model::ImportResult;
using model::ModifyComponentProject;
using model::ParseComponentProjectsLines;
using model::ReadProjectNameFromFile;
using model::TApp_File;
using model::TComponentProjects;

} // namespace views
