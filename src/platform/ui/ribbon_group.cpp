#include "platform/ui/ribbon_group.h"

#include <QAction>
#include <QBoxLayout>
#include <QChildEvent>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The folded group's button is as large as the ribbon's large commands.
constexpr int FoldedButtonWidth = 60;
constexpr int FoldedButtonHeight = 48;

int widthOf(const QWidget *aWidget)
{
    // As a layout gives it: its own width, within its limits, never below its minimum.
    return std::max(aWidget->minimumWidth(),
                    std::min(aWidget->sizeHint().width(), aWidget->maximumWidth()));
}

int horizontalMargins(const QLayout *aLayout)
{
    int left = 0;
    int right = 0;
    aLayout->getContentsMargins(&left, nullptr, &right, nullptr);
    return left + right;
}

} // namespace

RibbonGroup::RibbonGroup(const QString &aCaption, QWidget *aParent)
    : QWidget(aParent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(1);
    m_row = new QHBoxLayout;
    m_row->setSpacing(2);
    // The commands take the tab's height, so that every group's caption stands on the same line
    // at the foot of the ribbon.
    column->addLayout(m_row, 1);
    m_caption = new QLabel(aCaption, this);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setStyleSheet(QStringLiteral("color: #555555;"));
    column->addWidget(m_caption);
}

QList<QToolButton *> RibbonGroup::commands() const
{
    if (m_folded) {
        QList<QToolButton *> kept;
        for (const QPointer<QToolButton> &b : m_foldedCommands) {
            if (b)
                kept.append(b);
        }
        return kept;
    }
    QList<QToolButton *> inRow;
    for (int i = 0; i < m_row->count(); ++i) {
        if (auto *b = qobject_cast<QToolButton *>(m_row->itemAt(i)->widget()))
            inRow.append(b);
    }
    return inRow;
}

QList<QToolButton *> RibbonGroup::shownCommands() const
{
    QList<QToolButton *> shown = commands();
    shown.removeIf([](const QToolButton *b) { return b->isHidden(); });
    return shown;
}

int RibbonGroup::openWidth() const
{
    // As the row lays the commands out: each at its own width, the row's spacing between them.
    const QList<QToolButton *> shown = shownCommands();
    int width = 0;
    for (const QToolButton *b : shown)
        width += widthOf(b);
    if (shown.size() > 1)
        width += m_row->spacing() * int(shown.size() - 1);
    return std::max(width, widthOf(m_caption)) + horizontalMargins(layout());
}

int RibbonGroup::foldedWidth() const
{
    int button = FoldedButtonWidth;
    if (m_dropDown) {
        button = widthOf(m_dropDown);
    } else {
        // Until the group first folds it has no drop-down button: its caption, the style's
        // margins of a tool button and the menu arrow make the width it will have.
        QStyleOptionToolButton option;
        option.initFrom(this);
        option.text = m_caption->text();
        option.toolButtonStyle = Qt::ToolButtonTextOnly;
        option.features = QStyleOptionToolButton::HasMenu;
        const QSize text = fontMetrics().size(Qt::TextShowMnemonic, m_caption->text());
        const int arrow = style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
        button = std::max(button,
                          style()
                              ->sizeFromContents(QStyle::CT_ToolButton, &option,
                                                 QSize(text.width() + arrow, text.height()), this)
                              .width());
    }
    return std::max(button, widthOf(m_caption)) + horizontalMargins(layout());
}

QToolButton *RibbonGroup::dropDown()
{
    if (m_dropDown)
        return m_dropDown;
    // Made on first need: an open group holds only its commands and its caption.
    m_dropDown = new QToolButton(this);
    m_dropDown->setObjectName(objectName() + QStringLiteral("DropDown"));
    m_dropDown->setText(m_caption->text());
    m_dropDown->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_dropDown->setPopupMode(QToolButton::InstantPopup);
    m_dropDown->setMinimumSize(FoldedButtonWidth, FoldedButtonHeight);
    m_dropDown->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_menu = new QMenu(m_dropDown);
    m_dropDown->setMenu(m_menu);
    connect(m_menu, &QMenu::aboutToShow, this, [this] { fillMenu(); });
    m_dropDown->hide();
    return m_dropDown;
}

