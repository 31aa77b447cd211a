/*
 * Turns a task's resource element into rows of the loading workspace: data sources, variables,
 * their properties, sub-properties and triggers. Rows are written in place at the workspace
 * counters, and a counter moves on only once its row is finished, so nested readers reach the row
 * being filled through the same counter. Control runs from the task's resource to a variable, its
 * properties, their sub-properties and finally a trigger, and each level numbers its rows from 1
 * within its owner. The style number, property type and last source table are shared reading
 * state, so the result depends on the order of elements in the XML.
 */
#include "model/dataview_reader.h"

#include "foundation/interned_names.h"
#include "foundation/text_helpers.h"
#include "foundation/version_rules.h"
#include "model/capacities.h"
#include "model/component_reader.h"
#include "model/data_source_reader.h"
#include "model/interned_texts.h"
#include "model/io_device_reader.h"
#include "model/loaded_lookups.h"
#include "model/loading/workspace.h"
#include "model/reading_rules.h"
#include "model/task_context.h"
#include "model/xml_names.h"
#include "model/xml_read.h"

#include <array>
#include <cstring>

namespace model {

namespace {

using foundation::TPropertyClass;

// Display-style property elements: the style number they set and the variable's flag.
struct DisplayStyle
{
    XmlName name;
    int number;
    // Pointer to member, so that one loop can raise the right flag on whichever variable is being
    // read.
    bool TVirtual_Field::*flag;
};

// Entries are matched by element name, and the numbers are stored values, not positions in the
// array: there is no 8, so RichClient is the eighth entry but sets 9.
constexpr std::array<DisplayStyle, 9> kDisplayStyles { {
    { XmlName::Browser, 1, &TVirtual_Field::BrowserStyle },
    { XmlName::BrowserTable, 2, &TVirtual_Field::BrowserTableStyle },
    { XmlName::GuiDisplay, 3, &TVirtual_Field::GUIDisplayStyle },
    { XmlName::GuiDisplayTable, 4, &TVirtual_Field::GUIDisplayTableStyle },
    { XmlName::GuiOutput, 5, &TVirtual_Field::GUIOutputStyle },
    { XmlName::GuiOutputTable, 6, &TVirtual_Field::GUIOutputTableStyle },
    { XmlName::TextBased, 7, &TVirtual_Field::TextBasedStyle },
    { XmlName::RichClient, 9, &TVirtual_Field::RichClientStyle },
    { XmlName::RichClientTable, 10, &TVirtual_Field::RichClientTableStyle },
} };

// The variable being read is the row at the Virtuals counter, which readVariable advances as its
// last step. Code that calls this after that step would get the next variable's row.
TVirtual_Field &currentVariable()
{
    LoadingWorkspace &state = loadingWorkspace();
    return rowAt(state.current.Virtuals, state.counters.programs.Virtuals);
}

// Fills one data source row. Its Declaration_Index is the position among the task's DB elements,
// counted from 1, while the array counter is not reset per task here.
void readDataSource(const pugi::xml_node &aDB)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    ProgramReadingState &r = state.reading.program;
    TDBTable &row = rowAt(state.current.DBTables, n.DBTables);
    row.Program_ID = n.CurrentProgramID;
    row.Task_ID = n.CurrentTaskID;
    if (ProgramFileHasUniqueISNs(false))
        row.v10_ID = AttrInt(aDB, "id");
    // An empty Parent takes the default owner directly; a given one is converted to a number and
    // passed through the parent rule.
    const QString parent = AttrText(aDB, "Parent");
    row.XMLVar_Parent
        = parent.isEmpty() ? DefaultParentOwner() : ApplyParentRule(TextToIntOrZero(parent));
    row.XMLVar_eDevID = AttrInt(aDB, "FieldID");
    row.Declaration_Index = r.dbNumber;
    row.XMLNode = aDB;

