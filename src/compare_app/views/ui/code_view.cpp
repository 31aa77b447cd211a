/*
 * Shows the two sides of a compared program as facing stacks of trees, with counters of changes
 * above and the chosen pair of lines below. A table of sections drives the set-up: the constructor
 * builds captions and trees from it, pairs the facing trees and binds them to lists they read in
 * place. After those lists are refilled, showDetails updates counts and visibility and ends in
 * stackPanes, which gives facing sections their places. A chosen row passes through rowChosen to
 * its partner tree and showLines. Two flags stop selection and scrolling from echoing between the
 * sides.
 */
#include "compare_app/views/ui/code_view.h"
#include "compare_app/views/ui/wrapping_row_layout.h"
#include "foundation/compare_options.h"

#include "compare_app/views/ui/arguments_window.h"
#include "compare_app/views/ui/facing_rows_source.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "compare_app/views/ui/tree_look.h"
#include "foundation/translation.h"
#include "foundation/version_rules.h"
#include "text/property_decoders.h"
#include "views/code_columns.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace compare_app::views::ui {

using namespace compare_app::compare;

namespace {

// Serves as the trees' default row height, as the floor for wrapped rows and as the fallback in
// fullHeight. The three must agree: the trees have no scroll bars of their own, so a tree made
// shorter than its rows would hide the last ones.
constexpr int kCodeRowHeight = 18;
// The gap below a tree before the next caption.
constexpr int kGapBelowTree = 25;
// Both the fixed height of a caption label and the step stackPanes takes past it, so the two
// cannot drift apart.
constexpr int kCaptionHeight = 20;

QString CodeNumber(int aValue)
{
    return QString::number(aValue);
}

} // namespace

namespace code_view_detail {

// What a section shows of a row of type Row.
template<class Row> struct CodeLook
{
    // Must be set in each look: CodeViewRows calls it without a test, and calling an empty
    // std::function throws.
    std::function<QString(const Row &aRow, int aColumn)> text;
    // This function and the two below may stay unset. CodeViewRows then answers with an invalid
    // colour, a plain font or image index -1.
    std::function<QColor(const Row &aRow, int aColumn)> textColor;
    std::function<bool(const Row &aRow, int aColumn)> bold;
    std::function<int(const Row &aRow, int aColumn)> image;
    // Filler rows show their text too (the task list and the properties).
    bool blankShowsText = false;
    // Rows of their own height (the wrapped SQL texts): the text of a row that wraps, and the
    // width it wraps in; an empty text keeps the default height.
    std::function<QString(const Row &aRow)> wrappedText;
    // In pixels. It has to follow the width of the column that shows the text, as in the range
    // section, where both are 450; otherwise the measured line breaks differ from the drawn ones.
    int wrapWidth = 0;
};

// The height of a text wrapped in aWidth pixels, as the tree's delegate draws it, and 5 pixels;
// never below a plain row.
int WrappedRowHeight(const QString &aText, int aWidth, int aDefault)
{
    // Measured with the application's font, not a tree's own, because the source that asks for the
    // height knows no widget.
    const QFontMetrics metrics(QApplication::font());
    // The 8 pixels taken off leave room for the cell's margins, and the floor of 20 keeps the
    // rectangle usable for a tiny or unset width. The height of 100000 is just a bound large
    // enough not to limit the wrapping.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(aWidth - 8, 20), 100000),
                                              Qt::TextWordWrap, aText);
    // With a default of 18, a text 30 pixels high gives 35, while one 10 pixels high would give 15
    // and is raised to 18.
    return std::max(aDefault, bounds.height() + 5);
}

// One side's list of a section as its tree reads it, in place: the texts, the text looks and
// the row heights; the change colours are those of facing rows.
template<class Row> class CodeViewRows : public FacingRowsSource<Row>
{
    using FacingRowsSource<Row>::at;

public:
    // Keeps the addresses of the two vectors, not copies. Their contents may be refilled at will,
    // but the vector objects must stay where they are for as long as the tree reads through this
    // source.
    CodeViewRows(const std::vector<Row> *aOwn, const std::vector<Row> *aPartner,
                 CodeLook<Row> aLook, const TreeViewState &aTreeLook)
        : FacingRowsSource<Row>(PaintThreshold::B, aTreeLook)
        , m_own(aOwn)
        , m_partner(aPartner)
        , m_look(std::move(aLook))
    { }

    int level(int aRow) const override
    {
        const Row *row = at(aRow);
        return row ? row->Level : 0;
    }
    QString text(int aRow, int aColumn) const override
    {
        const Row *row = at(aRow);
        // A filler row answers with empty text in every column unless the look asks for its text.
        // A null row, for an index the list does not hold, is treated the same way.
        if (!row || (row->BlankLine && !m_look.blankShowsText))
            return QString();
        return m_look.text(*row, aColumn);
    }
    QColor textColor(int aRow, int aColumn) const override
    {
        const Row *row = at(aRow);
        return row && m_look.textColor ? m_look.textColor(*row, aColumn) : QColor();
    }
    bool bold(int aRow, int aColumn) const override
    {
        const Row *row = at(aRow);
        return row && m_look.bold && m_look.bold(*row, aColumn);
    }
    int imageIndex(int aRow, int aColumn) const override
    {
        const Row *row = at(aRow);
        return row && m_look.image ? m_look.image(*row, aColumn) : -1;
    }
    // Setting wrappedText is what switches a section to rows of their own height; fullHeight then
    // adds up the rows one by one instead of multiplying.
    bool variableRowHeights() const override { return bool(m_look.wrappedText); }
    // A wrapped row is as tall as the taller of it and the row facing it, so that the rows
    // below still face each other.
    int rowHeight(int aRow) const override
    {
        // If this row needs 35 pixels and the facing one 65, both sides answer 65, since each
        // source runs the same sum with the two lists swapped. When neither row wraps the answer
        // is 0, which fullHeight reads as the default height.
        return std::max(ownHeight(m_own, aRow), ownHeight(m_partner, aRow));
    }

protected:
    const std::vector<Row> &ownRows() const override { return *m_own; }
    const std::vector<Row> &partnerRows() const override { return *m_partner; }

private:
    int ownHeight(const std::vector<Row> *aRows, int aRow) const
    {
        // The lists may differ in length, so the partner can be asked for a row past its end. Such
        // a row, like a filler row or an empty text, claims no height and leaves the decision to
        // the other side.
        if (!m_look.wrappedText || aRow < 0 || aRow >= int(aRows->size()))
            return 0;
        const Row &row = (*aRows)[std::size_t(aRow)];
        if (row.BlankLine)
            return 0;
        const QString text = m_look.wrappedText(row);
        return text.isEmpty() ? 0 : WrappedRowHeight(text, m_look.wrapWidth, kCodeRowHeight);
    }

    const std::vector<Row> *m_own;
    const std::vector<Row> *m_partner;
    CodeLook<Row> m_look;
};

using ::views::LogicColumnText;

// Works on any list whose entries unpack into a caption and a width, such as the shared column
// tables. An entry { "", 80 } gives a column 80 wide with no caption, and the translator is not
// asked for an empty text.
template<class List> std::vector<platform::TreeColumn> columnsOf(const List &aList)
{
    std::vector<platform::TreeColumn> columns;
    for (const auto &[caption, width] : aList) {
        platform::TreeColumn column;
        column.caption = *caption ? foundation::TranslateUIText(QLatin1String(caption)) : QString();
        column.width = width;
        columns.push_back(column);
    }
    return columns;
}

// This overload is needed for calls with a braced list: a template parameter cannot be deduced
// from braces, so the list type is named here and passed on.
std::vector<platform::TreeColumn>
columnsOf(std::initializer_list<std::pair<const char *, int>> aList)
{
    return columnsOf<std::initializer_list<std::pair<const char *, int>>>(aList);
}

// The code view gives the last data-source column room for its whole caption.
constexpr int kIdentifyColumnWidth = 130;

std::vector<platform::TreeColumn> dataSourceColumns()
{
    std::vector<platform::TreeColumn> columns = columnsOf(::views::kDataSourceColumns);
    // Widens the last entry of the copied table, so the shared table keeps its own width. The
    // table must not be empty, and the identify column has to remain its last entry.
    columns.back().width = kIdentifyColumnWidth;
    return columns;
}

// Sources from version 14 on bind JSON data sources to a variable too: the variable column of
// a task's data sources says which kind the shown program's version binds.
void captionVariableColumn(CodeViewTree *aTree, const QString &aSourceVersion)
{
    // Works on a copy of the columns and hands it back whole, because the caption is changed
    // through setColumns. The two sides are captioned separately, so a program compared across
    // versions can show "XML Var" on one side and "XML/JSON Var" on the other.
    std::vector<platform::TreeColumn> columns = aTree->columns();
    const std::size_t column = std::size_t(::views::kDataSourceXmlVarColumn);
    if (column >= columns.size())
        return;
    const QString caption = foundation::TranslateUIText(
        foundation::IsSourceVersion14OrLater(aSourceVersion) ? QStringLiteral("XML/JSON Var")
                                                             : QStringLiteral("XML Var"));
    // This runs at every showing of a program, so an unchanged caption ends it here and the tree's
    // columns are not set again for nothing.
    if (columns[column].caption == caption)
        return;
    columns[column].caption = caption;
    aTree->setColumns(std::move(columns));
}

