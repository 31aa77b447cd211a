/*
 * Builds a dialog that compares two sides in sections, each a pair of trees in which the same row
 * index names facing rows. The constructor makes the two columns, addSection puts one tree per
 * side into them, and setSources hands over the rows and fills and sizes the trees. In the
 * scroll-box layout the trees stand at full height without scroll bars and the surrounding boxes
 * scroll; in the tree layout each tree scrolls itself. Selection and scrolling on one side are
 * carried to the other, and m_scrollBusy keeps a carried scroll from coming back as a new one.
 */
#include "compare_app/views/ui/detail_pair_window.h"

#include "compare_app/views/ui/detail_panes.h"

#include "compare_app/compare/detail_window_rows.h"
#include "foundation/translation.h"
#include "foundation/ui/window_support.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace compare_app::views::ui {

namespace {

// The caption style of the sections of a detail window: the detail panes' captions, centred.
void styleSectionCaption(QLabel *aLabel)
{
    StyleSectionCaption(aLabel);
    aLabel->setAlignment(Qt::AlignCenter);
}

// The "#" caption passes through as it stands; any other caption is translated.
QString detailCaption(const QString &aCaption)
{
    return aCaption == QLatin1String("#") ? aCaption : foundation::TranslatePhrase(aCaption);
}

} // namespace

DetailRowsSource::DetailRowsSource(Count aCount, Text aText, Facts aFacts)
    : m_count(std::move(aCount))
    , m_text(std::move(aText))
    , m_facts(std::move(aFacts))
{ }

// The facts callback is asked before anything is known about the row and reports through exists
// whether there is one, so it must answer for rows outside its list too. A missing row or a
// missing look gives the default paint.
ComparedCellPaint DetailRowsSource::paintOf(int aRow, int aColumn) const
{
    const DetailRowFacts row = m_facts(aRow);
    if (!row.exists)
        return {};
    ComparedRowFacts facts;
    facts.lineColor = row.lineColor;
    facts.mark = row.mark;
    // The row's own mark is the one to show, even for a blank row; the facing row's mark travels
    // separately in partnerMark.
    facts.markToShow = row.mark;
    facts.blank = row.blank;
    // A blank row is painted by the mark of the row facing it.
    if (row.blank && m_partner)
        facts.partnerMark = m_partner->factsAt(aRow).mark;
    if (!m_look)
        return {};
    return PaintComparedCell(facts, PaintThreshold::B, aColumn, *m_look);
}

QString DetailRowsSource::text(int aRow, int aColumn) const
{
    return m_text(aRow, aColumn);
}

