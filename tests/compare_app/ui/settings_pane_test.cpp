// The compare window's settings page driven as a person drives it: Save writes its nine values
// (also the hidden external tool's, as they were read) and the next start shows them; after a
// comparison an option that changed refreshes what it affects, once; the Magic.ini file and
// the current project; and the way back to the page shown before "Settings".

#include "compare_window_fixture.h"

#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/change_records.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/ui/main_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;
using namespace records;

class CompareSettingsPaneTest : public CompareWindowTest
{
protected:
    static void press(QAbstractButton *aButton) { QTest::mouseClick(aButton, Qt::LeftButton); }
    static void store(const char *aName, const char *aValue)
    {
        ASSERT_TRUE(foundation::WriteRegistryString(QLatin1String(aName), QLatin1String(aValue)));
    }
    // A check box or radio button is pressed on its mark, at its left.
    static void tick(QAbstractButton *aButton)
    {
        QTest::mouseClick(aButton, Qt::LeftButton, {}, QPoint(8, aButton->height() / 2));
    }

    int refreshedMessages() const
    {
        int n = 0;
        for (const foundation::Message &m : messages.shown)
            n += m.text == QLatin1String("Program repositories refreshed.");
        return n;
    }
};

TEST_F(CompareSettingsPaneTest, SaveWritesTheNineValuesAndTheNextStartShowsThem)
{
    // The external tool's values are not on the page; Save writes back what was read.
    store("RunExternalTool", "1");
    store("ExternalToolCommand", "difftool.exe");
    store("ExternalToolParameters", "%1 %2");
    {
        TForm1 window;
        window.show();
        press(window.menuSettings);
        ASSERT_EQ(window.activePage(), window.LayoutTab);
        for (QWidget *hidden : std::initializer_list<QWidget *> {
                 window.cbRunExternalTool, window.edtExternalToolCommand,
                 window.edtExternalToolParameters, window.cbShowOnEveryRun,
                 window.cbSynchronizeMoves })
            EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
        window.cbShowLastUpdateDateAndTime->setChecked(false);
        tick(window.cbShowLastUpdateDateAndTime);
        tick(window.cbMarkChangedIfLastUpdateHasChanged);
        tick(window.rbCompareByContent);
        EXPECT_FALSE(window.rbCompareByISN->isChecked());
        window.cbShow3rdAnd4thParameter->setChecked(true);
        tick(window.cbShow3rdAnd4thParameter);
        window.cbLoadSupportingFiles->setChecked(true);
        tick(window.cbLoadSupportingFiles);
        window.edtINIFileName->setText(QStringLiteral("/x/magic.ini"));
        press(window.btnSaveSettings);

        // Nothing was compared: nothing to refresh, nothing said.
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_FALSE(window.CompareByISNMenuBtn->isChecked());
        const struct
        {
            const char *name;
            const char *value;
        } written[] = {
            { "SHOWLASTUPDATE", "1" },
            { "COMPARELASTUPDATE", "1" },
            { "CompareByISN", "0" },
            { "CompareByContent", "1" },
            { "Show3rdAnd4thParameter", "0" },
            { "LoadSupportingFiles", "0" },
            { "RunExternalTool", "1" },
            { "ExternalToolCommand", "difftool.exe" },
            { "ExternalToolParameters", "%1 %2" },
        };
        for (const auto &w : written)
            EXPECT_EQ(setting(w.name), QLatin1String(w.value)) << w.name;
        // The INI file is kept with the other settings when the window closes, not by Save.
        EXPECT_TRUE(setting("MagicINIFileName").isEmpty());
        foundation::ResetSettingsTable();
    }

    // A restart (the settings table built anew) shows them.
    TForm1 again;
    EXPECT_TRUE(again.cbShowLastUpdateDateAndTime->isChecked());
    EXPECT_TRUE(again.cbMarkChangedIfLastUpdateHasChanged->isChecked());
    EXPECT_TRUE(again.rbCompareByContent->isChecked());
    EXPECT_FALSE(again.rbCompareByISN->isChecked());
    EXPECT_FALSE(again.CompareByISNMenuBtn->isChecked());
    EXPECT_FALSE(again.cbShow3rdAnd4thParameter->isChecked());
    EXPECT_FALSE(again.cbLoadSupportingFiles->isChecked());
    EXPECT_TRUE(again.cbRunExternalTool->isChecked());
    EXPECT_EQ(again.edtExternalToolCommand->text(), QStringLiteral("difftool.exe"));
    // What the options drive follows them: the comparison's options and the trees' display.
    EXPECT_FALSE(again.currentCompareOptions().cbCompareWithISN);
    EXPECT_TRUE(again.currentCompareOptions().cbMarkChangedIfLastUpdateHasChanged);
    EXPECT_TRUE(again.treeLook().cbShowLastUpdateDateAndTime);
    EXPECT_FALSE(compare_app::app::compareSettingsState().CompareByISN);
}