CodeLook<records::TCodeView_Logic> logicLook()
{
    CodeLook<records::TCodeView_Logic> look;
    look.text = [](const records::TCodeView_Logic &aRow, int aColumn) {
        return LogicColumnText(aRow.Columns, aColumn);
    };
    look.textColor = [](const records::TCodeView_Logic &aRow, int aColumn) {
        return LogicLineTextColor(aRow, aColumn);
    };
    look.bold = [](const records::TCodeView_Logic &aRow, int aColumn) {
        return LogicLineBold(aRow, aColumn);
    };
    return look;
}

// Starts from the logic look to keep its text function, since both lists hold the same row type,
// and then replaces the colour and bold rules with those of the data view.
CodeLook<records::TCodeView_Logic> dataViewLook()
{
    CodeLook<records::TCodeView_Logic> look = logicLook();
    look.textColor = CodeView_DataTV2PaintText;
    look.bold = DataViewLineBold;
    return look;
}

// Binds the tree of a side to its list and gives it its columns.
template<class Row>
void bindTree(const TreeViewState &aTreeLook, CodeViewTree *aTree, const std::vector<Row> *aOwn,
              const std::vector<Row> *aPartner, CodeLook<Row> aLook,
              std::vector<platform::TreeColumn> aColumns,
              std::unique_ptr<platform::TreeSource> &aKeep)
{
    // The tree gets a bare pointer, so aKeep must hold the source for as long as the tree uses it.
    // Moving the unique_ptr into another container later is fine, as the source itself stays at
    // the same address.
    aKeep = std::make_unique<CodeViewRows<Row>>(aOwn, aPartner, std::move(aLook), aTreeLook);
    aTree->setSource(aKeep.get());
    aTree->setColumns(std::move(aColumns));
}

// The widths the data-view and logic columns are given; column 0 follows the row count.
using ::views::kDataViewColumnWidths;
using ::views::kLogicColumnWidths;
using LogicColumnWidths = std::array<int, ::views::kLogicLineColumnCount>;

// These columns have widths but no captions, which is why the trees that use them hide their
// header.
std::vector<platform::TreeColumn> logicColumns(const LogicColumnWidths &aWidths)
{
    std::vector<platform::TreeColumn> columns;
    for (const int width : aWidths) {
        platform::TreeColumn column;
        column.width = width;
        columns.push_back(column);
    }
    return columns;
}

// The tree's text margin on both sides of a cell, and a little room to spare.
constexpr int kNumberCellPadding = 12;

// Accepts digits with an optional minus sign: "12345678" and "-3" pass, while "12.5", "A1" and an
// empty text do not. The pattern is static so that it is compiled once and not for each cell.
bool isWholeNumber(const QString &aText)
{
    static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    return number.match(aText).hasMatch();
}

// Gives each column of a data-view or logic tree its usual width, or the width of the widest
// number the lines of either side show in it: a cut name still reads as its beginning, but a
// cut number (the eight-digit data-source numbers of some programs) reads as nothing.
void fitColumnsToNumbers(CodeViewTree *aTree, const LogicColumnWidths &aWidths,
                         const std::vector<records::TCodeView_Logic> &aLeft,
                         const std::vector<records::TCodeView_Logic> &aRight)
{
    // Measured in bold because header lines are drawn bold after their first column; a number that
    // fits in the wider font also fits in the plain one.
    QFont bold = aTree->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Starts at 1 because column 0 is not fitted here. Both lists are searched whichever side the
    // tree belongs to, so the two calls reach the same widths and the columns face each other.
    for (int column = 1; column < ::views::kLogicLineColumnCount; ++column) {
        int width = aWidths[std::size_t(column)];
        for (const auto *lines : { &aLeft, &aRight }) {
            for (const records::TCodeView_Logic &line : *lines) {
                // Spaces around a number are dropped before the test and the measuring. For
                // example, a number 64 pixels wide in a column of 40 asks for 64 + 12 = 76, while
                // a long name leaves the 40 as it is.
                const QString text = LogicColumnText(line.Columns, column).trimmed();
                if (!text.isEmpty() && isWholeNumber(text))
                    width = std::max(width, metrics.horizontalAdvance(text) + kNumberCellPadding);
            }
        }
        // Set even when no number needed more room, which brings a column widened for an earlier
        // program back to its usual width.
        aTree->setColumnWidth(column, width);
    }
}

} // namespace code_view_detail

// ---- Logic colours ---------------------------------------------------------------------------

QColor OperationKindTextColor(records::TOperationType aKind)
{
    // Black is named outright for four kinds, whereas the default gives an invalid colour, meaning
    // that the kind has no colour of its own.
    switch (aKind) {
    case records::otRemark:
        return QColor(0, 128, 0);
    case records::otVerify:
        return QColor(255, 0, 0);
    case records::otCallTask:
    case records::otInvoke:
        return QColor(0, 0, 255);
    case records::otRaiseEvent:
        return QColor(128, 0, 0);
    case records::otUpdate:
    case records::otEvaluate:
    case records::otBlock:
    case records::otEndBlock:
        return QColor(0, 0, 0);
    default:
        return {};
    }
}

// The order of the tests decides where several apply. A disabled remark is grey and not green,
// because the disabled test comes first, and a virtual parameter is teal even when its operation
// is a select. An invalid colour means that the line sets none.
QColor LogicLineTextColor(const records::TCodeView_Logic &aLine, int aColumn)
{
    if (aLine.BlankLine)
        return {};
    // A disabled operation is grey in every column, whatever its kind.
    if (aLine.DisabledOperation)
        return QColor(128, 128, 128);
    // Lines without an operation type are settled here for every column, the first included: break
    // level "K" gives green and the others no colour. They never reach the colours by kind below.
    if (aLine.OpType == records::otNone)
        return aLine.Break_Level == QLatin1String("K") ? QColor(0, 128, 0) : QColor();
    // The first column of an operation keeps the usual colour. The test stands after the disabled
    // one so that grey still covers that column.
    if (aColumn <= 0)
        return {};
    if (aLine.isVirtualAParameter)
        return QColor(0, 128, 128);
    if (aLine.OpType == records::otSelect)
        return QColor(90, 93, 255);
    if (aLine.OpType == records::otReference)
        return QColor(128, 128, 128);
    return OperationKindTextColor(aLine.OpType);
}

bool LogicLineBold(const records::TCodeView_Logic &aLine, int aColumn)
{
    // A logic-unit header is written bold after its first column.
    return !aLine.BlankLine && aLine.Operation_ID == 0 && aColumn > 0;
}

// Takes the untranslated caption and translates it here. "Logic" with a count of 3 becomes twenty
// spaces followed by "Logic  (3)"; a count of 0 or less gives the bare caption, which is also what
// clearing the view uses.
QString SectionCaptionText(const QString &aCaption, int aCount)
{
    const QString caption = foundation::TranslateUIText(aCaption);
    if (aCount <= 0)
        return caption;
    return QString(20, QLatin1Char(' ')) + caption + QStringLiteral("  (") + QString::number(aCount)
        + QLatin1Char(')');
}

// ---- The trees ---------------------------------------------------------------------------------

