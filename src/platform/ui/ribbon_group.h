// A captioned group of ribbon commands, and the fitting of one ribbon tab's groups to the width
// the window gives it. A ribbon too narrow for every command side by side folds its groups, the
// last first, each into one drop-down button that offers the group's commands in a menu; a group
// unfolds again as soon as there is room. No command is ever squeezed below the width its caption
// needs: where even the folded groups do not fit, the ribbon's strip scrolls.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;

namespace platform {

class RibbonGroup : public QWidget
{
public:
    RibbonGroup(const QString &aCaption, QWidget *aParent);

    // Where the group's command buttons go, side by side in the order added.
    QHBoxLayout *row() const { return m_row; }
    QLabel *caption() const { return m_caption; }
    // The button that stands for the folded group, captioned with the group's caption; its menu
    // lists the commands the group shows, each in its present state, and an entry chosen
    // presses its command. Made on first need.
    QToolButton *dropDown();

    bool isFolded() const { return m_folded; }
    void setFolded(bool aFolded);
    // The group's width with its commands side by side, and folded.
    int openWidth() const;
    int foldedWidth() const;
    // The group's command buttons, open or folded, in order; and those of them the program
    // shows (the ones it hid are left out).
    QList<QToolButton *> commands() const;
    QList<QToolButton *> shownCommands() const;
    // A group whose commands are all hidden hides with them, caption and all, and shows again
    // with the first command shown. Only for a group whose visibility nothing else decides.
    void setHiddenWhileEmpty(bool aOn);

protected:
    bool event(QEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void fillMenu();
    void followCommands();

    QHBoxLayout *m_row;
    QLabel *m_caption;
    QToolButton *m_dropDown = nullptr;
    QMenu *m_menu = nullptr;
    // Holds the commands of the folded group, hidden, in their order.
    QWidget *m_holder = nullptr;
    QList<QPointer<QToolButton>> m_foldedCommands;
    bool m_folded = false;
    bool m_hiddenWhileEmpty = false;
    // Set while the commands move between the row and the holder.
    bool m_moving = false;
};

// Folds and unfolds the groups of one ribbon tab (the groups that stand in its layout) so that
// its commands fit in aWidth: the last group folds first, then the one before it, until the tab
// fits; then every folded group, the first first, unfolds again where there is room for it. A
// group that would be as wide folded as open stays open. Returns the tab's width after the fit,
// which is more than aWidth where even the folded groups do not fit.
int FitRibbonGroups(QWidget *aTab, int aWidth);

} // namespace platform
