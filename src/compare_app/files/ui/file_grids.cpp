/*
 * Draws a two-sided file comparison into tree grids and keeps both sides moving together. The
 * sources copy no rows: they ask the presentation link for counts, texts and looks on each call,
 * and without a link they answer with empty defaults. A link is attached first and the grids are
 * filled afterwards; attaching null empties everything. User input comes in through row handlers
 * and scroll-bar signals, which mirror the row or position into the other grid. Two flags stop the
 * mirrored change from being sent back.
 */
#include "compare_app/files/ui/file_grids.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>

namespace compare_app::files::ui {

namespace {

// Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB reading. For
// example 0x6B3C1D gives red 29, green 60, blue 107, which is a dark blue.
QColor fromWindowsColor(std::uint32_t aColor)
{
    return QColor(int(aColor & 0xFF), int((aColor >> 8) & 0xFF), int((aColor >> 16) & 0xFF));
}

// The inverse of fromWindowsColor: red 29, green 60, blue 107 pack to 0x6B3C1D. Alpha has no place
// in the result and is dropped.
std::uint32_t toWindowsColor(const QColor &aColor)
{
    return std::uint32_t(aColor.red()) | (std::uint32_t(aColor.green()) << 8)
        | (std::uint32_t(aColor.blue()) << 16);
}

QFont gridFont()
{
    return QFont(QStringLiteral("Segoe UI"), 9);
}

// The grey of the line-number column.
constexpr std::uint32_t kFirstColumnColor = 0xF0F0F0;
// The header of the file grids: bold, dark blue, 30 pixels high.
constexpr std::uint32_t kHeaderFontColor = 0x6B3C1D;
constexpr int kHeaderHeight = 30;
constexpr int kSummaryCaptionWidth = 125;
constexpr int kSummaryValueWidth = 300;

} // namespace

// Several numbers share one palette role because the palette has fewer roles than there are system
// colours. Numbers without a case of their own, such as 4 and 21, fall to the window background.
// The palette is read on each call, so a changed application palette takes effect at the next
// lookup.
std::uint32_t SystemColorFromPalette(int aSystemColorIndex)
{
    const QPalette palette = QApplication::palette();
    QColor colour;
    switch (aSystemColorIndex) {
    case 0: // scroll bar
    case 15: // button face
    case 10: // active border
    case 11: // inactive border
        colour = palette.color(QPalette::Button);
        break;
    case 1: // desktop
    case 12: // application workspace
    case 16: // button shadow
        colour = palette.color(QPalette::Dark);
        break;
    case 2: // active caption
    case 13: // highlight
        colour = palette.color(QPalette::Highlight);
        break;
    case 3: // inactive caption
        colour = palette.color(QPalette::Mid);
        break;
    case 5: // window
        colour = palette.color(QPalette::Base);
        break;
    case 6: // window frame
        colour = palette.color(QPalette::Shadow);
        break;
    case 7: // menu text
    case 8: // window text
        colour = palette.color(QPalette::Text);
        break;
    case 9: // caption text
    case 14: // highlighted text
        colour = palette.color(QPalette::HighlightedText);
        break;
    case 17: // grey text
    case 19: // inactive caption text
        colour = palette.color(QPalette::Disabled, QPalette::Text);
        break;
    case 18: // button text
        colour = palette.color(QPalette::ButtonText);
        break;
    case 20: // button highlight
        colour = palette.color(QPalette::Light);
        break;
    case 22: // 3D light
        colour = palette.color(QPalette::Midlight);
        break;
    case 23: // tooltip text
        colour = palette.color(QPalette::ToolTipText);
        break;
    case 24: // tooltip background
        colour = palette.color(QPalette::ToolTipBase);
        break;
    case 30: // menu bar
    default:
        colour = palette.color(QPalette::Window);
        break;
    }
    return toWindowsColor(colour);
}

// ---- File grid ---------------------------------------------------------------------------------

int FileGridSource::rowCount() const
{
    if (!m_link)
        return 0;
    return int((m_side == 0 ? m_link->Data1() : m_link->Data2()).size());
}

// The common path for colours, bold, hatching, font and row height. The link receives
// SystemColorFromPalette as a function, so it can resolve system colours itself. Nothing is cached
// here: each caller has the look worked out again.
TFileCellLook FileGridSource::look(int aRow, int aColumn) const
{
    return m_link ? m_link->FileCellLook(m_side, aRow, aColumn, &SystemColorFromPalette)
                  : TFileCellLook {};
}

QString FileGridSource::text(int aRow, int aColumn) const
{
    return m_link ? m_link->FileText(m_side, aRow, aColumn) : QString();
}

// An invalid QColor stands for "no colour of its own" when the link sets none; textColor follows
// the same rule.
QColor FileGridSource::background(int aRow, int aColumn) const
{
    const TFileCellLook cell = look(aRow, aColumn);
    return cell.Background ? fromWindowsColor(*cell.Background) : QColor();
}

QColor FileGridSource::textColor(int aRow, int aColumn) const
{
    const TFileCellLook cell = look(aRow, aColumn);
    return cell.FontColor ? fromWindowsColor(*cell.FontColor) : QColor();
}

bool FileGridSource::bold(int aRow, int aColumn) const
{
    return look(aRow, aColumn).Bold;
}

// Unlike blankCell, this reads the line's own flag and not a cell's look, so the row number is
// checked against the line count first.
bool FileGridSource::blank(int aRow) const
{
    if (!m_link)
        return false;
    const auto &lines = m_side == 0 ? m_link->Data1() : m_link->Data2();
    return aRow >= 0 && aRow < int(lines.size()) && lines[std::size_t(aRow)].BlankLine;
}

bool FileGridSource::blankCell(int aRow, int aColumn) const
{
    return look(aRow, aColumn).Hatched;
}

// Starts from a default QFont, in which nothing counts as set, so that AutoFitFileColumns can
// resolve the missing attributes from the tree's font. A pixel height wins over a point size
// because it is set last and Qt keeps just one of the two. A FontHeight of 20 gives letters of 16
// pixels.
QFont FileGridSource::font(int aRow, int aColumn) const
{
    const TFileCellLook cell = look(aRow, aColumn);
    QFont result;
    if (cell.FontSize > 0)
        result.setPointSize(cell.FontSize);
    // A character cell of n pixels holds letters of about four fifths of it.
    if (cell.FontHeight > 0)
        result.setPixelSize(cell.FontHeight * 4 / 5);
    return result;
}

Qt::PenStyle FileGridSource::selectionFrameStyle(int aRow) const
{
    return m_link && m_link->SolidSelectionFrame(m_side, aRow) ? Qt::SolidLine : Qt::DotLine;
}

// Both conditions must hold: the link shows an INI file and its section headers are set to have a
// row of their own style.
bool FileGridSource::variableRowHeights() const
{
    return m_link && m_link->PresentationType() == ptINIFile && m_link->SectionHeaderCustomRow();
}

// Takes the larger FontHeight of columns 1 and 2 and adds 4 pixels: 24 gives a row of 28. Zero
// means that neither column asks for a height. Column 0, the line numbers, has no say.
int FileGridSource::rowHeight(int aRow) const
{
    // The large header text needs a taller row; the other rows keep the grid's height.
    int tallest = 0;
    for (int column = 1; column < 3; ++column)
        tallest = std::max(tallest, look(aRow, column).FontHeight);
    return tallest > 0 ? tallest + 4 : 0;
}

// ---- Summary grid ------------------------------------------------------------------------------

const std::vector<TSummaryRec> *SummaryGridSource::rows() const
{
    // The pointer leads straight into the link's own vector, so use it at once and don't keep it
    // beyond the call. Null means that no link is attached.
    if (!m_link)
        return nullptr;
    return m_side == 0 ? &m_link->SummaryData1() : &m_link->SummaryData2();
}

int SummaryGridSource::rowCount() const
{
    const auto *all = rows();
    return all ? int(all->size()) : 0;
}

// Column 0 is the caption and column 1 the value; other columns and rows out of range give an
// empty text.
QString SummaryGridSource::text(int aRow, int aColumn) const
{
    const auto *all = rows();
    if (!all || aRow < 0 || aRow >= int(all->size()))
        return QString();
    const TSummaryRec &row = (*all)[std::size_t(aRow)];
    return aColumn == 0 ? row.Text : aColumn == 1 ? row.Value : QString();
}

// ---- The grids of one frame --------------------------------------------------------------------

TFileComparisonGrids::TFileComparisonGrids(platform::VirtualTree *aFile1,
                                           platform::VirtualTree *aFile2,
                                           platform::VirtualTree *aSummary1,
                                           platform::VirtualTree *aSummary2, QLabel *aLine1,
                                           QLabel *aLine2, QWidget *aDivider, QObject *aParent)
    : QObject(aParent)
    , m_file { aFile1, aFile2 }
    , m_summary { aSummary1, aSummary2 }
    , m_line { aLine1, aLine2 }
    , m_divider(aDivider)
{
    // The handlers capture the side by value, so each grid reports its own number, 0 for left and
    // 1 for right. The detail labels and the divider may be null and are tested where they are
    // used; the four trees are used without a test and must exist.
    for (int side = 0; side < 2; ++side) {
        platform::VirtualTree *file = m_file[side];
        PrepareFileTree(file);
        file->setSource(&m_fileSource[side]);
        file->setCurrentRowHandler([this, side](int aRow) { FileFocusChanged(side, aRow); });
        connect(file->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, side] { FileScroll(side); });
        connect(file->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this, side] { FileScroll(side); });

