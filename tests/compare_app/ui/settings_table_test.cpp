// The compare program's settings table over its main window: what the stored values switch on
// and off when the window starts, what a save writes back, and the component projects kept
// under their own value names.

#include "compare_window_fixture.h"

#include "compare_app/ui/main_window.h"
#include "views/ui/custom_colors_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

using compare_app::ui::TForm1;

// Stores settings as text, builds the compare window and checks which controls, colours and shared
// settings took them; then closes the window or calls the save routine and reads the stored text
// back. The order matters: values go in before TForm1 is constructed, since the window takes them
// as it starts, and are read back after the close or save that writes them. The startup state and
// the compare settings are reached through accessor functions, not through the window. The last
// test follows a colour from the custom colours window through the trees' colours to its stored
// value.
class CompareSettingsTest : public CompareWindowTest
{
protected:
    // A failed write is recorded as fatal but returns from this helper alone, so the calling test
    // carries on to its next line.
    void store(const char *aName, const char *aValue)
    {
        ASSERT_TRUE(foundation::WriteRegistryString(QLatin1String(aName), QLatin1String(aValue)));
    }
};

// A component list owned by the test. The adapter bound to it fills Name and Path of its entries,
// so both members have to keep the names that the adapter uses.
struct NamedList
{
    struct Entry
    {
        QString Name;
        QString Path;
    };
    std::vector<Entry> entries;
};

TEST_F(CompareSettingsTest, TheTableHoldsTheProgramsRowsInOrder)
{
    TForm1 window;
    const QList<foundation::TRegSet> &rows = foundation::SettingsTable().RegistrySettings;
    // Fatal, because the rows below are taken by position. Positions count from 0, so 33 rows end
    // at 32; adding or moving a row shifts the numbers checked here.
    ASSERT_EQ(rows.size(), 33);
    EXPECT_EQ(rows.first().RSName, QStringLiteral("MenuSynchronizedScrolling"));
    EXPECT_EQ(rows.at(9).RSName, QStringLiteral("Color_Changed"));
    EXPECT_EQ(rows.at(14).RSType, foundation::rsRadioBtn);
    EXPECT_EQ(rows.at(23).RSName, QStringLiteral("LoadSupportingFiles"));
    EXPECT_EQ(rows.last().RSName, QStringLiteral("MagicINIFileName"));
    // Every row is bound to a control or a colour of the window.
    for (const foundation::TRegSet &row : rows)
        EXPECT_TRUE(!row.RSControl.isEmpty() || row.RSType == foundation::rsInteger)
            << row.RSName.toStdString();
}

TEST_F(CompareSettingsTest, StoredValuesOverrideTheDefaultsAndOnlyOneSwitchesOn)
{
    store("CompareWithinSameProject", "1");
    store("Compare2Projects", "0");
    store("LoadRepositoriesOnly", "1");
    // Text other than "1" does not switch a button on: "yes" leaves rbLoadCompleteProjects
    // unchecked below, while the "1" in the row before it checks its button.
    store("LoadCompleteProjects", "yes");
    store("CompareProject1FileName", "/p/one.edp");
    store("MenuColorsLegend", "0");
    store("MenuSynchronizedScrolling", "1");
    // Four colour cases: 255 is a plain number, -5 is negative, "red" is no number, and 0 is the
    // lowest accepted value, which must not be mistaken for a missing one.
    store("Color_Added", "255");
    store("Color_Deleted", "-5");
    store("Color_Changed", "red");
    store("Color_Moved", "0");
    store("LoadSupportingFiles", "");
    store("CompareByISN", "0");
    store("CompareByContent", "1");

    TForm1 window;
    EXPECT_TRUE(window.rbCompareWithinSameProject->isChecked());
    EXPECT_FALSE(window.rbCompare2Projects->isChecked());
    EXPECT_TRUE(window.rbLoadRepositoriesOnly->isChecked());
    EXPECT_FALSE(window.rbLoadCompleteProjects->isChecked());
    EXPECT_EQ(window.CompareProject1FileName->text(), QStringLiteral("/p/one.edp"));
    // This test stores no second project name, so the field has nothing to show.
    EXPECT_TRUE(window.CompareProject2FileName->text().isEmpty());
    EXPECT_FALSE(window.menuColorsLegendBtn->isChecked());
    EXPECT_TRUE(window.MenuSynchronizedScrolling->isChecked());
    EXPECT_FALSE(window.cbLoadSupportingFiles->isChecked());
    // A colour takes a number of 0 or more; anything else leaves the start-up colour.
    EXPECT_EQ(window.colors().AddedColor, 255u);
    EXPECT_EQ(window.colors().DeletedColor, 0xDDDDDDu);
    EXPECT_EQ(window.colors().ChangedColor, 0xD1D1FFu);
    EXPECT_EQ(window.colors().MovedColor, 0u);
    // The choice shows in three places: the radio button, the ribbon button and the shared compare
    // settings. They have to agree after loading.
    EXPECT_TRUE(window.rbCompareByContent->isChecked());
    EXPECT_FALSE(window.CompareByISNMenuBtn->isChecked());
    EXPECT_FALSE(compare_app::app::compareSettingsState().CompareByISN);
}

