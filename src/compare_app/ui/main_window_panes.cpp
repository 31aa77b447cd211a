// The main window's manual command, the wheel over the detail boxes and the sizing of its two-sided panels: the manual opens
// from the Help tab and F1; the project file names above the repository pages keep equal
// halves; the project file edits drop the blanks a paste or a typed name leaves around it.
#include "compare_app/ui/main_window.h"

#include "views/ui/manual.h"
#include "views/ui/ribbon_button.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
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
    {
    }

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
    {
    }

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

// Calls a handler after every resize of the watched widget.
class PanesResizeWatcher : public QObject
{
public:
    PanesResizeWatcher(QObject *aParent, std::function<void()> aHandler)
        : QObject(aParent)
        , m_handler(std::move(aHandler))
    {
    }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override
    {
        if (aEvent->type() == QEvent::Resize)
            m_handler();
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

} // namespace

void TForm1::createPaneCommands()
{
    auto *help = qobject_cast<QBoxLayout *>(HelpMenuTab->layout());
    ManualMenu = ::views::ui::RibbonCommandButton(HelpMenuTab, nullptr,
                                                  QStringLiteral("ManualMenu"),
                                                  QStringLiteral("&Manual"));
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
    QWidget *panel = ProjectFilenamesPanel;
    QLabel *first = Project1FilenameInfo;
    panel->installEventFilter(
        new PanesResizeWatcher(panel, [panel, first] { splitFilenamesPanel(panel, first); }));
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
        { imgModels, ModelsTab },   { imgDataSources, DataSourcesTab },
        { imgPrograms, ProgramsTab }, { imgHelps, HelpsTab },
        { imgRights, RightsTab },   { imgMenus, MenusTab },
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
