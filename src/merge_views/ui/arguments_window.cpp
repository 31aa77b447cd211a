/*
 * Runs the modal window in which one argument list is merged or, with merging off, only viewed.
 * ShowArgumentDetails loads the list from the merge store into the sArguments working set and
 * tells the window which list it is; exec then calls prepare, which fills the panes, counts the
 * marks and takes the snapshot that reject restores. The working set and the progress flags are
 * shared merge state, not the window's own. done forgets the list, so ShowArgumentDetails has to
 * come before each exec.
 */
#include "merge_views/ui/arguments_window.h"
#include "views/ui/check_window_support.h"

#include "foundation/app_control.h"
#include "foundation/translation.h"
#include "foundation/ui/control_widths.h"
#include "foundation/ui/window_support.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/section_pane_looks.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/virtual_tree.h"
#include "text/model_types.h"
#include "text/object_names.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace merge_views::ui {

using views::ui::ExecAnswered;
using views::ui::SaveCancelRow;
using views::ui::TranslateWindow;

using namespace records;

namespace {

// One hook shared by all windows, created on first use. While it is empty, exec passes no hook
// function on.
ArgumentsWindow::AnswerHook &argumentsAnswerHook()
{
    static ArgumentsWindow::AnswerHook hook;
    return hook;
}

constexpr TMrgSide ArgumentSides[] = { msLeft, msRight, msBase, msResult };

// The rows of the list that a branch changed, and those both changed (marked "CC").
void countArgumentMarks(int &aChanges, int &aConflicts)
{
    aChanges = 0;
    // Set before the early return below, so both outputs hold a value even when there is no
    // working set.
    aConflicts = merge::CountArgumentChangesAndConflicts(false);
    const merge::SectionArrays *set = merge::WorkingSet(sArguments);
    if (!set)
        return;
    // The sides may differ in length, so the longest decides and shorter ones are skipped for the
    // rows they lack.
    const std::size_t rows = std::max({ set->Left.size(), set->Right.size(), set->Base.size() });
    for (std::size_t i = 0; i < rows; ++i) {
        bool marked = false;
        bool both = false;
        for (const MrgLines *lines : { &set->Left, &set->Right, &set->Base }) {
            if (i >= lines->size())
                continue;
            const QString &mode = (*lines)[i].vMode;
            marked = marked || !mode.isEmpty();
            both = both || mode == QLatin1String("CC");
        }
        // A row counts once however many sides are marked: marks on Left and Base make one change.
        // A "CC" on one side is enough to leave the row out, as conflicts are counted separately
        // above.
        if (marked && !both)
            ++aChanges;
    }
}

// Loads the list's stored arrays into the arguments' working set.
void loadArgumentWorkingSet(TSection aSection, int aTaskRow, int aLine)
{
    merge::SectionArrays *working = merge::WorkingSet(sArguments);
    if (!working)
        return;
    *working = merge::SectionArrays {};
    const merge::SectionArrays a
        = merge::FetchMrgSectionArrays(sArguments, aSection, aLine, 0, aTaskRow);
    // The working set was emptied first, so nothing of the previous list remains. Mind the
    // argument order: the Result comes before the Base.
    merge::StoreSectionWorkingArrays(sArguments, a.Left, a.Right, a.Pointers, a.Result, a.Base);
}

} // namespace

TArgumentType GetArgumentTypeOfLines(const MrgLines &aLeft, const MrgLines &aRight,
                                     const MrgLines &aBase)
{
    // Lines without a kind are passed over, so one at the head of a list does not hide the kind
    // named further down.
    for (const MrgLines *lines : { &aLeft, &aRight, &aBase })
        for (const TMrgCommon &line : *lines)
            if (line.ArgumentType != atNA)
                return line.ArgumentType;
    return atNA;
}

int ArgumentsWindowWidth(TArgumentType aType)
{
    return aType == atUserEvent || aType == atInvokeDotNet ? 1600 : 1200;
}

