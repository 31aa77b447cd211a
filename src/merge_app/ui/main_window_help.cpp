// The main window's ribbon commands beside the merge: the missing-reference check of the merged
// result, the settings page and the project information, the Help tab (About, the manual, the
// issue report, the source details, the maker's messages) and the hidden "Debug" tab.
#include "merge_app/ui/main_window.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/help_pages.h"
#include "merge_app/ui/options_page.h"
#include "merge_app/ui/reporting_issues.h"
#include "merge_app/ui/source_details.h"
#include "merge_app/ui/window_helpers.h"

#include "foundation/file_utils.h"
#include "foundation/registry.h"
#include "merge_views/ui/missing_references_window.h"
#include "model/xml_attribute_reader.h"
#include "output/missing_references.h"
#include "views/ui/first_run.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace merge_app::ui {

namespace {

// Adds the button before the group's closing stretch, or at its end when it has none.
void addBeforeStretch(QBoxLayout *aGroup, QWidget *aButton)
{
    // An empty layout has count() 0, so last is -1 and the test must come before itemAt(). With
    // two buttons and a stretch, last is 2: the new button goes in at index 2 and the stretch
    // moves to 3, still closing the group.
    const int last = aGroup->count() - 1;
    if (last >= 0 && aGroup->itemAt(last)->spacerItem())
        aGroup->insertWidget(last, aButton);
    else
        aGroup->addWidget(aButton);
}

} // namespace

