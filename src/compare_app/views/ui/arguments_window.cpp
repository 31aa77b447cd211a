/*
 * Shows one operation's argument lists for both sides in two facing trees. openWith takes the
 * lists, aligns them while the expression fields still hold ISNs, turns those into shown numbers
 * and texts, and then sets the columns and refills the trees. The trees keep no texts of the
 * window's making: they ask their row sources, which read the window's current lists and kind and
 * pass each cell to ArgumentCellText. A row chosen or a scroll made in one tree is repeated in the
 * other, and a flag on each of these two paths stops the echo.
 */
#include "compare_app/views/ui/arguments_window.h"
#include "foundation/compare_options.h"

#include "compare_app/text/expression_tokens.h"
#include "compare_app/text/property_display_texts.h"
#include "compare_app/text/references.h"
#include "compare_app/text/side_names.h"
#include "compare_app/views/ui/facing_rows_source.h"
#include "compare_app/views/ui/tree_look.h"
#include "foundation/translation.h"
#include "text/model_types.h"
#include "text/object_names.h"
#include "text/side_addressing.h"

#include <QHBoxLayout>
#include <QScrollBar>

namespace compare_app::views::ui {

using compare_app::compare::ArgumentsKind;
using records::TCodeView_Argument;

namespace arguments_window_detail {

QString variableText(const compare::ProjectSideRef &aSide, const TCodeView_Argument &aRow)
{
    // Without a positive variable ID there is nothing to look up, so the stored text stands; it
    // also stands in when the lookup finds no letters.
    if (aRow.ArgVar_v10ID <= 0)
        return aRow.Arg_Var;
    const QString letters = compare_app::text::GetVariableLettersByFieldRef(
        aSide.lookupSlot(), aRow.Program_ID, aRow.Task_ID, QStringLiteral("%"), aRow.ArgVar_v10ID,
        aRow.ArgVar_v10ParentID);
    return letters.isEmpty() ? aRow.Arg_Var : letters;
}

// Shows the number that ResolveArgumentExpressions has put in place of the ISN; called before that
// step, it would print the ISN.
QString expressionText(const TCodeView_Argument &aRow)
{
    return aRow.Arg_Expr_ID > 0 ? QString::number(aRow.Arg_Expr_ID) : QString();
}

QString descriptionText(const compare::ProjectSideRef &aSide, const TCodeView_Argument &aRow)
{
    // An expression wins over the variable: a row with an expression whose text came out empty
    // stays blank instead of showing the variable's name.
    if (aRow.Arg_Expr_ID > 0 || !aRow.Arg_Description.isEmpty())
        return aRow.Arg_Description;
    if (aRow.ArgVar_v10ID <= 0)
        return QString();
    return compare_app::text::GetVariableName(aSide.lookupSlot(), aRow.Program_ID, aRow.Task_ID,
                                              true, aRow.ArgVar_v10ID, aRow.ArgVar_v10ParentID);
}

QString orBlank(const QString &aText)
{
    return aText.isEmpty() ? QStringLiteral(" ") : aText;
}

// One side's list as its tree reads it: the texts follow the window's kind of list.
class ArgumentRows : public FacingRowsSource<TCodeView_Argument>
{
public:
    // The look is kept by reference, here and in the window, so it must outlive both.
    ArgumentRows(const TCompareParameters_form *aWindow, ProjectSide aSide,
                 const TreeViewState &aLook)
        : FacingRowsSource(PaintThreshold::C, aLook)
        , m_window(aWindow)
        , m_side(aSide)
        , m_look(aLook)
    { }
    QString text(int aRow, int aColumn) const override
    {
        const TCodeView_Argument *row = at(aRow);
        // The kind is read from the window on each call, so the same source serves whichever kind
        // of list openWith brings next.
        return row
            ? ArgumentCellText(m_window->CurrentArgumentKind(), m_look.side(m_side), *row, aColumn)
            : QString();
    }

protected:
    const std::vector<TCodeView_Argument> &ownRows() const override
    {
        // The rows are returned by reference from the window, so a new list is seen here without
        // setting the source again.
        return m_window->list(m_side);
    }
    const std::vector<TCodeView_Argument> &partnerRows() const override
    {
        return m_window->list(otherSide(m_side));
    }

private:
    const TCompareParameters_form *m_window;
    ProjectSide m_side;
    const TreeViewState &m_look;
};

} // namespace arguments_window_detail

// Changes the rows in place and must run once on a freshly loaded list: Arg_Expr_ID goes in as an
// ISN and comes out as a number, so a second run would look up that number as if it were an ISN.
// Rows without a positive ID keep their stored description.
void ResolveArgumentExpressions(const compare::ProjectSideRef &aSide,
                                std::vector<TCodeView_Argument> &aRows)
{
    const ::model::SideRef &side = aSide.Rows;
    for (TCodeView_Argument &row : aRows) {
        if (row.Arg_Expr_ID <= 0)
            continue;
        row.Arg_Expr_ID
            = ::text::GetExpressionIDByFlowISN(side, row.Program_ID, row.Task_ID, row.Arg_Expr_ID);
        // The text is looked up by the number just stored, so this must follow the replacement
        // above.
        const QString text = compare_app::text::GetExpressionText(
            aSide.lookupSlot(), row.Program_ID, row.Task_ID, row.Arg_Expr_ID);
        row.Arg_Description = compare_app::text::TranslateExpressionLiterals(
            aSide.lookupSlot(), text, row.Program_ID, row.Task_ID);
    }
}

// The kind picks the column headings, but apart from UserEvent the row's Operation_SubType picks
// the texts, so the two have to agree for a text to land under its own caption. Column numbers are
// positions in columnsOfKind; a column with no case gives an empty text.
QString ArgumentCellText(ArgumentsKind aKind, const compare::ProjectSideRef &aSide,
                         const TCodeView_Argument &aRow, int aColumn)
{
    using namespace arguments_window_detail;
    // Tested before column 0, so that a blank row shows no argument number either.
    if (aRow.BlankLine)
        return QString();
    if (aColumn == 0)
        return QString::number(aRow.Arg_ID);
    if (aKind == ArgumentsKind::UserEvent) {
        switch (aColumn) {
        case 1:
            return aRow.Arg_Name;
        case 2:
            // The parameter's model by its number and name, or by its component and name.
            if (aRow.Arg_ModelISN <= 0)
                return QString();
            if (aRow.Arg_ModelCompISN != 0)
                return compare_app::text::GetComponentModelName(
                    aSide.lookupSlot(), aRow.Arg_ModelCompISN, aRow.Arg_ModelISN, false);
            return ::text::GetModelNumberAndName(aSide.Rows, aRow.Arg_ModelISN);
        case 3:
            return ::text::DecodeAttributeLetter(aRow.Arg_Attribute);
        case 4:
            return aRow.Arg_Picture;
        case 5:
            return aRow.Comment;
        default:
            return QString();
        }
    }
    if (aRow.Operation_SubType == QLatin1String("W")) {
        switch (aColumn) {
        case 1:
            return aRow.Arg_Name;
        case 2:
            return variableText(aSide, aRow);
        case 3:
            return expressionText(aRow);
        case 5:
            return aRow.Arg_ExternalType;
        default:
            return QString();
        }
    }
    if (aRow.Operation_SubType == QLatin1String("L")) {
        // Arg_Name holds the remote name, namespace, mode and header in one string, which is taken
        // apart anew for each cell asked for.
        const compare_app::text::TWebSLiteArgInfo info
            = compare_app::text::ParseWebSLiteArgName(aRow.Arg_Name);
        switch (aColumn) {
        case 1:
            return variableText(aSide, aRow);
        case 2:
            return expressionText(aRow);
        case 4:
            return info.RemoteName;
        case 5:
            return info.NameSpace;
        case 6:
            return aRow.Arg_ExternalType;
        case 7:
            return info.Mode;
        case 8:
            return info.Header;
        default:
            return QString();
        }
    }
    if (aRow.Operation_SubType == QLatin1String(".")) {
        switch (aColumn) {
        case 1:
            return orBlank(aRow.Arg_Var);
        case 2:
            // The test is for non-zero, so a negative ID, which ResolveArgumentExpressions leaves
            // as it is, prints here, while expressionText shows nothing for it.
            return aRow.Arg_Expr_ID != 0 ? QString::number(aRow.Arg_Expr_ID) : QStringLiteral(" ");
        case 3:
            return orBlank(aRow.Arg_Description);
        case 4:
            return aRow.DotNetType;
        case 5:
            return aRow.Arg_Name;
        case 6:
            return aRow.DotNetReference ? foundation::TranslateUIText(QStringLiteral("Yes"))
                                        : QString();
        default:
            return QString();
        }
    }
    // The remaining rows share these cases: column 4 is captioned Name for CallRemote and Skip for
    // the default kind, and a name, when present, goes before the skip mark.
    switch (aColumn) {
    case 1:
        return variableText(aSide, aRow);
    case 2:
        return expressionText(aRow);
    case 3:
        return descriptionText(aSide, aRow);
    case 4:
        // Only a skipped argument says so; the stored "N" of the others shows nothing.
        if (!aRow.Arg_Name.isEmpty())
            return aRow.Arg_Name;
        return aRow.Arg_Skip == QLatin1String("Y") ? aRow.Arg_Skip : QString();
    default:
        return QString();
    }
}

TCompareParameters_form::TCompareParameters_form(const TreeViewState &aLook, QWidget *aParent)
    : QDialog(aParent)
    , m_look(aLook)
{
    setObjectName(QStringLiteral("TCompareParameters_form"));
    setWindowTitle(foundation::TranslateUIText(QStringLiteral("Arguments")));
    setModal(false);
    resize(770, 300);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    for (const ProjectSide side : kBothSides) {
        m_trees[sideIndex(side)] = new platform::VirtualTree(this);
        m_trees[sideIndex(side)]->setObjectName(side == ProjectSide::Left
                                                    ? QStringLiteral("Parameters1TV")
                                                    : QStringLiteral("Parameters2TV"));
        // The source belongs to the window and the tree gets only a plain pointer to it, which is
        // why the destructor has to detach the trees.
        m_sources[sideIndex(side)]
            = std::make_unique<arguments_window_detail::ArgumentRows>(this, side, m_look);
        m_trees[sideIndex(side)]->setSource(m_sources[sideIndex(side)].get());
        m_trees[sideIndex(side)]->setCurrentRowHandler(
            [this, side](int aRow) { rowChosen(side, aRow); });
        connect(m_trees[sideIndex(side)]->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, side](int) { syncScroll(side); });
        connect(m_trees[sideIndex(side)]->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this, side](int) { syncScroll(side); });
        layout->addWidget(m_trees[sideIndex(side)], 1);
    }
}

