/*
 * Gives the panes their cell texts and column tables. A look joins a section's columns with one
 * text function; the function receives the line and the cell's place, reads the record that
 * belongs to its section and returns the text of that column. Captions and texts meet by position
 * alone, so a column added or moved in a look needs the same change in its text function.
 * PaneLookOf hands out pointers into static tables built on first use, which stay valid while the
 * program runs. The slot functions at the end tell which side's names a line is read with.
 */
#include "merge_views/ui/section_pane_looks.h"

#include "foundation/property_value_options.h"
#include "foundation/translation.h"
#include "records/project_slots.h"
#include "text/object_names.h"
#include "text/property_decoders.h"
#include "text/value_texts.h"
#include "views/code_columns.h"

#include <array>
#include <map>
#include <utility>

namespace merge_views::ui {

using namespace records;

namespace {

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

// A column outside the list gives an empty text, so a caller that has dealt with column 0 can pass
// p.column - 1. The whole list is built on each call before one entry is picked, so the texts must
// be computable whatever the column is.
QString pick(int aColumn, std::initializer_list<QString> aTexts)
{
    if (aColumn < 0 || aColumn >= int(aTexts.size()))
        return {};
    return *(aTexts.begin() + aColumn);
}

// The "#" column: the Result's own number, else the item's.
int ownNumber(const TMrgCommon &l, const CellPlace &p, int aOwnId)
{
    return p.result() ? l.Seq : aOwnId;
}

// ---- task sections ------------------------------------------------------------------------------

QString logicText(const TMrgCommon &l, const CellPlace &p)
{
    // Only column 0 of the Result departs from the stored columns: it shows the line's Seq there.
    if (p.column == 0 && p.result())
        return num(l.Seq);
    return views::LogicColumnText(l.Logic()->Columns, p.column);
}

QString dataViewText(const TMrgCommon &l, const CellPlace &p)
{
    if (p.column == 0 && p.result())
        return num(l.Seq);
    return views::LogicColumnText(l.DataView()->Columns, p.column);
}

// Column 1 comes from the line's Display_Text, not from the expression record. A missing number or
// text goes through the blank helpers.
QString expressionText(const TMrgCommon &l, const CellPlace &p)
{
    if (p.column == 0)
        return zeroBlank(ownNumber(l, p, l.Expr()->ExprID));
    return p.column == 1 ? emptyBlank(l.Display_Text) : QString();
}

QString taskPropText(const TMrgCommon &l, const CellPlace &p)
{
    return pick(p.column, { l.TaskProp()->PropName_toShow, l.TaskProp()->PropValue_toShow });
}

// The number of the program being merged, or "Prg" for program 0.
QString programLabel(const TMrgCommon &l)
{
    return l.Program_ID == 0 ? QStringLiteral("Prg") : num(l.Program_ID);
}

QString taskText(const TMrgCommon &l, const CellPlace &p)
{
    // Below row 0 the first character of TaskMagicID gives way to the program label: with
    // Program_ID 12 an id of "0.3.1" becomes "12.3.1", and with Program_ID 0 it becomes "Prg.3.1".
    if (p.column == 0)
        return p.row == 0 ? programLabel(l) : programLabel(l) + l.Task()->TaskMagicID.mid(1);
    return p.column == 1 ? l.Task()->TaskName : QString();
}

QString eventText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgEvent &e = *l.Event();
    if (p.column == 0)
        return num(ownNumber(l, p, e.EventID));
    // Entry 0 is column 1, which has no caption and holds a space. The Trigger column takes the
    // line's Display_Text, while the other captioned columns come from the event record;
    // Parameters shows ArgsNo, a 0 included.
    return pick(p.column - 1,
                { QStringLiteral(" "), e.EventDescription, e.TriggerType_toShow, l.Display_Text,
                  num(e.ArgsNo),
                  text::DecodeEventProperty(QStringLiteral("FORCE_EXIT"), e.ForceExit),
                  e.PublicName, e.Expose, e.Comments });
}

QString ioDeviceText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgIODevice &d = *l.IODevice();
    if (p.column == 0)
        return num(ownNumber(l, p, d.IOFileID));
    return pick(
        p.column - 1,
        { d.IOFileName, d.Media, d.Printer, d.Access, d.Format, d.ExpVar, d.PDlg, num(d.Rows) });
}