DetailPairWindow::DetailPairWindow(const QString &aCaption, Layout aLayout,
                                   const TreeViewState &aLook, QWidget *aParent)
    : QDialog(aParent)
    , m_layout(aLayout)
    , m_look(aLook)
{
    setWindowTitle(foundation::TranslatePhrase(aCaption));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(5, 5, 5, 5);
    row->setSpacing(5);
    for (const ProjectSide side : kBothSides) {
        if (m_layout == Layout::Trees) {
            m_columns[sideIndex(side)] = new QWidget(this);
            auto *column = new QVBoxLayout(m_columns[sideIndex(side)]);
            column->setContentsMargins(0, 0, 0, 0);
            // The left column gets no stretch because resizeEvent fixes its width; the right one
            // takes what remains.
            row->addWidget(m_columns[sideIndex(side)], side == ProjectSide::Left ? 0 : 1);
            continue;
        }
        auto *panel = new QWidget(this);
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(5);
        QLabel *name = new QLabel(panel);
        name->setFixedHeight(20);
        QFont font(QStringLiteral("Calibri"));
        font.setPixelSize(15);
        name->setFont(font);
        column->addWidget(name);
        auto *box = new QScrollArea(panel);
        box->setFrameShape(QFrame::Box);
        // The content keeps its own size instead of being squeezed into the box, which is what
        // gives the box something to scroll. The fixed-size constraint on the stack below makes
        // that size follow the labels and trees.
        box->setWidgetResizable(false);
        box->verticalScrollBar()->setSingleStep(38);
        // Wheel events arrive at the viewport, not at the box, so eventFilter has to watch it
        // separately.
        box->viewport()->installEventFilter(this);
        // The trees follow the width the box leaves them.
        box->installEventFilter(this);
        // Made without a parent, since setWidget below hands it to the box, which then owns it.
        m_columns[sideIndex(side)] = new QWidget;
        m_columns[sideIndex(side)]->setAutoFillBackground(true);
        m_columns[sideIndex(side)]->setPalette(palette);
        auto *stack = new QVBoxLayout(m_columns[sideIndex(side)]);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(10);
        stack->setSizeConstraint(QLayout::SetFixedSize);
        box->setWidget(m_columns[sideIndex(side)]);
        column->addWidget(box, 1);
        row->addWidget(panel, 1);
        (side == ProjectSide::Left ? m_nameLeft : m_nameRight) = name;
        (side == ProjectSide::Left ? m_boxLeft : m_boxRight) = box;
        if (side == ProjectSide::Left)
            m_leftPanel = panel;
        // Dragging a scroll bar moves the other box while moves are synchronised.
        for (QScrollBar *bar : { box->verticalScrollBar(), box->horizontalScrollBar() }) {
            // The box pointers are read when a bar moves, not when it is connected, so the left
            // bars can be connected before the right box exists.
            connect(bar, &QScrollBar::valueChanged, this, [this] {
                if (m_scrollBusy || !m_look.cbSynchronizeMoves)
                    return;
                // The setValue calls below make the other box's bars emit valueChanged, which runs
                // this handler again; the flag ends that second run at once.
                m_scrollBusy = true;
                // Either bar of the left box counts as the left side; a signal from one of the
                // other bars means the right box moved.
                const bool fromLeft = sender()
                    && (sender() == m_boxLeft->verticalScrollBar()
                        || sender() == m_boxLeft->horizontalScrollBar());
                QScrollArea *from = fromLeft ? m_boxLeft : m_boxRight;
                QScrollArea *to = fromLeft ? m_boxRight : m_boxLeft;
                // Both directions are copied whichever bar moved. A bar clamps to its own range,
                // so a value of 500 sent to a box that ends at 300 leaves it at 300.
                to->verticalScrollBar()->setValue(from->verticalScrollBar()->value());
                to->horizontalScrollBar()->setValue(from->horizontalScrollBar()->value());
                m_scrollBusy = false;
            });
        }
    }
}

DetailPairWindow::~DetailPairWindow() = default;

