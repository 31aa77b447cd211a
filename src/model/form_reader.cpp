/*
 * Reads a task's forms, with their controls, properties, triggers, merge tags and argument lists,
 * into rows of the current load data. ReadTaskFormsXML numbers the form and walks its entries;
 * property lists fill the form row, and Control children go through readControl. The form and the
 * control being read are the rows at the Displays and Display_Items counters, which helpers reach
 * through currentForm and currentControl, so those counters may advance only after everything
 * nested has been read. A control property that has no field in the control row becomes a property
 * row instead.
 */
#include "model/form_reader.h"

#include "foundation/interned_names.h"
#include "foundation/text_helpers.h"
#include "foundation/version_rules.h"
#include "model/comp_data.h"
#include "model/component_reader.h"
#include "model/dataview_operation_reader.h"
#include "model/interned_texts.h"
#include "model/loaded_lookups.h"
#include "model/loading/workspace.h"
#include "model/model_reader.h"
#include "model/operation_rows.h"
#include "model/reading_conventions.h"
#include "model/store.h"
#include "model/task_context.h"
#include "model/xml_names.h"
#include "model/xml_read.h"

#include <cstring>
#include <initializer_list>

namespace model {

using foundation::TPropertyClass;

namespace {

// The comparison is exact, upper and lower case included.
bool textIsOneOf(const QString &aText, std::initializer_list<const char *> aNames)
{
    for (const char *name : aNames) {
        if (aText == QLatin1String(name))
            return true;
    }
    return false;
}

// The value of a property without falling back to its expression number.
QString plainValue(const pugi::xml_node &aNode)
{
    return GetXMLPropertyValue(aNode, true);
}

// An expression field takes the "Exp" of its property only when it names an expression.
void setExpression(int &aField, int aExp)
{
    // An absent Exp reads as 0 and so leaves the value the field had before.
    if (aExp >= 1)
        aField = aExp;
}

// The fill counter serves as the index. It moves on at the end of readFormEntry, so calls made
// while one entry is read reach the same row; a call after the increment would reach the next
// form's row.
TDisplay &currentForm()
{
    LoadingWorkspace &state = loadingWorkspace();
    return rowAt(state.current.Displays, state.counters.programs.Displays);
}

// Works like currentForm, with the counter that readControl raises as its last step. Since the
// rows live in a vector, a reference taken here does not survive a growth of that vector; looking
// the row up again avoids depending on an old one.
TDisplay_Item &currentControl()
{
    LoadingWorkspace &state = loadingWorkspace();
    return rowAt(state.current.Display_Items, state.counters.programs.Display_Items);
}

// The task number, within the program being read, of the task whose ISN is aISN: 0 for the
// program itself; -1 when no task read so far has it.
int taskNumberOfISN(int aISN)
{
    const LoadingWorkspace &state = loadingWorkspace();
    const ProgramFillCounters &n = state.counters.programs;
    const std::vector<TProgram> &programs = state.current.Programs;
    // The program number is checked against the list before it is used as an index; the order of
    // the three conditions matters.
    if (n.CurrentProgramID >= 0 && std::size_t(n.CurrentProgramID) < programs.size()
        && programs[std::size_t(n.CurrentProgramID)].ISN_2 == aISN)
        return 0;
    const std::vector<TTask> &tasks = state.current.Tasks;
    // The search runs backwards from the newest task row and stops at the first row of another
    // program, so a task with the same ISN in an earlier program is not matched. An empty list
    // makes the start -1, and the loop is skipped.
    for (int row = std::min(n.CurrentTaskRow, int(tasks.size()) - 1); row >= 0; --row) {
        const TTask &task = tasks[std::size_t(row)];
        if (task.Program_ID != n.CurrentProgramID)
            break;
        if (task.v10_ID == aISN)
            return task.Task_ID;
    }
    return -1;
}

// The letters of the Select line of task aTask of program aProgram that defines the variable
// aFieldID; empty when there is none.
QString selectVariableLetters(int aProgram, int aTask, int aFieldID)
{
    return GetLoadedSelectVariableLetters(aProgram, aTask, aFieldID);
}

// The letters of the variable that a control's Data or DotnetObject property names. The
// variable belongs to the task its "Parent" names: without one (or 0), the task being read;
// 32768 the main program; otherwise the task with that ISN (sources of version 13 and 14) or
// that many levels up (older sources).
QString dataVariableLetters(const pugi::xml_node &aProperty, int aFieldID)
{
    const ProgramFillCounters &n = loadingWorkspace().counters.programs;
    const int parent = AttrInt(aProperty, "Parent");
    // Tested before the general case, which would take this reference for an ISN or a number of
    // levels. The main program is looked up as program 1, task 0, whichever program is being read.
    if (parent == kMainProgramTaskRef)
        return selectVariableLetters(1, 0, aFieldID);
    int task = n.CurrentTaskID;
    if (parent > 0)
        task = foundation::SourceVersionFlags().SourceIsV13Or14A ? taskNumberOfISN(parent)
                                                                 : ApplyParentRule(parent);
    // A task that has not been read yet comes back as -1. The letters then stay empty instead of
    // being looked up in a task that does not exist.
    if (task < 0)
        return {};
    return selectVariableLetters(n.CurrentProgramID, task, aFieldID);
}

// Data and DotnetObject: the variable (its letters, ISN and owner) or, without a FieldID, the
// column or object name written in the property.
void readDataReference(const pugi::xml_node &aProperty, const char *aNameAttribute,
                       records::PooledText &aLetters, int &aFieldID, int &aParentID)
{
    // The presence of FieldID decides, not its value: a FieldID of 0 still counts as a variable
    // reference.
    if (aProperty.attribute("FieldID")) {
        aFieldID = AttrInt(aProperty, "FieldID");
        const int parent = AttrInt(aProperty, "Parent");
        // The default owner that readControl put into the row stays when Parent is absent or 0.
        if (parent > 0)
            aParentID = parent;
        aLetters = dataVariableLetters(aProperty, aFieldID);
    } else {
        // An empty name leaves the field as it was, whereas the variable branch stores its letters
        // even when none were found.
        const QString name = AttrText(aProperty, aNameAttribute);
        if (!name.isEmpty())
            aLetters = name;
    }
}

// The Y/N-or-number code of Modifiable and AllowParking: its expression when it names one.
int flagOrExpression(const pugi::xml_node &aProperty)
{
    const int exp = AttrInt(aProperty, "Exp");
    // One int carries both meanings, and the expression goes first: Exp 7 gives 7 whatever the
    // value says. With neither an expression nor a value the result is -2.
    if (exp >= 1)
        return exp;
    const QString value = plainValue(aProperty);
    return value.isEmpty() ? -2 : ParseYNOrNumber(value);
}

bool isTreeModel(const QString &aModel)
{
    return aModel == QLatin1String("CTRL_GUI0_TREE")
        || aModel == QLatin1String("CTRL_RICH_CLIENT_TREE");
}

// Compares name IDs because the control row keeps the ID of its model and not the text.
bool isSubformModel(int aModelNameID)
{
    for (const char *model :
         { "CTRL_GUI0_SUBFORM", "CTRL_RICH_CLIENT_SUBFORM", "CTRL_WEB_CLIENT_SUBFORM" }) {
        if (aModelNameID == foundation::GetDisplayItemModelID(QString::fromLatin1(model)))
            return true;
    }
    return false;
}

// A subform control's arguments become rows of the current Display_SubForms_Args, bounded per
// program and task like the other rows, and leave the control's own list.
void moveSubformArguments(TDisplay_Item &aControl)
{
    // These rows are pushed to the end of the list and use no fill counter here. The program,
    // task, form and control numbers are copied into each row because they are its link back to
    // the control once the control's own list has been emptied.
    std::vector<TSubFormArgument> &rows = loadingWorkspace().current.Display_SubForms_Args;
    for (const TArgument &argument : aControl.Arguments) {
        TSubFormArgument row;
        row.Program_ID = aControl.Program_ID;
        row.Task_ID = aControl.Task_ID;
        row.Display_ID = aControl.Display_ID;
        row.Display_Item_ID = aControl.Item_ID;
        row.Arg_ID = argument.Arg_ID;
        row.v10_ParentID = argument.v10_ParentID;
        row.v10_VariableID = argument.v10_VariableID;
        row.Expression = argument.Expression;
        row.FlowISN = argument.FlowISN;
        row.Arg_Var = argument.Arg_Var;
        row.Skip = argument.Skip;
        row.Arg_Name = argument.Name;
        rows.push_back(row);
    }
    // Must follow the loop, which still reads from this list. Leaving the entries would keep the
    // same arguments in two places.
    aControl.Arguments.clear();
}

// The node and parent-node variables of a tree control, as letters.
struct TreeNodeLetters
{
    // NodeId and ParentId may come in either order, so both letters are collected here and handed
    // over once the property list has been read to its end.
    QString node;
    QString parent;
};

// Sends one property to its place: some fill fields of the control row here, lists and triggers go
// to readers of their own, and the rest falls to AddControlPropertyXML. A case that does not call
// that function leaves no property row, so moving a name between cases changes which rows exist.
void readControlProperty(const pugi::xml_node &aProperty, TreeNodeLetters &aTree)
{
    LoadingWorkspace &state = loadingWorkspace();
    const ProgramFillCounters &n = state.counters.programs;

    switch (NameOf(aProperty)) {
    case XmlName::ControlName:
    case XmlName::UnderscoreControlName: {
        // The child element takes precedence when it exists, even if its TXT is empty; the
        // property's own value is used only without it.
        const pugi::xml_node structure = aProperty.child("TXT_STR_UUCTURE");
        currentControl().Name = structure ? AttrText(structure, "TXT") : plainValue(aProperty);
        break;
    }
    case XmlName::Data: {
        TDisplay_Item &row = currentControl();
        readDataReference(aProperty, "Column", row.Data, row.Data_v10_ID, row.Data_Parent_ID);
        // Stored even when it is 0, unlike the expression fields that go through setExpression.
        row.Data_Expr_ISN = AttrInt(aProperty, "Exp");
        break;
    }
    case XmlName::DotnetObject: {
        TDisplay_Item &row = currentControl();
        readDataReference(aProperty, "DotnetObject", row.DotNetObject, row.DotNetObject_v10_ID,
                          row.DotNetObject_v10_Parent_ID);
        break;
    }
    case XmlName::Model: {
        TDisplay_Item &row = currentControl();
        row.Model_ID = AttrInt(aProperty, "obj");
        row.Magic_Component_ID = ResolveLoadedComponentID(AttrInt(aProperty, "comp"), 0);
        break;
    }
    case XmlName::Modifiable:
        currentControl().Modifiable = flagOrExpression(aProperty);
        break;
    case XmlName::AllowParking:
        currentControl().Allow_Parking = flagOrExpression(aProperty);
        break;
    case XmlName::NodeId:
    case XmlName::ParentId: {
        // Looked up in the task being read, without regard to a Parent attribute.
        const QString letters = selectVariableLetters(n.CurrentProgramID, n.CurrentTaskID,
                                                      AttrInt(aProperty, "FieldID"));
        (NameIs(aProperty, "NodeId") ? aTree.node : aTree.parent) = letters;
        break;
    }
    case XmlName::RaiseEvent:
        ReadEventSpecXML(aProperty);
        break;
    case XmlName::SourceTable:
        // Remembered for the DisplayField, LinkField and Index properties that come later:
        // AddControlPropertyXML copies both numbers into their rows. That works because a
        // SourceTable is read before the properties that depend on it.
        state.reading.LastSourceTableObj = AttrInt(aProperty, "obj");
        state.reading.LastSourceTableComp = TPropertyClass::NonNegative(AttrInt(aProperty, "comp"));
        AddControlPropertyXML(aProperty);
        break;
    case XmlName::TaskNumber:
    case XmlName::PrgTskFrmNum: {
        TDisplay_Item &row = currentControl();
        row.PrgTask_Num = AttrInt(aProperty, "obj");
        row.PrgTask_Num_Magic_Component_ID
            = ResolveLoadedComponentID(AttrInt(aProperty, "comp"), 0);
        break;
    }
    case XmlName::ConnectTo: {
        // The value 3 gives F and 2 gives T. Anything else, an empty value included, gives P, the
        // same letter readControl starts with.
        const char *value = XMLPropertyValueBytes(aProperty, true);
        currentControl().SubForm_Type = SameName(value, "3") ? u'F'
            : SameName(value, "2")                           ? u'T'
                                                             : u'P';
        break;
    }
    case XmlName::MultiLineEdit:
    case XmlName::MultiLine:
    case XmlName::EnableRTF:
        // A value other than Y leaves no property row, so a missing row stands for the switch
        // being off or not written.
        if (SameName(XMLPropertyValueBytes(aProperty, true), "Y"))
            AddControlPropertyXML(aProperty);
        break;
    case XmlName::Arguments: {
        // The property and the list inside it have the same name. Without the inner list the
        // control's arguments are left untouched.
        const pugi::xml_node list = aProperty.child("Arguments");
        if (!list)
            break;
        ReadSubformArgumentsXML(list, currentControl().Arguments);
        // The arguments are read into the control first and moved out only under this load rule
        // and for a subform model. ModelNameID is already known here because readControl sets it
        // before it goes through the properties.
        if (loadingWorkspace().load.rules.subformArgumentsApart
            && isSubformModel(currentControl().ModelNameID))
            moveSubformArguments(currentControl());
        break;
    }
    case XmlName::CustomProperties:
        ReadCustomPropertiesXML(currentControl().CustomProperties, aProperty);
        break;
    case XmlName::CustomValidators:
        ReadCustomValidatorsXML(currentControl().CustomValidators, aProperty);
        break;
    default:
        AddControlPropertyXML(aProperty);
        break;
    }
}

void readControl(const pugi::xml_node &aControl)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramReadingState &r = state.reading.program;
    ProgramFillCounters &n = state.counters.programs;

