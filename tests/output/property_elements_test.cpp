// The property-element tables, their lookups and the locator of a property's node.
#include "fresh_state.h"
#include "output/output_state.h"
#include "output/property_elements.h"
#include "output/source_format.h"

#include <gtest/gtest.h>

#include <string>

using namespace output;
using namespace records;

namespace {

// Checks the tables that tie a property's display name to its XML element or attribute, the
// lookups over them, and the functions that find or create a property's node. The Init functions
// fill tables in outputState() and the lookups read them there, so a test fills the tables it
// needs first, unless it is testing a lookup that fills an empty one. The node tests parse a small
// task, menu, form or data source and ask for a property by section and display name. They get
// back a pugixml node, plus a flag telling whether the value is an attribute of that node or an
// element of its own.
class PropertyElementsTest : public FreshStateTest
{
protected:
    // Joins the children's names with single spaces in document order, so one string comparison
    // checks both which children exist and where they stand. A null or childless node gives an
    // empty string.
    static std::string childNames(pugi::xml_node aNode)
    {
        std::string names;
        for (pugi::xml_node c = aNode.first_child(); c; c = c.next_sibling())
            names += std::string(names.empty() ? "" : " ") + c.name();
        return names;
    }

    // Parses into the fixture's one document, so a second call in a test destroys the tree of the
    // first and makes its node handles unusable. The check is an EXPECT because a gtest ASSERT
    // cannot be used in a function that returns a value.
    pugi::xml_node load(const char *aXml)
    {
        EXPECT_TRUE(document.load_string(aXml, SourceParseOptions)) << aXml;
        return document.document_element();
    }

    // Owns the nodes that load() hands out; a pugi::xml_node is a bare handle and does not keep
    // its tree alive.
    pugi::xml_document document;
};

} // namespace

TEST_F(PropertyElementsTest, TablesHoldTheirRowsInOrder)
{
    InitTaskPropertyElements();
    InitProjectPropertyElements();
    InitDataSourcePropertyElements();
    InitFormPropertyElements();
    InitMenuEntryPropertyElements();
    InitFolderPropertyElements();
    InitTaskInformationElements();
    InitSQLElements();
    // A reference to the live state, not a snapshot: the row removed through outputState() further
    // down shows up here as 45 form rows instead of 46.
    const OutputState &s = outputState();
    // A row added to or removed from a table has to be matched in these counts, and in the task
    // table it may also shift the fixed rows 17, 55 and 59 to 61 checked below.
    EXPECT_EQ(s.TaskPropertyElements.size(), 62);
    EXPECT_EQ(s.ProjectPropertyElements.size(), 20);
    EXPECT_EQ(s.DataSourcePropertyElements.size(), 20);
    EXPECT_EQ(s.FormPropertyElements.size(), 46);
    EXPECT_EQ(s.MenuEntryPropertyElements.size(), 18);
    EXPECT_EQ(s.FolderPropertyElements.size(), 3);
    EXPECT_EQ(s.TaskInformationElements.size(), 8);
    EXPECT_EQ(s.SQLElements.size(), 4);

    // Literal question marks, and the rows whose place the writer and the reader share.
    EXPECT_EQ(s.TaskPropertyElements[17].DisplayName, QStringLiteral("????"));
    EXPECT_EQ(s.TaskPropertyElements[55].DisplayName, QStringLiteral("???"));
    EXPECT_EQ(s.DataSourcePropertyElements[13].DisplayName, QStringLiteral("?"));
    // These are the last three of the 62 task rows. They share one two-level path, outermost
    // container first.
    for (int row = 59; row < 62; ++row)
        EXPECT_EQ(s.TaskPropertyElements[row].XMLPath,
                  (QStringList { QStringLiteral("Header"), QStringLiteral("PARALLEL_EXECUTION") }));

    // Builders that only fill an empty table leave a filled one alone; the others replace.
    outputState().FormPropertyElements.removeLast();
    // 46 rows less one is 45, and it stays 45 because the table is not empty when Init runs again.
    InitFormPropertyElements();
    EXPECT_EQ(s.FormPropertyElements.size(), 45);
    outputState().TaskPropertyElements.removeLast();
    // Goes from 61 back to 62: the old rows are dropped before the new ones are added, otherwise
    // the count would be 123.
    InitTaskPropertyElements();
    EXPECT_EQ(s.TaskPropertyElements.size(), 62);
}

