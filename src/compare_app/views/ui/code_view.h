// The code of the program or task chosen in the programs trees, both sides next to each other:
// per side a scroll box that stacks, under captions, the task list, the comment, the data view,
// the logic, the task properties, the sort, the expressions, the I/O devices, the data sources,
// the events, the forms, the range variables, the range and SQL-where settings and the direct SQL
// command. The two sides' lists are aligned by the comparison, so a section shown on either side
// is shown on both with one height: row N stands at the same place on both sides, and the two
// scroll boxes scroll together. A row chosen in one tree selects the facing row; a data-view or
// logic row is described in the comparison-lines panel below, whose "A" button compares the
// arguments of the operation on a logic row.
//
// Use:
//   ProgramDetailState details;                // outlives the view
//   ProgramCodeView view(details);             // its trees read the lists in place
//   details.show(0, ShowProgramDetails(0, ...)); details.show(1, ...);
//   CompareProgramDetails(details, ...);
//   view.showDetails();                        // captions with counts, sections, stacking
//   view.clearDetails();                       // nothing shown
#pragma once

#include "compare_app/compare/program_details.h"
#include "compare_app/compare/repository_details.h"
#include "compare_app/views/ui/tree_look.h"
#include "foundation/compare_options.h"
#include "platform/ui/virtual_tree.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QTextEdit;
class QToolButton;

namespace compare_app::views::ui {

class TCompareParameters_form;

using compare_app::compare::TSection;

// One tree of a section on one side.
class CodeViewTree : public platform::VirtualTree
{
public:
    CodeViewTree(TSection aSection, ProjectSide aSide, QWidget *aParent = nullptr);

    TSection section() const { return m_section; }
    ProjectSide side() const { return m_side; }
    CodeViewTree *partner() const { return m_partner; }
    void setPartner(CodeViewTree *aPartner) { m_partner = aPartner; }
    // The height that shows every row without a scroll bar of its own.
    int fullHeight() const;
    // The width of all columns together.
    int totalColumnsWidth() const;

private:
    TSection m_section;
    ProjectSide m_side;
    CodeViewTree *m_partner = nullptr;
};

// The section captions: per section its caption text ("Logic") and the two labels.
struct CodeViewSectionControls
{
    TSection section;
    const char *caption;
    QLabel *label[2] = { nullptr, nullptr };
    CodeViewTree *tree[2] = { nullptr, nullptr };
};

class ProgramCodeView : public QWidget
{
public:
    // Shows aDetails in aLook's colours, blank-row style and scrolling switch, both read in
    // place: they must outlive the view.
    ProgramCodeView(compare::ProgramDetailState &aDetails, const TreeViewState &aLook,
                    QWidget *aParent = nullptr);
    ~ProgramCodeView() override;

    // Shows the two sides as the details hold them: plain captions, or with their
    // change counts after a comparison, the sections that have rows (on both sides), the
    // overview labels, and both panes stacked from the top.
    void showDetails();
    // Nothing shown: every section hidden, the comparison-lines panel hidden.
    void clearDetails();
    // In place of both panes, a text on each side ("Added", "No changes found" ...); the next
    // showDetails() shows the panes again.
    void showTexts(const QString &aLeft, const QString &aRight);
    bool contentShown(ProjectSide aSide) const;
    QLabel *panelText(ProjectSide aSide) const { return m_text[sideIndex(aSide)]; }
    // Repaints every tree (new colours or blank-row style).
    void refreshAll();

    CodeViewTree *tree(TSection aSection, ProjectSide aSide) const;
    QLabel *caption(TSection aSection, ProjectSide aSide) const;
    QScrollArea *scrollBox(ProjectSide aSide) const { return m_scroll[sideIndex(aSide)]; }
    QTextEdit *commentEditor(ProjectSide aSide) const { return m_comment[sideIndex(aSide)]; }
    // "Tasks: 2" and the like; "Total changes: n".
    QLabel *overviewLabel(TSection aSection) const;
    QLabel *totalLabel() const { return m_total; }
    QLabel *sortTypeLabel(ProjectSide aSide) const { return m_sortType[sideIndex(aSide)]; }

    // The comparison-lines panel: both lines of the row chosen last, and "A".
    QWidget *linesPanel() const { return m_linesPanel; }
    QTextEdit *lineEdit(ProjectSide aSide) const { return m_lineEdit[sideIndex(aSide)]; }
    QToolButton *argumentsButton() const { return m_showArguments; }
    // The arguments window, made on first use (not modal).
    TCompareParameters_form *argumentsWindow();

    // Chooses row aRow of a section's tree on a side as a press would.
    void chooseRow(TSection aSection, ProjectSide aSide, int aRow);
    // The command "A": opens the arguments window for the logic row chosen.
    void btnShowArgumentsClick();
    // A double click on an event row opens its parameters.
    void openEventParameters(int aRow);

    // Called with the side and the row when a form row of a program's task is double-clicked
    // (the window opens the form comparison).
    void setFormOpenHandler(std::function<void(ProjectSide aSide, int aRow)> aHandler)
    {
        m_onFormOpened = std::move(aHandler);
    }

    // Called with the tree whose row was chosen (pressed, or chosen by a step between changes).
    void setRowChosenHandler(std::function<void(CodeViewTree *aTree)> aHandler)
    {
        m_onRowChosen = std::move(aHandler);
    }

    // The y position of row aRow of a section's tree in the content of a side's scroll box.
    int rowTopInPane(TSection aSection, ProjectSide aSide, int aRow) const;

