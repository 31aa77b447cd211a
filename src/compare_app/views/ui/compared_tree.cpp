/*
 * Drives the paired trees that show two projects' lists facing each other. One table holds the
 * fixed rules of a tree kind, and a ComparedTree keeps a pointer to its entry for its names,
 * columns, row placement and dealings with its partner. Rows are handed over with setRows and come
 * on display with setup, which builds the columns and the parent rule before attaching the source.
 * Presses and scrolling then pass through free functions that carry the row or the scroll position
 * over to the facing tree. TreePressFlags hold what one such step must tell the next, and stop the
 * two trees from answering each other endlessly.
 */
#include "compare_app/views/ui/compared_tree.h"

#include "foundation/translation.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace compare_app::views::ui {

using records::TRepository;

namespace {

const QList<int> kPropertyWidths { 200, 400 };

QStringList PropertyCaptions()
{
    return { QStringLiteral("Property"), QStringLiteral("Value") };
}

// RulesOf finds an entry by the numeric value of its kind, so the entries must stand in the order
// of the TreeKind enumeration. An entry added or moved here without the same change there would
// give trees another kind's rules. The values are positional, so neighbouring booleans swapped by
// mistake still compile.
std::vector<TreeKindRules> BuildKindRules()
{
    using P = PaintThreshold;
    using R = RowPlacement;
    const auto captions = [](std::initializer_list<const char *> aTexts) {
        QStringList result;
        for (const char *text : aTexts)
            result.append(QString::fromLatin1(text));
        return result;
    };
    // kind, names, repository, repository tree, threshold, partner mark, partner selection,
    // joint scroll, captions, widths, placement, filtered, number column, main column, foldable
    return {
        { TreeKind::Models,
          "ModelsTV1",
          "ModelsTV2",
          records::rpModels,
          true,
          P::A,
          true,
          true,
          true,
          captions({ "#", "Name", "Class", "Attribute", "Picture", "Folder", "Public Name" }),
          { 40, 200, 130, 100, 100, 100, 150 },
          R::Top,
          true,
          true,
          1,
          false },
        { TreeKind::DataSources,
          "DataSourcesTV",
          "DataSourcesTV2",
          records::rpDataSources,
          true,
          P::A,
          false,
          true,
          true,
          captions({ "#", "Name", "Data source name", "Database", "Folder", "Public Name" }),
          { 40, 200, 150, 150, 100, 150 },
          R::Top,
          true,
          true,
          1,
          false },
        { TreeKind::Programs,
          "ProgramsTV1",
          "ProgramsTV2",
          records::rpPrograms,
          true,
          P::BNeverLowered,
          false,
          true,
          true,
          captions({ "" }),
          { 300 },
          R::ProgramFilter,
          true,
          false,
          0,
          true },
        { TreeKind::Helps,
          "HelpsTV1",
          "HelpsTV2",
          records::rpHelps,
          true,
          P::A,
          false,
          true,
          true,
          captions({ "#", "Name", "Type", "Text", "Folder", "Public Name" }),
          { 40, 250, 70, 300, 100, 70 },
          R::Nested,
          true,
          true,
          1,
          false },
        { TreeKind::Rights,
          "RightsTV1",
          "RightsTV2",
          records::rpRights,
          true,
          P::A,
          false,
          true,
          true,
          captions({ "#", "Name", "Key", "Public", "Folder", "Public Name" }),
          { 40, 150, 120, 50, 120, 70 },
          R::Top,
          true,
          true,
          1,
          false },
        { TreeKind::Menus,
          "MenusTV1",
          "MenusTV2",
          records::rpMenus,
          true,
          P::C,
          false,
          true,
          true,
          captions({ "Entry type", "Entry text", "Entry name", "Menu params", "Acc Key" }),
          { 200, 150, 100, 200, 70 },
          R::NestedFlatWhenFiltered,
          true,
          false,
          0,
          true },
        { TreeKind::Components,
          "CRRTV1",
          "CRRTV2",
          records::rpCRR,
          true,
          P::A,
          false,
          true,
          true,
          captions({ "#", "Name", "Description", "Type", "Folder" }),
          { 40, 250, 300, 100, 100 },
          R::Top,
          true,
          true,
          1,
          false },
        { TreeKind::Progs,
          "ProgsTV1",
          "ProgsTV2",
          records::rpProgs,
          false,
          P::A,
          false,
          true,
          true,
          captions({ "#", "Name", "Folder" }),
          { 30, 300, 300 },
          R::Top,
          true,
          true,
          1,
          false },
        { TreeKind::ProjProps,
          "ProjPropsTV1",
          "ProjPropsTV2",
          records::rpProjProps,
          false,
          P::A,
          false,
          true,
          true,
          captions({ "Property", "Value" }),
          { 250, 300 },
          R::Nested,
          true,
          false,
          0,
          true },
        { TreeKind::ModelProperties, "ModelsPropertiesTV", "ModelsPropertiesTV2", records::rpNone,
          false, P::C, true, true, false, PropertyCaptions(), kPropertyWidths, R::Nested, false,
          false, 0, false },
        { TreeKind::DataSourceProperties, "DataSourcePropertiesTV", "DataSourcePropertiesTV2",
          records::rpNone, false, P::C, true, true, false, PropertyCaptions(), kPropertyWidths,
          R::Nested, false, false, 0, false },
        { TreeKind::HelpProperties, "HelpsPropertiesTV", "HelpsPropertiesTV2", records::rpNone,
          false, P::C, true, true, false, PropertyCaptions(), kPropertyWidths, R::Nested, false,
          false, 0, false },
        { TreeKind::RightProperties, "RightsPropertiesTV", "RightsPropertiesTV2", records::rpNone,
          false, P::A, false, false, false, PropertyCaptions(), kPropertyWidths, R::Nested, false,
          false, 0, false },
        { TreeKind::MenuProperties, "MenuPropertiesTV", "MenuPropertiesTV2", records::rpNone, false,
          P::C, true, true, false, PropertyCaptions(), kPropertyWidths, R::NestedFlatWhenFiltered,
          true, false, 0, false },
        { TreeKind::ComponentProperties, "CRRPropertiesTV", "CRRPropertiesTV2", records::rpNone,
          false, P::A, false, true, false, PropertyCaptions(), kPropertyWidths, R::Nested, false,
          false, 0, false },
        { TreeKind::MenuArguments,
          "MenuArgumentsTV",
          "MenuArgumentsTV2",
          records::rpNone,
          false,
          P::C,
          true,
          true,
          false,
          captions({ "#", "Var", "Description", "Skip" }),
          { 50, 50, 100, 50 },
          R::Nested,
          false,
          false,
          2,
          false },
        { TreeKind::DataSourceColumns,
          "DataSourceColumnsTV1",
          "DataSourceColumnsTV2",
          records::rpNone,
          false,
          P::C,
          true,
          true,
          false,
          captions({ "#", "", "Name", "Model", "Attribute", "Picture", "Comment" }),
          { 40, 18, 180, 150, 100, 100, 100 },
          R::Top,
          false,
          true,
          2,
          false },
        { TreeKind::DataSourceIndexes,
          "DataSourceIndexesTV1",
          "DataSourceIndexesTV2",
          records::rpNone,
          false,
          P::C,
          true,
          true,
          false,
          captions({ "#", "", "Name", "Type", "Primary", "Comment" }),
          { 40, 18, 100, 100, 100, 100 },
          R::Top,
          false,
          true,
          2,
          false },
        { TreeKind::DataSourceForeignKeys,
          "DataSourceForeignKeysTV1",
          "DataSourceForeignKeysTV2",
          records::rpNone,
          false,
          P::C,
          true,
          true,
          false,
          captions(
              { "#", "", "Name", "Reference Table", "Primary Key", "Create in DB", "Comment" }),
          { 40, 18, 150, 150, 150, 80, 100 },
          R::Top,
          false,
          true,
          2,
          false },
        { TreeKind::DataSourceRelationships,
          "DataSourceRelationshipsTV1",
          "DataSourceRelationshipsTV2",
          records::rpNone,
          false,
          P::C,
          true,
          true,
          false,
          captions({ "#", "", "Name", "Type", "Referenced Table", "Comment" }),
          { 40, 18, 150, 60, 150, 100 },
          R::Top,
          false,
          true,
          2,
          false },
    };
}

const std::vector<TreeKindRules> &KindRules()
{
    // Built on first use and constant afterwards. Trees and parent rules keep pointers to its
    // entries, so the vector must not grow or be rebuilt while the program runs.
    static const std::vector<TreeKindRules> rules = BuildKindRules();
    return rules;
}

// The indent the number column counts from: the fold buttons' of a foldable tree, else the
// level indent of its main column.
int TreeIndent(const platform::VirtualTree *aTree)
{
    return aTree->foldable() ? aTree->indentation() : aTree->treeDelegate()->levelIndent();
}

// The level rule of the compared lists: a deeper row goes under the row added last, a row of
// the same level beside it, a shallower one as many steps up as the levels it climbs. Rows the
// filter leaves out are skipped as if absent.
std::vector<int> PlaceByLevel(const ComparedRowsSourceBase &aRows, const std::vector<bool> &aKept,
                              bool aKeptAtTop)
{
    const int count = aRows.rowCount();
    // Every row starts out hidden, and only the rows the filter keeps are given a parent below.
    std::vector<int> parents(std::max(count, 0), platform::HiddenRow);
    // Both values describe the last kept row, not simply the row before. A dropped row therefore
    // has no influence on where the next kept one goes.
    int last = -1;
    int lastLevel = 0;
    for (int row = 0; row < count; ++row) {
        if (!aKept[row])
            continue;
        const int level = aRows.levelAt(row);
        int parent = -1;
        // A row also goes to the top when nothing has been kept before it, whatever its own level,
        // because there is no row it could hang under.
        if (aKeptAtTop || row == 0 || level == 0 || last < 0) {
            parent = -1;
        } else if (level > lastLevel) {
            parent = last;
        } else {
            // Starts from the parent of the last kept row, which is right for a row of the same
            // level, and climbs one parent for each level less. With levels 0, 1, 2, 1 the rows
            // get the parents -1, 0, 1, 0: row 3 starts at row 1, the parent of row 2, and climbs
            // once to row 0. The climb stops at the top level, and it meets only kept rows because
            // a parent is always a kept row.
            parent = parents[last];
            for (int step = level; step < lastLevel && parent >= 0; ++step)
                parent = parents[parent];
        }
        parents[row] = parent;
        last = row;
        lastLevel = level;
    }
    return parents;
}

} // namespace