QString tableText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgDBTable &t = *l.DBTable();
    if (p.column == 0)
        return num(ownNumber(l, p, t.SeqNo));
    // A table of a component shows no number of its own.
    const QString id = t.Table_Magic_Component_v10_ID <= 0 ? num(t.TableID) : QString();
    // The captions of these columns come from views::kDataSourceColumns, so a change of order
    // there has to be followed here.
    return pick(p.column - 1,
                { id, t.TableName, t.Access, t.Share, t.Open, t.Expr_details, t.XMLVar_AA, t.Cache,
                  num(t.IdentifyRowModifications) });
}

// The captions come from views::kSortColumns. The column is passed to pick unshifted, because the
// segment number is part of the list.
QString sortText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgSort &s = *l.Sort();
    // The segment's number in every pane, the Result too.
    return pick(p.column,
                { num(s.SegmentID), s.Variable_AA, s.VariableName, num(s.Size),
                  text::DecodeSortProperty(QStringLiteral("DIRECTION"), s.Direction) });
}

QString sqlText(const TMrgCommon &l, const CellPlace &p)
{
    return p.column == 0 ? l.Display_Text : QString();
}

// The Result numbers its range-variable lines after the fourteen property lines of the range.
constexpr int RangePropertyLines = 14;

QString rangeText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgRange &r = *l.Range();
    // Segment 0 marks a property line with a name and a value; any other segment is a range
    // variable.
    if (r.SegmentID == 0)
        return pick(p.column, { r.PropName_toShow, r.PropValue_toShow });
    // A Result line with Seq 17 shows 3, since 17 - 14 = 3; the other panes show the segment's own
    // number.
    if (p.column == 0)
        return num(p.result() ? l.Seq - RangePropertyLines : r.SegmentID);
    if (p.column != 1)
        return {};
    const QString five(5, QLatin1Char(' '));
    // A variable line packs its parts into one cell, parted by runs of spaces. The parts are
    // joined unconditionally, so an expression number of 0 shows as 0 and an empty part still
    // leaves its gap.
    return r.Variable_AA + five + r.Variable_Name + five
        + text::DecodeRangeMode(QStringLiteral("MODE"), r.Mode) + five + num(r.Range_Exp)
        + QString(4, QLatin1Char(' ')) + r.Range_Exp_details;
}

QString formText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgForm &f = *l.Form();
    if (p.column == 0)
        return num(ownNumber(l, p, f.FormIndex));
    // Column 1 carries the picture of a form with details.
    return pick(p.column - 1,
                { QString(), f.FormName, f.FormClass, f.FormArea, f.FormInterfaceType });
}

// ---- form, data-source, menu and component details ----------------------------------------------

QString formItemText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgFormItem &f = *l.FormItem();
    if (p.column == 0)
        return f.Control_Type_toShow;
    if (p.column == 2)
        return f.Control_Name;
    if (p.column != 1)
        return {};
    // A variable B with the name Amount shows as "[B]  Amount"; an item without a variable shows
    // its Display_Text.
    QString shown = !f.Variable_AA.isEmpty()
        ? QStringLiteral("[") + f.Variable_AA + QStringLiteral("]  ") + f.Name
        : f.Display_Text;
    // DataExprISN decides whether an expression is named, but the number shown is DataExprID: with
    // DataExprID 4 the text ends in " [Exp #4]", with Exp translated.
    if (f.DataExprISN > 0)
        shown += QStringLiteral(" [") + foundation::TranslatePhrase(QStringLiteral("Exp"))
            + QStringLiteral(" #") + num(f.DataExprID) + QStringLiteral("]");
    return shown;
}

QString formPropertyText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgFormProperty &f = *l.FormProperty();
    return pick(p.column, { f.PropName_toShow, f.PropValue_toShow });
}

QString formTagText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgFormTag &t = *l.FormTag();
    // The look has a ninth column without a caption, for which pick gives an empty text.
    return pick(p.column,
                { num(t.TagNo), t.Tag_Name_toShow, t.Tag_Name_Exp_toShow, t.VariableAA,
                  t.Tag_Expr_toShow, t.Field_Name, t.Tag_Picture, t.Tag_Picture_Expr_toShow });
}

QString dsPropertyText(const TMrgCommon &l, const CellPlace &p)
{
    return pick(p.column, { l.DSProperty()->PropName_toShow, l.DSProperty()->PropValue_toShow });
}

QString dsColumnText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgDataSourcesColumn &c = *l.DSColumn();
    // The empty second entry belongs to the zero-width column without a caption; leaving it out
    // would shift Name and the texts after it one column to the left.
    return pick(p.column,
                { num(ownNumber(l, p, c.ColumnID)), QString(), c.Name, c.Model_Name_toShow,
                  c.Attribute, c.Picture, c.Comment });
}

