// The options page driven as a person would: clicking check boxes, typing, pressing "Save" and
// "Close"; the values go through the settings table into a temporary settings folder and back.
#include "file_dialog_answers.h"
#include "startup_fixture.h"

#include "merge_app/ui/options_page.h"
#include "merge_views/ui/file_header_group.h"

#include "foundation/merge_options.h"
#include "foundation/settings_table.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using merge_app::ui::TOptionsPage;

namespace {

class OptionsPageTest : public StartupFixture
{
protected:
    void SetUp() override
    {
        // This override replaces the base set-up, so it must be called by hand, and it runs first.
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }

    // What the main window does at its start: the table over the options, the stored values
    // loaded, the page showing them.
    std::unique_ptr<TOptionsPage> startPage(foundation::MergeOptions &aOptions)
    {
        // The order matters: the load takes no record of its own and fills the one the table was
        // built over, and only then can the page copy those values into its controls. aOptions
        // must therefore outlive every later use of the table.
        foundation::BuildRegistrySettingsList(aOptions);
        foundation::LoadRegistrySettings();
        auto page = std::make_unique<TOptionsPage>(aOptions);
        page->LoadFromOptions();
        // The counter takes the place of the page's own way of showing headers. It is set after
        // LoadFromOptions, so headerShows counts only what a test causes later.
        page->ShowFileHeaders = [this] { ++headerShows; };
        return page;
    }

    // A name never written reads back as an empty string, which the tests use to show that nothing
    // was stored. QString compares null and empty as equal, so the two are not told apart.
    static QString stored(const char *aName)
    {
        return foundation::ReadRegistryString(QLatin1String(aName));
    }

    static void click(QAbstractButton *aButton)
    {
        // A check box reacts only on its indicator and label, so a click in the centre of a wide
        // one could miss. Eight pixels from the left edge at half height hits the indicator, and
        // push buttons accept that point too.
        QTest::mouseClick(aButton, Qt::LeftButton, {}, QPoint(8, aButton->height() / 2));
    }

