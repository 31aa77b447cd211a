// The programs page of the main window: the code view under the two programs trees, filled
// with the program or task chosen in either tree, and the opening of the first changed rows
// after a comparison.
#include "compare_app/ui/main_window.h"
#include "compare_app/ui/window_helpers.h"

#include "compare_app/app/on_demand_load.h"
#include "compare_app/app/startup.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/views/ui/code_view.h"
#include "compare_app/views/ui/form_comparison_window.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "compare_app/views/ui/tree_look.h"

#include "foundation/translation.h"

#include <QApplication>
#include <QLabel>

#include <QLayout>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <iterator>

namespace compare_app::ui {

namespace {

// The program and task of a row of one side's programs list; false for a blank row or a row
// beyond the list.
bool ProgramOfRow(const std::vector<records::TProgram_Array> &aRows, int aRow, int &aProgram,
                  int &aTask)
{
    if (aRow < 0 || aRow >= int(aRows.size()))
        return false;
    const records::TProgram_Array &row = aRows[std::size_t(aRow)];
    if (row.BlankLine || row.Program_ID <= 0)
        return false;
    aProgram = row.Program_ID;
    aTask = row.Task_ID;
    return true;
}

// Opens a row and every row above it in its tree.
void ExpandRowOf(platform::VirtualTree *aTree, int aRow)
{
    for (int row = aRow; row >= 0; row = aTree->parentRow(row)) {
        const QModelIndex index = aTree->indexOfRow(row);
        if (index.isValid())
            aTree->setExpanded(index, true);
    }
}

} // namespace

void TForm1::createProgramsPage()
{
    const RepositoryPage *page = repositoryPage(records::rpPrograms);
    if (!page)
        return;
    ProgramCodeView
        = new compare_app::views::ui::ProgramCodeView(m_programDetails, m_look, page->BottomPanel);
    ProgramCodeView->LeftLogicLineChosen = [this] {
        if (compare_app::views::ui::ComparedTreePair *pair = m_trees->pair(records::rpPrograms))
            pair->pressFlags().PairFromSelections = false;
    };
    ProgramCodeView->LinePanesReady = [this] { return m_state.DetailPanesReady; };
    ProgramCodeView->ComparisonOptions = [] { return compare_app::app::WithRepositoriesLoaded(); };
    if (page->BottomPanel->layout())
        page->BottomPanel->layout()->addWidget(ProgramCodeView);
    if (compare_app::views::ui::ComparedTreePair *pair = m_trees->pair(records::rpPrograms))
        pair->setItemHandler([this](compare_app::compare::ProjectSide aSide, int aRow) {
            ShowSelectedProgramDetails(int(compare_app::compare::sideIndex(aSide)), aRow);
        });
    // The steps between changes go on from the row the user chose.
    ProgramCodeView->setRowChosenHandler(
        [this](compare_app::views::ui::CodeViewTree *aTree) { UpdateChangeButtonsForTree(aTree); });
    // A double-click on a form row both sides hold opens the two forms' comparison.
    ProgramCodeView->setFormOpenHandler([this](compare_app::compare::ProjectSide, int aRow) {
        const compare_app::compare::ProgramDetailState &details = m_programDetails;
        if (aRow < 0 || aRow >= int(details.Left.Forms.size())
            || aRow >= int(details.Right.Forms.size()))
            return;
        const records::TForm_Array &left = details.Left.Forms[aRow];
        const records::TForm_Array &right = details.Right.Forms[aRow];
        if (left.Display_ID == 0 || right.Display_ID == 0)
            return;
        const auto drawn = [](const records::TForm_Array &aForm) {
            compare_app::compare::TDrawnForm form;
            form.Program_ID = aForm.Program_ID;
            form.Task_ID = aForm.Task_ID;
            form.Display_ID = aForm.Display_ID;
            form.DisplayName = aForm.FormName;
            return form;
        };
        if (!m_formWindow)
            m_formWindow = new compare_app::views::ui::TFormViews_form(m_look, this);
        m_formWindow->Options = currentCompareOptions();
        m_formWindow->AnswerModal = AnswerDetailWindow;
        m_formWindow->OpenFormComparison(drawn(left), drawn(right));
    });
    // The code view's trees are no compared trees: their changed rows are the ones painted in
    // a change colour, and the blank rows facing a line of the other side.
    DetailPaneChangedRows = [this](const QString &aPane) {
        std::vector<int> rows;
        const auto *tree = ProgramCodeView
            ? ProgramCodeView->findChild<compare_app::views::ui::CodeViewTree *>(aPane)
            : nullptr;
        if (!tree || !tree->source())
            return rows;
        const compare_app::views::ui::ChangeColors &colors = m_look.colors;
        const QColor changeColours[]
            = { compare_app::views::ui::ColorOfStored(colors.ChangedColor),
                compare_app::views::ui::ColorOfStored(colors.AddedColor),
                compare_app::views::ui::ColorOfStored(colors.DeletedColor) };
        for (int row = 0; row < tree->source()->rowCount(); ++row) {
            const QColor background = tree->source()->background(row, 1);
            if (tree->source()->blank(row)
                || std::find(std::begin(changeColours), std::end(changeColours), background)
                    != std::end(changeColours))
                rows.push_back(row);
        }
        return rows;
    };
    RecallProgramDetails
        = [this](int aSide, int aRow, bool) { ShowSelectedProgramDetails(aSide, aRow); };
    ResetProgramsCompareInfo = [this] { ReSetProgramsCompareInfo(); };
    connect(this, &TForm1::comparisonShown, this, [this] {
        ReSetProgramsCompareInfo();
        ExpandFirstChangedProgram();
        // Two program files given on the command line are shown on the programs page.
        const compare_app::app::StartupState &startup = compare_app::app::startupState();
        if (startup.CommandLineDiffMode && startup.kinds.FilesHoldPrograms
            && compare_app::app::ComparedRepository(startup.kinds) == records::rpNone) {
            m_state.ShownProgramChanges = repositoryChangeCount(records::rpPrograms);
            CompareProgramsMenu->setEnabled(true);
            showPage(ProgramsTab);
        }
    });
    connect(this, &TForm1::comparisonCleared, this, [this] { ReSetProgramsCompareInfo(); });
}

void TForm1::ReSetProgramsCompareInfo()
{
    m_programDetails.clearSides();
    if (ProgramCodeView)
        ProgramCodeView->clearDetails();
}

void TForm1::ShowSelectedProgramDetails(int aSide, int aRow)
{
    using namespace compare_app::compare;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ProgramComparisonState &programs = m_projects.programs;
    int leftRow = aRow;
    int rightRow = aRow;
    const compare_app::views::ui::TreeViewState &view = m_look;
    // The flags of the press on the programs trees that chose the row.
    compare_app::views::ui::TreePressFlags noPair;
    compare_app::views::ui::ComparedTreePair *programsPair = m_trees->pair(records::rpPrograms);
    compare_app::views::ui::TreePressFlags &press
        = programsPair ? programsPair->pressFlags() : noPair;
    const bool pairFromSelections = press.PairFromSelections || m_state.PairFromSelections;
    m_state.PairFromSelections = false;
    // The two sides' program rows are not aligned while programs are read on selection: the
    // other side's row is the one chosen in its tree.
    // While programs are read on selection a plain press compares the program or task with
    // its own other version, found by its ISN, and chooses that row in the other tree; a Ctrl
    // press (and one project compared within itself) compares the two rows chosen apart.
    bool partnerRead = false;
    const bool pairByProgram = m_state.ProgramsOnDemand && !m_state.SingleProjectMode
        && !press.PairChosenFreely && !view.rbCompareWithinSameProject;
    if (pairByProgram) {
        int partner = compare_app::app::PartnerRowOnDemand(m_projects.programs, aSide, aRow);
        if (partner < 0) {
            // A task of a program whose other version is not read yet: it is read now.
            const int programRow
                = compare_app::app::PartnerProgramRowOnDemand(m_projects.programs, aSide, aRow);
            if (programRow >= 0
                && compare_app::app::LoadProgramOfRowOnDemand(m_projects.programs, 1 - aSide,
                                                              programRow)) {
                partnerRead = true;
                partner = compare_app::app::PartnerRowOnDemand(m_projects.programs, aSide, aRow);
            }
        }
        leftRow = aSide == 0 ? aRow : partner;
        rightRow = aSide == 1 ? aRow : partner;
        press.PairFromSelections = false;
        if (compare_app::views::ui::ComparedTreePair *pair = m_trees->pair(records::rpPrograms)) {
            compare_app::views::ui::ComparedTree *other = pair->tree(PaneOfSide(1 - aSide));
            press.IgnoreTreeFocusChange = true;
            if (partner >= 0 && !partnerRead)
                other->setCurrentRow(partner);
            else if (partner < 0)
                other->clearSelection();
            press.IgnoreTreeFocusChange = false;
        }
    } else if (pairFromSelections || m_state.ProgramsOnDemand) {
        // Two rows chosen apart, one in each tree, are compared with each other.
        if (const compare_app::views::ui::ComparedTreePair *pair
            = m_trees->pair(records::rpPrograms)) {
            leftRow = aSide == 0 ? aRow : pair->chosenRow(PaneOfSide(0));
            rightRow = aSide == 1 ? aRow : pair->chosenRow(PaneOfSide(1));
        }
        press.PairFromSelections = false;
    }
    // Kept so that an option change can show the same program again.
    if (const compare_app::views::ui::ComparedTreePair *pair = m_trees->pair(records::rpPrograms))
        LastSelectedItem = { records::rpPrograms, aSide, pair->tree(PaneOfSide(aSide)), aRow };
    ReSetProgramsCompareInfo();
    if (m_state.ProgramsOnDemand) {
        // A program is read the first time one of its rows is chosen; its tasks then appear
        // below it, so the trees are filled again with the chosen rows kept. The filling waits
        // for the press that chose the row to end: a tree set up anew under a press loses the
        // row the press selects.
        const bool leftRead
            = compare_app::app::LoadProgramOfRowOnDemand(m_projects.programs, 0, leftRow);
        const bool rightRead
            = compare_app::app::LoadProgramOfRowOnDemand(m_projects.programs, 1, rightRow);
        if (leftRead || rightRead || partnerRead)
            QTimer::singleShot(0, this, [this, leftRow, rightRow] {
                compare_app::views::ui::ComparedTreePair *pair = m_trees->pair(records::rpPrograms);
                if (!pair)
                    return;
                compare_app::views::ui::TreePressFlags &state = pair->pressFlags();
                pair->fill();
                const int rows[] = { leftRow, rightRow };
                for (int side : { 0, 1 }) {
                    state.IgnoreTreeFocusChange = true;
                    pair->tree(PaneOfSide(side))->setCurrentRow(rows[side]);
                    state.IgnoreTreeFocusChange = false;
                }
            });
    }
    const foundation::CompareOptions options = compare_app::app::WithRepositoriesLoaded();
    int program = 0;
    int task = 0;
    if (ProgramOfRow(programs.LeftProgramRows, leftRow, program, task))
        m_programDetails.show(
            compare_app::compare::ProjectSide::Left,
            ShowProgramDetails(m_look.side(compare_app::compare::ProjectSide::Left), program, task,
                               options));
    if (ProgramOfRow(programs.RightProgramRows, rightRow, program, task))
        m_programDetails.show(
            compare_app::compare::ProjectSide::Right,
            ShowProgramDetails(m_look.side(compare_app::compare::ProjectSide::Right), program, task,
                               options));
    const ProgramDetailState &details = m_programDetails;
    int changes = 0;
    if (details.Left.Shown && details.Right.Shown) {
        changes = CompareProgramDetails(m_programDetails, options, m_look.sides());
        if (view.ShowChangesOnly)
            ClearUnchangedProgramSections(m_programDetails);
        // A pair compared on selection shows in the trees whether it changed. While programs
        // are read on selection every pair comes from the two trees' choices (a press leaves
        // the choice flag set for the next one), so what tells a program against its own other
        // version from two programs picked apart is whether the rows stand for the same one.
        if (m_state.ProgramsOnDemand && changes > 0
            && compare_app::app::RowsHoldTheSameProgram(m_projects.programs, leftRow, rightRow)) {
            compare_app::app::MarkOnDemandPairChanged(m_projects.programs, leftRow, rightRow);
            if (compare_app::views::ui::ComparedTreePair *pair = m_trees->pair(records::rpPrograms))
                pair->refreshAll();
        }
    }
    // The detail panel of the page stays hidden until something is chosen.
    if (const RepositoryPage *page = repositoryPage(records::rpPrograms);
        page && page->BottomPanel->isHidden()) {
        page->BottomPanel->show();
        // The trees keep a third of the page, the code the rest.
        const int height = page->Splitter->height();
        page->Splitter->setSizes({ height / 3, height - height / 3 });
    }
    ProgramCodeView->showDetails();
    showProgramPairTexts(leftRow, rightRow, changes);
    // Prev/Next change now walk the changed lines of the program or task shown.
    BuildDetailChangeRecords(records::rpPrograms - 1);
    if (m_state.CompareOnDemand && m_state.ProgramsOnDemand && !m_state.SingleProjectMode)
        ShowProgramChangesCount();
    QApplication::restoreOverrideCursor();
}

void TForm1::showProgramPairTexts(int aLeftRow, int aRightRow, int aChanges)
{
    using namespace compare_app::compare;
    const ProgramDetailState &details = m_programDetails;
    // Two programs or tasks that differ show their panes; anything else shows what it is.
    if (details.Left.Shown && details.Right.Shown && aChanges > 0)
        return;
    const ProgramComparisonState &programs = m_projects.programs;
    const auto rowAt = [](const std::vector<records::TProgram_Array> &aRows,
                          int aRow) -> const records::TProgram_Array * {
        return aRow >= 0 && aRow < int(aRows.size()) ? &aRows[std::size_t(aRow)] : nullptr;
    };
    const records::TProgram_Array *left = rowAt(programs.LeftProgramRows, aLeftRow);
    const records::TProgram_Array *right = rowAt(programs.RightProgramRows, aRightRow);
    if (!left || !right)
        return;
    QString texts[2];
    if (left->HeaderMarkedForChangedSubs || right->HeaderMarkedForChangedSubs) {
        texts[0] = texts[1]
            = foundation::TranslateUIText(QStringLiteral("Program has changes in subtasks."));
    } else {
        if (left->vMode.isEmpty() && !left->BlankLine)
            texts[0] = texts[1] = foundation::TranslateUIText(QStringLiteral("No changes found"));
        if (left->vMode == QLatin1String("D") && (right->BlankLine || right->Program_ID == 0))
            texts[0] = foundation::TranslateUIText(QStringLiteral("Deleted"));
        if (left->BlankLine || left->vMode == QLatin1String("A")) {
            texts[0].clear();
            texts[1] = foundation::TranslateUIText(QStringLiteral("Added"));
        }
    }
    ProgramCodeView->showTexts(texts[0], texts[1]);
}

void TForm1::ShowProgramChangesCount()
{
    const RepositoryPage *page = repositoryPage(records::rpPrograms);
    if (!page)
        return;
    const QString changes
        = foundation::TranslatePhrase(QStringLiteral("Changes")) + QStringLiteral(": ");
    if (!m_state.CompareOnDemand || compare_app::app::startupState().CommandLineDiffMode) {
        page->ChangesLabel->setText(changes
                                    + QString::number(repositoryChangeCount(records::rpPrograms)));
        return;
    }
    const int count = compare_app::app::CountOnDemandChangedPrograms(m_projects.programs);
    page->ChangesLabel->setText(
        changes + QString::number(count) + QStringLiteral("  ")
        + foundation::TranslatePhrase(QStringLiteral("(Select program to compare on demand)")));
    // The programs found changed so far can be walked with the repository's change buttons.
    if (count > 0) {
        menuPrevRepChangeBtn->setEnabled(true);
        menuNextRepChangeBtn->setEnabled(true);
    }
}

void TForm1::ExpandFirstChangedProgram()
{
    compare_app::views::ui::ComparedTreePair *pair = m_trees->pair(records::rpPrograms);
    if (!pair)
        return;
    const compare_app::compare::ProgramComparisonState &programs = m_projects.programs;
    compare_app::views::ui::TreePressFlags &view = pair->pressFlags();
    // The trees start folded; opening the first change is the program's doing, not a fold to
    // mirror.
    view.TreeExpandBusy = true;
    compare_app::views::ui::FullCollapseTree(pair->left());
    compare_app::views::ui::FullCollapseTree(pair->right());
    const int firsts[] = { compare_app::compare::FirstChangedRowIndex(programs.LeftProgramRows),
                           compare_app::compare::FirstChangedRowIndex(programs.RightProgramRows) };
    for (const int row : firsts) {
        if (row < 0)
            continue;
        if (row < pair->left()->lineCount())
            ExpandRowOf(pair->left(), row);
        if (row < pair->right()->lineCount())
            ExpandRowOf(pair->right(), row);
    }
    view.TreeExpandBusy = false;
}

} // namespace compare_app::ui