// Builds the buttons first and connects them at the end. RepositoriesMenuTab, LayoutMenuTab,
// HelpMenuTab and dxRibbon1 are used as parents here, so they must exist before the call. Some
// Help buttons depend on the build and stay null; code that uses those members must test them
// first.
void TForm1::createRibbonCommands(QBoxLayout *aMergeGroup, QBoxLayout *aSettingsGroup)
{
    // The captions are English here; the window translates them with the rest of its texts.
    dxBarLargeButton55
        = ribbonCommandButton(RepositoriesMenuTab, nullptr, QStringLiteral("dxBarLargeButton55"),
                              QStringLiteral("Check for missing references"));
    addBeforeStretch(aMergeGroup, dxBarLargeButton55);

    menuSettings = ribbonCommandButton(LayoutMenuTab, nullptr, QStringLiteral("menuSettings"),
                                       QStringLiteral("Settings"));
    menuSetSourceFolder
        = ribbonCommandButton(LayoutMenuTab, nullptr, QStringLiteral("menuSetSourceFolder"),
                              QStringLiteral("Set Source folder"));
    // Both calls insert in front of the same stretch, so the order of the calls is the order on
    // screen: Settings first, then Set Source folder.
    addBeforeStretch(aSettingsGroup, menuSettings);
    addBeforeStretch(aSettingsGroup, menuSetSourceFolder);

    auto *help = new QHBoxLayout(HelpMenuTab);
    // The maker's pages and messages name its addresses; a build without one leaves out the
    // commands that would name it.
    const auto pageButton = [this](MakerPage aPage, const char *aObjectName,
                                   const QString &aCaption, const QString &aHint = QString()) {
        // The lambda's return type is deduced, so the null has to be cast to the type the other
        // return gives. A null tells the caller that this command is left out.
        if (MakerPageAddress(aPage).isEmpty())
            return static_cast<QToolButton *>(nullptr);
        QToolButton *button = ribbonCommandButton(HelpMenuTab, nullptr, QLatin1String(aObjectName),
                                                  aCaption, aHint);
        // The page is captured by value, because the click comes long after this call has
        // returned.
        connect(button, &QToolButton::clicked, this, [aPage] { OpenMakerPage(aPage); });
        return button;
    };
    AboutMenu = ribbonCommandButton(HelpMenuTab, nullptr, QStringLiteral("AboutMenu"),
                                    QStringLiteral("About"));
    dxBarLargeButton13
        = pageButton(MakerPage::FollowUs, "dxBarLargeButton13", QStringLiteral("Follow us"),
                     QStringLiteral("Follow us on LinkedIn"));
    ManualMenu = ribbonCommandButton(HelpMenuTab, nullptr, QStringLiteral("ManualMenu"),
                                     QStringLiteral("Manual"));
    VideoTutorialsMenu = pageButton(MakerPage::VideoTutorials, "VideoTutorialsMenu",
                                    QStringLiteral("Video tutorials"));
    dxBarLargeButton39
        = ribbonCommandButton(HelpMenuTab, nullptr, QStringLiteral("dxBarLargeButton39"),
                              QStringLiteral("Report issues"));
    dxBarLargeButton53
        = ribbonCommandButton(HelpMenuTab, nullptr, QStringLiteral("dxBarLargeButton53"),
                              QStringLiteral("Source details"));
    // The order in this list, not the order of creation, is the order on the Help tab. Buttons
    // that pageButton left out are null and are skipped.
    for (QToolButton *b : { AboutMenu, dxBarLargeButton13, ManualMenu, VideoTutorialsMenu,
                            dxBarLargeButton39, dxBarLargeButton53 }) {
        if (b)
            help->addWidget(b);
    }
    // When the messages are not available these three members are not assigned, yet the list
    // further down still reads them. They must therefore be null from the start.
    if (MakerMessagesAvailable()) {
        IHaveASuggestionMenu
            = ribbonCommandButton(HelpMenuTab, nullptr, QStringLiteral("IHaveASuggestionMenu"),
                                  QStringLiteral("I have a suggestion"));
        FeedbackMenu = ribbonCommandButton(HelpMenuTab, nullptr, QStringLiteral("FeedbackMenu"),
                                           QStringLiteral("Feedback"));
        FreeSupportMenu
            = ribbonCommandButton(HelpMenuTab, nullptr, QStringLiteral("FreeSupportMenu"),
                                  QStringLiteral("Get free support"));
        const std::pair<QToolButton *, MakerMessage> messages[] = {
            { IHaveASuggestionMenu, MakerMessage::Suggestion },
            { FeedbackMenu, MakerMessage::Feedback },
            { FreeSupportMenu, MakerMessage::FreeSupport },
        };
        // The message is copied into the lambda under its own name: the array it comes from is
        // local and is gone by the time a button is clicked.
        for (const auto &[button, message] : messages)
            connect(button, &QToolButton::clicked, this, [m = message] { ShowMakerMessage(m); });
    }
    OurWebsiteMenu
        = pageButton(MakerPage::Website, "OurWebsiteMenu", QStringLiteral("Visit our website"));
    for (QToolButton *b : { IHaveASuggestionMenu, FeedbackMenu, OurWebsiteMenu, FreeSupportMenu }) {
        if (b)
            help->addWidget(b);
    }
    help->addStretch(1);

    DebugMenuTab = new QWidget(dxRibbon1);
    DebugMenuTab->setObjectName(QStringLiteral("DebugMenuTab"));
    auto *debug = new QHBoxLayout(DebugMenuTab);
    dxBarLargeButton56 = ribbonCommandButton(
        DebugMenuTab, nullptr, QStringLiteral("dxBarLargeButton56"), QStringLiteral("Show log"));
    debug->addWidget(dxBarLargeButton56);
    debug->addStretch(1);
    // The tab is added and only then hidden by the index addTab returned. It stays in the ribbon,
    // which is why ShowDebugTab can find it again by its widget.
    dxRibbon1->setTabVisible(dxRibbon1->addTab(DebugMenuTab, QStringLiteral("Debug")), false);

    connect(dxBarLargeButton55, &QToolButton::clicked, this, [this] { dxBarLargeButton55Click(); });
    connect(menuSettings, &QToolButton::clicked, this, [this] { menuSettingsClick(); });
    connect(menuSetSourceFolder, &QToolButton::clicked, this,
            [this] { menuSetSourceFolderClick(); });
    connect(AboutMenu, &QToolButton::clicked, this, [this] { AboutMenuClick(); });
    connect(ManualMenu, &QToolButton::clicked, this, [this] { ManualMenuClick(); });
    connect(dxBarLargeButton39, &QToolButton::clicked, this, [this] { dxBarLargeButton39Click(); });
    connect(dxBarLargeButton53, &QToolButton::clicked, this, [this] { dxBarLargeButton53Click(); });
    connect(dxBarLargeButton56, &QToolButton::clicked, this, [this] { dxBarLargeButton56Click(); });
    // This fires for changes made by code as well as by the user, so a setCurrentWidget on the
    // ribbon also runs ribbonTabChanged when it changes the tab.
    connect(dxRibbon1, &QTabWidget::currentChanged, this,
            [this](int aIndex) { ribbonTabChanged(aIndex); });

    // Whichever control has the focus.
    auto *manualKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    manualKey->setContext(Qt::WindowShortcut);
    connect(manualKey, &QShortcut::activated, this, [this] { ManualMenuClick(); });
    auto *debugKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2), this);
    debugKey->setContext(Qt::WindowShortcut);
    connect(debugKey, &QShortcut::activated, this, [this] { ShowDebugTab(); });
}