        platform::VirtualTree *summary = m_summary[side];
        summary->setParentRule(platform::FlatRule());
        summary->setHeaderShown(false);
        summary->setFont(gridFont());
        summary->setSource(&m_summarySource[side]);
        summary->setCurrentRowHandler([this, side](int aRow) { SummaryFocusChanged(side, aRow); });
    }
}

// m_link is cleared before the link is told to let go. Should Assign call back into DetachLink,
// the comparison there no longer matches, and the trees are not touched during destruction.
TFileComparisonGrids::~TFileComparisonGrids()
{
    if (m_link) {
        TPresentationLink *link = m_link;
        m_link = nullptr;
        link->Assign(nullptr);
    }
}

void TFileComparisonGrids::PrepareFileTree(platform::VirtualTree *aTree)
{
    aTree->setParentRule(platform::FlatRule());
    aTree->setFont(gridFont());
    aTree->setHeaderShown(true);
    QHeaderView *header = aTree->header();
    QFont headerFont = gridFont();
    headerFont.setBold(true);
    header->setFont(headerFont);
    QPalette colours = header->palette();
    colours.setColor(QPalette::ButtonText, fromWindowsColor(kHeaderFontColor));
    colours.setColor(QPalette::WindowText, fromWindowsColor(kHeaderFontColor));
    header->setPalette(colours);
    header->setFixedHeight(kHeaderHeight);
}

