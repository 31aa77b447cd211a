/*
 * Checks the table that ties stored registry texts to the fields of a MergeOptions object, and the
 * separately stored list of component projects. A test builds the table for its options, loads it,
 * changes fields and saves, then compares the fields with the stored texts. The build must come
 * first, because load and save take no options and work through the rows. The component list is
 * likewise registered once by pointer and then used by later saves and loads. Values meant to be
 * found by a load are written before the start.
 */
#include "registry_fixture.h"

#include "foundation/merge_options.h"

#include <QFile>

using namespace foundation;

namespace {

class SettingsTableTest : public RegistryFixture
{
protected:
    // The start of the main window: defaults are in the options, then the table is built and
    // loaded.
    void startMainWindow(MergeOptions &aOptions)
    {
        // The rows stay tied to aOptions: SaveRegistrySettings gets no argument and still stores
        // changes made to the fields after this call. The options object must therefore outlive
        // the loads and saves that use these rows.
        BuildRegistrySettingsList(aOptions);
        // A fatal assertion in a helper ends the helper only; the calling test carries on with the
        // failure recorded.
        ASSERT_TRUE(LoadRegistrySettings());
    }

    void write(const QString &aName, const QString &aValue)
    {
        ASSERT_TRUE(WriteRegistryString(aName, aValue));
    }
};

// Element type for ComponentProjectListOf. Name and Path are what is stored and read back;
// Component_ID is not, so it reveals whether a load kept an existing entry or replaced it.
struct ComponentProject
{
    QString Name;
    QString Path;
    int Component_ID = 0;
};

} // namespace

TEST_F(SettingsTableTest, TableHoldsTheThirtyOneRowsInOrder)
{
    MergeOptions options;
    BuildRegistrySettingsList(options);
    const QList<TRegSet> &rows = SettingsTable().RegistrySettings;
    ASSERT_EQ(rows.size(), 31);
    // Picked positions stand for the whole order, so a row inserted in the middle shifts the later
    // indexes and fails here. RSControl names the bound field and RSName the stored value; the two
    // may differ, as in row 30. The colour row 9 has no control name.
    EXPECT_EQ(rows[0].RSName, "MenuSynchronizedScrolling");
    EXPECT_EQ(rows[5].RSControl, "menuColorsLegendBtn");
    EXPECT_EQ(rows[5].RSName, "MenuColorsLegend");
    EXPECT_EQ(rows[9].RSType, rsInteger);
    EXPECT_EQ(rows[9].RSName, "Color_Changed");
    EXPECT_EQ(rows[9].RSGlobalInt, 13750783);
    EXPECT_TRUE(rows[9].RSControl.isEmpty());
    EXPECT_EQ(rows[14].RSType, rsHtmlCheckBox);
    EXPECT_EQ(rows[14].RSName, "LoadSupportingFiles");
    EXPECT_EQ(rows[17].RSControl, "rbCompareUsedExpressionsByISN");
    EXPECT_EQ(rows[17].RSName, "EXPRESSIONSBYISN");
    EXPECT_EQ(rows[22].RSName, "SourceBranchProjectFile");
    EXPECT_EQ(rows[24].RSDefVal, "1");
    EXPECT_EQ(rows[30].RSControl, "edtINIFileName");
    EXPECT_EQ(rows[30].RSName, "MagicINIFileName");
    EXPECT_EQ(SettingsTable().UserSettings.ShowOnEveryRun, "ShowOnEveryRun");
}

TEST_F(SettingsTableTest, FirstRunAppliesTheDefaultsAndCreatesTheKey)
{
    MergeOptions options;
    // Set to something other than the default, so that the empty text expected below proves that
    // the load writes defaults into the options and does not just leave fields alone.
    options.edtExternalToolCommand = "left over";
    startMainWindow(options);

    EXPECT_TRUE(QFile::exists(userFile())) << "the load creates the user's key";
    // Every ribbon button of the table is up, even those that start down.
    for (bool down :
         { options.MenuSynchronizedScrolling, options.menuColorScheme1, options.menuColorScheme2,
           options.menuColorScheme3, options.menuColorSchemeCustom, options.menuColorsLegendBtn,
           options.menubtnNoOppositeColor, options.menubtnOppositeVerticalLines,
           options.menubtnOppositeFullColor })
        EXPECT_FALSE(down);
    // Check boxes have differing defaults: these three start on, the four after them off.
    EXPECT_TRUE(options.chkShowSourceFileNames);
    EXPECT_TRUE(options.chkNotifyOnDifferentSourceVersions);
    EXPECT_TRUE(options.chkAddSourceFilesToErrorReport);
    EXPECT_FALSE(options.cbLoadSupportingFiles);
    EXPECT_FALSE(options.rbCompareUsedExpressionsByISN);
    EXPECT_FALSE(options.chkShowSourceFileNameLabels);
    EXPECT_FALSE(options.chkNotifyOnMissingProjectSource);
    EXPECT_TRUE(options.edtExternalToolCommand.isEmpty());
    EXPECT_EQ(options.ChangedColor, 13750783);
    EXPECT_EQ(options.DeletedColor, 14540253);
    EXPECT_EQ(options.AddedColor, 16772561);
    EXPECT_EQ(options.MovedColor, 13230793);
    EXPECT_EQ(options.MovedChangedColor, 10732282);
}

