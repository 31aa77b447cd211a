// The window in which one form of a task is merged: a preview of the form on each side
// (source branch "Server", ancestor "Original", target branch "Local") and of the merged form
// ("Merged"), and under them the form's properties, controls and tags table, each in four panes
// with take buttons; a strip describing the selected line on every side; the count of the form's
// conflicts; "Save" and "Cancel".
//
// Every take goes into the merge store at once, under the task row and the form's column, and
// the merged preview is painted again from the Result of the controls as the takes leave it,
// always for the form the window opened. "Cancel" puts the form's entries of the store back as
// they were when the window opened, so that a choice the user cancelled is never written; "Save"
// keeps them and the opener then marks the form's row.
//
// A frame-set form may, by the merge configuration, only be taken whole from one branch: the
// window then shows only the two branches, refuses single takes and asks for a branch instead.
// A form that no branch changed shows the ancestor alone.
#pragma once

#include "merge_views/ui/stacked_detail_window.h"
#include "records/detail_line_records.h"
#include "records/form_item_records.h"
#include "records/merge_store_records.h"

#include <QImage>

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QScrollArea;
class QSplitter;
class QTimer;

namespace merge_views::ui {

// The modal result of "Save".
inline constexpr int FormDetailsSaved = 87;

// The described properties of a control line read in project slot aSlot, as the child-controls
// frame describes them, with variable letters for "Data", the texts of custom properties,
// validators and arguments, the expression of a property, and "MustInput" named "Required" in
// the web-client forms of newer ancestors.
std::vector<records::TDetailLineProp> FormControlDetailEntries(const records::TMrgCommon &aLine,
                                                               int aSlot,
                                                               const QString &aParentFormModel,
                                                               const QString &aBaseVersion);

class FormDetailsWindow : public StackedDetailWindow
{
public:
    explicit FormDetailsWindow(QWidget *aParent = nullptr);
    ~FormDetailsWindow() override;

    // Instead of waiting for the user, exec() hands the shown window to the hook and returns
    // what it answers (tests and runs without a screen). The hook may click and take.
    using AnswerHook = std::function<int(FormDetailsWindow &aWindow)>;
    static void setAnswerHook(AnswerHook aHook);

    // Asks the user for the branch a frame-set form is taken from, with the message and the
    // form's row; true when a branch was chosen (the window then saves and closes). Unset: the
    // take-one-side window of the branch windows.
    using SingleSidePrompt = std::function<bool(const QString &aMessage, int aFormRow)>;
    void setSingleSidePrompt(SingleSidePrompt aPrompt) { m_singleSidePrompt = std::move(aPrompt); }

    // The ancestor file's version text, read by the names of web-client control properties.
    void setBaseVersion(const QString &aVersion) { m_baseVersion = aVersion; }

    // Loads form row aFormRow of task row aTaskRow from the store (the task's forms standing in
    // the forms working set) and shows it. aParentFormModel is the model of the source branch's
    // form.
    void load(int aTaskRow, int aFormRow, const QString &aParentFormModel);
    int taskRow() const { return m_taskRow; }
    int formRow() const { return m_formRow; }
    // The form's column in the store: the form row plus 1.
    int formColumn() const { return m_formRow + 1; }
    // A frame-set form that is only taken whole.
    bool singleSideForm() const;

    // The previews: sides msLeft, msBase, msRight, msResult.
    QLabel *preview(TMrgSide aSide) const;
    QImage previewImage(TMrgSide aSide) const;
    // The controls the last painting of the side's preview listed (entry 0 a placeholder).
    const records::TFormItems &paintedItems(TMrgSide aSide) const;
    // The box that scrolls the side's preview; the four move together.
    QScrollArea *previewBox(TMrgSide aSide) const;
    // Whether the side's panel (preview and panes) is shown.
    bool sideShown(TMrgSide aSide) const;

    void showLineDetails(TSection aSection, int aRow) override;
    // Paints the three sides' previews and the merged one.
    void paintPreviews();
    // Paints the merged preview again from the controls' Result, for the form of the opening.
    void paintMergedPreview();
    // A double click on a row of a controls tree: a table control shows its columns in the
    // child-controls window. False when the row is no table control.
    bool showChildControls(TMrgSide aTree, int aRow);

    // Also stops the timers that ask for a frame-set form's branch and close after the answer.
    void done(int aResult) override;

protected:
    std::function<int()> answerHookCall() override;
    records::TSectionData *storedSection(TSection aSection) const override;
    void saveTakeRecords() override;
    void restoreTakeRecords() override;
    // The merged preview follows the takes and Cancel.
    void storeChanged() override;

private:
    struct SavedTakeRecord
    {
        std::size_t rows = 0;
        bool present = false;
        records::MrgPointers items;
        records::MrgPointers properties;
        records::MrgPointers tags;
    };
    struct FormIds
    {
        bool present = false;
        int program = 0;
        int task = 0;
        int display = 0;
    };
    FormIds formIdsOf(TMrgSide aSide) const;
    FormIds mergedFormIds() const;
    void prepareDisplayTexts();
    void applySideLayout();
    bool singleView() const;
    bool askForSide();
    void setPreview(TMrgSide aSide, const QImage &aImage);
    void syncPreviewScrolling(QScrollArea *aScrolled);
    void fitPreviewHeight();

    int m_taskRow = -1;
    int m_formRow = -1;
    QString m_parentFormModel;
    QString m_baseVersion;
    // By side - 1: Left, Right, Base, Result.
    std::array<QWidget *, 4> m_previewPanels {};
    std::array<QLabel *, 4> m_previews {};
    std::array<QScrollArea *, 4> m_previewBoxes {};
    bool m_syncingPreviews = false;
    QSplitter *m_splitter = nullptr;
    std::array<QImage, 4> m_images {};
    std::array<records::TFormItems, 4> m_items {};
    QTimer *m_forceSideTimer = nullptr;
    QTimer *m_closeTimer = nullptr;
    SingleSidePrompt m_singleSidePrompt;
    // What Cancel puts back of the record of takes.
    SavedTakeRecord m_savedTakes;
    // The form has nothing to merge: only the ancestor is shown.
    bool m_singleView = false;
};

// What the opener did with a form row.
enum class FormDetailsOutcome {
    NoForm, // no side has a form in the row
    Cancelled,
    Resolved, // saved with every conflict taken: the row is marked taken
    Open, // saved with a conflict left: the row stays as it was
};

// Opens the window for form row aFormRow of task row aTaskRow (as a double click on the forms
// pane does; the task's forms stand in the forms working set) and applies its answer to the
// row, in the store under that task row.
FormDetailsOutcome OpenFormDetails(int aTaskRow, int aFormRow, FormDetailsWindow &aWindow,
                                   merge::ResolutionScreens &aScreens);

// Takes aSide (the source or the target branch) for every conflict of form row aFormRow of task
// row aTaskRow, as the window's take buttons would, without showing the window, and marks the
// row as a save with every conflict taken does. Open when a conflict could not be taken (a
// frame-set form taken only whole keeps its conflicts for the window).
FormDetailsOutcome TakeFormFromBranch(int aTaskRow, int aFormRow, TMrgTakeLine aSide,
                                      FormDetailsWindow &aWindow,
                                      merge::ResolutionScreens &aScreens);

} // namespace merge_views::ui
