/*
 * Turns the components and aliases elements of a project source into flat rows in the loading
 * workspace. Components are read one at a time: attributes and simple children fill the
 * component's row, then its section elements add item rows that point back by component number.
 * That number comes from the shared component counter, so the sections must be read before the
 * counter moves on. Aliases do not use the counters; their array is sized in advance and filled by
 * position.
 */
#include "model/component_reader.h"

#include "model/loading/workspace.h"
#include "model/reading_conventions.h"
#include "model/store.h"
#include "model/xml_read.h"

#include <cstring>

namespace model {

namespace {

// The text field of a component that a child element of this name fills; null for others.
QString *componentTextField(TMagic_Component &aRow, const char *aName)
{
    struct Entry
    {
        const char *name;
        QString TMagic_Component::*field;
    };
    // Maps element names to members of the row, so a further text element needs just one more line
    // here. Names are compared with strcmp, and letter case counts.
    static constexpr Entry entries[] = {
        { "Description", &TMagic_Component::Component_Description },
        { "MciFile", &TMagic_Component::MciFile },
        { "CABINET_FILE", &TMagic_Component::CabinetFile },
        { "Type", &TMagic_Component::ComponentType },
        { "ProjectFile", &TMagic_Component::ProjectFile },
        { "HelpFile", &TMagic_Component::HelpFile },
        { "HLP_KEY", &TMagic_Component::HelpKey },
        { "AssemblyName", &TMagic_Component::AssemblyName },
        { "AssemblyPath", &TMagic_Component::AssemblyPath },
        { "WCFServiceEndPointUrl", &TMagic_Component::EndPointUrl },
        { "UseSpecificVersion", &TMagic_Component::UseSpecificVersion },
        { "isGuiThreadExecution", &TMagic_Component::isGuiThreadExecution },
        { "JarFilePath", &TMagic_Component::JarFilePath },
        { "Comment", &TMagic_Component::Comments },
    };
    for (const Entry &entry : entries) {
        if (std::strcmp(entry.name, aName) == 0)
            return &(aRow.*entry.field);
    }
    return nullptr;
}

// Gives the kind of items a section element holds. ciNA for other names tells the section reader
// to pass over the element, which is how the simple children of a component are skipped there.
TCompItem sectionItemType(const char *aName)
{
    struct Entry
    {
        const char *name;
        TCompItem type;
    };
    static constexpr Entry entries[] = {
        { "ComponentModels", ciModel },           { "ComponentDataObjects", ciDataSource },
        { "ComponentPrograms", ciProgram },       { "ComponentHelpScreens", ciHelp },
        { "ComponentRights", ciRight },           { "ComponentEvents", ciEvent },
        { "ComponentEnvSettings", ciEnvSetting }, { "ComponentFuncs", ciFunction },
    };
    for (const Entry &entry : entries) {
        if (std::strcmp(entry.name, aName) == 0)
            return entry.type;
    }
    return ciNA;
}

// The letter of a section's kind; literals, so that no item row holds a copy of its own.
QString sectionLetter(TCompItem aType)
{
    switch (aType) {
    case ciModel:
        return QStringLiteral("M");
    case ciDataSource:
        return QStringLiteral("T");
    case ciProgram:
        return QStringLiteral("P");
    case ciHelp:
        return QStringLiteral("H");
    case ciRight:
        return QStringLiteral("R");
    case ciEvent:
        return QStringLiteral("E");
    case ciEnvSetting:
        return QStringLiteral("ENV");
    case ciFunction:
        return QStringLiteral("F");
    default:
        return QString();
    }
}

} // namespace

void ReadComponentsXML(const pugi::xml_node &aComponents, LoadCourse aCourse)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    // Component rows start at 1 and item rows at 0; both counters name the next row to fill, not
    // the last one filled.
    n.Magic_Components = 1;
    n.Magic_Component_Items = 0;
    for (pugi::xml_node component : aComponents.children()) {
        if (!IsElement(component))
            continue;
        if (aCourse == LoadCourse::Cancelled)
            break;
        // The array grows with the components read, however many the loader expected.
        TMagic_Component &row = rowAt(state.current.Magic_Components, n.Magic_Components);
        // The array may still hold a row from before, and fields whose elements are absent would
        // otherwise keep its values.
        row = TMagic_Component {};
        row.Component_ID = n.Magic_Components;
        row.Component_Name = AttrText(component, "name");
        row.v10_ID = AttrInt(component, "id");
        row.Folder = ReadFolderReference(component);
        // A pugixml node is a handle that owns nothing, so it can be used only as long as the
        // document it came from exists.
        row.XMLNode = component;
        bool hasChildren = false;
        for (pugi::xml_node child : component.children()) {
            if (!IsElement(child))
                continue;
            hasChildren = true;
            // CtlIndex is a number and so cannot go through the table of text fields.
            if (std::strcmp(child.name(), "CtlIndex") == 0)
                row.CtlIndex = AttrInt(child, "val");
            else if (QString *field = componentTextField(row, child.name()))
                *field = AttrText(child, "val");
        }
        // Runs before the counter is raised, because the section reader takes the counter's value
        // as the number of the component its items belong to.
        if (hasChildren)
            ReadComponentSectionsXML(component);
        ++n.Magic_Components;
    }
}

