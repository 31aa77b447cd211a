#include "merge_views/ui/detail_section_panes.h"

#include "merge/manual_resolution.h"
#include "merge/merge_store.h"
#include "merge_views/ui/file_header_group.h"
#include "platform/ui/scroll_group.h"
#include "platform/ui/virtual_tree.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace merge_views::ui {

using namespace records;

namespace {

constexpr TMrgSide DetailSides[] = { msLeft, msRight, msBase, msResult };
// Left to right on the screen: source branch, ancestor, target branch, Result.
constexpr TMrgSide DetailScreenOrder[] = { msLeft, msBase, msRight, msResult };

} // namespace

DetailSectionPanes::DetailSectionPanes(TSection aSection, bool aStacked, QWidget *aParent)
    : TakePanes(aSection, aParent)
    , m_stacked(aStacked)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stacked, the panels stand side by side; else in a row that a layout can rearrange, with
    // room below it for the Result.
    m_splitter = new QSplitter(aStacked ? Qt::Horizontal : Qt::Vertical, this);
    layout->addWidget(m_splitter);
    QSplitter *row = m_splitter;
    if (!aStacked) {
        m_splitter->setChildrenCollapsible(false);
        m_splitter->setHandleWidth(ResultSplitterHeight);
        m_top = new QSplitter(Qt::Horizontal, m_splitter);
        m_top->setChildrenCollapsible(false);
        m_splitter->addWidget(m_top);
        row = m_top;
    }
    m_group = new platform::ScrollGroup(this);

    const SectionPaneLayout paneLayout = DetailPaneLayoutOf(aSection);
    for (TMrgSide side : DetailSides) {
        const std::size_t i = std::size_t(index(side));
        m_paneSources[i] = std::make_unique<DetailLinesSource>(aSection, side);
        m_buttonSources[i] = std::make_unique<TakeButtonsSource>(aSection, side, &m_rows);
    }
    for (TMrgSide side : DetailScreenOrder) {
        const std::size_t i = std::size_t(index(side));
        auto *holder = new QWidget(row);
        // A file header, when the panes have one, stands on top of the panel.
        auto *stack = new QVBoxLayout(holder);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        auto *panel = new QHBoxLayout;
        stack->addLayout(panel, 1);
        panel->setContentsMargins(0, 0, 0, 0);
        panel->setSpacing(0);
        m_panelLayouts[i] = stack;
        auto *pane = new platform::VirtualTree(holder);
        auto *buttons = new platform::VirtualTree(holder);
        pane->setObjectName(QStringLiteral("pane%1").arg(i + 1));
        buttons->setObjectName(QStringLiteral("buttons%1").arg(i + 1));
        pane->setColumns(paneLayout.columns);
        pane->setHeaderShown(true);
        pane->setTextMargin(paneLayout.margin);
        pane->setLevelIndent(0);
        pane->setParentRule(platform::FlatRule());
        PrepareTakeButtonsTree(buttons, side == msResult, true);
        if (m_stacked) {
            pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        // The buttons stand between the panes: right of the source and ancestor panes, left of
        // the target and Result panes.
        if (side == msLeft || side == msBase) {
            panel->addWidget(pane);
            panel->addWidget(buttons);
        } else {
            panel->addWidget(buttons);
            panel->addWidget(pane);
        }
        buttons->setClickHandler(
            [this, side](int aRow, int aColumn) { clickTakeButton(side, aRow, aColumn); });
        // The group moves the current row of all eight trees: the row is reported once. The
        // click that follows the press which moved the row reports nothing more; a later click
        // on the row reports it again (another group may have taken the strip meanwhile).
        pane->setCurrentRowHandler([this, side](int aRow) {
            if (aRow < 0 || aRow == m_reportedRow)
                return;
            m_reportedRow = aRow;
            m_reportedSide = side;
            m_skipNextClick = true;
            if (m_onRow)
                m_onRow(aRow);
        });
        pane->setClickHandler([this, side](int aRow, int) {
            if (aRow < 0)
                return;
            if (m_skipNextClick && aRow == m_reportedRow) {
                m_skipNextClick = false;
                return;
            }
            m_skipNextClick = false;
            m_reportedRow = aRow;
            m_reportedSide = side;
            if (m_onRow)
                m_onRow(aRow);
        });
        pane->installEventFilter(this);
        buttons->installEventFilter(this);
        m_panes[i] = pane;
        m_buttons[i] = buttons;
        m_panels[i] = holder;
        row->addWidget(holder);
    }
    if (m_top)
        m_arrangement.setUp(m_splitter, m_top, m_panels);
    for (TMrgSide side : DetailSides)
        m_group->add(m_panes[std::size_t(index(side))]);
    for (TMrgSide side : DetailSides)
        m_group->add(m_buttons[std::size_t(index(side))]);
}