    // Property numbers restart at 1 for each control, while the control number goes on from the
    // previous control and is not reset here.
    r.controlPropertyNumber = 1;
    ++r.controlNumber;
    TDisplay_Item &row = currentControl();
    // Blanked first, because the row may still hold values of an earlier load; the fields set
    // below would otherwise mix with them.
    row = TDisplay_Item {};
    row.Program_ID = n.CurrentProgramID;
    row.Task_ID = n.CurrentTaskID;
    row.Display_ID = r.formNumber;
    row.Item_ID = r.controlNumber;
    row.ISN_Father = AttrInt(aControl, "ISN_FATHER");
    row.v10_ID = AttrInt(aControl, "id");
    // Both owners need their default before the properties are read, since readDataReference
    // replaces them only for a Parent above zero.
    row.Data_Parent_ID = row.DotNetObject_v10_Parent_ID = DefaultParentOwner();
    row.XMLNode = aControl;
    row.SubForm_Type = u'P';

    bool hasPropertyList = false;
    for (pugi::xml_node list : aControl.children("PropertyList")) {
        hasPropertyList = true;
        const QString model = AttrText(list, "model");
        // Must come before the property loop, where the Arguments case asks for the model.
        currentControl().ModelNameID = foundation::GetDisplayItemModelID(model);
        if (model == QLatin1String("CTRL_GUI0_TABLE"))
            currentControl().MultiMarking = 1;
        else if (model == QLatin1String("CTRL_GUI0_TREE"))
            currentControl().MultiMarking = 0;

        TreeNodeLetters tree;
        for (pugi::xml_node property : list.children()) {
            if (IsElement(property))
                readControlProperty(property, tree);
        }
        // Runs after the loop, when both letters are known, and before the counter moves on: the
        // value passed is the index of this control's own row.
        if (isTreeModel(model))
            currentControl().TreeControlID
                = AddTreeControl(n.Display_Items, tree.node, tree.parent);
    }
    // A control is one row, however many property lists it has; one without a property list
    // is not kept, and its row is left blank for the next control.
    if (hasPropertyList)
        ++n.Display_Items;
    else
        currentControl() = TDisplay_Item {};
}

// Form properties that the form row takes besides its property row.
// A form property element: a Display_Properties row, and the form's geometry, colour and font
// fields from Width, Height, Top, Left, Color and Font; its name already looked up.
void readFormProperties(const pugi::xml_node &aProperty, XmlName aName);

// Takes over what belongs in the form row and leaves other names alone. It writes no property row;
// readFormPropertyList calls readFormProperties for the same element afterwards, so a property
// such as FormName ends up in both places.
void readFormHeaderProperty(TDisplay &aForm, const pugi::xml_node &aProperty, XmlName aName)
{
    switch (aName) {
    case XmlName::FormName:
        aForm.Name = AttrText(aProperty, "valUnicode");
        break;
    case XmlName::Model: {
        aForm.Model_ID = AttrInt(aProperty, "obj");
        aForm.Magic_Component_ID = ResolveLoadedComponentID(AttrInt(aProperty, "comp"), 0);
        // The model's own factors replace those read so far when it gives a number.
        bool ok = false;
        int factor = GetLoadedModelPropertyValue(aForm.Model_ID, QStringLiteral("VerticalFactor"))
                         .toInt(&ok);
        if (ok)
            aForm.Vert_Factor = factor;
        // toInt sets ok anew, so the two factors are judged separately: a model that has just a
        // vertical factor still replaces that one.
        factor = GetLoadedModelPropertyValue(aForm.Model_ID, QStringLiteral("HorizontalFactor"))
                     .toInt(&ok);
        if (ok)
            aForm.Hor_Factor = factor;
        break;
    }
    case XmlName::Area:
        aForm.Area = XMLPropertyFirstChar(aProperty);
        break;
    case XmlName::UnderscoreComment:
        aForm.Comment = AddCommentRecord(propertyValue(aProperty));
        break;
    case XmlName::FormUnits:
        aForm.Form_Units = propertyNumber(aProperty);
        // The flag tells units that were written from the 1 that readFormEntry assumes, which
        // matters when the written value is also 1.
        aForm.Default_Form_Units = false;
        break;
    // Between a factor and the Model property the later one wins. A factor of 8 followed by a
    // Model that gives 4 ends as 4; with the Model first it ends as 8.
    case XmlName::VerticalFactor:
        aForm.Vert_Factor = propertyNumber(aProperty);
        break;
    case XmlName::HorizontalFactor:
        aForm.Hor_Factor = propertyNumber(aProperty);
        break;
    default:
        break;
    }
}

void readFormPropertyList(const pugi::xml_node &aList)
{
    {
        TDisplay &form = currentForm();
        form.Model = AttrText(aList, "model");
        // Set before the properties are read, so that an Area property in the list can still
        // replace it.
        if (textIsOneOf(form.Model, { "FORM_GUI1", "FORM_TEXT" }))
            form.Area = u'D';
    }
    for (pugi::xml_node property : aList.children()) {
        if (!IsElement(property))
            continue;
        const XmlName name = NameOf(property);
        // Custom properties and context variables are kept in lists of the form row. The early
        // continue keeps them from getting a property row as well.
        if (name == XmlName::CustomProperties) {
            ReadCustomPropertiesXML(currentForm().CustomProperties, property);
            continue;
        }
        if (name == XmlName::ContextVariables) {
            ReadContextVariablesXML(currentForm().ContextVariables, property);
            continue;
        }
        readFormHeaderProperty(currentForm(), property, name);
        // The tags and the hyperlink are read in addition to the property row that follows, not in
        // place of it.
        if (name == XmlName::TagsTable)
            ReadMergeParamsXML(property);
        else if (name == XmlName::UnderscoreHyperlink)
            ReadHyperlinkXML(property);
        readFormProperties(property, name);
    }
}

// Fills one form row from start to end. The defaults must be in place before the children are
// read, because properties overwrite them one by one, and the Displays counter must stand still
// until the last child is done.
void readFormEntry(const pugi::xml_node &aEntry, const pugi::xml_node &aTaskForms)
{
    LoadingWorkspace &state = loadingWorkspace();
    const ProgramReadingState &r = state.reading.program;
    ProgramFillCounters &n = state.counters.programs;

    TDisplay &form = currentForm();
    form = TDisplay {};
    form.Program_ID = n.CurrentProgramID;
    form.Task_ID = n.CurrentTaskID;
    // The number is raised once per call of ReadTaskFormsXML, so entries under the same element
    // share it.
    form.Display_ID = r.formNumber;
    form.DClass = AttrInt(aEntry, "CLSS");
    form.v10_ID = AttrInt(aEntry, "id");
    // The handle is to the element that holds the entries, not to the entry itself.
    form.XMLNode = aTaskForms;
    form.Form_Units = 1;
    form.Default_Form_Units = true;
    // With -1 as the starting value, a factor or size that was not given can be told from a
    // written 0.
    form.Vert_Factor = form.Hor_Factor = -1;
    form.Width = form.Height = -1;

    // Cleared by the mere presence of a Control child, even one that readControl does not keep
    // because it has no property list.
    bool empty = true;
    for (pugi::xml_node child : aEntry.children()) {
        if (NameIs(child, "PropertyList")) {
            readFormPropertyList(child);
        } else if (NameIs(child, "Control")) {
            empty = false;
            readControl(child);
        }
    }
    currentForm().EmptyForm = empty;
    // The last step: from here on currentForm means the next form.
    ++n.Displays;
}

// The owner of an argument or tag by the parent rule: its "Parent" when written, else the
// task being read.
int ownerByParentRule(const QString &aParent)
{
    // An empty text and a written 0 differ: the first becomes the default owner, the second goes
    // to the parent rule as 0. For this reason the callers pass the attribute as text and not as a
    // number.
    return ApplyParentRule(aParent.isEmpty() ? DefaultParentOwner() : TextToIntOrZero(aParent));
}

} // namespace

