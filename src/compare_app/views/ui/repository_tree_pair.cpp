/*
 * Couples the left and right tree of each repository list, so that focus, folding and scrolling on
 * one side can reach the other, and keeps one such pair per repository number. A pair is bound to
 * its lists first and filled later; its two trees share one set of press flags. A mouse press may
 * arrive as a focus change and again as a click, and those flags make the item's details open
 * once. Handlers set on the whole collection are passed to each pair with its repository number
 * added.
 */
#include "compare_app/views/ui/repository_tree_pair.h"

#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/views/ui/compared_tree.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>

namespace compare_app::views::ui {

namespace {

// The trees whose press or focus change asks for the item's details.
bool HasItemDetails(TreeKind aKind)
{
    switch (aKind) {
    case TreeKind::Models:
    case TreeKind::DataSources:
    case TreeKind::Programs:
    case TreeKind::Helps:
    case TreeKind::Rights:
    case TreeKind::Menus:
    case TreeKind::Components:
        return true;
    default:
        return false;
    }
}

// The item trees whose focus change runs the common press (the repository pairs).
bool IsItemTree(TreeKind aKind)
{
    // Progs and ProjProps rows move the partner like the others, but they ask for no details.
    return HasItemDetails(aKind) || aKind == TreeKind::Progs || aKind == TreeKind::ProjProps;
}

} // namespace

// The keys are the image numbers the rows refer to: 0 to 7 for the task tiles, plus
// ChangedDetailsImage, which must stay outside that range or a tile would replace it.
QHash<int, QPixmap> ComparedTreeImages()
{
    QPixmap changed(12, 12);
    changed.fill(Qt::transparent);
    QPainter painter(&changed);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0xB0, 0x30, 0x30));
    painter.setBrush(QColor(0xF0, 0x70, 0x50));
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    painter.end();
    QHash<int, QPixmap> images { { ChangedDetailsImage, changed } };
    // The task types of the programs trees: a letter on a tile of the type's colour, the
    // tiles of a project-file import framed.
    const struct
    {
        int image;
        char letter;
        QColor tile;
        bool framed;
    } types[] = {
        { 0, 'O', QColor(0x4A, 0x7E, 0xC0), false }, { 1, 'B', QColor(0x7A, 0x7A, 0x7A), false },
        { 2, 'R', QColor(0x3C, 0x9A, 0x5A), false }, { 3, 'O', QColor(0x4A, 0x7E, 0xC0), true },
        { 4, 'B', QColor(0x7A, 0x7A, 0x7A), true },  { 5, 'R', QColor(0x3C, 0x9A, 0x5A), true },
        { 6, 'C', QColor(0xC0, 0x7A, 0x2A), false }, { 7, 'W', QColor(0x8A, 0x4A, 0xB0), false },
    };
    for (const auto &type : types) {
        QPixmap tile(14, 14);
        tile.fill(Qt::transparent);
        QPainter draw(&tile);
        draw.setRenderHint(QPainter::Antialiasing);
        draw.setPen(type.framed ? QPen(Qt::black, 1.5) : QPen(Qt::NoPen));
        draw.setBrush(type.tile);
        // The inset of 0.75 is half the 1.5 pen, so a frame runs from 0 to 14 and is not cut off
        // at the tile's edge.
        draw.drawRoundedRect(QRectF(0.75, 0.75, 12.5, 12.5), 2.5, 2.5);
        QFont font = draw.font();
        font.setPixelSize(10);
        font.setBold(true);
        draw.setFont(font);
        draw.setPen(Qt::white);
        draw.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, QString(QLatin1Char(type.letter)));
        // Painting ends before the tile is copied into the hash, so the copy shares the finished
        // picture.
        draw.end();
        images.insert(type.image, tile);
    }
    return images;
}

ComparedTreePair::ComparedTreePair(TreeKind aKind, const TreeViewState &aLook, QWidget *aParent)
    : QWidget(aParent)
    , m_kind(aKind)
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_left(new ComparedTree(aKind, ProjectSide::Left, aLook, m_splitter))
    , m_right(new ComparedTree(aKind, ProjectSide::Right, aLook, m_splitter))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    m_splitter->setChildrenCollapsible(false);
    // Partners and shared press flags are set before the handlers are connected, since the
    // handlers rely on both.
    m_left->setPartner(m_right);
    m_right->setPartner(m_left);
    m_left->setPressFlags(&m_press);
    m_right->setPressFlags(&m_press);
    connectTree(m_left);
    connectTree(m_right);
}

