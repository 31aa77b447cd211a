// The "Arguments" window: the arguments that a logic operation passes (a call of a task or
// program, an invoke, a raise event) or the parameters of a user event, left and right side by
// side. Each opening compares the two lists, aligns them with blank rows and shows them in two
// trees whose columns follow the kind of list; a row chosen in one tree selects the facing row,
// and the two trees scroll together. The window is not modal: it is closed, refilled and shown
// again at every opening.
#pragma once

#include "compare_app/compare/program_details.h"
#include "compare_app/views/ui/tree_look.h"
#include "foundation/compare_options.h"
#include "platform/ui/virtual_tree.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace compare_app::views::ui {

class TCompareParameters_form : public QDialog
{
public:
    // aLook: the colours, blank-row style and scrolling switch, read in place; it outlives the
    // window.
    explicit TCompareParameters_form(const TreeViewState &aLook, QWidget *aParent = nullptr);
    ~TCompareParameters_form() override;

    // Closes the window, takes the two lists, compares and aligns them and shows the window.
    void openWith(compare_app::compare::OperationArgumentLists aLists);
    // The comparison's options the lists are aligned with, as they stand when the window
    // opens; unset, the defaults (component items named).
    std::function<foundation::CompareOptions()> ComparisonOptions;

    compare_app::compare::ArgumentsKind CurrentArgumentKind() const { return m_lists.kind; }
    const std::vector<records::TCodeView_Argument> &list(ProjectSide aSide) const
    {
        return aSide == ProjectSide::Left ? m_lists.left : m_lists.right;
    }
    platform::VirtualTree *Parameters1TV() const { return m_trees[0]; }
    platform::VirtualTree *Parameters2TV() const { return m_trees[1]; }
    platform::VirtualTree *tree(ProjectSide aSide) const { return m_trees[sideIndex(aSide)]; }

    // The width the window takes for a kind.
    static int WidthOfKind(compare_app::compare::ArgumentsKind aKind);
    // The column captions of a kind, untranslated.
    static QStringList CaptionsOfKind(compare_app::compare::ArgumentsKind aKind);

protected:
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    void rowChosen(ProjectSide aSide, int aRow);
    void syncScroll(ProjectSide aFrom);

    const TreeViewState &m_look;
    compare_app::compare::OperationArgumentLists m_lists;
    platform::VirtualTree *m_trees[2] = { nullptr, nullptr };
    std::unique_ptr<platform::TreeSource> m_sources[2];
    bool m_pairing = false;
    bool m_scrolling = false;
};

// The arguments of side aSide as the window shows them once they are compared: an argument
// that passes an expression names it by the expression's number in its program and task (the
// loaded rows hold the expression's ISN) and describes it by the expression's text, with the
// literals it references written as names.
void ResolveArgumentExpressions(const compare::ProjectSideRef &aSide,
                                std::vector<records::TCodeView_Argument> &aRows);

// The text of a cell of an argument row of side aSide in a window of kind aKind; empty for a
// blank row.
QString ArgumentCellText(compare_app::compare::ArgumentsKind aKind,
                         const compare::ProjectSideRef &aSide,
                         const records::TCodeView_Argument &aRow, int aColumn);

} // namespace compare_app::views::ui