void ReadTaskFormsXML(const pugi::xml_node &aTaskForms)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramReadingState &r = state.reading.program;
    const ProgramFillCounters &n = state.counters.programs;

    ++r.formNumber;
    // The sign is tested before the cast, since a negative level turned into an unsigned index
    // would become a huge number.
    if (r.levelTop >= 0 && std::size_t(r.levelTop) < r.FormCountStack.size())
        ++r.FormCountStack[std::size_t(r.levelTop)];
    // Counts only forms that belong to task 0 while the reading state says that a main program is
    // being read.
    if (n.CurrentTaskID == 0 && r.taskMainProgram)
        ++state.current.MAIN_PRG_DSPS;

    for (pugi::xml_node child : aTaskForms.children("FormEntry"))
        readFormEntry(child, aTaskForms);
}

namespace {

// Gives the element a property row whatever its name. Width, Height, Top, Left, Color and Font
// also go into fields of the form row, each with its expression when that is 1 or more.
void readFormProperties(const pugi::xml_node &aProperty, XmlName aName)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    const int exp = AttrInt(aProperty, "Exp");

    {
        TDisplay &form = currentForm();
        const int number = XMLPropertyNumber(aProperty, true);
        switch (aName) {
        case XmlName::Width:
            form.Width = number;
            setExpression(form.Width_Expr, exp);
            break;
        case XmlName::Height:
            form.Height = number;
            setExpression(form.Height_Expr, exp);
            break;
        case XmlName::Top:
            form.Top = number;
            setExpression(form.Top_Expr, exp);
            break;
        case XmlName::Left:
            form.Left = number;
            setExpression(form.Left_Expr, exp);
            break;
        case XmlName::Color:
            form.Color = number;
            setExpression(form.ColorExpr, exp);
            break;
        case XmlName::Font:
            form.Font = number;
            setExpression(form.FontExpr, exp);
            break;
        default:
            break;
        }
    }