CodeViewTree::CodeViewTree(TSection aSection, ProjectSide aSide, QWidget *aParent)
    : platform::VirtualTree(aParent)
    , m_section(aSection)
    , m_side(aSide)
{
    setDefaultRowHeight(kCodeRowHeight);
    // A caption cut short ("Visual <> Logical Translati") names no column.
    setCaptionsShownWhole(true);
    // The trees do not scroll themselves. stackPanes makes each as tall as fullHeight says, and
    // the scroll box around the whole side does the moving, so the sections of a side scroll as
    // one page.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoSizeLastColumn(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// The height at which no row is cut off: header if shown, rows, the frame at top and bottom, and 2
// pixels to spare. Ten plain rows without a header and with a frame of 1 take 180 + 2 + 2 = 184.
int CodeViewTree::fullHeight() const
{
    const int headerHeight = headerShown() ? header()->sizeHint().height() : 0;
    int rows = lineCount() * kCodeRowHeight;
    // With rows of varying height the plain product is dropped and the source is asked row by row;
    // an answer of 0 counts as a default row of 18. Heights of 35, 0 and 20 add up to 73.
    if (source() && source()->variableRowHeights()) {
        rows = 0;
        for (int row = 0; row < source()->rowCount(); ++row) {
            const int own = source()->rowHeight(row);
            rows += own > 0 ? own : kCodeRowHeight;
        }
    }
    return headerHeight + rows + 2 * frameWidth() + 2;
}

// The width at which no column is cut off. Two columns of 80 and 300 with a frame of 1 need 382.
int CodeViewTree::totalColumnsWidth() const
{
    int width = 0;
    for (const platform::TreeColumn &column : columns())
        width += column.width;
    return width + 2 * frameWidth();
}

// ---- The view --------------------------------------------------------------------------------

namespace code_view_detail {

// What a section's trees show, one function per section: each binds a side's tree to the side's
// list, facing the other side's, with its columns and look, and keeps the source it reads
// through in aKeep.
using BindSectionTree
    = void (*)(const TreeViewState &aLook, CodeViewTree *aTree, const ProgramDetailSide &aOwn,
               const ProgramDetailSide &aOther, std::unique_ptr<platform::TreeSource> &aKeep);

// Tasks keep their text on filler rows. The tree's nesting comes from the rows' Level through the
// parent rule: a row hangs under the nearest row with a smaller level.
void bindTasks(const TreeViewState &aLook, CodeViewTree *aTree, const ProgramDetailSide &aOwn,
               const ProgramDetailSide &aOther, std::unique_ptr<platform::TreeSource> &aKeep)
{
    CodeLook<records::TCompareTask> look;
    look.blankShowsText = true;
    look.text = [](const records::TCompareTask &aRow, int aColumn) {
        return aColumn == 0 ? aRow.TaskMagicID : aRow.TaskName;
    };
    bindTree(aLook, aTree, &aOwn.Tasks, &aOther.Tasks, look,
             columnsOf({ { "", 80 }, { "Task", 300 } }), aKeep);
    aTree->setParentRule(platform::NearestSmallerLevelRule());
    // The main column is the name, so the first column with the task's number stays a plain column
    // beside the tree.
    aTree->setMainColumn(1);
}

void bindDataView(const TreeViewState &aLook, CodeViewTree *aTree, const ProgramDetailSide &aOwn,
                  const ProgramDetailSide &aOther, std::unique_ptr<platform::TreeSource> &aKeep)
{
    bindTree(aLook, aTree, &aOwn.DataView, &aOther.DataView, dataViewLook(),
             logicColumns(kDataViewColumnWidths), aKeep);
    // The columns carry no captions, so a header would be an empty strip. fullHeight leaves the
    // header out when it is not shown, so this also affects the pane's height.
    aTree->setHeaderShown(false);
}

void bindLogic(const TreeViewState &aLook, CodeViewTree *aTree, const ProgramDetailSide &aOwn,
               const ProgramDetailSide &aOther, std::unique_ptr<platform::TreeSource> &aKeep)
{
    bindTree(aLook, aTree, &aOwn.Logic, &aOther.Logic, logicLook(),
             logicColumns(kLogicColumnWidths), aKeep);
    aTree->setHeaderShown(false);
}

void bindTaskProperties(const TreeViewState &aLook, CodeViewTree *aTree,
                        const ProgramDetailSide &aOwn, const ProgramDetailSide &aOther,
                        std::unique_ptr<platform::TreeSource> &aKeep)
{
    CodeLook<records::TCompareProperty> look;
    look.blankShowsText = true;
    look.text = [](const records::TCompareProperty &aRow, int aColumn) {
        // The display name and display value win when they are filled, and the stored ones stand
        // in when they are empty. A property therefore never loses its name just because no
        // display form was prepared.
        if (aColumn == 0)
            return aRow.PropName_toShow.isEmpty() ? aRow.PropName : aRow.PropName_toShow;
        // A property that does not apply to this task keeps its name but shows no value. Level 0
        // rows are headings and are exempt, here as in the colour rule below, which must use the
        // same condition.
        if (aRow.Level > 0 && !aRow.ApplicableInThisTask)
            return QString();
        return aRow.PropValue_toShow.isEmpty() ? aRow.PropValue : aRow.PropValue_toShow;
    };
    look.textColor = [](const records::TCompareProperty &aRow, int) {
        return aRow.Level > 0 && !aRow.ApplicableInThisTask ? ColorOfStored(NotApplicableTextColor)
                                                            : QColor();
    };
    look.bold = [](const records::TCompareProperty &aRow, int) { return aRow.Level == 0; };
    bindTree(aLook, aTree, &aOwn.TaskProperties, &aOther.TaskProperties, look,
             columnsOf({ { "Property", 220 }, { "Value", 400 } }), aKeep);
}

void bindSort(const TreeViewState &aLook, CodeViewTree *aTree, const ProgramDetailSide &aOwn,
              const ProgramDetailSide &aOther, std::unique_ptr<platform::TreeSource> &aKeep)
{
    CodeLook<records::TcodeView_PrgTaskSort_Array> look;
    look.text = [](const records::TcodeView_PrgTaskSort_Array &aRow, int aColumn) {
        // The case numbers are positions in the column table passed to bindTree, so a column
        // inserted there shifts the cases after it. All branches return QString, which the lambda
        // needs for its return type to be deduced.
        switch (aColumn) {
        case 0:
            return CodeNumber(aRow.SegmentID);
        case 1:
            return aRow.Variable_AA;
        case 2:
            return aRow.VariableName_toShow;
        case 3:
            return CodeNumber(aRow.Size);
        case 4:
            return aRow.Direction_toShow;
        default:
            return QString();
        }
    };
    bindTree(aLook, aTree, &aOwn.Sorts, &aOther.Sorts, look, columnsOf(::views::kSortColumns),
             aKeep);
}

void bindExpressions(const TreeViewState &aLook, CodeViewTree *aTree, const ProgramDetailSide &aOwn,
                     const ProgramDetailSide &aOther, std::unique_ptr<platform::TreeSource> &aKeep)
{
    CodeLook<records::TPrgTaskExpressions_Array> look;
    look.text = [](const records::TPrgTaskExpressions_Array &aRow, int aColumn) {
        // The left column shows the expression's number and the right one its display text, taken
        // from the row as it was prepared and not decoded here.
        return aColumn == 0 ? CodeNumber(aRow.ExprID) : aRow.Display_Expression;
    };
    bindTree(aLook, aTree, &aOwn.Expressions, &aOther.Expressions, look,
             columnsOf({ { "#", 40 }, { "Expression", 600 } }), aKeep);
}

void bindIODevices(const TreeViewState &aLook, CodeViewTree *aTree, const ProgramDetailSide &aOwn,
                   const ProgramDetailSide &aOther, std::unique_ptr<platform::TreeSource> &aKeep)
{
    CodeLook<records::TcodeView_PrgTaskIOFile_Array> look;
    look.text = [](const records::TcodeView_PrgTaskIOFile_Array &aRow, int aColumn) {
        const auto number = [](int aValue) { return CodeNumber(aValue); };
        // The 27 cases, 0 to 26, match the 27 captions listed below one for one. A new column
        // needs a case and a caption at the same position, or the later values appear under the
        // wrong headings.
        switch (aColumn) {
        case 0:
            return number(aRow.IOFileID);
        case 1:
            return aRow.IOFileName;
        case 2:
            return aRow.Media;
        case 3:
            return aRow.Printer;
        case 4:
            return aRow.Access;
        case 5:
            return aRow.Format;
        case 6:
            return aRow.ExpVar;
        case 7:
            return aRow.PDlg;
        case 8:
            return number(aRow.Rows);
        case 9:
            return aRow.PaperSize;
        case 10:
            return aRow.PageHeaderForm_toShow;
        case 11:
            return aRow.PageFooterForm_toShow;
        case 12:
            return number(aRow.Copies);
        case 13:
            return number(aRow.Copies_Expression);
        case 14:
            return aRow.Orientation;
        case 15:
            return aRow.PDF;
        case 16:
            return aRow.PrintPreview;
        case 17:
            return number(aRow.IONameToUse);
        case 18:
            return number(aRow.CharacterSetToUse);
        case 19:
            return aRow.VisualToLogicalTranslation;
        case 20:
            return aRow.FlipLines;
        case 21:
            return aRow.DocumentOpenPassword;
        case 22:
            return aRow.ChangePermissionPassword;
        case 23:
            return aRow.Printing;
        case 24:
            return aRow.ContentCopying;
        case 25:
            return aRow.Changes;
        case 26:
            return aRow.PageLayout;
        default:
            return QString();
        }
    };
    bindTree(aLook, aTree, &aOwn.IODevices, &aOther.IODevices, look,
             columnsOf({ { "#", 40 },
                         { "Name", 100 },
                         { "Media", 100 },
                         { "Printer", 100 },
                         { "Access", 80 },
                         { "Format", 80 },
                         { "Exp/Var", 75 },
                         { "PDlg", 75 },
                         { "Rows", 60 },
                         { "Paper size", 120 },
                         { "Page header form", 100 },
                         { "Page footer form", 100 },
                         { "Copies", 50 },
                         { "Copies expr.", 80 },
                         { "Orientation", 80 },
                         { "PDF", 100 },
                         { "Preview", 50 },
                         { "IO Name to use", 100 },
                         { "Character set to use", 120 },
                         { "Visual <> Logical Translation", 150 },
                         { "Flip Lines", 150 },
                         { "Document Open Password", 150 },
                         { "Change Permissions Password", 160 },
                         { "Printing", 80 },
                         { "Content Copying", 100 },
                         { "Changes", 100 },
                         { "Page Layout", 80 } }),
             aKeep);
}

void bindDataSources(const TreeViewState &aLook, CodeViewTree *aTree, const ProgramDetailSide &aOwn,
                     const ProgramDetailSide &aOther, std::unique_ptr<platform::TreeSource> &aKeep)
{
    CodeLook<records::TCodeView_PrgTaskDBTable_Array> look;
    look.text = [](const records::TCodeView_PrgTaskDBTable_Array &aRow, int aColumn) {
        switch (aColumn) {
        case 0:
            return CodeNumber(aRow.SeqNo);
        case 1:
            // A data source of a component is named by its description alone.
            return aRow.Table_Magic_Component_v10_ID > 0 ? QString() : CodeNumber(aRow.TableID);
        case 2:
            return aRow.TableName;
        case 3:
            return aRow.Access;
        case 4:
            return aRow.Share;
        case 5:
            return aRow.Open;
        case 6:
            // Number and text share one cell: expression 5 with the text "A=1" shows as "5 A=1".
            // An expression number of 0 is still written, followed by whatever text the row holds.
            return CodeNumber(aRow.Expr) + QLatin1Char(' ') + aRow.Expr_details;
        case 7:
            return aRow.XMLVar_AA;
        case 8:
            return aRow.Cache;
        case 9:
            return CodeNumber(aRow.IdentifyRowModifications);
        default:
            return QString();
        }
    };
    // The columns come from dataSourceColumns, and the caption of the variable column is set again
    // by showDetails once the program's version is known.
    bindTree(aLook, aTree, &aOwn.DBTables, &aOther.DBTables, look, dataSourceColumns(), aKeep);
}

void bindEvents(const TreeViewState &aLook, CodeViewTree *aTree, const ProgramDetailSide &aOwn,
                const ProgramDetailSide &aOther, std::unique_ptr<platform::TreeSource> &aKeep)
{
    CodeLook<records::TcodeView_PrgTaskEvent_Array> look;
    look.text = [](const records::TcodeView_PrgTaskEvent_Array &aRow, int aColumn) {
        switch (aColumn) {
        case 0:
            return CodeNumber(aRow.EventID);
        case 1:
            return aRow.EventDescription;
        case 2:
            return aRow.TriggerType_toShow;
        case 3:
            return aRow.Display_text;
        case 4:
            return CodeNumber(aRow.ArgsNo);
        case 5:
            // The force-exit value is decoded while the cell is read, unlike the trigger type
            // above, which comes from the row already in its display form.
            return ::text::DecodeEventProperty(QStringLiteral("FORCE_EXIT"), aRow.ForceExit);
        case 6:
            return aRow.PublicName;
        case 7:
            return aRow.Expose;
        case 8:
            return aRow.Comment;
        default:
            return QString();
        }
    };
    bindTree(aLook, aTree, &aOwn.Events, &aOther.Events, look,
             columnsOf({ { "#", 40 },
                         { "Description", 140 },
                         { "Trigger type", 100 },
                         { "Trigger", 100 },
                         { "Parameters", 75 },
                         { "Force Exit", 90 },
                         { "Public Name", 100 },
                         { "Expose", 60 },
                         { "Comment", 200 } }),
             aKeep);
}

void bindForms(const TreeViewState &aLook, CodeViewTree *aTree, const ProgramDetailSide &aOwn,
               const ProgramDetailSide &aOther, std::unique_ptr<platform::TreeSource> &aKeep)
{
    CodeLook<records::TForm_Array> look;
    look.text = [](const records::TForm_Array &aRow, int aColumn) {
        switch (aColumn) {
        case 0:
            // A form index of 0 gives an empty cell and not a "0".
            return aRow.FormIndex != 0 ? CodeNumber(aRow.FormIndex) : QString();
        case 2:
            return aRow.TaskName;
        case 3:
            return aRow.FormName;
        case 4:
            return aRow.FormClass;
        case 5:
            return aRow.FormArea;
        case 6:
            return aRow.FormInterfaceType;
        // Column 1 has no case on purpose of its layout: it holds just the picture below, so its
        // text falls through to the empty default.
        default:
            return QString();
        }
    };
    // A form whose details differ shows the changed-details picture.
    look.image = [](const records::TForm_Array &aRow, int aColumn) {
        return aColumn == 1 && aRow.HasChangedDetails ? ChangedDetailsImage : -1;
    };
    // Only this section uses pictures in its cells, so the image list is given to its tree alone;
    // the index returned by the look counts within that list.
    aTree->setImages(ComparedTreeImages());
    bindTree(aLook, aTree, &aOwn.Forms, &aOther.Forms, look,
             columnsOf({ { "#", 40 },
                         { "", 20 },
                         { "Task", 150 },
                         { "Name", 200 },
                         { "Class", 70 },
                         { "Area", 100 },
                         { "Interface Type", 150 } }),
             aKeep);
}

void bindRangeVariables(const TreeViewState &aLook, CodeViewTree *aTree,
                        const ProgramDetailSide &aOwn, const ProgramDetailSide &aOther,
                        std::unique_ptr<platform::TreeSource> &aKeep)
{
    CodeLook<records::TCodeView_PrgTaskRangeVariable_Array> look;
    look.text = [](const records::TCodeView_PrgTaskRangeVariable_Array &aRow, int aColumn) {
        switch (aColumn) {
        case 0:
            return CodeNumber(aRow.SegmentID);
        case 1:
            // Letter and name go into one cell with five spaces between them, so "B" and "Total"
            // read as "B     Total". The expression column below does the same with four spaces.
            return aRow.Variable_AA + QString(5, QLatin1Char(' ')) + aRow.Variable_Name;
        case 2:
            return ::text::DecodeRangeMode(QStringLiteral("MODE"), aRow.Mode);
        case 3:
            return CodeNumber(aRow.Range_Exp) + QString(4, QLatin1Char(' '))
                + aRow.Range_Exp_details;
        default:
            return QString();
        }
    };
    bindTree(aLook, aTree, &aOwn.RangeVariables, &aOther.RangeVariables, look,
             columnsOf({ { "#", 40 }, { "Var", 200 }, { "Mode", 80 }, { "Exp", 300 } }), aKeep);
}

void bindRange(const TreeViewState &aLook, CodeViewTree *aTree, const ProgramDetailSide &aOwn,
               const ProgramDetailSide &aOther, std::unique_ptr<platform::TreeSource> &aKeep)
{
    CodeLook<records::TCodeView_PrgTaskRange_Array> look;
    look.text = [](const records::TCodeView_PrgTaskRange_Array &aRow, int aColumn) {
        return aColumn == 0 ? aRow.PropName : aRow.PropValue;
    };
    look.bold
        = [](const records::TCodeView_PrgTaskRange_Array &aRow, int) { return aRow.Level == 0; };
    // The database's SQL where clause is shown whole, wrapped.
    look.wrappedText = [](const records::TCodeView_PrgTaskRange_Array &aRow) {
        return aRow.MultiLine ? aRow.PropValue : QString();
    };
    // Equal to the width of the value column below, the one that shows the wrapped text. Change
    // the two together.
    look.wrapWidth = 450;
    bindTree(aLook, aTree, &aOwn.Ranges, &aOther.Ranges, look,
             columnsOf({ { "", 200 }, { "", 450 } }), aKeep);
    aTree->setHeaderShown(false);
}

void bindSqlCommand(const TreeViewState &aLook, CodeViewTree *aTree, const ProgramDetailSide &aOwn,
                    const ProgramDetailSide &aOther, std::unique_ptr<platform::TreeSource> &aKeep)
{
    CodeLook<records::TSQLCommand_array> look;
    look.text = [](const records::TSQLCommand_array &aRow, int) { return aRow.Display_text; };
    look.bold = [](const records::TSQLCommand_array &aRow, int) { return aRow.BoldFont == 1; };
    // Each row with text is measured for wrapping, not just marked ones as in the range section; a
    // row whose text is empty stays at the default height.
    look.wrappedText = [](const records::TSQLCommand_array &aRow) { return aRow.Display_text; };
    look.wrapWidth = 650;
    bindTree(aLook, aTree, &aOwn.SQLCommands, &aOther.SQLCommands, look, columnsOf({ { "", 650 } }),
             aKeep);
    aTree->setHeaderShown(false);
}

// What a double click on a row of a section's tree does.
enum class RowDoubleClick { None, ShowArguments, EventParameters, OpenForm };

// One row per section: its caption, the names of its left label and tree (the right side's add
// "2"), how its trees are bound, whether the left tree follows the pointer, and what a double
// click on a row does.
struct SectionDefinition
{
    // The table of these rows is walked by index together with m_sections, in the constructor and
    // in buildSide. The order of the table is therefore also the order of the panes, and the two
    // containers must keep the same length and order.
    TSection section;
    const char *caption;
    const char *leftLabel;
    const char *leftTree; // null: no tree (the comment and the range heading)
    BindSectionTree bind = nullptr;
    bool hotTracked = false;
    RowDoubleClick doubleClick = RowDoubleClick::None;
};

// In stacking order.
const SectionDefinition kSections[] = {
    { sTasks, "Tasks", "lblTasks", "TasksTV", bindTasks },
    { sComments, "Comments", "lblComments", nullptr },
    { sDataView, "Data View", "lblDataView", "CodeView_DataTV", bindDataView, true },
    { sLogic, "Logic", "lblLogic", "CodeView_LogicTV", bindLogic, true,
      RowDoubleClick::ShowArguments },
    { sTaskProps, "Properties", "lblProperties", "TaskPropertiesTV", bindTaskProperties },
    { sSort, "Sort", "lblSort", "CodeView_PrgTaskSortTV", bindSort },
    { sExpressions, "Expressions", "lblExpressions", "CodeView_PrgTaskExpressionsTV",
      bindExpressions },
    { sIODevices, "I/O Devices", "lblIODevices", "CodeView_PrgTaskIOFilesTV", bindIODevices },
    { sDBTables, "Data Sources", "lblDBTables", "CodeView_PrgTaskDBTablesTV", bindDataSources },
    { sEvents, "Events", "lblEvents", "CodeView_PrgTaskEventsTV", bindEvents, false,
      RowDoubleClick::EventParameters },
    { sForms, "Forms", "lblForms", "FormsView_TV", bindForms, false, RowDoubleClick::OpenForm },
    { sRangeMainLabel, "Range/Locate", "lblRangeLocate", nullptr },
    { sRangeVars, "Range variables", "lblRangeVariables", "CodeView_PrgTaskRangeVariablesTV",
      bindRangeVariables },
    { sRange, "SQL Where Clause and Range Expressions", "lblSqlWhere", "CodeView_PrgTaskRangeTV",
      bindRange },
    { sSQL, "SQL Command", "lblSqlCommand", "CodeView_SQLCommandTV", bindSqlCommand },
};

// Gives null for a section that has no row in the table, which connectTree takes as nothing to
// connect.
const SectionDefinition *definitionOf(TSection aSection)
{
    for (const SectionDefinition &def : kSections) {
        if (def.section == aSection)
            return &def;
    }
    return nullptr;
}

// The section word the comparison-lines panel compares a row of a section's tree by; empty for
// the sections whose rows it does not describe.
QString sectionWord(TSection aSection)
{
    // These words are the keys rowChosen passes to showLines, where "D" and "L" have their own
    // handling. Tasks, data sources and forms fall to the empty word, so choosing a row there
    // hides the lines panel.
    switch (aSection) {
    case sDataView:
        return QStringLiteral("D");
    case sLogic:
        return QStringLiteral("L");
    case sEvents:
        return QStringLiteral("EVENT");
    case sExpressions:
        return QStringLiteral("EXPRESSION");
    case sIODevices:
        return QStringLiteral("IODEVICE");
    case sRange:
        return QStringLiteral("RANGE");
    case sRangeVars:
        return QStringLiteral("RANGEVARS");
    case sSort:
        return QStringLiteral("SORT");
    case sSQL:
        return QStringLiteral("SQL");
    case sTaskProps:
        return QStringLiteral("PROPERTIES");
    default:
        return QString();
    }
}

// The $ colour in the comment below is written blue-green-red and the style sheet reads
// red-green-blue, so $C7E4EA and #EAE4C7 are the same colour with the bytes reversed.
void styleCaption(QLabel *aLabel)
{
    // Background $C7E4EA, bold, 15 pixels, text $333333, 20 pixels high.
    aLabel->setStyleSheet(QStringLiteral("QLabel { background: #EAE4C7; color: #333333; "
                                         "font-weight: bold; font-size: 15px; }"));
    aLabel->setFixedHeight(kCaptionHeight);
}

// The rows of a side in one section.
int rowsOf(const ProgramDetailSide &aSide, TSection aSection)
{
    switch (aSection) {
    case sTasks:
        return int(aSide.Tasks.size());
    case sDataView:
        return int(aSide.DataView.size());
    case sLogic:
        return int(aSide.Logic.size());
    case sTaskProps:
        return int(aSide.TaskProperties.size());
    case sSort:
        return int(aSide.Sorts.size());
    case sExpressions:
        return int(aSide.Expressions.size());
    case sIODevices:
        return int(aSide.IODevices.size());
    case sDBTables:
        return int(aSide.DBTables.size());
    case sEvents:
        return int(aSide.Events.size());
    case sForms:
        return int(aSide.Forms.size());
    case sRangeVars:
        return int(aSide.RangeVariables.size());
    case sRange:
        // Ranges count only when the side says it has them, whatever the list holds. Sections
        // without a list, such as the comment and the range heading, come out as 0 below.
        return aSide.HasRanges ? int(aSide.Ranges.size()) : 0;
    case sSQL:
        return int(aSide.SQLCommands.size());
    default:
        return 0;
    }
}

// The texts of the overview labels, in the order shown.
struct OverviewDefinition
{
    // Keys the label in m_overview, so a section may stand in the table once; a second entry would
    // replace the first label's pointer and leave that label stuck at 0. The order here is
    // independent of the order of the panes.
    TSection section;
    const char *name;
    const char *caption;
};

const OverviewDefinition kOverview[] = {
    { sComments, "CompareInfoComments", "Comments" },
    { sTasks, "CompareInfoTasks", "Tasks" },
    { sDataView, "CompareInfoDataView", "Data View" },
    { sLogic, "CompareInfoLogic", "Logic" },
    { sTaskProps, "CompareInfoProperties", "Properties" },
    { sExpressions, "CompareInfoExpressions", "Expressions" },
    { sIODevices, "CompareInfoIODevices", "I/O Devices" },
    { sDBTables, "CompareInfoDBTables", "Data Sources" },
    { sEvents, "CompareInfoEvents", "Events" },
    { sSort, "CompareInfoSort", "Sort" },
    { sRange, "CompareInfoRange", "Range" },
    { sSQL, "CompareInfoSQL", "SQL Command" },
    { sForms, "CompareInfoForms", "Forms" },
};

// Writes text and style together, so that a count falling back to 0 also loses its bold maroon.
// "Logic" with 3 reads "Logic: 3" before translation.
void setOverview(QLabel *aLabel, const char *aCaption, int aTotal)
{
    aLabel->setText(foundation::TranslateUIText(QLatin1String(aCaption)) + QStringLiteral(": ")
                    + QString::number(aTotal));
    // A count above 0 in bold maroon; 0 in grey.
    aLabel->setStyleSheet(aTotal > 0
                              ? QStringLiteral("QLabel { color: #800000; font-weight: bold; }")
                              : QStringLiteral("QLabel { color: #808080; }"));
}

} // namespace code_view_detail

ProgramCodeView::ProgramCodeView(compare::ProgramDetailState &aDetails, const TreeViewState &aLook,
                                 QWidget *aParent)
    : QWidget(aParent)
    , m_details(aDetails)
    , m_look(aLook)
{
    setObjectName(QStringLiteral("ProgramCodeView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto *overview = new QWidget(this);
    overview->setObjectName(QStringLiteral("ProgramsCompareInfoPanel"));
    // The counters go on to a second line in a narrow window rather than being cut off (the
    // total comes last) or holding the window wider than the screen.
    auto *overviewLayout = new WrappingRowLayout(overview, 6, 0);
    overviewLayout->setContentsMargins(4, 0, 4, 0);
    // The labels are made once with a count of 0 and later rewritten in place through m_overview,
    // keyed by section.
    for (const code_view_detail::OverviewDefinition &o : code_view_detail::kOverview) {
        auto *label = new QLabel(overview);
        label->setObjectName(QLatin1String(o.name));
        code_view_detail::setOverview(label, o.caption, 0);
        overviewLayout->addWidget(label);
        m_overview[o.section] = label;
    }
    m_total = new QLabel(overview);
    m_total->setObjectName(QStringLiteral("CompareInfoTotal"));
    code_view_detail::setOverview(m_total, "Total changes", 0);
    overviewLayout->addWidget(m_total);
    layout->addWidget(overview);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("ProgramPanesSplitter"));
    // The stack's page 0 is the scroll box and page 1 the text, because they are added in that
    // order. showDetails, showTexts and contentShown rely on these numbers.
    for (const ProjectSide side : kBothSides) {
        // Each side shows its panes, or in their place a text when there is nothing to compare.
        m_panel[sideIndex(side)] = new QStackedWidget(splitter);
        m_scroll[sideIndex(side)] = new QScrollArea(m_panel[sideIndex(side)]);
        m_scroll[sideIndex(side)]->setObjectName(side == ProjectSide::Left
                                                     ? QStringLiteral("ProgramLeftScrollBox")
                                                     : QStringLiteral("ProgramRightScrollBox"));
        // The content is sized by hand in stackPanes. A resizable scroll box would stretch it to
        // the viewport and undo the height worked out there.
        m_scroll[sideIndex(side)]->setWidgetResizable(false);
        m_content[sideIndex(side)] = new QWidget;
        m_scroll[sideIndex(side)]->setWidget(m_content[sideIndex(side)]);
        m_panel[sideIndex(side)]->addWidget(m_scroll[sideIndex(side)]);
        m_text[sideIndex(side)] = new QLabel(m_panel[sideIndex(side)]);
        m_text[sideIndex(side)]->setObjectName(side == ProjectSide::Left
                                                   ? QStringLiteral("ProgramLeftPanelBG")
                                                   : QStringLiteral("ProgramRightPanelBG"));
        m_text[sideIndex(side)]->setAlignment(Qt::AlignCenter);
        m_panel[sideIndex(side)]->addWidget(m_text[sideIndex(side)]);
        splitter->addWidget(m_panel[sideIndex(side)]);
    }
    layout->addWidget(splitter, 1);

    // The section records must exist before buildSide runs, since that fills their label and tree
    // pointers by index.
    for (const code_view_detail::SectionDefinition &def : code_view_detail::kSections) {
        CodeViewSectionControls controls { def.section, def.caption };
        m_sections.push_back(controls);
    }
    for (const ProjectSide side : kBothSides)
        buildSide(side);
    watchBoxResizes();
    connectDataViewTree2();
    // Partners can be set only after both sides are built. Testing the left tree is enough: both
    // trees of a section come from the same table entry, so they exist together or not at all.
    for (CodeViewSectionControls &c : m_sections) {
        if (c.tree[0]) {
            c.tree[0]->setPartner(c.tree[1]);
            c.tree[1]->setPartner(c.tree[0]);
        }
    }

    // Both scroll boxes move together, down and across.
    for (const ProjectSide side : kBothSides) {
        connect(m_scroll[sideIndex(side)]->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, side](int) { syncScroll(side, true); });
        connect(m_scroll[sideIndex(side)]->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this, side](int) { syncScroll(side, false); });
    }

    m_linesPanel = new QWidget(this);
    m_linesPanel->setObjectName(QStringLiteral("panelShowLines"));
    auto *lines = new QHBoxLayout(m_linesPanel);
    lines->setContentsMargins(2, 2, 2, 2);
    for (const ProjectSide side : kBothSides) {
        m_lineEdit[sideIndex(side)] = new QTextEdit(m_linesPanel);
        m_lineEdit[sideIndex(side)]->setObjectName(
            side == ProjectSide::Left ? QStringLiteral("RichEdit1") : QStringLiteral("RichEdit2"));
        // The line panes are written by showLines alone, and the user can still select and copy
        // from them.
        m_lineEdit[sideIndex(side)]->setReadOnly(true);
        m_lineEdit[sideIndex(side)]->setFixedHeight(48);
        lines->addWidget(m_lineEdit[sideIndex(side)], 1);
        if (side == ProjectSide::Left) {
            m_showArguments = new QToolButton(m_linesPanel);
            m_showArguments->setObjectName(QStringLiteral("btnShowArguments"));
            m_showArguments->setText(QStringLiteral("A"));
            // Stays off until showLines finds arguments on the chosen logic line.
            m_showArguments->setEnabled(false);
            lines->addWidget(m_showArguments);
        }
    }
    connect(m_showArguments, &QToolButton::clicked, this, [this] { btnShowArgumentsClick(); });
    layout->addWidget(m_linesPanel);
    m_linesPanel->hide();

    // The lists outlive the view; the trees read them in place from the start.
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        // The same index serves both containers because m_sections was filled from this table in
        // its order.
        const code_view_detail::SectionDefinition &def = code_view_detail::kSections[i];
        for (const ProjectSide side : kBothSides) {
            CodeViewTree *tree = m_sections[i].tree[sideIndex(side)];
            if (!tree || !def.bind)
                continue;
            // bind creates the source into this pointer and m_sources then takes it over. The tree
            // already holds the bare address, which the move does not change. Own and other side
            // are swapped for the second tree, so each knows the rows it faces.
            std::unique_ptr<platform::TreeSource> source;
            def.bind(m_look, tree, m_details.side(side), m_details.side(otherSide(side)), source);
            m_sources.push_back(std::move(source));
        }
    }
    // Brings the view to its empty state. It touches the captions, comments, sort labels, line
    // panel and total, so it has to come after all of them are created.
    clearDetails();
}

