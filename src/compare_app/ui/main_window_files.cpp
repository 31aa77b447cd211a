// The main window's pages beside the repository pages: the comparisons of the platform's INI,
// colour and font files, each on its own page of TopPageControl and opened from the start
// page's buttons or the "Magic files" ribbon tab, whose buttons show the frames' ten actions;
// the supporting-files page; the About page; "Report issues"; and where the load bars stand.
#include "compare_app/ui/main_window.h"
#include "compare_app/ui/window_helpers.h"

#include "compare_app/app/startup.h"
#include "compare_app/files/ui/magic_files_frames.h"
#include "compare_app/files/ui/send_compared_files.h"
#include "compare_app/files/ui/supporting_files_view.h"
#include "compare_app/readers/source_versions.h"

#include "views/ui/about_page.h"
#include "views/ui/ribbon_button.h"
#include "views/ui/send_files.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace compare_app::ui {

using compare_app::files::ui::TframeCustomFileComparison;
using compare_app::files::ui::TMagicFilesFrames;
using records::rpProgs;
using records::rpProjProps;

namespace {

using FrameAction = TframeCustomFileComparison::TAction;

// The bar colour of a running load ($F0CAA6).
const QColor kLoadingBarColor(0xA6, 0xCA, 0xF0);

// QColor::name() gives "#rrggbb" with red first, so kLoadingBarColor becomes "#a6caf0" and the
// sheet reads "QProgressBar::chunk { background: #a6caf0; }". The ::chunk selector colours the
// filled part of the bar and leaves the rest to the style.
QString barStyle(const QColor &aColor)
{
    return QStringLiteral("QProgressBar::chunk { background: %1; }").arg(aColor.name());
}

// A ribbon button that shows one of the frames' actions (its caption, enabled and checked
// state) and triggers it.
QToolButton *actionButton(QWidget *aTab, QHBoxLayout *aGroup, const char *aName, QAction *aAction)
{
    QToolButton *b = ::views::ui::NewRibbonButton(aTab);
    b->setObjectName(QLatin1String(aName));
    // From here on the button follows the action: a change of its text, enabled or checked state
    // shows on the button, and a click triggers the action. Later code should therefore change the
    // action, not the button.
    b->setDefaultAction(aAction);
    // As large as the ribbon's other commands, so that every group's caption lines up.
    b->setMinimumSize(60, 48);
    aGroup->addWidget(b);
    return b;
}

} // namespace