TEST_F(PropertyElementsTest, LookupsTakeTheFirstMatchingRow)
{
    // No lookup but the form and project ones builds its table.
    QString element = QStringLiteral("stale");
    // Both outputs start with a value so that the checks show a lookup without a match clearing
    // them, rather than leaving what the caller had before.
    QStringList path { QStringLiteral("stale") };
    GetTaskPropertyElement(QStringLiteral("Task Type"), element, path);
    EXPECT_TRUE(element.isEmpty());
    EXPECT_TRUE(path.isEmpty());

    InitTaskPropertyElements();
    GetTaskPropertyElement(QStringLiteral("Task Type"), element, path);
    EXPECT_EQ(element, QStringLiteral("TaskType"));
    EXPECT_EQ(path, QStringList { QStringLiteral("Header") });
    GetTaskPropertyPath(QStringLiteral("LastModified"), path);
    EXPECT_EQ(path, QStringList { QStringLiteral("Header") });
    // The path lists containers from the outside in: SIDE_WIN is a child of Information, and the
    // property's element sits inside it.
    GetTaskPropertyElement(QStringLiteral("Allow modify"), element, path);
    EXPECT_EQ(path, (QStringList { QStringLiteral("Information"), QStringLiteral("SIDE_WIN") }));
    // The writer looks a task property up by the first row of its display name: an attribute
    // or an element of its own.
    pugi::xml_document task;
    // Header is empty here, so there is no Resident element to find. The flag still turns from
    // true to false in the second call, because it comes from the table row and not from the tree.
    ASSERT_TRUE(task.load_string("<Task><Header/></Task>"));
    bool isAttribute = false;
    FindPropertyNode(sTaskProps, QStringLiteral("Task name"), task.document_element(), false,
                     isAttribute);
    EXPECT_TRUE(isAttribute);
    FindPropertyNode(sTaskProps, QStringLiteral("Resident"), task.document_element(), false,
                     isAttribute);
    EXPECT_FALSE(isAttribute);

    EXPECT_EQ(GetFormPropertyElementName(QStringLiteral("Name")), QStringLiteral("FormName"));
    // A name without a row comes back unchanged, so the caller gets a usable name and not an empty
    // string.
    EXPECT_EQ(GetFormPropertyElementName(QStringLiteral("No such")), QStringLiteral("No such"));
    // The project lookup runs the other way, from element name to display name, with the same
    // fallback to the name passed in.
    EXPECT_EQ(GetProjectPropertyDisplayName(QStringLiteral("WindowSortBy")),
              QStringLiteral("Window sort by"));
    EXPECT_EQ(GetProjectPropertyDisplayName(QStringLiteral("Unknown")), QStringLiteral("Unknown"));
    // The writer names the project-data properties only; the web application settings keep
    // their element names in the merge panes.
    EXPECT_EQ(GetProjectPropertyDisplayName(QStringLiteral("SuperRightKey")),
              QStringLiteral("Super Right Key"));
    EXPECT_EQ(GetProjectPropertyDisplayName(QStringLiteral("WebProjectName")),
              QStringLiteral("WebProjectName"));

    InitDataSourcePropertyElements();
    EXPECT_TRUE(IsPropertyElementAttribute(sDataSourcesProperties, QStringLiteral("FolderIsn")));
    EXPECT_FALSE(IsPropertyElementAttribute(sDataSourcesProperties, QStringLiteral("Cache")));
    // The section chooses the table before the name is compared, so an attribute of the data
    // sources is not one in the logic section.
    EXPECT_FALSE(IsPropertyElementAttribute(sLogic, QStringLiteral("FolderIsn")));

    InitTaskInformationElements();
    // Task information rows are found by their data type and not by a display name; the type also
    // decides between attribute and element.
    EXPECT_TRUE(IsTaskInformationAttribute(dtRangeLocateExpr));
    EXPECT_FALSE(IsTaskInformationAttribute(dtRangeMagicSQLExpr));
    EXPECT_EQ(GetTaskInformationElementName(dtRangePositionUsage), QStringLiteral("USAGE"));
    // Unlike the name lookups above there is no input text to fall back on, so a type without a
    // row gives an empty string.
    EXPECT_EQ(GetTaskInformationElementName(dtUndefined), QString());

    // A form's custom properties are written as their own element.
    EXPECT_EQ(GetSectionPropertyElementName(sFormProperties, QStringLiteral("Custom Properties")),
              QStringLiteral("CustomProperties"));
    // The section lookup builds an empty table first.
    EXPECT_EQ(GetSectionPropertyElementName(sMenuProperties, QStringLiteral("Tooltip")),
              QStringLiteral("Tooltip_U"));
    // The same name gives Tooltip_U in the menu section, but is returned as it is for a section
    // that has no row for it.
    EXPECT_EQ(GetSectionPropertyElementName(sLogic, QStringLiteral("Tooltip")),
              QStringLiteral("Tooltip"));
}