QString dsIndexText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgDataSourcesIndex &x = *l.DSIndex();
    return pick(
        p.column,
        { num(ownNumber(l, p, x.IndexID)), QString(), x.Name, x.IndexType, x.Primary, x.Comment });
}

QString dsForeignKeyText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgDataSourcesForeignKey &k = *l.DSForeignKey();
    // A null CreateInDB gives an empty text instead of being made into a string.
    return pick(p.column,
                { num(ownNumber(l, p, k.FIndexID)), QString(), k.Name, k.Referenced_Table_toShow,
                  k.Referenced_Key_toShow,
                  k.CreateInDB.isNull() ? QString() : QString(k.CreateInDB), k.Comment });
}

QString menuPropertyText(const TMrgCommon &l, const CellPlace &p)
{
    return pick(p.column,
                { l.MenuProperty()->PropName_toShow, l.MenuProperty()->PropValue_toShow });
}

QString compItemText(const TMrgCommon &l, const CellPlace &p)
{
    const TCompItemRec &c = *l.CompItem();
    // Properties and environment settings are both shown as a name with a value; other items show
    // their object name and public name.
    const bool setting = c.Item_Type == ciProperty || c.Item_Type == ciEnvSetting;
    switch (p.column) {
    case 0:
        // Asked before the item type, so a header shows its category even when its type is one of
        // the settings.
        if (c.Header)
            return c.Category_toShow;
        if (setting)
            return foundation::TranslateUIText(
                foundation::GetEnvironmentSettingDisplayName(c.ItemName_toShow));
        return c.ObjectNameInComponent;
    case 1:
        return setting ? c.ItemValue_toShow : c.PublicName;
    default:
        return QStringLiteral(" ");
    }
}

QString relationshipText(const TMrgCommon &l, const CellPlace &p)
{
    const TDataRepositoryRelationship &r = *l.Relationship();
    // Table names are read on the side the pane shows: a table added or renumbered on one
    // branch has its own name there.
    const int slot = SlotOfLine(p.side, l);
    switch (p.column) {
    case 0:
        return zeroBlank(ownNumber(l, p, r.ID));
    case 1:
        return emptyBlank(r.Name);
    case 2:
        return text::GetTableNumberAndName(model::SideInSlot(slot), r.SourceTable_ISN);
    // Not reversed: the text reads from the source table in the column before to the referenced
    // table in the column after.
    case 3:
        return GetRelationshipCardinalityText(r.RelType, false);
    case 4:
        return text::GetTableNumberAndName(model::SideInSlot(slot), r.ReferencesTable_ISN);
    case 5:
        return r.Comment;
    default:
        return {};
    }
}

// ---- argument lists -----------------------------------------------------------------------------

QString yesIf(bool aCondition)
{
    // A false condition gives a space, not a translated No.
    return aCondition ? foundation::TranslateUIText(QStringLiteral("Yes")) : QStringLiteral(" ");
}

QString argumentExpression(const TMrgArgument &a)
{
    // Numbers of 0 and below are not printed; the cell gets a space.
    return a.Expression_toShow > 0 ? num(a.Expression_toShow) : QStringLiteral(" ");
}

// Variable, expression and description: the first three columns of most argument lists.
QString argumentStart(const TMrgArgument &a, int aColumn)
{
    // Columns past the third give an empty text, so a list with more columns has to answer those
    // itself.
    return pick(aColumn - 1,
                { emptyBlank(a.Variable), argumentExpression(a), emptyBlank(a.Description) });
}

// Rest is a template argument so that each list gets a plain function of the shape a look stores.
// Column 0 is dealt with here for all argument lists, so a Rest function receives columns from 1
// up.
template<QString (*Rest)(const TMrgArgument &, int)>
QString argumentText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgArgument &a = *l.Argument();
    // A filler stands for an argument the side lacks: it has no number to show.
    if (p.column == 0)
        return l.BlankLine ? QStringLiteral(" ") : num(p.result() ? l.Seq : a.ID);
    return Rest(a, p.column);
}