// The child trees are destroyed later, one after the other, by the base class. Without this the
// second would still point at a partner already gone.
ComparedTreePair::~ComparedTreePair()
{
    m_left->setPartner(nullptr);
    m_right->setPartner(nullptr);
}

// The trees are given the addresses of the lists, so aProjects must outlive their use. Program
// rows come from the programs part, the rest from the repository lists. A kind not named here is
// left unbound.
void ComparedTreePair::bindTo(const compare::ComparedProjects &aProjects)
{
    const compare::RepositoryLists &lists = aProjects.lists;
    switch (m_kind) {
    case TreeKind::Models:
        bind(&lists.LeftModels, &lists.RightModels);
        break;
    case TreeKind::DataSources:
        bind(&lists.LeftDataSources, &lists.RightDataSources);
        break;
    case TreeKind::Helps:
        bind(&lists.LeftHelps, &lists.RightHelps);
        break;
    case TreeKind::Rights:
        bind(&lists.LeftRights, &lists.RightRights);
        break;
    case TreeKind::Menus:
        bind(&lists.LeftMenus, &lists.RightMenus);
        break;
    case TreeKind::Components:
        bind(&lists.LeftComponents, &lists.RightComponents);
        break;
    case TreeKind::Progs:
        bind(&lists.LeftProgs, &lists.RightProgs);
        break;
    case TreeKind::Programs:
        bind(&aProjects.programs.LeftProgramRows, &aProjects.programs.RightProgramRows);
        break;
    case TreeKind::ProjProps:
        bind(&lists.LeftProjectProperties, &lists.RightProjectProperties);
        break;
    default:
        break;
    }
}