// Adds a tree to each side, with a caption label above it only in the scroll-box layout and only
// for a non-empty caption. The trees stay without rows until setSources is called with the
// returned index, which is 0 for the first section.
int DetailPairWindow::addSection(const QString &aCaption, const QStringList &aColumns,
                                 const QList<int> &aWidths)
{
    auto section = std::make_unique<Section>();
    for (const ProjectSide side : kBothSides) {
        // The cast relies on the constructor giving both columns a QVBoxLayout in either layout.
        auto *layout = static_cast<QVBoxLayout *>(m_columns[sideIndex(side)]->layout());
        if (m_layout == Layout::ScrollBoxes && !aCaption.isEmpty()) {
            section->labels[sideIndex(side)]
                = new QLabel(detailCaption(aCaption), m_columns[sideIndex(side)]);
            styleSectionCaption(section->labels[sideIndex(side)]);
            layout->addWidget(section->labels[sideIndex(side)]);
        }
        auto *tree = new platform::VirtualTree(m_columns[sideIndex(side)]);
        std::vector<platform::TreeColumn> columns;
        for (int c = 0; c < aColumns.size(); ++c) {
            platform::TreeColumn column;
            column.caption = detailCaption(aColumns[c]);
            // Missing widths fall back to 100: three captions with widths 40 and 200 give columns
            // of 40, 200 and 100.
            column.width = c < aWidths.size() ? aWidths[c] : 100;
            columns.push_back(column);
        }
        tree->setColumns(std::move(columns));
        tree->setHeaderShown(true);
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        tree->setSelectionBehavior(QAbstractItemView::SelectRows);
        QFont font(QStringLiteral("Calibri"));
        font.setPixelSize(13);
        tree->setFont(font);
        // Lets eventFilter see presses on the tree. They and the current-row handler below both
        // end in selectFacingRow, so a press on the row that is already current still selects the
        // facing one.
        tree->viewport()->installEventFilter(this);
        tree->setCurrentRowHandler([this, tree](int aRow) { selectFacingRow(tree, aRow); });
        if (m_layout == Layout::Trees) {
            layout->addWidget(tree, 1);
            connect(tree->verticalScrollBar(), &QScrollBar::valueChanged, this,
                    [this, tree] { mirrorScroll(tree); });
            connect(tree->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                    [this, tree] { mirrorScroll(tree); });
        } else {
            // sizeTrees gives the tree room for all its rows, so the scrolling is left to the box
            // around it.
            tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            layout->addWidget(tree);
        }
        section->trees[sideIndex(side)] = tree;
    }
    m_sections.push_back(std::move(section));
    return int(m_sections.size()) - 1;
}

platform::VirtualTree *DetailPairWindow::tree(int aSection, ProjectSide aSide) const
{
    if (aSection < 0 || aSection >= int(m_sections.size()))
        return nullptr;
    return m_sections[std::size_t(aSection)]->trees[sideIndex(aSide)];
}

// Null for an unknown section. Sections without a caption, and those of the tree layout, were
// given no label, so callers must test the result.
QLabel *DetailPairWindow::sectionLabel(int aSection, ProjectSide aSide) const
{
    if (aSection < 0 || aSection >= int(m_sections.size()))
        return nullptr;
    return m_sections[std::size_t(aSection)]->labels[sideIndex(aSide)];
}

// Takes ownership of both sources, neither of which may be null, since each is told about the
// other. For an unknown section they are destroyed when the call ends.
void DetailPairWindow::setSources(int aSection, std::unique_ptr<DetailRowsSource> aLeft,
                                  std::unique_ptr<DetailRowsSource> aRight)
{
    if (aSection < 0 || aSection >= int(m_sections.size()))
        return;
    Section &section = *m_sections[std::size_t(aSection)];
    aLeft->setPartner(aRight.get());
    aRight->setPartner(aLeft.get());
    aLeft->setLook(&m_look);
    aRight->setLook(&m_look);
    // The trees must let go of their old sources first, because the assignments below destroy
    // them.
    section.trees[0]->setSource(nullptr);
    section.trees[1]->setSource(nullptr);
    section.sources[0] = std::move(aLeft);
    section.sources[1] = std::move(aRight);
    section.trees[0]->setSource(section.sources[0].get());
    section.trees[1]->setSource(section.sources[1].get());
    refill();
}

void DetailPairWindow::refill()
{
    // The scroll boxes must have their size before the trees take the width they leave.
    if (layout())
        layout()->activate();
    for (const auto &section : m_sections) {
        for (platform::VirtualTree *tree : section->trees) {
            // Sections that have been added but not yet given rows are passed over.
            if (tree->source())
                tree->refill();
        }
    }
    sizeTrees();
}

