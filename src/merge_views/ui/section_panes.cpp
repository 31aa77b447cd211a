#include "merge_views/ui/section_panes.h"

#include "merge/manual_resolution.h"
#include "merge/merge_store.h"
#include "merge_views/ui/file_header_group.h"
#include "platform/ui/scroll_group.h"
#include "platform/ui/virtual_tree.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace merge_views::ui {

using namespace records;

namespace {

constexpr TMrgSide AllSides[] = { msLeft, msRight, msBase, msResult };
// Left to right on the screen: source branch, ancestor, target branch, Result.
constexpr TMrgSide ScreenOrder[] = { msLeft, msBase, msRight, msResult };

} // namespace

void SectionPanes::setNotice(const QString &aText)
{
    m_noticeLabel->setText(aText);
    m_noticeLabel->setVisible(!aText.isEmpty());
}

SectionPanes::SectionPanes(TSection aSection, QWidget *aParent, TArgumentType aArguments,
                           bool aVersion14)
    : TakePanes(aSection, aParent)
    , m_arguments(aArguments)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_conflictsLabel = new QLabel(this);
    m_conflictsLabel->setVisible(false);
    layout->addWidget(m_conflictsLabel);
    m_noticeLabel = new QLabel(this);
    m_noticeLabel->setObjectName(QStringLiteral("PaneNotice"));
    m_noticeLabel->setWordWrap(true);
    m_noticeLabel->setVisible(false);
    layout->addWidget(m_noticeLabel);
    // The Result below the top row; the vertical layout moves it into the row.
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(ResultSplitterHeight);
    layout->addWidget(m_splitter, 1);
    m_top = new QSplitter(Qt::Horizontal, m_splitter);
    m_top->setChildrenCollapsible(false);
    m_splitter->addWidget(m_top);
    m_group = new platform::ScrollGroup(this);

    const SectionPaneLayout paneLayout = PaneLayoutOf(aSection, aArguments, aVersion14);
    m_columns = paneLayout.columns;
    for (TMrgSide side : AllSides) {
        const int i = index(side);
        m_paneSources[std::size_t(i)]
            = std::make_unique<SectionLinesSource>(aSection, side, aArguments, aVersion14);
        m_buttonSources[std::size_t(i)]
            = std::make_unique<TakeButtonsSource>(aSection, side, &m_rows);
    }
    std::array<QBoxLayout *, 4> panelLayouts {};
    for (TMrgSide side : ScreenOrder) {
        const int i = index(side);
        auto *holder = new QWidget(m_top);
        holder->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        // The side's file header, where the section has one, stands on top of the panel.
        auto *stack = new QVBoxLayout(holder);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        auto *row = new QHBoxLayout;
        stack->addLayout(row, 1);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        panelLayouts[std::size_t(i)] = stack;
        auto *pane = new platform::VirtualTree(holder);
        auto *buttons = new platform::VirtualTree(holder);
        pane->setObjectName(QStringLiteral("pane%1").arg(i + 1));
        buttons->setObjectName(QStringLiteral("buttons%1").arg(i + 1));
        pane->setColumns(paneLayout.columns);
        pane->setHeaderShown(!paneLayout.headerHidden);
        pane->setMainColumn(paneLayout.mainColumn);
        pane->setLevelIndent(paneLayout.indent);
        // The components' Result pane keeps a wider margin.
        pane->setTextMargin(aSection == sCRR && side == msResult ? 5 : paneLayout.margin);
        pane->setImages(PaneImages());
        pane->setParentRule(platform::NearestSmallerLevelRule());
        PrepareTakeButtonsTree(buttons, side == msResult, !paneLayout.headerHidden);
        // The buttons stand between the panes: right of the source and ancestor panes, left of
        // the target and Result panes.
        if (side == msLeft || side == msBase) {
            row->addWidget(pane);
            row->addWidget(buttons);
        } else {
            row->addWidget(buttons);
            row->addWidget(pane);
        }
        buttons->setClickHandler(
            [this, side](int aRow, int aColumn) { clickTakeButton(side, aRow, aColumn); });
        pane->setDoubleClickHandler([this, side](int aRow, int) {
            if (RowDoubleClicked && aRow >= 0)
                RowDoubleClicked(side, aRow);
        });
        // Connected before the trees join their group: the pane the selection starts in is
        // heard first, before the group moves its partners.
        connect(pane->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, side, pane](const QModelIndex &aCurrent) {
                    paneRowChanged(side, pane->rowHandle(aCurrent));
                });
        pane->installEventFilter(this);
        buttons->installEventFilter(this);
        m_panes[std::size_t(i)] = pane;
        m_buttons[std::size_t(i)] = buttons;
        m_panels[std::size_t(i)] = holder;
        m_top->addWidget(holder);
    }
    if (const std::optional<FileHeaderGroupOptions> headers = FileHeaderGroupOf(aSection)) {
        m_fileHeaders = new FileHeaderGroup(*headers, this);
        m_fileHeaders->placeAbovePanes(panelLayouts);
    }
    m_arrangement.setUp(m_splitter, m_top, m_panels);
    for (TMrgSide side : AllSides)
        m_group->add(m_panes[std::size_t(index(side))]);
    for (TMrgSide side : AllSides)
        m_group->add(m_buttons[std::size_t(index(side))]);
    for (TMrgSide side : AllSides)
        m_group->pair(m_panes[std::size_t(index(side))], m_buttons[std::size_t(index(side))]);
    // Rows that wrap their text are as high on every side and beside every pane.
    const SectionLinesSource *heights = m_paneSources[std::size_t(index(msResult))].get();
    if (heights->variableRowHeights()) {
        for (auto &buttons : m_buttonSources)
            buttons->setRowHeights([heights](int aRow) { return heights->wrappedRowHeight(aRow); });
    }
}

