/*
 * Builds the compare program's main window in code and ties its controls to the stored settings,
 * the colours and the repository trees. The constructor makes the ribbon first, then the stacked
 * pages, trees and panes, as later steps use the buttons and m_pages entries of earlier ones, and
 * finishes with SetOnStartup, which sets defaults, loads the stored settings over them and fills
 * in choices still open. After that the trees paint from the shared m_look: applyTreeView copies
 * button states and load state into it and refreshes them. The settings code reaches controls by
 * object name, so renaming one cuts it off from its setting.
 */
#include "compare_app/ui/main_window.h"

#include "compare_app/compare/project_sides.h"
#include "views/ui/custom_colors_window.h"

#include "compare_app/views/ui/data_source_detail_windows.h"
#include "compare_app/views/ui/form_comparison_window.h"

#include "compare_app/app/compare_settings.h"
#include "compare_app/app/startup.h"
#include "compare_app/model/project_store.h"
#include "compare_app/ui/shrinkable_widgets.h"
#include "compare_app/views/ui/code_view.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include "foundation/translation.h"
#include "foundation/ui/window_support.h"
#include "foundation/ui/window_translation.h"
#include "platform/ui/virtual_tree.h"
#include "views/ui/ribbon_button.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace compare_app::ui {

using namespace records;
using ::views::ui::RibbonCommandButton;

namespace {

// The load progress bars' colour while a load runs.
const QString kLoadingBarStyle = QStringLiteral("QProgressBar::chunk { background: #A6CAF0; }");

// A change colour ($BBGGRR) as a style sheet colour.
QString styleColor(int aBgr)
{
    // The lowest byte is red and the third one blue, the reverse of a style sheet's order.
    // 0xFFEDD1 splits into red D1, green ED and blue FF and comes out as "#d1edff"; written out
    // directly it would swap red and blue.
    return QColor(aBgr & 0xFF, (aBgr >> 8) & 0xFF, (aBgr >> 16) & 0xFF).name();
}

// The button is checkable, so a click has already flipped its state when clicked is emitted, and a
// handler that reads isChecked sees the new one.
QToolButton *toggleButton(QWidget *aParent, QLayout *aLayout, const char *aName,
                          const char *aCaption)
{
    QToolButton *b
        = RibbonCommandButton(aParent, aLayout, QLatin1String(aName), QString::fromUtf8(aCaption));
    b->setCheckable(true);
    return b;
}

// The panel gets its layout here although it is still empty: createRepositoryTrees later adds a
// tree pair through panel->layout() and passes over a panel that has none.
QWidget *emptyPanel(QWidget *aParent, const QString &aName)
{
    auto *panel = new QWidget(aParent);
    panel->setObjectName(aName);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return panel;
}

} // namespace

TForm1::TForm1(QWidget *aParent)
    : QMainWindow(aParent)
{
    // The views read the two projects the store holds at each use, never a side kept from
    // before a load.
    m_look.LoadedSides = [] { return compare_app::compare::CompareStoreSides(); };
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Corbisant"));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainPanel"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The ribbon must come before the pages: createRepositoryPages copies the button pointers made
    // here into its table and connects them.
    createRibbon();
    // The ribbon takes the height its groups need and scrolls sideways in a narrow window.
    layout->addWidget(new RibbonStrip(dxRibbon1, central));
    // The repository pages live on MainPage; the text-file comparisons have pages beside it.
    TopPageControl = new QStackedWidget(central);
    TopPageControl->setObjectName(QStringLiteral("TopPageControl"));
    MainPage = new QWidget(TopPageControl);
    MainPage->setObjectName(QStringLiteral("MainPage"));
    TopPageControl->addWidget(MainPage);
    layout->addWidget(TopPageControl, 1);
    auto *mainLayout = new QVBoxLayout(MainPage);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    ProjectFilenamesPanel = new QWidget(central);
    ProjectFilenamesPanel->setObjectName(QStringLiteral("ProjectFilenamesPanel"));
    auto *names = new QHBoxLayout(ProjectFilenamesPanel);
    names->setContentsMargins(4, 2, 4, 2);
    // Long project paths elide; the panel's halves follow the window, which they never hold
    // wide (the project 1 half's width is set from the panel's at each resize).
    ProjectFilenamesPanel->setMinimumWidth(1);
    Project1FilenameInfo = new ElidingLabel(ProjectFilenamesPanel);
    Project1FilenameInfo->setObjectName(QStringLiteral("Project1FilenameInfo"));
    Project2FilenameInfo = new ElidingLabel(ProjectFilenamesPanel);
    Project2FilenameInfo->setObjectName(QStringLiteral("Project2FilenameInfo"));
    names->addWidget(Project1FilenameInfo, 1);
    names->addWidget(Project2FilenameInfo, 1);
    ProjectFilenamesPanel->hide();
    mainLayout->addWidget(ProjectFilenamesPanel);

    ColorsLegend_panel = new QWidget(central);
    ColorsLegend_panel->setObjectName(QStringLiteral("ColorsLegend_panel"));
    auto *legend = new QHBoxLayout(ColorsLegend_panel);
    legend->setContentsMargins(4, 1, 4, 1);
    panelColorLegend_Deleted = new QLabel(QStringLiteral("Deleted"), ColorsLegend_panel);
    panelColorLegend_Added = new QLabel(QStringLiteral("Added"), ColorsLegend_panel);
    panelColorLegend_Changed = new QLabel(QStringLiteral("Changed"), ColorsLegend_panel);
    for (QLabel *l : { panelColorLegend_Deleted, panelColorLegend_Added, panelColorLegend_Changed })
        legend->addWidget(l);
    legend->addStretch(1);
    ColorsLegend_panel->hide();
    mainLayout->addWidget(ColorsLegend_panel);

    MainPageControl = new QStackedWidget(central);
    MainPageControl->setObjectName(QStringLiteral("MainPageControl"));
    mainLayout->addWidget(MainPageControl, 1);
    setCentralWidget(central);

    // The order of these steps counts. Each page is added to MainPageControl, which therefore
    // exists by now, and createRepositoryTrees walks the m_pages entries that
    // createRepositoryPages has just filled, to put a tree pair into each top panel.
    createSelectionPage();
    createOverviewPage();
    createRepositoryPages();
    createRepositoryTrees();
    createProgramsPage();
    createLayoutPage();
    createDetailPanes();
    createNavigationCommands();
    createFilesPages();
    createPaneCommands();

    m_statusForm = new TDorvalinStatusForm(this);
    timerCenterAChange = new QTimer(this);
    timerCenterAChange->setObjectName(QStringLiteral("timerCenterAChange"));
    timerCenterAChange->setSingleShot(true);
    timerCenterAChange->setInterval(1);
    // Runs once, when control is back in the event loop after a start. The page is looked up at
    // that moment, so the signal goes to the repository on screen then, even if another page was
    // showing when the timer was started. On a page that belongs to no repository nothing is
    // emitted.
    connect(timerCenterAChange, &QTimer::timeout, this, [this] {
        for (const RepositoryPage &p : m_pages) {
            if (p.Tab == activePage())
                Q_EMIT centerFirstChange(p.Repository);
        }
    });

    // What the window starts with: the selection page outside a command-line comparison, the
    // repository commands off until something is compared, the "XML files" command hidden.
    resize(1020, 900);
    if (!compare_app::app::startupState().CommandLineDiffMode)
        MainPageControl->setCurrentWidget(ProjectsSettingsTab);
    ShowRepositoryMenuGroups(false);
    EnableRepositoryButtons(false);
    HideRepositoryDetailPanels();
    CompareSupportingXMLFilesMenu->hide();
    m_state.StopLoading = false;
    foundation::ui::CenterFormOnScreen(this);
    foundation::ui::TranslateForm(this);
    // An empty tree says so, translated once for all of them.
    const QString noData = foundation::TranslateUIText(QStringLiteral("No data found"));
    // Reaches the trees that are children of the window by now; a tree made later has to be given
    // the text where it is made.
    for (auto *tree : findChildren<platform::VirtualTree *>())
        tree->setEmptyListMessage(noData);
    // Comes last because loading the settings looks controls up by name and sets off their toggled
    // handlers, which use the pages and trees built above.
    SetOnStartup();
}