// Fixes the size of the trees in the scroll-box layout: each as high as its rows and header need,
// and all trees of one side equally wide. It runs again whenever rows, window or box change, as
// the result depends on all three.
void DetailPairWindow::sizeTrees()
{
    if (m_layout != Layout::ScrollBoxes)
        return;
    // The widest sum of column widths over all sections and both sides, so that no tree has its
    // columns cut off and the sections line up.
    int commonWidth = 0;
    for (const auto &section : m_sections) {
        int heights[2] = { 0, 0 };
        for (const ProjectSide side : kBothSides) {
            platform::VirtualTree *tree = section->trees[sideIndex(side)];
            const int rows = tree->source() ? tree->source()->rowCount() : 0;
            // The first row's height stands for every row. sizeHintForRow can return -1, which the
            // max below turns into 0.
            const int rowHeight = rows > 0 ? tree->sizeHintForRow(0) : 0;
            heights[sideIndex(side)]
                = compare_app::compare::DetailTreeHeight(std::max(rowHeight, 0), rows)
                + (tree->headerShown() ? tree->header()->sizeHint().height() : 0);
            int width = 0;
            for (const platform::TreeColumn &column : tree->columns())
                width += column.width;
            commonWidth = std::max(commonWidth, width);
        }
        // Facing trees take the greater height, so that the next section starts at the same level
        // on both sides: heights of 120 and 200 both become 200.
        if (AlignLines)
            heights[0] = heights[1] = std::max(heights[0], heights[1]);
        for (const ProjectSide side : kBothSides)
            section->trees[sideIndex(side)]->setFixedHeight(heights[sideIndex(side)]);
    }
    for (const ProjectSide side : kBothSides) {
        QScrollArea *box = scrollBox(side);
        // Measured on the box itself: its viewport takes the new size only after the box's
        // own resize.
        const int usable = box ? box->width() - 2 * box->frameWidth()
                - (box->verticalScrollBar()->isVisible() ? box->verticalScrollBar()->width() : 0)
                               : 0;
        // With a common width of 300, a box 420 wide, a frame of 1 and a visible bar of 17 leave
        // 401, so the trees become 401 wide. In a box that leaves only 250 they stay at 300 and
        // the box scrolls sideways.
        const int width = std::max(commonWidth, usable);
        for (const auto &section : m_sections) {
            section->trees[sideIndex(side)]->setFixedWidth(width);
            if (section->labels[sideIndex(side)])
                section->labels[sideIndex(side)]->setFixedWidth(width);
        }
    }
}

// Finds the tree by its address and returns the one across from it in the same section. For a tree
// of no section the result is null and aSection is left untouched; aSection may be null.
platform::VirtualTree *DetailPairWindow::partnerOf(platform::VirtualTree *aTree,
                                                   int *aSection) const
{
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        const Section &section = *m_sections[s];
        for (const ProjectSide side : kBothSides) {
            if (section.trees[sideIndex(side)] == aTree) {
                if (aSection)
                    *aSection = int(s);
                return section.trees[sideIndex(otherSide(side))];
            }
        }
    }
    return nullptr;
}