// The trees are child widgets, deleted by the base destructor after this class's members, the
// sources among them, are gone. Detaching them first keeps a dying tree from reaching a destroyed
// source.
TCompareParameters_form::~TCompareParameters_form()
{
    for (platform::VirtualTree *tree : m_trees)
        tree->setSource(nullptr);
}

// The width covers both trees. For CallRemote the columns add up to 465 a side, so two trees take
// 930 of the 936; for UserEvent they add up to 725, more than half of 1200, so not all of them fit
// at the opening width.
int TCompareParameters_form::WidthOfKind(ArgumentsKind aKind)
{
    switch (aKind) {
    case ArgumentsKind::CallRemote:
        return 936;
    case ArgumentsKind::UserEvent:
        return 1200;
    case ArgumentsKind::InvokeWS:
        return 1096;
    case ArgumentsKind::InvokeWSL:
        return 1196;
    case ArgumentsKind::InvokeDotNet:
        return 1250;
    default:
        return 770;
    }
}

namespace arguments_window_detail {

struct ColumnDef
{
    // The untranslated text, which openWith translates when it builds the columns.
    const char *caption;
    int width;
};

// The order here is the column number that ArgumentCellText switches on, so adding or moving a
// column needs the same change there.
std::vector<ColumnDef> columnsOfKind(ArgumentsKind aKind)
{
    switch (aKind) {
    case ArgumentsKind::CallRemote:
        return {
            { "#", 35 }, { "Var", 40 }, { "Exp", 40 }, { "Description", 200 }, { "Name", 150 }
        };
    case ArgumentsKind::UserEvent:
        return { { "#", 35 },         { "Name", 170 },    { "Model", 125 },
                 { "Attribute", 75 }, { "Picture", 120 }, { "Comment", 200 } };
    case ArgumentsKind::InvokeWS:
        return { { "#", 30 },
                 { "Name", 150 },
                 { "Var", 40 },
                 { "Exp", 40 },
                 { "Expected Attribute", 100 },
                 { "External Type", 100 },
                 { "Direction", 80 } };
    case ArgumentsKind::InvokeWSL:
        return { { "#", 30 },
                 { "Var", 40 },
                 { "Exp", 40 },
                 { "Description", 100 },
                 { "Remote Name", 100 },
                 { "NameSpace", 100 },
                 { "Xsd type", 80 },
                 { "Mode", 50 },
                 { "Header", 50 } };
    case ArgumentsKind::InvokeDotNet:
        return { { "#", 35 },          { "Variable", 60 },
                 { "Expression", 70 }, { "Description", 150 },
                 { ".NET Type", 100 }, { ".NET Variable", 100 },
                 { "Reference", 70 } };
    default:
        return {
            { "#", 35 }, { "Var", 40 }, { "Exp", 40 }, { "Description", 200 }, { "Skip", 40 }
        };
    }
}

} // namespace arguments_window_detail