void ComparedTreePair::connectTree(ComparedTree *aTree)
{
    aTree->setImages(ComparedTreeImages());
    aTree->setCurrentRowHandler([this, aTree](int) { focusChanged(aTree); });
    aTree->setClickHandler([this, aTree](int, int) { clicked(aTree); });
    // The double click passes on the tree's current row, not the row reported by the click.
    aTree->setDoubleClickHandler([this, aTree](int, int) { opened(aTree->currentRow()); });
    if (rules().jointScroll) {
        const auto follow
            = [this, aTree](int) { SyncTreePairScroll(m_press, look(), aTree, m_left, m_right); };
        // Both scroll bars of both trees are connected, so either side can lead the other.
        connect(aTree->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
        connect(aTree->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    }
    if (m_kind == TreeKind::Menus || m_kind == TreeKind::Programs) {
        connect(aTree, &QTreeView::expanded, this,
                [this, aTree](const QModelIndex &aIndex) { folded(aTree, aIndex, true); });
        connect(aTree, &QTreeView::collapsed, this,
                [this, aTree](const QModelIndex &aIndex) { folded(aTree, aIndex, false); });
    }
}

void ComparedTreePair::fill()
{
    m_left->setup();
    m_right->setup();
}

void ComparedTreePair::clear()
{
    m_left->clearTree();
    m_right->clearTree();
}

void ComparedTreePair::refreshAll()
{
    m_left->refreshAll();
    m_right->refreshAll();
}

void ComparedTreePair::fitColumns()
{
    // The last argument is the last column's index: five columns give the range 0 to 4.
    for (ComparedTree *tree : { m_left, m_right })
        AutoFitTreeColumns(tree, 0, int(tree->columns().size()) - 1);
}

// The pair is the timer's context object, so destroying the pair before the timer fires cancels
// the fit.
void ComparedTreePair::fitColumnsWhenShown()
{
    // A tree measures its columns only once it is laid out: the fit waits for the next turn of
    // the event loop.
    QTimer::singleShot(1, this, [this] { fitColumns(); });
}

// A selected row wins over the current one; with neither the result may be negative, which callers
// must check.
int ComparedTreePair::chosenRow(ProjectSide aSide) const
{
    const ComparedTree *side = tree(aSide);
    const int selected = side->selectedRow();
    return selected >= 0 ? selected : side->currentRow();
}

void ComparedTreePair::focusChanged(ComparedTree *aTree)
{
    TreePressFlags &state = m_press;
    if (!IsItemTree(m_kind)) {
        // A detail tree only keeps its partner on the same row.
        CommonTV_MouseDown(aTree, Qt::LeftButton, Qt::NoModifier, 0, 0);
        return;
    }
    // IgnoreTreeFocusChange holds for a single focus change: it is cleared below whether or not
    // this one was skipped.
    if (!state.IgnoreTreeFocusChange) {
        // Cleared first, or clickSteps would take a leftover flag as its cue to return. It is set
        // again afterwards so that the click belonging to the same press does nothing. Pressing a
        // new help row thus reports it once, from the focus change; a second click on that row
        // brings no focus change, finds the flag cleared and reports it again.
        state.SkipNextTreeClick = false;
        if (HasItemDetails(m_kind))
            clickSteps(aTree);
        state.SkipNextTreeClick = true;
        CommonTV_MouseDown(aTree, Qt::LeftButton, Qt::NoModifier, 0, 0);
    }
    state.IgnoreTreeFocusChange = false;
}

void ComparedTreePair::clicked(ComparedTree *aTree)
{
    // The models trees answer through their focus change only.
    if (!HasItemDetails(m_kind) || m_kind == TreeKind::Models)
        return;
    clickSteps(aTree);
}

// Shared by focus changes and clicks. The skip flag is used up by the first call that meets it, so
// it suppresses one report and no more.
void ComparedTreePair::clickSteps(ComparedTree *aTree)
{
    TreePressFlags &state = m_press;
    if (m_kind == TreeKind::Models && !state.RowUnderMouseResolved)
        return;
    if (state.SkipNextTreeClick) {
        state.SkipNextTreeClick = false;
        return;
    }
    const int row = aTree->currentRow();
    // A row is reported only from a visible tree, so focus moving in a hidden tab opens no
    // details.
    if (aTree->isVisible() && row >= 0 && m_onItem)
        platform::RunTreeHandler([&] { m_onItem(aTree->side(), row); });
}

void ComparedTreePair::folded(ComparedTree *aTree, const QModelIndex &aIndex, bool aExpanded)
{
    const TreeViewState &state = look();
    // A tree the program folds whole ("Collapse all", a refill) reports each row it folds: that
    // is no press, and the partner is folded by the same command.
    if (m_press.TreeExpandBusy || m_mirroring || IsTreeExpandedByProgram(aTree))
        return;
    // The press that toggled the row must not open its details.
    m_press.SkipNextTreeClick = true;
    // Returning here or just below leaves the partner as it is, yet the skip flag is already set,
    // so the press still opens no details.
    if (m_kind == TreeKind::Menus && !state.MenusTabShown)
        return;
    // The programs trees of one project shown on both sides fold each on its own.
    if (m_kind == TreeKind::Programs
        && (!state.cbSynchronizeMoves || state.rbCompareWithinSameProject))
        return;
    // Facing rows share their position in the two lists, so the row number found here also finds
    // the partner's row. The partner may have no rows, a shorter list or no node for that row;
    // then nothing is mirrored.
    const int row = aTree->rowHandle(aIndex);
    ComparedTree *other = aTree->partner();
    if (other && other->rows() && row >= 0 && row < other->rows()->listLength()) {
        const QModelIndex facing = other->indexOfRow(row);
        if (facing.isValid()) {
            // setExpanded makes the partner emit its own signal, which comes straight back into
            // this method. The flag stops that inner call, which would otherwise treat the
            // mirrored fold as a press.
            m_mirroring = true;
            other->setExpanded(facing, aExpanded);
            m_mirroring = false;
        }
    }
    // Folding changes which indented texts are visible, so the first column is measured again.
    // This covers the pressed tree alone, as the partner's inner call returned early.
    aTree->resizeColumnToContents(0);
}

void ComparedTreePair::opened(int aRow)
{
    TreePressFlags &state = m_press;
    // A press that left the flag set uses it up here and opens nothing.
    if (state.SkipNextTreeClick) {
        state.SkipNextTreeClick = false;
        return;
    }
    if (aRow < 0 || !m_onOpen)
        return;
    // Only an element that both sides hold opens: a row of one side has nothing to compare.
    for (const ComparedTree *side : { m_left, m_right }) {
        // The length is tested before the row is read, as the two lists need not be filled alike.
        const ComparedRowsSourceBase *rows = side->rows();
        if (!rows || aRow >= rows->listLength() || rows->blankAt(aRow)
            || rows->indexToDataAt(aRow) < 0)
            return;
    }
    platform::RunTreeHandler([&] { m_onOpen(aRow); });
}

RepositoryTrees::RepositoryTrees(const compare::ComparedProjects &aProjects,
                                 const TreeViewState &aLook)
    : m_projects(aProjects)
{
    const std::pair<int, TreeKind> kinds[] = {
        { records::rpModels, TreeKind::Models },
        { records::rpDataSources, TreeKind::DataSources },
        { records::rpPrograms, TreeKind::Programs },
        { records::rpHelps, TreeKind::Helps },
        { records::rpRights, TreeKind::Rights },
        { records::rpMenus, TreeKind::Menus },
        { records::rpCRR, TreeKind::Components },
        { records::rpProgs, TreeKind::Progs },
        { records::rpProjProps, TreeKind::ProjProps },
    };
    for (const auto &[repository, kind] : kinds) {
        // Pairs are made without a parent. A window that takes one in becomes its owner; the
        // destructor deletes those still without a parent.
        auto *pair = new ComparedTreePair(kind, aLook);
        pair->bindTo(aProjects);
        m_pairs.emplace(repository, pair);
    }
}

RepositoryTrees::~RepositoryTrees()
{
    // A pair the window took as its child goes with the window.
    for (auto &[repository, pair] : m_pairs) {
        if (pair && !pair->parentWidget())
            delete pair.data();
    }
}

ComparedTreePair *RepositoryTrees::pair(int aRepositoryNumber) const
{
    const auto found = m_pairs.find(aRepositoryNumber);
    return found == m_pairs.end() ? nullptr : found->second.data();
}

// Null entries are left out, so the loops over this result need no check of their own.
std::vector<ComparedTreePair *> RepositoryTrees::pairs() const
{
    std::vector<ComparedTreePair *> result;
    for (const auto &[repository, pair] : m_pairs) {
        if (pair)
            result.push_back(pair);
    }
    return result;
}

void RepositoryTrees::fillAll()
{
    for (ComparedTreePair *pair : pairs()) {
        // Filling needs bound lists, so unbound pairs are passed over; clearing and refreshing go
        // to every pair.
        if (pair->bound())
            pair->fill();
    }
}

void RepositoryTrees::clearAll()
{
    for (ComparedTreePair *pair : pairs())
        pair->clear();
}

void RepositoryTrees::refreshAll()
{
    for (ComparedTreePair *pair : pairs())
        pair->refreshAll();
}

void RepositoryTrees::setItemHandler(std::function<void(int, ProjectSide, int)> aHandler)
{
    for (const auto &[repository, pair] : m_pairs) {
        if (!pair)
            continue;
        // An empty handler is passed on as empty. Wrapped in the lambda below it would look set to
        // the pair, and calling it would throw.
        if (!aHandler) {
            pair->setItemHandler({});
            continue;
        }
        pair->setItemHandler([aHandler, repository = repository](ProjectSide aSide, int aRow) {
            aHandler(repository, aSide, aRow);
        });
    }
}

// Gives 0 when there is no models pair, no chosen row, or a row beyond the list: with three
// models, rows 0 to 2 give an ISN and row 3 gives 0.
int RepositoryTrees::GetSelectedModelFlowISN(ProjectSide aSide) const
{
    const ComparedTreePair *models = pair(records::rpModels);
    if (!models)
        return 0;
    const ProjectSide side = aSide;
    const int row = models->chosenRow(side);
    const compare::RepositoryLists &lists = m_projects.lists;
    const std::vector<records::TCompareModel> &rows
        = side == ProjectSide::Left ? lists.LeftModels : lists.RightModels;
    return row >= 0 && row < int(rows.size()) ? rows[row].FlowISN : 0;
}

} // namespace compare_app::views::ui
