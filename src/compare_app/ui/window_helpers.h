// Window helpers of the compare program: placing a window over a tree, and the ribbon's groups.
#pragma once

#include "compare_app/compare/project_sides.h"

#include <QWidget>

class QBoxLayout;
class QHBoxLayout;

namespace compare_app::ui {

// The pane a side number names: 0 the left, any other the right. The window numbers its sides
// where a person acts on them (a tree's place, a search window's side); what it hands down takes
// the pane, and the projects behind the panes come from the window's look.
constexpr compare_app::compare::ProjectSide PaneOfSide(int aSide)
{
    return aSide == 0 ? compare_app::compare::ProjectSide::Left
                      : compare_app::compare::ProjectSide::Right;
}

// The window's middle over the tree's middle, its top at the tree's top, unless either is
// missing or aKeep is set.
void CenterFormOverTree(QWidget *aForm, const QWidget *aTree, bool aKeep);

// A ribbon group inserted at aAt in the ribbon tab's row: its buttons in the row returned, its
// caption centred under them, as every tab of the ribbon shows its groups. The group (the row's
// widget, a platform::RibbonGroup) folds into a drop-down button where the window is too narrow
// for the tab's commands side by side.
QHBoxLayout *RibbonGroupRow(QWidget *aTab, QBoxLayout *aRibbon, int aAt, const QString &aCaption);

} // namespace compare_app::ui