QString callArgument(const TMrgArgument &a, int c)
{
    // Skip is yes only for the exact text Y; a lower-case y or an empty value shows a space.
    return c == 4 ? yesIf(a.Skip == QLatin1String("Y")) : argumentStart(a, c);
}
QString remoteArgument(const TMrgArgument &a, int c)
{
    return c == 4 ? a.Name : argumentStart(a, c);
}
QString userEventArgument(const TMrgArgument &a, int c)
{
    return pick(
        c - 1,
        { emptyBlank(a.Name), a.ModelName_toShow, a.Attribute_toShow, a.Picture, a.Comment });
}
QString comArgument(const TMrgArgument &a, int c)
{
    // argumentStart cannot serve here, since the name precedes the variable and there is no
    // description.
    return pick(c - 1, { emptyBlank(a.Name), a.Variable, argumentExpression(a) });
}
QString webServiceArgument(const TMrgArgument &a, int c)
{
    if (c <= 3)
        return argumentStart(a, c);
    // Column 4 restarts the count at entry 0, so column 8, Header, is entry 4.
    return pick(c - 4, { a.RemoteName, a.NameSpace, a.Xsdtype, a.Mode, yesIf(a.Header) });
}
QString udpArgument(const TMrgArgument &a, int c)
{
    return argumentStart(a, c);
}
QString dotNetArgument(const TMrgArgument &a, int c)
{
    if (c <= 3)
        return argumentStart(a, c);
    // Column 5, captioned .NET Variable, shows the argument's Name; column 6 turns the reference
    // flag into Yes or a space.
    return pick(c - 4, { a.DotNetType, a.Name, yesIf(a.DotNetReference) });
}

// ---- repositories -------------------------------------------------------------------------------

QString modelText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgModel &m = *l.Model();
    // Seq in the Result and the model's ID elsewhere, with 0 passed through the blank helper; the
    // other numbered repository lists below do the same.
    if (p.column == 0)
        return zeroBlank(ownNumber(l, p, m.ID));
    return pick(p.column - 1,
                { emptyBlank(m.Name), m.MClass, m.Attribute, m.Picture, m.Folder, m.Public_Name });
}

QString dataSourceText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgDataSources &d = *l.DS();
    if (p.column == 0)
        return zeroBlank(ownNumber(l, p, d.DataSourceID));
    // A header line fills the Name column and leaves the rest empty. The number was answered
    // above, so a header takes part in the numbering like any other line.
    if (d.HeaderLine)
        return p.column == 1 ? d.Display_Text : QString();
    return pick(p.column - 1, { emptyBlank(d.Desc), d.Name, d.DBName, d.Folder, d.Public_Name });
}

QString helpText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgHelp &h = *l.Help();
    if (p.column == 0)
        return zeroBlank(ownNumber(l, p, h.ID));
    return pick(p.column - 1, { emptyBlank(h.Name), h.HType, h.Text, h.Folder, h.Public_Name });
}

QString rightText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgRight &g = *l.Right();
    if (p.column == 0)
        return zeroBlank(ownNumber(l, p, g.Right_ID));
    return pick(p.column - 1,
                { emptyBlank(g.Name), g.Key, g.PublicRight, g.Folder, g.Public_Name, g.Comment });
}

QString menuText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgMenu &m = *l.Menu();
    // Menus have no number column, so the list starts at column 0. Menu Params shows the line's
    // Display_Text.
    return pick(p.column, { m.MType_desc, m.Desc, m.Name, m.Display_Text, m.AccessKeyName });
}

QString componentText(const TMrgCommon &l, const CellPlace &p)
{
    const TMrgCRR &k = *l.CRR();
    if (p.column == 0)
        return zeroBlank(ownNumber(l, p, k.ID));
    return pick(p.column - 1,
                { emptyBlank(k.Name), k.Description, k.ComponentType_toShow, k.Folder });
}

QString programText(const TMrgCommon &l, const CellPlace &p)
{
    if (p.column == 0)
        return zeroBlank(ownNumber(l, p, l.Prog()->ID));
    return pick(p.column - 1, { emptyBlank(l.Prog()->ProgramName), l.Prog()->Folder });
}

QString folderText(const TMrgCommon &l, const CellPlace &p)
{
    if (p.column == 0)
        return zeroBlank(ownNumber(l, p, l.Folder()->ID));
    return p.column == 1 ? emptyBlank(l.Folder()->Name) : QString();
}

QString projectPropertyText(const TMrgCommon &l, const CellPlace &p)
{
    return pick(p.column, { l.ProjProps()->PropName_toShow, l.ProjProps()->PropValue_toShow });
}

QString aliasText(const TMrgCommon &l, const CellPlace &p)
{
    if (p.column == 0)
        return zeroBlank(ownNumber(l, p, l.Alias()->ID));
    return pick(p.column - 1, { emptyBlank(l.Alias()->Name), emptyBlank(l.Alias()->DotNetType) });
}

// ---- the table ----------------------------------------------------------------------------------

using Columns = std::vector<PaneColumnLook>;

constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment RightAligned = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment LeftAligned = Qt::AlignLeft | Qt::AlignVCenter;

Columns numbered(Columns aColumns)
{
    // The number column goes in front, so the first column the caller wrote becomes column 1. The
    // text functions allow for that with p.column - 1 or with the number as the first entry of
    // their list.
    aColumns.insert(aColumns.begin(), { "#", 40 });
    return aColumns;
}

// The columns of a task section that the compare program shows alike.
template<std::size_t N> Columns codeColumns(const std::array<views::CodeColumn, N> &aColumns)
{
    Columns c;
    for (const views::CodeColumn &column : aColumns)
        c.push_back({ column.caption, column.width });
    return c;
}

// The logic and data-view columns, captioned by number for the hidden header.
Columns numberedColumns(const std::array<int, views::kLogicLineColumnCount> &aWidths)
{
    // Thirteen names for kLogicLineColumnCount columns: a larger count would still compile and
    // leave the added names null, so the two must grow together.
    static const char *const names[views::kLogicLineColumnCount]
        = { "#", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13" };
    Columns c;
    for (int i = 0; i < views::kLogicLineColumnCount; ++i)
        c.push_back({ names[i], aWidths[std::size_t(i)] });
    return c;
}

// The sections whose column 0 is white (no line numbers there).
bool whiteFirstColumn(TSection s)
{
    switch (s) {
    case sFormItems:
    case sFormProperties:
    case sFormTags:
    case sRange:
    case sSQL:
    case sTaskProps:
    case sTaskStructure:
    case sDataSourcesProperties:
    case sMenus:
    case sMenuProperties:
    case sCompItems:
    case sProjProps:
        return true;
    default:
        return false;
    }
}

// These sections have numbers in column 0. sArguments is not among them, so its number column is
// not right-aligned from here.
bool rightAlignedFirstColumn(TSection s)
{
    switch (s) {
    case sDataView:
    case sDBTables:
    case sEvents:
    case sExpressions:
    case sForms:
    case sIODevices:
    case sLogic:
    case sSort:
    case sModels:
    case sDataSources:
    case sDataSourcesColumns:
    case sDataSourcesIndexes:
    case sDataSourcesForeignKeys:
    case sHelps:
    case sRights:
    case sCRR:
    case sProgs:
    case sFolders:
    case sAliases:
    case sRelationships:
        return true;
    default:
        return false;
    }
}

// Builds a look from the columns and the text function and derives the first column's appearance
// from the section. aBlank is the text for filler lines, a space unless the caller passes an empty
// one; argumentLook replaces it with null.
PaneLook look(TSection aSection, Columns aColumns, CellText aText, const char *aBlank = " ")
{
    PaneLook l;
    l.section = aSection;
    l.columns = std::move(aColumns);
    l.text = aText;
    l.blankText = aBlank;
    l.whiteFirstColumn = whiteFirstColumn(aSection);
    l.rightAlignedFirstColumn = rightAlignedFirstColumn(aSection);
    // A separate list from whiteFirstColumn: sMenus and sRange have a white first column and still
    // get grey text in it.
    l.greyFirstColumnText = aSection != sSQL && aSection != sTaskProps && aSection != sCompItems
        && aSection != sProjProps && aSection != sTaskStructure;
    return l;
}

// Works on its own copy and returns it, so calls can be nested around look. The margin is
// overwritten too, with 4 unless another is passed.
PaneLook withTree(PaneLook aLook, int aIndent, bool aHeaderHidden = false, int aMainColumn = 0,
                  int aMargin = 4)
{
    aLook.indent = aIndent;
    aLook.headerHidden = aHeaderHidden;
    aLook.mainColumn = aMainColumn;
    aLook.margin = aMargin;
    return aLook;
}

// The lambda runs once, at the first call, and later calls return the same map. PaneLookOf gives
// out pointers into it, so it must stay static and unchanged.
const std::map<TSection, PaneLook> &sectionLooks()
{
    static const std::map<TSection, PaneLook> looks = [] {
        std::map<TSection, PaneLook> s;
        // emplace does not replace an entry: a second look put for the same section would be
        // dropped without notice.
        auto put = [&](PaneLook aLook) { s.emplace(aLook.section, std::move(aLook)); };
        // Logic and data view hide their header and use column 1 as main column with no margin;
        // the other trees keep column 0 and a margin of 4.
        put(withTree(look(sLogic, numberedColumns(views::kLogicColumnWidths), logicText), 9, true,
                     1, 0));
        put(withTree(look(sDataView, numberedColumns(views::kDataViewColumnWidths), dataViewText),
                     10, true, 1, 0));
        put(look(sDBTables, codeColumns(views::kDataSourceColumns), tableText, ""));
        put(look(sEvents,
                 numbered({ { "", 20 },
                            { "Description", 140 },
                            { "Trigger type", 100 },
                            { "Trigger", 100 },
                            { "Parameters", 75 },
                            { "Force Exit", 120 },
                            { "Public Name", 150 },
                            { "Expose", 80 },
                            { "Comments", 200 } }),
                 eventText));
        put(look(sExpressions, numbered({ { "Expression", 200 } }), expressionText));
        put(look(sForms,
                 numbered({ { "", 18 },
                            { "Name", 200 },
                            { "Class", 70 },
                            { "Area", 100 },
                            { "Interface Type", 200 } }),
                 formText));
        put(look(sFormItems,
                 { { "Control", 100 }, { "Text/Var", 150, 75 }, { "Control name", 100, 60 } },
                 formItemText, ""));
        put(look(sFormProperties,
                 { { "Property", 170 }, { "Value", 150, 70 }, { "Expression", 100 } },
                 formPropertyText, ""));
        // The number column is written out here, so the entries match the list in formTagText one
        // to one. Two columns share the caption Exp: the first belongs to the tag, the second to
        // the picture.
        put(look(sFormTags,
                 { { "#", 40 },
                   { "Tag Name", 100 },
                   { "Name Exp", 70, 0, RightAligned, true },
                   { "Var", 50 },
                   { "Exp", 50, 0, RightAligned, true },
                   { "Name", 100 },
                   { "Picture", 50 },
                   { "Exp", 50, 0, RightAligned, true },
                   { "", 100 } },
                 formTagText, ""));
        put(look(sIODevices,
                 numbered({ { "Name", 100 },
                            { "Media", 100 },
                            { "Printer", 100 },
                            { "Access", 100 },
                            { "Format", 100 },
                            { "Exp/Var", 100 },
                            { "PDlg", 100 },
                            { "Rows", 100 } }),
                 ioDeviceText));
        // No captions and a hidden header, since property lines and variable lines use the two
        // columns for different things.
        put(withTree(look(sRange, { { "", 150, 200 }, { "", 400, 150 } }, rangeText), 10, true));
        put(look(sSort, codeColumns(views::kSortColumns), sortText, ""));
        put(withTree(look(sSQL, { { "", 500 } }, sqlText), 10, true));
        // Column 0 holds the program label and task number that taskText builds, so it is not
        // added by numbered and has no # caption.
        put(withTree(look(sTasks, { { "", 150 }, { "Task", 200 } }, taskText, ""), 10));
        put(withTree(look(sTaskProps, { { "Property", 150 }, { "Value", 400 } }, taskPropText),
                     10));
        put(look(sModels,
                 numbered({ { "Name", 150 },
                            { "Class", 120 },
                            { "Attribute", 100 },
                            { "Picture", 100 },
                            { "Folder", 100 },
                            { "Public Name", 150 } }),
                 modelText));
        PaneLook dataSources = look(sDataSources,
                                    numbered({ { "Name", 150 },
                                               { "Data source name", 130 },
                                               { "Database", 100 },
                                               { "Folder", 100 },
                                               { "Public Name", 150 } }),
                                    dataSourceText);
        // Set directly, because withTree would also put its own indent and the other tree settings
        // into the look.
        dataSources.margin = 5;
        put(dataSources);
        put(look(sDataSourcesProperties, { { "Property", 170 }, { "Value", 400 } }, dsPropertyText,
                 ""));
        put(look(sDataSourcesColumns,
                 numbered({ { "", 0 },
                            { "Name", 120 },
                            { "Model", 100 },
                            { "Attribute", 100 },
                            { "Picture", 100 },
                            { "Comment", 100, 100 } }),
                 dsColumnText, ""));
        put(look(sDataSourcesIndexes,
                 numbered({ { "", 0 },
                            { "Name", 120 },
                            { "Type", 100 },
                            { "Primary", 100 },
                            { "Comment", 100 } }),
                 dsIndexText, ""));
        put(look(sDataSourcesForeignKeys,
                 numbered({ { "", 0 },
                            { "Name", 120 },
                            { "Reference Table", 150 },
                            { "Primary Key", 120 },
                            { "Create in DB", 80 },
                            { "Comments", 200 } }),
                 dsForeignKeyText, ""));
        put(look(sHelps,
                 numbered({ { "Name", 100 },
                            { "Type", 70 },
                            { "Text", 300 },
                            { "Folder", 70 },
                            { "Public Name", 70 } }),
                 helpText));
        put(look(sRights,
                 numbered({ { "Name", 100 },
                            { "Key", 100 },
                            { "Public", 50 },
                            { "Folder", 70 },
                            { "Public Name", 70 },
                            { "Comments", 300 } }),
                 rightText));
        put(withTree(look(sMenus,
                          { { "Entry Type", 150 },
                            { "Entry Text", 150 },
                            { "Entry Name", 100 },
                            { "Menu Params", 200 },
                            { "Acc Key", 80 } },
                          menuText),
                     10));
        put(withTree(
            look(sMenuProperties, { { "Property", 175 }, { "Value", 400 } }, menuPropertyText, ""),
            18));
        put(look(
            sCRR,
            numbered(
                { { "Name", 200 }, { "Description", 200 }, { "Type", 100 }, { "Folder", 70 } }),
            componentText));
        // The third column has a width of 1 and gets a space from the default branch of
        // compItemText.
        put(withTree(look(sCompItems, { { "Name", 300 }, { "Public name", 300 }, { "", 1 } },
                          compItemText, ""),
                     10));
        put(look(sProgs, numbered({ { "Name", 300 }, { "Folder", 300 } }), programText));
        put(look(sFolders, numbered({ { "Folder name", 300 } }), folderText));
        put(withTree(
            look(sProjProps, { { "Property", 250 }, { "Value", 300 } }, projectPropertyText), 10));
        put(look(sAliases, numbered({ { "Alias", 200 }, { ".NET Type", 300 } }), aliasText));
        put(look(sRelationships,
                 numbered({ { "Name", 180 },
                            { "Source Table", 180 },
                            { "Type", 50 },
                            { "Referenced Table", 200 },
                            { "Comment", 200 } }),
                 relationshipText));
        return s;
    }();
    return looks;
}

// Starts from look with sArguments, which is in neither first-column list, so the number column is
// neither white nor right-aligned but has grey text.
PaneLook argumentLook(Columns aColumns, CellText aText)
{
    PaneLook l = look(sArguments, std::move(aColumns), aText);
    // The argument lists show their filler lines' own (empty) fields.
    l.blankText = nullptr;
    return l;
}

const std::map<TArgumentType, PaneLook> &argumentLooks()
{
    static const std::map<TArgumentType, PaneLook> looks = [] {
        std::map<TArgumentType, PaneLook> a;
        // Unless a list says otherwise, column 1 is centred and column 2 right-aligned.
        const Columns call = { { "#", 35 },
                               { "Variable", 60, 0, Centred },
                               { "Expression", 70, 0, RightAligned },
                               { "Description", 150 },
                               { "Skip", 40 } };
        // Four argument kinds share these columns, Skip included; each entry gets its own copy of
        // the list.
        for (TArgumentType t : { atCallOp, atRaiseEventOp, atSubForm, atMenuArg })
            a.emplace(t, argumentLook(call, argumentText<callArgument>));
        // Column 4 is Name here where the call list has Skip, which is the one difference between
        // remoteArgument and callArgument.
        a.emplace(atCallRemote,
                  argumentLook({ { "#", 35 },
                                 { "Var", 40, 0, Centred },
                                 { "Exp", 40, 0, RightAligned },
                                 { "Description", 150 },
                                 { "Name", 150, 150 } },
                               argumentText<remoteArgument>));
        a.emplace(atUserEvent,
                  argumentLook({ { "#", 35 },
                                 { "Name", 170, 0, LeftAligned },
                                 { "Model", 75, 0, LeftAligned },
                                 { "Attribute", 75 },
                                 { "Picture", 100 },
                                 { "Comments", 200, 200 } },
                               argumentText<userEventArgument>));
        // Variable and expression stand in columns 2 and 3, so their alignments move along with
        // them.
        a.emplace(atInvokeCOM,
                  argumentLook({ { "#", 35 },
                                 { "Name", 150, 0, LeftAligned },
                                 { "Var", 40, 0, Centred, true },
                                 { "Exp", 40, 40, RightAligned, true } },
                               argumentText<comArgument>));
        const Columns webService = { { "#", 35 },
                                     { "Variable", 60, 0, Centred },
                                     { "Expression", 70, 0, RightAligned },
                                     { "Description", 100 },
                                     { "Remote Name", 100 },
                                     { "NameSpace", 100 },
                                     { "Xsd type", 80 },
                                     { "Mode", 50 },
                                     { "Header", 50 } };
        a.emplace(atInvokeWS, argumentLook(webService, argumentText<webServiceArgument>));
        a.emplace(atInvokeWSL, argumentLook(webService, argumentText<webServiceArgument>));
        a.emplace(atInvokeUDP,
                  argumentLook({ { "#", 35 },
                                 { "Variable", 60, 0, Centred },
                                 { "Expression", 70, 0, RightAligned },
                                 { "Description", 150 } },
                               argumentText<udpArgument>));
        a.emplace(atInvokeDotNet,
                  argumentLook({ { "#", 35 },
                                 { "Variable", 60, 0, Centred },
                                 { "Expression", 70, 0, RightAligned },
                                 { "Description", 150 },
                                 { ".NET Type", 100 },
                                 { ".NET Variable", 100 },
                                 { "Reference", 70, 70 } },
                               argumentText<dotNetArgument>));
        return a;
    }();
    return looks;
}

// A copy of the tables look with the caption of one column changed; the shared entry is const and
// serves version 14. The text function is the same, so both show equal cell texts.
const PaneLook *tablesLookBefore14()
{
    static const PaneLook tables = [] {
        PaneLook l = sectionLooks().at(sDBTables);
        l.columns[views::kDataSourceXmlVarColumn].caption = "XML Var";
        return l;
    }();
    return &tables;
}

} // namespace