// Hands the link to all four sources but fills nothing; the Fill methods do that. With null, the
// sources lose the link before the rows are cleared, so a tree that asks for its count meanwhile
// gets 0 and not rows of the old link.
void TFileComparisonGrids::AttachLink(TPresentationLink *aLink)
{
    m_link = aLink;
    for (int side = 0; side < 2; ++side) {
        m_fileSource[side].setLink(aLink);
        m_summarySource[side].setLink(aLink);
        if (!aLink) {
            m_file[side]->clearRows();
            m_summary[side]->clearRows();
        }
    }
    if (!aLink)
        ClearLineDetails();
}

// Acts only for the link that is attached now. If link A was replaced by link B, a later detach of
// A leaves B's rows in place.
void TFileComparisonGrids::DetachLink(const TPresentationLink *aLink)
{
    if (m_link == aLink)
        AttachLink(nullptr);
}

// Needs m_link to be set, which FillFileGrids checks. An empty side just loses its rows and keeps
// its earlier columns.
void TFileComparisonGrids::FillFileTree(platform::VirtualTree *aTree, FileGridSource &aSource,
                                        int aSide)
{
    const auto &lines = aSide == 0 ? m_link->Data1() : m_link->Data2();
    if (lines.empty()) {
        aTree->clearRows();
        return;
    }
    // Painting stays off until the columns and rows agree again, so no half-built grid is shown.
    // The early return above comes before this line; any new exit below it must switch updates
    // back on.
    aTree->setUpdatesEnabled(false);
    aTree->clearRows();
    const QStringList captions = m_link->FileColumnCaptions();
    const std::vector<int> widths = m_link->FileColumnWidths();
    const std::vector<int> right = m_link->RightAlignedColumns();
    std::vector<platform::TreeColumn> columns;
    for (int c = 0; c < captions.size(); ++c) {
        platform::TreeColumn column;
        column.caption = captions[c];
        // The captions decide how many columns there are. With four captions and three widths, the
        // last column gets 100 pixels.
        column.width = c < int(widths.size()) ? widths[std::size_t(c)] : 100;
        if (std::find(right.begin(), right.end(), c) != right.end())
            column.alignment = Qt::AlignRight;
        if (c == 0)
            column.background = fromWindowsColor(kFirstColumnColor);
        columns.push_back(column);
    }
    aTree->setColumns(std::move(columns));
    aSource.setLink(m_link);
    aTree->setAutoSizeLastColumn(true);
    aTree->refill();
    aTree->setUpdatesEnabled(true);
}