    // GoogleTest makes a new fixture object for each test, so the count starts at zero every time.
    int headerShows = 0;
};

TEST_F(OptionsPageTest, AFirstRunShowsTheDefaults)
{
    foundation::MergeOptions options;
    auto page = startPage(options);
    struct Check
    {
        QAbstractButton *control;
        bool on;
    };
    // The table holds raw pointers into the page, so it is built after startPage and used only
    // while the page lives.
    const Check checks[] = {
        { page->cbLoadSupportingFiles, false },
        { page->chkShowSourceFileNames, true },
        { page->chkShowSourceFileNameLabels, false },
        { page->chkShowBranchProjectPathsOnMainScreen, false },
        { page->chkNotifyOnMissingProjectSource, false },
        { page->chkNotifyOnDifferentSourceVersions, true },
        { page->chkAddSourceFilesToErrorReport, true },
    };
    for (const Check &c : checks) {
        // Names the control in a failure message; without it every round of the loop would report
        // the same line.
        SCOPED_TRACE(c.control->objectName().toStdString());
        EXPECT_EQ(c.control->isChecked(), c.on);
        // The record is asked by the control's object name, so this also fails if a control and
        // its option stop sharing a name.
        EXPECT_EQ(options.isChecked(c.control->objectName()), c.on);
    }
    EXPECT_EQ(page->edtCMDSourceFolder->text(), QString());
    EXPECT_EQ(page->edtCMDBranchFolder->text(), QString());
    EXPECT_EQ(page->edtINIFileName->text(), QString());
    EXPECT_TRUE(page->edtCMDSourceFolder->isReadOnly());
    // The page is never shown here, so isVisible() would be false for every control. isHidden()
    // tells the ones hidden on purpose from the rest.
    EXPECT_TRUE(page->cbRunExternalTool->isHidden());
    EXPECT_TRUE(page->rbCompareUsedExpressionsByISN->isHidden());
}

// Each box is clicked once from its default, so the second start must show the exact opposite of
// the defaults: chkShowSourceFileNames begins on, is stored as "0" and comes back off.
TEST_F(OptionsPageTest, WhatThePersonChangesComesBackAtTheNextStart)
{
    const QString ini = temp(QStringLiteral("Magic.ini"));
    {
        // The block ends the first page and its record, so the second start can get its values
        // only from the store.
        foundation::MergeOptions options;
        auto page = startPage(options);
        page->show();
        for (QAbstractButton *b : std::initializer_list<QAbstractButton *> {
                 page->cbLoadSupportingFiles, page->chkShowSourceFileNames,
                 page->chkShowSourceFileNameLabels, page->chkShowBranchProjectPathsOnMainScreen,
                 page->chkNotifyOnMissingProjectSource, page->chkNotifyOnDifferentSourceVersions,
                 page->chkAddSourceFilesToErrorReport })
            click(b);
        page->edtINIFileName->setFocus();
        // Typed key by key into the edit, so the page's change handling has to end with the whole
        // path in the record.
        QTest::keyClicks(page->edtINIFileName, ini);
        // The options record follows the controls at once.
        EXPECT_TRUE(options.chkShowSourceFileNameLabels);
        EXPECT_FALSE(options.chkShowSourceFileNames);
        EXPECT_EQ(options.edtINIFileName, ini);
        // The main window closes: the table writes every value.
        foundation::SaveRegistrySettings();
    }
    // Check boxes are stored as "0" or "1". The stored name can differ from the control's:
    // edtINIFileName is kept as MagicINIFileName.
    EXPECT_EQ(stored("ShowSourceFileNames"), QStringLiteral("0"));
    EXPECT_EQ(stored("ShowSourceFileNameLabels"), QStringLiteral("1"));
    EXPECT_EQ(stored("MagicINIFileName"), ini);

    // The old table was built over a record that no longer exists, so it is replaced before
    // anything loads or saves again.
    foundation::SettingsTable() = foundation::TSettingsTable();
    foundation::MergeOptions again;
    auto page = startPage(again);
    EXPECT_TRUE(page->cbLoadSupportingFiles->isChecked());
    EXPECT_FALSE(page->chkShowSourceFileNames->isChecked());
    EXPECT_TRUE(page->chkShowSourceFileNameLabels->isChecked());
    EXPECT_TRUE(page->chkShowBranchProjectPathsOnMainScreen->isChecked());
    EXPECT_TRUE(page->chkNotifyOnMissingProjectSource->isChecked());
    EXPECT_FALSE(page->chkNotifyOnDifferentSourceVersions->isChecked());
    EXPECT_FALSE(page->chkAddSourceFilesToErrorReport->isChecked());
    EXPECT_EQ(page->edtINIFileName->text(), ini);
}

// Controls the user cannot see still carry their values, so a save must write back what was loaded
// and not a default.
TEST_F(OptionsPageTest, HiddenValuesAreKeptAsStored)
{
    // Seeded before startPage, because the values are read only there. RunExternalTool is set to
    // "1" since an untouched page saves "0", which would reveal a lost value.
    setSetting(QStringLiteral("RunExternalTool"), QStringLiteral("1"));
    setSetting(QStringLiteral("ExternalToolCommand"), QStringLiteral("tool --merge"));
    setSetting(QStringLiteral("EXPRESSIONSBYISN"), QStringLiteral("0"));
    setSetting(QStringLiteral("MergeFilesDestinationFolder"), QStringLiteral("/srv/merges"));
    foundation::MergeOptions options;
    auto page = startPage(options);
    EXPECT_TRUE(page->cbRunExternalTool->isChecked());
    EXPECT_FALSE(page->rbCompareUsedExpressionsByISN->isChecked());
    EXPECT_EQ(page->edtExternalToolCommand->text(), QStringLiteral("tool --merge"));
    // Both ways of saving are run, the page's own button and the table's save at closing, as
    // either could overwrite a hidden value.
    click(page->btnSaveSettings);
    foundation::SaveRegistrySettings();
    EXPECT_EQ(stored("RunExternalTool"), QStringLiteral("1"));
    EXPECT_EQ(stored("EXPRESSIONSBYISN"), QStringLiteral("0"));
    EXPECT_EQ(stored("ExternalToolCommand"), QStringLiteral("tool --merge"));
    EXPECT_EQ(stored("MergeFilesDestinationFolder"), QStringLiteral("/srv/merges"));
}

// Save writes part of the options at once, including ones nobody touched, such as RunExternalTool,
// while the label option changed here stays out of the store.
TEST_F(OptionsPageTest, SaveStoresItsValuesAndShowsTheHeadersAnew)
{
    foundation::MergeOptions options;
    auto page = startPage(options);
    int mainPageRestored = 0;
    page->RestoreRememberedMainPage = [&] { ++mainPageRestored; };
    page->show();
    click(page->cbLoadSupportingFiles);
    click(page->chkAddSourceFilesToErrorReport);
    click(page->chkShowSourceFileNameLabels);
    click(page->btnSaveSettings);

    // An assertion that stops the test, because first() on an empty list is not allowed.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text,
              QStringLiteral("Some changes will take effect at next run of Veltrane."));
    EXPECT_EQ(headerShows, 1);
    EXPECT_EQ(mainPageRestored, 1);
    EXPECT_EQ(stored("LoadSupportingFiles"), QStringLiteral("1"));
    EXPECT_EQ(stored("AddSourceFilesToErrorReport"), QStringLiteral("0"));
    EXPECT_EQ(stored("SHOWLASTUPDATE"), QStringLiteral("0"));
    EXPECT_EQ(stored("RunExternalTool"), QStringLiteral("0"));
    // The display options wait for the table's save when the main window closes.
    EXPECT_EQ(stored("ShowSourceFileNameLabels"), QString());
}