void RibbonGroup::fillMenu()
{
    m_menu->clear();
    for (QToolButton *command : shownCommands()) {
        // The entry says and does what the button says and does, in the state it is in now.
        QAction *entry = m_menu->addAction(command->icon(), command->text());
        entry->setObjectName(command->objectName());
        entry->setToolTip(command->toolTip());
        entry->setEnabled(command->isEnabled());
        entry->setCheckable(command->isCheckable());
        entry->setChecked(command->isChecked());
        // A picture takes the place of the check mark: a command that is down stands out in
        // bold instead.
        if (command->isChecked() && !command->icon().isNull()) {
            QFont bold = entry->font();
            bold.setBold(true);
            entry->setFont(bold);
        }
        connect(entry, &QAction::triggered, command, [command = QPointer<QToolButton>(command)] {
            if (command && command->isEnabled())
                command->click();
        });
    }
}

void RibbonGroup::setFolded(bool aFolded)
{
    if (aFolded == m_folded)
        return;
    QToolButton *button = dropDown();
    auto *column = qobject_cast<QVBoxLayout *>(layout());
    m_moving = true;
    if (aFolded) {
        // The commands wait in a hidden holder, each keeping whether the program shows it, so
        // that showing or hiding one while the group is folded counts when it unfolds.
        if (!m_holder) {
            m_holder = new QWidget(this);
            m_holder->hide();
        }
        const QList<QToolButton *> all = commands();
        m_foldedCommands.clear();
        for (QToolButton *b : all) {
            const bool hidden = b->isHidden();
            m_row->removeWidget(b);
            b->setParent(m_holder);
            b->setVisible(!hidden);
            m_foldedCommands.append(b);
        }
        m_folded = true;
        column->insertWidget(0, button, 0, Qt::AlignHCenter);
        button->show();
    } else {
        const QList<QToolButton *> all = commands();
        m_folded = false;
        m_foldedCommands.clear();
        column->removeWidget(button);
        button->hide();
        for (QToolButton *b : all) {
            const bool hidden = b->isHidden();
            m_row->addWidget(b);
            b->setVisible(!hidden);
        }
    }
    m_moving = false;
    followCommands();
    updateGeometry();
}

void RibbonGroup::setHiddenWhileEmpty(bool aOn)
{
    m_hiddenWhileEmpty = aOn;
    for (QToolButton *b : commands())
        b->installEventFilter(this);
    followCommands();
}

void RibbonGroup::followCommands()
{
    if (!m_hiddenWhileEmpty || m_moving)
        return;
    setVisible(!shownCommands().isEmpty());
}

bool RibbonGroup::event(QEvent *aEvent)
{
    // A command added to the row is watched as the ones before it.
    if (aEvent->type() == QEvent::ChildAdded && m_hiddenWhileEmpty) {
        if (auto *b = qobject_cast<QToolButton *>(static_cast<QChildEvent *>(aEvent)->child());
            b && b != m_dropDown) {
            b->installEventFilter(this);
        }
    }
    return QWidget::event(aEvent);
}

bool RibbonGroup::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::ShowToParent || aEvent->type() == QEvent::HideToParent)
        followCommands();
    return QWidget::eventFilter(aWatched, aEvent);
}

int FitRibbonGroups(QWidget *aTab, int aWidth)
{
    auto *layout = aTab ? qobject_cast<QBoxLayout *>(aTab->layout()) : nullptr;
    if (!layout)
        return aTab ? aTab->sizeHint().width() : 0;
    struct Group
    {
        RibbonGroup *group;
        int open;
        int folded;
        bool fold = false;
    };
    std::vector<Group> groups;
    int width = horizontalMargins(layout);
    int shown = 0;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *w = layout->itemAt(i)->widget();
        if (!w || w->isHidden())
            continue;
        ++shown;
        if (auto *g = dynamic_cast<RibbonGroup *>(w)) {
            groups.push_back({ g, g->openWidth(), g->foldedWidth() });
            width += groups.back().open;
        } else {
            width += widthOf(w);
        }
    }
    if (shown > 1)
        width += layout->spacing() * (shown - 1);
    // The last group folds first, as the ribbon's users know it ...
    for (auto g = groups.rbegin(); g != groups.rend() && width > aWidth; ++g) {
        if (g->folded < g->open) {
            g->fold = true;
            width -= g->open - g->folded;
        }
    }
    // ... and each opens again where the room that the folds made is enough for it.
    for (Group &g : groups) {
        if (g.fold && width + g.open - g.folded <= aWidth) {
            g.fold = false;
            width += g.open - g.folded;
        }
    }
    for (const Group &g : groups)
        g.group->setFolded(g.fold);
    return width;
}

} // namespace platform
