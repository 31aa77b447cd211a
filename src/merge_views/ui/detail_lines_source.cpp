#include "merge_views/ui/detail_lines_source.h"

#include "foundation/translation.h"
#include "merge/merge_store.h"
#include "merge_views/form_details_texts.h"
#include "views/ui/check_window_support.h"

#include <optional>

namespace merge_views::ui {

using views::ui::ToQColor;

using namespace records;

namespace {

// The sections whose columns and cell texts are the main panes' own.
bool sharesMainLook(TSection aSection)
{
    switch (aSection) {
    case sRelationships:
    case sDataSourcesProperties:
    case sDataSourcesColumns:
    case sDataSourcesIndexes:
    case sDataSourcesForeignKeys:
    case sFormProperties:
    case sFormTags:
        return true;
    default:
        return false;
    }
}

// The child controls' columns: wider than the form's own items pane, with room for the text.
SectionPaneLayout formItemLayout()
{
    SectionPaneLayout layout;
    const std::pair<const char *, int> columns[]
        = { { "Control", 120 }, { "Text/Var", 250 }, { "Control name", 150 } };
    for (const auto &[caption, width] : columns) {
        platform::TreeColumn column;
        column.caption = foundation::TranslatePhrase(QString::fromUtf8(caption));
        column.width = width;
        layout.columns.push_back(column);
    }
    // The controls have no line numbers: their first column is white.
    layout.columns.front().background = ToQColor(0x00FFFFFF);
    return layout;
}

QString formItemText(const TMrgCommon &l, int c)
{
    const TMrgFormItem &f = *l.FormItem();
    switch (c) {
    case 0:
        return foundation::TranslatePhrase(f.Control_Type);
    case 1: {
        QString text = f.Variable_AA.isEmpty()
            ? f.Display_Text
            : QStringLiteral("[") + f.Variable_AA + QStringLiteral("]  ") + f.Name;
        if (f.DataExprISN > 0)
            text += QStringLiteral(" [") + foundation::TranslatePhrase(QStringLiteral("Exp"))
                + QStringLiteral(" #") + QString::number(f.DataExprID) + QStringLiteral("]");
        return text;
    }
    case 2:
        return f.Control_Name;
    case 3:
        if (!f.Table_Name.isEmpty())
            return f.Table_Name + QStringLiteral(".") + f.Column_Name;
        return f.Virtual_Type == QLatin1String("V")
            ? foundation::TranslatePhrase(QStringLiteral("Virtual"))
            : QString();
    case 4:
        return f.Typ.isEmpty() ? QString() : f.Typ + QStringLiteral(" ") + f.Picture;
    default:
        return {};
    }
}

bool rejectedConnectedLine(const TMrgCommon &l)
{
    return l.ConnectedConflict && l.Extras()->ConnectedConflictDtls.ResolvedConflict
        && !l.Extras()->ConnectedConflictDtls.AcceptedConflict;
}

} // namespace

const MrgLines &BoundLines::side(TMrgSide aSide) const
{
    switch (aSide) {
    case msLeft:
        return Left;
    case msRight:
        return Right;
    case msBase:
        return Base;
    default:
        return Result;
    }
}

bool HasDetailPanes(TSection aSection)
{
    return aSection == sFormItems || sharesMainLook(aSection);
}

SectionPaneLayout DetailPaneLayoutOf(TSection aSection)
{
    if (aSection == sFormItems)
        return formItemLayout();
    if (!sharesMainLook(aSection))
        return {};
    SectionPaneLayout layout = PaneLayoutOf(aSection);
    // The detail windows are narrow: their last column keeps its own minimum.
    if (const PaneLook *look = PaneLookOf(aSection); look && !layout.columns.empty())
        layout.columns.back().minWidth = look->columns.back().minWidth;
    return layout;
}

DetailLinesSource::DetailLinesSource(TSection aSection, TMrgSide aSide)
    : m_section(aSection)
    , m_side(aSide)
    , m_look(std::make_unique<SectionLinesSource>(aSection, aSide))
{ }

DetailLinesSource::~DetailLinesSource() = default;

const MrgLines *DetailLinesSource::lines() const
{
    if (m_absent)
        return nullptr;
    if (m_bound)
        return &m_bound->side(m_side);
    return WorkingLines(m_section, m_side);
}

const TMrgCommon *DetailLinesSource::line(int aRow) const
{
    const MrgLines *l = lines();
    if (!l || aRow < 0 || aRow >= int(l->size()))
        return nullptr;
    return &(*l)[std::size_t(aRow)];
}

int DetailLinesSource::rowCount() const
{
    const MrgLines *l = lines();
    return l && HasDetailPanes(m_section) ? int(l->size()) : 0;
}

QString DetailLinesSource::text(int aRow, int aColumn) const
{
    const TMrgCommon *l = line(aRow);
    // A row the array does not (or no longer) hold shows blank, as a filler does.
    if (!l || l->BlankLine)
        return QStringLiteral(" ");
    if (m_section == sRelationships || m_section == sFormItems) {
        if (m_side == msResult && rejectedConnectedLine(*l))
            return QStringLiteral(" ");
        if (m_section == sFormItems)
            return formItemText(*l, aColumn);
    }
    // The expression column reads the number in the project of the line's side.
    if (m_section == sFormProperties)
        return FormPropertyCellText(*l, m_side, aColumn);
    const PaneLook *look = PaneLookOf(m_section);
    if (!look || !look->text)
        return {};
    CellPlace place;
    place.side = m_side;
    place.row = aRow;
    place.column = aColumn;
    return look->text(*l, place);
}

QColor DetailLinesSource::boundRowColour(int aRow, const TMrgCommon &l) const
{
    MergeRowColourRules rules;
    rules.TakeColoursOneSidedChange = false;
    rules.ColourBlankLines = true;
    return MergeRowColour(
        l, m_side, aRow, [this](TMrgSide aSide) { return &m_bound->side(aSide); }, rules);
}

QColor DetailLinesSource::background(int aRow, int aColumn) const
{
    const TMrgCommon *l = line(aRow);
    if (!l)
        return {};
    // Bound arrays are painted here in every column; the working set as the main panes paint.
    if (m_bound)
        return boundRowColour(aRow, *l);
    // The properties have no number column: the row's colour starts at their first column.
    if (m_section == sDataSourcesProperties && aColumn == 0)
        return m_look->background(aRow, 1);
    return m_look->background(aRow, aColumn);
}

QColor DetailLinesSource::textColor(int aRow, int aColumn) const
{
    const TMrgCommon *l = line(aRow);
    if (!l)
        return {};
    if (aColumn == 0 && m_section != sDataSourcesProperties && m_section != sFormItems
        && m_section != sFormProperties)
        return ToQColor(LineNumberTextColour);
    return {};
}

bool DetailLinesSource::blank(int aRow) const
{
    const TMrgCommon *l = line(aRow);
    if (!l)
        return false;
    if (!m_bound)
        return m_look->blank(aRow);
    // A filler that is no conflict; a Result line of a connected conflict decided for the
    // other side; a filler of a linked conflict decided the same way.
    const bool linked = l->ConnectedConflict || l->SubConnectedConflict;
    return (l->BlankLine && l->ChangeSide != csBoth && !linked)
        || (m_side == msResult && rejectedConnectedLine(*l))
        || (l->BlankLine && l->SubConnectedConflict
            && l->Extras()->ConnectedConflictDtls.ResolvedConflict
            && !l->Extras()->ConnectedConflictDtls.AcceptedConflict);
}

} // namespace merge_views::ui
