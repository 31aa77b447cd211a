// The pairs of comparison trees the main window shows: per repository the project 1 tree on the
// left and the project 2 tree on the right (ModelsTV1/ModelsTV2, DataSourcesTV/DataSourcesTV2,
// ProgramsTV1/ProgramsTV2, HelpsTV1/HelpsTV2, RightsTV1/RightsTV2, MenusTV1/MenusTV2,
// CRRTV1/CRRTV2, ProgsTV1/ProgsTV2, ProjPropsTV1/ProjPropsTV2), and the pairs of the detail panes
// (properties, menu arguments, a data source's columns, indexes, foreign keys and relationships).
//
// Use:
//   RepositoryTrees trees(projects, look);      // one pair per repository, bound to its lists
//   trees.setItemHandler(showDetails);          // called with (repository, side, row)
//   CompareRepositories(...); trees.fillAll();  // after every comparison or "Changes only"
//   page->layout()->addWidget(trees.pair(rpModels));
//   trees.clearAll();                           // clear-all
// A detail pair is made by kind and bound to the lists the detail display fills:
//   ComparedTreePair columns(TreeKind::DataSourceColumns, look);
//   columns.bind(&leftColumns, &rightColumns); columns.fill();
// A press on a row selects the facing row of the other tree (Ctrl picks a free pair instead),
// the repository pairs scroll together while synchronized scrolling is on, and the menus trees
// fold and unfold together; the pair keeps the flags of one press. Colours and switches are read
// from the look the pair is given (the window's) at each paint; after changing them call
// refreshAll() (or fillAll() for "Changes only").
#pragma once

#include "compare_app/compare/compared_projects.h"
#include "compare_app/views/ui/row_sources.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

class QSplitter;

namespace compare_app::views::ui {

class ComparedTreePair : public QWidget
{
public:
    // Shows nothing until bound: a repository kind with bindTo(), any kind with bind().
    // Both trees paint in aLook and follow its switches, read in place: it must outlive the pair.
    ComparedTreePair(TreeKind aKind, const TreeViewState &aLook, QWidget *aParent = nullptr);
    ~ComparedTreePair() override;

    TreeKind kind() const { return m_kind; }
    const TreeKindRules &rules() const { return RulesOf(m_kind); }
    ComparedTree *left() const { return m_left; }
    ComparedTree *right() const { return m_right; }
    ComparedTree *tree(ProjectSide aSide) const
    {
        return aSide == ProjectSide::Left ? m_left : m_right;
    }
    const TreeViewState &look() const { return m_left->look(); }
    // The flags that order one press, scroll or fold in the two trees.
    TreePressFlags &pressFlags() { return m_press; }
    const TreePressFlags &pressFlags() const { return m_press; }
    QSplitter *splitter() const { return m_splitter; }

    // Shows these lists (read in place; they must outlive the pair or be bound again). False,
    // and nothing changed, when the pair's kind does not show rows of this type.
    template<class Row> bool bind(const std::vector<Row> *aLeft, const std::vector<Row> *aRight)
    {
        RowLook<Row> leftLook
            = LookOf(m_kind, look(), ProjectSide::Left, static_cast<const Row *>(nullptr));
        if (!leftLook.text)
            return false;
        m_left->setRows(
            std::make_unique<ComparedRowsSource<Row>>(m_left, aLeft, std::move(leftLook)));
        m_right->setRows(std::make_unique<ComparedRowsSource<Row>>(
            m_right, aRight,
            LookOf(m_kind, look(), ProjectSide::Right, static_cast<const Row *>(nullptr))));
        clear();
        return true;
    }
    bool bound() const { return m_left->rows() != nullptr; }
    // A repository kind shows its lists of the compared projects (read in place, so the
    // projects must outlive the pair); any other kind stays as it is.
    void bindTo(const compare::ComparedProjects &aProjects);

    // Sets both trees up from their lists as they stand, the left tree first.
    void fill();
    // No rows in either tree; the columns stay.
    void clear();
    // Paints both trees again (new colours or blank-row style).
    void refreshAll();
    // Fits every column of both trees to its content, now or once the pair is shown and laid
    // out (the project-properties page does so when it is shown).
    void fitColumns();
    void fitColumnsWhenShown();

    // The row a side shows as chosen: its selected row, else its current row; -1 for none.
    int chosenRow(ProjectSide aSide) const;

    // The item-detail routine of the pair, called with the side (0 left, 1 right) and the row
    // when a press or the keys choose a row of an item tree.
    using ItemHandler = std::function<void(ProjectSide aSide, int aRow)>;
    void setItemHandler(ItemHandler aHandler) { m_onItem = std::move(aHandler); }
    // Called on a double-click (or Enter) on a row present on both sides, with that row.
    void setOpenHandler(std::function<void(int aRow)> aHandler) { m_onOpen = std::move(aHandler); }

private:
    void connectTree(ComparedTree *aTree);
    void focusChanged(ComparedTree *aTree);
    void clicked(ComparedTree *aTree);
    void clickSteps(ComparedTree *aTree);
    void folded(ComparedTree *aTree, const QModelIndex &aIndex, bool aExpanded);
    void opened(int aRow);

    TreeKind m_kind;
    QSplitter *m_splitter;
    ComparedTree *m_left;
    ComparedTree *m_right;
    ItemHandler m_onItem;
    std::function<void(int)> m_onOpen;
    bool m_mirroring = false;
    TreePressFlags m_press;
};

// The pair of each repository the window shows, made once and kept for the window's life.
class RepositoryTrees
{
public:
    // Every pair shows its lists of aProjects in aLook; both outlive the pairs.
    RepositoryTrees(const compare::ComparedProjects &aProjects, const TreeViewState &aLook);
    ~RepositoryTrees();
    RepositoryTrees(const RepositoryTrees &) = delete;
    RepositoryTrees &operator=(const RepositoryTrees &) = delete;

    // The pair of a repository (records::TRepository numbering: 1 models, 2 data sources,
    // 3 programs, 4 helps, 5 rights, 6 menus, 7 components, 8 programs list, 10 project
    // properties); null for any other number.
    ComparedTreePair *pair(int aRepositoryNumber) const;
    std::vector<ComparedTreePair *> pairs() const;

    // Every bound pair set up from its lists, and every pair cleared.
    void fillAll();
    void clearAll();
    void refreshAll();

    // The detail routine for every repository, with the repository, side and row.
    void setItemHandler(std::function<void(int aRepository, ProjectSide aSide, int aRow)> aHandler);

    // The FlowISN of the model chosen in the models tree of a side (0 left, any other the
    // right): its first selected row, else its current row; 0 when neither.
    int GetSelectedModelFlowISN(ProjectSide aSide) const;

private:
    const compare::ComparedProjects &m_projects;
    std::map<int, QPointer<ComparedTreePair>> m_pairs;
};

// The picture of a row whose details differ, by image index.
QHash<int, QPixmap> ComparedTreeImages();

} // namespace compare_app::views::ui