// Gives the captions untranslated, in column order.
QStringList TCompareParameters_form::CaptionsOfKind(ArgumentsKind aKind)
{
    QStringList captions;
    for (const auto &column : arguments_window_detail::columnsOfKind(aKind))
        captions << QLatin1String(column.caption);
    return captions;
}

void TCompareParameters_form::openWith(compare_app::compare::OperationArgumentLists aLists)
{
    close();
    m_lists = std::move(aLists);
    // ComparisonOptions may be unset; the lists are then aligned with default options.
    const foundation::CompareOptions options
        = ComparisonOptions ? ComparisonOptions() : foundation::CompareOptions {};
    // The lists are compared by the expressions' ISNs, and shown by their numbers and texts.
    compare_app::compare::AlignArgumentLists(m_lists.left, m_lists.right, options);
    ResolveArgumentExpressions(m_look.side(ProjectSide::Left), m_lists.left);
    ResolveArgumentExpressions(m_look.side(ProjectSide::Right), m_lists.right);
    // Only the width follows the kind; the height stays as it was last left.
    resize(WidthOfKind(m_lists.kind), height());
    for (const ProjectSide side : kBothSides) {
        std::vector<platform::TreeColumn> columns;
        for (const auto &def : arguments_window_detail::columnsOfKind(m_lists.kind)) {
            platform::TreeColumn column;
            column.caption = QLatin1String(def.caption) == QLatin1String("#")
                ? QStringLiteral("#")
                : foundation::TranslateUIText(QLatin1String(def.caption));
            column.width = def.width;
            // The size before push_back is the index of the column being built, so this
            // right-aligns columns 0 and 2, "#" and "Expression".
            if (m_lists.kind == ArgumentsKind::InvokeDotNet
                && (columns.size() == 0 || columns.size() == 2))
                column.alignment = Qt::AlignRight;
            columns.push_back(column);
        }
        m_trees[sideIndex(side)]->setColumns(std::move(columns));
        m_trees[sideIndex(side)]->refill();
    }
    show();
    raise();
}