TEST_F(CompareSettingsPaneTest, AfterAComparisonAChangedOptionRefreshesWhatItAffectsOnce)
{
    TForm1 window;
    if (!loadUsersPair(window))
        GTEST_SKIP() << "the corpus is not here";
    int resets = 0;
    window.ResetProgramsCompareInfo = [&] { ++resets; };
    // Save once so that the stored values are the controls' values.
    press(window.menuSettings);
    press(window.btnSaveSettings);
    ASSERT_EQ(resets, 0);
    ASSERT_EQ(refreshedMessages(), 0);
    ASSERT_FALSE(window.comparedProjects().changes.RepositoryChanges.empty());

    // Only "Compare lines by": the program view is reset, no message.
    press(window.menuSettings);
    tick(window.rbCompareByISN->isChecked() ? window.rbCompareByContent : window.rbCompareByISN);
    press(window.btnSaveSettings);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(refreshedMessages(), 0);
    EXPECT_FALSE(window.repositoryPage(rpPrograms)->BottomPanel->isVisible());
    // The repository change lists are built again over the lists as they stand.
    EXPECT_FALSE(window.comparedProjects().changes.RepositoryChanges.empty());

    // Both last-update options: the program lists are compared again, one message.
    const size_t programRows = window.comparedProjects().programs.LeftProgramRows.size();
    press(window.menuSettings);
    tick(window.cbShowLastUpdateDateAndTime);
    tick(window.cbMarkChangedIfLastUpdateHasChanged);
    press(window.btnSaveSettings);
    EXPECT_EQ(refreshedMessages(), 1);
    EXPECT_EQ(resets, 2);
    const compare_app::compare::ProgramComparisonState &programs
        = window.comparedProjects().programs;
    EXPECT_EQ(programs.LeftProgramRows.size(), programs.RightProgramRows.size());
    EXPECT_GE(programs.LeftProgramRows.size(), programRows / 2);
    EXPECT_FALSE(programs.LeftProgramRows.empty());

    // Saving again without a change refreshes nothing.
    press(window.menuSettings);
    press(window.btnSaveSettings);
    EXPECT_EQ(refreshedMessages(), 1);
    EXPECT_EQ(resets, 2);

    // In a command-line comparison the values are written but nothing is refreshed.
    compare_app::app::startupState().CommandLineDiffMode = true;
    press(window.menuSettings);
    tick(window.cbShowLastUpdateDateAndTime);
    press(window.btnSaveSettings);
    EXPECT_EQ(refreshedMessages(), 1);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(setting("SHOWLASTUPDATE"),
              window.cbShowLastUpdateDateAndTime->isChecked() ? QStringLiteral("1")
                                                              : QStringLiteral("0"));
    compare_app::app::startupState().CommandLineDiffMode = false;
}

TEST_F(CompareSettingsPaneTest, SaveReturnsToThePageShownBeforeAndReleasesExpandDetails)
{
    TForm1 window;
    if (!loadUsersPair(window))
        GTEST_SKIP() << "the corpus is not here";
    window.showPage(window.ModelsTab);
    press(window.menuExpandDetails);
    ASSERT_TRUE(window.menuExpandDetails->isChecked());
    window.dxRibbon1->setCurrentWidget(window.LayoutMenuTab);
    press(window.menuSettings);
    EXPECT_EQ(window.activePage(), window.LayoutTab);
    EXPECT_TRUE(window.menuSettings->isChecked());
    // Pressed again on the settings page it stays down.
    press(window.menuSettings);
    EXPECT_TRUE(window.menuSettings->isChecked());

    press(window.btnSaveSettings);
    EXPECT_EQ(window.activePage(), window.ModelsTab);
    EXPECT_EQ(window.dxRibbon1->currentWidget(), window.RepositoriesMenuTab);
    EXPECT_FALSE(window.menuSettings->isChecked());
    EXPECT_FALSE(window.menuExpandDetails->isChecked());
    EXPECT_TRUE(window.repositoryPage(rpModels)->TopPanel->isVisible());
}

TEST_F(CompareSettingsPaneTest, TheIniFileAndTheCurrentProject)
{
    TForm1 window;
    window.show();
    press(window.menuSettings);
    window.edtINIFileName->setText(QStringLiteral("/magic/xpa/magic.ini"));
    QStringList offered;
    QString answer;
    window.ChooseIniFile = [&](const QString &aCurrent) {
        offered << aCurrent;
        return answer;
    };
    press(window.AdvGlowButton2);
    EXPECT_EQ(offered, QStringList { QStringLiteral("/magic/xpa/magic.ini") });
    EXPECT_EQ(window.edtINIFileName->text(), QStringLiteral("/magic/xpa/magic.ini"));
    answer = QStringLiteral("/other/magic.ini");
    press(window.AdvGlowButton2);
    EXPECT_EQ(window.edtINIFileName->text(), QStringLiteral("/other/magic.ini"));

    // The current project by the stored choice between one and several projects.
    store("CurrentProjectFile_single", "/p/single.edp");
    store("CurrentProjectFile_multiple", "/p/multiple.edp");
    const struct
    {
        const char *choice; // nullptr: no value
        const char *shown;
    } cases[] = {
        { "0", "/p/single.edp" },
        { "1", "/p/multiple.edp" },
        { "no", "/p/multiple.edp" },
        { nullptr, "/p/multiple.edp" },
    };
    for (const auto &c : cases) {
        if (c.choice)
            store("MultipleProjectsSVN", c.choice);
        else
            foundation::DeleteRegistryValue(QStringLiteral("MultipleProjectsSVN"));
        EXPECT_EQ(TForm1::GetCurrentProjectFile(), QLatin1String(c.shown))
            << (c.choice ? c.choice : "(none)");
    }

    // "Change" opens the project information (its answer hook here), then shows the project
    // the window stored.
    store("MultipleProjectsSVN", "0");
    int shown = 0;
    window.ShowProjectInformation = [&] {
        ++shown;
        store("CurrentProjectFile_single", "/p/chosen.edp");
    };
    press(window.btnSetProjectSource);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window.edtCMDSourceFolder->text(), QStringLiteral("/p/chosen.edp"));
}

} // namespace