TForm1::~TForm1()
{
    // The code view's trees read m_programDetails in place, and children outlive the members.
    delete ProgramCodeView;
    // applyTreeView tests this pointer before it refreshes the code view, so it must not keep
    // pointing at the deleted widget.
    ProgramCodeView = nullptr;
}

void TForm1::createRibbon()
{
    dxRibbon1 = new QTabWidget(this);
    dxRibbon1->setObjectName(QStringLiteral("dxRibbon1"));

    RepositoriesMenuTab = new QWidget(dxRibbon1);
    RepositoriesMenuTab->setObjectName(QStringLiteral("RepositoriesMenuTab"));
    auto *group = new QHBoxLayout(RepositoriesMenuTab);
    LoadMenu = RibbonCommandButton(RepositoriesMenuTab, group, QStringLiteral("LoadMenu"),
                                   QStringLiteral("Load"));
    // In a button caption "&&" shows as one ampersand, while the single one in "E&xit" makes x the
    // shortcut key.
    ClearAndLoadNewMenu
        = RibbonCommandButton(RepositoriesMenuTab, group, QStringLiteral("ClearAndLoadNewMenu"),
                              QStringLiteral("Clear && compare new projects"));
    ClearAndLoadNewMenu->setEnabled(false);
    // Pressed while its page shows (the page-show handler keeps them so).
    const auto repository = [&](const char *aName, const char *aCaption) {
        return toggleButton(RepositoriesMenuTab, group, aName, aCaption);
    };
    CompareModelsMenu = repository("CompareModelsMenu", "Models");
    CompareDataSourcesMenu = repository("CompareDataSourcesMenu", "Data Sources");
    CompareProgramsMenu = repository("CompareProgramsMenu", "Programs");
    CompareHelpsMenu = repository("CompareHelpsMenu", "Helps");
    CompareRightsMenu = repository("CompareRightsMenu", "Rights");
    CompareMenusMenu = repository("CompareMenusMenu", "Menus");
    CompareCRRMenu = repository("CompareCRRMenu", "Components");
    CompareSupportingXMLFilesMenu = repository("CompareSupportingXMLFilesMenu", "XML files");
    ExitBtn = RibbonCommandButton(RepositoriesMenuTab, group, QStringLiteral("ExitBtn"),
                                  QStringLiteral("E&xit"));
    group->addStretch(1);
    dxRibbon1->addTab(RepositoriesMenuTab, QStringLiteral("Repositories"));

    LayoutMenuTab = new QWidget(dxRibbon1);
    LayoutMenuTab->setObjectName(QStringLiteral("LayoutMenuTab"));
    auto *view = new QHBoxLayout(LayoutMenuTab);
    MenuSynchronizedScrolling
        = toggleButton(LayoutMenuTab, view, "MenuSynchronizedScrolling", "Synchronized scrolling");
    menuColorsLegendBtn = toggleButton(LayoutMenuTab, view, "menuColorsLegendBtn", "Legend");
    // A button group is exclusive unless told otherwise: pressing one scheme lets the other three
    // up, and clicking the pressed one leaves it down. Clearing it takes the detour in setChecked.
    auto *schemes = new QButtonGroup(LayoutMenuTab);
    menuColorScheme1 = toggleButton(LayoutMenuTab, view, "menuColorScheme1", "1");
    menuColorScheme2 = toggleButton(LayoutMenuTab, view, "menuColorScheme2", "2");
    menuColorScheme3 = toggleButton(LayoutMenuTab, view, "menuColorScheme3", "3");
    menuColorSchemeCustom = toggleButton(LayoutMenuTab, view, "menuColorSchemeCustom", "Custom");
    for (QToolButton *b :
         { menuColorScheme1, menuColorScheme2, menuColorScheme3, menuColorSchemeCustom })
        schemes->addButton(b);
    auto *opposite = new QButtonGroup(LayoutMenuTab);
    menubtnNoOppositeColor
        = toggleButton(LayoutMenuTab, view, "menubtnNoOppositeColor", "No color opposite line");
    menubtnOppositeVerticalLines
        = toggleButton(LayoutMenuTab, view, "menubtnOppositeVerticalLines", "Vertical lines");
    menubtnOppositeFullColor
        = toggleButton(LayoutMenuTab, view, "menubtnOppositeFullColor", "Full color");
    // At most one blank-row style is down, and the one down may be let up.
    opposite->setExclusive(false);
    for (QToolButton *b :
         { menubtnNoOppositeColor, menubtnOppositeVerticalLines, menubtnOppositeFullColor }) {
        opposite->addButton(b);
        // Does by hand what an exclusive group would do, but lets the pressed button be released
        // too. If vertical lines is down and full color is pressed, this call clears vertical
        // lines; that button's own toggled(false) comes back here and ends at the first test, so
        // the handlers do not chase each other.
        connect(b, &QToolButton::toggled, this, [opposite, b](bool aOn) {
            if (!aOn)
                return;
            for (QAbstractButton *other : opposite->buttons()) {
                if (other != b)
                    other->setChecked(false);
            }
        });
    }
    CompareByISNMenuBtn
        = toggleButton(LayoutMenuTab, view, "CompareByISNMenuBtn", "Compare by ISN");
    view->addStretch(1);
    dxRibbon1->addTab(LayoutMenuTab, QStringLiteral("Layout"));

    connect(LoadMenu, &QToolButton::clicked, this, [this] { showPage(ProjectsSettingsTab); });
    connect(ClearAndLoadNewMenu, &QToolButton::clicked, this,
            [this] { ClearAndLoadNewMenuClick(); });
    connect(ExitBtn, &QToolButton::clicked, this, [this] { ExitBtnClick(); });
    connect(menuColorsLegendBtn, &QToolButton::clicked, this,
            [this] { menuColorsLegendBtnClick(); });
    connect(menuColorSchemeCustom, &QToolButton::clicked, this,
            [this] { menuColorSchemeCustomClick(); });
    // The trees read their colours and blank-row style from the window's look at each paint: a
    // scheme button takes its colours (a restored button keeps the stored ones), the blank-row
    // buttons and synchronized scrolling are copied over as they change.
    const std::pair<QToolButton *, int> schemeButtons[]
        = { { menuColorScheme1, 1 }, { menuColorScheme2, 2 }, { menuColorScheme3, 3 } };
    // The number is copied into the slot by an init capture: a structured binding could not be
    // captured by its plain name before C++20, and the array is gone by the time a click comes.
    // The slots hang on clicked, which setChecked does not emit, so restoring a button leaves the
    // colours alone.
    for (const auto &[button, scheme] : schemeButtons) {
        connect(button, &QToolButton::clicked, this, [this, scheme = scheme] {
            m_look.applyColorScheme(scheme);
            applyLegendColors();
            applyTreeView();
        });
    }
    // Connected after the handler that lets the other two buttons up, and Qt calls slots in the
    // order of connection, so the last refresh sees the final state. A change from vertical lines
    // to full color refreshes twice, once for the released button and once for the pressed one.
    for (QToolButton *b :
         { menubtnNoOppositeColor, menubtnOppositeVerticalLines, menubtnOppositeFullColor })
        connect(b, &QToolButton::toggled, this, [this] { applyTreeView(); });
    connect(MenuSynchronizedScrolling, &QToolButton::toggled, this,
            [this](bool aOn) { m_look.SynchronizedScrolling = aOn; });
}

