#include "merge_views/ui/section_pane_source.h"

#include "foundation/translation.h"
#include "merge/merge_store.h"
#include "merge_views/ui/check_window_support.h"
#include "text/value_texts.h"

namespace merge_views::ui {

using namespace records;

namespace {

struct PaneColumn
{
    const char *caption;
    int width;
    int minWidth = 0;
};

// What differs between the sections' panes: columns and the further settings, the text of a
// cell and what a filler line shows.
struct PaneLook
{
    TSection section;
    std::vector<PaneColumn> columns;
    bool headerHidden = false;
    int mainColumn = 0;
    int indent = 0;
    int margin = 4;
    bool numberColumn = true; // column 0 is the right-aligned, grey line-number column
    const char *blankText = " ";
    // The cell text of a line that is no filler; aResult: the line is shown in the Result pane.
    QString (*text)(const TMrgCommon &aLine, int aColumn, bool aResult) = nullptr;
};

QString num(int aValue)
{
    return QString::number(aValue);
}
QString zeroBlank(int aValue)
{
    return text::BlankIfZero(num(aValue));
}
QString emptyBlank(const QString &aText)
{
    return text::BlankIfEmpty(aText);
}

QString logicColumn(const TLogicLineColumn &c, int aColumn)
{
    const QString *cols[]
        = { &c.Column1, &c.Column2, &c.Column3,  &c.Column4,  &c.Column5,  &c.Column6, &c.Column7,
            &c.Column8, &c.Column9, &c.Column10, &c.Column11, &c.Column12, &c.Column13 };
    return aColumn >= 0 && aColumn < 13 ? *cols[aColumn] : QString();
}

QString logicText(const TMrgCommon &l, int aColumn, bool aResult)
{
    if (aColumn == 0 && aResult)
        return num(l.Seq);
    return logicColumn(l.Logic->Columns, aColumn);
}

QString dataViewText(const TMrgCommon &l, int aColumn, bool aResult)
{
    if (aColumn == 0 && aResult)
        return num(l.Seq);
    return logicColumn(l.DataView->Columns, aColumn);
}

QString expressionText(const TMrgCommon &l, int aColumn, bool aResult)
{
    if (aColumn == 0)
        return zeroBlank(aResult ? l.Seq : l.Expr->ExprID);
    return aColumn == 1 ? emptyBlank(l.Display_Text) : QString();
}

QString taskPropText(const TMrgCommon &l, int aColumn, bool)
{
    return aColumn == 0 ? l.TaskProp->PropName_toShow
        : aColumn == 1  ? l.TaskProp->PropValue_toShow
                        : QString();
}

// The "#" column of a numbered repository: the Result's own number, else the item's.
QString numberCell(const TMrgCommon &l, bool aResult, int aOwnId)
{
    return zeroBlank(aResult ? l.Seq : aOwnId);
}

QString pick(int aColumn, std::initializer_list<QString> aTexts)
{
    if (aColumn < 0 || aColumn >= int(aTexts.size()))
        return {};
    return *(aTexts.begin() + aColumn);
}

QString modelText(const TMrgCommon &l, int c, bool r)
{
    const TMrgModel &m = *l.Model;
    if (c == 0)
        return numberCell(l, r, m.ID);
    return pick(c - 1,
                { emptyBlank(m.Name), m.MClass, m.Attribute, m.Picture, m.Folder, m.Public_Name });
}

QString dataSourceText(const TMrgCommon &l, int c, bool r)
{
    const TMrgDataSources &d = *l.DS;
    if (c == 0)
        return numberCell(l, r, d.DataSourceID);
    if (d.HeaderLine)
        return c == 1 ? d.Display_Text : QString();
    return pick(c - 1, { emptyBlank(d.Desc), d.Name, d.DBName, d.Folder, d.Public_Name });
}

QString helpText(const TMrgCommon &l, int c, bool r)
{
    const TMrgHelp &h = *l.Help;
    if (c == 0)
        return numberCell(l, r, h.ID);
    return pick(c - 1, { emptyBlank(h.Name), h.HType, h.Text, h.Folder, h.Public_Name });
}

QString rightText(const TMrgCommon &l, int c, bool r)
{
    const TMrgRight &g = *l.Right;
    if (c == 0)
        return numberCell(l, r, g.Right_ID);
    return pick(c - 1,
                { emptyBlank(g.Name), g.Key, g.PublicRight, g.Folder, g.Public_Name, g.Comment });
}

QString menuText(const TMrgCommon &l, int c, bool)
{
    const TMrgMenu &m = *l.Menu;
    return pick(c, { m.MType_desc, m.Desc, m.Name, m.Display_Text, m.AccessKeyName });
}

QString componentText(const TMrgCommon &l, int c, bool r)
{
    const TMrgCRR &k = *l.CRR;
    if (c == 0)
        return numberCell(l, r, k.ID);
    return pick(c - 1, { emptyBlank(k.Name), k.Description, k.ComponentType_toShow, k.Folder });
}

QString programText(const TMrgCommon &l, int c, bool r)
{
    if (c == 0)
        return numberCell(l, r, l.Prog->ID);
    return pick(c - 1, { emptyBlank(l.Prog->ProgramName), l.Prog->Folder });
}

QString folderText(const TMrgCommon &l, int c, bool r)
{
    if (c == 0)
        return numberCell(l, r, l.Folder->ID);
    return c == 1 ? emptyBlank(l.Folder->Name) : QString();
}

QString projectPropertyText(const TMrgCommon &l, int c, bool)
{
    return pick(c, { l.ProjProps->PropName_toShow, l.ProjProps->PropValue_toShow });
}

QString aliasText(const TMrgCommon &l, int c, bool r)
{
    if (c == 0)
        return numberCell(l, r, l.Alias->ID);
    return pick(c - 1, { emptyBlank(l.Alias->Name), emptyBlank(l.Alias->DotNetType) });
}

std::vector<PaneColumn> numbered(std::vector<PaneColumn> aColumns)
{
    aColumns.insert(aColumns.begin(), { "#", 40 });
    return aColumns;
}

const std::vector<PaneLook> &paneLooks()
{
    static const std::vector<PaneLook> looks = [] {
        const std::vector<PaneColumn> logicColumns
            = { { "#", 40 },  { "2", 30 },  { "3", 120 }, { "4", 70 }, { "5", 200 },
                { "6", 90 },  { "7", 150 }, { "8", 180 }, { "9", 80 }, { "10", 80 },
                { "11", 80 }, { "12", 80 }, { "13", 80 } };
        const std::vector<PaneColumn> dataViewColumns
            = { { "#", 40 },  { "2", 60 },  { "3", 80 },  { "4", 50 }, { "5", 120 },
                { "6", 88 },  { "7", 80 },  { "8", 180 }, { "9", 80 }, { "10", 80 },
                { "11", 80 }, { "12", 80 }, { "13", 80 } };
        std::vector<PaneLook> s;
        s.push_back({ sLogic, logicColumns, true, 1, 9, 0, true, " ", logicText });
        s.push_back({ sDataView, dataViewColumns, true, 1, 10, 0, true, " ", dataViewText });
        s.push_back({ sExpressions, numbered({ { "Expression", 200 } }), false, 0, 0, 4, true, " ",
                      expressionText });
        s.push_back({ sTaskProps,
                      { { "Property", 150 }, { "Value", 400 } },
                      false,
                      0,
                      10,
                      4,
                      false,
                      " ",
                      taskPropText });
        s.push_back({ sModels,
                      numbered({ { "Name", 150 },
                                 { "Class", 120 },
                                 { "Attribute", 100 },
                                 { "Picture", 100 },
                                 { "Folder", 100 },
                                 { "Public Name", 150 } }),
                      false, 0, 0, 4, true, " ", modelText });
        s.push_back({ sDataSources,
                      numbered({ { "Name", 150 },
                                 { "Data source name", 130 },
                                 { "Database", 100 },
                                 { "Folder", 100 },
                                 { "Public Name", 150 } }),
                      false, 0, 0, 5, true, " ", dataSourceText });
        s.push_back({ sHelps,
                      numbered({ { "Name", 100 },
                                 { "Type", 70 },
                                 { "Text", 300 },
                                 { "Folder", 70 },
                                 { "Public Name", 70 } }),
                      false, 0, 0, 4, true, " ", helpText });
        s.push_back({ sRights,
                      numbered({ { "Name", 100 },
                                 { "Key", 100 },
                                 { "Public", 50 },
                                 { "Folder", 70 },
                                 { "Public Name", 70 },
                                 { "Comments", 300 } }),
                      false, 0, 0, 4, true, " ", rightText });
        s.push_back({ sMenus,
                      { { "Entry Type", 150 },
                        { "Entry Text", 150 },
                        { "Entry Name", 100 },
                        { "Menu Params", 200 },
                        { "Acc Key", 80 } },
                      false,
                      0,
                      10,
                      4,
                      false,
                      " ",
                      menuText });
        s.push_back(
            { sCRR,
              numbered(
                  { { "Name", 200 }, { "Description", 200 }, { "Type", 100 }, { "Folder", 70 } }),
              false, 0, 0, 4, true, " ", componentText });
        s.push_back({ sProgs, numbered({ { "Name", 300 }, { "Folder", 300 } }), false, 0, 0, 4,
                      true, " ", programText });
        s.push_back({ sFolders, numbered({ { "Folder name", 300 } }), false, 0, 0, 4, true, " ",
                      folderText });
        s.push_back({ sProjProps,
                      { { "Property", 250 }, { "Value", 300 } },
                      false,
                      0,
                      10,
                      4,
                      false,
                      " ",
                      projectPropertyText });
        s.push_back({ sAliases, numbered({ { "Alias", 200 }, { ".NET Type", 300 } }), false, 0, 0,
                      4, true, " ", aliasText });
        return s;
    }();
    return looks;
}

const PaneLook *paneLookOf(TSection aSection)
{
    for (const PaneLook &s : paneLooks())
        if (s.section == aSection)
            return &s;
    return nullptr;
}

bool isRepository(TSection aSection)
{
    return aSection >= sModels && aSection <= sAliases;
}

// A line of a connected conflict that was resolved for the other side: the Result shows it as
// a filler.
bool rejectedConnected(const TMrgCommon &l)
{
    return l.ConnectedConflict && l.ConnectedConflictDtls.ResolvedConflict
        && !l.ConnectedConflictDtls.AcceptedConflict;
}

QColor operationColour(const TMrgDataView &aOp)
{
    switch (aOp.OpType) {
    case otRemark:
        return ToQColor(0x00008000);
    case otVerify:
        return ToQColor(0x000000FF);
    case otCallTask:
    case otInvoke:
        return ToQColor(0x00FF0000);
    case otRaiseEvent:
        return ToQColor(0x00000080);
    case otReference:
        return ToQColor(0x00808080);
    case otSelect:
        if (aOp.Select_Mode == QLatin1Char('V'))
            return ToQColor(aOp.isVirtualAParameter ? 0x00808000 : 0x00FF5D5A);
        return Qt::black;
    default:
        return {};
    }
}

} // namespace

SectionPaneLayout PaneLayoutOf(TSection aSection)
{
    SectionPaneLayout layout;
    const PaneLook *look = paneLookOf(aSection);
    if (!look)
        return layout;
    layout.headerHidden = look->headerHidden;
    layout.mainColumn = look->mainColumn;
    layout.indent = look->indent;
    layout.margin = look->margin;
    for (const PaneColumn &c : look->columns) {
        platform::TreeColumn column;
        column.caption = foundation::TranslatePhrase(QString::fromUtf8(c.caption));
        column.width = c.width;
        column.minWidth = c.minWidth;
        layout.columns.push_back(column);
    }
    platform::TreeColumn &first = layout.columns.front();
    first.background = ToQColor(look->numberColumn ? LineNumberColumnColour : 0x00FFFFFF);
    if (look->numberColumn && aSection != sTaskProps)
        first.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The last column takes what is left of the pane, never less than 200 pixels.
    platform::TreeColumn &last = layout.columns.back();
    last.minWidth = std::max(last.minWidth, 200);
    return layout;
}

bool HasSectionPanes(TSection aSection)
{
    return paneLookOf(aSection) != nullptr;
}

SectionLinesSource::SectionLinesSource(TSection aSection, TMrgSide aSide)
    : m_section(aSection)
    , m_side(aSide)
{ }

const MrgLines *SectionLinesSource::sideLines(TMrgSide aSide) const
{
    merge::SectionArrays *set = merge::WorkingSet(m_section);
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

const MrgLines *SectionLinesSource::lines() const
{
    return sideLines(m_side);
}

const TMrgCommon *SectionLinesSource::line(int aRow) const
{
    const MrgLines *l = lines();
    if (!l || aRow < 0 || aRow >= int(l->size()))
        return nullptr;
    return &(*l)[std::size_t(aRow)];
}

int SectionLinesSource::rowCount() const
{
    const MrgLines *l = lines();
    return l && paneLookOf(m_section) ? int(l->size()) : 0;
}

int SectionLinesSource::level(int aRow) const
{
    const TMrgCommon *l = line(aRow);
    return l ? l->Level : 0;
}

QString SectionLinesSource::text(int aRow, int aColumn) const
{
    const TMrgCommon *l = line(aRow);
    const PaneLook *look = paneLookOf(m_section);
    if (!l || !look)
        return {};
    const bool result = m_side == msResult;
    const bool shownBlank = l->BlankLine
        || (result && rejectedConnected(*l) && (isRepository(m_section) || m_section == sLogic));
    if (shownBlank) {
        if (m_section == sDataSources && l->DS->HeaderLine && aColumn == 1)
            return l->DS->Display_Text;
        return QString::fromLatin1(look->blankText);
    }
    return look->text(*l, aColumn, result);
}

int SectionLinesSource::firstPaintedColumn(const TMrgCommon &aLine) const
{
    const bool fromZero = m_section == sTaskProps || m_section == sMenus || m_section == sProjProps;
    int first = fromZero ? 0 : 1;
    if (aLine.BlankLine && m_section == sDataView)
        first = 1;
    return first;
}

QColor SectionLinesSource::rowColour(int aRow, const TMrgCommon &l) const
{
    std::optional<RgbColor> colour;
    if (l.LineBGColor != 0)
        colour = l.LineBGColor;
    if (m_side == msLeft || m_side == msRight) {
        const RgbColor side = m_side == msLeft ? SourceSideColour : TargetSideColour;
        if (l.vMode_toShow == QLatin1String("D") || l.vMode == QLatin1String("A")
            || l.vMode_toShow == QLatin1String("A") || l.vMode == QLatin1String("C"))
            colour = side;
        if (l.vMode_toShow == QLatin1String("CC"))
            colour = ConflictColour;
        if (l.BlankLine)
            colour = BlankLineColour;
    } else {
        if (m_section != sDataView)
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
            if (l.ChangeSide == csLeft || l.ChangeSide == csRight) {
                if (l.TakeLine == tlLeft)
                    colour = SourceSideColour;
                else if (l.TakeLine == tlRight)
                    colour = TargetSideColour;
            }
        }
        if (l.ChangeSide == csBoth) {
            colour = l.TakeLine == tlLeft ? SourceSideColour
                : l.TakeLine == tlRight   ? TargetSideColour
                                          : ConflictColour;
        } else if (m_side == msResult) {
            // A Result line that takes a side which did not change there shows no change.
            const auto unchangedOn = [&](TMrgSide aSide) {
                const MrgLines *other = sideLines(aSide);
                return other && aRow < int(other->size())
                    && (*other)[std::size_t(aRow)].vMode.isEmpty();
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
    if (!colour || l.BlankLine)
        return {};
    return ToQColor(*colour);
}

QColor SectionLinesSource::background(int aRow, int aColumn) const
{
    const TMrgCommon *l = line(aRow);
    if (!l || aColumn < firstPaintedColumn(*l))
        return {};
    return rowColour(aRow, *l);
}

bool SectionLinesSource::blank(int aRow) const
{
    const TMrgCommon *l = line(aRow);
    if (!l)
        return false;
    if (l->BlankLine && l->ChangeSide != csBoth && !l->ConnectedConflict
        && !l->SubConnectedConflict)
        return true;
    if (m_side == msResult && (m_section == sModels || m_section == sLogic)
        && rejectedConnected(*l))
        return true;
    return l->BlankLine && l->SubConnectedConflict && l->ConnectedConflictDtls.ResolvedConflict
        && !l->ConnectedConflictDtls.AcceptedConflict;
}

QColor SectionLinesSource::textColor(int aRow, int aColumn) const
{
    const TMrgCommon *l = line(aRow);
    if (!l)
        return {};
    const bool greyNumbers = m_section != sSQL && m_section != sTaskProps && m_section != sCompItems
        && m_section != sProjProps;
    QColor colour;
    if (aColumn == 0 && greyNumbers)
        colour = ToQColor(LineNumberTextColour);
    if (m_section == sLogic && !l->BlankLine) {
        const TMrgDataView &op = *l->Logic;
        if (op.OpType != otNone && aColumn >= 2) {
            if (QColor c = operationColour(op); c.isValid())
                colour = c;
        } else if (op.OpType == otNone && op.Break_Level == QLatin1String("K")) {
            colour = ToQColor(0x00008000);
        }
        if (op.DisabledOperation)
            colour = ToQColor(0x00808080);
    } else if (m_section == sDataView && !l->BlankLine && aColumn >= 1) {
        const TMrgDataView &op = *l->DataView;
        if (op.OpType == otLink || op.OpType == otEndLink || op.OpType == otDeclare)
            colour = Qt::black;
        else if (QColor c = operationColour(op); c.isValid() && op.OpType != otReference)
            colour = c;
        if (aColumn == 1 && op.OpType == otSelect)
            colour = ToQColor(0x00808080);
    } else if (m_section == sDataSources && l->DS->IsInnerDataSource) {
        colour = ToQColor(0x00808080);
    }
    return colour;
}

bool SectionLinesSource::bold(int aRow, int aColumn) const
{
    const TMrgCommon *l = line(aRow);
    if (!l || l->BlankLine)
        return false;
    switch (m_section) {
    case sLogic:
        // A logic-unit header (no operation) stands out from its operations.
        return aColumn != 0 && l->Logic->Operation_ID == 0;
    case sDataView: {
        const TMrgDataView &op = *l->DataView;
        return (aColumn != 0 && op.Operation_ID == 0)
            || (aColumn >= 1
                && (op.OpType == otLink || op.OpType == otEndLink || op.OpType == otDeclare));
    }
    case sDataSources:
        return l->DS->HeaderLine;
    case sProjProps:
        return l->ProjProps->IsHeaderLine;
    default:
        return false;
    }
}

} // namespace merge_views::ui