namespace {

TEST_F(CompareSettingsPaneTest, TheChosenProjectModeIsShownInTheActiveColours)
{
    TForm1 window;
    window.show();
    const QColor active(0x7F, 0x9D, 0xB9);
    const QColor inactive(0xE1, 0xE1, 0xE1);
    const QWidget *singlePanel = window.CompareSingleProjectFileName->parentWidget();
    for (QRadioButton *mode : { window.rbCompareWithinSameProject, window.rbCompare2Projects }) {
        tick(mode);
        const bool two = mode == window.rbCompare2Projects;
        EXPECT_EQ(window.CompareProject1Panel->palette().color(QPalette::Window),
                  two ? active : inactive);
        EXPECT_EQ(window.CompareProject2Panel->palette().color(QPalette::Window),
                  two ? active : inactive);
        EXPECT_EQ(singlePanel->palette().color(QPalette::Window), two ? inactive : active);
        EXPECT_EQ(window.CompareProject1FileName->palette().color(QPalette::Text),
                  two ? QColor(Qt::black) : QColor(0xC0, 0xC0, 0xC0));
        EXPECT_EQ(window.CompareSingleProjectFileName->palette().color(QPalette::Text),
                  two ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::black));
        // The mode's own load choice is on.
        EXPECT_TRUE(two ? (window.rbLoadCompareImmediately->isChecked()
                           || window.rbCompareOnDemand->isChecked())
                        : (window.rbLoadCompleteProjects->isChecked()
                           || window.rbLoadRepositoriesOnly->isChecked()));
    }
}

} // namespace

namespace {

TEST_F(CompareSettingsPaneTest, ALoadComparesLinesAsThePageSaysEvenBeforeSave)
{
    const QString left = corpusProject(kUsersLeft);
    const QString right = corpusProject(kUsersRight);
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    foundation::CompareOptions byContent;
    byContent.cbCompareWithISN = false;
    const int byContentTotal
        = compare_app::app::LoadAndCompareProjects(left, right, {}, true, byContent).totalChanges;
    compare_app::app::ClearAllCompareData();

    TForm1 window;
    ASSERT_TRUE(loadUsersPair(window));
    ASSERT_TRUE(window.rbCompareByISN->isChecked());
    const int byIsnTotal = window.comparedProjects().counts.NoOfChangesTotal;
    // The pair's items pair differently by content: the choice shows in the totals.
    ASSERT_NE(byIsnTotal, byContentTotal);

    press(window.ClearAndLoadNewMenu);
    press(window.menuSettings);
    tick(window.rbCompareByContent);
    window.showPage(window.ProjectsSettingsTab);
    window.CompareProject1FileName->setText(left);
    window.CompareProject2FileName->setText(right);
    press(window.LoadCompareBtn);
    ASSERT_TRUE(window.state().ProjectsLoaded);
    EXPECT_EQ(window.comparedProjects().counts.NoOfChangesTotal, byContentTotal);
}

} // namespace

// The external tool is named in the settings, not on the page: after a comparison the page
// shows no control of it, and Save keeps what the settings name.
TEST_F(CompareSettingsPaneTest, AfterAComparisonSaveKeepsTheExternalToolOffThePage)
{
    store("RunExternalTool", "1");
    store("ExternalToolCommand", "/usr/bin/meld");
    store("ExternalToolParameters", "%1 %2");
    TForm1 window;
    if (!loadUsersPair(window))
        GTEST_SKIP() << "the corpus is not here";
    press(window.menuSettings);
    ASSERT_EQ(window.activePage(), window.LayoutTab);
    for (const QWidget *w : window.LayoutTab->findChildren<QWidget *>()) {
        if (w->isVisible())
            EXPECT_FALSE(w->objectName().contains(QLatin1String("ExternalTool")))
                << w->objectName().toStdString();
    }
    saveGrab(&window, QStringLiteral("settings_page.png"));
    press(window.btnSaveSettings);
    EXPECT_EQ(setting("RunExternalTool"), QStringLiteral("1"));
    EXPECT_EQ(setting("ExternalToolCommand"), QStringLiteral("/usr/bin/meld"));
    EXPECT_EQ(setting("ExternalToolParameters"), QStringLiteral("%1 %2"));
}
