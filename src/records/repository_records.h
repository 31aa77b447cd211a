#pragma once
// Rows of the models, help, rights and menus repositories.

#include "records/pooled_text.h"
#include "records/record_members.h"
#include <QString>
#include <QtGlobal>
#include <pugixml.hpp>

namespace records {

// One model; row 0 is not used.
struct TModel
{
    RECORD_MEMBERS_MADE_ONCE(TModel);

    int ID = 0;
    QString Desc;
    QString MClass;
    QString Attribute;
    QString Folder;
    QString Pub_name;
    int Cell_Model = 0;
    int Cell_Model_Magic_Component_ID = 0;
    int Comment = 0; // number in the side's comment list
    int v10_ID = 0;
    pugi::xml_node XMLNode;
};

// A side holds a row per property of every model, hundreds of thousands in a large Models file:
// the row keeps only the fields that are read, and its name and value, a few dozen distinct
// texts in a whole file, by number.
struct TModel_Property
{
    int Model_ID = 0;
    int Property_ID = 0;
    PooledText Name;
    PooledText Value;
    int Magic_Component_ID = 0;
    int SubModel_ID = 0;
    int SubModel_Magic_Component_ID = 0;
    int SourceTable = 0;
    int SourceTable_MagicComponent = 0;
};

struct TSubModel_Property
{
    int Model_ID = 0;
    int Property_ID = 0;
    int SubProperty_ID = 0;
    QString Name;
    QString Value;
    int Value_Type = 0;
    int Magic_Component_ID = 0;
    quint8 PropertyName = 0; // display-style number
    quint8 PropertyType = 0;
    int SourceTable = 0;
    int SourceTable_MagicComponent = 0;
};

struct TModel_Trigger
{
    int Model_ID = 0;
    int Property_ID = 0;
    QString Trigger_Type;
    QString Trigger;
    int SubProperty_ID = 0;
    int Magic_Component_ID = 0;
};

// One help screen; row 0 is not used.
struct THelp
{
    RECORD_MEMBERS_MADE_ONCE(THelp);

    int Help_ID = 0;
    QString Desc;
    QString HType;
    QString Folder;
    QString Public_Name;
    QString PropList_Len;
    QString HelpType;
    QString Text;
    int Model_ID = 0;
    int Magic_Component_ID = 0;
    int Comment = 0;
    int FontID = 0;
    int Right_Create = 0;
    int Right_Query = 0;
    int Right_Modify = 0;
    int Right_Delete = 0;
    int v10_ID = 0;
    pugi::xml_node XMLNode;
};

struct THelp_Property
{
    int Help_ID = 0;
    int Property_ID = 0;
    QString Name;
    QString Value;
};

struct TRight
{
    RECORD_MEMBERS_MADE_ONCE(TRight);

    int Right_ID = 0;
    QString Name;
    QString Key;
    QString Folder;
    QString Public_Name;
    bool PublicRight = false;
    int Comment = 0;
    int v10_ID = 0;
    pugi::xml_node XMLNode;
};

// Per-object rights lists; no reader fills them.
struct TMenu_Rights
{
    int Right_Query = 0;
    int Right_Modify = 0;
    int Right_Delete = 0;
    int Right_Create = 0;
};

struct TModel_Rights
{
    int Right_Query = 0;
    int Right_Modify = 0;
    int Right_Delete = 0;
    int Right_Create = 0;
};

struct TTable_Rights
{
    int Right_Query = 0;
    int Right_Modify = 0;
    int Right_Delete = 0;
    int Right_Create = 0;
    int Right_Execute = 0;
};

struct TProgram_Rights
{
    int Right_Query = 0;
    int Right_Modify = 0;
    int Right_Delete = 0;
    int Right_Create = 0;
    int Right_Execute = 0;
};

struct THelp_Rights
{
    int Right_Query = 0;
    int Right_Modify = 0;
    int Right_Delete = 0;
    int Right_Create = 0;
};

struct TComponent_Rights
{
    int Right_Query = 0;
    int Right_Modify = 0;
    int Right_Delete = 0;
    int Right_Create = 0;
    int Right_Execute = 0;
};

// One menu; row n is menu n, from 1.
struct TMain_Menu
{
    int Main_Menu_ID = 0;
    QString MType;
    int Num = 0;
    QString Name;
    QString MenuType;
    int ToolNumber = 0;
    QString Description;
    int Comment = 0;
    pugi::xml_node XMLNode;
};

struct TMenu_Entry
{
    int Main_Menu_ID = 0;
    int Parent_Menu_Entry_ID = 0;
    int Menu_Entry_ID = 0;
    QString MType;
    QString Name;
    QString Flag;
    QString Desc;
    int Rights = 0;
    int Rights_Magic_Component_ID = 0;
    int Help = 0;
    int Help_Magic_Component_ID = 0;
    int Prompt = 0;
    int Prompt_Magic_Component_ID = 0;
    int Call_Program = 0;
    int Prg_Magic_Component_ID = 0;
    QString Ext;
    QString Destination_Context;
    QString SourceContext;
    QString Wait;
    int Show = 0;
    QString ToolImage;
    int ToolNumber = 0;
    int ToolGroup = 0;
    QString Tooltip;
    int ReturnedContextID = 0;
    int AccessKey = 0;
    QString Outlet;
    int v10_ID = 0;
    int Comment = 0;
    pugi::xml_node XMLNode;
};

struct TMenu_Event_Trigger
{
    int Main_Menu_ID = 0;
    int Menu_Entry_ID = 0;
    int Menu_Event_Trigger_ID = 0;
    QString Event_Type;
    int Event_Action = 0;
    int Key_Action = 0;
    int User_Event = 0;
    int Acc_Key = 0;
    int Magic_Component_ID = 0;
};

struct TMenu_Arguments
{
    RECORD_MEMBERS_MADE_ONCE(TMenu_Arguments);

    int Main_Menu_ID = 0;
    int Menu_Entry_ID = 0;
    int Arg_ID = 0;
    QString Arg_Var;
    int ArgVar_v10ID = 0;
    QString Skip;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
};

// No reader fills menu tools; the array stays empty.
struct TMenu_Tool
{
    int Main_Menu_ID = 0;
    int Menu_Entry_ID = 0;
    int Number = 0;
    int ToolGroup = 0;
    QString Tooltip;
    QString Icon;
};

} // namespace records