ProgramCodeView::~ProgramCodeView()
{
    // The trees go with the view; their sources after them.
    for (CodeViewSectionControls &c : m_sections) {
        for (CodeViewTree *tree : c.tree) {
            if (tree)
                tree->setSource(nullptr);
        }
    }
}

// Creates the controls of one side as children of its content widget, without placing them;
// stackPanes does that later. The right side's object names are the left ones with "2" added, as
// in "TasksTV2".
void ProgramCodeView::buildSide(ProjectSide aSide)
{
    QWidget *content = m_content[sideIndex(aSide)];
    const QString suffix = aSide == ProjectSide::Left ? QString() : QStringLiteral("2");
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        CodeViewSectionControls &c = m_sections[i];
        const code_view_detail::SectionDefinition &def = code_view_detail::kSections[i];
        auto *label = new QLabel(SectionCaptionText(QLatin1String(c.caption), 0), content);
        label->setObjectName(QLatin1String(def.leftLabel) + suffix);
        code_view_detail::styleCaption(label);
        c.label[sideIndex(aSide)] = label;
        // The comment has a text editor in place of a tree, kept apart in m_comment because the
        // section table describes trees only.
        if (c.section == sComments) {
            auto *editor = new QTextEdit(content);
            editor->setObjectName(QStringLiteral("reComments") + suffix);
            editor->setReadOnly(true);
            m_comment[sideIndex(aSide)] = editor;
        }
        // The sort section has an extra line for the sort type, which stackPanes puts between the
        // caption and the tree.
        if (c.section == sSort) {
            auto *type = new QLabel(content);
            type->setObjectName(QStringLiteral("lblSortType") + suffix);
            type->setFixedHeight(kCaptionHeight);
            m_sortType[sideIndex(aSide)] = type;
        }
        if (c.section == sRangeMainLabel)
            m_rangeLabel[sideIndex(aSide)] = label;
        // Sections without a tree name keep a null tree pointer, so code that walks m_sections has
        // to test it.
        if (def.leftTree) {
            auto *tree = new CodeViewTree(c.section, aSide, content);
            tree->setObjectName(QLatin1String(def.leftTree) + suffix);
            c.tree[sideIndex(aSide)] = tree;
            connectTree(tree);
        }
    }
}