TEST_F(CompareSettingsTest, AFirstStartComparesByIsnAndASaveWritesEveryRow)
{
    TForm1 window;
    // Nothing was stored by this test, so these are the defaults: two projects, compared by ISN.
    EXPECT_TRUE(window.rbCompare2Projects->isChecked());
    EXPECT_TRUE(window.rbCompareByISN->isChecked());
    EXPECT_TRUE(window.CompareByISNMenuBtn->isChecked());
    // A ribbon button whose value was never stored comes up.
    EXPECT_FALSE(window.menuColorScheme1->isChecked());
    EXPECT_FALSE(window.MenuSynchronizedScrolling->isChecked());

    // One change for each kind of row: a text field, a colour, a check box and a ribbon button.
    window.CompareProject2FileName->setText(QStringLiteral("/p/two.edp"));
    window.colors().ChangedColor = 1234;
    window.cbShow3rdAnd4thParameter->setChecked(true);
    window.menuColorScheme2->setChecked(true);
    // The close is what writes the table, so the stored values are read after it.
    window.close();

    EXPECT_EQ(setting("CompareProject2FileName"), QStringLiteral("/p/two.edp"));
    EXPECT_EQ(setting("Color_Changed"), QStringLiteral("1234"));
    EXPECT_EQ(setting("Show3rdAnd4thParameter"), QStringLiteral("1"));
    // Rows this test did not touch are written too: the button that is on by default as "1" and
    // its counterpart as "0".
    EXPECT_EQ(setting("Compare2Projects"), QStringLiteral("1"));
    EXPECT_EQ(setting("CompareWithinSameProject"), QStringLiteral("0"));
    EXPECT_EQ(setting("CompareByISN"), QStringLiteral("1"));
    EXPECT_TRUE(compare_app::app::compareSettingsState().CompareByISN);
    EXPECT_EQ(setting("MenuColorScheme1"), QStringLiteral("0"));
    EXPECT_EQ(setting("MenuColorScheme2"), QStringLiteral("1"));

    // The next start finds them.
    TForm1 again;
    // The first window is closed but still in scope; the second one gets these values from the
    // store, not from it.
    EXPECT_EQ(again.CompareProject2FileName->text(), QStringLiteral("/p/two.edp"));
    EXPECT_EQ(again.colors().ChangedColor, 1234u);
    EXPECT_TRUE(again.cbShow3rdAnd4thParameter->isChecked());
    EXPECT_TRUE(again.menuColorScheme2->isChecked());
}

TEST_F(CompareSettingsTest, ComponentProjectsAreKeptUnderTheirOwnNames)
{
    NamedList list;
    // The adapter works on list.entries itself: loading fills that vector and saving sees the
    // pop_back below. The list is declared first so that it outlives the adapter.
    foundation::ComponentProjectListOf<std::vector<NamedList::Entry>> bound(list.entries);
    // The count says how many numbered names are read. They are numbered from 1, so the values
    // ending in 2 arrive at entries[1].
    store("C_ComponentProjectsSaved", "2");
    store("C_ComponentProjectName1", "Shared");
    store("C_ComponentProjectPath1", "/p/shared.edp");
    store("C_ComponentProjectName2", "Tools");
    store("C_ComponentProjectPath2", "/p/tools.edp");
    // The merge program's own names are not the compare program's.
    store("ComponentProjectsSaved", "5");

    TForm1 window;
    // The list is installed after the window has started, so the settings are loaded once more to
    // fill it.
    foundation::SetComponentProjectList(&bound);
    compare_app::app::LoadCompareRegistrySettings();
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[1].Name, QStringLiteral("Tools"));
    EXPECT_EQ(list.entries[1].Path, QStringLiteral("/p/tools.edp"));

    // With one entry left, the save lowers the count from 2 to 1 and empties the name numbered 2
    // instead of leaving it behind.
    list.entries.pop_back();
    ASSERT_TRUE(compare_app::app::SaveCompareRegistrySettings(true));
    EXPECT_EQ(setting("C_ComponentProjectsSaved"), QStringLiteral("1"));
    EXPECT_TRUE(setting("C_ComponentProjectName2").isEmpty());
    EXPECT_EQ(setting("ComponentProjectsSaved"), QStringLiteral("5"));
    // Takes the pointer back before bound goes out of scope; otherwise a later load or save would
    // reach a destroyed adapter.
    foundation::SetComponentProjectList(nullptr);
}

