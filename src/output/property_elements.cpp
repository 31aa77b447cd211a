/*
 * Translates the property names people see into the XML names they are stored under, and finds or
 * creates the matching nodes. Tables kept in outputState() give each property a display name, an
 * element or attribute name, the path of containers above it and an attribute flag. Builders fill
 * the tables, lookups take the first row that matches, and the node functions walk the path that a
 * lookup returned. Some name lookups fill an empty table themselves; the others read the table as
 * it stands, so its builder has to run before them.
 */
#include "output/property_elements.h"

#include "output/output_state.h"
#include "output/xml_access.h"
#include "output/xml_edits.h"
#include "text/project_property_names.h"

#include <cstring>

namespace output {

using namespace records;

namespace {

using Rows = QList<TXMLElement>;

// The path lists only the containers, outermost first, and leaves out the property's own name.
// "Locking strategy" has the path Information, TaskProperties and the name LockingStrategy. An
// empty path means that the property sits directly on the section's node.
TXMLElement row(const char *aDisplayName, const char *aElementName, QStringList aPath = {},
                bool aIsAttribute = false, TDataType aDataType = dtUndefined)
{
    return TXMLElement::New(QString::fromUtf8(aDisplayName), QString::fromUtf8(aElementName), aPath,
                            aIsAttribute, aDataType);
}

// The name is an attribute of the element the path ends at, not a child of it. For "Task name" the
// path is Header and the name Description, so FindPropertyNode returns the Header node and the
// caller works on its Description attribute.
TXMLElement attributeRow(const char *aDisplayName, const char *aElementName, QStringList aPath = {})
{
    return row(aDisplayName, aElementName, std::move(aPath), true);
}

// The comparison is exact, including case. When a display name occurs twice, as "Task Type" does
// in the task table, the earlier row wins, so row order matters. The result points into the list
// and must not be kept once the table is filled again.
const TXMLElement *firstByDisplayName(const Rows &aRows, const QString &aDisplayName)
{
    for (const TXMLElement &element : aRows) {
        if (element.DisplayName == aDisplayName)
            return &element;
    }
    return nullptr;
}

const TXMLElement *firstByElementName(const Rows &aRows, const QString &aElementName)
{
    for (const TXMLElement &element : aRows) {
        if (element.ElementName == aElementName)
            return &element;
    }
    return nullptr;
}

// Useful only for the task information table, because the rows of the other tables carry
// dtUndefined.
const TXMLElement *firstByDataType(const Rows &aRows, TDataType aDataType)
{
    for (const TXMLElement &element : aRows) {
        if (element.DataType == aDataType)
            return &element;
    }
    return nullptr;
}

void elementAndPath(const Rows &aRows, const QString &aDisplayName, QString &aElementName,
                    QStringList &aPath)
{
    // Both outputs are cleared first, so an unknown name yields an empty element name and an empty
    // path instead of leftovers from an earlier lookup. FindPropertyNode relies on the empty name
    // to recognise a property it cannot place.
    aElementName.clear();
    aPath.clear();
    if (const TXMLElement *element = firstByDisplayName(aRows, aDisplayName)) {
        aElementName = element->ElementName;
        aPath = element->XMLPath;
    }
}

// The table that names a section's properties; null for a section without one.
const Rows *sectionTable(TSection aSection)
{
    // The pointer leads to the list inside the shared state, not to a copy. The builders assign
    // into that same list, so a caller that finds it empty can run the builder and go on using the
    // pointer it already has.
    OutputState &s = outputState();
    switch (aSection) {
    case sFormProperties:
        return &s.FormPropertyElements;
    case sSQL:
        return &s.SQLElements;
    case sTaskProps:
        return &s.TaskPropertyElements;
    case sDataSourcesProperties:
        return &s.DataSourcePropertyElements;
    case sMenuProperties:
        return &s.MenuEntryPropertyElements;
    case sCompItems:
        return &s.FolderPropertyElements;
    default:
        return nullptr;
    }
}

pugi::xml_node childNamed(pugi::xml_node aNode, const QString &aName)
{
    // A null node has only null children in pugixml, so chained calls need no check after each
    // step.
    return aNode.child(aName.toUtf8().constData());
}

// The node a path of at most two names reaches below aNode, found only; aNode for an empty
// path, null for a longer one or a missing step.
pugi::xml_node walkShortPath(pugi::xml_node aNode, const QStringList &aPath)
{
    // Longer paths are refused outright instead of being walked part of the way, which would
    // return a container at the wrong depth.
    if (aPath.size() > 2)
        return {};
    pugi::xml_node node = aNode;
    for (const QString &name : aPath)
        node = childNamed(node, name);
    return node;
}

} // namespace

// ---- builders -------------------------------------------------------------------------------

void InitTaskPropertyElements()
{
    // Paths are relative to the task element. FindTaskPropertyNode and FindPropertyNode give up on
    // task paths of more than two names, so a deeper container needs a change there as well as a
    // new list here.
    const QStringList info { QStringLiteral("Information") };
    const QStringList header { QStringLiteral("Header") };
    const QStringList taskProperties { QStringLiteral("Information"),
                                       QStringLiteral("TaskProperties") };
    const QStringList sideWin { QStringLiteral("Information"), QStringLiteral("SIDE_WIN") };
    const QStringList win { QStringLiteral("Information"), QStringLiteral("WIN") };
    const QStringList box { QStringLiteral("Information"), QStringLiteral("BOX") };
    // The three parallel-execution settings are read from the children of
    // Header/PARALLEL_EXECUTION, so they are written there too.
    const QStringList parallel { QStringLiteral("Header"), QStringLiteral("PARALLEL_EXECUTION") };

    // Each call replaces the whole table. "Resident" and "Resident task" are two display names for
    // the same Header/Resident element. "Icon file name" and "Main Display" have no path: the
    // first is an attribute of the task element itself, the second its direct child DISPLAY.
    outputState().TaskPropertyElements = Rows {
        row("Evaluate End Condition", "EvaluateEndCondition", info), // 1
        attributeRow("Task name", "Description", header),
        attributeRow("Icon file name", "Icon"),
        row("Resident", "Resident", header),
        row("Public name", "Public", header), // 5
        row("End Task Condition", "EndTaskCondition", info),
        row("Initial Mode", "InitialMode", info),
        row("Task Type", "TaskType", header),
        row("Last update", "LastModified", header),
        row("DB", "DB", info), // 10
        row("Key", "Key", info),
        row("Sort", "Sort", info),
        row("Main Display", "DISPLAY"),
        row("Comment", "Comment", header),
        row("Resident task", "Resident", header), // 15
        row("Return value", "ReturnValue", header),
        row("Task Type", "TaskType", header),
        row("????", "LastModified", header),
        row("Task ID", "TaskID", header),
        row("Close tasks when activating a program from the menu", "Closeopentasks",
            header), // 20
        row("Run project as", "RunProjectAs", header),
        row("Force record delete", "ForceRecordDelete", info),
        row("Locate", "Locate", info),
        row("Range", "Range", info),
        row("Record event interval", "REC_EVT_I", info), // 25
        row("Selection Table", "SelectionTable", taskProperties),
        row("Confirm update", "ConfirmUpdate", taskProperties),
        row("Confirm cancel", "ConfirmCancel", taskProperties),
        row("Error Behaviour Strategy", "ErrorStrategy", taskProperties),
        row("Locking strategy", "LockingStrategy", taskProperties), // 30
        row("Cache strategy", "CacheStrategy", taskProperties),
        row("Force record suffix", "ForceRecordSuffix", taskProperties),
        row("Transaction mode", "TransactionMode", taskProperties),
        row("Transaction Begin", "TransactionBegin", taskProperties),
        row("Preload view", "PreloadView", taskProperties), // 35
        row("Allow empty dataview", "AllowEmptyDataview", taskProperties),
        row("Keep created context", "KeepCreatedContext", taskProperties),
        row("Allow options", "AllowOptions", sideWin),
        row("Allow modify", "AllowModify", sideWin),
        row("Allow create", "AllowCreate", sideWin), // 40
        row("Allow delete", "AllowDelete", sideWin),
        row("Allow query", "AllowQuery", sideWin),
        row("Allow locate", "AllowLocate", sideWin),
        row("Allow range", "AllowRange", sideWin),
        row("Allow index change", "AllowIndexChange", sideWin), // 45
        row("Allow sorting", "AllowSorting", sideWin),
        row("Allow I/O files", "AllowIOFiles", sideWin),
        row("Allow index optimization", "AllowIndexOptimization", sideWin),
        row("Allow locate in query", "AllowLocationInQuery", sideWin),
        row("Allow Printing data", "AllowPrintingData", sideWin), // 50
        row("Cycle on record", "RecordCycle", sideWin),
        row("Allow events", "AllowEvents", sideWin),
        row("Open Task Windows", "OpenTaskWindow", win),
        row("Close Task Window", "CloseTaskWindow", win),
        row("Foreground window", "ForegroundWindow", win), // 55
        row("???", "FlipFld", win),
        row("Refresh task window", "RefreshTaskWindow", win),
        row("Records per page", "Format", box),
        row("Parallel execution", "PARALLEL_EXECUTION", header),
        row("Initiate main program", "INITIATE_MAIN_PROG", parallel), // 60
        row("Copy global parameters", "COPY_GLOBAL_PARAMS", parallel),
        row("Single instance", "SingleInstance", parallel),
    };
}

void InitProjectPropertyElements()
{
    // The writer names the project-data properties only; the rows after them stay unknown to
    // it and keep their element names.
    Rows rows;
    // The rows are collected aside and then assigned, so a second call replaces the table instead
    // of doubling it. The loop reads names without a bounds check, so kMergedProjectPropertyCount
    // must not exceed the number of names.
    const auto names = ::text::ProjectPropertyNames();
    for (std::size_t i = 0; i < ::text::kMergedProjectPropertyCount; ++i)
        rows.append(row(names[i].DisplayName, names[i].ElementName));
    outputState().ProjectPropertyElements = rows;
}

// No row has a path, since everything here sits directly on the data source's node, either as an
// attribute or as a child element. "Comment" is an attribute here but an element in the task
// table, which is why IsPropertyElementAttribute has to be told the section.
void InitDataSourcePropertyElements()
{
    outputState().DataSourcePropertyElements = Rows {
        attributeRow("Comment", "Comment"),
        attributeRow("Folder", "FolderIsn"),
        attributeRow("Data source name", "PhysicalName"),
        attributeRow("Resident", "Resident"),
        attributeRow("Database", "data_source"),
        attributeRow("Name", "name"),
        attributeRow("Public name", "Public"),
        row("Encrypt table", "Encrypt"),
        row("Cache strategy", "Cache"),
        row("SQL", "Info"),
        row("Owner", "Owner"),
        row("Position", "Position"),
        row("Identify modified row", "IdentifyRowModifications"),
        row("?", "HasHint"),
        row("Check existence", "CheckExistence"),
        row("Table type", "ObjectType"),
        row("Hint", "Hint"),
        row("Cursor", "Cursor"),
        row("Array size", "ArraySize"),
        row("Default position", "PositionIndex"),
    };
}

void InitFormPropertyElements()
{
    Rows &rows = outputState().FormPropertyElements;
    // GetFormPropertyElementName calls this on every lookup, so a filled table is kept and not
    // rebuilt.
    if (!rows.isEmpty())
        return;
    rows = Rows {
        row("Allow Drop", "AllowDrop"),
        row("Automatic Z-order", "_WindowSort"),
        row("Automatic Tab Order", "_TabbingOrder"),
        row("Average palette", "AveragePalette"),
        row("Border style", "BorderStyle"),
        row("Color", "Color"),
        row("Context Menu", "_ContextMenu"),
        row("Context Variables", "ContextVariables"),
        row("Comment", "_Comment"),
        row("Default Button", "_DefaultButton"),
        row("Display Menu", "DisplayMenu"),
        row("Display Toolbar", "DisplayToolbar"),
        row("Display Status Bar", "DisplayStatusBar"),
        row("Expand form", "ExpandForm"),
        row("Font", "Font"),
        row("Form units", "FormUnits"),
        row("Gradient Color", "GradientColor"),
        row("Gradient Style", "GradientStyle"),
        row("Grid X", "GridX"),
        row("Grid Y", "GridY"),
        row("Height", "Height"),
        row("Help screen", "HelpScreen"),
        row("Horizontal factor", "HorizontalFactor"),
        row("HTML Internal Attribute", "HtmlIntAttribute"),
        row("Minimize button", "MinimizeButton"),
        row("Maximize button", "MaximizeButton"),
        row("Minimum Height", "MinimumHeight"),
        row("Minimum Width", "MinimumWidth"),
        row("Name", "FormName"),
        row("Persistent form state", "PersistentFormState"),
        row("Placement", "Placement"),
        row("Pulldown Menu", "_PulldownMenu"),
        row("Right to Left", "RightToLeft"),
        row("Show grid", "ShowGrid"),
        row("Show in Window Menu", "ShowInWindowMenu"),
        row("Startup Mode", "StartupMode"),
        row("Startup position", "StartupPosition"),
        row("System menu", "SystemMenu"),
        row("Title bar", "TitleBar"),
        row("Vertical factor", "VerticalFactor"),
        row("Wallpaper", "Wallpaper"),
        row("Wallpaper Style", "WallpaperStyle"),
        row("Width", "Width"),
        row("Window type", "WindowType"),
        row("X", "X"),
        row("Y", "Y"),
    };
}

// None of these rows is an attribute, so FindPropertyNode handles menu properties as child
// elements. Only the "Tool" rows have a container: "Tool image" is found at Tool/Icon, while
// "Comment" is a direct child of the entry.
void InitMenuEntryPropertyElements()
{
    const QStringList tool { QStringLiteral("Tool") };
    outputState().MenuEntryPropertyElements = Rows {
        row("Comment", "Comment"),
        row("Entry type", "MenuType"),
        row("Entry Text", "Description_U"),
        row("Entry Name", "Name"),
        row("Rights", "Right"),
        row("Help", "Help"),
        row("Prompt", "Prompt"),
        row("Arguments", "Arguments"),
        row("Returned Context Id", "FieldID"),
        row("Source Context", "SourceContext"),
        row("Destination Context", "DestinationContext"),
        row("Show", "Show"),
        row("Wait", "Wait"),
        row("Image for", "Flags"),
        row("Tool image", "Icon", tool),
        row("Tool number", "ToolNumber", tool),
        row("Tool group", "ToolGroup", tool),
        row("Tooltip", "Tooltip_U", tool),
    };
}

// The display name equals the element name in each row. FindPropertyNode can therefore use the
// display name of a sCompItems property as it is, and needs this table only to learn whether the
// name is an attribute.
void InitFolderPropertyElements()
{
    outputState().FolderPropertyElements = Rows {
        row("Comment", "Comment"),
        attributeRow("FolderIsn", "FolderIsn"),
        attributeRow("name", "name"),
    };
}

// These rows are looked up by data type, because names are not unique here: "Exp" and "Direction"
// occur under both Locate and Range. A search by name would stop at the Locate row and never reach
// the one for Range.
void InitTaskInformationElements()
{
    Rows &rows = outputState().TaskInformationElements;
    if (!rows.isEmpty())
        return;
    const QStringList locate { QStringLiteral("Information"), QStringLiteral("Locate") };
    const QStringList range { QStringLiteral("Information"), QStringLiteral("Range") };
    const QStringList position { QStringLiteral("RL_POS") };
    rows = Rows {
        row("MAGIC_SQL", "MAGIC_SQL", {}, false, dtRangeMagicSQLExpr),
        row("SQL_WHERE_U", "SQL_WHERE_U", {}, false, dtRangeDBSQLWhere),
        row("Exp", "Exp", locate, true, dtRangeLocateExpr),
        row("Direction", "Direction", locate, true, dtRangeLocateOrder),
        row("Exp", "Exp", range, true, dtRangeRangeExpr),
        row("Direction", "Direction", range, true, dtRangeRangeOrder),
        row("POS_EXP", "POS_EXP", position, false, dtRangePositionExpr),
        row("USAGE", "USAGE", position, false, dtRangePositionUsage),
    };
}

// A filled table is kept. "SQL" is the one row without the SQL_FORM path.
void InitSQLElements()
{
    Rows &rows = outputState().SQLElements;
    if (!rows.isEmpty())
        return;
    const QStringList form { QStringLiteral("SQL_FORM") };
    rows = Rows {
        attributeRow("SQL", "SQL"),
        attributeRow("Result Database", "RESTAB", form),
        attributeRow("Database", "DB", form),
        row("SQL Command", "SQL_STMT_U", form),
    };
}

// ---- repository names -----------------------------------------------------------------------

QString GetRepositoryRootElementName(TRepository aRepository)
{
    // These names are for the outermost element of a repository; GetRepositoryListElementName has
    // those of the list. rpPrograms and rpProgs differ here but share the list name "Programs". An
    // unlisted repository gives an empty string.
    switch (aRepository) {
    case rpModels:
        return QStringLiteral("ModelsRepository");
    case rpDataSources:
        return QStringLiteral("DataSourceRepository");
    case rpPrograms:
        return QStringLiteral("ProgramsRepository");
    case rpHelps:
        return QStringLiteral("HelpRepository");
    case rpRights:
        return QStringLiteral("RightsRepository");
    case rpMenus:
        return QStringLiteral("MenusRepository");
    case rpCRR:
        return QStringLiteral("ComponentsRepository");
    case rpProgs:
        return QStringLiteral("ProgramsRepositoryOutLine");
    case rpFolders:
        return QStringLiteral("Folders");
    default:
        return QString();
    }
}

QString GetRepositoryListElementName(TRepository aRepository)
{
    // rpFolders has a root name but no list name, so it ends in the default and gives an empty
    // string. Callers have to expect that before using the result as an element name.
    switch (aRepository) {
    case rpModels:
        return QStringLiteral("Models");
    case rpDataSources:
        return QStringLiteral("DataObjects");
    case rpPrograms:
    case rpProgs:
        return QStringLiteral("Programs");
    case rpHelps:
        return QStringLiteral("HelpScreens");
    case rpRights:
        return QStringLiteral("Rights");
    case rpMenus:
        return QStringLiteral("Menus");
    case rpCRR:
        return QStringLiteral("Components");
    default:
        return QString();
    }
}

// ---- lookups --------------------------------------------------------------------------------

void GetTaskPropertyElement(const QString &aDisplayName, QString &aElementName, QStringList &aPath)
{
    // The table is not filled on demand here. While it is empty, every name counts as unknown and
    // both outputs come back empty.
    elementAndPath(outputState().TaskPropertyElements, aDisplayName, aElementName, aPath);
}

// For "Tool image" this gives the name Icon and the path Tool. For "Comment" the path is empty
// although the property is known, so only an empty element name signals an unknown property.
void GetMenuEntryPropertyElement(const QString &aDisplayName, QString &aElementName,
                                 QStringList &aPath)
{
    elementAndPath(outputState().MenuEntryPropertyElements, aDisplayName, aElementName, aPath);
}

void GetSQLPropertyElement(const QString &aDisplayName, QString &aElementName, QStringList &aPath)
{
    elementAndPath(outputState().SQLElements, aDisplayName, aElementName, aPath);
}

// An unknown display name comes back unchanged, unlike in the task, menu and SQL lookups, which
// return an empty name. The result therefore does not tell whether the property was found.
QString GetFormPropertyElementName(const QString &aDisplayName)
{
    InitFormPropertyElements();
    const TXMLElement *element
        = firstByDisplayName(outputState().FormPropertyElements, aDisplayName);
    return element ? element->ElementName : aDisplayName;
}

// An empty path has two meanings here: the element name is unknown, or the element lies directly
// below the task, as DISPLAY does.
void GetTaskPropertyPath(const QString &aElementName, QStringList &aPath)
{
    aPath.clear();
    if (const TXMLElement *element
        = firstByElementName(outputState().TaskPropertyElements, aElementName))
        aPath = element->XMLPath;
}

// Works in the opposite direction to the other name lookups, from element name to display name. A
// name without a row is returned as it is, so properties outside the table are still shown under
// their element name.
QString GetProjectPropertyDisplayName(const QString &aElementName)
{
    if (outputState().ProjectPropertyElements.isEmpty())
        InitProjectPropertyElements();
    const TXMLElement *element
        = firstByElementName(outputState().ProjectPropertyElements, aElementName);
    return element ? element->DisplayName : aElementName;
}

// Expects the element name, not the display name. The answer is false for a section without a
// table, for an unknown name and for a table that is still empty, so the table has to be filled
// before a true answer is possible.
bool IsPropertyElementAttribute(TSection aSection, const QString &aElementName)
{
    const Rows *rows = sectionTable(aSection);
    if (!rows)
        return false;
    const TXMLElement *element = firstByElementName(*rows, aElementName);
    return element && element->IsAttribute;
}

// True for the expression and direction of Locate and Range, whose values are attributes of those
// elements. It tells a caller of the two node functions below whether to work on an attribute or
// on an element.
bool IsTaskInformationAttribute(TDataType aDataType)
{
    const TXMLElement *element = firstByDataType(outputState().TaskInformationElements, aDataType);
    return element && element->IsAttribute;
}

QString GetTaskInformationElementName(TDataType aDataType)
{
    const TXMLElement *element = firstByDataType(outputState().TaskInformationElements, aDataType);
    return element ? element->ElementName : QString();
}

QString GetSectionPropertyElementName(TSection aSection, const QString &aDisplayName)
{
    const Rows *rows = sectionTable(aSection);
    // Folder properties leave here before the table is looked at, since their display names are
    // already their element names.
    if (!rows || aSection == sCompItems)
        return aDisplayName;
    // Filling the table here also serves FindPropertyNode, which asks IsPropertyElementAttribute
    // about form and data source properties straight afterwards; that function reads the table
    // without filling it.
    if (rows->isEmpty()) {
        switch (aSection) {
        case sFormProperties:
            InitFormPropertyElements();
            break;
        case sSQL:
            InitSQLElements();
            break;
        case sTaskProps:
            InitTaskPropertyElements();
            break;
        case sDataSourcesProperties:
            InitDataSourcePropertyElements();
            break;
        case sMenuProperties:
            InitMenuEntryPropertyElements();
            break;
        default:
            break;
        }
    }
    const TXMLElement *element = firstByDisplayName(*rows, aDisplayName);
    // A form's custom properties are one row of their own, kept in one element: without it, a
    // list that one branch added or changed would be lost from the written form.
    if (!element && aSection == sFormProperties
        && aDisplayName == QLatin1String("Custom Properties"))
        return QStringLiteral("CustomProperties");
    return element ? element->ElementName : aDisplayName;
}

// ---- nodes ----------------------------------------------------------------------------------

pugi::xml_node FindTaskPropertyNode(const QString &aDisplayName, pugi::xml_node aTask)
{
    QString elementName;
    QStringList path;
    GetTaskPropertyElement(aDisplayName, elementName, path);
    // Properties directly on the task element have an empty path and are not looked up here. "Main
    // Display" thus gives a null node even when DISPLAY exists, whereas FindPropertyNode does find
    // it.
    if (path.isEmpty() || path.size() > 2)
        return {};
    const pugi::xml_node selected = walkShortPath(aTask, path);
    return selected ? childNamed(selected, elementName) : pugi::xml_node();
}

// Creates nothing itself. For an attribute, aElement stays null and aParent is the element that
// carries it: dtRangeRangeExpr gives Information/Range as aParent, and the caller reads Exp there.
// An unknown data type leaves aParent at the task, so a parent alone does not prove that a row was
// found.
void FindTaskInformationNode(pugi::xml_node aTask, TDataType aDataType, pugi::xml_node &aElement,
                             pugi::xml_node &aParent)
{
    aElement = {};
    aParent = aTask;
    const TXMLElement *element = firstByDataType(outputState().TaskInformationElements, aDataType);
    if (!element)
        return;
    if (!element->XMLPath.isEmpty())
        aParent = FindXMLNodeByPath(aTask, element->XMLPath, false);
    if (aParent && !element->IsAttribute)
        aElement = childNamed(aParent, element->ElementName);
}

// For an attribute, aElement is the element that carries it, whereas FindTaskInformationNode
// leaves aElement null in that case. For dtRangeLocateExpr both outputs are the Locate node,
// created if need be, and the caller sets Exp on it.
void FindOrCreateTaskInformationNode(pugi::xml_node aTask, TDataType aDataType,
                                     pugi::xml_node &aElement, pugi::xml_node &aParent)
{
    aElement = {};
    aParent = aTask;
    const TXMLElement *element = firstByDataType(outputState().TaskInformationElements, aDataType);
    if (!element || !aTask)
        return;
    if (element->XMLPath.isEmpty()) {
        if (element->IsAttribute) {
            aElement = aTask;
            return;
        }
        aElement = childNamed(aTask, element->ElementName);
        // A new direct child of the task is placed before the node that the position lookup names,
        // and goes last only when there is none. Child order matters in the task element, so a
        // plain append would not do.
        if (!aElement) {
            const QByteArray name = element->ElementName.toUtf8();
            const pugi::xml_node before
                = GetPositionInTaskXMLNodeForInsertBefore(element->ElementName, aTask);
            aElement = before ? aTask.insert_child_before(name.constData(), before)
                              : aTask.append_child(name.constData());
        }
        return;
    }
    // Returns with aElement null and aParent still the task, before any container has been
    // created.
    if (element->XMLPath.size() > 3)
        return;
    // Missing containers go where the platform writes them ("Information" before the logic,
    // "Locate" before "Range" and the window settings), not after the subtasks.
    pugi::xml_node node = aTask;
    const QStringList *order = &TaskChildOrder();
    for (const QString &name : element->XMLPath) {
        // Each step is placed by the order list of its own parent. For dtRangeLocateOrder,
        // Information is placed by the task's order; then order switches to the list for
        // Information, which places Locate.
        node = FindOrInsertChildInOrder(node, name, *order);
        order = &ChildOrderBelowTask(name);
    }
    aParent = node;
    aElement = element->IsAttribute ? node : FindOrAddChild(node, element->ElementName);
}

// Gives the node whose children or attributes are the section's properties. The result is null
// when a form has no PropertyList or an SQL node no SQL_FORM, since nothing is created here.
pugi::xml_node GetSectionPropertyContainer(TSection aSection, pugi::xml_node aNode)
{
    if (!aNode)
        return {};
    switch (aSection) {
    case sFormProperties: {
        // The writer holds a form by its "FormEntry", or by the list itself.
        if (std::strcmp(aNode.name(), "PropertyList") == 0)
            return aNode;
        pugi::xml_node node = aNode;
        // GetFormEntryNode is handed either a FormEntry or a TaskForms node. Any other node is
        // taken to be one that holds TaskForms as a child.
        if (std::strcmp(node.name(), "FormEntry") != 0
            && std::strcmp(node.name(), "TaskForms") != 0)
            node = node.child("TaskForms");
        return GetFormEntryNode(node).child("PropertyList");
    }
    case sSQL:
        return aNode.child("SQL_FORM");
    default:
        return aNode;
    }
}

// Returns the property's own element, or for an attribute the element that carries it, and
// aIsAttribute tells the caller which of the two it got. aIsAttribute is left untouched when aNode
// is null, so the returned node has to be checked first.
pugi::xml_node FindPropertyNode(TSection aSection, const QString &aDisplayName,
                                pugi::xml_node aNode, bool aCreate, bool &aIsAttribute)
{
    if (!aNode)
        return {};
    QString elementName;
    QStringList path;
    switch (aSection) {
    case sFormProperties:
    case sDataSourcesProperties:
        elementName = GetSectionPropertyElementName(aSection, aDisplayName);
        break;
    case sMenuProperties:
        GetMenuEntryPropertyElement(aDisplayName, elementName, path);
        break;
    case sTaskProps:
        GetTaskPropertyElement(aDisplayName, elementName, path);
        break;
    case sSQL:
        // The path found here is not walked further down. For the properties below SQL_FORM, aNode
        // must already be that element, which is what GetSectionPropertyContainer returns for
        // sSQL.
        GetSQLPropertyElement(aDisplayName, elementName, path);
        break;
    case sCompItems:
        elementName = aDisplayName;
        break;
    default:
        break;
    }
    aIsAttribute = IsPropertyElementAttribute(aSection, elementName);

    // Only the carrying element is returned, whether or not the attribute exists on it. aCreate
    // has no effect in this branch: if the Header of a task is missing, "Task name" gives null.
    if (aIsAttribute) {
        switch (aSection) {
        case sTaskProps:
            return walkShortPath(aNode, path);
        case sSQL:
        case sDataSourcesProperties:
        case sCompItems:
            return aNode;
        default:
            return {};
        }
    }

    // With aCreate, containers are added for task and menu properties only. A form without a
    // PropertyList leaves container null, and the function returns null below.
    pugi::xml_node container = aNode;
    if (aSection == sFormProperties) {
        // A form line's node is the form's "FormEntry" or the element that holds it.
        if (std::strcmp(aNode.name(), "FormEntry") == 0)
            container = aNode.child("PropertyList");
        else if (std::strcmp(aNode.name(), "PropertyList") != 0)
            container = aNode.child("FormEntry").child("PropertyList");
    } else if (aSection == sTaskProps || aSection == sMenuProperties) {
        if (path.size() > 2)
            return {};
        // Task containers must follow the platform's child order, while menu containers are simply
        // appended. For "Allow modify" on a task that has Information but no SIDE_WIN, the loop
        // finds Information, inserts SIDE_WIN by the order list for Information, and AllowModify
        // is then added below it.
        const QStringList *order = aSection == sTaskProps ? &TaskChildOrder() : nullptr;
        for (const QString &name : path) {
            pugi::xml_node next = childNamed(container, name);
            if (!next && aCreate && container) {
                // A taken property whose container the ancestor lacks ("Information"/"SIDE_WIN",
                // "Header"/"PARALLEL_EXECUTION") gets the container where the platform puts it.
                next = order ? InsertChildInOrder(container, name, *order)
                             : container.append_child(name.toUtf8().constData());
            }
            // Without aCreate a missing step makes container null. The remaining steps then stay
            // null too, because the creation test above requires a container.
            container = next;
            order = order ? &ChildOrderBelowTask(name) : nullptr;
        }
    }
    // The name is empty when the display name has no row in the task, menu or SQL table, or when
    // the section has no case above. Stopping here keeps a nameless element from being created.
    if (!container || elementName.isEmpty())
        return {};
    const QByteArray name = elementName.toUtf8();
    pugi::xml_node found = container.child(name.constData());
    // A new property element goes after its siblings; the order lists were applied to its
    // containers only.
    if (!found && aCreate && !elementName.isEmpty())
        found = container.append_child(name.constData());
    return found;
}

} // namespace output