// The page is made without startPage, which would replace the header callback with the counter.
// After the program name come four files and then their four labels, so "/a/t.xml" is the second
// file and "L8" the label of the fourth.
TEST_F(OptionsPageTest, SaveWithLabelsOnAddsTheFileLabelRowsEverywhere)
{
    foundation::ParseCommandLine(
        { QStringLiteral("veltrane"), QStringLiteral("/a/s.xml"), QStringLiteral("/a/t.xml"),
          QStringLiteral("/a/b.xml"), QStringLiteral("/a/m.xml"), QStringLiteral("L5"),
          QStringLiteral("L6"), QStringLiteral("L7"), QStringLiteral("L8") });
    foundation::MergeOptions options;
    foundation::BuildRegistrySettingsList(options);
    foundation::LoadRegistrySettings();
    // The page's own way of showing the headers: every group of the program.
    auto page = std::make_unique<TOptionsPage>(options);
    // The page is given no pointer to this group, so its rows can appear only through a refresh
    // that reaches groups outside the page.
    merge_views::ui::FileHeaderGroup group({ QStringLiteral("MrgForms"), false, QString(), false });
    // A refresh with labels still off sets the starting state, so the rows seen later must come
    // from the Save click.
    merge_views::ui::ShowSourceFileNameLabels(options);
    EXPECT_TRUE(group.controls().FileLabelPanelLeft->isHidden());
    page->show();
    click(page->chkShowSourceFileNameLabels);
    click(page->btnSaveSettings);
    EXPECT_FALSE(group.controls().FileLabelPanelLeft->isHidden());
    EXPECT_EQ(group.controls().FileLabelResult->text(), QStringLiteral("L8"));
    EXPECT_EQ(group.controls().FileNameRight->text(), QStringLiteral("/a/t.xml"));
    EXPECT_EQ(messages.shown.size(), 1);
}