// ---- Hot-tracking over the left data-view and logic trees ----------------------------------

namespace {

// Hands the pointer's moves over a tree's rows to the hot-tracking routine.
class CodeViewHotTrackFilter : public QObject
{
public:
    // Being a child of the tree, the filter is deleted with it. It keeps a reference to the left
    // side's details, which must outlive the tree.
    CodeViewHotTrackFilter(compare_app::compare::ProgramDetailSide &aLeft, CodeViewTree *aTree)
        : QObject(aTree)
        , m_left(aLeft)
        , m_tree(aTree)
        , m_viewport(aTree->viewport())
    { }

protected:
    // The viewport is compared by its address: the tree may be half destroyed when the
    // viewport's last events pass.
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override
    {
        // The move is passed on as usual after the routine has run, so the tree's own handling of
        // the pointer is not cut off.
        if (aEvent->type() == QEvent::MouseMove && aWatched == m_viewport)
            CodeView_LogicTVMouseMove(m_left, m_tree,
                                      static_cast<QMouseEvent *>(aEvent)->position().toPoint());
        return QObject::eventFilter(aWatched, aEvent);
    }

private:
    compare_app::compare::ProgramDetailSide &m_left;
    CodeViewTree *m_tree;
    QObject *m_viewport;
};

} // namespace