    for (pugi::xml_node child : aDB.children()) {
        if (NameIs(child, "DataObject")) {
            const int comp = AttrInt(child, "comp");
            // The component number is kept both resolved to a loaded component and as the source
            // holds it. The resolved one must be stored before the table lookup below, which takes
            // it together with the obj number.
            row.Magic_Component_ID = ResolveLoadedComponentID(comp, 0);
            row.Magic_Component_v10_ID = TPropertyClass::NonNegative(comp);
            row.DBTable_v10ID = AttrInt(child, "obj");
            row.DBTable_ID = ResolveLoadedTableID(row.DBTable_v10ID, row.Magic_Component_ID);
        } else if (NameIs(child, "Access")) {
            row.Access = GetXMLPropertyValue(child, false);
        } else if (NameIs(child, "Share")) {
            row.Share = GetXMLPropertyValue(child, false);
        } else if (NameIs(child, "Open")) {
            row.Open = GetXMLPropertyValue(child, false);
        } else if (NameIs(child, "Cache")) {
            row.Cache = GetXMLPropertyValue(child, false);
        } else if (NameIs(child, "IdentifyRowModifications")) {
            row.IdentifyRowModifications = XMLPropertyNumber(child, false);
        } else if (NameIs(child, "Exp")) {
            row.Expression = XMLPropertyNumber(child, false);
        }
    }
    // Advanced last, because the row above is addressed by the old counter value and carries the
    // old declaration number.
    ++n.DBTables;
    ++r.dbNumber;
}

// One property element of a variable's PropertyList; returns whether it wrote a row.
bool readVariableProperty(TVirtual_Field &aVariable, const pugi::xml_node &aProperty)
{
    LoadingWorkspace &state = loadingWorkspace();
    const XmlName id = NameOf(aProperty);
    const QString name = NodeName(aProperty, id);
    switch (id) {
    // The two model elements go into the variable's own fields. Returning false keeps them from
    // using up a property number.
    case XmlName::Model:
        aVariable.AttributeID = GetVirtualAttributeID(AttrText(aProperty, "attr_obj"));
        aVariable.Magic_Component_ID = ResolveLoadedComponentID(AttrInt(aProperty, "comp"), 0);
        aVariable.Model = AttrInt(aProperty, "obj");
        return false;
    case XmlName::CellModel:
        aVariable.Cell_Model_Magic_Component_ID
            = ResolveLoadedComponentID(AttrInt(aProperty, "comp"), 0);
        aVariable.Cell_Model = AttrInt(aProperty, "obj");
        return false;
    // These properties refer to an object, so the value is the obj attribute and the component is
    // resolved, instead of taking the plain property value with component 0.
    case XmlName::SelectProgram:
    case XmlName::HelpScreen:
    case XmlName::Tooltip:
    case XmlName::HelpPrompt:
    case XmlName::JsonDefinition:
        return AddVariableProperty(name, AttrText(aProperty, "obj"),
                                   ResolveLoadedComponentID(AttrInt(aProperty, "comp"), 0));
    case XmlName::SourceTable: {
        const bool written
            = AddVariableProperty(name, AttrText(aProperty, "obj"),
                                  ResolveLoadedComponentID(AttrInt(aProperty, "comp"), 0));
        RememberSourceTable(aProperty);
        return written;
    }
    default:
        break;
    }
    // The row has to be written before the steps below: the sub-property reader replaces this
    // row's value with its model text, and finds the row through the counter that has not moved
    // yet.
    const bool written = AddVariableProperty(name, GetXMLPropertyValue(aProperty, false), 0);
    // The style number stays set until another style element or the next variable. After
    // GuiDisplay it is 3, and a following property that is not a style still reads its
    // sub-properties under 3.
    for (const DisplayStyle &style : kDisplayStyles) {
        if (id == style.name) {
            state.reading.CurrentStyleNumber = style.number;
            aVariable.*style.flag = true;
        }
    }
    // Runs after the style loop because the property type is derived from the current style
    // number. Sub-property numbers start again at 1 for each such property.
    if (FirstElementChild(aProperty)) {
        state.reading.program.subPropertyNumber = 1;
        ReadFieldPropertyListXML(aProperty);
    }
    return written;
}

// Reads one variable: identity first, then its properties, which copy the program, task and field
// numbers from the variable row, and the counters last.
void readVariable(const pugi::xml_node &aVariable, int aPosition)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    ProgramReadingState &r = state.reading.program;
    // Cleared for each variable so that the style and property type of the previous one do not
    // carry over to this one's sub-properties.
    r.propertyNumber = 1;
    state.reading.CurrentStyleNumber = 0;
    state.reading.CurrentPropertyType = 0;

    {
        TVirtual_Field &row = currentVariable();
        row.Program_ID = n.CurrentProgramID;
        row.Task_ID = n.CurrentTaskID;
        row.Field_ID = r.variableNumber;
        row.Field_Name = AttrText(aVariable, "name");
        // Without unique ids in the file, the position stands in for the id. The third variable
        // with id 17 gets ISN 17 in the first case and 3 in the second; v10_eDevID is 17 in both.
        row.ISN = ProgramFileHasUniqueISNs(true) ? AttrInt(aVariable, "id") : aPosition;
        row.v10_eDevID = AttrInt(aVariable, "id");
        row.XMLNode = aVariable;
        row.Comment = AddCommentRecord(AttrText(aVariable.child("Comment"), "val"));
    }