const TreeKindRules &RulesOf(TreeKind aKind)
{
    return KindRules()[std::size_t(aKind)];
}

// Turns the rules and the current view settings into the function that gives each row its parent:
// -1 for the top level, HiddenRow for a row left out.
platform::ParentRule PlacementRule(const TreeKindRules &aRules, const TreeViewState &aState)
{
    const bool filter = aRules.filtered && aState.ShowChangesOnly;
    const bool commandLine = aState.CommandLineDiffMode;
    // The two switches are captured by value, so a rule already set does not notice a later change
    // of ShowChangesOnly or CommandLineDiffMode; setup must run again for that. The rules are
    // captured by address, which holds because the table lives as long as the program.
    return [rules = &aRules, filter, commandLine](const platform::TreeSource &aSource) {
        const auto *rows = dynamic_cast<const ComparedRowsSourceBase *>(&aSource);
        const int count = aSource.rowCount();
        // A source of another type has no levels or marks to go by, so all its rows stand at the
        // top level.
        if (!rows)
            return std::vector<int>(std::max(count, 0), -1);
        std::vector<bool> kept(std::max(count, 0), true);
        if (rules->placement == RowPlacement::ProgramFilter) {
            // A program decides for itself and the tasks below it, in every mode but the
            // command line's, where a program tree shows every row.
            if (filter && !commandLine) {
                // Only a level 0 row changes the decision, and the rows below it inherit it. If a
                // program is unmarked and not blank, its tasks disappear with it even when one of
                // them carries a mark; if the program is marked, its unmarked tasks stay too.
                bool keep = true;
                for (int row = 0; row < count; ++row) {
                    if (rows->levelAt(row) == 0)
                        keep = !rows->markAt(row).isEmpty() || rows->blankAt(row);
                    kept[row] = keep;
                }
            }
        } else if (filter) {
            // Here each row is judged on its own. Blank rows stay because they face a row that
            // only the other side has, and dropping them would put the two sides out of step.
            for (int row = 0; row < count; ++row)
                kept[row]
                    = !rows->markAt(row).isEmpty() || rows->blankAt(row) || rows->keptHeaderAt(row);
        }
        // These lists ignore levels altogether: a row is either at the top or hidden.
        if (rules->placement == RowPlacement::Top) {
            std::vector<int> parents(std::max(count, 0), -1);
            for (int row = 0; row < count; ++row)
                if (!kept[row])
                    parents[row] = platform::HiddenRow;
            return parents;
        }
        // With the filter on, a kept row's parent may itself have been left out. This placement
        // then lists the kept rows flat instead of hanging them under whichever row was kept
        // before.
        const bool flat = filter && rules->placement == RowPlacement::NestedFlatWhenFiltered;
        return PlaceByLevel(*rows, kept, flat);
    };
}