    QString value = propertyValue(aProperty);
    // An empty value of one of these six switches is stored as N, so their rows carry an explicit
    // answer. Other properties keep the empty text.
    if (value.isEmpty()) {
        switch (aName) {
        case XmlName::TitleBar:
        case XmlName::SystemMenu:
        case XmlName::ShowGrid:
        case XmlName::RightToLeft:
        case XmlName::PersistentFormState:
        case XmlName::AllowDrop:
            value = QStringLiteral("N");
            break;
        default:
            break;
        }
    }

    TDisplay_Property &row = rowAt(state.current.Display_Properties, n.Display_Properties);
    // Blanked before filling, so that fields not set below do not keep what the row held before.
    row = TDisplay_Property {};
    row.Program_ID = n.CurrentProgramID;
    row.Task_ID = n.CurrentTaskID;
    row.Display_ID = state.reading.program.formNumber;
    row.Value = value;
    row.Value_Type = 0;
    row.Expression = exp;
    row.Magic_Component_ID
        = TPropertyClass::NonNegative(ResolveLoadedComponentID(AttrInt(aProperty, "comp"), 0));
    row.PropertyNameID = foundation::GetDisplayItemPropertyID(NodeName(aProperty, aName));
    row.XMLNode = aProperty;
    ++n.Display_Properties;
}