// Close neither undoes the click nor writes it: the box stays on, the stored value stays empty,
// and no message or header refresh follows.
TEST_F(OptionsPageTest, CloseKeepsTheChangeOnScreenAndStoresNothing)
{
    foundation::MergeOptions options;
    auto page = startPage(options);
    int restored = 0;
    page->RestoreMergeTab = [&] { ++restored; };
    page->show();
    click(page->cbLoadSupportingFiles);
    click(page->btnCloseSettings);
    EXPECT_EQ(restored, 1);
    EXPECT_TRUE(page->cbLoadSupportingFiles->isChecked());
    EXPECT_EQ(stored("LoadSupportingFiles"), QString());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(headerShows, 0);
}

// Both change buttons run ShowProjectInformation, after which the page shows what the store then
// holds.
TEST_F(OptionsPageTest, ChangeShowsTheBranchProjectsAsStored)
{
    setSetting(QStringLiteral("SourceBranchProjectFile"), QStringLiteral("/old/source.edp"));
    foundation::MergeOptions options;
    auto page = startPage(options);
    EXPECT_EQ(page->edtCMDSourceFolder->text(), QStringLiteral("/old/source.edp"));
    int shown = 0;
    QString toStore;
    // Plays the project dialog: with toStore filled it writes both project files, and with toStore
    // empty it writes nothing, like a cancelled dialog. The variables are captured by reference,
    // so the test can alter the answer between clicks.
    page->ShowProjectInformation = [&] {
        ++shown;
        if (!toStore.isEmpty()) {
            foundation::WriteRegistryString(QStringLiteral("SourceBranchProjectFile"), toStore);
            foundation::WriteRegistryString(QStringLiteral("TargetBranchProjectFile"),
                                            toStore + QStringLiteral(".target"));
        }
    };
    page->show();
    toStore = QStringLiteral("/new/source.edp");
    click(page->SCButton15);
    EXPECT_EQ(page->edtCMDSourceFolder->text(), QStringLiteral("/new/source.edp"));
    EXPECT_EQ(page->edtCMDBranchFolder->text(), QStringLiteral("/new/source.edp.target"));
    // The second dialog changes nothing, and the page must still show the last stored files
    // instead of going blank.
    toStore.clear();
    click(page->AdvGlowButton3);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(page->edtCMDSourceFolder->text(), QStringLiteral("/new/source.edp"));
    EXPECT_EQ(options.edtCMDBranchFolder, QStringLiteral("/new/source.edp.target"));
}

TEST_F(OptionsPageTest, TheIniFileIsChosenBesideTheOneNamed)
{
    foundation::MergeOptions options;
    auto page = startPage(options);
    FileDialogAnswers dialogs;
    QString &answer = dialogs.answer;
    // Flattens each request into two entries, start folder and file name, then clears the list so
    // that every check sees only the latest click.
    const auto asked = [&] {
        QStringList all;
        for (const foundation::ui::FileDialogRequest &request : dialogs.asked)
            all << request.StartFolder << request.FileName;
        dialogs.asked.clear();
        return all;
    };
    page->show();
    answer = temp(QStringLiteral("Magic.ini"));
    click(page->AdvGlowButton5);
    // With no ini file named yet, the dialog starts in the program's folder with no file name.
    EXPECT_EQ(asked(), (QStringList { QCoreApplication::applicationDirPath(), QString() }));
    EXPECT_EQ(page->edtINIFileName->text(), temp(QStringLiteral("Magic.ini")));

    answer.clear(); // cancelled
    click(page->AdvGlowButton5);
    // The edit now holds a full path, so the dialog opens in that file's folder with its name
    // filled in. The empty answer leaves the edit as it was.
    EXPECT_EQ(asked(), (QStringList { dir.path(), QStringLiteral("Magic.ini") }));
    EXPECT_EQ(page->edtINIFileName->text(), temp(QStringLiteral("Magic.ini")));

    QString topic;
    page->OpenHelp = [&](const QString &aTopic) { topic = aTopic; };
    click(page->SpeedButton4);
    EXPECT_EQ(topic, QStringLiteral("Settings2"));
}