QWidget *TForm1::newPage(const char *aName)
{
    auto *page = new QWidget(MainPageControl);
    page->setObjectName(QLatin1String(aName));
    // The stack takes over the page, and the first page added becomes its current one; that is the
    // selection page, since createSelectionPage runs first.
    MainPageControl->addWidget(page);
    return page;
}

void TForm1::createSelectionPage()
{
    ProjectsSettingsTab = newPage("ProjectsSettingsTab");
    auto *grid = new QGridLayout(ProjectsSettingsTab);
    // Builds one row with an optional caption, the file name field and its picture button, and
    // returns the panel around them. The field and the button come back through references to the
    // window's member pointers, which are unset until this call.
    const auto fileRow = [&](QLineEdit *&aEdit, QToolButton *&aPicture, const char *aEditName,
                             const char *aPictureName, const char *aCaption = nullptr) {
        auto *panel = new QWidget(ProjectsSettingsTab);
        auto *row = new QHBoxLayout(panel);
        row->setContentsMargins(24, 0, 0, 0);
        // Which side each of the two projects goes to.
        if (aCaption) {
            auto *caption = new QLabel(QString::fromUtf8(aCaption), panel);
            // The name is derived from the field's: CompareProject1FileName gives
            // CompareProject1FileNameCaption. The lookup that evens out the caption widths further
            // down depends on this ending.
            caption->setObjectName(QLatin1String(aEditName) + QStringLiteral("Caption"));
            row->addWidget(caption);
        }
        aEdit = new QLineEdit(panel);
        aEdit->setObjectName(QLatin1String(aEditName));
        aEdit->setMinimumWidth(480);
        aPicture = foundation::ui::LocateButton(panel);
        aPicture->setObjectName(QLatin1String(aPictureName));
        row->addWidget(aEdit, 1);
        row->addWidget(aPicture);
        // The slot keeps a reference to the window's member pointer, which lives as long as the
        // window does. Passing a local pointer to fileRow would leave the slot with a dangling
        // reference once this method returns.
        connect(aPicture, &QToolButton::clicked, this, [this, &aEdit] { pickProjectFile(aEdit); });
        return panel;
    };
    const auto radio = [&](QRadioButton *&aButton, const char *aName, const char *aCaption) {
        aButton = new QRadioButton(QString::fromUtf8(aCaption), ProjectsSettingsTab);
        aButton->setObjectName(QLatin1String(aName));
        return aButton;
    };

    int row = 0;
    grid->addWidget(radio(rbCompare2Projects, "rbCompare2Projects", "Compare 2 projects:"), row++,
                    0, 1, 2);
    CompareProject1Panel
        = fileRow(CompareProject1FileName, picSelectProjectFile1, "CompareProject1FileName",
                  "picSelectProjectFile1", "Project 1 (left):");
    CompareProject1Panel->setObjectName(QStringLiteral("CompareProject1Panel"));
    grid->addWidget(CompareProject1Panel, row++, 0, 1, 2);
    CompareProject2Panel
        = fileRow(CompareProject2FileName, picSelectProjectFile2, "CompareProject2FileName",
                  "picSelectProjectFile2", "Project 2 (right):");
    CompareProject2Panel->setObjectName(QStringLiteral("CompareProject2Panel"));
    // The two fields start at one place.
    {
        // Both rows must have been made with a caption, as the results are used without a null
        // test.
        QLabel *captions[] = { CompareProject1Panel->findChild<QLabel *>(
                                   QStringLiteral("CompareProject1FileNameCaption")),
                               CompareProject2Panel->findChild<QLabel *>(
                                   QStringLiteral("CompareProject2FileNameCaption")) };
        // The wider caption sets the minimum for both: with hints of 90 and 96 pixels each gets
        // 96, and both fields begin at the same place.
        const int width
            = std::max(captions[0]->sizeHint().width(), captions[1]->sizeHint().width());
        for (QLabel *caption : captions)
            caption->setMinimumWidth(width);
    }
    grid->addWidget(CompareProject2Panel, row++, 0, 1, 2);
    // All six radio buttons have the same parent, and Qt's automatic exclusiveness would let just
    // one of them be on. The three button groups split them into independent pairs: the project
    // mode, the load mode for two projects and the load mode for a single one.
    auto *twoModes = new QButtonGroup(ProjectsSettingsTab);
    twoModes->addButton(radio(rbLoadCompareImmediately, "rbLoadCompareImmediately",
                              "Load complete projects && compare immediately"));
    twoModes->addButton(
        radio(rbCompareOnDemand, "rbCompareOnDemand", "Load repositories && compare on select"));
    // The row number is not advanced here, so the second choice lands beside this one in column 1,
    // and only then does the count move on.
    grid->addWidget(rbLoadCompareImmediately, row, 0);
    grid->addWidget(rbCompareOnDemand, row++, 1);

    grid->addWidget(radio(rbCompareWithinSameProject, "rbCompareWithinSameProject",
                          "Compare within single project:"),
                    row++, 0, 1, 2);
    grid->addWidget(fileRow(CompareSingleProjectFileName, picSelectSingleProjectFile,
                            "CompareSingleProjectFileName", "picSelectSingleProjectFile"),
                    row++, 0, 1, 2);
    auto *singleModes = new QButtonGroup(ProjectsSettingsTab);
    singleModes->addButton(
        radio(rbLoadCompleteProjects, "rbLoadCompleteProjects", "Load complete project"));
    singleModes->addButton(
        radio(rbLoadRepositoriesOnly, "rbLoadRepositoriesOnly", "Load repositories only"));
    grid->addWidget(rbLoadCompleteProjects, row, 0);
    grid->addWidget(rbLoadRepositoriesOnly, row++, 1);

    m_projectMode = new QButtonGroup(ProjectsSettingsTab);
    m_projectMode->addButton(rbCompare2Projects);
    m_projectMode->addButton(rbCompareWithinSameProject);

    auto *buttons = new QHBoxLayout;
    LoadCompareBtn = new QPushButton(QStringLiteral("Load && Compare  >>"), ProjectsSettingsTab);
    LoadCompareBtn->setObjectName(QStringLiteral("LoadCompareBtn"));
    btnCancelLoading = new QPushButton(QStringLiteral("Cancel"), ProjectsSettingsTab);
    btnCancelLoading->setObjectName(QStringLiteral("btnCancelLoading"));
    btnCancelLoading->setEnabled(false);
    buttons->addWidget(LoadCompareBtn);
    buttons->addWidget(btnCancelLoading);
    buttons->addStretch(1);
    grid->addLayout(buttons, row++, 0, 1, 2);

    const auto bar = [&](const char *aName) {
        // The bar is a child of the page but is not put into the grid, because a layout would
        // override the position the loads give it.
        auto *b = new QProgressBar(ProjectsSettingsTab);
        b->setObjectName(QLatin1String(aName));
        b->setTextVisible(false);
        // Placed by the loads at the height of the project they load.
        b->hide();
        return b;
    };
    Progress = bar("Progress");
    SCProgress1 = bar("SCProgress1");
    SCProgress2 = bar("SCProgress2");
    // The count stands at 8 here: rows 0 to 7 hold controls, and the empty row 8 takes the spare
    // height. The empty column 2 does the same for the width, as the controls span columns 0 and
    // 1.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);

    connect(LoadCompareBtn, &QPushButton::clicked, this, [this] { LoadCompareBtnClick(); });
    connect(btnCancelLoading, &QPushButton::clicked, this, [this] { CancelLoadingClick(); });
    // Switching the mode toggles both buttons, so SetSelectedOptionView runs for each of them. It
    // works everything out from the present button states, which makes the repeated run harmless.
    connect(rbCompare2Projects, &QRadioButton::toggled, this, [this] { SetSelectedOptionView(); });
    connect(rbCompareWithinSameProject, &QRadioButton::toggled, this,
            [this] { SetSelectedOptionView(); });
}