// Builds the pages, then the buttons that lead to them, and wires both. The page stacks, the
// ribbon, ComparisonOverviewTab and CompareSupportingXMLFilesMenu are used straight away, so they
// have to exist before this call. It is meant to run once: a second call would add another set of
// pages and tabs.
void TForm1::createFilesPages()
{
    const auto topPage = [this](const char *aName) {
        auto *page = new QWidget(TopPageControl);
        page->setObjectName(QLatin1String(aName));
        auto *fill = new QVBoxLayout(page);
        fill->setContentsMargins(0, 0, 0, 0);
        TopPageControl->addWidget(page);
        return page;
    };
    MagicINITab = topPage("MagicINITab");
    ColorsTab = topPage("ColorsTab");
    FontsTab = topPage("FontsTab");
    // Has to come before the ribbon buttons below, because the action lambda goes through this
    // pointer to fetch the QAction that each of them shows.
    MagicFilesFrameActions = new TMagicFilesFrames(MagicINITab, ColorsTab, FontsTab, this);
    // Asked anew on each call, so the answer is the page on top at that moment. It can also be a
    // page of TopPageControl that belongs to none of the three frames.
    MagicFilesFrameActions->ActivePage = [this] { return TopPageControl->currentWidget(); };
    const auto action
        = [this](FrameAction aAction) { return MagicFilesFrameActions->Action(aAction); };

    // The "Magic files" ribbon tab: which kind of file, then the frame's actions.
    MagicFilesTab = new QWidget(dxRibbon1);
    MagicFilesTab->setObjectName(QStringLiteral("MagicFilesTab"));
    auto *tabLayout = new QHBoxLayout(MagicFilesTab);
    tabLayout->setContentsMargins(2, 0, 2, 0);
    // Running position of the ribbon groups, raised by each RibbonGroupRow call: "Compare files"
    // gets 0, "Sections" 1, "Differences" 2 and "View" 3. A group inserted between them shifts the
    // later ones by itself.
    int at = 0;
    QHBoxLayout *kinds
        = RibbonGroupRow(MagicFilesTab, tabLayout, at++, QStringLiteral("Compare files"));
    // A QButtonGroup is exclusive by default: checking one kind button releases the one that was
    // down, and a click on the button that is down does not release it. openMagicFilesPage relies
    // on this and never unchecks a button itself.
    auto *kindGroup = new QButtonGroup(MagicFilesTab);
    const auto kindButton = [&](const char *aName, const char *aCaption) {
        QToolButton *b = ::views::ui::RibbonCommandButton(
            MagicFilesTab, kinds, QLatin1String(aName), QLatin1String(aCaption));
        // Exclusivity works on checkable buttons, so without this the group would have no state to
        // keep.
        b->setCheckable(true);
        kindGroup->addButton(b);
        return b;
    };
    menubtnMagicINIFiles = kindButton("menubtnMagicINIFiles", "INI");
    menubtnMagicColorsFiles = kindButton("menubtnMagicColorsFiles", "Colors");
    menubtnMagicFontFiles = kindButton("menubtnMagicFontFiles", "Fonts");
    QHBoxLayout *sections
        = RibbonGroupRow(MagicFilesTab, tabLayout, at++, QStringLiteral("Sections"));
    // One set of section, difference and view buttons serves all three file kinds, since the
    // buttons are bound to actions fetched by their TAction value and not to a single page.
    menubtnPrevSection = actionButton(MagicFilesTab, sections, "menubtnPrevSection",
                                      action(TframeCustomFileComparison::actPrevSection));
    menubtnNextSection = actionButton(MagicFilesTab, sections, "menubtnNextSection",
                                      action(TframeCustomFileComparison::actNextSection));
    QHBoxLayout *differences
        = RibbonGroupRow(MagicFilesTab, tabLayout, at++, QStringLiteral("Differences"));
    menubtnShowAll = actionButton(MagicFilesTab, differences, "menubtnShowAll",
                                  action(TframeCustomFileComparison::actShowAll));
    menubtnShowDifferences = actionButton(MagicFilesTab, differences, "menubtnShowDifferences",
                                          action(TframeCustomFileComparison::actShowDifferences));
    menubtnShowSame = actionButton(MagicFilesTab, differences, "menubtnShowSame",
                                   action(TframeCustomFileComparison::actShowSame));
    menubtnPrevDifference = actionButton(MagicFilesTab, differences, "menubtnPrevDifference",
                                         action(TframeCustomFileComparison::actPrevDiff));
    menubtnNextDifference = actionButton(MagicFilesTab, differences, "menubtnNextDifference",
                                         action(TframeCustomFileComparison::actNextDiff));
    QHBoxLayout *view = RibbonGroupRow(MagicFilesTab, tabLayout, at++, QStringLiteral("View"));
    menubtnBoldKeys = actionButton(MagicFilesTab, view, "menubtnBoldKeys",
                                   action(TframeCustomFileComparison::actBoldKeys));
    menubtnHideComments = actionButton(MagicFilesTab, view, "menubtnHideComments",
                                       action(TframeCustomFileComparison::actHideComments));
    menubtnSortByKeys = actionButton(MagicFilesTab, view, "menubtnSortByKeys",
                                     action(TframeCustomFileComparison::actSortByKeys));
    // Takes up the spare width, which keeps the groups packed at the left when the window is wide.
    tabLayout->addStretch(1);
    dxRibbon1->addTab(MagicFilesTab, QStringLiteral("Magic files"));
    // A run that compares two files from the command line shows only their comparison.
    if (compare_app::app::startupState().CommandLineDiffMode)
        dxRibbon1->setTabVisible(dxRibbon1->indexOf(MagicFilesTab), false);

    // The start page's buttons, one under the other.
    auto *startButtons = new QWidget(ComparisonOverviewTab);
    startButtons->setObjectName(QStringLiteral("MagicFilesButtonsPanel"));
    auto *buttonColumn = new QVBoxLayout(startButtons);
    const auto startButton = [&](const char *aName, const char *aCaption) {
        auto *b = new QPushButton(QLatin1String(aCaption), startButtons);
        b->setObjectName(QLatin1String(aName));
        b->setFixedSize(215, 34);
        QFont font(QStringLiteral("Calibri"));
        font.setBold(true);
        b->setFont(font);
        buttonColumn->addWidget(b);
        return b;
    };
    btnCompareINIFiles = startButton("btnCompareINIFiles", "Compare Magic INI files");
    btnCompareColorFiles = startButton("btnCompareColorFiles", "Compare Magic Color files");
    btnCompareFontFiles = startButton("btnCompareFontFiles", "Compare Magic Font files");
    buttonColumn->addStretch(1);
    // The panel goes into column 4 and spans the rows the grid has at this moment; with 5 rows
    // that is rows 0 to 4, and rows added later are not covered. If the page has another kind of
    // layout, the panel stays a plain child without a managed place.
    if (auto *grid = qobject_cast<QGridLayout *>(ComparisonOverviewTab->layout()))
        grid->addWidget(startButtons, 0, 4, grid->rowCount(), 1, Qt::AlignTop);

    // Ties each kind's ribbon button and start page button to the same handler, so both routes
    // open the page alike. The lambdas copy button, start and open, because they run long after
    // the loop variables are gone. Each passes its own button as the sender, which later decides
    // what is held down.
    for (const auto &[button, start, open] :
         { std::tuple { menubtnMagicINIFiles, btnCompareINIFiles,
                        &TForm1::btnCompareINIFilesClick },
           std::tuple { menubtnMagicColorsFiles, btnCompareColorFiles,
                        &TForm1::btnCompareColorFilesClick },
           std::tuple { menubtnMagicFontFiles, btnCompareFontFiles,
                        &TForm1::btnCompareFontFilesClick } }) {
        connect(button, &QToolButton::clicked, this,
                [this, button = button, open = open] { (this->*open)(button); });
        connect(start, &QPushButton::clicked, this,
                [this, start = start, open = open] { (this->*open)(start); });
    }
    // Every frame action starts switched off.
    MagicFilesFrameActions->DisableActions();

    // The supporting-files page.
    SupportingFilesTab = newPage("SupportingFilesTab");
    auto *supporting = new QVBoxLayout(SupportingFilesTab);
    supporting->setContentsMargins(0, 0, 0, 0);
    SupportingFilesView = new compare_app::files::ui::TSupportingFilesView(SupportingFilesTab);
    supporting->addWidget(SupportingFilesView);
    // The menu button is created elsewhere and must already exist here; only its click is wired.
    connect(CompareSupportingXMLFilesMenu, &QToolButton::clicked, this,
            [this] { CompareSupportingXMLFilesMenuClick(); });

    // The About page and the Help tab.
    ::views::ui::TAboutPageOptions about;
    about.ProductName = QStringLiteral("Corbisant");
    // Handed over as a function, so the list of versions is read when the page asks for it and not
    // while the window is being built.
    about.SupportedVersions = [] { return compare_app::readers::GetSupportedVersionsText(); };
    AboutTab = new ::views::ui::TAboutPage(MainPageControl, about);
    AboutTab->setObjectName(QStringLiteral("AboutTab"));
    // The object name differs from the member name, so a lookup by name has to use "SCLabel27" and
    // not "lblVersion"; the same goes for the memo below.
    AboutTab->lblVersion->setObjectName(QStringLiteral("SCLabel27"));
    AboutTab->memoCompatibleVersions->setObjectName(QStringLiteral("memoCompatibleMagicVersions"));
    MainPageControl->addWidget(AboutTab);

    HelpMenuTab = new QWidget(dxRibbon1);
    HelpMenuTab->setObjectName(QStringLiteral("HelpMenuTab"));
    auto *help = new QHBoxLayout(HelpMenuTab);
    AboutMenu = ::views::ui::RibbonCommandButton(HelpMenuTab, help, QStringLiteral("AboutMenu"),
                                                 QStringLiteral("&About"));
    // Checkable, but kept out of the kind group: About and a kind button can be down together, and
    // its state is set by the handlers below.
    AboutMenu->setCheckable(true);
    dxBarLargeButton39 = ::views::ui::RibbonCommandButton(
        HelpMenuTab, help, QStringLiteral("dxBarLargeButton39"), QStringLiteral("Report issues"));
    help->addStretch(1);
    dxRibbon1->addTab(HelpMenuTab, QStringLiteral("Help"));
    connect(AboutMenu, &QToolButton::clicked, this, [this] { About1Click(AboutMenu); });
    connect(dxBarLargeButton39, &QToolButton::clicked, this, [this] { ReportIssuesClick(); });
    // The About button stays down only while its page shows.
    connect(MainPageControl, &QStackedWidget::currentChanged, this,
            [this] { AboutMenu->setChecked(MainPageControl->currentWidget() == AboutTab); });
}