// aArguments counts just for argument lists and aVersion14 just for the tables. The pointer
// belongs to the static tables: callers can keep it but must not delete it. A section or argument
// kind without an entry, sTaskStructure for one, gives null, which callers have to test.
const PaneLook *PaneLookOf(TSection aSection, TArgumentType aArguments, bool aVersion14)
{
    if (aSection == sArguments) {
        const auto found = argumentLooks().find(aArguments);
        return found == argumentLooks().end() ? nullptr : &found->second;
    }
    if (aSection == sDBTables && !aVersion14)
        return tablesLookBefore14();
    const auto found = sectionLooks().find(aSection);
    return found == sectionLooks().end() ? nullptr : &found->second;
}

// -1 is no column index, so callers have to test for it. The filler cases stand before the switch
// because sRange has another answer there.
int FirstColouredColumn(TSection aSection, TMrgSide aSide, bool aBlankLine)
{
    // A filler keeps its number column (and the range its label columns) unpainted.
    if (aBlankLine && aSection == sDataView)
        return 1;
    // The range look has two columns, so 3 lies behind the last one and none of a range filler's
    // columns is reached.
    if (aBlankLine && aSection == sRange)
        return 3;
    switch (aSection) {
    case sForms:
    case sSQL:
        return -1;
    case sTasks:
        // Just the two branches get a column in the task tree; the ancestor and the Result get -1.
        return aSide == records::msBase || aSide == records::msResult ? -1 : 1;
    case sTaskStructure:
    case sFormItems:
    case sFormProperties:
    case sFormTags:
    case sRange:
    case sTaskProps:
    case sDataSourcesProperties:
    case sMenus:
    case sMenuProperties:
    case sCompItems:
    case sProjProps:
        return 0;
    default:
        return 1;
    }
}

