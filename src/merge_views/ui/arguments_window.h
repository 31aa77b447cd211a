// The window in which the argument list of one operation is merged: the arguments of a call, a
// raised event, an invoke or a user event of a task's logic or events, or of a menu entry, in
// four panes (source branch, ancestor, target branch, Result) with take buttons, the count of
// the list's conflicts, "Save" and "Cancel".
//
// The list is put into the arguments' working set by ShowArgumentDetails, which also tells the
// window which list it is. Every take goes into the merge store at once; "Cancel" puts the
// list's entries of the store back as they were when the window opened. Where the merge does
// not merge arguments, the window shows the changes only: no Result pane, no "Save", and
// "Close" instead of "Cancel".
#pragma once

#include "merge_views/ui/detail_store_snapshot.h"
#include "merge_views/ui/detail_window_screens.h"
#include "merge_views/ui/pane_layouts.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace merge_views::ui {

class SectionPanes;

using records::TArgumentType;

// The modal result of "Save".
inline constexpr int ArgumentsSaved = 85;

// The kind of an argument list: the first kind named by a Left line, else by a Right line, else
// by a Base line; atNA when none names one.
TArgumentType GetArgumentTypeOfLines(const records::MrgLines &aLeft,
                                     const records::MrgLines &aRight,
                                     const records::MrgLines &aBase);

// The width the window opens with for a kind of list, before it is cut to the screen.
int ArgumentsWindowWidth(TArgumentType aType);

class ArgumentsWindow : public QDialog
{
public:
    explicit ArgumentsWindow(QWidget *aParent = nullptr);
    ~ArgumentsWindow() override;

    // Instead of waiting for the user, exec() hands the shown window to the hook and returns
    // what it answers (tests and runs without a screen). The hook may click and take.
    using AnswerHook = std::function<int(ArgumentsWindow &aWindow)>;
    static void setAnswerHook(AnswerHook aHook);

    // Which list the arguments' working set holds; kept until the window closes.
    void SetArgumentDetails(TSection aSection, TArgumentType aArgType, int aArgOperIdx,
                            int aTaskIdx);
    TSection GetArgumentSection() const { return FArgSection; }
    int GetArgumentOperIdx() const { return FArgOperIdx; }
    TArgumentType argumentType() const { return FArgumentType; }

    // The screens the takes report to besides the window (the opener's).
    void setResolutionScreens(merge::ResolutionScreens *aScreens);
    // The layout chosen for the merge's panes (the opener's ribbon); the vertical one without.
    void setLayoutSource(std::function<PaneLayout()> aSource)
    {
        m_layoutSource = std::move(aSource);
    }

    // Shows the working set of the list given last (what the window's showing does).
    void prepare();
    int exec() override;
    void reject() override;
    void done(int aResult) override;

    // The panes of the list shown; null before the first prepare.
    SectionPanes *panes() const { return m_panes; }
    QLabel *conflictsLabel() const { return m_conflicts; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    // Whether the merge leaves arguments unmerged (the window then shows changes only).
    static bool MergingDisabled();

private:
    // Arranges the panes: without merging in the split layout (the Result hidden), otherwise in
    // the chosen one; a list with nothing to merge in the one pane of its side.
    void arrangePanes();
    void prepareDisplayTexts();
    void resetFields();
    void afterTake();

    TArgumentType FArgumentType = records::atNA;
    TSection FArgSection = records::sNA;
    int FArgOperIdx = 0;
    int FTaskIdx = 0;

    QVBoxLayout *m_layout = nullptr;
    SectionPanes *m_panes = nullptr;
    TArgumentType m_panesType = records::atNA;
    QLabel *m_conflicts = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    DetailWindowScreens m_screens;
    DetailStoreSnapshot m_snapshot;
    std::function<PaneLayout()> m_layoutSource;
    bool m_prepared = false;
};

// Puts the argument list of an operation (the line aLine of aSection in task row aTaskRow; for a
// menu entry sMenus, row 0 and the entry's row) into the arguments' working set and tells the
// window which list it is.
void ShowArgumentDetails(TSection aSection, int aTaskRow, int aLine, ArgumentsWindow &aWindow);

} // namespace merge_views::ui