    // ---- "Align lines" and the sizing of the two boxes ----------------------------------
    // With "Align lines" (the default here; the main window passes its check box on) the
    // tasks, data view, logic, properties, sort, expressions, I/O devices, data sources,
    // events, comments and forms show on both sides when either side has rows, each pair with
    // one height, so that row N faces row N; without it each side shows its own sections at
    // their own heights. The range and SQL sections always go by their own side.
    void setAlignLines(bool aAlign);
    bool alignLines() const { return m_alignLines; }
    // Whether the last showing put a section on a side, and gave its pair one height.
    bool sectionVisible(TSection aSection, ProjectSide aSide) const;
    bool sectionLevelled(TSection aSection) const;
    // The width below which a box's controls do not shrink: the widest tree shown, as the last
    // stacking found it. A resized box gives its controls its usable width when it is wider,
    // this width when it is narrower, and changes nothing at exactly this width or while held.
    int DetailMinContentWidth() const { return m_minContentWidth; }
    void setLayoutHeld(bool aHeld) { m_layoutHeld = aHeld; }
    // Runs before a resized box sizes its controls (the SQL command trees' heights are refitted).
    std::function<void()> BeforeBoxResize;
    // Whether the comparison-lines panel may be written (the window says so once a page of it is
    // up); unset, it is not.
    std::function<bool()> LinePanesReady;
    // The comparison's options the lines and arguments are compared with, as they stand when
    // they are shown; unset, the defaults (component items named).
    std::function<foundation::CompareOptions()> ComparisonOptions;
    // Called when a line of the left logic is chosen: that ends a pairing of two rows the user
    // chose apart in the programs trees.
    std::function<void()> LeftLogicLineChosen;
    void ProgramScrollBoxResize(ProjectSide aSide);
    // The project 2 data-view tree's click and focus change, as a person's press runs them:
    // the focus change runs the click and lets the press that follows pass; the click, unless
    // the focus change already ran it, shows the chosen row's comparison lines.
    void CodeView_DataTV2Click();
    void CodeView_DataTV2FocusChanged();
    // The press whose focus change showed the lines lets its own click pass.
    bool skipNextTreeClick() const { return m_skipNextTreeClick; }
    // ---- end of "Align lines" and box sizing --------------------------------------------

private:
    std::vector<compare::DetailSectionLayout> programSectionLayout() const;
    void watchBoxResizes();
    void connectDataViewTree2();
    compare::ProgramDetailState &m_details;
    const TreeViewState &m_look;
    bool m_skipNextTreeClick = false;
    bool m_alignLines = true;
    std::vector<compare::DetailSectionLayout> m_layout;
    int m_minContentWidth = 0;
    bool m_layoutHeld = false;

    void buildSide(ProjectSide aSide);
    void connectTree(CodeViewTree *aTree);
    void rowChosen(CodeViewTree *aTree, int aRow);
    void showLines(const QString &aType, int aRow);
    void stackPanes();
    void syncScroll(ProjectSide aFrom, bool aVertical);
    const CodeViewSectionControls *controls(TSection aSection) const;

    std::vector<CodeViewSectionControls> m_sections;
    // What each tree reads its side's list through.
    std::vector<std::unique_ptr<platform::TreeSource>> m_sources;
    std::array<QStackedWidget *, 2> m_panel {};
    std::array<QLabel *, 2> m_text {};
    std::array<QScrollArea *, 2> m_scroll {};
    std::array<QWidget *, 2> m_content {};
    std::array<QTextEdit *, 2> m_comment {};
    std::array<QLabel *, 2> m_rangeLabel {};
    std::array<QLabel *, 2> m_sortType {};
    std::map<int, QLabel *> m_overview;
    QLabel *m_total = nullptr;
    QWidget *m_linesPanel = nullptr;
    std::array<QTextEdit *, 2> m_lineEdit {};
    QToolButton *m_showArguments = nullptr;
    TCompareParameters_form *m_arguments = nullptr;
    int m_argumentsRow = -1;
    std::function<void(ProjectSide, int)> m_onFormOpened;
    std::function<void(CodeViewTree *)> m_onRowChosen;
    bool m_pairing = false;
    bool m_scrolling = false;
};

namespace code_view_detail {
// The rows a side's list of a section holds (the range: only when the task has ranges).
int rowsOf(const compare::ProgramDetailSide &aSide, TSection aSection);
} // namespace code_view_detail

// The caption a section's label shows: the indent of 20 blanks, the caption and "  (n)" when
// the side counts n > 0 changes in it; the caption alone otherwise.
QString SectionCaptionText(const QString &aCaption, int aCount);

// The pointer moved over the left data-view or logic tree: over a row, every line of the tree's
// list is unmarked (Marked false, HotTrackColumn -1), the row and the rows beside it are
// repainted and the cursor is the default one. Nothing over no row or on the right side.
void CodeView_LogicTVMouseMove(compare::ProgramDetailSide &aLeft, CodeViewTree *aTree,
                               const QPoint &aPoint);

// The text colour the logic and the data-view trees give alike to an operation of a kind;
// invalid for the kinds each tree colours its own way (Select, links, declarations, references).
QColor OperationKindTextColor(records::TOperationType aKind);
// The text colour of a logic line in a column; invalid for the tree's own.
QColor LogicLineTextColor(const records::TCodeView_Logic &aLine, int aColumn);
bool LogicLineBold(const records::TCodeView_Logic &aLine, int aColumn);
// The same for a data-view line (both sides' data-view trees): the colour of its operation's
// kind after the first column, a virtual Select blue (a parameter teal), other Selects black
// with their column 1 grey, links and declarations bold.
QColor CodeView_DataTV2PaintText(const records::TCodeView_Logic &aLine, int aColumn);
bool DataViewLineBold(const records::TCodeView_Logic &aLine, int aColumn);

} // namespace compare_app::views::ui