// Clears the marks of all lines in the list behind the tree, then repaints the neighbourhood of
// the pointer. It acts on left trees of the data view and the logic; any other tree, an empty one,
// or a point on no row leaves everything as it was.
void CodeView_LogicTVMouseMove(compare::ProgramDetailSide &aLeft, CodeViewTree *aTree,
                               const QPoint &aPoint)
{
    if (!aTree || aTree->side() != ProjectSide::Left || aTree->lineCount() == 0)
        return;
    const QModelIndex under = aTree->indexAt(aPoint);
    if (aTree->rowHandle(under) < 0)
        return;
    compare_app::compare::ProgramDetailSide &left = aLeft;
    std::vector<records::TCodeView_Logic> *lines = aTree->section() == sDataView ? &left.DataView
        : aTree->section() == sLogic                                             ? &left.Logic
                                                                                 : nullptr;
    if (!lines)
        return;
    // The whole list is reset, not just the rows near the pointer, as a mark may have been left
    // anywhere in it.
    for (records::TCodeView_Logic &line : *lines) {
        line.Marked = false;
        line.HotTrackColumn = -1;
    }
    // The row under the pointer and its two neighbours are repainted across the full viewport
    // width. At the first or last row one neighbour's index is invalid and is skipped.
    for (const QModelIndex &row : { aTree->indexAbove(under), under, aTree->indexBelow(under) }) {
        if (row.isValid())
            aTree->viewport()->update(QRect(0, aTree->visualRect(row).top(),
                                            aTree->viewport()->width(),
                                            aTree->visualRect(row).height()));
    }
    aTree->viewport()->setCursor(Qt::ArrowCursor);
}

// Wires one tree according to its table entry. Each tree reports its chosen row; the pointer
// filter goes on left trees marked as hot-tracked, and the double click depends on the section.
void ProgramCodeView::connectTree(CodeViewTree *aTree)
{
    using code_view_detail::RowDoubleClick;
    const code_view_detail::SectionDefinition *def
        = code_view_detail::definitionOf(aTree->section());
    if (!def)
        return;
    if (def->hotTracked && aTree->side() == ProjectSide::Left)
        aTree->viewport()->installEventFilter(new CodeViewHotTrackFilter(m_details.Left, aTree));
    aTree->setCurrentRowHandler([this, aTree](int aRow) { rowChosen(aTree, aRow); });
    switch (def->doubleClick) {
    case RowDoubleClick::None:
        break;
    case RowDoubleClick::ShowArguments:
        // The row passed in is ignored: btnShowArgumentsClick reads the selection itself, so the
        // button and the double click take the same path.
        aTree->setDoubleClickHandler([this](int, int) { btnShowArgumentsClick(); });
        break;
    case RowDoubleClick::EventParameters:
        aTree->setDoubleClickHandler([this](int aRow, int) { openEventParameters(aRow); });
        break;
    case RowDoubleClick::OpenForm:
        aTree->setDoubleClickHandler([this, aTree](int aRow, int) {
            // The list is looked up at the click and not when the handler is made, because it is
            // refilled for each program. The row is checked against its present length for the
            // same reason.
            const std::vector<records::TForm_Array> &forms = m_details.side(aTree->side()).Forms;
            if (!m_onFormOpened || aRow < 0 || aRow >= int(forms.size()))
                return;
            const records::TForm_Array &form = forms[std::size_t(aRow)];
            // Only a form of a program's task opens its comparison.
            if (form.Program_ID != 0 && form.Display_ID != 0)
                m_onFormOpened(aTree->side(), aRow);
        });
        break;
    }
}

// Gives null for a section not in the table. The pointer reaches into the m_sections vector, so it
// would go stale if the vector were grown after being handed out.
const CodeViewSectionControls *ProgramCodeView::controls(TSection aSection) const
{
    for (const CodeViewSectionControls &c : m_sections) {
        if (c.section == aSection)
            return &c;
    }
    return nullptr;
}