ArgumentsWindow::ArgumentsWindow(QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(QStringLiteral("Arguments"));
    m_layout = new QVBoxLayout(this);
    // Empty until the conflicts are counted: the count sets the translated text.
    m_conflicts = new QLabel(this);
    m_conflicts->setObjectName(QStringLiteral("MrgArgumentsConflictsNo"));
    m_conflicts->setAlignment(Qt::AlignCenter);
    m_conflicts->hide();
    // The label is item 0 of the layout and the button row item 1; prepare relies on this when it
    // inserts the panes at index 1, between them.
    m_layout->addWidget(m_conflicts);
    m_layout->addLayout(SaveCancelRow(*this, ArgumentsSaved, m_save, m_cancel));
    m_screens.addLabel(m_conflicts);
    // A take of an argument line finds its list through the window.
    m_screens.setArgumentList([this] { return GetArgumentSection(); },
                              [this] { return GetArgumentOperIdx(); });
    // Takes in other sections leave the argument texts alone.
    m_screens.setTakeNotice([this](TSection aSection) {
        if (aSection == sArguments)
            afterTake();
    });
    resetFields();
    resize(1200, 500);
    // The window's own texts pass the translator once, here; the panes, made when a list is
    // shown, translate their captions as they build them.
    TranslateWindow(this);
}

ArgumentsWindow::~ArgumentsWindow() = default;

void ArgumentsWindow::setAnswerHook(AnswerHook aHook)
{
    argumentsAnswerHook() = std::move(aHook);
}

bool ArgumentsWindow::MergingDisabled()
{
    return foundation::AppCtrl().MergeConfig.DisableMergingArguments;
}

void ArgumentsWindow::SetArgumentDetails(TSection aSection, TArgumentType aArgType, int aArgOperIdx,
                                         int aTaskIdx)
{
    // prepare reads all four: the kind chooses columns and width, while section, row and line
    // locate the list in the store for the snapshot and for reloading on Cancel.
    FArgSection = aSection;
    FArgumentType = aArgType;
    FArgOperIdx = aArgOperIdx;
    FTaskIdx = aTaskIdx;
}

void ArgumentsWindow::resetFields()
{
    FArgumentType = atNA;
    FArgSection = sNA;
    FArgOperIdx = 0;
    FTaskIdx = 0;
}

void ArgumentsWindow::setResolutionScreens(merge::ResolutionScreens *aScreens)
{
    m_screens.setInner(aScreens);
}