// Runs aShow, which does the actual showing and blocks until the window closes, and returns its
// result. A set ModalWindowShown hook gets the window while it is on screen, and takes precedence
// over the test for a screen. Without a hook and without a screen aShow is not called at all, and
// the result is Rejected.
int TForm1::runModal(QDialog &aWindow, const std::function<int()> &aShow)
{
    if (ModalWindowShown) {
        // Once the window runs its own event loop; a call that showed nothing leaves the hook
        // alone.
        QPointer<QDialog> window(&aWindow);
        // The timer has to be started before aShow(), which does not return until the window is
        // closed. With &aWindow as its context the call is dropped if the window is destroyed
        // first, and the hook is tested again because it may have been cleared in between.
        QTimer::singleShot(0, &aWindow, [this, window] {
            if (window && window->isVisible() && ModalWindowShown)
                ModalWindowShown(*window);
        });
    } else if (NoScreenToAnswer()) {
        // Nobody could close the window.
        return QDialog::Rejected;
    }
    return aShow();
}

// Adds the page to the main pages the first time it is shown and makes it current. Together with
// RestoreRememberedMainPage this forms a one-step way back.
void TForm1::showMainPage(QWidget *aPage)
{
    // The page the user leaves is where "Close" (and the "Merge" tab) returns to.
    QWidget *current = MainPageControl->currentWidget();
    // Only a page other than these three is remembered. Going from the merge to the settings and
    // on to About keeps the merge page as the place to return to, not the settings.
    if (current != OptionsPage && current != AboutPage && current != DebugPage)
        m_rememberedPage = current;
    if (MainPageControl->indexOf(aPage) < 0)
        MainPageControl->addTab(aPage, QString());
    MainPageControl->setCurrentWidget(aPage);
}

void TForm1::RestoreRememberedMainPage()
{
    // Falls back to the merge page when nothing has been remembered yet or the remembered page is
    // no longer among the main pages.
    QWidget *page = m_rememberedPage && MainPageControl->indexOf(m_rememberedPage) >= 0
        ? m_rememberedPage
        : MergeTab;
    MainPageControl->setCurrentWidget(page);
}

void TForm1::ribbonTabChanged(int aIndex)
{
    // Before a merge is loaded the tabs change only the ribbon.
    if (!mergeSession().MergeScreensReady)
        return;
    // Only two tabs move the main page: the merge tab returns to the remembered page and the
    // layout tab opens the settings. On the other tabs the page stays as it is until one of their
    // buttons is clicked.
    QWidget *tab = dxRibbon1->widget(aIndex);
    if (tab == RepositoriesMenuTab)
        RestoreRememberedMainPage();
    else if (tab == LayoutMenuTab)
        menuSettingsClick();
}

void TForm1::dxBarLargeButton55Click()
{
    // An existing m_missingReferences window is used first. Otherwise the command makes a window
    // of its own once, as a child of the main window, and uses it again on later clicks.
    merge_views::ui::TfrmMissingReferences *window = m_missingReferences.get();
    if (!window) {
        if (!m_missingReferencesCommand)
            m_missingReferencesCommand = new merge_views::ui::TfrmMissingReferences(this);
        window = m_missingReferencesCommand;
    }
    // The check shows its window modally when something is missing, else its message.
    runModal(*window, [window] {
        // The 0 only satisfies runModal's signature; its result is not used here. Since the check
        // runs inside this function, it is skipped altogether when runModal returns early for want
        // of a screen.
        output::ShowMissingReferences(true, window);
        return 0;
    });
}

// Creates the settings page on first use and returns the same one afterwards. Creating it does not
// put it among the main pages; showMainPage does that, so RestoreBranchProjectFiles can fill the
// page without showing it.
TOptionsPage &TForm1::optionsPage()
{
    if (!OptionsPage) {
        OptionsPage = new TOptionsPage(mergeSession().Options, MainPageControl);
        OptionsPage->setObjectName(QStringLiteral("OptionsPage"));
        OptionsPage->RestoreMergeTab = [this] { RestoreRememberedMainPage(); };
        // Besides the page, the ribbon goes back to the merge tab. If the layout tab stayed
        // current, clicking it again would be no change of tab, and ribbonTabChanged would not
        // open the settings.
        OptionsPage->RestoreRememberedMainPage = [this] {
            RestoreRememberedMainPage();
            dxRibbon1->setCurrentWidget(RepositoriesMenuTab);
        };
        OptionsPage->ShowProjectInformation = [this] { menuSetSourceFolderClick(); };
        OptionsPage->BranchDisplay = { pnlNotifyProjectSourceNotSet, pnlProjectSourcePaths,
                                       lblSourceBranchProjectName, lblTargetBranchProjectName };
        // The page gets a pointer to the window's own record, the one RestoreBranchProjectFiles
        // fills, so both work on the same values.
        OptionsPage->MergeSettings = &m_branchProjects;
        OptionsPage->SynchronizeMovesChanged = [this](bool aOn) { SetSynchronizeMoves(aOn); };
        // Loading comes last, when the callbacks, labels and merge settings the page may need are
        // already in place.
        OptionsPage->LoadFromOptions();
    }
    return *OptionsPage;
}

