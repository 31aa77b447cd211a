// The texts the compare program's trees and detail lists show for project properties, data
// source columns and menu-entry properties, over small sides built in its store.

#include "compare_app/compare/compared_projects.h"
#include "compare_app/compare/display_columns.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/program_names.h"
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/side_handles.h"
#include "fresh_state.h"
#include "model/project_store.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::compare;
using compare_app::model::compareStore;

// Both sides start with only the placeholder row in their model, program and menu lists, so the
// first item a test adds to one of them lands at index 1. Tests that count on an index rely on
// this.
class CompareProgramDisplayColumnsTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        // Clears the store and reader state first, so that the two sides resized below begin empty
        // whatever ran before.
        reset();
        compareStore().CompData.resize(2);
        for (int s = 0; s < 2; ++s) {
            ::model::TComp_Data &data = side(s);
            // Row 0 of these lists is no item.
            data.Models.emplace_back();
            data.Programs.emplace_back();
            data.Main_Menus.emplace_back();
        }
    }
    void TearDown() override
    {
        // The fixture clears its own state before the base class takes down what lies beneath it,
        // the reverse of the order in SetUp.
        reset();
        FreshStateTest::TearDown();
    }
    // The compare store alone is not enough: source versions, program names and component data are
    // kept in the readers' state and would otherwise carry over from one test to the next.
    static void reset()
    {
        compareStore().reset();
        compare_app::readers::readersState().versions.reset();
        compare_app::readers::readersState().programs.reset();
        compare_app::readers::readersState().components.reset();
    }
    // The pointer is dereferenced unchecked, so CompData must already have been resized to hold
    // aSide.
    static ::model::TComp_Data &side(int aSide) { return *compareStore().CompData.writable(aSide); }

    // Gives a program two different numbers: its position in the list and the ISN passed in. The
    // first program added with ISN 7 gets Program_ID 1 and v10_ID 7, so a lookup by the wrong
    // number finds nothing or another program.
    static void addProgram(int aSide, int aIsn, const QString &aName)
    {
        records::TProgram &program = side(aSide).Programs.emplace_back();
        // The row is already appended, so size minus one is its own index; Program_ID must equal
        // that index.
        program.Program_ID = int(side(aSide).Programs.size()) - 1;
        program.v10_ID = aIsn;
        program.Name = aName;
    }
    // Unlike a program's number, the menu id is given by the caller and not tied to the row's
    // position: addMenu(1, 2, 5, ...) puts id 2 and tool number 5 into row 1.
    static void addMenu(int aSide, int aID, int aToolNumber, const QString &aName)
    {
        records::TMain_Menu &menu = side(aSide).Main_Menus.emplace_back();
        menu.Main_Menu_ID = aID;
        menu.ToolNumber = aToolNumber;
        menu.Name = aName;
    }
    // The lists the tests fill and the display functions write back into. Googletest builds a new
    // fixture object for each test, so they start empty.
    compare_app::compare::ComparedProjects projects;
};