void ArgumentsWindow::prepare()
{
    const bool disabled = MergingDisabled();
    // The width the kind of list needs, within the screen.
    int width = ArgumentsWindowWidth(FArgumentType);
    // Only these kinds are cut to the screen here; for the others the check against the desktop
    // further down is what limits the width.
    switch (FArgumentType) {
    case atCallOp:
    case atRaiseEventOp:
    case atUserEvent:
    case atInvokeDotNet:
        width = foundation::ui::ClampToScreenWidth(width);
        break;
    default:
        break;
    }
    // A window that already has the right size is not moved back to the centre.
    if (this->width() != width || height() != 500) {
        resize(width, 500);
        foundation::ui::CenterFormOnScreen(this);
    }
    // A desktop narrower than the window keeps a margin beside it.
    const int desktop = foundation::ui::ScreenWidth();
    if (desktop > 0 && desktop < this->width())
        resize(desktop - 10, height());
    m_conflicts->hide();

    // The columns are those of the kind of list: panes of another kind are made anew.
    if (!m_panes || m_panesType != FArgumentType) {
        // Deleting the null pointer of the first opening does nothing. Panes of the same kind are
        // kept and only filled again.
        delete m_panes;
        m_panes = new SectionPanes(sArguments, this, FArgumentType);
        m_panesType = FArgumentType;
        m_panes->setResolutionScreens(&m_screens);
        m_layout->insertWidget(1, m_panes, 1);
    }
    // Has to run before fill, so that the lines already carry their letters, names and attributes
    // when the panes read them.
    prepareDisplayTexts();
    m_panes->fill(FTaskIdx, 0);
    // The panes are arranged once the list's changes and conflicts are known (below).

    int changes = 0;
    int conflicts = 0;
    countArgumentMarks(changes, conflicts);
    merge::MergeProgress &progress = merge::mergeState().Progress;
    // The flags are only set here, not cleared, and must be set before arrangePanes, which reads
    // them to decide whether a single pane is enough.
    if (conflicts > 0)
        progress.SectionsWithConflicts.set(sArguments);
    if (changes > 0)
        progress.SectionsWithChanges.set(sArguments);
    arrangePanes();
    if (conflicts > 0) {
        m_conflicts->setText(foundation::TranslatePhrase(QStringLiteral("Conflicts"))
                             + QStringLiteral(": ") + QString::number(conflicts));
        m_conflicts->show();
    }
    // Set on every opening, because a view without merging turns the label black further down.
    m_conflicts->setStyleSheet(QStringLiteral("color: red;"));

    // What Cancel puts back: the list's entry and the row's argument section, which the takes
    // write to.
    const TSection owner = FArgSection;
    // The lambdas copy these locals rather than reading the members, so they still name this list
    // after resetFields has cleared the fields.
    const int row = FTaskIdx;
    const int line = FArgOperIdx;
    m_snapshot.save({ [=] { return StoredArraysOf(StoredArgumentList(row, owner, line)); },
                      [=] { return StoredArraysOf(StoredRowSection(row, sArguments)); } });

    // Without merging, no side can be taken: the changes are shown only.
    if (disabled)
        m_panes->panel(msResult)->hide();
    for (TMrgSide side : ArgumentSides)
        m_panes->buttonsTree(side)->setVisible(!disabled);
    m_save->setVisible(!disabled);
    m_cancel->setText(
        foundation::TranslatePhrase(disabled ? QStringLiteral("Close") : QStringLiteral("Cancel")));
    // Replaces the conflict count set above: with merging off, a list with 2 changes and 1
    // conflict shows this notice instead of "Conflicts: 1".
    if (disabled && changes + conflicts > 0) {
        m_conflicts->setText(foundation::TranslatePhrase(
            QStringLiteral("Arguments are not mergeable, this view shows changes only.")));
        m_conflicts->setStyleSheet(QStringLiteral("color: black;"));
        m_conflicts->show();
    }
    // From here on, reject has a snapshot to restore and done has state to clear.
    m_prepared = true;
}

void ArgumentsWindow::arrangePanes()
{
    const bool disabled = MergingDisabled();
    PaneLayout layout = PaneLayout::Split;
    // The chosen layout counts only while merging is on. With no source, or a source answering
    // None, the panes are vertical.
    if (!disabled)
        layout = m_layoutSource ? m_layoutSource() : PaneLayout::Vertical;
    if (layout == PaneLayout::None)
        layout = PaneLayout::Vertical;
    const merge::MergeProgress &progress = merge::mergeState().Progress;
    const TMrgSide single = SinglePaneSideOf(sArguments, FTaskIdx, progress.SectionsWithConflicts,
                                             progress.SectionsWithChanges);
    m_panes->arrange(layout, single);
    // A list with nothing to merge is one narrow pane.
    if (single != msNone) {
        // Overrides the width prepare chose: a call's list opened at 1200 shrinks to 450 when one
        // pane is enough.
        const int width = FArgumentType == atRaiseEventOp ? 600 : 450;
        if (this->width() != width) {
            resize(width, height());
            foundation::ui::CenterFormOnScreen(this);
        }
    }
}