TEST_F(CompareSettingsTest, TheSupportingFilesOptionCountsAsItWasLoaded)
{
    // Each pass builds a new window, because the option is fixed at loading. The box is then set
    // to the opposite value, so an option that followed it would show up in either pass.
    for (const bool stored : { false, true }) {
        SCOPED_TRACE(stored ? "stored on" : "stored off");
        store("LoadSupportingFiles", stored ? "1" : "0");
        TForm1 window;
        EXPECT_EQ(compare_app::app::startupState().RepositoriesLoaded.SupportingFilesOption,
                  stored);
        // Ticking the box later loads nothing, so the names shown do not follow it.
        window.cbLoadSupportingFiles->setChecked(!stored);
        EXPECT_EQ(compare_app::app::startupState().RepositoriesLoaded.SupportingFilesOption,
                  stored);
    }
}

} // namespace

namespace {

// "Custom" opens the colours window over the colours the trees show, without waiting for it;
// "Apply" gives every tree and the legend the chosen colours and "Cancel" leaves them.
TEST_F(CompareSettingsTest, TheCustomSchemeButtonOpensTheColoursWindow)
{
    TForm1 window;
    if (!loadUsersPair(window))
        GTEST_SKIP() << "the corpus is not at " VELTRANE_CORPUS_DIR;
    window.menuColorScheme2->click();
    // Kept as a copy, since the window's own colours change on Apply and are compared with these
    // afterwards.
    const compare_app::views::ui::ChangeColors scheme2 = window.colors();
    // Makes sure that the scheme set real colours; otherwise the comparisons below could pass on a
    // default set.
    ASSERT_NE(scheme2, compare_app::views::ui::ChangeColors {});

    window.dxRibbon1->setCurrentWidget(window.LayoutMenuTab);
    QTest::mouseClick(window.menuColorSchemeCustom, Qt::LeftButton);
    views::ui::TCustomColors_form *colours = window.customColorsWindow();
    ASSERT_NE(colours, nullptr);
    EXPECT_TRUE(colours->isVisible());
    EXPECT_FALSE(colours->isModal());
    EXPECT_TRUE(window.menuColorSchemeCustom->isChecked());
    EXPECT_FALSE(window.menuColorScheme2->isChecked());
    // The five selectors start from what the trees show.
    const QList<views::ui::TColorSelector *> selectors = colours->selectors();
    // In the order in which selectors() returns them, because the loop pairs both lists by index.
    const compare_app::views::ui::RgbColor shown[]
        = { scheme2.ChangedColor, scheme2.DeletedColor, scheme2.AddedColor, scheme2.MovedColor,
            scheme2.MovedChangedColor };
    ASSERT_EQ(selectors.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(selectors.at(i)->isHidden()) << i;
        EXPECT_EQ(views::ui::ColorToStored(selectors.at(i)->color()), int(shown[i])) << i;
    }
    saveGrab(colours, QStringLiteral("custom_colors_window.png"));

    // Cancel: nothing changes.
    colours->ColorBtn_Changed->setColor(QColor(0x12, 0x34, 0x56));
    QTest::mouseClick(colours->btnCancel, Qt::LeftButton);
    EXPECT_FALSE(colours->isVisible());
    EXPECT_EQ(window.colors(), scheme2);

    // Apply: the trees and the legend take the chosen colours, the window closes.
    QTest::mouseClick(window.menuColorSchemeCustom, Qt::LeftButton);
    ASSERT_TRUE(colours->isVisible());
    // The same window object is shown again with its selectors refilled: the cancelled 0x12, 0x34,
    // 0x56 is gone and the scheme's colour is back.
    EXPECT_EQ(views::ui::ColorToStored(colours->ColorBtn_Changed->color()),
              int(scheme2.ChangedColor));
    colours->ColorBtn_Changed->setColor(QColor(0x12, 0x34, 0x56));
    colours->ColorBtn_Added->setColor(QColor(0xAB, 0xCD, 0xEF));
    QTest::mouseClick(colours->btnApply, Qt::LeftButton);
    EXPECT_FALSE(colours->isVisible());
    // Stored colours hold red in the lowest byte: 0x12, 0x34, 0x56 becomes 0x563412, and 0xAB,
    // 0xCD, 0xEF becomes 0xEFCDAB. The legend's style sheet has red first, so the same colour
    // reads #123456 there.
    EXPECT_EQ(window.colors().ChangedColor, 0x563412u);
    EXPECT_EQ(window.colors().AddedColor, 0xEFCDABu);
    EXPECT_EQ(window.colors().DeletedColor, scheme2.DeletedColor);
    EXPECT_TRUE(window.panelColorLegend_Changed->styleSheet().contains(QStringLiteral("#123456"),
                                                                       Qt::CaseInsensitive))
        << window.panelColorLegend_Changed->styleSheet().toStdString();
    // What a close stores is what the trees show.
    window.close();
    // Stored as decimal text, so 0x563412 is expected as "5649426".
    EXPECT_EQ(setting("Color_Changed"), QString::number(0x563412));
    EXPECT_EQ(setting("MenuColorSchemeCustom"), QStringLiteral("1"));
}

} // namespace