// Appends a Display_Item_Properties row for the control being read.
TDisplay_Item_Property &appendControlPropertyRow(const QString &aName, const QString &aValue,
                                                 int aExpression, int aComponent)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    ProgramReadingState &r = state.reading.program;
    // The program, task, form and control numbers are copied from the control row itself, so a
    // property row agrees with its control without a second source for these numbers.
    const TDisplay_Item &control = currentControl();
    const int programID = control.Program_ID, taskID = control.Task_ID,
              displayID = control.Display_ID, itemID = control.Item_ID;

    TDisplay_Item_Property &row
        = rowAt(state.current.Display_Item_Properties, n.Display_Item_Properties);
    row = TDisplay_Item_Property {};
    row.Program_ID = programID;
    row.Task_ID = taskID;
    row.Display_ID = displayID;
    row.Item_ID = itemID;
    // A number is used up only when a row is appended. Properties that went into a field of the
    // control leave no gap: the first, third and fourth properties, if kept as rows, get 1, 2 and
    // 3.
    row.Property_ID = r.controlPropertyNumber++;
    row.Value = aValue;
    row.Expression = aExpression;
    row.Magic_Component_ID = TPropertyClass::NonNegative(aComponent);
    row.PropertyNameID = foundation::GetDisplayItemPropertyID(aName);
    ++n.Display_Item_Properties;
    // Callers use the reference at once to set the fields that apply to a few names. It should not
    // be held past the next append, which may move the rows.
    return row;
}

// A control property's value: the bytes as the parser holds them, and the text made of them
// only when a row keeps it.
struct ControlPropertyValue
{
    // Starts as an empty string and not as null, because isEmpty reads the first character without
    // a check. The bytes belong to the parsed document and are valid only as long as it is.
    const char *bytes = "";
    QString text; // set instead of the bytes for a value composed by the reader
    bool composed = false;

    bool isEmpty() const { return composed ? text.isEmpty() : *bytes == '\0'; }
    // A read value is taken from the load's shared texts: the controls of a program repeat the
    // same few values, and each row keeps its text through the merge.
    QString toText() const { return composed ? text : TextOfBytes(bytes); }
    // Read as TextToIntOrZero reads the text, noting a number too large as it does.
    int toNumber() const { return composed ? TextToIntOrZero(text) : BytesToIntOrZero(bytes); }
};

