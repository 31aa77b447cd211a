// The main window's relationships page: the data repository's relationships in the three-way
// grid frame (four panes with their take buttons, the count of conflicts above them and the
// seven-entry description of the selected relationship below them), where the other section
// pages have the plain section panes. The navigation, the layouts and the takes reach both
// kinds of page through the trees they share.
#pragma once

#include "records/merge_vocabulary.h"

class QWidget;

namespace merge_app::ui {

// The section a page of the main window shows: a section pane page or the grid frame; sNA for
// any other widget and for none.
records::TSection SectionOfPage(const QWidget *aPage);

} // namespace merge_app::ui