int SlotOfSide(TMrgSide aSide)
{
    // msResult falls to the default and gives the ancestor's slot, so a Result line has to go
    // through SlotOfLine, which looks at its take.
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
    // Any take other than left or right, an untaken line included, is read on the ancestor.
    return aTake == tlLeft ? kSourceBranchSlot
        : aTake == tlRight ? kTargetBranchSlot
                           : kAncestorSlot;
}

int SlotOfLine(TMrgSide aSide, const TMrgCommon &aLine)
{
    // A Result line with tlRight is read in the target branch's slot; a line in the source pane is
    // read in the source slot whatever its take.
    return aSide == msResult ? SlotOfTake(aLine.TakeLine) : SlotOfSide(aSide);
}

QString GetRelationshipCardinalityText(int aType, bool aReversed)
{
    // Types 1 and 4 mirror each other: type 1 reversed reads N:1, as type 4 does unreversed. Types
    // 2 and 3 read the same both ways, and an unknown type gives an empty text.
    switch (aType) {
    case 1:
        return aReversed ? QStringLiteral("N:1") : QStringLiteral("1:N");
    case 2:
        return QStringLiteral("1:1");
    case 3:
        return QStringLiteral("N:N");
    case 4:
        return aReversed ? QStringLiteral("1:N") : QStringLiteral("N:1");
    default:
        return {};
    }
}

} // namespace merge_views::ui