TEST_F(SettingsTableTest, StoredValuesOverrideDefaults)
{
    // Written before the start, because the load is what carries stored texts into the options.
    // The "0" texts matter as much as the "1" texts: ShowSourceFileNames is on by default and must
    // be turned off by its stored value.
    write("MenuColorScheme2", "1");
    write("MenuColorScheme1", "0");
    write("ShowSourceFileNames", "0");
    write("EXPRESSIONSBYISN", "1");
    write("RunExternalTool", "yes"); // anything but "1" is off
    write("MagicINIFileName", "/opt/magic/Magic.ini");
    MergeOptions options;
    startMainWindow(options);
    EXPECT_TRUE(options.menuColorScheme2);
    EXPECT_FALSE(options.menuColorScheme1);
    EXPECT_FALSE(options.chkShowSourceFileNames);
    EXPECT_TRUE(options.rbCompareUsedExpressionsByISN);
    EXPECT_FALSE(options.cbRunExternalTool);
    EXPECT_EQ(options.edtINIFileName, "/opt/magic/Magic.ini");
}

TEST_F(SettingsTableTest, ColourValuesThatAreNotNonNegativeIntegersAreIgnored)
{
    // Text that is not a whole number of zero or more leaves the default 16772561. Zero itself is
    // a valid colour, so "0" must give 0 and not be taken for a missing value.
    const struct
    {
        const char *stored;
        int expected;
    } cases[]
        = { { "abc", 16772561 }, { "-5", 16772561 }, { "", 16772561 },        { "12.5", 16772561 },
            { "0", 0 },          { "255", 255 },     { "16777215", 16777215 } };
    for (const auto &c : cases) {
        write("Color_Added", c.stored);
        // New options for each row, so that AddedColor starts from its default again and a refused
        // text cannot pass or fail because of the colour loaded in the round before.
        MergeOptions options;
        startMainWindow(options);
        EXPECT_EQ(options.AddedColor, c.expected) << c.stored;
        // An unusable text for one colour must not disturb another.
        EXPECT_EQ(options.ChangedColor, 13750783) << c.stored;
    }
}

TEST_F(SettingsTableTest, SavedValuesComeBackAtTheNextStart)
{
    MergeOptions options;
    startMainWindow(options);
    options.ChangedColor = 255; // red in the stored blue-green-red order
    options.menubtnOppositeFullColor = true;
    options.cbLoadSupportingFiles = true;
    options.chkShowSourceFileNames = false;
    options.edtExternalToolCommand = "/usr/bin/meld";
    ASSERT_TRUE(SaveRegistrySettings());

    // Colours are stored as decimal text and switches as "1" or "0". Rows whose fields were not
    // changed are saved as well: Color_Deleted and MenuColorScheme1 now hold their defaults as
    // text.
    EXPECT_EQ(ReadRegistryString("Color_Changed"), "255");
    EXPECT_EQ(ReadRegistryString("Color_Deleted"), "14540253");
    EXPECT_EQ(ReadRegistryString("MenuOppositeFullColor"), "1");
    EXPECT_EQ(ReadRegistryString("MenuColorScheme1"), "0");
    EXPECT_EQ(ReadRegistryString("ShowSourceFileNames"), "0");

    // Drops the rows tied to the first options, so what the second object gets can only come from
    // the stored texts.
    ResetSettingsTable();
    MergeOptions next;
    startMainWindow(next);
    EXPECT_EQ(next.ChangedColor, 255);
    EXPECT_TRUE(next.menubtnOppositeFullColor);
    EXPECT_TRUE(next.cbLoadSupportingFiles);
    EXPECT_FALSE(next.chkShowSourceFileNames);
    EXPECT_EQ(next.edtExternalToolCommand, "/usr/bin/meld");
}