void TForm1::btnCompareINIFilesClick(QObject *aSender)
{
    openMagicFilesPage(compare_app::files::fcINIFile, MagicINITab, menubtnMagicINIFiles, aSender);
}

void TForm1::btnCompareColorFilesClick(QObject *aSender)
{
    openMagicFilesPage(compare_app::files::fcColorfile, ColorsTab, menubtnMagicColorsFiles,
                       aSender);
}

void TForm1::btnCompareFontFilesClick(QObject *aSender)
{
    openMagicFilesPage(compare_app::files::fcFontFile, FontsTab, menubtnMagicFontFiles, aSender);
}

// Common path of the three kinds. The frame is prepared before its page comes to the front, then
// the buttons are set and the ribbon follows. aSender may be null, in which case the kind's own
// button stands in. A start page button matches nothing in MakeSureMenuButtonStaysDown, which is
// why aKindButton is checked separately; the group then releases the previous kind.
void TForm1::openMagicFilesPage(int aKind, QWidget *aPage, QToolButton *aKindButton,
                                QObject *aSender)
{
    MagicFilesFrameActions->PrepareFrame(compare_app::files::TFileComparerType(aKind));
    TopPageControl->setCurrentWidget(aPage);
    MakeSureMenuButtonStaysDown(aSender ? aSender : aKindButton);
    // Opened from the start page, the kind's ribbon button goes down all the same.
    aKindButton->setChecked(true);
    PrepareMagicFilesView();
}