void ArgumentsWindow::prepareDisplayTexts()
{
    for (TMrgSide side : ArgumentSides) {
        MrgLines *lines = WorkingLines(sArguments, side);
        if (!lines)
            continue;
        for (TMrgCommon &line : *lines) {
            // The slot is asked for line by line, since ids and names must be looked up in the
            // project the line's data belongs to.
            const int slot = SlotOfLine(side, line);
            const TMrgArgument &a = *line.Argument();
            // Letters are looked up only while they are missing and the argument names a variable,
            // so a filled line is not resolved again.
            const bool variable = a.Variable.isEmpty() && a.VarISN > 0;
            QString model;
            if (a.Model > 0) {
                // The stored id is turned into the model's index in this slot. Index 3 with the
                // name "Amount" is shown as "3  Amount", and as "3" when the model belongs to a
                // component.
                const int index = text::FindModelIndexByV10ID(model::SideInSlot(slot), a.Model);
                model = QString::number(index);
                // A component's model is named by its number only.
                if (a.Magic_Component_ID < 1)
                    model += QStringLiteral("  ")
                        + text::GetModelName(model::SideInSlot(slot), index);
            }
            const QString attribute = text::DecodeAttributeLetter(a.Attribute);
            // Lines whose texts are already right are left before edit(), so repeated passes do
            // not open them for writing.
            if (!variable && model == a.ModelName_toShow && attribute == a.Attribute_toShow)
                continue;
            TMrgArgument &edit = line.Argument().edit();
            if (variable) {
                edit.Variable = text::GetFieldLetters(model::SideInSlot(slot), line.Program_ID,
                                                      line.Task_ID, a.VarISN, a.VarParentISN);
                edit.Description = text::GetVariableName(model::SideInSlot(slot), line.Program_ID,
                                                         line.Task_ID, a.VarISN, a.VarParentISN);
            }
            if (a.Model > 0)
                edit.ModelName_toShow = model;
            edit.Attribute_toShow = attribute;
        }
    }
}

void ArgumentsWindow::afterTake()
{
    // Goes over all four sides again, since the lines a take has changed may still need their
    // display texts.
    prepareDisplayTexts();
}

void ArgumentsWindow::reject()
{
    if (m_prepared) {
        // The order matters: the store is put back first, then the working set is reloaded from
        // it, then texts, panes and counters follow. It must happen before QDialog::reject, which
        // calls done, where the fields naming the list are cleared.
        m_snapshot.restore();
        loadArgumentWorkingSet(FArgSection, FTaskIdx, FArgOperIdx);
        prepareDisplayTexts();
        if (m_panes)
            m_panes->refresh();
        merge::UpdateConflictsCounters(FTaskIdx, 0, sArguments, m_screens);
    }
    QDialog::reject();
}

void ArgumentsWindow::done(int aResult)
{
    QDialog::done(aResult);
    if (!m_prepared)
        return;
    // Cleared so that a second call of done does not repeat the clean-up.
    m_prepared = false;
    // prepare only sets this flag, so leaving it would make the next list look changed to
    // arrangePanes.
    merge::mergeState().Progress.SectionsWithChanges.reset(sArguments);
    resetFields();
}

int ArgumentsWindow::exec()
{
    prepare();
    // Refers to the static hook, so the lambda below can capture it by reference.
    const auto &hook = argumentsAnswerHook();
    // With merging off the window only shows the changes: it cannot be saved.
    return ExecAnswered(*this,
                        MergingDisabled() ? std::nullopt : std::optional<int>(ArgumentsSaved),
                        hook ? std::function<int()>([this, &hook] { return hook(*this); })
                             : std::function<int()>());
}

void ShowArgumentDetails(TSection aSection, int aTaskRow, int aLine, ArgumentsWindow &aWindow)
{
    // Loading comes first, because the kind of the list is read from the lines just loaded.
    loadArgumentWorkingSet(aSection, aTaskRow, aLine);
    const merge::SectionArrays *set = merge::WorkingSet(sArguments);
    aWindow.SetArgumentDetails(aSection, GetArgumentTypeOfLines(set->Left, set->Right, set->Base),
                               aLine, aTaskRow);
}

} // namespace merge_views::ui
