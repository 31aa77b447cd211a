// One side of a compared list shown as a tree: the left project's list in the "1" tree, the
// right project's in the "2" tree, aligned row for row so that one row index names the facing
// rows of both. The tree reads the rows where the comparison left them (never a copy); each
// shown row carries its own index, also when "Changes only" leaves rows out. What the two trees
// of a pair do together (the press that selects the facing row, the scrolling in step, the
// mirrored folding of the menus) is here too, for every pair of the window.
#pragma once

#include "compare_app/views/ui/painted_rows_source.h"
#include "compare_app/views/ui/tree_look.h"
#include "platform/ui/virtual_tree.h"
#include "records/compare_records.h"
#include "records/compare_repository_records.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace compare_app::views::ui {

// Every kind of compared tree pair these trees show.
enum class TreeKind {
    Models,
    DataSources,
    Programs,
    Helps,
    Rights,
    Menus,
    Components,
    Progs,
    ProjProps,
    ModelProperties,
    DataSourceProperties,
    HelpProperties,
    RightProperties,
    MenuProperties,
    ComponentProperties,
    MenuArguments,
    DataSourceColumns,
    DataSourceIndexes,
    DataSourceForeignKeys,
    DataSourceRelationships,
};

// How the rows of a list get their nodes: each at the top level, nested by level, nested with
// the filtered rows all at the top, or the programs' filter (a program decides for its tasks).
enum class RowPlacement { Top, Nested, NestedFlatWhenFiltered, ProgramFilter };

// The fixed facts of one kind of pair.
struct TreeKindRules
{
    TreeKind kind;
    const char *leftName;
    const char *rightName;
    // The repository of the pair's trees (rpNone for the detail trees), and whether the pair is
    // one of the window's repository trees, which the pairing modes treat apart.
    records::TRepository repository;
    bool repositoryTree;
    PaintThreshold threshold;
    bool partnerMark; // a blank row takes the facing row's mark
    bool partnerSelection; // a press selects the facing row
    bool jointScroll; // the two trees scroll together
    // The set-up: captions (translated, "#" as it stands) and widths, the row placement, whether
    // "Changes only" filters the rows, whether column 0 is the formatted row-number column, the
    // column indented by level, and whether the user may fold rows.
    QStringList captions;
    QList<int> widths;
    RowPlacement placement;
    bool filtered;
    bool numberColumn;
    int mainColumn;
    bool foldable;
};

const TreeKindRules &RulesOf(TreeKind aKind);

// The image shown in column 1 of a column, index, foreign-key or relationship whose details
// differ between the two sides.
inline constexpr int ChangedDetailsImage = 39;

// What a tree needs of its rows beyond what it paints.
class ComparedRowsSourceBase : public PaintedRowsSource
{
public:
    // The side's list length, which may differ from the partner's.
    virtual int listLength() const = 0;
    // vMode of a row; empty beyond the list.
    virtual QString markAt(int aRow) const = 0;
    virtual bool blankAt(int aRow) const = 0;
    // A header row that "Changes only" keeps (project properties).
    virtual bool keptHeaderAt(int) const { return false; }
    // The row's Level.
    virtual int levelAt(int aRow) const = 0;
    // Where the row's item stands in the side's loaded data; -1 for none.
    virtual int indexToDataAt(int) const { return -1; }
};

class ComparedTree : public platform::VirtualTree
{
public:
    // Paints in aLook's colours and blank-row style and follows its switches, read in place: the
    // look must outlive the tree.
    ComparedTree(TreeKind aKind, ProjectSide aSide, const TreeViewState &aLook,
                 QWidget *aParent = nullptr);
    ~ComparedTree() override;

    const TreeKindRules &rules() const { return *m_rules; }
    const TreeViewState &look() const { return m_look; }
    ProjectSide side() const { return m_side; }
    ComparedTree *partner() const { return m_partner; }
    void setPartner(ComparedTree *aPartner) { m_partner = aPartner; }
    ComparedRowsSourceBase *rows() const { return m_rows.get(); }
    // Takes the source over this side's list (the pair makes it).
    void setRows(std::unique_ptr<ComparedRowsSourceBase> aRows);