// Null has two meanings here: the section is unknown, or it has no tree, as with the comment.
CodeViewTree *ProgramCodeView::tree(TSection aSection, ProjectSide aSide) const
{
    const CodeViewSectionControls *c = controls(aSection);
    return c ? c->tree[sideIndex(aSide)] : nullptr;
}

QLabel *ProgramCodeView::caption(TSection aSection, ProjectSide aSide) const
{
    const CodeViewSectionControls *c = controls(aSection);
    return c ? c->label[sideIndex(aSide)] : nullptr;
}

QLabel *ProgramCodeView::overviewLabel(TSection aSection) const
{
    const auto found = m_overview.find(aSection);
    return found == m_overview.end() ? nullptr : found->second;
}

// Empties the controls but leaves the detail lists alone, so showDetails can fill the view again
// from them. Which page of the stacks is shown does not change either.
void ProgramCodeView::clearDetails()
{
    m_linesPanel->hide();
    m_showArguments->setEnabled(false);
    for (CodeViewSectionControls &c : m_sections) {
        for (const ProjectSide side : kBothSides) {
            c.label[sideIndex(side)]->hide();
            c.label[sideIndex(side)]->setText(SectionCaptionText(QLatin1String(c.caption), 0));
            if (c.tree[sideIndex(side)]) {
                c.tree[sideIndex(side)]->clearRows();
                c.tree[sideIndex(side)]->hide();
            }
        }
    }
    for (const ProjectSide side : kBothSides) {
        m_comment[sideIndex(side)]->clear();
        m_comment[sideIndex(side)]->hide();
        m_sortType[sideIndex(side)]->hide();
        // Shrunk to one pixel so that the scroll boxes have nothing to scroll while the sections
        // are hidden.
        m_content[sideIndex(side)]->resize(1, 1);
    }
    for (const code_view_detail::OverviewDefinition &o : code_view_detail::kOverview)
        code_view_detail::setOverview(m_overview[o.section], o.caption, 0);
    code_view_detail::setOverview(m_total, "Total changes", 0);
}

void ProgramCodeView::showTexts(const QString &aLeft, const QString &aRight)
{
    // The panel belongs to a chosen line, and no line can be chosen while the texts cover the
    // panes.
    m_linesPanel->hide();
    m_text[0]->setText(aLeft);
    m_text[1]->setText(aRight);
    for (QStackedWidget *panel : m_panel)
        panel->setCurrentIndex(1);
}

bool ProgramCodeView::contentShown(ProjectSide aSide) const
{
    // Tells which page is up, not whether the side has any sections: page 0 is the scroll box with
    // the panes.
    return m_panel[sideIndex(aSide)]->currentIndex() == 0;
}

// Call it after the detail lists have been filled. It refreshes the captions, trees, comments,
// sort types and counters from them and lays out the panes at the end, when it is settled which
// controls are shown.
void ProgramCodeView::showDetails()
{
    for (QStackedWidget *panel : m_panel)
        panel->setCurrentIndex(0);
    const ProgramDetailState &d = m_details;
    m_linesPanel->hide();
    m_showArguments->setEnabled(false);
    // Changes are counted only when both sides are shown. With one side alone the counts are 0, so
    // the captions carry no number and the counters are grey.
    const bool compared = d.Left.Shown && d.Right.Shown;
    m_layout = programSectionLayout();
    for (CodeViewSectionControls &c : m_sections) {
        for (const ProjectSide side : kBothSides) {
            const bool sideShown = sectionVisible(c.section, side);
            // The number in a caption is that side's own count, so the two captions of a section
            // may differ, while the counter above shows the larger of them.
            const int count = compared ? CountProgramDetailChanges(d, side, c.section) : 0;
            c.label[sideIndex(side)]->setText(SectionCaptionText(QLatin1String(c.caption), count));
            c.label[sideIndex(side)]->setVisible(sideShown);
            if (c.tree[sideIndex(side)]) {
                if (c.section == sDBTables)
                    code_view_detail::captionVariableColumn(c.tree[sideIndex(side)],
                                                            d.side(side).SourceVersion);
                // The trees read the lists in place but have to be told that their rows have
                // changed, also when the section is about to be hidden.
                c.tree[sideIndex(side)]->refill();
                if (c.section == sDataView)
                    code_view_detail::fitColumnsToNumbers(c.tree[sideIndex(side)],
                                                          code_view_detail::kDataViewColumnWidths,
                                                          d.Left.DataView, d.Right.DataView);
                else if (c.section == sLogic)
                    code_view_detail::fitColumnsToNumbers(c.tree[sideIndex(side)],
                                                          code_view_detail::kLogicColumnWidths,
                                                          d.Left.Logic, d.Right.Logic);
                c.tree[sideIndex(side)]->setVisible(sideShown);
            }
        }
    }
    for (const ProjectSide side : kBothSides) {
        const ProgramDetailSide &s = d.side(side);
        QTextEdit *editor = m_comment[sideIndex(side)];
        // The text is set before stackPanes measures the document; measured earlier, the editor
        // would get the height of the previous program's comment.
        editor->setPlainText(s.Comment);
        // A comment that differs from the other side's shows in the change colour.
        const bool differs = compared && CompareTaskComments(d.Left.Comment, d.Right.Comment);
        editor->setStyleSheet(differs ? QStringLiteral("QTextEdit { background: %1; }")
                                            .arg(ColorOfStored(m_look.colors.ChangedColor).name())
                                      : QString());
        editor->setVisible(sectionVisible(sComments, side));
        QLabel *sortType = m_sortType[sideIndex(side)];
        sortType->setText(
            foundation::TranslateUIText(QStringLiteral("Sort Type")) + QStringLiteral(": ")
            + ::text::DecodeSortProperty(QStringLiteral("SORT_TYPE"), QString(s.SortType)));
        // Two sort types that differ are a change of their own: both labels say so in red.
        const bool sortTypeDiffers = compared && d.Left.SortType != d.Right.SortType;
        sortType->setStyleSheet(sortTypeDiffers ? QStringLiteral("QLabel { color: #ff0000; }")
                                                : QString());
        sortType->setVisible(sectionVisible(sSort, side));
    }

    // The overview: per section the larger of the two sides' counts.
    const auto total = [&](TSection aSection) {
        if (!compared)
            return 0;
        // With 3 changes on the left and 5 on the right the counter shows 5, not 8, because a
        // changed line that faces another would otherwise be counted twice.
        return std::max(CountProgramDetailChanges(m_details, ProjectSide::Left, aSection),
                        CountProgramDetailChanges(m_details, ProjectSide::Right, aSection));
    };
    for (const code_view_detail::OverviewDefinition &o : code_view_detail::kOverview) {
        // The range counter covers two panes and adds their separate maxima: 2 and 1 range
        // variables with 0 and 4 ranges give 2 + 4 = 6.
        const int value
            = o.section == sRange ? total(sRangeVars) + total(sRange) : total(o.section);
        code_view_detail::setOverview(m_overview[o.section], o.caption, value);
    }
    // Asked for as one count over sAll and not added up from the labels, so it need not equal
    // their sum: the larger side is picked once for the whole program.
    code_view_detail::setOverview(m_total, "Total changes", total(sAll));
    // Has to come last: it skips hidden controls and reads row counts, both of which the loops
    // above have just set.
    stackPanes();
}

void ProgramCodeView::refreshAll()
{
    for (CodeViewSectionControls &c : m_sections) {
        for (CodeViewTree *tree : c.tree) {
            if (tree)
                tree->refreshAll();
        }
    }
}

void ProgramCodeView::stackPanes()
{
    // Both sides stack the same sections with the same heights, so that the rows face each
    // other; a side not shown stays empty.
    int width = 0;
    // Both sides get the same content width: the wider viewport, or the widest shown tree if that
    // is larger. Equal widths let the two boxes scroll across together and keep the comment lines
    // comparable.
    for (const ProjectSide side : kBothSides)
        width = std::max(width, m_scroll[sideIndex(side)]->viewport()->width());
    for (const CodeViewSectionControls &c : m_sections) {
        for (const CodeViewTree *tree : c.tree) {
            if (tree && !tree->isHidden())
                width = std::max(width, tree->totalColumnsWidth());
        }
    }
    // Holds what the columns need, without the viewport. With a viewport of 900 and a widest tree
    // of 700, the content is 900 wide and this is 700.
    m_minContentWidth = 0;
    for (const CodeViewSectionControls &c : m_sections) {
        for (const CodeViewTree *tree : c.tree) {
            if (tree && !tree->isHidden())
                m_minContentWidth = std::max(m_minContentWidth, tree->totalColumnsWidth());
        }
    }
    int commentHeights[2] = { 0, 0 };
    for (const ProjectSide side : kBothSides) {
        QTextEdit *editor = m_comment[sideIndex(side)];
        // isHidden asks whether the control itself was hidden, while isVisible would also be false
        // when a parent is not on screen. The layout can thus be worked out before the window is
        // shown.
        if (editor->isHidden())
            continue;
        // The wrap width must be set before the size is read, since the document's height depends
        // on where its lines break.
        editor->document()->setTextWidth(width - 8);
        commentHeights[sideIndex(side)]
            = int(editor->document()->size().height()) + 2 * editor->frameWidth() + 4;
    }
    // When the section is levelled, the shorter comment gets the height of the longer, so the
    // captions below start at the same place; otherwise each side keeps its own.
    if (sectionLevelled(sComments))
        commentHeights[0] = commentHeights[1] = std::max(commentHeights[0], commentHeights[1]);
    for (const ProjectSide side : kBothSides) {
        // Starts from the top again, as the old position belonged to panes of other heights.
        m_scroll[sideIndex(side)]->verticalScrollBar()->setValue(0);
        int top = 0;
        // A hidden control takes no room and no gap. With a caption of 20, a headerless tree of
        // three rows without a frame (3 * 18 + 2 = 56) sits at 20, and the next caption at 20 + 56
        // + 25 = 101.
        const auto place = [&](QWidget *aControl, int aHeight, int aGapAfter) {
            if (aControl->isHidden())
                return;
            aControl->setGeometry(0, top, width, aHeight);
            top += aHeight + aGapAfter;
        };
        for (const CodeViewSectionControls &c : m_sections) {
            place(c.label[sideIndex(side)], kCaptionHeight, 0);
            if (c.section == sComments)
                place(m_comment[sideIndex(side)], commentHeights[sideIndex(side)], 0);
            if (c.section == sSort)
                place(m_sortType[sideIndex(side)], kCaptionHeight, 0);
            CodeViewTree *tree = c.tree[sideIndex(side)];
            if (!tree)
                continue;
            int height = tree->fullHeight();
            // A levelled tree takes the larger of the two full heights, so a list of 3 rows facing
            // one of 10 leaves blank space below and not a shifted next section. A hidden partner
            // is not counted.
            if (sectionLevelled(c.section) && c.tree[sideIndex(otherSide(side))]
                && !c.tree[sideIndex(otherSide(side))]->isHidden())
                height = std::max(height, c.tree[sideIndex(otherSide(side))]->fullHeight());
            place(tree, height, kGapBelowTree);
        }
        // Never less than one pixel high, even when the side has no shown section.
        m_content[sideIndex(side)]->resize(width, std::max(top, 1));
    }
}