void TForm1::createOverviewPage()
{
    ComparisonOverviewTab = newPage("ComparisonOverviewTab");
    auto *grid = new QGridLayout(ComparisonOverviewTab);
    lblTotalChanges = new QLabel(ComparisonOverviewTab);
    lblTotalChanges->setObjectName(QStringLiteral("lblTotalChanges"));
    QFont bold = lblTotalChanges->font();
    bold.setBold(true);
    lblTotalChanges->setFont(bold);
    grid->addWidget(lblTotalChanges, 0, 0, 1, 3);
    struct Row
    {
        // These are references to the window's member pointers, so the assignments in the loop
        // below fill imgModels, lblModelsChangesNo and the rest themselves and not copies in the
        // table.
        QLabel *&picture;
        QLabel *&count;
        const char *pictureName;
        const char *countName;
        const char *caption;
    };
    const Row rows[] = {
        { imgModels, lblModelsChangesNo, "imgModels", "lblModelsChangesNo", "Models" },
        { imgDataSources, lblDataSourcesChangesNo, "imgDataSources", "lblDataSourcesChangesNo",
          "Data Sources" },
        { imgPrograms, lblProgramsChangesNo, "imgPrograms", "lblProgramsChangesNo", "Programs" },
        { imgHelps, lblHelpsChangesNo, "imgHelps", "lblHelpsChangesNo", "Helps" },
        { imgRights, lblRightsChangesNo, "imgRights", "lblRightsChangesNo", "Rights" },
        { imgMenus, lblMenusChangesNo, "imgMenus", "lblMenusChangesNo", "Menus" },
        { imgCRR, lblCRRChangesNo, "imgCRR", "lblCRRChangesNo", "Components" },
    };
    // Row 0 holds the total, so the seven repositories take rows 1 to 7 and the stretch below goes
    // to the empty row 8.
    int line = 1;
    for (const Row &r : rows) {
        r.picture = new QLabel(ComparisonOverviewTab);
        r.picture->setObjectName(QLatin1String(r.pictureName));
        r.picture->setFixedSize(16, 16);
        r.count = new QLabel(ComparisonOverviewTab);
        r.count->setObjectName(QLatin1String(r.countName));
        grid->addWidget(r.picture, line, 0);
        grid->addWidget(new QLabel(QString::fromUtf8(r.caption), ComparisonOverviewTab), line, 1);
        grid->addWidget(r.count, line, 2);
        ++line;
    }
    grid->setRowStretch(line, 1);
    grid->setColumnStretch(3, 1);
}

