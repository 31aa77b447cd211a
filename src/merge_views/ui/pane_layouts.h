// How the four panes of a section share their page. Three arrangements are chosen in the ribbon:
// split (source and target branch side by side above the Result), vertical (source, Result and
// target side by side) and split with the common ancestor (source, ancestor and target above
// the Result). A section with nothing to merge, and every section of a task that exists on one
// side only or is taken whole from one side, shows a single pane that fills the page.
#pragma once

#include "merge/merge_progress.h"
#include "records/merge_vocabulary.h"

namespace merge_views::ui {

using records::TMrgSide;
using records::TSection;

// The codes the ribbon's layout buttons stand for.
enum class PaneLayout { None = 0, Split = 1, Vertical = 2, SplitWithAncestor = 3 };

// The sizes an arrangement gives for the size of the page that holds the panes. A width of 0
// means the pane is not shown in the top row; the pane that ends the top row takes what is left
// and has no size of its own here (its entry is 0). resultHeight is 0 when the Result stands in
// the top row (vertical) instead of below it.
struct PanelSizes
{
    int leftWidth = 0;
    int baseWidth = 0;
    int resultWidth = 0;
    int resultHeight = 0;
};

PanelSizes LayoutPanelSizes(PaneLayout aLayout, int aParentWidth, int aParentHeight);

// The height of the splitter above the Result in the layouts that put the Result below.
constexpr int ResultSplitterHeight = 3;

bool IsDataSourceDetailSection(TSection aSection);
bool IsFormDetailSection(TSection aSection);

// Whether the section is shown as one pane: at once for a task taken or present whole from one
// side; never for the data sources; else when neither the conflicts nor the changes touch the
// section (a detail section counts its whole group, and the forms count the form details).
bool ShowSinglePane(TSection aSection, bool aTaskWholeSide, const merge::SectionSet &aConflicts,
                    const merge::SectionSet &aChanges);

// The task row shown comes whole from one side: its task-list line takes one branch's task, or
// (below the program level) at least two of its three sides have no task.
bool IsTaskRowWholeSide(int aTaskRow);
// The side a whole-side task row is shown from: msLeft or msRight for the branch taken (msBase
// when that branch's task line is a filler), else the only side that has the task; msNone for
// the program level and for a row beyond the task list. A task one branch deleted and the other
// changed shows the branch that kept it until a side is taken: that branch's work is what the
// user decides about.
TMrgSide TaskRowSourceSide(int aTaskRow);

// The task row's line among the program's tasks (the Tasks page of the program level) is a
// conflict: one branch deleted the task, the other changed it. Its take decides the task.
bool IsTaskRowDeletionConflict(int aTaskRow);
// The same, while no side of it is taken.
bool IsTaskRowDeletionConflictOpen(int aTaskRow);

// The side an argument list with nothing to merge is shown from: the target branch when
// neither the ancestor's nor the source branch's lines hold an XML node, else the source branch
// when neither the ancestor's nor the target's do, else the ancestor.
TMrgSide ArgumentsSingleSide();

// The pane a section shows alone for the task row, or msNone when it shows the panes of the
// layout. The menu entries' properties and the component items always show every pane.
TMrgSide SinglePaneSideOf(TSection aSection, int aTaskRow, const merge::SectionSet &aConflicts,
                          const merge::SectionSet &aChanges);

} // namespace merge_views::ui