// Control properties with a field of their own in the control row. False for any other name.
bool fillControlField(XmlName aName, const ControlPropertyValue &aValue, int aExp)
{
    // Returning true means the property is dealt with and gets no row of its own, even where a
    // case stores nothing. Adding a name here therefore removes its property rows.
    TDisplay_Item &row = currentControl();
    const int number = aValue.toNumber();
    switch (aName) {
    case XmlName::Left:
    case XmlName::X:
    case XmlName::X1:
        row.Left = number;
        setExpression(row.LeftExpr, aExp);
        break;
    case XmlName::Top:
    case XmlName::Y:
    case XmlName::Y1:
        row.Top = number;
        setExpression(row.TopExpr, aExp);
        break;
    case XmlName::Width:
        row.Width = number;
        setExpression(row.WidthExpr, aExp);
        break;
    // With X1 at 10, an X2 of 50 gives a width of 40.
    case XmlName::X2:
        // A line gives its right end: the width is measured from the left end read before.
        row.Width = number - row.Left;
        setExpression(row.WidthExpr, aExp);
        break;
    case XmlName::Height:
        row.Height = number;
        setExpression(row.HeightExpr, aExp);
        break;
    // The case is needed although it stores nothing: through the default, Y2 would be reported as
    // unhandled and become a property row.
    case XmlName::Y2:
        // Kept by no field.
        break;
    case XmlName::Text:
        row.Text = aValue.toText();
        break;
    case XmlName::Format:
        row.Format = aValue.toText();
        setExpression(row.Format_Expr, aExp);
        break;
    case XmlName::ControlLayer:
        // A bare cast to quint8 would keep just the low eight bits and turn 257 into 1, so the
        // number goes through ByteValueOrZero first.
        row.Layer = quint8(TPropertyClass::ByteValueOrZero(number));
        break;
    case XmlName::StaticType:
        row.Static_Type = TPropertyClass::ByteValueOrZero(number);
        break;
    case XmlName::MultiMarking:
        // Decided by whether there is a value, not by its number. The empty value has a meaning
        // here, which is why AddControlPropertyXML lets this property pass without one.
        row.MultiMarking = aValue.isEmpty() ? 0 : 1;
        break;
    case XmlName::Font:
        row.Font = number;
        setExpression(row.FontExpr, aExp);
        break;
    case XmlName::Color:
        row.Color = number;
        setExpression(row.ColorExpr, aExp);
        break;
    case XmlName::Style:
        row.Style = quint8(TPropertyClass::ByteValueOrZero(number));
        break;
    case XmlName::ShowZoomButton:
        // A composed value leaves bytes at its empty default, so the comparison applies to read
        // values alone.
        row.ShowZoomButton = !aValue.composed && SameName(aValue.bytes, "Y");
        break;
    default:
        return false;
    }
    return true;
}

} // namespace

namespace {

// The attributes a control property's value is read from, each the first of its name, null when
// absent: one pass over the attributes instead of a lookup by name for each.
struct ControlPropertyAttributes
{
    // Null means that the attribute is absent, while an attribute written without content gives an
    // empty string. The helpers number and bytes below turn both cases into something that can be
    // read without a null check.
    const char *exp = nullptr;
    const char *obj = nullptr;
    const char *comp = nullptr;
    const char *val = nullptr;
    const char *valUnicode = nullptr;
    const char *fieldID = nullptr;

    explicit ControlPropertyAttributes(const pugi::xml_node &aProperty)
    {
        for (pugi::xml_attribute attribute = aProperty.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char *name = attribute.name();
            const char **target = nullptr;
            if (SameName(name, "val"))
                target = &val;
            else if (SameName(name, "Exp"))
                target = &exp;
            else if (SameName(name, "obj"))
                target = &obj;
            else if (SameName(name, "comp"))
                target = &comp;
            else if (SameName(name, "valUnicode"))
                target = &valUnicode;
            else if (SameName(name, "FieldID"))
                target = &fieldID;
            // Keeps the first of several attributes with the same name. An empty first one counts
            // too, because its pointer is not null.
            if (target && !*target)
                *target = attribute.value();
        }
    }
    // As AttrInt reads it: 0 when absent.
    static int number(const char *aBytes) { return aBytes ? BytesToIntOrZero(aBytes) : 0; }
    // As AttrBytes reads it: "" when absent.
    static const char *bytes(const char *aBytes) { return aBytes ? aBytes : ""; }
};

} // namespace

// Works in four steps: choose the value by the property's name, drop a property that says nothing,
// try the fields of the control row, and otherwise append a property row. The control must be the
// current one, since both the field and the row are taken from currentControl.
void AddControlPropertyXML(const pugi::xml_node &aProperty)
{
    const ReadingState &reading = loadingWorkspace().reading;
    // The name without the underscore that some exports put before it.
    const char *rawName = aProperty.name();
    // With the mark removed, _Text and Text take the same branch below and are stored under the
    // same name.
    const bool underscore = *rawName == '_';
    if (underscore)
        ++rawName;
    const XmlName name = NameOf(rawName);
    const ControlPropertyAttributes attributes(aProperty);
    const int exp = ControlPropertyAttributes::number(attributes.exp);

    ControlPropertyValue value;
    int component = 0;
    // The names in the first group refer to an object, so their value is the obj number and comp
    // gives the component it belongs to. For the others the component stays 0.
    switch (name) {
    case XmlName::SourceTable:
    case XmlName::SelectProgram:
    case XmlName::HelpScreen:
    case XmlName::Tooltip:
    case XmlName::HelpPrompt:
    case XmlName::PrgTskFrmNum:
    case XmlName::ContextMenu:
    case XmlName::ZoomButtonTooltip:
        value.bytes = ControlPropertyAttributes::bytes(attributes.obj);
        component = ResolveLoadedComponentID(ControlPropertyAttributes::number(attributes.comp), 0);
        break;
    case XmlName::Placement:
        // Made up from several attributes, so there are no bytes in the document to point at; the
        // composed flag makes the value's methods use the text.
        value.text = GetRectAttributesText(aProperty);
        value.composed = true;
        break;
    default:
        // The first attribute with content wins: an empty val beside a valUnicode of Name gives
        // Name. When none has content the value ends as the empty string.
        for (const char *attribute :
             { attributes.val, attributes.valUnicode, attributes.fieldID }) {
            value.bytes = ControlPropertyAttributes::bytes(attribute);
            if (*value.bytes != '\0')
                break;
        }
        break;
    }

    // An expression number alone is enough to keep a property. MultiMarking and TabInto go on even
    // without one, the first because empty means 0 for it, the second to get the default text
    // further down.
    if (value.isEmpty() && exp < 1 && name != XmlName::MultiMarking && name != XmlName::TabInto) {
        // Without a value only the generic entries of an object's property list are kept.
        if (name == XmlName::ObjectProperties) {
            for (pugi::xml_node generic : FirstElementChild(aProperty).children("Generic")) {
                TDisplay_Item_Property &row = appendControlPropertyRow(
                    AttrText(generic, "name"), propertyValue(generic), exp, 0);
                row.Generic = true;
            }
        }
        return;
    }

    // Must come before the row is made, or a property with a field of its own would be stored
    // twice and use up a property number.
    if (fillControlField(name, value, exp))
        return;

    // The element's own name is made once per load and shared; one without its underscore is
    // made here.
    const QString nameText = underscore ? QString::fromUtf8(rawName) : NodeName(aProperty, name);
    // An empty value gets this far when there is an expression, or for TabInto; the row then takes
    // the default text for its name.
    const QString text
        = value.isEmpty() ? GetDefaultNoValueForProperty(1, nameText) : value.toText();
    TDisplay_Item_Property &row = appendControlPropertyRow(nameText, text, exp, component);
    if (name == XmlName::DisplayField || name == XmlName::LinkField || name == XmlName::Index) {
        row.SourceTable = reading.LastSourceTableObj;
        row.SourceTable_MagicComponent = reading.LastSourceTableComp;
    } else if (name == XmlName::DescriptionVariable) {
        row.Parent = AttrInt(aProperty, "Parent");
    }
}