void TForm1::createRepositoryPages()
{
    struct PageDefinition
    {
        TRepository repository;
        // A reference, since the page does not exist yet: the loop stores the new page through it
        // in the window's member.
        QWidget *&tab;
        // A plain copy of the pointer, taken when the table is built, which is why createRibbon
        // must have run before.
        QToolButton *button;
        const char *tabName;
        const char *splitter;
        const char *bottom;
        const char *top;
        const char *changes;
        const char *prefix;
    };
    const PageDefinition pageDefs[] = {
        { rpModels, ModelsTab, CompareModelsMenu, "ModelsTab", "ModelsRepSplitter",
          "ModelsBottomPanel", "ModelsTopPanel", "lblModelsChangesNoInfo", "Models" },
        { rpDataSources, DataSourcesTab, CompareDataSourcesMenu, "DataSourcesTab",
          "DataSourcesRepSplitter", "BottomPanel_DataSources", "TopPanel_DataSources",
          "lblDataSourcesChangesNoInfo", "DataSources" },
        { rpPrograms, ProgramsTab, CompareProgramsMenu, "ProgramsTab", "ProgramsRepSplitter",
          "CenterPanel", "ProgramsRepPanel", "lblProgramsChangesNoInfo", "Programs" },
        { rpHelps, HelpsTab, CompareHelpsMenu, "HelpsTab", "HelpsRepSplitter", "HelpsBottomPanel",
          "HelpsTopPanel", "lblHelpsChangesNoInfo", "Helps" },
        { rpRights, RightsTab, CompareRightsMenu, "RightsTab", "RightsRepSplitter",
          "RightsBottomPanel", "RightsTopPanel", "lblRightsChangesNoInfo", "Rights" },
        { rpMenus, MenusTab, CompareMenusMenu, "MenusTab", "MenusRepSplitter", "MenusBottomPanel",
          "MenusTopPanel", "lblMenusChangesNoInfo", "Menus" },
        { rpCRR, CRRTab, CompareCRRMenu, "CRRTab", "CRRRepSplitter", "CRRBottomPanel",
          "CRRTopPanel", "lblCRRChangesNoInfo", "CRR" },
        { rpProgs, ProgsTab, CompareSupportingXMLFilesMenu, "ProgsTab", "ProgsRepSplitter",
          "ProgsBottomPanel", "ProgsTopPanel", "lblProgsChangesNoInfo", "Progs" },
        { rpProjProps, ProjPropsTab, CompareSupportingXMLFilesMenu, "ProjPropsTab",
          "ProjPropsRepSplitter", "ProjPropsBottomPanel", "ProjPropsTopPanel",
          "lblProjPropsChangesNoInfo", "ProjProps" },
    };
    for (const PageDefinition &pageDef : pageDefs) {
        RepositoryPage page;
        page.Repository = pageDef.repository;
        page.Tab = pageDef.tab = newPage(pageDef.tabName);
        page.Button = pageDef.button;
        auto *layout = new QVBoxLayout(page.Tab);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *head = new QHBoxLayout;
        head->setContentsMargins(4, 2, 4, 2);
        page.ChangesLabel = new QLabel(page.Tab);
        page.ChangesLabel->setObjectName(QLatin1String(pageDef.changes));
        page.ChangesLabel->setAlignment(Qt::AlignCenter);
        createFileNamePanels(page, QLatin1String(pageDef.prefix), head);
        layout->addLayout(head);
        page.Splitter = new QSplitter(Qt::Vertical, page.Tab);
        page.Splitter->setObjectName(QLatin1String(pageDef.splitter));
        page.TopPanel = emptyPanel(page.Splitter, QLatin1String(pageDef.top));
        page.BottomPanel = emptyPanel(page.Splitter, QLatin1String(pageDef.bottom));
        page.Splitter->addWidget(page.TopPanel);
        page.Splitter->addWidget(page.BottomPanel);
        layout->addWidget(page.Splitter, 1);
        // The last two pages share one ribbon button. Connected here, a single click would run
        // both handlers and always end on the page connected last, so neither gets one.
        if (pageDef.repository != rpProgs && pageDef.repository != rpProjProps) {
            QWidget *tab = page.Tab;
            // The page and this flag are copied into the slot because the record they come from
            // lasts for one pass of the loop. The components page is the one that opens without
            // restoring the expand-details state.
            const bool keepsExpandDetails = pageDef.repository == rpCRR;
            connect(pageDef.button, &QToolButton::clicked, this, [this, tab, keepsExpandDetails] {
                showPage(tab);
                if (!keepsExpandDetails)
                    RestoreExpandDetailsState();
            });
        }
        // The record is copied into m_pages, so its pointers all have to be set before this line;
        // a later change to the local one would be lost.
        m_pages.push_back(page);
    }
}