// Rows are put in the right list only, so the program and the menus are stored on side 1, where
// the lookups for that list must go.
TEST_F(CompareProgramDisplayColumnsTest, ProjectPropertiesShowTheirCaptionAndWhatTheirValueNames)
{
    addProgram(1, 7, QStringLiteral("Start here"));
    // The menu's tool number and its id differ, so that a lookup by the wrong one shows.
    addMenu(1, 2, 5, QStringLiteral("Context menu"));
    addMenu(1, 5, 9, QStringLiteral("Wrong menu"));
    // A property's value comes in two places: codes, texts and program ISNs in val, the menu
    // number in obj.
    struct Case
    {
        const char *name;
        const char *val;
        const char *obj;
        const char *before; // the shown value the fill left
        const char *caption;
        const char *shown;
    };
    // For _SystemContextMenu with number 5 the menu whose tool number is 5 wins, giving "Context
    // menu"; the menu whose id is 5 would give "Wrong menu". The yes/no rows also show that "Y"
    // becomes "Yes" while a lower-case "y" stays as it is.
    const Case cases[] = {
        // Coded values show their option word, which the yes/no rule leaves alone.
        { "NulArithmetic", "Y", "", "", "Null arithmetic", "Use Default" },
        { "WindowSortBy", "R", "", "", "Window sort by", "Recently Used" },
        { "_SystemContextMenu", "", "5", "", "Default context menu", "Context menu" },
        // A menu property without a menu number, and a start-up program of 0, keep their text.
        { "_SystemPulldownMenu", "", "0", "as filled", "System pulldown menu", "as filled" },
        { "StartupProgramISN", "7", "", "", "Startup Program", "Start here" },
        { "StartupProgramISN", "0", "", "as filled", "Startup Program", "as filled" },
        { "ExposeComment", "Y", "", "", "Expose comments when used as a component", "Yes" },
        { "UseWorkspace", "N", "", "", "Use Workspace", "No" },
        { "Caption", "Yes", "", "", "Caption", "Yes" },
        { "GenerateMetadataOnly", "No", "", "", "Generate Metadata Only", "No" },
        { "MultiLingualSupport", "y", "", "", "MulitLingual Support", "y" },
        { "OutputFolder", "C:\\web", "", "", "Web Application Folder", "C:\\web" },
        // Names compare exactly: another case is another (unknown) property.
        { "windowsortby", "R", "", "", "windowsortby", "R" },
        { "SomethingNew", "42", "", "", "SomethingNew", "42" },
    };
    // This refers to the vector itself, not to a row, so it stays valid while push_back below
    // makes the list grow.
    std::vector<TCompareProjectProperty> &lines = projects.lists.RightProjectProperties;
    TCompareProjectProperty header;
    // The header takes index 0, which is why case i is found at lines[i + 1] in the checks.
    header.IsHeaderLine = true;
    header.PropertyName = QStringLiteral("Web Application settings");
    lines.push_back(header);
    for (const Case &c : cases) {
        TCompareProjectProperty line;
        line.Level = 1;
        line.PropertyName = QString::fromLatin1(c.name);
        line.Arg_Val = QString::fromLatin1(c.val);
        line.Arg_Obj = QString::fromLatin1(c.obj);
        // Set before the call so that a row whose value names nothing can be seen to keep its
        // text: the cases with "as filled" fail if the function clears or overwrites it.
        line.PropValue_toShow = QString::fromLatin1(c.before);
        lines.push_back(line);
    }
    TCompareProjectProperty blank;
    // A blank line fills the gap opposite a row of the other side and must come out without a
    // caption.
    blank.BlankLine = true;
    lines.push_back(blank);

    FillRepositoryDisplayColumns(projects.lists, side_handles::sides());
    // Fatal on purpose, since the checks below index into the list. The call must neither add nor
    // drop rows: 14 cases plus header and blank line make 16.
    ASSERT_EQ(lines.size(), std::size(cases) + 2);
    // A header line shows its property name unchanged and no value.
    EXPECT_EQ(lines[0].PropName_toShow, QStringLiteral("Web Application settings"));
    EXPECT_TRUE(lines[0].PropValue_toShow.isEmpty());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Puts the property name into a failure message, as the loop's line number alone would not
        // tell the cases apart.
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(lines[i + 1].PropName_toShow, QString::fromLatin1(cases[i].caption));
        EXPECT_EQ(lines[i + 1].PropValue_toShow, QString::fromLatin1(cases[i].shown));
    }
    EXPECT_TRUE(lines.back().PropName_toShow.isEmpty());
}

// ISN 7 exists on both sides under different names, so a lookup on the wrong side gives a wrong
// text instead of an empty one.
TEST_F(CompareProgramDisplayColumnsTest, ProjectPropertiesAreNamedFromTheirOwnSide)
{
    addProgram(0, 7, QStringLiteral("Left start"));
    addProgram(1, 7, QStringLiteral("Right start"));
    for (std::vector<TCompareProjectProperty> *lines :
         { &projects.lists.LeftProjectProperties, &projects.lists.RightProjectProperties }) {
        TCompareProjectProperty line;
        line.PropertyName = QStringLiteral("StartupProgramISN");
        line.Arg_Val = QStringLiteral("7");
        lines->push_back(line);
    }
    FillRepositoryDisplayColumns(projects.lists, side_handles::sides());
    EXPECT_EQ(projects.lists.LeftProjectProperties[0].PropValue_toShow,
              QStringLiteral("Left start"));
    EXPECT_EQ(projects.lists.RightProjectProperties[0].PropValue_toShow,
              QStringLiteral("Right start"));
}