// Leaves room for the digits of the highest row number on top of the indent, with an indent of 0
// counted as 5. With an indent of 18, 99 rows give 38 and 100 rows give 48; with no indent, 40
// rows give 25.
int NumberColumnWidth(int aIndent, int aCount)
{
    const int indent = aIndent == 0 ? 5 : aIndent;
    if (aCount < 100)
        return indent + 20;
    if (aCount < 1000)
        return indent + 30;
    if (aCount < 10000)
        return indent + 35;
    return indent + 40;
}

void SetNumberColumnWidth(platform::VirtualTree *aTree, int aCount)
{
    // A negative count leaves the width as it is, while 0 is a valid count and gives the narrowest
    // width.
    if (!aTree || aCount < 0 || aTree->columns().empty())
        return;
    aTree->setColumnWidth(0, NumberColumnWidth(TreeIndent(aTree), aCount));
}

void FormatNumberColumn(platform::VirtualTree *aTree, int aCount)
{
    if (!aTree || aTree->columns().empty())
        return;
    aTree->setColumnBackground(0, ColorOfStored(NumberColumnColor));
    aTree->setColumnAlignment(0, Qt::AlignRight, Qt::AlignLeft);
    SetNumberColumnWidth(aTree, aCount);
}

ComparedTree::ComparedTree(TreeKind aKind, ProjectSide aSide, const TreeViewState &aLook,
                           QWidget *aParent)
    : platform::VirtualTree(aParent)
    , m_rules(&RulesOf(aKind))
    , m_side(aSide)
    , m_look(aLook)
{
    setObjectName(
        QString::fromLatin1(aSide == ProjectSide::Left ? m_rules->leftName : m_rules->rightName));
    setMainColumn(m_rules->mainColumn);
    // Every column shows its caption whole, whatever width it was given.
    setCaptionsShownWhole(true);
    // A foldable tree makes room with the indentation of its fold buttons, so its level indent is
    // 0; the others indent the main column by 18 per level. TreeIndent reads the same values back
    // when the number column is sized, so a change here changes that width too.
    if (m_rules->foldable) {
        setFoldable(true, 16);
        setLevelIndent(0);
    } else {
        setLevelIndent(18);
    }
}