void TForm1::createLayoutPage()
{
    LayoutTab = newPage("LayoutTab");
    createSettingsPane();
}

// Gives nullptr for a number without a page. The result points into m_pages itself, so it is meant
// for use on the spot and not for keeping.
const RepositoryPage *TForm1::repositoryPage(int aRepositoryNumber) const
{
    for (const RepositoryPage &p : m_pages) {
        if (p.Repository == aRepositoryNumber)
            return &p;
    }
    return nullptr;
}

QWidget *TForm1::repositoryTopPanel(int aRepositoryNumber) const
{
    const RepositoryPage *p = repositoryPage(aRepositoryNumber);
    return p ? p->TopPanel : nullptr;
}

RepositoryLayoutControls TForm1::GetRepositoryLayoutControls(int aRepositoryNumber) const
{
    // Numbers outside rpModels to rpCRR get an empty result, which also covers the two XML file
    // pages if they are asked for. Inside the range the page is used without a null test, so each
    // number there needs its entry in createRepositoryPages.
    if (aRepositoryNumber < rpModels || aRepositoryNumber > rpCRR)
        return {};
    const RepositoryPage *p = repositoryPage(aRepositoryNumber);
    return { p->Splitter, p->BottomPanel, p->TopPanel };
}

// The order is fixed: left then right for each page, in the order of m_pages. The page at index i
// has its icons at 2i and 2i + 1, so Programs, the third page, has 4 and 5.
QList<QToolButton *> TForm1::GetFolderIconImages() const
{
    QList<QToolButton *> icons;
    for (const RepositoryPage &p : m_pages)
        icons << p.LeftFolder << p.RightFolder;
    return icons;
}

void TForm1::GetFocusedRepositoryTree(int &aRepository, platform::VirtualTree *&aTree) const
{
    const int repository = GetActiveRepositoryTab();
    compare_app::views::ui::ComparedTreePair *pair = repository >= rpModels && repository <= rpCRR
        ? repositoryTrees().pair(repository)
        : nullptr;
    // Without a tree pair both arguments keep the values they came in with, so a caller must set
    // them beforehand to tell "none" from a result.
    if (!pair)
        return;
    aRepository = repository;
    // The left tree is the fallback: it is returned when it has the focus and also when neither
    // tree has.
    aTree = pair->right()->hasFocus() ? static_cast<platform::VirtualTree *>(pair->right())
                                      : static_cast<platform::VirtualTree *>(pair->left());
}

QWidget *TForm1::activePage() const
{
    return MainPageControl->currentWidget();
}

// Brings the selection page into line with its radio buttons: first it fills in a missing choice,
// then it colours and enables the rows. Checking a button here can emit toggled and start this
// method again from inside; the inner run finds the choice made and goes straight on.
void TForm1::SetSelectedOptionView()
{
    if (!rbCompare2Projects->isChecked() && !rbCompareWithinSameProject->isChecked())
        setChecked(QStringLiteral("rbCompareWithinSameProject"), true);
    // Read after the default above, so exactly one mode's rows are treated as active. Only that
    // mode's load choice is filled in; the other pair may stay without one until its mode is
    // chosen.
    const bool two = rbCompare2Projects->isChecked();
    if (two && !rbLoadCompareImmediately->isChecked() && !rbCompareOnDemand->isChecked())
        setChecked(QStringLiteral("rbLoadCompareImmediately"), true);
    if (!two && !rbLoadCompleteProjects->isChecked() && !rbLoadRepositoriesOnly->isChecked())
        setChecked(QStringLiteral("rbLoadCompleteProjects"), true);
    // The chosen mode's file panels in the active colour with black names, the other's grey.
    const auto look = [](QWidget *aPanel, QLineEdit *aName, bool aActive) {
        QPalette panel = aPanel->palette();
        panel.setColor(QPalette::Window,
                       aActive ? QColor(0x7F, 0x9D, 0xB9) : QColor(0xE1, 0xE1, 0xE1));
        aPanel->setPalette(panel);
        // A plain QWidget does not paint its palette's window colour by itself; without this the
        // panel would keep the look of the page behind it.
        aPanel->setAutoFillBackground(true);
        QPalette name = aName->palette();
        name.setColor(QPalette::Text, aActive ? QColor(Qt::black) : QColor(0xC0, 0xC0, 0xC0));
        aName->setPalette(name);
    };
    look(CompareProject1Panel, CompareProject1FileName, two);
    look(CompareProject2Panel, CompareProject2FileName, two);
    // The single project's row has no member of its own, so its panel is reached as the parent of
    // the field.
    look(CompareSingleProjectFileName->parentWidget(), CompareSingleProjectFileName, !two);
    // For two projects the whole panels are switched, and Qt disables a panel's children with it.
    // The single project's field and picture button are switched one by one instead, and their
    // panel stays enabled.
    for (QWidget *w :
         std::initializer_list<QWidget *> { CompareProject1Panel, CompareProject2Panel,
                                            rbLoadCompareImmediately, rbCompareOnDemand })
        w->setEnabled(two);
    for (QWidget *w : std::initializer_list<QWidget *> {
             CompareSingleProjectFileName, picSelectSingleProjectFile, rbLoadCompleteProjects,
             rbLoadRepositoriesOnly })
        w->setEnabled(!two);
}