    const pugi::xml_node propertyList = aVariable.child("PropertyList");
    if (propertyList) {
        currentVariable().FClassID = GetVirtualFieldTypeID(AttrText(propertyList, "model"));
        for (pugi::xml_node property : propertyList.children()) {
            // Skips nodes such as text and XML comments, which are not properties.
            if (property.type() != pugi::node_element)
                continue;
            // Number and counter advance together, and only for a written row, so property numbers
            // have no gaps: Model, Picture and two ordinary properties give rows 1 and 2.
            if (readVariableProperty(currentVariable(), property)) {
                ++r.propertyNumber;
                ++n.Virtual_Props;
            }
        }
    }
    // From here on currentVariable() means the next variable, so nothing belonging to this one may
    // be written below.
    ++n.Virtuals;
    ++r.variableNumber;
}

} // namespace

void ReadTaskResourcesXML(const pugi::xml_node &aResource)
{
    ProgramReadingState &r = loadingWorkspace().reading.program;
    // Numbers within the task start at 1 again, while the workspace counters run on so that rows
    // of earlier tasks are kept.
    r.variableNumber = 1;
    r.ioFileNumber = 1;
    r.dbNumber = 1;
    for (pugi::xml_node child : aResource.children()) {
        if (NameIs(child, "DB")) {
            readDataSource(child);
        } else if (NameIs(child, "IO")) {
            ReadIOFileXML(child);
        } else if (NameIs(child, "Columns")) {
            // Counts elements only, so text or XML comments between variables do not shift the
            // position. It restarts with each Columns element, unlike variableNumber, which runs
            // through the whole task.
            int position = 0;
            for (pugi::xml_node variable : child.children()) {
                if (variable.type() == pugi::node_element)
                    readVariable(variable, ++position);
            }
        }
    }
}

bool AddVariableProperty(const QString &aName, const QString &aValue, int aComponentID)
{
    LoadingWorkspace &state = loadingWorkspace();
    const ProgramFillCounters &n = state.counters.programs;
    // Returns before a row is touched, so the next property reuses the same number and slot.
    if (aName == QLatin1String("Picture")) {
        currentVariable().Picture = aValue;
        return false;
    }
    // The owner's numbers come from the variable row, which must therefore be filled before its
    // properties are added.
    const TVirtual_Field &variable = currentVariable();
    TVirtual_Field_Property &row = rowAt(state.current.Virtual_Props, n.Virtual_Props);
    row.Program_ID = variable.Program_ID;
    row.Task_ID = variable.Task_ID;
    row.Field_ID = variable.Field_ID;
    row.Property_ID = state.reading.program.propertyNumber;
    row.Value = aValue;
    row.Value_Type = 0;
    row.Magic_Component_ID = TPropertyClass::NonNegative(aComponentID);
    row.Magic_Component_ID_For_Property = row.Magic_Component_ID;
    row.PropertyNameID = foundation::GetDisplayItemPropertyID(aName);
    return true;
}