TEST_F(PropertyElementsTest, RepositoryElementNames)
{
    struct Case
    {
        TRepository repository;
        const char *root;
        const char *list;
    };
    // rpPrograms and rpProgs share the list name Programs and differ in the root alone. rpFolders
    // has a root but no list element, and the last two rows expect empty strings for both names.
    const Case cases[] = {
        { rpModels, "ModelsRepository", "Models" },
        { rpDataSources, "DataSourceRepository", "DataObjects" },
        { rpPrograms, "ProgramsRepository", "Programs" },
        { rpHelps, "HelpRepository", "HelpScreens" },
        { rpRights, "RightsRepository", "Rights" },
        { rpMenus, "MenusRepository", "Menus" },
        { rpCRR, "ComponentsRepository", "Components" },
        { rpProgs, "ProgramsRepositoryOutLine", "Programs" },
        { rpFolders, "Folders", "" },
        { rpProjProps, "", "" },
        { rpRelationships, "", "" },
    };
    for (const Case &c : cases) {
        // Converted to std::string so that the comparison with the const char pointer is by
        // content.
        EXPECT_EQ(GetRepositoryRootElementName(c.repository).toStdString(), c.root);
        EXPECT_EQ(GetRepositoryListElementName(c.repository).toStdString(), c.list);
    }
}

TEST_F(PropertyElementsTest, TaskPropertyNodes)
{
    InitTaskPropertyElements();
    const pugi::xml_node task = load(R"(<Task>
      <Header Description="T"><Resident val="N"/></Header>
      <Information><DB val="1"/></Information>
      <TaskLogic/>
    </Task>)");

    bool isAttribute = false;
    // For a property kept as an attribute, the node returned is the element that owns it, here
    // Header; the caller needs the flag to know that it must go on to an attribute.
    const pugi::xml_node header
        = FindPropertyNode(sTaskProps, QStringLiteral("Task name"), task, false, isAttribute);
    EXPECT_TRUE(isAttribute);
    EXPECT_EQ(header, task.child("Header"));

    EXPECT_EQ(FindTaskPropertyNode(QStringLiteral("DB"), task),
              task.child("Information").child("DB"));
    // Information has no Key child in this task, so the result is a null node; this function takes
    // no create flag.
    EXPECT_FALSE(FindTaskPropertyNode(QStringLiteral("Key"), task));
    EXPECT_FALSE(FindTaskPropertyNode(QStringLiteral("Icon file name"), task)) << "no path";

    // A property whose element exists nowhere yet is created when asked.
    const pugi::xml_node resident
        = FindPropertyNode(sTaskProps, QStringLiteral("Resident"), task, true, isAttribute);
    EXPECT_FALSE(isAttribute);
    // Resident is already under Header, so the create flag leads to the existing element and not
    // to a second one.
    EXPECT_EQ(resident, task.child("Header").child("Resident"));
    EXPECT_FALSE(FindPropertyNode(sTaskProps, QStringLiteral("Comment"), task, false, isAttribute));
    // Confirms that the failed lookup left the tree as it was.
    EXPECT_FALSE(task.child("Header").child("Comment"));
    // The create flag cannot help an unknown display name: without a table row there is neither a
    // path nor an element name to create.
    EXPECT_FALSE(FindPropertyNode(sTaskProps, QStringLiteral("No such"), task, true, isAttribute));
}