void TForm1::pickProjectFile(QLineEdit *aEdit)
{
    const QString current = aEdit->text().trimmed();
    QString chosen;
    // A ChooseProjectFile hook takes the place of the dialog and is asked even when nobody is at a
    // screen. Without a hook the dialog opens only if there is someone to answer it; otherwise the
    // choice stays empty.
    if (ChooseProjectFile) {
        chosen = ChooseProjectFile(current);
    } else if (!foundation::ui::NoScreenToAnswer()) {
        // The dialog starts in the folder of the present file: "C:/Apps/Main.edp" opens it in
        // "C:/Apps". The pattern is added after translation, so a translated phrase cannot alter
        // it.
        chosen = QFileDialog::getOpenFileName(
            this, QString(), current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
            foundation::TranslatePhrase(QStringLiteral("Magic xpa project files"))
                + QStringLiteral(" (*.edp)"));
    }
    // An empty choice means the dialog was cancelled or never shown, and the old file name stays.
    if (!chosen.isEmpty())
        aEdit->setText(chosen);
}

// Works in three layers whose order matters: built-in defaults, then the stored settings over
// them, then a choice for any radio pair still left open. Defaults set after the load would
// overwrite what the user had saved.
void TForm1::SetOnStartup()
{
    menuColorsLegendBtn->setChecked(true);
    menubtnOppositeVerticalLines->setChecked(true);
    menuColorScheme1->setChecked(true);
    // The colours of scheme 1 are written directly, in $BBGGRR order, because checking its button
    // above emits no clicked signal and so does not apply the scheme.
    ChangeColors &schemeColors = colors();
    schemeColors.MovedColor = 0xC9E2C9;
    schemeColors.DeletedColor = 0xDDDDDD;
    schemeColors.AddedColor = 0xFFEDD1;
    schemeColors.ChangedColor = 0xD1D1FF;
    schemeColors.MovedChangedColor = 0xA3C2FA;
    m_look.colorScheme = 1;
    m_look.SynchronizedScrolling = true;
    cbShowLastUpdateDateAndTime->setChecked(false);
    cbMarkChangedIfLastUpdateHasChanged->setChecked(false);
    cbLoadSupportingFiles->setChecked(true);
    cbShowOnEveryRun->setChecked(false);
    MenuSynchronizedScrolling->setChecked(false);
    dxRibbon1->setCurrentWidget(RepositoriesMenuTab);

    // The settings list is built on this window first, since loading writes its values through
    // that list into the controls found by name.
    compare_app::app::BuildCompareRegistrySettingsList(*this);
    compare_app::app::LoadCompareRegistrySettings();

    // Has to follow the load, or the legend would show the default colours beside trees painted in
    // the stored ones.
    applyLegendColors();
    // A stored value can leave a pair with no button down, because setChecked is able to clear
    // even a button of an exclusive group. Each pair is checked on its own, so that a load always
    // finds a decision.
    if (!rbCompare2Projects->isChecked() && !rbCompareWithinSameProject->isChecked())
        rbCompare2Projects->setChecked(true);
    if (!rbLoadCompareImmediately->isChecked() && !rbCompareOnDemand->isChecked())
        rbLoadCompareImmediately->setChecked(true);
    if (!rbLoadCompleteProjects->isChecked() && !rbLoadRepositoriesOnly->isChecked())
        rbLoadCompleteProjects->setChecked(true);
    SetSelectedOptionView();
    if (!rbCompareByISN->isChecked() && !rbCompareByContent->isChecked())
        rbCompareByISN->setChecked(true);
    // The ribbon button is set from the radio button, whose state is settled by now; the other way
    // round, the stored choice would be lost.
    CompareByISNMenuBtn->setChecked(rbCompareByISN->isChecked());
    m_state.PairFromSelections = false;
    applyTreeView();
}

void TForm1::createRepositoryTrees()
{
    m_trees = std::make_unique<compare_app::views::ui::RepositoryTrees>(m_projects, m_look);
    for (const RepositoryPage &page : m_pages) {
        QWidget *panel = repositoryTopPanel(page.Repository);
        // A page for which RepositoryTrees has no pair simply keeps an empty top panel.
        if (compare_app::views::ui::ComparedTreePair *pair = m_trees->pair(page.Repository);
            panel && pair && panel->layout())
            panel->layout()->addWidget(pair);
    }
    connect(this, &TForm1::comparisonShown, this, [this] {
        // The view state goes first, so that filling already sees the finished comparison's mode,
        // such as a single project or programs on demand.
        applyTreeView();
        m_trees->fillAll();
    });
    connect(this, &TForm1::comparisonCleared, this, [this] {
        // Resets the flag in each pair before the trees are emptied, so that one set during the
        // old comparison does not carry over into the next.
        for (compare_app::views::ui::ComparedTreePair *pair : m_trees->pairs())
            pair->pressFlags().PairFromSelections = false;
        m_trees->clearAll();
    });
}

// What the trees read of the window when they paint and fill.
void TForm1::applyTreeView()
{
    // A reference, so the assignments land in m_look, which the trees read. Colours are not copied
    // here: whoever changes them writes them there directly and then calls this method to repaint.
    compare_app::views::ui::TreeViewState &view = m_look;
    view.menubtnNoOppositeColor = menubtnNoOppositeColor->isChecked();
    view.menubtnOppositeVerticalLines = menubtnOppositeVerticalLines->isChecked();
    view.menubtnOppositeFullColor = menubtnOppositeFullColor->isChecked();
    view.CommandLineDiffMode = compare_app::app::startupState().CommandLineDiffMode;
    view.rbCompareWithinSameProject = m_state.SingleProjectMode;
    view.ProgramsOnDemand = m_state.ProgramsOnDemand;
    view.ProjectFileImport = compare_app::model::compareStore().Arrays.ProjectFileImport;
    // Buttons can be toggled while the constructor is still running, before the trees or the code
    // view exist, hence the two null tests.
    if (m_trees)
        m_trees->refreshAll();
    if (ProgramCodeView)
        ProgramCodeView->refreshAll();
}

