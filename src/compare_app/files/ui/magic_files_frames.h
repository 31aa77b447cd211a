// The three comparison frames of the main window (INI, colour and font files), each on a page of
// its own, and the ten actions that the ribbon's "Magic files" tab shows: created on first use,
// kept while the window lives, and forwarding each action to the frame of the page shown.
#pragma once

#include "compare_app/files/ui/comparison_frame.h"

#include <QObject>

#include <array>
#include <functional>

class QAction;
class QActionGroup;

namespace compare_app::files::ui {

class TMagicFilesFrames : public QObject
{
public:
    // The pages the frames fill; not owned.
    TMagicFilesFrames(QWidget *aMagicINITab, QWidget *aColorsTab, QWidget *aFontsTab,
                      QObject *aParent = nullptr);

    // Creates the frame of the kind in its page, or brings the actions in line with the one that
    // exists; gives the frame.
    TframeCustomFileComparison *PrepareFrame(TFileComparerType aKind);
    // Every action unchecked and disabled, the three filter buttons all raised.
    void DisableActions();
    // Runs the action on the frame of the page shown; nothing when another page is shown or its
    // frame does not exist yet.
    void ExecuteFrameAction(QAction *aAction);
    TframeCustomFileComparison *GetCurrentFocusedFrame() const;

    QAction *Action(TframeCustomFileComparison::TAction aAction) const { return fActions[aAction]; }
    TframeCustomFileComparison *Frame(TFileComparerType aKind) const { return fFrames[aKind]; }

    // The page the window shows; the window sets it (tests too).
    std::function<QWidget *()> ActivePage;

private:
    void InitializeFrameActions(TframeCustomFileComparison *aFrame);

    std::array<QWidget *, 3> fPages;
    std::array<TframeCustomFileComparison *, 3> fFrames {};
    std::array<QAction *, TframeCustomFileComparison::kActionCount> fActions {};
    // "All", "Diffs" and "Same": one of them is down, except while all are raised together.
    QActionGroup *fFilterGroup = nullptr;
};

} // namespace compare_app::files::ui