TEST_F(PropertyElementsTest, ATakenPropertyCreatesItsTwoLevelContainerWhereThePlatformPutsIt)
{
    // The ancestor's task has no "SIDE_WIN" and no "PARALLEL_EXECUTION": taking "Allow modify"
    // or "Single instance" from a branch must not be dropped.
    InitTaskPropertyElements();
    // The siblings matter: each missing container is expected between two of these elements, so
    // plain appending would fail the order checks below.
    const pugi::xml_node task = load(R"(<Task>
      <Header Description="T"><ReturnValue/><SqlWhereExist val="N"/></Header>
      <Information><Key val="1"/><TaskProperties/><WIN/></Information>
      <TaskLogic/>
    </Task>)");
    bool isAttribute = true;
    EXPECT_FALSE(
        FindPropertyNode(sTaskProps, QStringLiteral("Allow modify"), task, false, isAttribute))
        << "without the create flag nothing is made";
    EXPECT_FALSE(task.child("Information").child("SIDE_WIN"));

    // The path is Information, then SIDE_WIN. Information is found, SIDE_WIN is created between
    // TaskProperties and WIN, and AllowModify is created inside it and returned.
    const pugi::xml_node allowModify
        = FindPropertyNode(sTaskProps, QStringLiteral("Allow modify"), task, true, isAttribute);
    ASSERT_TRUE(allowModify);
    EXPECT_FALSE(isAttribute);
    EXPECT_STREQ(allowModify.name(), "AllowModify");
    EXPECT_EQ(childNames(task.child("Information")), "Key TaskProperties SIDE_WIN WIN");
    // Comparing pugixml nodes compares identity and not content, so an equal second element would
    // not pass.
    EXPECT_EQ(FindPropertyNode(sTaskProps, QStringLiteral("Allow modify"), task, true, isAttribute),
              allowModify)
        << "found, not made twice";

    const pugi::xml_node single
        = FindPropertyNode(sTaskProps, QStringLiteral("Single instance"), task, true, isAttribute);
    ASSERT_TRUE(single);
    // The new container goes between ReturnValue and SqlWhereExist and not to the end of Header.
    EXPECT_EQ(childNames(task.child("Header")), "ReturnValue PARALLEL_EXECUTION SqlWhereExist");
    EXPECT_STREQ(single.parent().name(), "PARALLEL_EXECUTION");

    // When SIDE_WIN is there without the property, the property is appended to it.
    const pugi::xml_node allowCreate
        = FindPropertyNode(sTaskProps, QStringLiteral("Allow create"), task, true, isAttribute);
    EXPECT_EQ(childNames(task.child("Information").child("SIDE_WIN")), "AllowModify AllowCreate");
    // The shared parent shows that the second property reused SIDE_WIN instead of making another
    // one beside it.
    EXPECT_EQ(allowCreate.parent(), allowModify.parent());
}