// Colours three labels only; the two moved colours have no label in the legend. Callers run this
// beside applyTreeView whenever the colours change, as neither method calls the other.
void TForm1::applyLegendColors()
{
    const auto paint = [](QLabel *aLabel, int aColor) {
        aLabel->setAutoFillBackground(true);
        aLabel->setStyleSheet(
            QStringLiteral("background: %1; padding: 2px 8px;").arg(styleColor(aColor)));
    };
    paint(panelColorLegend_Deleted, colors().DeletedColor);
    paint(panelColorLegend_Added, colors().AddedColor);
    paint(panelColorLegend_Changed, colors().ChangedColor);
}

void TForm1::menuColorSchemeCustomClick()
{
    // The window is made at the first click and used again afterwards. It edits
    // m_customColorOptions through the pointer given here, so that member must stay in place for
    // as long as the window lives.
    if (!m_customColors) {
        m_customColors = new ::views::ui::TCustomColors_form({ &m_customColorOptions, true }, this);
        m_customColors->setObjectName(QStringLiteral("TCustomColors_form"));
        // Copies the edited options over the live colours before repainting; without the copy the
        // trees would be refreshed in their old colours.
        m_customColors->RefreshAllTrees = [this] {
            ChangeColors &shown = colors();
            shown = ChangeColors::of(m_customColorOptions);
            applyTreeView();
        };
        m_customColors->ApplyLegendColors = [this] { applyLegendColors(); };
    }
    // The window starts from the colours the trees show now, whichever scheme gave them.
    const ChangeColors &shown = colors();
    // Done at each click, not just when the window is made, and before it is shown; otherwise a
    // second opening would bring back the colours of the first.
    m_customColorOptions.AddedColor = int(shown.AddedColor);
    m_customColorOptions.DeletedColor = int(shown.DeletedColor);
    m_customColorOptions.ChangedColor = int(shown.ChangedColor);
    m_customColorOptions.MovedColor = int(shown.MovedColor);
    m_customColorOptions.MovedChangedColor = int(shown.MovedChangedColor);
    // show returns at once, so the main window stays usable. On a window that is already open it
    // does nothing, and the two calls below bring that window to the front.
    m_customColors->show();
    m_customColors->raise();
    m_customColors->activateWindow();
}

void TForm1::saveSettings()
{
    // The radio button is what gets saved; the ribbon's CompareByISNMenuBtn merely takes its state
    // at start-up.
    compare_app::app::SaveCompareRegistrySettings(rbCompareByISN->isChecked());
}

// The settings table's view of the window: controls by their object names.
bool TForm1::hasControl(const QString &aControlName) const
{
    // Accepts a widget of whatever kind, at any depth. A true result therefore does not promise
    // that isChecked or controlText can read the control, as they look for a button and a line
    // edit.
    return findChild<QWidget *>(aControlName) != nullptr;
}

bool TForm1::isChecked(const QString &aControlName) const
{
    const auto *b = findChild<QAbstractButton *>(aControlName);
    // A name that is missing or belongs to something other than a button gives false, the same as
    // a button that is up; hasControl tells a missing one apart.
    return b && b->isChecked();
}

void TForm1::setChecked(const QString &aControlName, bool aChecked)
{
    auto *b = findChild<QAbstractButton *>(aControlName);
    if (!b)
        return;
    // A button of an exclusive group can only be cleared with its group let go for a moment.
    QButtonGroup *group = b->group();
    // Qt refuses to clear the checked button of an exclusive group. While the group is let go,
    // though, checking a button does not lift its neighbour either, so a caller that moves a
    // choice must clear the old button itself: for scheme 1 to scheme 2, clear 1 and check 2.
    const bool exclusive = group && group->exclusive();
    const bool autoExclusive = b->autoExclusive();
    if (exclusive)
        group->setExclusive(false);
    // A radio button without a group is held by this flag instead, so it is lifted as well and put
    // back to its earlier value afterwards.
    b->setAutoExclusive(false);
    // The toggled handlers run inside this call, while the group is still open.
    b->setChecked(aChecked);
    b->setAutoExclusive(autoExclusive);
    if (exclusive)
        group->setExclusive(true);
}

QString TForm1::controlText(const QString &aControlName) const
{
    const auto *e = findChild<QLineEdit *>(aControlName);
    // An unknown name and an empty field both give an empty string.
    return e ? e->text() : QString();
}

void TForm1::setControlText(const QString &aControlName, const QString &aText)
{
    // A name without a line edit is passed over silently, so a setting whose control is gone does
    // not stop the load.
    if (auto *e = findChild<QLineEdit *>(aControlName))
        e->setText(aText);
}

// Colours are matched by exact name, including case, and returned in $BBGGRR order. An unknown
// name gives 0, which cannot be told from a stored black.
int TForm1::colorSetting(const QString &aColorName) const
{
    if (aColorName == QLatin1String("ChangedColor"))
        return colors().ChangedColor;
    if (aColorName == QLatin1String("DeletedColor"))
        return colors().DeletedColor;
    if (aColorName == QLatin1String("AddedColor"))
        return colors().AddedColor;
    if (aColorName == QLatin1String("MovedColor"))
        return colors().MovedColor;
    if (aColorName == QLatin1String("MovedChangedColor"))
        return colors().MovedChangedColor;
    return 0;
}

// Only stores the value, and ignores an unknown name. Nothing is repainted here: when settings are
// loaded, SetOnStartup calls applyLegendColors and applyTreeView once after all of them are in.
void TForm1::setColorSetting(const QString &aColorName, int aValue)
{
    if (aColorName == QLatin1String("ChangedColor"))
        colors().ChangedColor = aValue;
    else if (aColorName == QLatin1String("DeletedColor"))
        colors().DeletedColor = aValue;
    else if (aColorName == QLatin1String("AddedColor"))
        colors().AddedColor = aValue;
    else if (aColorName == QLatin1String("MovedColor"))
        colors().MovedColor = aValue;
    else if (aColorName == QLatin1String("MovedChangedColor"))
        colors().MovedChangedColor = aValue;
}

} // namespace compare_app::ui
