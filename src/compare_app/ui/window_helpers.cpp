/*
 * Adds folding groups to a ribbon row and places a form over a tree.
 */
#include "compare_app/ui/window_helpers.h"

#include "platform/ui/ribbon_group.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace compare_app::ui {

QHBoxLayout *RibbonGroupRow(QWidget *aTab, QBoxLayout *aRibbon, int aAt, const QString &aCaption)
{
    auto *group = new platform::RibbonGroup(aCaption, aTab);
    aRibbon->insertWidget(aAt, group);
    return group->row();
}

void CenterFormOverTree(QWidget *aForm, const QWidget *aTree, bool aKeep)
{
    if (!aForm || !aTree || aKeep)
        return;
    // The origin is in screen coordinates: a tree 400 wide at x 100 puts a form 200 wide at x 200.
    const QPoint origin = aTree->mapToGlobal(QPoint(0, 0));
    aForm->move(origin.x() + aTree->width() / 2 - aForm->width() / 2, origin.y());
}

} // namespace compare_app::ui