void ProgramCodeView::syncScroll(ProjectSide aFrom, bool aVertical)
{
    // setValue emits valueChanged at once, which calls this again for the other box. Without the
    // flag, a box scrolled to 500 whose partner ends at 300 would be pulled back to 300 by the
    // partner's clamped value.
    if (m_scrolling || !m_look.SynchronizedScrolling)
        return;
    m_scrolling = true;
    QScrollArea *from = m_scroll[sideIndex(aFrom)];
    QScrollArea *to = m_scroll[sideIndex(otherSide(aFrom))];
    if (aVertical)
        to->verticalScrollBar()->setValue(from->verticalScrollBar()->value());
    else
        to->horizontalScrollBar()->setValue(from->horizontalScrollBar()->value());
    m_scrolling = false;
}

// Gives the row's top within the side's scrolled content, or -1 if the section has no tree, the
// tree is hidden or the row has no place in it.
int ProgramCodeView::rowTopInPane(TSection aSection, ProjectSide aSide, int aRow) const
{
    const CodeViewTree *t = tree(aSection, aSide);
    if (!t || t->isHidden())
        return -1;
    const QRect rect = t->visualRect(t->indexOfRow(aRow));
    if (!rect.isValid())
        return -1;
    // The sum goes from the tree's place in the content, over the frame and header above its
    // viewport, to the row inside the viewport.
    return t->y() + t->viewport()->y() + rect.top();
}

// Does nothing for a section without a tree. Selecting goes through the tree, so its handler leads
// to rowChosen as it would for a click.
void ProgramCodeView::chooseRow(TSection aSection, ProjectSide aSide, int aRow)
{
    if (CodeViewTree *t = tree(aSection, aSide))
        t->setCurrentRow(aRow);
}

void ProgramCodeView::rowChosen(CodeViewTree *aTree, int aRow)
{
    // Selecting the facing row below makes the partner tree report a choice of its own. The flag
    // ends that inner call, so the listeners and the lines panel are served once per choice.
    if (m_pairing || aRow < 0)
        return;
    // A line chosen in the left logic ends a pairing of two rows chosen apart in the trees.
    if (aTree->section() == sLogic && aTree->side() == ProjectSide::Left && LeftLogicLineChosen)
        LeftLogicLineChosen();
    m_pairing = true;
    // Only the chosen row and the row facing it stay selected in the two panes.
    for (CodeViewSectionControls &c : m_sections) {
        for (CodeViewTree *other : c.tree) {
            if (other && other != aTree && other != aTree->partner())
                other->clearSelection();
        }
    }
    if (CodeViewTree *partner = aTree->partner()) {
        // Facing rows share an index, as the lists are aligned with filler rows. If the partner is
        // shorter, it has no facing row, and its old selection is cleared so that it does not look
        // paired.
        if (aRow < partner->lineCount())
            partner->setCurrentRow(aRow);
        else
            partner->clearSelection();
    }
    m_pairing = false;
    // Called after the flag is lowered and both rows are selected, so a listener sees the finished
    // pair and may itself choose a row.
    if (m_onRowChosen)
        m_onRowChosen(aTree);
    const QString word = code_view_detail::sectionWord(aTree->section());
    // Switched off for each new row before showLines runs, which switches it on again just for a
    // logic line with arguments. The other way round, the button would never be enabled.
    m_showArguments->setEnabled(false);
    if (word.isEmpty()) {
        m_linesPanel->hide();
        return;
    }
    showLines(word, aRow);
}

void ProgramCodeView::showLines(const QString &aType, int aRow)
{
    // Asked for at each chosen row, so a changed option takes effect at the next choice. Without a
    // supplier the default options apply, and LinePanesReady left unset counts as false.
    const foundation::CompareOptions options
        = ComparisonOptions ? ComparisonOptions() : foundation::CompareOptions {};
    const ComparisonLinePair pair = GetIndexesForComparisonLines(
        m_details, aType, aRow, options, LinePanesReady ? LinePanesReady() : false, m_look.sides());
    // Each cell in the colour the comparison gave it: red where it differs from the cell facing
    // it.
    const std::vector<DetailPiece> *pieces[] = { &pair.panes.left, &pair.panes.right };
    for (const ProjectSide side : kBothSides) {
        // Both panes are rebuilt from the pieces of the compared pair, each inserted with its own
        // colour format, so no colour of the previous line is carried over.
        QTextEdit *edit = m_lineEdit[sideIndex(side)];
        edit->clear();
        QTextCursor cursor(edit->document());
        for (const DetailPiece &piece : *pieces[sideIndex(side)]) {
            QTextCharFormat format;
            format.setForeground(ColorOfStored(piece.colour));
            cursor.insertText(piece.text, format);
        }
    }
    if (aType == QLatin1String("L")) {
        m_argumentsRow = aRow;
        // The lists are fetched here just to decide on the button: both empty leaves it disabled,
        // one filled is enough to enable it. They are not kept; the click fetches them again.
        const OperationArgumentLists lists
            = FillOperationArgumentLists(m_details, aRow, m_look.sides());
        if (!lists.left.empty() || !lists.right.empty()) {
            const bool differ = ArgumentListsDiffer(lists, options);
            m_showArguments->setStyleSheet(
                differ ? QStringLiteral("QToolButton { color: rgb(255, 0, 0); }")
                       : QStringLiteral("QToolButton { color: rgb(0, 128, 0); }"));
            // Exposes the result of the comparison as a property next to the button's colour, red
            // when the lists differ and green when they agree, so it can be read without parsing
            // the style sheet.
            m_showArguments->setProperty("argumentsDiffer", differ);
            m_showArguments->setEnabled(true);
        }
    }
    // Only the data view and the logic show the panel; the other sections fill it unseen.
    m_linesPanel->setVisible(aType == QLatin1String("D") || aType == QLatin1String("L"));
}

// Created at first need and then reused. The view is its parent and deletes it.
TCompareParameters_form *ProgramCodeView::argumentsWindow()
{
    if (!m_arguments) {
        m_arguments = new TCompareParameters_form(m_look, this);
        // Reads the view's own supplier at the time of the call, so one that is set or replaced
        // after the window was created is still used.
        m_arguments->ComparisonOptions = [this] {
            return ComparisonOptions ? ComparisonOptions() : foundation::CompareOptions {};
        };
    }
    return m_arguments;
}

// Opens the arguments of the selected logic line; without a selected line, or with no arguments on
// either side, nothing happens.
void ProgramCodeView::btnShowArgumentsClick()
{
    int row = -1;
    for (const ProjectSide side : kBothSides) {
        if (row >= 0)
            break;
        const CodeViewTree *logic = tree(sLogic, side);
        // A logic tree that is not on screen is passed over, and one without a selection gives a
        // negative row, so the search goes on to the other side. That matters for a program shown
        // on one side alone.
        if (logic && logic->isVisible())
            row = logic->selectedRow();
    }
    if (row < 0)
        return;
    OperationArgumentLists lists = FillOperationArgumentLists(m_details, row, m_look.sides());
    if (lists.left.empty() && lists.right.empty())
        return;
    argumentsWindow()->openWith(std::move(lists));
}

// Opens the parameters of the event in the given row, whichever side was double-clicked, as facing
// events share the row index.
void ProgramCodeView::openEventParameters(int aRow)
{
    if (aRow < 0)
        return;
    OperationArgumentLists lists = FillEventParameterLists(m_details, aRow, m_look.sides());
    // Closed before the kind is tested, so that a double click on an event without parameters does
    // not leave the previous event's window standing. The window is not created just to be closed.
    if (m_arguments)
        m_arguments->close();
    if (lists.kind == ArgumentsKind::None)
        return;
    argumentsWindow()->openWith(std::move(lists));
}

} // namespace compare_app::views::ui
