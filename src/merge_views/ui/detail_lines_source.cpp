#include "merge_views/ui/detail_lines_source.h"

#include "foundation/translation.h"
#include "merge/merge_store.h"
#include "merge_views/ui/check_window_support.h"
#include "records/project_slots.h"
#include "text/object_names.h"
#include "text/value_texts.h"

#include <optional>

namespace merge_views::ui {

using namespace records;

namespace {

struct DetailColumn
{
    const char *caption;
    int width;
    int minWidth = 0;
};

std::vector<DetailColumn> detailColumnsOf(TSection aSection)
{
    switch (aSection) {
    case sRelationships:
        return { { "#", 40 },
                 { "Name", 180 },
                 { "Source Table", 180 },
                 { "Type", 50 },
                 { "Referenced Table", 200 },
                 { "Comment", 200 } };
    case sDataSourcesProperties:
        return { { "Property", 170 }, { "Value", 400 } };
    case sFormItems:
        return { { "Control", 120 }, { "Text/Var", 250 }, { "Control name", 150 } };
    case sDataSourcesColumns:
        return { { "#", 40 },          { "", 0 },          { "Name", 120 },        { "Model", 100 },
                 { "Attribute", 100 }, { "Picture", 100 }, { "Comment", 100, 100 } };
    case sDataSourcesIndexes:
        return { { "#", 40 },     { "", 0 },          { "Name", 120 },
                 { "Type", 100 }, { "Primary", 100 }, { "Comment", 100 } };
    case sDataSourcesForeignKeys:
        return { { "#", 40 },
                 { "", 0 },
                 { "Name", 120 },
                 { "Reference Table", 150 },
                 { "Primary Key", 120 },
                 { "Create in DB", 80 },
                 { "Comments", 200 } };
    default:
        return {};
    }
}

QString pickText(int aColumn, std::initializer_list<QString> aTexts)
{
    if (aColumn < 0 || aColumn >= int(aTexts.size()))
        return {};
    return *(aTexts.begin() + aColumn);
}

QString relationshipText(const TMrgCommon &l, int c, TMrgSide aSide)
{
    const TDataRepositoryRelationship &r = *l.Relationship;
    // Table names are read on the side the pane shows: a table added or renumbered on one
    // branch has its own name there.
    const int slot = SlotOfLine(aSide, l);
    switch (c) {
    case 0:
        return text::BlankIfZero(QString::number(aSide == msResult ? l.Seq : r.ID));
    case 1:
        return text::BlankIfEmpty(r.Name);
    case 2:
        return text::GetTableNumberAndName(slot, r.SourceTable_ISN);
    case 3:
        return GetRelationshipCardinalityText(r.RelType, false);
    case 4:
        return text::GetTableNumberAndName(slot, r.ReferencesTable_ISN);
    case 5:
        return r.Comment;
    default:
        return {};
    }
}

QString numberOrSeq(const TMrgCommon &l, TMrgSide aSide, int aOwnId)
{
    return QString::number(aSide == msResult ? l.Seq : aOwnId);
}

QString dataSourceDetailText(TSection aSection, const TMrgCommon &l, int c, TMrgSide aSide)
{
    switch (aSection) {
    case sDataSourcesProperties:
        return pickText(c, { l.DSProperty->PropName_toShow, l.DSProperty->PropValue_toShow });
    case sDataSourcesColumns: {
        const TMrgDataSourcesColumn &k = *l.DSColumn;
        return pickText(c,
                        { numberOrSeq(l, aSide, k.ColumnID), QString(), k.Name, k.Model_Name_toShow,
                          k.Attribute, k.Picture, k.Comment });
    }
    case sDataSourcesIndexes: {
        const TMrgDataSourcesIndex &k = *l.DSIndex;
        return pickText(c,
                        { numberOrSeq(l, aSide, k.IndexID), QString(), k.Name, k.IndexType,
                          k.Primary, k.Comment });
    }
    case sDataSourcesForeignKeys: {
        const TMrgDataSourcesForeignKey &k = *l.DSForeignKey;
        return pickText(c,
                        { numberOrSeq(l, aSide, k.FIndexID), QString(), k.Name,
                          k.Referenced_Table_toShow, k.Referenced_Key_toShow,
                          k.CreateInDB.isNull() ? QString() : QString(k.CreateInDB), k.Comment });
    }
    default:
        return {};
    }
}

QString formItemText(const TMrgCommon &l, int c)
{
    const TMrgFormItem &f = *l.FormItem;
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
    return l.ConnectedConflict && l.ConnectedConflictDtls.ResolvedConflict
        && !l.ConnectedConflictDtls.AcceptedConflict;
}

const MrgLines *sideLinesOf(TSection aSection, TMrgSide aSide)
{
    merge::SectionArrays *set = merge::WorkingSet(aSection);
    if (!set)
        return nullptr;
    switch (aSide) {
    case msLeft:
        return &set->Left;
    case msRight:
        return &set->Right;
    case msBase:
        return &set->Base;
    case msResult:
        return &set->Result;
    default:
        return nullptr;
    }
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

int SlotOfSide(TMrgSide aSide)
{
    switch (aSide) {
    case msLeft:
        return kSourceBranchSlot;
    case msRight:
        return kTargetBranchSlot;
    default:
        return kAncestorSlot;
    }
}

int SlotOfTake(TMrgTakeLine aTake)
{
    return aTake == tlLeft ? kSourceBranchSlot
        : aTake == tlRight ? kTargetBranchSlot
                           : kAncestorSlot;
}

int SlotOfLine(TMrgSide aSide, const TMrgCommon &aLine)
{
    return aSide == msResult ? SlotOfTake(aLine.TakeLine) : SlotOfSide(aSide);
}

bool HasDetailPanes(TSection aSection)
{
    return !detailColumnsOf(aSection).empty();
}

SectionPaneLayout DetailPaneLayoutOf(TSection aSection)
{
    SectionPaneLayout layout;
    const std::vector<DetailColumn> columns = detailColumnsOf(aSection);
    for (const DetailColumn &c : columns) {
        platform::TreeColumn column;
        column.caption = foundation::TranslatePhrase(QString::fromUtf8(c.caption));
        column.width = c.width;
        column.minWidth = c.minWidth;
        layout.columns.push_back(column);
    }
    if (layout.columns.empty())
        return layout;
    // The properties and the controls have no line numbers: their first column is white.
    const bool numbered = aSection != sDataSourcesProperties && aSection != sFormItems;
    platform::TreeColumn &first = layout.columns.front();
    first.background = ToQColor(numbered ? LineNumberColumnColour : 0x00FFFFFF);
    if (numbered)
        first.alignment = Qt::AlignRight | Qt::AlignVCenter;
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
    // The child controls are only ever shown from bound arrays.
    return m_section == sFormItems ? nullptr : sideLinesOf(m_section, m_side);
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
        return m_section == sFormItems ? formItemText(*l, aColumn)
                                       : relationshipText(*l, aColumn, m_side);
    }
    return dataSourceDetailText(m_section, *l, aColumn, m_side);
}

QColor DetailLinesSource::boundRowColour(int aRow, const TMrgCommon &l) const
{
    std::optional<RgbColor> colour;
    if (l.LineBGColor != 0)
        colour = l.LineBGColor;
    if (m_side == msLeft || m_side == msRight) {
        if (l.vMode_toShow == QLatin1String("D") || l.vMode == QLatin1String("A")
            || l.vMode_toShow == QLatin1String("A") || l.vMode == QLatin1String("C"))
            colour = m_side == msLeft ? SourceSideColour : TargetSideColour;
        if (l.vMode_toShow == QLatin1String("CC"))
            colour = ConflictColour;
        if (l.BlankLine)
            colour = BlankLineColour;
    } else {
        colour.reset();
        if (l.ChangeSide == csBoth)
            colour = ConflictColour;
        else if (l.BlankLine)
            colour = BlankLineColour;
        if (m_side == msResult && !l.BlankLine) {
            if (l.ChangeSide == csLeft)
                colour = SourceSideColour;
            else if (l.ChangeSide == csRight)
                colour = TargetSideColour;
            if (l.TakeLine == tlBase)
                colour = 0x00FFFFFF;
        }
        if (l.ChangeSide == csBoth) {
            colour = l.TakeLine == tlLeft ? SourceSideColour
                : l.TakeLine == tlRight   ? TargetSideColour
                                          : ConflictColour;
        } else if (m_side == msResult) {
            // A Result line taking a side that did not change the row shows no change.
            const auto unchangedOn = [&](TMrgSide aSide) {
                const MrgLines &other = m_bound->side(aSide);
                return aRow < int(other.size()) && other[std::size_t(aRow)].vMode.isEmpty();
            };
            if (l.TakeLine == tlNone || l.TakeLine == tlBase
                || (l.TakeLine == tlLeft && unchangedOn(msLeft))
                || (l.TakeLine == tlRight && unchangedOn(msRight)))
                colour = 0x00FFFFFF;
        }
    }
    if (l.ConnectedConflict) {
        colour = ConflictColour;
        if (m_side == msResult && l.ConnectedConflictDtls.AcceptedConflict)
            colour = l.TakeLine == tlLeft ? SourceSideColour : TargetSideColour;
    }
    if (l.SubConnectedConflict && !l.ConnectedConflictDtls.AcceptedConflict)
        colour = LinkedConflictColour;
    if (!colour)
        return {};
    return ToQColor(*colour);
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
    if (aColumn == 0 && m_section != sDataSourcesProperties && m_section != sFormItems)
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
        || (l->BlankLine && l->SubConnectedConflict && l->ConnectedConflictDtls.ResolvedConflict
            && !l->ConnectedConflictDtls.AcceptedConflict);
}

} // namespace merge_views::ui