QWidget *SectionPanes::panel(TMrgSide aSide) const
{
    const int i = index(aSide);
    return i >= 0 && i < 4 ? m_panels[std::size_t(i)] : nullptr;
}

void SectionPanes::paneRowChanged(TMrgSide aSide, int aRow)
{
    // The partners reach the same row after the pane that started the move.
    if (aRow == m_reportedRow)
        return;
    m_reportedRow = aRow;
    if (aRow >= 0 && RowSelected)
        platform::RunTreeHandler([&] { RowSelected(aSide, aRow); });
}

void SectionPanes::arrange(PaneLayout aLayout, TMrgSide aSingle)
{
    m_arrangement.arrange(aLayout, aSingle);
}

void SectionPanes::applySizes()
{
    m_arrangement.applySizes();
}

void SectionPanes::resizeEvent(QResizeEvent *aEvent)
{
    TakePanes::resizeEvent(aEvent);
    applySizes();
}

void SectionPanes::fitColumnToContents(int aColumn)
{
    for (platform::VirtualTree *pane : m_panes)
        pane->fitColumnToContents(aColumn);
}

void SectionPanes::setSynchronisedScrolling(bool aOn)
{
    m_group->setSynchronised(aOn);
}

void SectionPanes::prepareRows()
{
    // The range wraps its property values, the SQL pane its one column.
    const int wrapColumn = m_section == sRange ? 1 : 0;
    for (TMrgSide side : AllSides) {
        const std::size_t i = std::size_t(index(side));
        platform::VirtualTree *pane = m_panes[i];
        SectionLinesSource &source = *m_paneSources[i];
        source.prepareRows();
        if (source.variableRowHeights() && wrapColumn < int(m_columns.size())) {
            const int margin = m_section == sCRR && side == msResult ? 5 : 4;
            source.setWrapping(pane->font(), m_columns[std::size_t(wrapColumn)].width - 2 * margin,
                               pane->treeModel()->defaultRowHeight());
        }
    }
}

void SectionPanes::adjustLineNumberColumn()
{
    if (m_columns.empty() || m_columns.front().caption != QLatin1String("#"))
        return;
    const merge::SectionArrays *set = merge::WorkingSet(m_section);
    if (!set)
        return;
    const int longest = int(
        std::max({ set->Left.size(), set->Right.size(), set->Base.size(), set->Result.size() }));
    const int width = LineNumberColumnWidth(longest - 1);
    for (platform::VirtualTree *pane : m_panes)
        pane->setColumnWidth(0, width > 0 ? width : m_columns.front().width);
}