DetailSectionPanes::~DetailSectionPanes()
{
    // The trees read the sources while they go; they go first.
    delete m_splitter;
    m_splitter = nullptr;
}

FileHeaderGroup *DetailSectionPanes::showFileHeaders(const FileHeaderGroupOptions &aOptions)
{
    if (m_fileHeaders == nullptr) {
        m_fileHeaders = new FileHeaderGroup(aOptions, this);
        m_fileHeaders->placeAbovePanes(m_panelLayouts);
    }
    return m_fileHeaders;
}

void DetailSectionPanes::arrange(PaneLayout aLayout, TMrgSide aSingle)
{
    if (m_top)
        m_arrangement.arrange(aLayout, aSingle);
}

QWidget *DetailSectionPanes::panel(TMrgSide aSide) const
{
    const int i = index(aSide);
    return i >= 0 && i < 4 ? m_panels[std::size_t(i)] : nullptr;
}

void DetailSectionPanes::resizeEvent(QResizeEvent *aEvent)
{
    TakePanes::resizeEvent(aEvent);
    m_arrangement.applySizes();
}

DetailLinesSource *DetailSectionPanes::paneSource(TMrgSide aSide) const
{
    const int i = index(aSide);
    return i >= 0 && i < 4 ? m_paneSources[std::size_t(i)].get() : nullptr;
}

void DetailSectionPanes::bind(const BoundLines *aLines)
{
    m_bound = aLines;
    for (const auto &source : m_paneSources)
        source->bind(aLines);
}

void DetailSectionPanes::setSideAbsent(TMrgSide aSide, bool aAbsent)
{
    if (DetailLinesSource *source = paneSource(aSide))
        source->setAbsent(aAbsent);
}

int DetailSectionPanes::rowCount() const
{
    int rows = 0;
    for (const auto &source : m_paneSources)
        rows = std::max(rows, source->rowCount());
    return rows;
}

void DetailSectionPanes::fill(int aObjectId, int aSubObjectId)
{
    m_objectId = aObjectId;
    m_subObjectId = aSubObjectId;
    m_reportedRow = -1;
    m_skipNextClick = false;
    const merge::SectionArrays *set = m_bound ? nullptr : merge::WorkingSet(m_section);
    m_rows = set ? BuildTakeButtonRows(m_section, set->Result) : std::vector<TakeButtonRow> {};
    for (std::size_t i = 0; i < 4; ++i) {
        m_panes[i]->setSource(m_paneSources[i].get());
        m_buttons[i]->setSource(m_buttonSources[i].get());
        m_panes[i]->refill();
        m_buttons[i]->refill();
    }
    fitHeights();
}

void DetailSectionPanes::refresh()
{
    for (std::size_t i = 0; i < 4; ++i) {
        platform::VirtualTree *pane = m_panes[i];
        if (pane->source() && pane->lineCount() != pane->source()->rowCount())
            pane->refill();
        pane->refreshAll();
        m_buttons[i]->refreshAll();
    }
}

void DetailSectionPanes::clear()
{
    m_rows.clear();
    m_reportedRow = -1;
    for (std::size_t i = 0; i < 4; ++i) {
        m_panes[i]->clearRows();
        m_buttons[i]->clearRows();
    }
}

int DetailSectionPanes::stackedHeight() const
{
    platform::VirtualTree *tree = m_panes[std::size_t(index(msResult))];
    // Rows are as high as the model's default unless the view measured them higher.
    const int rowHeight = std::max(tree->sizeHintForRow(0), tree->treeModel()->defaultRowHeight());
    const int header = tree->header()->isHidden() ? 0 : tree->header()->sizeHint().height();
    // Room is kept for the sideways scroll bar, which a narrow pane needs.
    const int scrollBar = tree->horizontalScrollBar()->sizeHint().height();
    return header + rowCount() * rowHeight + scrollBar + 2 * tree->frameWidth() + 2;
}

void DetailSectionPanes::fitHeights()
{
    if (m_stacked)
        setFixedHeight(stackedHeight());
}

void DetailSectionPanes::taken(int aRow)
{
    if (m_onTake)
        m_onTake(aRow);
}

} // namespace merge_views::ui