void TCompareParameters_form::resizeEvent(QResizeEvent *aEvent)
{
    QDialog::resizeEvent(aEvent);
    // One tree gets a fixed half and the layout gives the other the rest: 770 wide makes 382, and
    // 100 wide would make 47, raised to 50. The trees exist by now, because Qt holds back the
    // resize event of a hidden widget until it is shown.
    m_trees[0]->setFixedWidth(std::max(50, width() / 2 - 3));
}

void TCompareParameters_form::rowChosen(ProjectSide aSide, int aRow)
{
    // Setting the other tree's current row calls this handler again for that side; m_pairing ends
    // that inner call. A negative row means no row, and leaves the other tree alone.
    if (m_pairing || aRow < 0)
        return;
    m_pairing = true;
    platform::VirtualTree *other = m_trees[sideIndex(otherSide(aSide))];
    // Cleared before the range check, so that a row past the end of the other list, such as row 5
    // against five rows, leaves no earlier selection there.
    other->clearSelection();
    if (aRow < int(list(otherSide(aSide)).size()))
        other->setCurrentRow(aRow);
    other->viewport()->update();
    m_pairing = false;
}

void TCompareParameters_form::syncScroll(ProjectSide aFrom)
{
    // The setting is read at each scroll, so switching it takes effect without reopening the
    // window.
    if (m_scrolling || !m_look.SynchronizedScrolling)
        return;
    // A scroll bar clamps to its own range: 100 sent to a bar that ends at 80 becomes 80, and
    // without this flag its change signal would pull the first tree back to 80. Both bars are
    // copied whichever one moved.
    m_scrolling = true;
    m_trees[sideIndex(otherSide(aFrom))]->verticalScrollBar()->setValue(
        m_trees[sideIndex(aFrom)]->verticalScrollBar()->value());
    m_trees[sideIndex(otherSide(aFrom))]->horizontalScrollBar()->setValue(
        m_trees[sideIndex(aFrom)]->horizontalScrollBar()->value());
    m_scrolling = false;
}

} // namespace compare_app::views::ui