void SectionPanes::fitValueColumns()
{
    // The task sections keep the widths they are given (some wrap their texts in them); a
    // repository's values are names, paths and settings that only mean something whole.
    if (m_section < sModels)
        return;
    for (int c = 0; c < int(m_columns.size()); ++c) {
        const platform::TreeColumn &given = m_columns[std::size_t(c)];
        if (given.caption == QLatin1String("#"))
            continue;
        int needed = 0;
        for (platform::VirtualTree *pane : m_panes) {
            const platform::TreeSource *source = pane->source();
            if (!source)
                continue;
            QFont boldFont = pane->font();
            boldFont.setBold(true);
            const QFontMetrics plain(pane->font());
            const QFontMetrics bold(boldFont);
            const platform::TreeDelegate *delegate = pane->treeDelegate();
            const bool main = c == delegate->mainColumn();
            for (int row = 0; row < source->rowCount(); ++row) {
                const QString text = source->text(row, c);
                if (text.isEmpty())
                    continue;
                int width = (source->bold(row, c) ? bold : plain).horizontalAdvance(text)
                    + 2 * delegate->textMargin() + 2;
                if (main)
                    width += std::max(0, pane->treeModel()->depth(row)) * delegate->levelIndent();
                if (source->imageIndex(row, c) >= 0)
                    width += pane->iconSize().width() > 0 ? pane->iconSize().width() + 4 : 20;
                needed = std::max(needed, width);
            }
        }
        if (needed == 0)
            continue;
        // Never narrower than its caption.
        const QFontMetrics header(m_panes[0]->header()->font());
        needed = std::max(needed, header.horizontalAdvance(given.caption) + 12);
        const bool last = c + 1 == int(m_columns.size());
        for (platform::VirtualTree *pane : m_panes) {
            // The last column takes what is left of the pane, but never less than its values;
            // the others are as wide as their values, which leaves the rest to the last one.
            if (last)
                pane->setColumnMinWidth(c, std::max(given.minWidth, needed));
            else
                pane->setColumnWidth(c, needed);
        }
    }
}

SectionPanes::~SectionPanes()
{
    // The trees read the sources while they go; they go first.
    delete m_splitter;
    m_splitter = nullptr;
}

void SectionPanes::fill(int aObjectId, int aSubObjectId)
{
    m_objectId = aObjectId;
    m_subObjectId = aSubObjectId;
    m_reportedRow = -1;
    const merge::SectionArrays *set = merge::WorkingSet(m_section);
    m_rows = set && HasSectionPanes(m_section, m_arguments)
        ? BuildTakeButtonRows(m_section, set->Result)
        : std::vector<TakeButtonRow> {};
    prepareRows();
    for (TMrgSide side : AllSides) {
        const std::size_t i = std::size_t(index(side));
        m_panes[i]->setSource(m_paneSources[i].get());
        m_buttons[i]->setSource(m_buttonSources[i].get());
        m_panes[i]->refill();
        m_buttons[i]->refill();
    }
    adjustLineNumberColumn();
    fitValueColumns();
}

void SectionPanes::refresh()
{
    prepareRows();
    const bool measured = m_paneSources[0]->variableRowHeights();
    for (TMrgSide side : AllSides) {
        const std::size_t i = std::size_t(index(side));
        platform::VirtualTree *pane = m_panes[i];
        // A take keeps the rows; a working set of another length is shown anew.
        if (pane->source() && pane->lineCount() != pane->source()->rowCount())
            pane->refill();
        pane->refreshAll();
        m_buttons[i]->refreshAll();
        // A take may change a wrapped text and with it the row's height.
        if (measured) {
            pane->doItemsLayout();
            m_buttons[i]->doItemsLayout();
        }
    }
    adjustLineNumberColumn();
    fitValueColumns();
}

void SectionPanes::clear()
{
    m_rows.clear();
    for (std::size_t i = 0; i < 4; ++i) {
        m_panes[i]->clearRows();
        m_buttons[i]->clearRows();
    }
}

} // namespace merge_views::ui