void TFileComparisonGrids::FillFileGrids()
{
    if (!m_link)
        return;
    for (int side = 0; side < 2; ++side)
        FillFileTree(m_file[side], m_fileSource[side], side);
}

// Columns and rows are not rebuilt here. As the sources ask the link on each call, changed colours
// or fonts come through with the refresh, but a changed number of lines needs FillFileGrids.
void TFileComparisonGrids::RepaintFileGrids()
{
    for (platform::VirtualTree *tree : m_file)
        tree->refreshAll();
}

// Like FillFileTree, it relies on its caller for a non-null m_link and on updates being switched
// back on at the end. The two columns are fixed, so they need no captions or widths from the link.
void TFileComparisonGrids::FillSummaryTree(platform::VirtualTree *aTree, SummaryGridSource &aSource,
                                           int aSide)
{
    const auto &rows = aSide == 0 ? m_link->SummaryData1() : m_link->SummaryData2();
    if (rows.empty()) {
        aTree->clearRows();
        return;
    }
    aTree->setUpdatesEnabled(false);
    platform::TreeColumn caption;
    caption.width = kSummaryCaptionWidth;
    caption.background = fromWindowsColor(kFirstColumnColor);
    platform::TreeColumn value;
    value.width = kSummaryValueWidth;
    aTree->setColumns({ caption, value });
    aTree->setHeaderShown(false);
    aSource.setLink(m_link);
    aTree->setAutoSizeLastColumn(true);
    aTree->refill();
    aTree->setUpdatesEnabled(true);
}

void TFileComparisonGrids::FillSummaryGrids()
{
    if (!m_link)
        return;
    for (int side = 0; side < 2; ++side)
        FillSummaryTree(m_summary[side], m_summarySource[side], side);
}

// Qt promises no order for the selected rows, so the smallest number is searched for: a selection
// of 7, 3 and 5 gives 3. Without a selection the result is -1.
int TFileComparisonGrids::SelectedLeftRow() const
{
    int first = -1;
    for (const QModelIndex &index : m_file[0]->selectionModel()->selectedRows()) {
        const int row = m_file[0]->rowHandle(index);
        if (row >= 0 && (first < 0 || row < first))
            first = row;
    }
    return first;
}

