/*
 * Gives the main window one way to reach its pages, whether a page holds plain section panes or
 * the relationships grid frame. The frame is built on first request and kept in RelationshipsFrame
 * for later calls. sectionPage and pageTrees only look a page up, whereas pageOf and
 * fillSectionPage build the frame when it is missing.
 */
#include "merge_app/ui/relationships_page.h"

#include "merge_app/ui/main_window.h"

#include "merge_views/ui/detail_strip.h"
#include "merge_views/ui/grid_frame.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/scroll_group.h"

#include <QTabWidget>

namespace merge_app::ui {

using namespace records;
using merge_views::ui::GridFrame;
using merge_views::ui::SectionPanes;
using merge_views::ui::TakePanes;

// A null page fails both casts, so it ends at sNA like a widget of another type.
TSection SectionOfPage(const QWidget *aPage)
{
    if (const auto *panes = dynamic_cast<const SectionPanes *>(aPage))
        return panes->section();
    if (const auto *frame = dynamic_cast<const GridFrame *>(aPage))
        return frame->section();
    return sNA;
}

GridFrame *TForm1::relationshipsFrame()
{
    if (RelationshipsFrame)
        return RelationshipsFrame;
    RelationshipsFrame = new GridFrame(SectionTabs);
    RelationshipsFrame->setObjectName(QStringLiteral("RelationshipsFrame"));
    RelationshipsFrame->initialize(sRelationships);
    // Its takes report to the window as the section pages' takes do.
    RelationshipsFrame->setResolutionScreens(&m_paneScreens);
    // The frame may be built long after these two options were set, so it takes over their current
    // values here.
    RelationshipsFrame->panes()->scrollGroup()->setSynchronised(m_synchronisedScrolling);
    RelationshipsFrame->panes()->scrollGroup()->setMirrorCurrent(m_synchronizeMoves);
    RelationshipsFrame->panes()->Taken = [this](int) { RefreshMergeState(); };
    RelationshipsFrame->RowSelected = [this](TMrgSide aSide, int aRow) {
        // Tested when a row is selected, so LineSelected may be assigned after the frame is built.
        if (LineSelected)
            LineSelected(sRelationships, int(aSide), aRow);
    };
    // Out of sight until its page is placed.
    RelationshipsFrame->hide();
    return RelationshipsFrame;
}

QWidget *TForm1::sectionPage(TSection aSection) const
{
    if (aSection == sRelationships)
        return RelationshipsFrame;
    return sectionPanes(aSection);
}

// For the relationships the result is null until the frame exists, so callers must test it.
TakePanes *TForm1::pageTrees(TSection aSection) const
{
    if (aSection == sRelationships)
        return RelationshipsFrame ? RelationshipsFrame->panes() : nullptr;
    return sectionPanes(aSection);
}

QWidget *TForm1::pageOf(TSection aSection)
{
    if (aSection == sRelationships)
        return relationshipsFrame();
    return panesOf(aSection);
}

void TForm1::fillSectionPage(int aRow, TSection aSection)
{
    if (aSection != sRelationships) {
        panesOf(aSection)->fill(aRow, 0);
        return;
    }
    // The relationships belong to the repository row; the frame reads the section's working
    // set, where every take on the page goes.
    GridFrame *frame = relationshipsFrame();
    frame->prepareData();
    frame->refresh();
    frame->detailStrips()->ClearLineDetails();
}

void WindowMergeScreens::resetRelationshipsFrame()
{
    // A frame not yet built has nothing to reset, and none is built for it.
    if (m_window.RelationshipsFrame)
        m_window.RelationshipsFrame->resetData();
}

} // namespace merge_app::ui