void TForm1::PrepareMagicFilesView()
{
    dxRibbon1->setCurrentWidget(MagicFilesTab);
}

// Compares by pointer with the four menu buttons and checks the one that was clicked. Any other
// sender, such as a start page button, changes nothing, and no button is released here directly.
void TForm1::MakeSureMenuButtonStaysDown(QObject *aSender)
{
    for (QToolButton *b :
         { menubtnMagicINIFiles, menubtnMagicColorsFiles, menubtnMagicFontFiles, AboutMenu }) {
        if (aSender == b)
            b->setChecked(true);
    }
}

// A click on the checkable button toggles it before this runs. If About is already the current
// page, the click lifts the button and no currentChanged signal follows to correct it, so the
// second call puts it down again.
void TForm1::About1Click(QObject *aSender)
{
    showPage(AboutTab);
    MakeSureMenuButtonStaysDown(aSender);
}

void TForm1::ReportIssuesClick()
{
    // The window lives for this call: the unique_ptr destroys it once ShowModalOrAnswer has
    // returned, so nothing may keep a pointer to it.
    const std::unique_ptr<::views::ui::TSendFiles_form> window
        = compare_app::files::ui::NewCompareSendFilesForm(this);
    window->prepareShow();
    ShowModalOrAnswer(*window, AnswerModal);
}

void TForm1::CompareSupportingXMLFilesMenuClick()
{
    // The flags come from the startup state at each click. Progs are tested first, so if both
    // flags are set that page wins over the project properties; with neither set, the
    // supporting-files page opens.
    const compare_app::app::CompareKindFlags &kinds = compare_app::app::startupState().kinds;
    if (kinds.FilesHoldProgs)
        showPage(repositoryPage(rpProgs)->Tab);
    else if (kinds.FilesHoldProjProps)
        showPage(repositoryPage(rpProjProps)->Tab);
    else
        showPage(SupportingFilesTab);
    RestoreExpandDetailsState();
}

// Moves the bars through three stages: 0 places Progress for the first load, 1 starts the second
// load, and any other value recolours Progress as finished. Stage 1 builds on the position and
// maximum that Progress has at that time, so stage 0 should come first.
void TForm1::placeLoadProgress(int aProject)
{
    const QColor finished = palette().color(QPalette::Midlight);
    // The bars are positioned by hand, 24 pixels in from each side: a tab 600 wide gives a bar of
    // 552, while one of 220 gives the minimum of 200 instead of 172. raise() keeps the bar above
    // its sibling widgets.
    const auto place = [this](QProgressBar *aBar, int aTop) {
        aBar->setGeometry(24, aTop, qMax(200, ProjectsSettingsTab->width() - 48), 17);
        aBar->raise();
        aBar->show();
    };
    if (aProject == 0) {
        // The top depends on the mode: 112 with a single project, 199 with two.
        place(Progress, m_state.SingleProjectMode ? 112 : 199);
        return;
    }
    if (aProject == 1) {
        // One project fills both sides: there is no second load to show.
        if (m_state.SingleProjectMode)
            return;
        // The first project's bar stays full where it was; the second load runs below it.
        SCProgress2->setStyleSheet(barStyle(kLoadingBarColor));
        // The maximum goes first, because QProgressBar ignores a value outside its range: with a
        // range up to 100, a value of 250 would be dropped.
        SCProgress2->setMaximum(Progress->maximum());
        SCProgress2->setValue(Progress->maximum());
        // Reads the top of Progress before that bar moves to 240. Swapping the two place calls
        // would put both bars on the same spot; in this order the full bar takes 199 to 216 and
        // the running one starts at 240.
        place(SCProgress2, Progress->y());
        SCProgress2->setStyleSheet(barStyle(finished));
        Progress->setValue(0);
        place(Progress, 240);
        return;
    }
    // Both loads done.
    Progress->setStyleSheet(barStyle(finished));
}

} // namespace compare_app::ui