ComparedTree::~ComparedTree()
{
    // The model reads the source until the view is gone: it goes first.
    treeModel()->setSource(nullptr);
}

// Takes ownership of the new rows but does not show them: the tree has no source until setup
// attaches it.
void ComparedTree::setRows(std::unique_ptr<ComparedRowsSourceBase> aRows)
{
    // The assignment below destroys the old rows, so the model has to let go of them first.
    treeModel()->setSource(nullptr);
    m_rows = std::move(aRows);
}

// Rebuilds columns, header, parent rule and source from the rules and the current settings. It has
// to run after setRows, and again when a setting it reads has changed, such as the last-update
// column or the filter.
void ComparedTree::setup()
{
    const TreeViewState &state = m_look;
    std::vector<platform::TreeColumn> columns;
    for (int i = 0; i < m_rules->captions.size(); ++i) {
        platform::TreeColumn column;
        const QString &caption = m_rules->captions[i];
        // The number sign and empty captions are not words, so they skip the translation.
        column.caption = caption == QLatin1String("#") || caption.isEmpty()
            ? caption
            : foundation::TranslateUIText(caption);
        column.width = m_rules->widths.value(i, 100);
        columns.push_back(column);
    }
    // The extra column has no caption, which does not show because the header of a programs tree
    // is hidden below.
    if (m_rules->kind == TreeKind::Programs && state.cbShowLastUpdateDateAndTime) {
        platform::TreeColumn lastUpdate;
        lastUpdate.width = 200;
        lastUpdate.alignment = Qt::AlignRight;
        columns.push_back(lastUpdate);
    }
    setColumns(std::move(columns));
    setHeaderShown(m_rules->kind != TreeKind::Programs);
    // The number column is sized by the length of the whole list, not by the rows the filter
    // leaves. Without rows the count is 0.
    if (m_rules->numberColumn)
        FormatNumberColumn(this, m_rows ? m_rows->listLength() : 0);
    setParentRule(PlacementRule(*m_rules, state));
    // The source comes last so that the rows are laid out with the columns and the parent rule
    // already in place. It may be null when no rows were set.
    setSource(m_rows.get());
}

