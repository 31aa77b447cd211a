/*
 * Turns one component record into the ordered caption and value lines at the head of its details.
 * A line carries both the text to show and the stored value; these can differ only for the type
 * and the folder, whose shown texts come from the caller.
 */
#include "compare/component_settings.h"

namespace compare {

std::vector<ComponentSetting> ComponentSettings(const records::TMagic_Component &aComponent,
                                                const QString &aTypeText,
                                                const std::optional<QString> &aFolderText,
                                                bool aWithMciFile)
{
    const records::TMagic_Component &c = aComponent;
    std::vector<ComponentSetting> settings;
    // Room for the longest list: 11 fixed lines plus the folder and MCI file lines.
    settings.reserve(13);
    settings.push_back({ "Name", true, c.Component_Name, c.Component_Name, "name" });
    settings.push_back(
        { "Description", true, c.Component_Description, c.Component_Description, "Description" });
    settings.push_back({ "Type", true, aTypeText, c.ComponentType, "Type" });
    settings.push_back({ "Comment", true, c.Comments, c.Comments, "Comment" });
    // A present but empty text still adds the line; only an absent optional drops it.
    if (aFolderText)
        settings.push_back({ "Folder", true, *aFolderText, c.Folder, "FolderIsn" });
    if (aWithMciFile)
        settings.push_back({ "Mci File", true, c.MciFile, c.MciFile, "MciFile" });
    settings.push_back({ "Project File", true, c.ProjectFile, c.ProjectFile, "ProjectFile" });
    settings.push_back({ "Cabinet File", true, c.CabinetFile, c.CabinetFile, "CABINET_FILE" });
    // From here on the lines carry false, so an empty value need not keep them.
    settings.push_back({ "Assembly", false, c.AssemblyName, c.AssemblyName, "AssemblyName" });
    settings.push_back({ "Assembly path", false, c.AssemblyPath, c.AssemblyPath, "AssemblyPath" });
    settings.push_back(
        { "Endpoint URL", false, c.EndPointUrl, c.EndPointUrl, "WCFServiceEndPointUrl" });
    settings.push_back({ "Help file", false, c.HelpFile, c.HelpFile, "HelpFile" });
    settings.push_back({ "Help Key", false, c.HelpKey, c.HelpKey, "HLP_KEY" });
    return settings;
}

} // namespace compare