void TForm1::menuSettingsClick()
{
    showMainPage(&optionsPage());
}

void TForm1::RestoreBranchProjectFiles()
{
    // The branch projects as the settings name them: the project file, its folder, the folder
    // of its sources ("Source" beside an existing project file) and the project's name as its
    // sources record it, which need not be the file's.
    const auto project
        = [](const QString &aFile, QString &aPath, QString &aSourcePath, QString &aName) {
              // The results are cleared before the test, so an empty file name leaves three empty
              // values instead of those of an earlier project.
              aPath.clear();
              aSourcePath.clear();
              aName.clear();
              if (aFile.isEmpty())
                  return;
              aPath = QFileInfo(aFile).absolutePath();
              // For an existing file D:/Work/Shop/Shop.prj the path is D:/Work/Shop and the
              // sources are in D:/Work/Shop/Source. If the kind is not 1, the sources are looked
              // for in D:/Work/Shop itself. The name is read from this folder, so it must be set
              // first.
              aSourcePath = foundation::GetPathKind(aFile) == 1
                  ? QDir(aPath).filePath(QStringLiteral("Source"))
                  : aPath;
              aName = model::GetProjectNameFromProjProps(aSourcePath);
          };
    TMergeSettings &s = m_branchProjects;
    s.SourceBranchProjectFile
        = foundation::ReadRegistryString(QStringLiteral("SourceBranchProjectFile"));
    s.TargetBranchProjectFile
        = foundation::ReadRegistryString(QStringLiteral("TargetBranchProjectFile"));
    project(s.SourceBranchProjectFile, s.SourceBranchProjectPath, s.SourceBranchProjectSourcePath,
            s.SourceBranchProjectName);
    project(s.TargetBranchProjectFile, s.TargetBranchProjectPath, s.TargetBranchProjectSourcePath,
            s.TargetBranchProjectName);
    // The qualified name is needed: inside the class the plain name means this method, which takes
    // no arguments. The call also creates the settings page if it does not exist yet.
    merge_app::ui::RestoreBranchProjectFiles(optionsPage());
}

void TForm1::menuSetSourceFolderClick()
{
    // Made once and kept as a child of the main window, so later clicks, and the settings page's
    // own command, open the same window.
    if (!m_projectInformation)
        m_projectInformation
            = new views::ui::TDiffFirstRun_form(views::ui::TFirstRunOptions {}, this);
    views::ui::TDiffFirstRun_form *window = m_projectInformation;
    runModal(*window, [window] { return window->showModal(); });
}

void TForm1::AboutMenuClick()
{
    if (!AboutPage) {
        AboutPage = new TAboutPage(MainPageControl);
        AboutPage->setObjectName(QStringLiteral("AboutPage"));
        // Made after the window translated its texts: the page's own are translated here.
        TranslateForm(AboutPage);
    }
    showMainPage(AboutPage);
    // The page is created once but filled at every click, after it has been made the current page.
    AboutPage->FillAboutPage();
}

void TForm1::ManualMenuClick()
{
    OpenManual(ManualFolder.isEmpty() ? QCoreApplication::applicationDirPath() : ManualFolder);
}

void TForm1::dxBarLargeButton39Click()
{
    // A new window for each click, living on the stack. The lambda holds a reference to it, which
    // is valid because runModal does not return before the window is closed.
    views::ui::TSendFiles_form window(this);
    ConnectSendFilesToShell(window);
    runModal(window, [&window] { return window.showModal(); });
}

void TForm1::dxBarLargeButton53Click()
{
    TfrmDevelopersDetails window(this);
    runModal(window, [&window] { return window.showModal(); });
}

void TForm1::ShowDebugTab()
{
    // Makes the tab visible without switching to it. Pressing the key again changes nothing, as
    // this only ever sets the tab visible.
    dxRibbon1->setTabVisible(dxRibbon1->indexOf(DebugMenuTab), true);
}

void TForm1::dxBarLargeButton56Click()
{
    if (!DebugPage) {
        DebugPage = new TDebugPage(MainPageControl);
        DebugPage->setObjectName(QStringLiteral("DebugPage"));
        TranslateForm(DebugPage);
    }
    showMainPage(DebugPage);
}

} // namespace merge_app::ui