void DetailPairWindow::selectFacingRow(platform::VirtualTree *aTree, int aRow)
{
    if (!aTree || aRow < 0 || !aTree->source() || aTree->source()->rowCount() == 0)
        return;
    platform::VirtualTree *partner = partnerOf(aTree, nullptr);
    // A row beyond the partner's list has nothing facing it. Returning here, before anything is
    // cleared, leaves the partner's earlier selection in place.
    if (!partner || !partner->source() || aRow >= partner->source()->rowCount())
        return;
    const QModelIndex index = partner->indexOfRow(aRow);
    if (!index.isValid())
        return;
    partner->selectionModel()->clearSelection();
    // Selecting through the selection model does not move the partner's current row, so the focus
    // stays where it was and its current-row handler has no reason to select back.
    partner->selectionModel()->select(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    partner->viewport()->update();
}

// Used by the tree layout, where each tree has its own bars. MirrorScrollAlways overrides the
// look's switch; without it the trees move together only while SynchronizedScrolling is on.
void DetailPairWindow::mirrorScroll(platform::VirtualTree *aTree)
{
    if (m_scrollBusy)
        return;
    if (!MirrorScrollAlways && !m_look.SynchronizedScrolling)
        return;
    platform::VirtualTree *partner = partnerOf(aTree, nullptr);
    if (!partner)
        return;
    // Moving the partner's bars triggers its own mirrorScroll, which returns at once while this is
    // set.
    m_scrollBusy = true;
    partner->verticalScrollBar()->setValue(aTree->verticalScrollBar()->value());
    partner->horizontalScrollBar()->setValue(aTree->horizontalScrollBar()->value());
    m_scrollBusy = false;
    aTree->viewport()->update();
    partner->viewport()->update();
}

bool DetailPairWindow::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // The box's width decides the width of its trees, so they are sized again; the event still
    // goes on to the box.
    if (aEvent->type() == QEvent::Resize && m_boxLeft && m_boxRight
        && (aWatched == m_boxLeft || aWatched == m_boxRight))
        sizeTrees();
    if (aEvent->type() == QEvent::MouseButtonPress) {
        for (const auto &section : m_sections) {
            for (platform::VirtualTree *tree : section->trees) {
                if (tree->viewport() == aWatched) {
                    const auto *press = static_cast<QMouseEvent *>(aEvent);
                    // The facing row is selected before the tree itself handles the press. The
                    // event is not consumed, so the tree then selects its own row as usual.
                    selectFacingRow(tree, tree->rowAt(press->position().toPoint()));
                }
            }
        }
    }
    if (aEvent->type() == QEvent::Wheel && m_boxLeft && m_boxRight
        && (aWatched == m_boxLeft->viewport() || aWatched == m_boxRight->viewport())) {
        // The wheel moves both boxes, whether moves are synchronised or not.
        QScrollArea *from = aWatched == m_boxLeft->viewport() ? m_boxLeft : m_boxRight;
        // Keeps the bars' valueChanged handler out while ScrollBoxesByWheel sets both boxes
        // itself.
        m_scrollBusy = true;
        ScrollBoxesByWheel(from, from == m_boxLeft ? m_boxRight : m_boxLeft,
                           *static_cast<QWheelEvent *>(aEvent));
        m_scrollBusy = false;
        // Consuming the event stops the box from scrolling a second time by its own wheel
        // handling.
        return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

void DetailPairWindow::resizeEvent(QResizeEvent *aEvent)
{
    QDialog::resizeEvent(aEvent);
    // The 10 is the layout's left and right margins of 5. At a width of 1010 the left column gets
    // 500 and the right one the 495 that remain after the spacing of 5.
    if (m_layout == Layout::Trees && m_columns[0])
        m_columns[0]->setFixedWidth((width() - 10) / 2);
    sizeTrees();
}

void DetailPairWindow::showCentred()
{
    foundation::ui::CenterFormOnScreen(this);
    show();
    // Filled again after show, because a scroll bar of a hidden window does not count as visible
    // and sizeTrees would leave its width out.
    refill();
}

void ScrollBoxesByWheel(QScrollArea *aFrom, QScrollArea *aTo, const QWheelEvent &aWheel)
{
    // Only the sign of the turn counts: -120 and -240 both move one DetailWheelStep down.
    const int step = aWheel.angleDelta().y() < 0 ? DetailWheelStep : -DetailWheelStep;
    aFrom->verticalScrollBar()->setValue(aFrom->verticalScrollBar()->value() + step);
    // The position is read back from the first box after the bar has clamped it, so at either end
    // the second box follows where the first really stopped, not the sum asked for.
    aTo->verticalScrollBar()->setValue(aFrom->verticalScrollBar()->value());
    aTo->horizontalScrollBar()->setValue(aFrom->horizontalScrollBar()->value());
}

int DetailPairWindow::showModalOrAnswer()
{
    return ShowModalOrAnswer(*this, AnswerModal);
}

} // namespace compare_app::views::ui