// Appends one trigger row for the current control, which has to be filled with its numbers before
// this is called. The children may come in different orders, so what depends on Parent is worked
// out at the end.
void ReadEventSpecXML(const pugi::xml_node &aRaiseEvent)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    const TDisplay_Item &control = currentControl();
    // Built apart and assigned as a whole, so that nothing from the row's earlier content remains.
    TDisplay_Item_Trigger trigger;
    trigger.Program_ID = control.Program_ID;
    trigger.Task_ID = control.Task_ID;
    trigger.Display_ID = control.Display_ID;
    trigger.Item_ID = control.Item_ID;

    int parent = 0;
    for (pugi::xml_node child : aRaiseEvent.children()) {
        if (NameIs(child, "EventType")) {
            trigger.Trigger_Type = XMLPropertyFirstChar(child);
        } else if (NameIsOneOf(child, { "InternalEventID", "KeyCombinationID" })) {
            trigger.Trigger = propertyValue(child);
        } else if (NameIs(child, "PublicObject")) {
            const int comp = AttrInt(child, "comp");
            // A PublicObject without an obj keeps the internal event read before it.
            const QString object = AttrText(child, "obj");
            if (!object.isEmpty()) {
                trigger.Trigger = object;
                trigger.v10_UserEventID = AttrInt(child, "obj");
            }
            trigger.Magic_Component_ID
                = TPropertyClass::NonNegative(ResolveLoadedComponentID(comp, 1));
            trigger.Magic_Component_v10_ID = TPropertyClass::NonNegative(comp);
        } else if (NameIs(child, "Parent")) {
            parent = propertyNumber(child);
        }
    }
    // The number is kept as written, and beside it the task it leads to. Without a Parent child
    // the rule is applied to 0.
    trigger.v10_UserEventParentID = parent;
    trigger.Trigger_User_Event_Definition_Task = ApplyParentRule(parent);

    rowAt(state.current.Display_Item_Triggers, n.Display_Item_Triggers) = trigger;
    ++n.Display_Item_Triggers;
}

void ReadMergeParamsXML(const pugi::xml_node &aTagsTable)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    int position = 0;
    for (pugi::xml_node child : aTagsTable.children()) {
        if (!IsElement(child))
            continue;
        TTag tag;
        tag.Program_ID = n.CurrentProgramID;
        tag.Task_ID = n.CurrentTaskID;
        tag.Display_ID = state.reading.program.formNumber;
        // Any element child takes a number and a row, but only MERGE_PARM has its details read: a
        // MERGE_PARM, another element and a MERGE_PARM give tags 1, 2 and 3, the second with
        // nothing but its identifying numbers.
        tag.TagNo = ++position;
        if (NameIs(child, "MERGE_PARM")) {
            tag.Tag_Name = AttrText(child, "TXT_U");
            tag.Tag_Name_Exp = AttrInt(child, "CEXP");
            tag.Tag_ISN = AttrInt(child, "id");
            tag.Tag_Expr = AttrInt(child, "Exp");
            tag.Tag_Picture = AttrText(child, "PIC_U");
            tag.Tag_Picture_Expr = AttrInt(child, "TEXP");
            tag.Field_Name = AttrText(child, "Column");
            tag.v10_VariableID = AttrInt(child, "FieldID");
            tag.v10_ParentID = ownerByParentRule(AttrText(child, "Parent"));
            tag.XMLNode = child;
        }
        rowAt(state.current.Tags_Table, n.Tags_Table) = tag;
        ++n.Tags_Table;
    }
}

// The hyperlink is stored in the row of the current task or program, not in the form's row. The
// lambda takes its row as auto so that the same assignments fit either row type. With several
// HYPER_INFO elements the last one read overwrites the earlier ones.
void ReadHyperlinkXML(const pugi::xml_node &aHyperlink)
{
    for (pugi::xml_node link : aHyperlink.children("HYPER_LINK")) {
        for (pugi::xml_node info : link.children("HYPER_INFO")) {
            withCurrentTaskOrProgramRow([&](auto &row) {
                row.HyperlinkType = AttrInt(info, "HYPER_TYPE");
                row.HyperlinkApp = AttrText(info, "HYPER_TEXT");
                row.HyperlinkAppExpr = AttrInt(info, "SYSEXP");
                row.HyperlinkPublicName = AttrText(info, "HYPER_PROG");
                row.HyperlinkPublicNameExpr = AttrInt(info, "PRGEXP");
                row.HyperlinkDestFrame = AttrText(info, "HYPER_FRAMENAME");
                row.HyperlinkDestFramExpr = AttrInt(info, "FRMEXP");
            });
        }
    }
}

