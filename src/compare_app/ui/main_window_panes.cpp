// The main window's manual command, the wheel over the detail boxes and the sizing of its two-sided
// panels: the manual opens from the Help tab and F1; the project file names above the repository
// pages and every pair of trees or code panes keep equal halves; the detail boxes keep their
// controls at least as wide as the widest tree; the project file edits drop the blanks a paste or a
// typed name leaves around it; the repository buttons' pictures tell which repositories changed.
#include "compare_app/ui/main_window.h"
#include "compare_app/ui/window_helpers.h"

#include "compare_app/files/ui/supporting_files_view.h"
#include "compare_app/views/ui/code_view.h"
#include "compare_app/views/ui/detail_panes.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "compare_app/views/ui/resize_watcher.h"
#include "views/ui/manual.h"
#include "views/ui/ribbon_button.h"
#include "views/ui/supporting_file_trees.h"

#include <QGridLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QSplitter>

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QWheelEvent>

namespace compare_app::ui {

namespace {

// Turns the wheel over a detail scroll box into steps of a fixed size, down or up.
class DetailWheelWatcher : public QObject
{
public:
    DetailWheelWatcher(QObject *aParent, std::function<void(bool aDown)> aHandler)
        : QObject(aParent)
        , m_handler(std::move(aHandler))
    { }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override
    {
        if (aEvent->type() != QEvent::Wheel)
            return QObject::eventFilter(aWatched, aEvent);
        auto *wheel = static_cast<QWheelEvent *>(aEvent);
        const int delta = wheel->angleDelta().y();
        // One step per notch; a finer wheel still moves one step.
        const int steps = qMax(1, qAbs(delta) / QWheelEvent::DefaultDeltasPerStep);
        if (delta != 0) {
            for (int i = 0; i < steps; ++i)
                m_handler(delta < 0);
        }
        wheel->accept();
        return true;
    }

private:
    std::function<void(bool aDown)> m_handler;
};

// Calls a handler on a left click (press and release) of the watched picture.
class PictureClickWatcher : public QObject
{
public:
    PictureClickWatcher(QObject *aParent, std::function<void()> aHandler)
        : QObject(aParent)
        , m_handler(std::move(aHandler))
    { }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override
    {
        if (aEvent->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(aEvent)->button() == Qt::LeftButton) {
            m_handler();
            return true;
        }
        return QObject::eventFilter(aWatched, aEvent);
    }

private:
    std::function<void()> m_handler;
};

// The first label gets half the panel's width less its padding; the second fills the rest.
void splitFilenamesPanel(QWidget *aPanel, QLabel *aFirst)
{
    const QMargins padding = aPanel->layout()->contentsMargins();
    const int usable = aPanel->width() - padding.left() - padding.right();
    aFirst->setFixedWidth(qMax(0, usable / 2));
}

// The large pictures of the repository buttons, by their number in the ribbon's image list:
// the first of a pair for a repository with changes, the second for one without.
struct RepositoryButtonPicture
{
    QToolButton *TForm1::*button;
    records::TRepository repository;
    int changedImage;
    int unchangedImage;
};
constexpr RepositoryButtonPicture kRepositoryButtonPictures[] = {
    { &TForm1::CompareModelsMenu, records::rpModels, 73, 72 },
    { &TForm1::CompareDataSourcesMenu, records::rpDataSources, 76, 75 },
    { &TForm1::CompareProgramsMenu, records::rpPrograms, 79, 78 },
    { &TForm1::CompareHelpsMenu, records::rpHelps, 82, 81 },
    { &TForm1::CompareRightsMenu, records::rpRights, 85, 84 },
    { &TForm1::CompareMenusMenu, records::rpMenus, 88, 87 },
    { &TForm1::CompareCRRMenu, records::rpCRR, 91, 90 },
};
constexpr int kRepositoryPictureSize = 24;

// The ribbon has no image list of its own: its repository pictures are drawn here, two pages
// side by side, the right one coloured and crossed out where the repository changed, both grey
// and joined by "=" where it did not. The colours are those of the overview's pictures.
QIcon repositoryButtonPicture(bool aChanged)
{
    QPixmap picture(kRepositoryPictureSize, kRepositoryPictureSize);
    picture.fill(Qt::transparent);
    QPainter draw(&picture);
    draw.setRenderHint(QPainter::Antialiasing, false);
    const QColor paper(0xE8, 0xE8, 0xE8);
    const QColor changed(0x60, 0x60, 0xE0);
    draw.setPen(QColor(0x70, 0x70, 0x70));
    draw.setBrush(paper);
    draw.drawRect(1, 3, 9, 18);
    draw.setBrush(aChanged ? changed : paper);
    draw.drawRect(13, 3, 9, 18);
    if (aChanged) {
        draw.setPen(QPen(Qt::white, 2));
        draw.drawLine(15, 9, 20, 15);
        draw.drawLine(20, 9, 15, 15);
    } else {
        draw.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
        draw.drawLine(10, 10, 13, 10);
        draw.drawLine(10, 14, 13, 14);
    }
    draw.end();
    return QIcon(picture);
}

} // namespace

void TForm1::SetMenuPictures()
{
    for (const RepositoryButtonPicture &p : kRepositoryButtonPictures) {
        QToolButton *button = this->*p.button;
        const bool changed = repositoryChangeCount(p.repository) != 0;
        button->setProperty("imageIndex", changed ? p.changedImage : p.unchangedImage);
        button->setIcon(repositoryButtonPicture(changed));
        button->setIconSize(QSize(kRepositoryPictureSize, kRepositoryPictureSize));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
}

void TForm1::SplitPanelResize(QSplitter *aSides, QWidget *aPanel)
{
    if (!aSides || aSides->count() < 2 || !aPanel)
        return;
    // The handle between the sides belongs to the project 2 half.
    const int half = aPanel->width() / 2;
    aSides->setSizes({ half, std::max(0, aPanel->width() - half - aSides->handleWidth()) });
}

void TForm1::MenuLeftScrollBoxResize()
{
    if (compare_app::views::ui::DetailPanePair *panes = detailPanes(records::rpMenus))
        panes->DetailBoxResized(PaneOfSide(0));
}

void TForm1::MenuRightScrollBoxResize()
{
    if (compare_app::views::ui::DetailPanePair *panes = detailPanes(records::rpMenus))
        panes->DetailBoxResized(PaneOfSide(1));
}

void TForm1::SpeedButton2Click()
{
    if (OpenHelpTopic)
        OpenHelpTopic(QStringLiteral("SETTINGS"));
}

void TForm1::createPaneCommands()
{
    auto *help = qobject_cast<QBoxLayout *>(HelpMenuTab->layout());
    ManualMenu = ::views::ui::RibbonCommandButton(
        HelpMenuTab, nullptr, QStringLiteral("ManualMenu"), QStringLiteral("&Manual"));
    // Beside About, before the group's closing stretch.
    help->insertWidget(help->indexOf(AboutMenu) + 1, ManualMenu);
    connect(ManualMenu, &QToolButton::clicked, this, [this] { ManualMenuClick(); });
    auto *manualKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    manualKey->setContext(Qt::WindowShortcut);
    connect(manualKey, &QShortcut::activated, this, [this] { ManualMenuClick(); });

    connect(CompareProject1FileName, &QLineEdit::textChanged, this,
            [this] { CompareProject1FileNameChange(); });
    connect(CompareProject2FileName, &QLineEdit::textChanged, this,
            [this] { CompareProject2FileNameChange(); });
    connect(CompareSingleProjectFileName, &QLineEdit::textChanged, this,
            [this] { CompareSingleProjectFileNameChange(); });
    for (QLineEdit *edit :
         { CompareProject1FileName, CompareProject2FileName, CompareSingleProjectFileName })
        // The edit's own context: the focus leaves it also while the window is taken down.
        connect(edit, &QLineEdit::editingFinished, edit,
                [edit] { TrimProjectFileName(edit, true); });

    // The watcher lives with the panel and touches only the panel and its label, so that a
    // resize while the window is being taken down reaches nothing already gone.
    // Every detail box of the repository pages (left and right of each) scrolls by the wheel
    // in steps of DetailWheelStep, its opposite box following.
    static const QString leftBox = QStringLiteral("LeftScrollBox");
    static const QString rightBox = QStringLiteral("RightScrollBox");
    for (QAbstractScrollArea *box : MainPageControl->findChildren<QAbstractScrollArea *>()) {
        const QString name = box->objectName();
        if (!name.endsWith(leftBox) && !name.endsWith(rightBox))
            continue;
        box->viewport()->installEventFilter(
            new DetailWheelWatcher(box->viewport(), [this, box](bool aDown) {
                if (aDown)
                    ProgramLeftScrollBoxMouseWheelDown(box);
                else
                    ProgramLeftScrollBoxMouseWheelUp(box);
            }));
    }

    // The pictures of the overview page open their repository's page.
    for (QLabel *picture :
         { imgModels, imgDataSources, imgPrograms, imgHelps, imgRights, imgMenus, imgCRR }) {
        picture->setToolTip(QStringLiteral("Click to show differences"));
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(new PictureClickWatcher(picture, [this, picture] {
            if (picture == imgCRR)
                imgCRRClick();
            else
                imgModelsClick(picture);
        }));
    }

    // Long file names are clipped rather than widening the window: the project 2 name takes
    // what the project 1 half leaves, whatever its text.
    Project2FilenameInfo->setMinimumWidth(1);
    ProjectFilenamesPanel->installEventFilter(new compare_app::views::ui::ResizeWatcher(
        ProjectFilenamesPanel, [this] { ProjectFilenamesPanelResize(); }));

    // The two-sided panels keep equal halves whatever resizes them.
    // Each splitter fills its panel, so it is watched itself: its new width is known when the
    // watcher runs, and the sizes set then are the ones it lays its sides out with.
    const auto halve = [this](QSplitter *aSides) {
        if (!aSides)
            return;
        aSides->installEventFilter(new compare_app::views::ui::ResizeWatcher(
            aSides, [this, aSides] { SplitPanelResize(aSides, aSides); }));
    };
    for (const RepositoryPage &page : m_pages) {
        if (compare_app::views::ui::ComparedTreePair *pair = m_trees->pair(page.Repository))
            halve(pair->splitter());
    }
    if (ProgramCodeView)
        halve(ProgramCodeView->findChild<QSplitter *>(QStringLiteral("ProgramPanesSplitter")));
    if (SupportingFilesView && SupportingFilesView->SupportingXMLTV1)
        halve(qobject_cast<QSplitter *>(SupportingFilesView->SupportingXMLTV1->parentWidget()));

    // The detail boxes keep their controls at least as wide as the widest tree's columns, and
    // stretch them to a wider box: the models' all, the data sources' those shown. Each menus
    // box always gives its controls its own width.
    using compare_app::views::ui::DetailBoxResize;
    if (auto *panes = detailPanes(records::rpModels)) {
        panes->setBoxResizeRule(PaneOfSide(0), DetailBoxResize::KeepMinimum);
        panes->setBoxResizeRule(PaneOfSide(1), DetailBoxResize::KeepMinimum);
    }
    if (auto *panes = detailPanes(records::rpDataSources)) {
        panes->setBoxResizeRule(PaneOfSide(0), DetailBoxResize::KeepMinimumShown);
        panes->setBoxResizeRule(PaneOfSide(1), DetailBoxResize::KeepMinimumShown);
    }
    if (auto *panes = detailPanes(records::rpMenus)) {
        panes->setBoxResizeRule(PaneOfSide(0), DetailBoxResize::FollowBox,
                                [this] { MenuLeftScrollBoxResize(); });
        panes->setBoxResizeRule(PaneOfSide(1), DetailBoxResize::FollowBox,
                                [this] { MenuRightScrollBoxResize(); });
    }

    // The code view levels its two sides by "Align lines" like the other detail panes; a
    // program shown is laid out again when the box is ticked or cleared. Its resized boxes
    // refit the SQL command trees first.
    if (ProgramCodeView) {
        ProgramCodeView->setAlignLines(cbALignLines->isChecked());
        ProgramCodeView->BeforeBoxResize = [this] { EqualizeSQLCommandTreeHeights(); };
        connect(cbALignLines, &QCheckBox::toggled, this, [this](bool aAlign) {
            ProgramCodeView->setAlignLines(aAlign);
            const compare_app::compare::ProgramDetailState &d = m_programDetails;
            if (d.Left.Shown || d.Right.Shown)
                ProgramCodeView->showDetails();
        });
    }

    // The ribbon's repository pictures follow every comparison shown.
    connect(this, &TForm1::comparisonShown, this, [this] { SetMenuPictures(); });

    // The settings pane's help button.
    SpeedButton2 = new QToolButton(LayoutTab);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("?"));
    SpeedButton2->setToolTip(QStringLiteral("Help"));
    if (auto *grid = qobject_cast<QGridLayout *>(LayoutTab->layout()))
        grid->addWidget(SpeedButton2, 0, 2, Qt::AlignRight);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    OpenHelpTopic = [this](const QString &) { ManualMenuClick(); };
}

void TForm1::ManualMenuClick()
{
    ::views::ui::OpenManual(ManualFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                   : ManualFolder);
}

void TForm1::ProgramLeftScrollBoxMouseWheelDown(QAbstractScrollArea *aBox)
{
    QScrollBar *bar = aBox->verticalScrollBar();
    bar->setValue(bar->value() + DetailWheelStep);
    SyncScroll(aBox);
}

void TForm1::ProgramLeftScrollBoxMouseWheelUp(QAbstractScrollArea *aBox)
{
    QScrollBar *bar = aBox->verticalScrollBar();
    bar->setValue(bar->value() - DetailWheelStep);
    SyncScroll(aBox);
}

void TForm1::imgModelsClick(QObject *aSender)
{
    const std::pair<QObject *, QWidget *> pages[] = {
        { imgModels, ModelsTab }, { imgDataSources, DataSourcesTab }, { imgPrograms, ProgramsTab },
        { imgHelps, HelpsTab },   { imgRights, RightsTab },           { imgMenus, MenusTab },
    };
    for (const auto &[picture, page] : pages) {
        if (picture == aSender)
            showPage(page);
    }
}

void TForm1::imgCRRClick()
{
    showPage(CRRTab);
}

void TForm1::TrimProjectFileName(QLineEdit *aEdit, bool aEditingFinished)
{
    // While the user types, a blank before the cursor may be the start of a folder name with
    // blanks in it ("Program Files"); such an edit is trimmed when the editing ends. Texts set
    // by the program, and pastes into an edit that is not being typed in, are trimmed at once.
    if (!aEditingFinished && aEdit->hasFocus())
        return;
    const QString text = aEdit->text();
    const QString trimmed = text.trimmed();
    if (trimmed != text)
        aEdit->setText(trimmed);
}

void TForm1::CompareProject1FileNameChange()
{
    TrimProjectFileName(CompareProject1FileName, false);
}

void TForm1::CompareProject2FileNameChange()
{
    TrimProjectFileName(CompareProject2FileName, false);
}

void TForm1::CompareSingleProjectFileNameChange()
{
    TrimProjectFileName(CompareSingleProjectFileName, false);
}

void TForm1::ProjectFilenamesPanelResize()
{
    // The project 1 name takes the smaller half of an odd width; project 2 fills the rest.
    splitFilenamesPanel(ProjectFilenamesPanel, Project1FilenameInfo);
}

} // namespace compare_app::ui
