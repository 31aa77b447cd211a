#pragma once
// Rows of the components repository, aliases, folder lists, the programs outline and the
// project properties.

#include "records/record_enums.h"
#include "records/record_members.h"

#include <QString>
#include <pugixml.hpp>

#include <vector>

namespace records {

// One component that the project uses; row 0 is not used.
struct TMagic_Component
{
    RECORD_MEMBERS_MADE_ONCE(TMagic_Component);

    int Component_ID = 0;
    QString Component_Name;
    QString Component_Description;
    int Models_No = 0;
    int Tables_No = 0;
    int Programs_No = 0;
    int Helps_No = 0;
    int Rigths_No = 0;
    int Events_No = 0;
    int Evnironment_No = 0;
    int Right_Query = 0;
    int Right_Modify = 0;
    int Right_Delete = 0;
    int Right_Execute = 0;
    QString Folder;
    QString MciFile;
    QString CabinetFile;
    QString ComponentType;
    QString ProjectFile;
    QString ProjectFile_resolved;
    QString HelpFile;
    QString HelpKey;
    QString AssemblyName;
    QString AssemblyPath;
    QString EndPointUrl;
    int CtlIndex = 0;
    QString LoadImmediate;
    QString UseSpecificVersion;
    QString isGuiThreadExecution;
    QString JarFilePath;
    int v10_ID = 0;
    QString Comments;
    pugi::xml_node XMLNode;
};

// One item that a component exports.
struct TMagic_Component_Item
{
    int Component_ID = 0;
    TCompItem Item_Type = ciNA;
    int Item_ID = 0;
    QString Item_Public_Name;
    int v10_ID = 0;
    int Item_ISN_In_Project = 0;
    QString ItemName;
    QString ItemValue;
    pugi::xml_node XMLNode;
    // The kind as the letter of its section ("M", "T", "P", "H", "R", "E", "F", "ENV"), which
    // the compare program names and matches items by.
    QString Item_Type_Letter;
};

struct TAlias
{
    int ID = 0;
    int ISN = 0;
    QString Name;
    QString DotNetType;
    pugi::xml_node XMLNode;
};

// One folder of a repository file's folder list.
struct TFolderRec
{
    int FolderIsn = 0;
    QString FolderName;
    pugi::xml_node XMLNode;
};

// One program of the programs outline.
struct TProgsDetail
{
    int ProgISN = 0;
    int ProgramID = 0;
    QString ProgramName;
    int FolderISN = 0;
    QString Folder;
    pugi::xml_node XMLNode;
    bool ISNFoundInProgramHeaders = false;
};

// One line of the project properties.
struct TProjectProperty
{
    int ID = 0;
    TProjectPropertyHeader Header = ppNA;
    bool IsHeaderLine = false;
    QString PropertyName;
    QString PropertyValue;
    QString Arg_Val;
    QString Arg_Obj;
    QString Arg_Comp;
    pugi::xml_node XMLNode;
    int FlowISN = 0;
};

// One component project of the component project list that the settings keep.
struct TApp_File
{
    int ID = 0;
    int Position = 0;
    QString Name;
    QString Path;
    TreeNodeRef NodePointer = nullptr;
    bool ProjectImported = false;
    bool MarkForDeleted = false;
    bool ProjectPathInvalid = false;
};

// The references of one project side to one component, by repository: what of the component's
// own project has to be read for the side's names.
struct TComponentUsage
{
    int ProjectID = 0; // the side (slot) that refers to the component
    int CompID = 0; // Component_ID in that side's Magic_Components
    QString CompName;
    int CompISN = 0; // the component's v10_ID
    bool LoadModels = false;
    bool LoadDataSources = false;
    bool LoadPrograms = false;
    bool LoadHelps = false;
    bool LoadRights = false;
    std::vector<int> ListOfUsedProgramsISNs;
};

} // namespace records