void ComparedTree::clearTree()
{
    clearRows();
}

void ComparedTree::mousePressEvent(QMouseEvent *aEvent)
{
    const QPoint at = aEvent->position().toPoint();
    // A press at the viewport's very corner would read as the focused row: it is one pixel in.
    CommonTV_MouseDown(this, aEvent->button(), aEvent->modifiers(), std::max(at.x(), 1),
                       std::max(at.y(), 1));
    // Noted before the base class handles the press, because afterwards the same position can lie
    // over another row.
    const int pressed = rowAt(at);
    platform::VirtualTree::mousePressEvent(aEvent);
    // The row pressed becomes current first, and the details it shows can move the rows under
    // the mouse (a details panel shown for the first time, this tree following the facing one
    // to the pressed row) before the view selects the row at the press's position. The row
    // chosen stays the one pressed, whose details are shown. (A Ctrl-press that lets the row go
    // leaves no row selected and stays as it is.)
    const int selected = selectedRow();
    // Corrects the selection only if the pressed row did become current and a different one ended
    // up selected. Trees with another selection mode are left alone.
    if (pressed >= 0 && currentRow() == pressed && selected >= 0 && selected != pressed
        && selectionMode() == QAbstractItemView::SingleSelection) {
        const QModelIndex index = indexOfRow(pressed);
        if (index.isValid()) {
            // The handlers have already run for the pressed row, so the correction must not set
            // them off again. With the signals blocked the view does not hear of the change
            // either, hence the explicit repaint.
            const QSignalBlocker quiet(selectionModel());
            selectionModel()->select(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            viewport()->update();
        }
    }
}

// Gives the mark of the facing row. The result is empty when the kind does not use partner marks,
// when there is no partner with rows, or when the row lies past the partner's list: with 10 rows
// there, row 9 is the last that can answer.
QString GetTreeLineMode(const ComparedTree *aTree, int aRow)
{
    if (!aTree || aRow < 0 || !aTree->rules().partnerMark)
        return QString();
    const ComparedTree *partner = aTree->partner();
    if (!partner || !partner->rows() || aRow >= partner->rows()->listLength())
        return QString();
    return partner->rows()->markAt(aRow);
}

void SelectNodeInPartnerTree(TreePressFlags &aFlags, platform::VirtualTree *aSender,
                             platform::VirtualTree *aLeft, platform::VirtualTree *aRight,
                             int aRowForRight, int aRowForLeft)
{
    // Any sender other than the left tree counts as the right one.
    platform::VirtualTree *target = aSender == aLeft ? aRight : aLeft;
    const int row = aSender == aLeft ? aRowForRight : aRowForLeft;
    if (!target || row < 0)
        return;
    const QModelIndex index = target->indexOfRow(row);
    // A row that has no index in the target, for instance one its filter hides, leaves the
    // target's selection untouched.
    if (!index.isValid())
        return;
    target->selectionModel()->clearSelection();
    // An earlier Ctrl-press may have left this flag up. It is lowered before the new selection is
    // made, so that a handler started by that selection does not find it still set.
    aFlags.IgnoreTreeFocusChange = false;
    target->selectionModel()->select(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    target->scrollTo(index);
    target->viewport()->update();
}

// Decides what a press means for the facing tree and records it in the pair's flags. It also
// serves focus changes, which pass the position (0, 0) and mean the current row; real presses
// arrive with both coordinates at least 1, so the two cannot be confused.
void CommonTV_MouseDown(ComparedTree *aSender, Qt::MouseButton aButton,
                        Qt::KeyboardModifiers aShift, int aX, int aY)
{
    Q_UNUSED(aButton);
    if (!aSender)
        return;
    const TreeViewState &state = aSender->look();
    TreePressFlags &press = aSender->pressFlags();
    // Lowered before any early return, so that a leftover from an earlier press cannot swallow the
    // click that belongs to this one.
    press.SkipNextTreeClick = false;
    platform::RunTreeHandler([&] {
        if (!state.cbSynchronizeMoves)
            return;
        if (aSender->lineCount() == 0)
            return;
        const bool programs = aSender->rules().kind == TreeKind::Programs;
        // In a programs tree x from 1 to 17 counts as the margin. A press there still records
        // whether a row was hit, but does not move the partner's selection; x of 0 is exempt
        // because it stands for a focus change.
        const bool inMargin = programs && aX != 0 && aX <= 17;
        const int row = aX == 0 && aY == 0 ? aSender->currentRow() : aSender->rowAt(QPoint(aX, aY));
        press.RowUnderMouseResolved = row >= 0;
        if (row < 0)
            return;
        if (!state.CommandLineDiffMode
            && (state.rbCompareWithinSameProject || state.ProgramsOnDemand)) {
            // The two sides are not aligned in these modes: the facing row means nothing.
            press.PairFromSelections = true;
            // Only a press of the mouse says how; the handler's own call for a focus change
            // (at no position) leaves the last press's choice.
            if (aX != 0 || aY != 0)
                press.PairChosenFreely = aShift.testFlag(Qt::ControlModifier);
            // For a repository tree the press ends here, without touching the partner. Other
            // trees, such as property lists, go on and still select their facing row.
            if (aSender->rules().repositoryTree)
                return;
        }
        if (inMargin)
            return;
        ComparedTree *partner = aSender->rules().partnerSelection ? aSender->partner() : nullptr;
        // The facing row has the same number, so it exists only if the partner's list is long
        // enough.
        const bool hasPartnerRow
            = partner && partner->rows() && row < partner->rows()->listLength();
        bool selectPartner = false;
        if (!state.CommandLineDiffMode) {
            if (aShift.testFlag(Qt::ControlModifier)) {
                // The user picks one row per side freely.
                press.PairFromSelections = true;
                press.IgnoreTreeFocusChange = true;
            } else if (aSender->rules().repositoryTree) {
                // This function raises PairFromSelections but never lowers it. After a Ctrl-press,
                // plain presses in a repository tree therefore leave the facing tree alone for as
                // long as the flag stays up.
                selectPartner = !press.PairFromSelections;
            } else {
                selectPartner = true;
            }
        } else {
            // In command-line mode the partner follows every press that gets this far, and Ctrl
            // makes no difference.
            selectPartner = true;
        }
        if (selectPartner && hasPartnerRow) {
            platform::VirtualTree *left = aSender->side() == ProjectSide::Left ? aSender : partner;
            platform::VirtualTree *right = aSender->side() == ProjectSide::Left ? partner : aSender;
            SelectNodeInPartnerTree(press, aSender, left, right, row, row);
        }
    });
    // Stands outside the handler because its early returns must not skip it: within one project
    // the pair is taken from the selections even if moves are not synchronized or the press hit no
    // row.
    if (state.rbCompareWithinSameProject)
        press.PairFromSelections = true;
}

void SyncTreePairScroll(TreePressFlags &aFlags, const TreeViewState &aLook,
                        platform::VirtualTree *aScrolled, platform::VirtualTree *aLeft,
                        platform::VirtualTree *aRight)
{
    // Moving the partner's scroll bars can bring a scroll notice from the partner, which would
    // call this function again. The busy flag ends that second call at once.
    if (aFlags.TreeScrollSyncBusy || !aLook.SynchronizedScrolling || !aScrolled)
        return;
    // A tree that belongs to neither side yields no partner, and nothing is scrolled.
    platform::VirtualTree *partner = aScrolled == aLeft ? aRight
        : aScrolled == aRight                           ? aLeft
                                                        : nullptr;
    if (!partner)
        return;
    aFlags.TreeScrollSyncBusy = true;
    // A scroll bar limits the value to its own range, so a partner with less to scroll stops at
    // its end: a value of 100 becomes 80 where 80 is the maximum.
    partner->verticalScrollBar()->setValue(aScrolled->verticalScrollBar()->value());
    partner->horizontalScrollBar()->setValue(aScrolled->horizontalScrollBar()->value());
    aFlags.TreeScrollSyncBusy = false;
    aScrolled->viewport()->update();
    partner->viewport()->update();
}

// Fits the columns aFirst to aLast, both included, to their contents. The bounds are cut to the
// columns present, so -1 and 99 on a tree of four columns mean 0 to 3, and an empty range fits
// nothing.
void AutoFitTreeColumns(platform::VirtualTree *aTree, int aFirst, int aLast)
{
    if (!aTree)
        return;
    const int count = int(aTree->columns().size());
    const int first = std::max(aFirst, 0);
    const int last = std::min(aLast, count - 1);
    // Measured first and then given: the tree lays every column out again at each new width.
    std::vector<int> widths;
    for (int column = first; column <= last; ++column) {
        aTree->resizeColumnToContents(column);
        // The larger of the two widths is taken, so that a column with short cells still has room
        // for its header.
        widths.push_back(std::max(aTree->header()->sectionSize(column),
                                  aTree->header()->sectionSizeHint(column)));
    }
    for (int column = first; column <= last; ++column)
        aTree->setColumnWidth(column, widths[column - first]);
    // The last column may not become narrower than it is now. This applies even when it lies
    // outside the fitted range.
    if (count > 0)
        aTree->setColumnMinWidth(count - 1, aTree->header()->sectionSize(count - 1));
}

bool IsTreeExpandedByProgram(const platform::VirtualTree *aTree)
{
    return aTree && aTree->isBeingExpanded();
}

void FullExpandMarkedTree(platform::VirtualTree *aTree)
{
    if (aTree)
        aTree->fullExpandMarked();
}

void FullCollapseTree(platform::VirtualTree *aTree)
{
    if (aTree)
        aTree->fullCollapseMarked();
}

// Expands the visible trees of the list while the busy flag of their pairs is up.
void FullExpandTrees(const QList<platform::VirtualTree *> &aTrees)
{
    // The busy flag of each tree's pair, set once each.
    std::vector<TreePressFlags *> busy;
    for (platform::VirtualTree *tree : aTrees) {
        auto *compared = dynamic_cast<ComparedTree *>(tree);
        // The two trees of a pair can share one flags object, so it is compared by address and
        // entered once. Null entries and trees of other types fail the cast and add no flag.
        if (compared && std::find(busy.begin(), busy.end(), &compared->pressFlags()) == busy.end())
            busy.push_back(&compared->pressFlags());
    }
    // All flags go up before the first tree expands, since expanding one tree can already concern
    // its partner.
    for (TreePressFlags *flags : busy)
        flags->TreeExpandBusy = true;
    for (platform::VirtualTree *tree : aTrees) {
        // Hidden trees are skipped here, whereas FullCollapseTrees below also collapses trees that
        // are not visible.
        if (tree && tree->isVisible())
            FullExpandMarkedTree(tree);
    }
    for (TreePressFlags *flags : busy)
        flags->TreeExpandBusy = false;
}

void FullCollapseTrees(const QList<platform::VirtualTree *> &aTrees)
{
    for (platform::VirtualTree *tree : aTrees)
        FullCollapseTree(tree);
}

} // namespace compare_app::views::ui