void ReadCustomPropertiesXML(std::vector<TCustomProperty> &aList, const pugi::xml_node &aProperty)
{
    const pugi::xml_node list = FirstElementChild(aProperty);
    // Replaces whatever the list held and sizes it by the number of element children, so the index
    // below stays within it. Children of another name leave blank entries at the end: with three
    // elements, two of them CustomProperty, entries 0 and 1 are filled and entry 2 is blank.
    aList.assign(std::size_t(ElementChildCount(list)), TCustomProperty {});
    std::size_t next = 0;
    for (pugi::xml_node item : list.children("CustomProperty")) {
        TCustomProperty &entry = aList[next++];
        entry.Name = propertyValue(item.child("Name"));
        entry.Expression = propertyNumber(item.child("Expression"));
    }
}

void ReadCustomValidatorsXML(std::vector<TCustomValidator> &aList, const pugi::xml_node &aProperty)
{
    const pugi::xml_node list = FirstElementChild(aProperty);
    // Sized before filling, as in ReadCustomPropertiesXML, with the same blank entries at the end
    // for children of other names.
    aList.assign(std::size_t(ElementChildCount(list)), TCustomValidator {});
    std::size_t next = 0;
    for (pugi::xml_node item : list.children("CustomValidator")) {
        TCustomValidator &entry = aList[next++];
        entry.Name = propertyValue(item.child("Name"));
        entry.ConditionExpr = propertyNumber(item.child("Condition"));
        entry.ErrorExpr = propertyNumber(item.child("ErrorExpression"));
        entry.ErrorMessage = propertyValue(item.child("ErrorMessage"));
    }
}

void ReadContextVariablesXML(std::vector<TContextVariable> &aList, const pugi::xml_node &aProperty)
{
    // Cleared up front, so that a property without a context variable leaves an empty list and not
    // the previous one.
    aList.clear();
    for (pugi::xml_node variable : aProperty.children("HTML_CONXT_VAR")) {
        // A form has one context variable: a later entry replaces an earlier one.
        TContextVariable entry;
        entry.DomainRestrictions = foundation::IsYes(AttrText(variable, "CNXT_DMNLIMT"));
        entry.ExpirationDateExpr = AttrInt(variable, "CNXT_EXP_DATE");
        entry.ExpirationTimeExpr = AttrInt(variable, "CNXT_EXP_TIME");
        entry.SecuredChannel = foundation::IsYes(AttrText(variable, "CNXT_SECURE"));
        entry.context_cookies = AttrText(variable, "context_cookies");
        const pugi::xml_node arguments = variable.child("Arguments");
        // The nested list follows the same pattern: sized by the element children, then filled
        // from the start.
        entry.Arguments.assign(std::size_t(ElementChildCount(arguments)), TArgument {});
        std::size_t next = 0;
        for (pugi::xml_node argument : arguments.children("Argument")) {
            TArgument &target = entry.Arguments[next++];
            target.Name = AttrText(argument, "Name");
            // The owner is stored as written in the child's val, without the parent rule that
            // ReadSubformArgumentsXML applies.
            target.v10_ParentID = AttrInt(argument.child("Parent"), "val");
            target.v10_VariableID = AttrInt(argument.child("Variable"), "val");
            target.Expression = AttrInt(argument.child("Expression"), "val");
            target.Skip = foundation::IsYes(AttrText(argument.child("Skip"), "val"));
        }
        aList.assign(1, std::move(entry));
    }
}

// Replaces aList with the arguments found, in document order. Children are matched by name, so
// their order within an argument does not matter; the owner and the final FlowISN are settled
// after they have been read.
void ReadSubformArgumentsXML(const pugi::xml_node &aArguments, std::vector<TArgument> &aList)
{
    aList.assign(std::size_t(ElementChildCount(aArguments)), TArgument {});
    const bool positionIsFlow = ArgumentsNumberedInOrder();
    int position = 0;
    for (pugi::xml_node argument : aArguments.children("Argument")) {
        // The position is the index before it is raised and the Arg_ID afterwards: the first
        // argument stands at index 0 with Arg_ID 1.
        TArgument &entry = aList[std::size_t(position)];
        entry.Arg_ID = ++position;
        // Kept as text, so that ownerByParentRule can tell a missing Parent from a written 0.
        QString parent;
        for (pugi::xml_node child : argument.children()) {
            const QString value = propertyValue(child);
            if (NameIs(child, "Var"))
                entry.Arg_Var = value;
            else if (NameIs(child, "Expression"))
                entry.Expression = TextToIntOrZero(value);
            else if (NameIs(child, "Parent"))
                parent = value;
            else if (NameIs(child, "Variable"))
                entry.v10_VariableID = TextToIntOrZero(value);
            else if (NameIs(child, "Skip"))
                entry.Skip = foundation::IsYes(value);
            else if (NameIs(child, "Name"))
                entry.Name = value;
            else if (NameIs(child, "id"))
                entry.FlowISN = TextToIntOrZero(value);
        }
        // Comes after the children on purpose: where arguments are numbered in order, the position
        // replaces an id that was read.
        if (positionIsFlow)
            entry.FlowISN = entry.Arg_ID;
        entry.v10_ParentID = ownerByParentRule(parent);
    }
}

} // namespace model