// Does nothing for a row that the left grid does not have. The right grid follows through the
// focus and scroll handlers, not through code here.
void TFileComparisonGrids::GoToLeftRow(int aRow)
{
    platform::VirtualTree *left = m_file[0];
    const QModelIndex index = left->indexOfRow(aRow);
    if (!index.isValid())
        return;
    // Choosing the current row again is no change of focus, so the partner row and the detail
    // boxes are brought up to date by a direct call.
    if (left->currentRow() == aRow) {
        left->setCurrentRow(aRow);
        FileFocusChanged(0, aRow);
    } else {
        // The focus change follows from the tree's own notice.
        left->setCurrentRow(aRow);
    }
    left->setFocus(Qt::OtherFocusReason);
    left->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// The flag is set around setCurrentRow because that call can run the other grid's handler, which
// would otherwise look up a partner and move the first grid in turn. Negative rows are ignored, so
// the details of the last chosen row stay.
void TFileComparisonGrids::FileFocusChanged(int aSide, int aRow)
{
    if (m_focusChanging || !m_link || aRow < 0)
        return;
    m_focusChanging = true;
    bool inRight = false;
    // The link names both the partner row and, through inRight, the grid it is in. A negative
    // partner leaves the selection of both grids alone, but the details are still shown.
    const int partner = m_link->FocusPartner(aSide, aRow, inRight);
    if (partner >= 0) {
        m_file[inRight ? 1 : 0]->setCurrentRow(partner);
    }
    ShowLineDetails(aRow);
    m_focusChanging = false;
}

// Either bar of a grid copies both positions to the other grid. Qt limits a value to the bar's
// range: at 500 with a partner that ends at 480, the partner stops at 480. Without the flag, its
// signal would pull the first grid back to 480 as well.
void TFileComparisonGrids::FileScroll(int aSide)
{
    if (m_scrolling)
        return;
    m_scrolling = true;
    platform::VirtualTree *from = m_file[aSide];
    platform::VirtualTree *to = m_file[1 - aSide];
    to->verticalScrollBar()->setValue(from->verticalScrollBar()->value());
    to->horizontalScrollBar()->setValue(from->horizontalScrollBar()->value());
    m_scrolling = false;
}

// Summary rows pair by equal number, so no partner lookup is needed; a row that the other side
// lacks is not mirrored. The flag is shared with the file grids.
void TFileComparisonGrids::SummaryFocusChanged(int aSide, int aRow)
{
    if (m_focusChanging || aRow < 0)
        return;
    m_focusChanging = true;
    platform::VirtualTree *other = m_summary[1 - aSide];
    if (other->indexOfRow(aRow).isValid())
        other->setCurrentRow(aRow);
    m_focusChanging = false;
}

// Leaves the boxes as they are when the link has no line details assigned. Each box is made as
// wide as its text plus one pixel, and the divider as wide as the wider box: texts of 240 and 310
// pixels give 241, 311 and a divider of 311. An empty text gives width 0.
void TFileComparisonGrids::ShowLineDetails(int aRow)
{
    if (!m_link || !m_link->LineDetailsAssigned())
        return;
    int widest = 0;
    for (int side = 0; side < 2; ++side) {
        QLabel *box = m_line[side];
        if (!box)
            continue;
        const TLineDetail detail = m_link->LineDetail(side, aRow);
        box->setText(detail.Text);
        QPalette colours = box->palette();
        colours.setColor(QPalette::Window, fromWindowsColor(detail.Background));
        box->setPalette(colours);
        // A QLabel does not paint its Window colour by itself; without this the background set
        // above would not show.
        box->setAutoFillBackground(true);
        const int width = detail.Text.isEmpty()
            ? 0
            : QFontMetrics(box->font()).horizontalAdvance(detail.Text) + 1;
        box->setFixedWidth(width);
        widest = std::max(widest, width);
    }
    if (m_divider)
        m_divider->setFixedWidth(widest);
}

void TFileComparisonGrids::ClearLineDetails()
{
    for (QLabel *box : m_line) {
        if (!box)
            continue;
        box->clear();
        box->setFixedWidth(0);
    }
    if (m_divider)
        m_divider->setFixedWidth(0);
}

// Measures every row of the source, not just the visible ones, so the time grows with lines times
// listed columns. Column numbers past the last column are skipped.
void TFileComparisonGrids::AutoFitFileColumns(const QList<int> &aColumns)
{
    for (int side = 0; side < 2; ++side) {
        platform::VirtualTree *tree = m_file[side];
        const FileGridSource &source = m_fileSource[side];
        // Room for the delegate's text margin on both sides plus 4 pixels; a margin of 3 adds 10.
        const int margin = 2 * tree->treeDelegate()->textMargin() + 4;
        for (int column : aColumns) {
            if (column >= int(tree->columns().size()))
                continue;
            QFont bold = tree->font();
            bold.setBold(true);
            int widest = QFontMetrics(tree->header()->font())
                             .horizontalAdvance(tree->columns()[std::size_t(column)].caption);
            for (int row = 0; row < source.rowCount(); ++row) {
                // Attributes the cell sets itself win and the rest come from the tree's font, so a
                // cell with larger text is measured at its own size.
                QFont font = source.font(row, column).resolve(tree->font());
                if (source.bold(row, column))
                    font.setBold(true);
                widest = std::max(widest,
                                  QFontMetrics(font).horizontalAdvance(source.text(row, column)));
            }
            tree->setColumnWidth(column, widest + margin);
        }
    }
}

} // namespace compare_app::files::ui
