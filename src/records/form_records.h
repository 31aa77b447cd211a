#pragma once
// Rows of forms and controls: forms, their properties and tags, controls with their
// properties, sub-properties and event triggers, and the nodes of tree controls.

#include "records/pooled_text.h"
#include "records/record_members.h"
#include <QChar>
#include <QString>
#include <QtGlobal>
#include <pugixml.hpp>
#include <vector>

namespace records {

// An argument of a subform or of a context variable.
struct TArgument
{
    int Arg_ID = 0;
    QString Arg_Var;
    int Expression = 0;
    int v10_ParentID = 0;
    int v10_VariableID = 0;
    bool Skip = false;
    QString Name;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
};

struct TCustomProperty
{
    QString Name;
    int Expression = 0;
};

struct TCustomValidator
{
    QString Name;
    int ConditionExpr = 0;
    int ErrorExpr = 0;
    QString ErrorMessage;
};

struct TContextVariable
{
    bool DomainRestrictions = false;
    int ExpirationDateExpr = 0;
    int ExpirationTimeExpr = 0;
    bool SecuredChannel = false;
    QString context_cookies;
    std::vector<TArgument> Arguments;
};

// One form of a task.
struct TDisplay
{
    RECORD_MEMBERS_MADE_ONCE(TDisplay);

    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    int DClass = 0;
    QString Name;
    QChar Area;
    QString Model;
    int Model_ID = 0;
    int Magic_Component_ID = 0;
    QChar Child;
    int Comment = 0;
    int Form_Units = 0;
    bool Default_Form_Units = false;
    int Vert_Factor = 0;
    int Hor_Factor = 0;
    int v10_ID = 0;
    int Width = 0;
    int Height = 0;
    int Top = 0;
    int Left = 0;
    int Color = 0;
    int Font = 0;
    int Width_Expr = 0;
    int Height_Expr = 0;
    int Top_Expr = 0;
    int Left_Expr = 0;
    int ColorExpr = 0;
    int FontExpr = 0;
    bool EmptyForm = false;
    pugi::xml_node XMLNode;
    std::vector<TContextVariable> ContextVariables;
    std::vector<TCustomProperty> CustomProperties;
    int TableISN = 0;
};

struct TDisplay_Property
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    QString Value;
    int Value_Type = 0;
    int Expression = 0;
    int Magic_Component_ID = 0;
    int PropertyNameID = 0;
    pugi::xml_node XMLNode;
};

// One control of a form. The small fields are placed where they fill the gaps between the
// larger ones: a side keeps a row for every control through the merge.
struct TDisplay_Item
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    int Item_ID = 0;
    PooledText Name;
    PooledText Data;
    int Model_ID = 0;
    int Magic_Component_ID = 0;
    int Modifiable = 0;
    int TreeControlID = 0;
    int Static_Type = 0;
    int ISN_Father = 0;
    PooledText Description_ID;
    QChar SubForm_Type;
    int PrgTask_Num = 0;
    int PrgTask_Num_Magic_Component_ID = 0;
    int Allow_Parking = 0;
    int Width = 0;
    int Height = 0;
    int Top = 0;
    int Left = 0;
    int WidthExpr = 0;
    int HeightExpr = 0;
    int TopExpr = 0;
    int LeftExpr = 0;
    PooledText Text;
    PooledText Format;
    int Format_Expr = 0;
    quint8 Layer = 0;
    quint8 MultiMarking = 0;
    quint8 Style = 0;
    bool ShowZoomButton = false;
    int Color = 0;
    int Font = 0;
    int ColorExpr = 0;
    int FontExpr = 0;
    int v10_ID = 0;
    int Data_v10_ID = 0;
    int Data_Parent_ID = 0;
    int Data_Expr_ISN = 0;
    PooledText DotNetObject;
    int DotNetObject_v10_ID = 0;
    int DotNetObject_v10_Parent_ID = 0;
    pugi::xml_node XMLNode;
    std::vector<TArgument> Arguments;
    int ZoomButtonTooltip_ID = 0;
    int ZoomButtonTooltip_CompID = 0;
    int ZoomButtonColor = 0;
    int ModelNameID = 0;
    std::vector<TCustomProperty> CustomProperties;
    std::vector<TCustomValidator> CustomValidators;
};

// The fields are ordered so that no gaps are left between them: a side keeps a row for every
// property of every control through the merge.
struct TDisplay_Item_Property
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    int Item_ID = 0;
    int Property_ID = 0;
    int Expression = 0;
    PooledText Value;
    int Parent = 0;
    int Magic_Component_ID = 0;
    int PropertyNameID = 0;
    int SourceTable = 0;
    int SourceTable_MagicComponent = 0;
    bool SubProperty = false;
    bool Generic = false;
};

// One sub-property of a control property. The form reader that fills it is not written yet;
// the fields are those its users read (owner ids, name, value, component) in the order of the
// other sub-property rows.
struct TDisplay_Item_Sub_Property
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    int Item_ID = 0;
    int Property_ID = 0;
    int Sub_Property_ID = 0;
    QString Name;
    QString Value;
    int Value_Type = 0;
    int Magic_Component_ID = 0;
    quint8 PropertyName = 0; // display-style number
    quint8 PropertyType = 0;
};

struct TDisplay_Item_Trigger
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    int Item_ID = 0;
    int Property_ID = 0;
    QChar Trigger_Type;
    QString Trigger;
    int Trigger_User_Event_Definition_Task = 0;
    int Magic_Component_ID = 0;
    int Magic_Component_v10_ID = 0;
    int SubProperty_ID = 0;
    int v10_UserEventParentID = 0;
    int v10_UserEventID = 0;
};

// One tag of a form.
struct TTag
{
    RECORD_MEMBERS_MADE_ONCE(TTag);

    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    int TagNo = 0;
    QString Tag_Name;
    int Tag_Name_Exp = 0;
    int Tag_ISN = 0;
    int Tag_Expr = 0;
    QString Tag_Picture;
    int Tag_Picture_Expr = 0;
    QString Field_Name;
    int v10_VariableID = 0;
    int v10_ParentID = 0;
    pugi::xml_node XMLNode;
    int Virtual_ID = 0;
    int Table_ID = 0;
    int Table_Field_ISN = 0;
};

// One node of a tree control.
struct TTreeControl
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    int Item_ID = 0;
    QString Node_ID;
    QString Node_Parent_ID;
    int Index_to_Display_Item = 0;
};

// An argument of a subform control, kept apart from the control's own argument list so that
// the arguments of every subform of a program can be bounded per program and task.
struct TSubFormArgument
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    int Display_Item_ID = 0;
    int Arg_ID = 0;
    int v10_ParentID = 0;
    int v10_VariableID = 0;
    int Expression = 0;
    int FlowISN = 0;
    QString Arg_Var;
    bool Skip = false;
    QString Arg_Name;
};

} // namespace records