TEST_F(CompareProgramDisplayColumnsTest, ColumnsShowTheNumberAndNameOfTheirModel)
{
    // Model 1 has the platform id 5: a column names the model by that id.
    records::TModel &model = side(0).Models.emplace_back();
    // The number shown is ID, not the v10_ID the column refers to: Model 5 finds this row and the
    // text becomes "1  Amount".
    model.ID = 1;
    model.v10_ID = 5;
    model.Desc = QStringLiteral("Amount");
    // One column for each path: a known model, no model, a blank line that still carries a model
    // number, and a model that belongs to a component.
    std::vector<records::TColumn> columns(4);
    columns[0].Model = 5;
    columns[1].Model = 0;
    columns[1].Model_Name_toShow = QStringLiteral("untouched");
    columns[2].Model = 5;
    columns[2].BlankLine = true;
    columns[3].Model = 5;
    // The component id has to be checked before the model number, because model 5 also exists in
    // the project itself and would otherwise be shown as "1  Amount".
    columns[3].Magic_Component_ID = 1;
    FillColumnDisplayTexts(side_handles::side(0), columns);
    EXPECT_EQ(columns[0].Model_Name_toShow, QStringLiteral("1  Amount"));
    EXPECT_EQ(columns[1].Model_Name_toShow, QStringLiteral("untouched"));
    EXPECT_TRUE(columns[2].Model_Name_toShow.isEmpty());
    // A component's model, while the component projects are not loaded.
    EXPECT_EQ(columns[3].Model_Name_toShow, QStringLiteral("in Comp"));
}

TEST_F(CompareProgramDisplayColumnsTest, MenuEntryPropertiesShowTheirCaptionAndWhatTheyName)
{
    addProgram(0, 7, QStringLiteral("Customers"));
    records::TCompareProperty program;
    // Both rows have the same property name; MType alone decides whether the value is looked up as
    // a program or kept as text.
    program.PropName = QStringLiteral("Menu Params");
    program.MType = 2;
    // This is the program's Program_ID, 1 for the first one added, and not its ISN 7.
    program.PropValue = QStringLiteral("1");
    records::TCompareProperty os;
    os.PropName = QStringLiteral("Menu Params");
    os.MType = 4;
    os.PropValue = QStringLiteral("notepad.exe");
    std::vector<records::TCompareProperty> rows { program, os };
    FillMenuEntryPropertyDisplayTexts(side_handles::side(0), rows);
    EXPECT_FALSE(rows[0].PropName_toShow.isEmpty());
    EXPECT_NE(rows[0].PropValue_toShow, QStringLiteral("1"));
    // Only the program's name is required within the text, so the wording around it may change
    // without breaking this test.
    EXPECT_TRUE(rows[0].PropValue_toShow.contains(QStringLiteral("Customers")))
        << rows[0].PropValue_toShow.toStdString();
    EXPECT_EQ(rows[1].PropValue_toShow, QStringLiteral("notepad.exe"));
}

// Before the texts are written, the component projects a side uses are read into their slots
// and each side's programs are named from its program headers, so that a side loaded without
// its programs still names its start-up program.
TEST_F(CompareProgramDisplayColumnsTest, ComponentsAndProgramNamesAreReadBeforeTheTexts)
{
    // The macro must expand to a string literal, since it is joined with the literal after it at
    // compile time.
    const QDir fixtures(QStringLiteral(VELTRANE_FIXTURES_DIR "/program_names"));
    // No program is added to the left side, so the name "Orders" expected below can only come from
    // the headers under this folder.
    compare_app::readers::readersState().programs.SourceFolders[0]
        = fixtures.filePath(QStringLiteral("project/Source"));
    records::TMagic_Component component;
    component.Component_ID = 1;
    component.v10_ID = 501;
    component.Component_Name = QStringLiteral("Comp");
    component.ProjectFile = fixtures.filePath(QStringLiteral("component/Comp.edp"));
    // The empty first row keeps the component at index 1, in line with its Component_ID.
    side(0).Magic_Components = { records::TMagic_Component {}, component };
    TCompareProjectProperty startup;
    startup.PropertyName = QStringLiteral("StartupProgramISN");
    startup.Arg_Val = QStringLiteral("5");
    projects.lists.LeftProjectProperties.push_back(startup);
    // Must be false beforehand, or the check that it is true after the call would prove nothing.
    ASSERT_FALSE(::model::projectStore().componentDataLoaded);
    // A command-line run has kept the ISNs of its tasks while it compared.
    compare_app::readers::readersState().lookups.KeepISNKeys = true;

    FillRepositoryDisplayColumns(projects.lists, side_handles::sides());
    EXPECT_FALSE(compare_app::readers::readersState().lookups.KeepISNKeys)
        << "the texts are written with numbers";
    EXPECT_EQ(projects.lists.LeftProjectProperties[0].PropValue_toShow, QStringLiteral("Orders"));
    EXPECT_TRUE(::model::projectStore().componentDataLoaded);
    // The left side's component 1 is read into slot 11. The null and size checks are fatal because
    // the last line reads Help[1].
    const ::model::TComp_Data *slot = compareStore().CompData.find(11);
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->Help.size(), 2u);
    EXPECT_EQ(slot->Help[1].Desc, QStringLiteral("Component help"));
}

} // namespace