TEST_F(OptionsPageTest, TheBranchProjectDisplayFollowsTheOptions)
{
    // A real copy on disk, since the cases with a project need a file that exists.
    const QString projectFile = copy("program.xml", QStringLiteral("source.edp"));
    struct Case
    {
        const char *name;
        bool notify;
        bool projectSet; // the source project file exists and supporting files are loaded
        bool showPaths;
        bool noticeShown;
        bool pathsShown;
    };
    // The notice needs notification on and no project; the paths need a project and the option to
    // show them. The second row has a project but showPaths off, so neither appears.
    const Case cases[] = {
        { "notify, no project", true, false, false, true, false },
        { "notify, project", true, true, false, false, false },
        { "no notify", false, false, false, false, false },
        { "paths shown", false, true, true, false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setSetting(QStringLiteral("SourceBranchProjectFile"),
                   c.projectSet ? projectFile : QString());
        setSetting(QStringLiteral("LoadSupportingFiles"), QStringLiteral("1"));
        foundation::MergeOptions options;
        auto page = startPage(options);
        QWidget notice;
        QWidget paths;
        QLabel source;
        QLabel target;
        page->BranchDisplay = { &notice, &paths, &source, &target };
        merge_app::TMergeSettings settings;
        settings.SourceBranchProjectFile = projectFile;
        settings.SourceBranchProjectPath = dir.path();
        settings.SourceBranchProjectName = QStringLiteral("Source");
        settings.TargetBranchProjectFile = QStringLiteral("/t/target.edp"); // no path: not shown
        page->MergeSettings = &settings;
        page->chkNotifyOnMissingProjectSource->setChecked(c.notify);
        page->chkShowBranchProjectPathsOnMainScreen->setChecked(c.showPaths);
        notice.setVisible(!c.noticeShown); // the refresh must set it, not find it so
        // Emptied so that the text checked below can come only from the refresh, which takes it
        // from the stored value.
        page->edtCMDSourceFolder->clear();
        merge_app::ui::RestoreBranchProjectFiles(*page);
        if (c.notify)
            EXPECT_EQ(!notice.isHidden(), c.noticeShown);
        EXPECT_EQ(!paths.isHidden(), c.pathsShown);
        EXPECT_EQ(page->edtCMDSourceFolder->text(), c.projectSet ? projectFile : QString());
        // When shown, the line joins file and project name, as in "source.edp -- Source" after the
        // folder; otherwise the label stays empty.
        EXPECT_EQ(source.text(),
                  c.pathsShown ? projectFile + QStringLiteral(" -- Source") : QString());
        EXPECT_EQ(target.text(), QString());
        // This round's record is about to go out of scope, so the table built over it is dropped
        // before the next round builds its own.
        foundation::SettingsTable() = foundation::TSettingsTable();
    }
    // Without the main window's display nothing changes.
    foundation::MergeOptions options;
    auto page = startPage(options);
    // The last case left a project file in the store, so a refresh that did run would replace this
    // text.
    page->edtCMDSourceFolder->setText(QStringLiteral("kept"));
    merge_app::ui::RestoreBranchProjectFiles(*page);
    EXPECT_EQ(page->edtCMDSourceFolder->text(), QStringLiteral("kept"));
}

// Draws the page without showing it and writes the picture beside the test program for a person to
// look at. Only the drawing and the saving are checked, not the picture's content.
TEST_F(OptionsPageTest, ThePageIsGrabbedForALook)
{
    setSetting(QStringLiteral("SourceBranchProjectFile"),
               QStringLiteral("/projects/main/Main.edp"));
    foundation::MergeOptions options;
    auto page = startPage(options);
    // A fixed size keeps the picture's layout from depending on the page's default size.
    page->resize(760, 460);
    const QImage image = page->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("options_page.png"))));
}

} // namespace
