#pragma once
// One control of a painted form with its resolved data binding. The form preview painters
// produce a list of them with every painting (entry 0 an empty placeholder, the controls from
// entry 1 in form order); the forms merge turns the list into form-item lines.

#include <QString>
#include <pugixml.hpp>
#include <vector>

namespace records {

struct TFormItem
{
    QString Control_Type;
    QString Control_Name;
    QString Name;
    QString Typ;
    QString Picture;
    QString Display_Text;
    bool On_Form = false;
    int Table_ID = 0;
    QString Table_Name;
    int Column_ID = 0;
    QString Column_Name;
    QString Virtual_Type;
    QString Variable_AA;
    int Variable_ISN = 0;
    int Variable_Parent_ISN = 0;
    int DataExprISN = 0;
    int DataExprID = 0;
    int DotNetObject_ISN = 0;
    int DotNetObject_ParentISN = 0;
    int IndexToData = 0;
    void *NodePointer = nullptr;
    int LineToSelect = 0;
    int LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int Program_ID = 0;
    int Task_ID = 0;
    int DisplayID = 0;
    int ItemID = 0;
    int v10_ID = 0;
    pugi::xml_node XMLNode;
    int ModelNameID = 0;
    int ParentISN = 0;
    bool ParentIsTable = false;
};

using TFormItems = std::vector<TFormItem>;

// A control outlined on a picture, in its own colour (a Windows colour value): the entries of
// the compare program's selection lists. Only IndexToData and BorderColor decide the outline.
struct TFormItem_Selected
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    int IndexToData = 0; // the control's position in the side's Display_Items
    bool Active = false;
    int BorderColor = 0;
    QString vMode;
};

// The box (pixels) of a control drawn on a picture, to find the control under a point.
struct TFormControlGrid
{
    int Top = 0;
    int Left = 0;
    int Width = 0;
    int Height = 0;
    QString Data;
    int DisplayItemIndex = -1;
    QString ControlType;
    QString ControlName;
};

} // namespace records