void ReadFieldPropertyListXML(const pugi::xml_node &aProperty)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    ProgramReadingState &r = state.reading.program;
    ReadingState &reading = state.reading;

    // Only the first child element is read; it carries the model and holds the sub-properties.
    // readVariableProperty makes sure that it exists before calling.
    const pugi::xml_node first = FirstElementChild(aProperty);
    const QString model = AttrText(first, "model");
    reading.CurrentPropertyType = GetPropertyTypeID(quint8(reading.CurrentStyleNumber), model);
    // Replaces the value that AddVariableProperty has just stored in the property row still at the
    // counter.
    rowAt(state.current.Virtual_Props, n.Virtual_Props).Value = model;

    const TVirtual_Field &variable = currentVariable();
    for (pugi::xml_node sub : first.children()) {
        if (sub.type() != pugi::node_element)
            continue;
        const XmlName id = NameOf(sub);
        const QString name = NodeName(sub, id);
        const bool isModel = id == XmlName::Model;
        // Under these rules the model belongs to the property row, not to a sub-property. The
        // continue skips the counters, so a model standing between two sub-properties leaves them
        // numbered 1 and 2.
        if (isModel && !CurrentReadingRules().variableModelAsSubProperty) {
            TVirtual_Field_Property &property = rowAt(state.current.Virtual_Props, n.Virtual_Props);
            property.Magic_Component_ID = ResolveLoadedComponentID(AttrInt(sub, "comp"), 0);
            property.SubModel_ID = AttrInt(sub, "obj");
            continue;
        }
        QString value;
        int componentID = 0;
        switch (id) {
        case XmlName::SelectProgram:
        case XmlName::HelpScreen:
        case XmlName::Tooltip:
        case XmlName::HelpPrompt:
        case XmlName::Model:
        case XmlName::SourceTable:
            value = AttrText(sub, "obj");
            componentID = ResolveLoadedComponentID(AttrInt(sub, "comp"), 0);
            if (id == XmlName::SourceTable)
                RememberSourceTable(sub);
            break;
        default:
            value = GetXMLPropertyValue(sub, false);
            break;
        }

        TVirtual_Field_Sub_Property &row
            = rowAt(state.current.Virtual_SubProps, n.Virtual_SubProps);
        row.Program_ID = variable.Program_ID;
        row.Task_ID = variable.Task_ID;
        row.Field_ID = variable.Field_ID;
        row.Property_ID = r.propertyNumber;
        row.Sub_Property_ID = r.subPropertyNumber;
        // A model row holds its obj number in Model_ID and gets neither a property name nor a text
        // value here.
        if (isModel) {
            row.Model_ID = TextToIntOrZero(value);
        } else {
            row.PropertyNameID = foundation::GetDisplayItemPropertyID(name);
            row.Value = value;
        }
        row.Value_Type = 0;
        row.Magic_Component_ID = TPropertyClass::NonNegative(componentID);
        // PropertyName receives the style number, not a name: 3 below a GuiDisplay element, or 0
        // if the variable has had no style element yet.
        row.PropertyName = quint8(reading.CurrentStyleNumber);
        row.PropertyType = quint8(reading.CurrentPropertyType);
        // These three take their table from the reading state, not from their own element, so they
        // get whichever source table was remembered last when they are reached.
        if (id == XmlName::UnderscoreDisplayField || id == XmlName::UnderscoreLinkField
            || id == XmlName::UnderscoreIndex) {
            row.SourceTable = reading.LastSourceTableObj;
            row.SourceTable_MagicComponent = reading.LastSourceTableComp;
        }
        // The trigger is read while the counters still number its sub-property.
        if (id == XmlName::RaiseEvent && FirstElementChild(sub))
            ReadVariablePropertyTriggerXML(sub);
        ++r.subPropertyNumber;
        ++n.Virtual_SubProps;
    }
}

// Collects the values from the children first, in whatever order they come, then writes one row
// owned by the current variable.
void ReadVariablePropertyTriggerXML(const pugi::xml_node &aTrigger)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    // Stays in force when the trigger has no Parent child.
    int owner = DefaultParentOwner();
    QString type;
    QString trigger;
    int componentID = 0;
    for (pugi::xml_node child : aTrigger.children()) {
        const QString value = GetXMLPropertyValue(child, false);
        if (NameIs(child, "EventType")) {
            // Event id, key combination and public object share one variable, so the last in
            // document order wins. A public object with an empty obj leaves the earlier value but
            // still sets the component.
            type = value;
        } else if (NameIs(child, "InternalEventID") || NameIs(child, "KeyCombinationID")) {
            trigger = value;
        } else if (NameIs(child, "PublicObject")) {
            componentID = ResolveLoadedComponentID(AttrInt(child, "comp"), 1);
            const QString obj = AttrText(child, "obj");
            if (!obj.isEmpty())
                trigger = obj;
        } else if (NameIs(child, "Parent")) {
            owner = TextToIntOrZero(value);
        }
    }
    const int fieldID = currentVariable().Field_ID;
    TVirtual_Trigger &row = rowAt(state.current.Virtual_Triggers, n.Virtual_Triggers);
    row.Program_ID = n.CurrentProgramID;
    row.Task_ID = n.CurrentTaskID;
    row.Virtual_ID = fieldID;
    row.Trigger_Type = type;
    row.Trigger = trigger;
    row.Trigger_User_Event_Definition_Task = ApplyParentRule(owner);
    row.Magic_Component_ID = TPropertyClass::NonNegative(componentID);
    // Both numbers still point at the RaiseEvent sub-property being read, since the callers
    // advance them only after this returns.
    if (CurrentReadingRules().variableTriggerPropertyNumbers) {
        row.Property_ID = state.reading.program.propertyNumber;
        row.SubProperty_ID = state.reading.program.subPropertyNumber;
    }
    ++n.Virtual_Triggers;
}

} // namespace model