TEST_F(SettingsTableTest, RowsWithoutABoundControlAreNeitherLoadedNorSaved)
{
    // A window that has only one of the table's controls.
    struct OneControl : MergeOptions
    {
        // The inherited fields all still exist, but this answer makes the table treat every
        // control except edtINIFileName as absent.
        bool hasControl(const QString &aName) const override { return aName == "edtINIFileName"; }
    } window;
    write("MenuColorScheme2", "1");
    write("MagicINIFileName", "magic.ini");
    startMainWindow(window);
    EXPECT_FALSE(window.menuColorScheme2);
    EXPECT_EQ(window.edtINIFileName, "magic.ini");

    ASSERT_TRUE(SaveRegistrySettings());
    // The field is still false, so a save of this row would have replaced the "1" by "0".
    EXPECT_EQ(ReadRegistryString("MenuColorScheme2"), "1");
    // A saved switch would read "0" or "1"; the empty text shows that nothing was written for the
    // row.
    EXPECT_EQ(ReadRegistryString("ShowSourceFileNames"), "");
}

TEST_F(SettingsTableTest, ShorterComponentListLeavesEntriesAboveOneHundred)
{
    QList<ComponentProject> projects;
    // The wrapper refers to projects and does not copy it: entries appended after the registration
    // below are found by the save. Both objects must stay alive while saves and loads use the
    // registered pointer.
    ComponentProjectListOf<QList<ComponentProject>> list(projects);
    SetComponentProjectList(&list);
    MergeOptions options;
    startMainWindow(options);

    // Goes past 100, so that entries on both sides of that limit exist before the list shrinks.
    for (int n = 1; n <= 120; ++n)
        projects.append({ QString("Comp%1").arg(n), QString("/p/%1").arg(n) });
    ASSERT_TRUE(SaveRegistrySettings());
    EXPECT_EQ(ReadRegistryString("ComponentProjectsSaved"), "120");
    EXPECT_EQ(ReadRegistryString("ComponentProjectName120"), "Comp120");

    projects.resize(3);
    ASSERT_TRUE(SaveRegistrySettings());
    EXPECT_EQ(ReadRegistryString("ComponentProjectsSaved"), "3");
    EXPECT_EQ(ReadRegistryString("ComponentProjectName3"), "Comp3");
    EXPECT_EQ(ReadRegistryString("ComponentProjectPath3"), "/p/3");
    // Saving the three entries cleared numbers 4 to 100, but 101 to 120 keep the texts from the
    // longer list. The stored count of 3 is what keeps those from being read.
    for (int n = 4; n <= 100; ++n) {
        EXPECT_EQ(ReadRegistryString(QString("ComponentProjectName%1").arg(n)), "") << n;
        EXPECT_EQ(ReadRegistryString(QString("ComponentProjectPath%1").arg(n)), "") << n;
    }
    for (int n = 101; n <= 120; ++n) {
        EXPECT_EQ(ReadRegistryString(QString("ComponentProjectName%1").arg(n)),
                  QString("Comp%1").arg(n))
            << n;
        EXPECT_EQ(ReadRegistryString(QString("ComponentProjectPath%1").arg(n)),
                  QString("/p/%1").arg(n))
            << n;
    }

    // The count alone decides what is read back.
    projects = { { "old", "old", 7 } };
    LoadComponentProjectsFromRegistry();
    ASSERT_EQ(projects.size(), 3);
    EXPECT_EQ(projects[0].Name, "Comp1");
    EXPECT_EQ(projects[0].Component_ID, 7) << "existing entries keep their other fields";
    EXPECT_EQ(projects[2].Path, "/p/3");

    projects.clear();
    ASSERT_TRUE(SaveRegistrySettings());
    // An empty list leaves no count text at all, not "0".
    EXPECT_EQ(ReadRegistryString("ComponentProjectsSaved"), "");
}

TEST_F(SettingsTableTest, AbsentOrZeroComponentCountKeepsTheListInMemory)
{
    QList<ComponentProject> projects = { { "A", "/a", 1 } };
    ComponentProjectListOf<QList<ComponentProject>> list(projects);
    SetComponentProjectList(&list);
    // The empty string stands for a count that was never stored: the first round writes nothing,
    // and later rounds overwrite one another. The last number fits a 32-bit int, so it has to be
    // refused for its size and not because it cannot be read as a number.
    for (const char *count : { "", "0", "-2", "x", "2000000000" }) {
        if (*count)
            write("ComponentProjectsSaved", count);
        LoadComponentProjectsFromRegistry();
        // Fatal, because the next line indexes the list and needs an entry there.
        ASSERT_EQ(projects.size(), 1) << count;
        EXPECT_EQ(projects[0].Name, "A") << count;
    }
}
