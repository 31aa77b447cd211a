/*
 * Holds the table that pairs project property element names with their captions and answers
 * lookups from it. The order of the rows matters as well as their content, because the leading
 * rows form a group that a reader of the span can take as a prefix. The table is constant, so no
 * setup or order of calls is needed.
 */
#include "text/project_property_names.h"

namespace text {

namespace {

// The captions are the platform's own, its misspelling of "MulitLingual" included.
constexpr ProjectPropertyName kProjectPropertyNames[] = {
    { "Default context menu", "_SystemContextMenu" },
    { "System pulldown menu", "_SystemPulldownMenu" },
    { "Application Color Definition file", "ApplColorDefinitionFile" },
    { "Application Font Definition file", "ApplFontDefinitionFile" },
    { "Caption", "Caption" },
    { "Expose comments when used as a component", "ExposeComment" },
    { "GUID", "GUID" },
    { "HTML Style file", "HTMLStyles" },
    { "Icon", "Icon" },
    { "Runtime Keyboard Mapping file", "KeyboardMappingFile" },
    { "Null arithmetic", "NulArithmetic" },
    { "Print Attribute file", "PrintAttrFile" },
    { "Application Access Key", "ProjectAccessKey" },
    { "Project Name", "ProjectName" },
    { "Public Rights Access Key", "PublicRightsAccessKey" },
    { "Remote Debugger Right", "RemoteFlowMonitorRight" },
    { "Internal Color Definition file", "RTInternalColorDefinitionFile" },
    { "Internal Font Definition file", "RTInternalFontDefinitionFile" },
    { "Super Right Key", "SuperRightKey" },
    { "Window sort by", "WindowSortBy" },
    { "Web Project Name", "WebProjectName" },
    { "Web Application Folder", "OutputFolder" },
    { "Web Source Images Folder", "SourceImagesFolder" },
    { "Theme", "Theme" },
    { "Generate Metadata Only", "GenerateMetadataOnly" },
    { "MulitLingual Support", "MultiLingualSupport" },
    { "Startup Program", "StartupProgramISN" },
    { "Use Workspace", "UseWorkspace" },
};

// Checks only that the table is long enough, not which rows fall in the prefix: a row inserted
// above "WindowSortBy", now the 20th, would push that one out unless the count grows too.
static_assert(kMergedProjectPropertyCount <= std::size(kProjectPropertyNames));

} // namespace

std::span<const ProjectPropertyName> ProjectPropertyNames()
{
    // The span views an array with static storage, so it stays valid for the whole run.
    return kProjectPropertyNames;
}

QString GetProjectPropertyDisplayName(const QString &aElementName)
{
    for (const ProjectPropertyName &name : kProjectPropertyNames) {
        if (aElementName == QLatin1String(name.ElementName))
            return QString::fromLatin1(name.DisplayName);
    }
    // "StartupProgramISN" gives "Startup Program", while "startupprogramisn" matches no row and
    // comes back as it is.
    return aElementName;
}

} // namespace text