void ReadComponentSectionsXML(const pugi::xml_node &aComponent)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    // Still the number of the component being read; called after the counter had moved, this would
    // tie the items to the next component.
    const int componentID = n.Magic_Components;
    const bool keepNodes = state.load.rules.componentItemNodes;
    for (pugi::xml_node section : aComponent.children()) {
        if (!IsElement(section))
            continue;
        const TCompItem itemType = sectionItemType(section.name());
        if (itemType == ciNA)
            continue;
        const QString letter = sectionLetter(itemType);
        // Restarts for each section while the row counter runs on. Two models followed by one
        // program get Item_ID 1, 2 and 1, in three successive rows.
        int itemID = 1;
        for (pugi::xml_node item : section.children()) {
            if (!IsElement(item))
                continue;
            TMagic_Component_Item &row
                = rowAt(state.current.Magic_Component_Items, n.Magic_Component_Items);
            row = TMagic_Component_Item {};
            row.Component_ID = componentID;
            row.Item_Type = itemType;
            row.Item_Type_Letter = letter;
            row.Item_ID = itemID;
            if (keepNodes)
                row.XMLNode = item;
            // Items come in two shapes: an Object element describes an exported object through its
            // children, while other elements carry their own name and a single value, as a setting
            // does.
            if (std::strcmp(item.name(), "Object") == 0) {
                for (pugi::xml_node field : item.children()) {
                    if (!IsElement(field))
                        continue;
                    if (std::strcmp(field.name(), "id") == 0)
                        row.Item_ISN_In_Project = AttrInt(field, "val");
                    else if (std::strcmp(field.name(), "PublicName") == 0)
                        row.Item_Public_Name = AttrText(field, "val");
                    else if (std::strcmp(field.name(), "ItemIsn") == 0)
                        row.v10_ID = AttrInt(field, "val");
                }
            } else {
                row.ItemName = NodeName(item);
                row.ItemValue = AttrText(item, "val");
            }
            ++n.Magic_Component_Items;
            ++itemID;
        }
    }
}

void ReadAliasesXML(const pugi::xml_node &aAliases, LoadCourse aCourse)
{
    if (!aAliases)
        return;
    std::vector<TAlias> &aliases = loadingWorkspace().current.Aliases;
    // Replaces the earlier aliases with blank rows, one per element. The count has to cover the
    // elements the loop below accepts, since rows are then reached by plain index with no growth.
    aliases.assign(std::size_t(ElementChildCount(aAliases)), TAlias {});
    std::size_t i = 0;
    for (pugi::xml_node alias : aAliases.children()) {
        if (!IsElement(alias))
            continue;
        if (aCourse == LoadCourse::Cancelled)
            break;
        TAlias &row = aliases[i];
        // ID counts from 1 although the array starts at 0: the alias in aliases[0] has ID 1. ISN
        // is the number the source itself gives.
        row.ID = int(i) + 1;
        row.ISN = AttrInt(alias, "id");
        row.XMLNode = alias;
        for (pugi::xml_node child : alias.children()) {
            if (!IsElement(child))
                continue;
            if (std::strcmp(child.name(), "name") == 0)
                row.Name = AttrText(child, "val");
            else if (std::strcmp(child.name(), "DotNetType") == 0)
                row.DotNetType = AttrText(child, "val");
        }
        ++i;
    }
}

} // namespace model
