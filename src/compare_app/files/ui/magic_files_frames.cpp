/*
 * Creates ten shared actions and up to three comparison frames, and routes a triggered action to
 * the frame whose page is active. The table of action rows drives creation, assignment to frames
 * and the way back from a QAction to its action value. PrepareFrame builds a frame the first time
 * its kind is asked for and activates the same one afterwards. ActivePage must be set by the
 * owner, since without it no action reaches a frame.
 */
#include "compare_app/files/ui/magic_files_frames.h"

#include "foundation/translation.h"

#include <QAction>
#include <QActionGroup>
#include <QVBoxLayout>

namespace compare_app::files::ui {

namespace {

using Frame = TframeCustomFileComparison;

// Each value in the frame's action range needs a row: the constructor fills fActions from these
// rows, and DisableActions uses every entry without a null test.
struct ActionRow
{
    Frame::TAction action;
    const char *caption;
    bool toggle;
};

// In the order of the frame's action values.
constexpr ActionRow kActionRows[] = {
    { Frame::actPrevSection, "Prev", false },
    { Frame::actNextSection, "Next", false },
    { Frame::actPrevDiff, "Prev", false },
    { Frame::actNextDiff, "Next", false },
    { Frame::actShowAll, "All", true },
    { Frame::actShowDifferences, "Diffs", true },
    { Frame::actShowSame, "Same", true },
    { Frame::actBoldKeys, "Bold Keys", true },
    { Frame::actHideComments, "Hide comments", true },
    { Frame::actSortByKeys, "Sort by Keys", true },
};

} // namespace

TMagicFilesFrames::TMagicFilesFrames(QWidget *aMagicINITab, QWidget *aColorsTab, QWidget *aFontsTab,
                                     QObject *aParent)
    : QObject(aParent)
    , fPages { aMagicINITab, aColorsTab, aFontsTab }
    , fFilterGroup(new QActionGroup(this))
{
    for (const ActionRow &row : kActionRows) {
        auto *action
            = new QAction(foundation::TranslatePhrase(QString::fromLatin1(row.caption)), this);
        action->setCheckable(row.toggle);
        connect(action, &QAction::triggered, this, [this, action] { ExecuteFrameAction(action); });
        fActions[row.action] = action;
    }
    for (Frame::TAction filter :
         { Frame::actShowAll, Frame::actShowDifferences, Frame::actShowSame })
        fFilterGroup->addAction(fActions[filter]);
    fFilterGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    DisableActions();
}

// The group is loosened first because ExclusiveOptional allows all three filters to be up.
// Exclusive is then restored, so a click on the filter that is down cannot raise it. setChecked
// does not emit triggered, so no frame action runs from here.
void TMagicFilesFrames::DisableActions()
{
    fFilterGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction *action : fActions) {
        action->setChecked(false);
        action->setEnabled(false);
    }
    fFilterGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

void TMagicFilesFrames::InitializeFrameActions(TframeCustomFileComparison *aFrame)
{
    for (const ActionRow &row : kActionRows)
        aFrame->AssignAction(fActions[row.action], row.action);
}

TframeCustomFileComparison *TMagicFilesFrames::PrepareFrame(TFileComparerType aKind)
{
    // A reference into fFrames, so the assignment below also stores the new frame. The kind is the
    // index of both arrays and must match the page order INI, colours, fonts.
    TframeCustomFileComparison *&frame = fFrames[aKind];
    if (frame) {
        // Resetting comes before Activate, so that whatever the frame sets on the actions is not
        // wiped out again.
        DisableActions();
        frame->Activate();
        return frame;
    }
    QWidget *page = fPages[aKind];
    frame = new TframeCustomFileComparison(page);
    if (!page->layout()) {
        auto *fill = new QVBoxLayout(page);
        fill->setContentsMargins(0, 0, 0, 0);
    }
    page->layout()->addWidget(frame);
    frame->setVisible(true);
    frame->Initialize(aKind);
    DisableActions();
    InitializeFrameActions(frame);
    return frame;
}

// Goes by the page shown, not by keyboard focus. The result is null without an ActivePage
// function, on a foreign page, or when the page's frame has not been created.
TframeCustomFileComparison *TMagicFilesFrames::GetCurrentFocusedFrame() const
{
    QWidget *page = ActivePage ? ActivePage() : nullptr;
    for (std::size_t kind = 0; kind < fPages.size(); ++kind) {
        if (page && page == fPages[kind])
            return fFrames[kind];
    }
    return nullptr;
}

void TMagicFilesFrames::ExecuteFrameAction(QAction *aAction)
{
    TframeCustomFileComparison *frame = GetCurrentFocusedFrame();
    if (!frame)
        return;
    for (const ActionRow &row : kActionRows) {
        if (fActions[row.action] == aAction) {
            frame->ExecuteActionX(row.action);
            return;
        }
    }
}

} // namespace compare_app::files::ui