    // Columns, number column and rows as the set-up of the pair's kind gives them, from the
    // rows the source reads now; the tree shows them fully expanded.
    void setup();
    // No rows; the columns stay.
    void clearTree();

    // Whether the row has a node in the tree (the filter may leave it out).
    bool rowShown(int aRow) const { return treeModel()->isShown(aRow); }

    // The press flags of the tree's pair (its own until the pair hands it the pair's).
    TreePressFlags &pressFlags() const { return *m_press; }
    void setPressFlags(TreePressFlags *aFlags) { m_press = aFlags ? aFlags : &m_ownPress; }

protected:
    // The press runs before the tree moves its focus, as the pairing rules need.
    void mousePressEvent(QMouseEvent *aEvent) override;

private:
    const TreeKindRules *m_rules;
    ProjectSide m_side;
    const TreeViewState &m_look;
    ComparedTree *m_partner = nullptr;
    TreePressFlags m_ownPress;
    TreePressFlags *m_press = &m_ownPress;
    std::unique_ptr<ComparedRowsSourceBase> m_rows;
};

// The parent rule of a kind's row placement under the state's "Changes only".
platform::ParentRule PlacementRule(const TreeKindRules &aRules, const TreeViewState &aState);

// The row-number column: light grey, numbers right-aligned under a left-aligned caption, as wide
// as the count needs; nothing without columns.
void FormatNumberColumn(platform::VirtualTree *aTree, int aCount);
// The width the row-number column gets for aCount rows: the tree's indent (5 when 0) plus 20
// up to 99 rows, 30 up to 999, 35 up to 9,999 and 40 beyond; a negative count keeps the width.
void SetNumberColumnWidth(platform::VirtualTree *aTree, int aCount);
int NumberColumnWidth(int aIndent, int aCount);

// The mark of the row facing aRow in the partner's list, for the pairs whose blank rows take
// it; empty otherwise, for a negative row and beyond the partner's list.
QString GetTreeLineMode(const ComparedTree *aTree, int aRow);

// The press on a tree (also called as a plain left press at (0, 0), which works on the focused
// row): keeps the click flags and selects the facing row of the partner tree under the pairing
// rules of the state.
void CommonTV_MouseDown(ComparedTree *aSender, Qt::MouseButton aButton,
                        Qt::KeyboardModifiers aShift, int aX, int aY);

// Selects, without moving its focus, aRowForRight in the right tree when the sender is the left
// tree, else aRowForLeft in the left tree; the target's selection is cleared first and it
// scrolls the row into view.
// aFlags: the pair's press flags.
void SelectNodeInPartnerTree(TreePressFlags &aFlags, platform::VirtualTree *aSender,
                             platform::VirtualTree *aLeft, platform::VirtualTree *aRight,
                             int aRowForRight, int aRowForLeft);

// Gives the partner of the scrolled tree its vertical and horizontal offsets, when scrolling is
// synchronised (aLook's switch) and the tree is one of the pair.
void SyncTreePairScroll(TreePressFlags &aFlags, const TreeViewState &aLook,
                        platform::VirtualTree *aScrolled, platform::VirtualTree *aLeft,
                        platform::VirtualTree *aRight);

// Fits columns aFirst to aLast of the tree to their contents and captions; the last column then
// keeps at least that width while it takes the width that is left.
void AutoFitTreeColumns(platform::VirtualTree *aTree, int aFirst, int aLast);

// Expanding and collapsing by the program, which the trees' own fold handlers tell apart from
// the user's.
bool IsTreeExpandedByProgram(const platform::VirtualTree *aTree);
void FullExpandMarkedTree(platform::VirtualTree *aTree);
void FullCollapseTree(platform::VirtualTree *aTree);
// Every shown tree of the list, with its pair's expand flag on meanwhile; hidden ones skipped.
void FullExpandTrees(const QList<platform::VirtualTree *> &aTrees);
void FullCollapseTrees(const QList<platform::VirtualTree *> &aTrees);

} // namespace compare_app::views::ui
