// The code view's layout by "Align lines", the sizing of its two boxes' controls, and the
// cells, clicks and focus of its data-view trees.
#include "compare_app/views/ui/code_view.h"

#include "compare_app/views/ui/resize_watcher.h"
#include "compare_app/views/ui/tree_look.h"

#include <QEvent>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace compare_app::views::ui {

using namespace compare_app::compare;

// ---- "Align lines" and the sizing of the two boxes -------------------------------------------

namespace code_view_align {

// The sections "Align lines" levels; the range and SQL sections are never levelled.
bool levelledSection(TSection aSection)
{
    switch (aSection) {
    case sTasks:
    case sDataView:
    case sLogic:
    case sTaskProps:
    case sExpressions:
    case sIODevices:
    case sDBTables:
    case sEvents:
    case sSort:
    case sComments:
    case sForms:
        return true;
    default:
        return false;
    }
}

QString sectionKey(TSection aSection)
{
    return QString::number(int(aSection));
}

// The rows of a section on one side as the layout counts them: a comment with text is one row;
// the range heading stands for its two trees; an SQL task always has its command section.
int sectionRows(const ProgramDetailSide &aSide, TSection aSection)
{
    switch (aSection) {
    case sComments:
        return aSide.Comment.trimmed().isEmpty() ? 0 : 1;
    case sRangeMainLabel:
        return code_view_detail::rowsOf(aSide, sRangeVars)
            + code_view_detail::rowsOf(aSide, sRange);
    case sSQL:
        return std::max(aSide.SQLTask ? 1 : 0, code_view_detail::rowsOf(aSide, sSQL));
    default:
        return code_view_detail::rowsOf(aSide, aSection);
    }
}

} // namespace code_view_align

std::vector<compare::DetailSectionLayout> ProgramCodeView::programSectionLayout() const
{
    const ProgramDetailState &d = m_details;
    std::vector<compare::DetailSectionRows> rows;
    // A sort type changed in tasks that sort by no segment is still a change the overview
    // counts: the sort section shows, with its type labels, on both sides.
    const bool sortTypeDiffers
        = d.Left.Shown && d.Right.Shown && d.Left.SortType != d.Right.SortType;
    for (const CodeViewSectionControls &c : m_sections) {
        std::array<int, 2> counts { code_view_align::sectionRows(d.Left, c.section),
                                    code_view_align::sectionRows(d.Right, c.section) };
        if (c.section == sSort && sortTypeDiffers) {
            for (int &count : counts)
                count = std::max(count, 1);
        }
        rows.push_back({ code_view_align::sectionKey(c.section), counts,
                         code_view_align::levelledSection(c.section) });
    }
    return compare::LayoutSectionsByRows(rows, { d.Left.Shown, d.Right.Shown }, m_alignLines);
}

void ProgramCodeView::setAlignLines(bool aAlign)
{
    m_alignLines = aAlign;
}

bool ProgramCodeView::sectionVisible(TSection aSection, ProjectSide aSide) const
{
    const QString key = code_view_align::sectionKey(aSection);
    for (const compare::DetailSectionLayout &l : m_layout) {
        if (l.section == key)
            return l.visible[sideIndex(aSide)];
    }
    return false;
}

bool ProgramCodeView::sectionLevelled(TSection aSection) const
{
    const QString key = code_view_align::sectionKey(aSection);
    for (const compare::DetailSectionLayout &l : m_layout) {
        if (l.section == key)
            return l.equalHeights;
    }
    return false;
}

void ProgramCodeView::watchBoxResizes()
{
    // The viewport is watched: when it hears of a resize it has its new width, which the box
    // itself does not have yet when a watcher of the box runs.
    for (const ProjectSide side : kBothSides) {
        QWidget *viewport = m_scroll[sideIndex(side)]->viewport();
        viewport->installEventFilter(
            new ResizeWatcher(viewport, [this, side] { ProgramScrollBoxResize(side); }));
    }
}

void ProgramCodeView::ProgramScrollBoxResize(ProjectSide aSide)
{
    if (m_layoutHeld)
        return;
    if (BeforeBoxResize)
        BeforeBoxResize();
    QScrollArea *box = m_scroll[sideIndex(aSide)];
    QWidget *content = m_content[sideIndex(aSide)];
    const int usable = box->viewport()->width();
    if (usable == m_minContentWidth)
        return;
    const int width = std::max(usable, m_minContentWidth);
    for (QWidget *control : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->resize(width, control->height());
    content->resize(width, content->height());
}

// ---- end of "Align lines" and box sizing -------------------------------------------------

// ---- The data-view trees' cells, clicks and focus -----------------------------------------------

QColor CodeView_DataTV2PaintText(const records::TCodeView_Logic &aLine, int aColumn)
{
    if (aLine.BlankLine || aColumn <= 0 || aLine.OpType == records::otNone)
        return {};
    // A Select's kind word (column, virtual, parameter) stays in the background.
    if (aLine.OpType == records::otSelect && aColumn == 1)
        return QColor(128, 128, 128);
    if (aLine.isVirtualAParameter)
        return QColor(0, 128, 128);
    switch (aLine.OpType) {
    case records::otSelect:
        return aLine.Select_Mode == QLatin1Char('V') ? QColor(90, 93, 255) : QColor(0, 0, 0);
    case records::otLink:
    case records::otEndLink:
    case records::otDeclare:
        return QColor(0, 0, 0);
    default:
        return OperationKindTextColor(aLine.OpType);
    }
}

bool DataViewLineBold(const records::TCodeView_Logic &aLine, int aColumn)
{
    if (aLine.BlankLine || aColumn <= 0)
        return false;
    if (aLine.Operation_ID == 0)
        return true;
    switch (aLine.OpType) {
    case records::otLink:
    case records::otEndLink:
    case records::otDeclare:
        return true;
    default:
        return false;
    }
}

void ProgramCodeView::CodeView_DataTV2Click()
{
    if (m_skipNextTreeClick) {
        m_skipNextTreeClick = false;
        return;
    }
    CodeViewTree *tree = this->tree(sDataView, ProjectSide::Right);
    m_showArguments->setEnabled(false);
    if (tree && tree->isVisible() && tree->selectedRow() >= 0)
        showLines(QStringLiteral("D"), tree->selectedRow());
}

void ProgramCodeView::connectDataViewTree2()
{
    CodeViewTree *tree = this->tree(sDataView, ProjectSide::Right);
    if (!tree)
        return;
    tree->setCurrentRowHandler([this, tree](int aRow) {
        const bool chosenHere = !m_pairing && aRow >= 0;
        rowChosen(tree, aRow);
        if (chosenHere)
            platform::RunTreeHandler([this] { CodeView_DataTV2FocusChanged(); });
    });
    tree->setClickHandler(
        [this](int, int) { platform::RunTreeHandler([this] { CodeView_DataTV2Click(); }); });
}

void ProgramCodeView::CodeView_DataTV2FocusChanged()
{
    m_skipNextTreeClick = false;
    CodeView_DataTV2Click();
    // The press that moved the focus has been handled here.
    m_skipNextTreeClick = true;
}

} // namespace compare_app::views::ui