TEST_F(PropertyElementsTest, PropertyNodesOfTheOtherSections)
{
    InitMenuEntryPropertyElements();
    InitFormPropertyElements();
    InitDataSourcePropertyElements();
    InitSQLElements();
    InitFolderPropertyElements();
    bool isAttribute = true;

    const pugi::xml_node entry = load("<MenuEntry><Name val=\"n\"/></MenuEntry>");
    // Tool is missing from the entry, so the call makes it after Name and puts the tooltip element
    // inside it.
    const pugi::xml_node tooltip
        = FindPropertyNode(sMenuProperties, QStringLiteral("Tooltip"), entry, true, isAttribute);
    EXPECT_FALSE(isAttribute);
    EXPECT_EQ(childNames(entry), "Name Tool");
    EXPECT_EQ(tooltip.parent(), entry.child("Tool"));

    pugi::xml_document forms;
    ASSERT_TRUE(forms.load_string("<TaskForms><FormEntry><PropertyList><Width "
                                  "val=\"1\"/></PropertyList></FormEntry></TaskForms>"));
    const pugi::xml_node list = forms.document_element().child("FormEntry").child("PropertyList");
    // A form section's properties live in PropertyList, which is reached from the forms root, from
    // one FormEntry, or from the list itself.
    EXPECT_EQ(GetSectionPropertyContainer(sFormProperties, forms.document_element()), list);
    // The writer holds a form by its entry, or by the list.
    EXPECT_EQ(
        GetSectionPropertyContainer(sFormProperties, forms.document_element().child("FormEntry")),
        list);
    EXPECT_EQ(GetSectionPropertyContainer(sFormProperties, list), list);
    // The search does not climb: starting from a property inside the list gives a null node.
    EXPECT_FALSE(GetSectionPropertyContainer(sFormProperties, list.child("Width")));
    EXPECT_EQ(GetSectionPropertyContainer(sTaskProps, list), list) << "other sections: the node";
    EXPECT_EQ(FindPropertyNode(sFormProperties, QStringLiteral("Width"),
                               forms.document_element().child("FormEntry"), false, isAttribute),
              list.child("Width"));
    EXPECT_EQ(FindPropertyNode(sFormProperties, QStringLiteral("Width"), list, false, isAttribute),
              list.child("Width"));

    pugi::xml_document dataSource;
    ASSERT_TRUE(dataSource.load_string("<DataObject FolderIsn=\"2\"/>"));
    // Folder is stored in the FolderIsn attribute, so the node returned is the DataObject element
    // itself.
    EXPECT_EQ(FindPropertyNode(sDataSourcesProperties, QStringLiteral("Folder"),
                               dataSource.document_element(), false, isAttribute),
              dataSource.document_element());
    EXPECT_TRUE(isAttribute);

    pugi::xml_document sqlTask;
    ASSERT_TRUE(sqlTask.load_string("<Task><SQL_FORM DB=\"1\"/></Task>"));
    EXPECT_EQ(GetSectionPropertyContainer(sSQL, sqlTask.document_element()),
              sqlTask.document_element().child("SQL_FORM"));

    // Resident is an element and would set the flag to false, so starting from true makes a write
    // by the call visible.
    isAttribute = true;
    EXPECT_FALSE(FindPropertyNode(sTaskProps, QStringLiteral("Resident"), pugi::xml_node(), true,
                                  isAttribute));
    EXPECT_TRUE(isAttribute) << "a null node leaves the flag alone";
}

TEST_F(PropertyElementsTest, TaskInformationNodes)
{
    InitTaskInformationElements();
    // Information is the one container left out; the elements around it let the checks see where
    // it is created.
    const pugi::xml_node task = load("<Task><Header/><Resource/><TaskLogic/><Task/></Task>");
    pugi::xml_node element;
    pugi::xml_node parent;
    FindTaskInformationNode(task, dtRangeLocateExpr, element, parent);
    EXPECT_FALSE(element);
    EXPECT_FALSE(parent) << "Information/Locate is missing and is not created";

    FindOrCreateTaskInformationNode(task, dtRangeLocateExpr, element, parent);
    ASSERT_TRUE(parent);
    EXPECT_STREQ(parent.name(), "Locate");
    // The locate expression is an attribute of Locate, so the creating call returns Locate as both
    // element and parent. The plain find below differs: it leaves the element null for an
    // attribute row.
    EXPECT_EQ(element, parent);
    EXPECT_EQ(childNames(task), "Header Resource Information TaskLogic Task")
        << "Information goes before the logic and the subtasks";

    // This row has no container, so the parent is the task itself. The new element goes after
    // Information and still before the logic.
    FindOrCreateTaskInformationNode(task, dtRangeDBSQLWhere, element, parent);
    EXPECT_STREQ(element.name(), "SQL_WHERE_U");
    EXPECT_EQ(parent, task);
    EXPECT_EQ(childNames(task), "Header Resource Information SQL_WHERE_U TaskLogic Task");

    // Neither RL_POS nor USAGE exists yet; both are made, the container first.
    FindOrCreateTaskInformationNode(task, dtRangePositionUsage, element, parent);
    EXPECT_STREQ(element.name(), "USAGE");
    EXPECT_STREQ(parent.name(), "RL_POS");

    // Locate exists now because the first creating call made it, so the plain find can return it
    // as the parent.
    FindTaskInformationNode(task, dtRangeLocateOrder, element, parent);
    EXPECT_FALSE(element) << "an attribute row leaves the element null";
    EXPECT_STREQ(parent.name(), "Locate");
}
