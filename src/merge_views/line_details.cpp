/*
 * Describes one merge line as rows of property texts for the left, right, ancestor and Result
 * sides, and marks the branch rows that differ from the ancestor's. TaskLineDetails finds the item
 * behind the line on each side, has BuildDetailLineProps describe it in that side's own slot, and
 * passes the lists to AlignTaskLineDetails. A row carries two texts: ToShow is displayed, while
 * ToCompare alone decides the colour. The merge lines hold indexes into the slots' records, so the
 * working set and the loaded projects must belong together.
 */
#include "merge_views/line_details.h"

#include "compare/variable_comparison.h"
#include "foundation/app_control.h"
#include "foundation/interned_names.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "merge/merge_store.h"
#include "model/model_reader.h"
#include "model/project_store.h"
#include "records/project_slots.h"
#include "text/line_property_texts.h"
#include "text/logic_line_texts.h"
#include "text/model_types.h"
#include "text/property_captions.h"
#include "text/property_texts.h"
#include "text/property_value_texts.h"
#include "text/side_addressing.h"

#include <algorithm>
#include <type_traits>

namespace merge_views {

using namespace records;

namespace {

// Gives null for a negative index or one past the end, so an index that was not found can be
// passed in unchecked; callers test the pointer instead.
template<typename T> const T *lineItemAt(const std::vector<T> &aRows, int aIndex)
{
    return aIndex >= 0 && aIndex < int(aRows.size()) ? &aRows[std::size_t(aIndex)] : nullptr;
}

const TMrgCommon *lineAt(const MrgLines &aLines, int aIndex)
{
    return aIndex >= 0 && aIndex < int(aLines.size()) ? &aLines[std::size_t(aIndex)] : nullptr;
}

QString phraseOf(const char *aText)
{
    return foundation::TranslatePhrase(QString::fromLatin1(aText));
}

QStringList namesOf(std::initializer_list<const char *> aNames)
{
    QStringList names;
    for (const char *n : aNames)
        names << QString::fromLatin1(n);
    return names;
}

bool isHeaderSection(TSection aSection)
{
    return aSection == sDataView || aSection == sLogic;
}

// An aType of 0 accepts a header of any type.
bool levelAndTypeAre(const TBreak_Level &aHeader, char aLevel, char aType)
{
    return aHeader.Level == QLatin1Char(aLevel)
        && (aType == 0 || aHeader.Typ == QLatin1Char(aType));
}

// The names are both the keys handed to the describer and the names by which rows are paired with
// the ancestor's. If a task uses direct SQL on one side only, its "Direct SQL" row finds no
// "Index" row to match and is compared with an empty text.
QStringList headerNames(int aSlot, const TBreak_Level &aHeader)
{
    if (levelAndTypeAre(aHeader, 'R', 'M')) {
        QStringList names { QStringLiteral("Main Source") };
        names << (text::IsSQLTask(model::SideInSlot(aSlot), aHeader.Program_ID, aHeader.Task_ID)
                      ? QStringLiteral("Direct SQL")
                      : QStringLiteral("Index"));
        names << QStringLiteral("Comment");
        return names;
    }
    if (levelAndTypeAre(aHeader, 'K', 0))
        return namesOf({ "Text", "Comment" });
    return namesOf({ "Level", "Type", "Index", "Details", "Scope", "Propagate", "Cnd", "Comment" });
}

// The Media code decides which names follow the eight common ones: "P" adds three and so gives
// eleven rows, "D" adds one and gives nine. A code that is not listed gives no names, and so no
// rows.
QStringList ioDeviceNames(const TIOFile &aDevice)
{
    const QString media = aDevice.Media;
    const auto is = [&](std::initializer_list<const char *> aCodes) {
        for (const char *c : aCodes)
            if (media == QLatin1String(c))
                return true;
        return false;
    };
    const QStringList common
        = namesOf({ "Name", "Media", "Printer", "Access", "Format", "Exp/Var", "PDlg", "Rows" });
    if (is({ "G" }))
        return common
            + namesOf({ "Paper size", "Page header form", "Page footer form", "Copies",
                        "Orientation", "PDF", "Preview", "I/O name to use" });
    if (is({ "S", "F", "I", "N", "T", "R" }))
        return common + namesOf({ "I/O name to use", "Character Set to use" });
    if (is({ "P" }))
        return common + namesOf({ "Page header form", "Page footer form", "I/O name to use" });
    if (is({ "D" }))
        return common + namesOf({ "I/O name to use" });
    if (is({ "V" }))
        return common + namesOf({ "Character Set to use" });
    return {};
}

// The order of the names is the order of the rows on screen, and the describer of the kind
// receives each name exactly as spelled here. A kind without a case, such as otExit or otBrowse,
// gets no named rows, and operationRows then adds just its generic properties.
QStringList operationNames(TOperationType aKind)
{
    switch (aKind) {
    case otSelect:
        return namesOf({ "Type", "Model", "Attribute", "Range", "Locate", "Init", "Display Name" });
    case otRemark:
        return namesOf({ "Type" });
    case otUpdate:
        return namesOf({ "Type", "With", "Incremental", "Force update", "Cnd" });
    case otVerify:
        return namesOf({ "Mode", "Type", "Expression", "Display", "Buttons", "Title", "Title Exp",
                         "Default Button", "Default Button Exp", "Image", "Append to error log",
                         "Return Value", "Cnd" });
    case otCallTask:
        return namesOf({ "Mode", "Arguments", "Result", "Form", "Destination", "RemoteFile", "Lock",
                         "Returned Context Id", "Wait", "Return code", "Reason code", "Message ID",
                         "Route name", "Priority", "Cnd" });
    case otInvoke:
        return namesOf({ "Type", "Method", "Arguments", "Expression", "Service", "Wait",
                         "ReturnCode", "ReturnValue", "Result", "Headers", "Fault", "Cnd",
                         "Snippet" });
    case otEvaluate:
        return namesOf({ "Type", "Expression", "Result", "Cnd" });
    case otBlock:
        return namesOf({ "Type", "Cnd" });
    case otEndBlock:
        return namesOf({ "End Block" });
    case otLink:
        return namesOf({ "Type", "Table", "Index", "Direction", "Data source name",
                         "Success indication", "Evaluate Link", "Cnd" });
    case otOutputForm:
        return namesOf({ "Type", "Form", "IO", "Page", "Cnd" });
    case otInputForm:
        return namesOf({ "Type", "Form", "IO", "Delimiter", "Chr", "Cnd" });
    case otRaiseEvent:
        return namesOf({ "Type", "Arguments", "Wait", "Destination context name", "Cnd" });
    case otDeclare:
        return namesOf({ "Type", "Access", "Share", "Open", "Name", "XML Var", "Cache",
                         "Identify modified row" });
    default:
        return {};
    }
}

// A row per name, its texts from the describer of the item's kind.
template<typename Item>
DetailLineProps describedRows(int aSlot, const QStringList &aNames, const Item &aItem,
                              text::DetailPropertyTexts (*aDescribe)(model::SideRef,
                                                                     const QString &, const Item &))
{
    DetailLineProps rows;
    rows.reserve(std::size_t(aNames.size()));
    for (const QString &name : aNames) {
        const text::DetailPropertyTexts texts = aDescribe(model::SideInSlot(aSlot), name, aItem);
        TDetailLineProp row;
        // No PropertyNameID is set here, so these rows are paired by name and do not keep a
        // generic property from being appended later.
        row.PropName = name;
        row.ToShow = texts.ToShow;
        row.ToCompare = texts.ToCompare;
        rows.push_back(row);
    }
    return rows;
}

bool hasDetailPropID(const DetailLineProps &aProps, int aID)
{
    return std::any_of(aProps.begin(), aProps.end(),
                       [&](const TDetailLineProp &p) { return p.PropertyNameID == aID; });
}

// The operation's generic properties that no row describes yet. The shown value is made apart
// from the loaded property, which keeps what was read.
template<typename Operation>
void appendGenericProperties(int aSlot, const Operation &aOperation, DetailLineProps &aRows,
                             bool aWebServiceLiteDocument)
{
    // Captions and values are translated only in the Japanese version.
    const bool translate = foundation::AppCtrl().Japanese_version;
    for (const TOperProp &p : aOperation.Properties) {
        // New rows go into the same list that is searched, so this also drops a second property
        // with the same ID within the operation; the first one stays.
        if (hasDetailPropID(aRows, p.PropertyNameID))
            continue;
        TDetailLineProp row;
        row.PropertyNameID = p.PropertyNameID;
        row.PropName = foundation::GetDisplayItemPropertyName(p.PropertyNameID);
        QString displayed = row.PropName;
        // Only the displayed name changes. PropName keeps the stored name, so pairing between the
        // sides is not affected by the replacement.
        if (aWebServiceLiteDocument) {
            if (displayed == QLatin1String("OperationName_LT"))
                displayed = QStringLiteral("Input XSD");
            else if (displayed == QLatin1String("Namespace_LT"))
                displayed = QStringLiteral("Output XSD");
        }
        // Shown by the value a person reads ("Expanded" holds an expression's FlowISN and shows
        // its number), compared by the stored value.
        const QString shown = text::OperPropValueToShow(
            model::SideInSlot(aSlot), aOperation.Program_ID, aOperation.Task_ID, p);
        row.ToShow = text::GetPropertyDisplayName(displayed, translate) + QStringLiteral(": ")
            + text::GetPropertyValueDisplayText(displayed, shown, translate);
        row.ToCompare = p.PropertyValue;
        aRows.push_back(row);
    }
}

// The properties of a virtual variable a Select declares, but its whole-value and style ones.
void appendVariableProperties(int aSlot, const TOperation_Select &aSelect, DetailLineProps &aRows)
{
    // The list is asked for by the variable's ISN in the Select's own program and task; an empty
    // list adds no rows.
    std::vector<TCompareProperty> properties;
    compare::BuildVariablePropertyList(model::SideInSlot(aSlot), aSelect.Program_ID,
                                       aSelect.Task_ID, aSelect.Field_ISN, false, properties);
    if (properties.empty())
        return;
    const model::TComp_Data *side = model::sideData(aSlot);
    const int row = text::FindVirtualFieldIndexByISN(model::SideInSlot(aSlot), aSelect.Program_ID,
                                                     aSelect.Task_ID, aSelect.Field_ISN);
    // A variable that is not found leaves the attribute and picture empty, and the properties are
    // still listed, formatted as vkOther.
    const TVirtual_Field *variable = side ? lineItemAt(side->Virtuals, row) : nullptr;
    QString attribute;
    QString picture;
    if (variable) {
        attribute = text::GetVirtualFieldAttributeName(
            model::SideInSlot(aSlot), variable->Program_ID, variable->Task_ID, variable->Field_ID);
        // The picture is settled in three steps: the variable's own, then that of its model if it
        // has one, then the default for its attribute. The order matters, as a later step may only
        // fill a picture that is still empty.
        picture = variable->Picture;
        if (picture.isEmpty() && variable->Model != 0)
            picture
                = text::GetModelTypeAndPicture(model::SideInSlot(aSlot), variable->Model).picture;
        if (picture.isEmpty())
            picture = model::GetDefaultPictureByAttribute(attribute);
    }
    // Dates and times get their own kind because FormatPropertyLine is given the raw value and
    // needs to know how to read it.
    const text::TValueKind kind = attribute == QLatin1String("FIELD_DATE") ? text::vkDate
        : attribute == QLatin1String("FIELD_TIME")                         ? text::vkTime
                                                                           : text::vkOther;
    for (const TCompareProperty &p : properties) {
        if (p.PropName == QLatin1String("Whole") || p.PropName == QLatin1String("_Whole")
            || p.PropName == QLatin1String("FieldStyle")
            || p.PropName == QLatin1String("_FieldStyle"))
            continue;
        const text::TPropertyLineTexts texts = FormatPropertyLine(
            model::SideInSlot(aSlot), p.PropName, p.PropValue, picture, kind,
            text::TReferenceContext {}, 0, aSelect.Program_ID, aSelect.Task_ID);
        TDetailLineProp line;
        // Setting the ID here lets appendGenericProperties, which runs afterwards for a Select,
        // skip a property already listed from the variable.
        line.PropertyNameID = p.PropertyNameID;
        line.PropName = p.PropName;
        line.ToShow
            = foundation::TranslatePhrase(texts.Caption) + QStringLiteral(": ") + texts.Value;
        // Compared by the stored value, so a different caption or formatting of the same value is
        // not a change.
        line.ToCompare = p.PropValue;
        aRows.push_back(line);
    }
}

// Joins the references of the five lists, in this fixed order, into one text that is used for
// comparison only. References 3 and 7 in the first list and 9 in the third give "3,7,9,"; without
// references the text is empty.
QString recompileReferences(const TOperation_Select &aSelect)
{
    QString text;
    for (const std::vector<TRecompileReference> *list :
         { &aSelect.INT_RCMP_INFO, &aSelect.INT_DSP_INFO, &aSelect.INT_DIT_INFO,
           &aSelect.INT_OLESUBFORM_INFO, &aSelect.INT_TABBING_ORDER_INFO }) {
        for (const TRecompileReference &r : *list)
            text += QString::number(r.Reference) + QLatin1Char(',');
    }
    return text;
}

// Looks up the property ID from the name, so that the row is paired by ID and a generic property
// with the same ID is not listed again.
TDetailLineProp namedRow(const char *aName, const QString &aShow, const QString &aCompare)
{
    TDetailLineProp row;
    row.PropertyNameID = foundation::GetDisplayItemPropertyID(QString::fromLatin1(aName));
    row.PropName = QString::fromLatin1(aName);
    row.ToShow = aShow;
    row.ToCompare = aCompare;
    return row;
}

// A Select's own rows: the variable, its model, its attribute, range, locate and initial value.
DetailLineProps selectRows(int aSlot, int aIndex, const TOperation_Select &aSelect)
{
    DetailLineProps rows;
    // aIndex is the Select's position in Operations_Select, the same one from which the caller
    // took aSelect; the two must stay in step, as the rows below mix values from both.
    const text::RangeLocateLine line
        = text::FormatRangeLocateLine(model::SideInSlot(aSlot), aIndex, true);
    TDetailLineProp variable;
    variable.PropName = line.kindWord;
    variable.ToShow = foundation::TranslatePhrase(line.kindWord) + QStringLiteral("  ")
        + line.fieldNumber + QLatin1Char(' ') + line.name;
    // The field number is shown but left out of the comparison, so a variable that merely moved to
    // another number stays unchanged.
    variable.ToCompare = line.kindWord + line.name;
    rows.push_back(variable);
    if (!line.numberText.isEmpty()) {
        TDetailLineProp model;
        model.PropName = QStringLiteral("Model");
        model.ToShow = QLatin1Char('[') + line.numberText + QLatin1Char(']');
        // Compared by the model reference where there is one, since the shown number may differ
        // between projects. With reference 12 and number text "5" the row shows [5] and compares
        // "12"; with reference 0 it compares "5".
        model.ToCompare
            = line.modelReference != 0 ? QString::number(line.modelReference) : line.numberText;
        rows.push_back(model);
    }
    TDetailLineProp attribute;
    attribute.PropName = QStringLiteral("Attribute");
    attribute.ToShow = line.typeText + QStringLiteral("  ") + line.picture;
    // There is no separate stored value for this row, so a change of either the type or the
    // picture marks it.
    attribute.ToCompare = attribute.ToShow;
    rows.push_back(attribute);
    const struct
    {
        const char *name;
        // A reference into line, which must outlive the array.
        const QString &text;
        int flowISN;
    } expressions[] = { { "RangeMin", line.rangeFrom, aSelect.Range_Min },
                        { "RangeMax", line.rangeTo, aSelect.Range_Max },
                        { "LocateMin", line.locateFrom, aSelect.Locate_Min },
                        { "LocateMax", line.locateTo, aSelect.Locate_Max } };
    // A bound without a text gets no row, so the rows after it may stand at different positions on
    // two sides; their IDs still pair them correctly. The text is shown, but the FlowISN is what
    // is compared.
    for (const auto &e : expressions) {
        if (!e.text.isEmpty())
            rows.push_back(namedRow(e.name, e.text, QString::number(e.flowISN)));
    }
    // The initial value follows the same rule: the expression number and text are shown, the value
    // of ASS is compared. Zero or below means there is none.
    if (aSelect.ASS > 0) {
        rows.push_back(namedRow("Init",
                                phraseOf("Init:") + QLatin1Char(' ') + line.initExpressionNumber
                                    + QStringLiteral("  ") + line.initText,
                                QString::number(aSelect.ASS)));
    }
    return rows;
}

// Describes an operation in two passes: first the named rows of its kind, then its remaining
// generic properties. An index outside the list gives no rows.
template<typename Item>
DetailLineProps
operationRows(int aSlot, const std::vector<Item> &aItems, int aIndex, TOperationType aKind,
              text::DetailPropertyTexts (*aDescribe)(model::SideRef, const QString &, const Item &))
{
    const Item *item = lineItemAt(aItems, aIndex);
    if (!item)
        return {};
    DetailLineProps rows = describedRows(aSlot, operationNames(aKind), *item, aDescribe);
    bool webServiceLite = false;
    // The check must be made at compile time, because the body names members of TOperation_Invoke
    // that the other operation types need not have. For an Invoke, type 'L' with convention 'D'
    // switches the two XSD captions on.
    if constexpr (std::is_same_v<Item, TOperation_Invoke>)
        webServiceLite
            = item->OperationType == QLatin1Char('L') && item->Convention == QLatin1Char('D');
    appendGenericProperties(aSlot, *item, rows, webServiceLite);
    return rows;
}

// Picks the operation list and the describer that belong to the kind. aIndex counts within that
// one list, so a kind and an index taken from different lines would describe an unrelated
// operation.
DetailLineProps operationLineProps(int aSlot, const model::TComp_Data &aSide, TOperationType aKind,
                                   int aIndex)
{
    switch (aKind) {
    case otSelect: {
        const TOperation_Select *select = lineItemAt(aSide.Operations_Select, aIndex);
        if (!select)
            return {};
        // The order of these calls matters: the generic properties come after the Select's own
        // rows and the variable's, because they skip the IDs that are already in the list.
        DetailLineProps rows = selectRows(aSlot, aIndex, *select);
        // Only a Select with mode 'V' gets the properties of a virtual variable.
        if (select->Select_MOD == QLatin1Char('V'))
            appendVariableProperties(aSlot, *select, rows);
        appendGenericProperties(aSlot, *select, rows, false);
        // The caption is all that is shown. The references sit in the compared text, so a changed
        // list colours the caption without listing the numbers.
        rows.push_back(namedRow("Recompute details", phraseOf("Recompute details"),
                                recompileReferences(*select)));
        return rows;
    }
    // A remark gets its named row only; its generic properties are not appended.
    case otRemark: {
        const TOperation_Remark *item = lineItemAt(aSide.Operations_Remark, aIndex);
        return item
            ? describedRows(aSlot, operationNames(aKind), *item, &text::DescribeRemarkProperty)
            : DetailLineProps {};
    }
    case otUpdate:
        return operationRows(aSlot, aSide.Operations_Update, aIndex, aKind,
                             &text::DescribeUpdateProperty);
    case otVerify:
        return operationRows(aSlot, aSide.Operations_Verify, aIndex, aKind,
                             &text::DescribeVerifyProperty);
    case otCallTask:
        return operationRows(aSlot, aSide.Operations_Call_Task, aIndex, aKind,
                             &text::DescribeCallProperty);
    case otInvoke:
        return operationRows(aSlot, aSide.Operations_Invoke, aIndex, aKind,
                             &text::DescribeInvokeProperty);
    case otExit:
        return operationRows(aSlot, aSide.Operations_Exit, aIndex, aKind,
                             &text::DescribeExitProperty);
    case otEvaluate:
        return operationRows(aSlot, aSide.Operations_Evaluate, aIndex, aKind,
                             &text::DescribeEvaluateProperty);
    case otBlock:
        return operationRows(aSlot, aSide.Operations_Block, aIndex, aKind,
                             &text::DescribeBlockProperty);
    case otLink:
        return operationRows(aSlot, aSide.Operations_Link, aIndex, aKind,
                             &text::DescribeLinkProperty);
    case otOutputForm:
        return operationRows(aSlot, aSide.Operations_Output_Form, aIndex, aKind,
                             &text::DescribeOutputFormProperty);
    case otInputForm:
        return operationRows(aSlot, aSide.Operations_Input_Form, aIndex, aKind,
                             &text::DescribeInputFormProperty);
    case otRaiseEvent:
        return operationRows(aSlot, aSide.Operations_Raise_Event, aIndex, aKind,
                             &text::DescribeRaiseEventProperty);
    case otBrowse:
        return operationRows(aSlot, aSide.Operations_Browse, aIndex, aKind,
                             &text::DescribeBrowseProperty);
    case otDeclare:
        return operationRows(aSlot, aSide.Operations_Declare, aIndex, aKind,
                             &text::DescribeDeclareProperty);
    // The row is a fixed text and reads no record, so it compares equal on every side that has the
    // line.
    case otEndBlock: {
        TDetailLineProp row;
        row.PropName = QStringLiteral("End Block");
        row.ToShow = phraseOf("End Block");
        row.ToCompare = row.ToShow;
        return { row };
    }
    default:
        return {};
    }
}

// The counterpart of operationRows for records that are not operations: named rows only, and none
// when the index is out of range.
template<typename Item>
DetailLineProps
itemRows(int aSlot, const std::vector<Item> &aItems, int aIndex, const QStringList &aNames,
         text::DetailPropertyTexts (*aDescribe)(model::SideRef, const QString &, const Item &))
{
    const Item *item = lineItemAt(aItems, aIndex);
    return item ? describedRows(aSlot, aNames, *item, aDescribe) : DetailLineProps {};
}

} // namespace

// A line that takes neither branch is read from the ancestor, which is why that slot is the
// default.
int SlotOfTakenSide(TMrgTakeLine aTake)
{
    switch (aTake) {
    case tlLeft:
        return kSourceBranchSlot;
    case tlRight:
        return kTargetBranchSlot;
    default:
        return kAncestorSlot;
    }
}

bool LineDetailTexts::empty() const
{
    return std::all_of(Sides.begin(), Sides.end(), [](const auto &s) { return s.empty(); });
}

// A data view or logic line is either an operation or a header, and the two live in different
// lists. Kind tells them apart: otNone selects the header's index, anything else the operation's.
int LineDetailIndexes::index(TSection aSection) const
{
    return isHeaderSection(aSection) && Kind == otNone ? HeaderIndex : ItemIndex;
}

// Gates TaskLineDetails: a section that is not listed, sForms among them, gives empty texts there.
bool HasTaskLineDetails(TSection aSection)
{
    switch (aSection) {
    case sDataView:
    case sLogic:
    case sDBTables:
    case sEvents:
    case sExpressions:
    case sIODevices:
    case sRange:
    case sSort:
    case sSQL:
    case sTaskProps:
        return true;
    default:
        return false;
    }
}

LineDetailIndexes GetLineDetailIndexes(TSection aSection, const MrgLines &aLines, int aLineIndex)
{
    LineDetailIndexes indexes;
    const TMrgCommon *line = lineAt(aLines, aLineIndex);
    // A filler line stands for an item the side does not have, so its indexes stay at their
    // defaults.
    if (!line || line->BlankLine)
        return indexes;
    switch (aSection) {
    case sDataView:
    case sLogic: {
        // The same record type is reached through a different accessor in each of the two
        // sections, so the section must be the one the lines came from.
        const TMrgDataView &d = aSection == sLogic ? *line->Logic() : *line->DataView();
        // A logic line with neither a level nor an operation number points to no record; its
        // stored indexes must not be used.
        if (aSection == sLogic && d.Break_Level.isEmpty() && d.Operation_ID < 1)
            return indexes;
        // Both indexes are kept together with the kind, and index() chooses between them later.
        indexes.Kind = d.OpType;
        indexes.ItemIndex = line->IndexToData;
        indexes.HeaderIndex = d.Break_Level_index;
        return indexes;
    }
    case sDBTables:
    case sEvents:
    case sExpressions:
    case sForms:
    case sIODevices:
    case sSort:
        indexes.ItemIndex = line->IndexToData;
        return indexes;
    case sRange:
    case sSQL:
    case sTaskProps:
        // These sections are described from the merge line itself and not from a project record,
        // so the index is the line's own position.
        indexes.ItemIndex = aLineIndex;
        return indexes;
    default:
        return indexes;
    }
}

QStringList GetDetailPropertyNames(int aSlot, TSection aSection, const LineDetailIndexes &aIndexes,
                                   const MrgLines &aSideLines, int aLineIndex)
{
    Q_UNUSED(aSideLines);
    Q_UNUSED(aLineIndex);
    const model::TComp_Data *side = model::sideData(aSlot);
    const int index = aIndexes.index(aSection);
    if (!side || index < 0)
        return {};
    if (isHeaderSection(aSection)) {
        // An operation's names depend on its kind alone, while a header's depend on its level and
        // type, so the header record has to be read first.
        if (aIndexes.Kind != otNone)
            return operationNames(aIndexes.Kind);
        const TBreak_Level *header = lineItemAt(side->Break_Levels, index);
        return header ? headerNames(aSlot, *header) : QStringList {};
    }
    switch (aSection) {
    case sDBTables:
        return namesOf({ "Data Source", "Description", "Access", "Share", "Open", "Name", "XML Var",
                         "Cache", "Identify modified row" });
    case sEvents:
        return namesOf({ "Description", "Trigger type", "Trigger", "Parameters", "Force Exit",
                         "Public Name", "Expose", "Comments" });
    case sExpressions:
        return namesOf({ "Expression" });
    case sIODevices: {
        // The names depend on the device's Media, so two sides with different media can have lists
        // of different lengths.
        const TIOFile *device = lineItemAt(side->IOFiles, index);
        return device ? ioDeviceNames(*device) : QStringList {};
    }
    case sRange:
    case sSQL:
    case sTaskProps:
        return namesOf({ "Details" });
    case sSort:
        return namesOf({ "Variable", "Size", "Direction" });
    default:
        return {};
    }
}

// Turns the indexes of one side into its rows, reading records from aSlot. The indexes must have
// been made from the lines of that same side, or they point at unrelated records.
DetailLineProps BuildDetailLineProps(int aSlot, TSection aSection,
                                     const LineDetailIndexes &aIndexes, const MrgLines &aSideLines,
                                     int aLineIndex)
{
    const model::TComp_Data *side = model::sideData(aSlot);
    const int index = aIndexes.index(aSection);
    if (!side || index < 0)
        return {};
    const QStringList names
        = GetDetailPropertyNames(aSlot, aSection, aIndexes, aSideLines, aLineIndex);
    if (isHeaderSection(aSection)) {
        // Operations choose their own names inside operationLineProps; the names fetched above
        // serve the other branches.
        if (aIndexes.Kind != otNone)
            return operationLineProps(aSlot, *side, aIndexes.Kind, index);
        return itemRows(aSlot, side->Break_Levels, index, names, &text::DescribeHeaderProperty);
    }
    switch (aSection) {
    case sDBTables:
        return itemRows(aSlot, side->DBTables, index, names, &text::DescribeTaskDataSourceProperty);
    case sEvents:
        return itemRows(aSlot, side->Events, index, names, &text::DescribeEventProperty);
    case sExpressions:
        return itemRows(aSlot, side->Expressions, index, names, &text::DescribeExpressionProperty);
    case sIODevices:
        return itemRows(aSlot, side->IOFiles, index, names, &text::DescribeIODeviceProperty);
    case sSort:
        return itemRows(aSlot, side->Sort_Variables, index, names, &text::DescribeSortProperty);
    case sRange:
    case sSQL:
    case sTaskProps: {
        // Here the index is a position in aSideLines and not in a record list.
        const TMrgCommon *line = lineAt(aSideLines, index);
        if (!line)
            return {};
        // The three describers must share one signature, as the choice between them yields a
        // single function pointer.
        auto describe = aSection == sRange ? &text::DescribeRangeLineProperty
            : aSection == sSQL             ? &text::DescribeSQLLineProperty
                                           : &text::DescribeTaskPropLineProperty;
        return describedRows(aSlot, names, *line, describe);
    }
    default:
        return {};
    }
}

// Looks for the ancestor's counterpart by ID, else by name, else by position. The first key a row
// has is final: an ID that is not found gives an empty text even if a row of the same name exists.
// Where several rows match, the first one counts.
QString FindDetailCompareValue(const DetailLineProps &aProps, int aPropertyNameID, int aPosition,
                               const QString &aName)
{
    if (aPropertyNameID > 0) {
        for (const TDetailLineProp &p : aProps)
            if (p.PropertyNameID == aPropertyNameID)
                return p.ToCompare;
        return {};
    }
    if (!aName.isEmpty()) {
        for (const TDetailLineProp &p : aProps)
            if (p.PropName == aName)
                return p.ToCompare;
        return {};
    }
    return aPosition >= 0 && aPosition < int(aProps.size())
        ? aProps[std::size_t(aPosition)].ToCompare
        : QString();
}

LineDetailTexts AlignTaskLineDetails(const SideDetailProps &aLeft, const SideDetailProps &aRight,
                                     const SideDetailProps &aBase, const DetailLineProps &aResult,
                                     bool aWholeTaskAddedOrDeleted)
{
    LineDetailTexts texts;
    // The longest list sets the number of positions: with 4, 5, 4 and 4 rows there are 5, and
    // shorter lists give null from rowOf at the last.
    const std::size_t n
        = std::max({ aLeft.Props.size(), aRight.Props.size(), aBase.Props.size(), aResult.size() });
    const auto rowOf = [](const DetailLineProps &aProps, std::size_t i) -> const TDetailLineProp * {
        return i < aProps.size() ? &aProps[i] : nullptr;
    };
    for (std::size_t i = 0; i < n; ++i) {
        // A row position where no side with an item has anything to compare shows nothing.
        const auto holdsNothing = [&](const SideDetailProps &aSide) {
            if (!aSide.Present)
                return true;
            const TDetailLineProp *row = rowOf(aSide.Props, i);
            return row && row->ToCompare.trimmed().isEmpty();
        };
        if (holdsNothing(aLeft) && holdsNothing(aBase) && holdsNothing(aRight))
            continue;
        // Each branch's row is compared with the ancestor's row of the same property, so a row
        // that only one side has shifts nothing after it.
        const auto colourOf = [&](const SideDetailProps &aSide, const TDetailLineProp &aRow) {
            // When a whole task was added or deleted there is no line-by-line difference to point
            // out, so its rows are left uncoloured.
            if (aWholeTaskAddedOrDeleted)
                return DetailTextColour::Unchanged;
            // Without an item on the ancestor's side there is nothing to compare with, so the row
            // counts as the branch's own.
            if (!aSide.Present || !aBase.Present)
                return DetailTextColour::Own;
            const QString base
                = FindDetailCompareValue(aBase.Props, aRow.PropertyNameID, int(i), aRow.PropName);
            // An ancestor value of "12" against "15" gives Changed. A property the ancestor lacks
            // is compared with an empty text, so it is Changed only if the branch's compared text
            // is not empty.
            return aRow.ToCompare != base ? DetailTextColour::Changed : DetailTextColour::Unchanged;
        };
        // Appends nothing for an absent side or a list that has ended, not even a blank row, so
        // the resulting lists can differ in length.
        const auto write = [&](TMrgSide aSideName, const SideDetailProps &aSide, bool aCompared) {
            if (!aSide.Present)
                return;
            const TDetailLineProp *row = rowOf(aSide.Props, i);
            if (!row)
                return;
            texts.of(aSideName).push_back(
                { row->ToShow, aCompared ? colourOf(aSide, *row) : DetailTextColour::Own });
        };
        // Only the branches are compared; the ancestor is the reference, and the Result is shown
        // without a difference colour.
        write(msLeft, aLeft, true);
        write(msBase, aBase, false);
        write(msRight, aRight, true);
        if (const TDetailLineProp *row = rowOf(aResult, i))
            texts.of(msResult).push_back({ row->ToShow, DetailTextColour::Own });
    }
    return texts;
}

namespace {

// A one-line pane: every line break becomes one blank.
void flattenTexts(DetailLineProps &aProps)
{
    // Only the shown text is flattened. ToCompare keeps its line breaks, so a change in them still
    // counts as a difference.
    for (TDetailLineProp &p : aProps) {
        p.ToShow = foundation::FlattenLineBreaks(p.ToShow);
        p.ToShow.replace(QLatin1Char('\r'), QLatin1Char(' '));
        p.ToShow.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
}

} // namespace

// Gives empty texts when the section has no details or no working set. The steps run in a fixed
// order: find and describe the three sides, describe the Result, clear the sides missing the task,
// flatten, then align.
LineDetailTexts TaskLineDetails(int aTaskRow, TSection aSection, int aLineIndex)
{
    if (!HasTaskLineDetails(aSection))
        return {};
    const merge::SectionArrays *set = merge::WorkingSet(aSection);
    if (!set)
        return {};
    struct Side
    {
        const MrgLines *lines;
        int slot;
        LineDetailIndexes indexes;
        SideDetailProps details;
    };
    Side left { &set->Left, kSourceBranchSlot, {}, {} };
    Side right { &set->Right, kTargetBranchSlot, {}, {} };
    Side base { &set->Base, kAncestorSlot, {}, {} };
    for (Side *side : { &left, &right, &base }) {
        side->indexes = GetLineDetailIndexes(aSection, *side->lines, aLineIndex);
        // Present records that the side has an item at all, separately from whether any rows were
        // made for it; the colours depend on that distinction.
        side->details.Present = side->indexes.index(aSection) >= 0;
        side->details.Props
            = BuildDetailLineProps(side->slot, aSection, side->indexes, *side->lines, aLineIndex);
    }

    // The Result describes the item of the side its line takes, read in that side's slot.
    DetailLineProps result;
    // Pointers runs parallel to the lines, so the same line index finds the side that was taken.
    if (aLineIndex >= 0 && aLineIndex < int(set->Pointers.size())) {
        const TMrgTakeLine take = set->Pointers[std::size_t(aLineIndex)].TakeLine;
        const Side &taken = take == tlLeft ? left : take == tlRight ? right : base;
        // If the side taken has no item on this line, the Result stays empty.
        if (taken.details.Present) {
            result = BuildDetailLineProps(SlotOfTakenSide(take), aSection, taken.indexes,
                                          *taken.lines, aLineIndex);
        }
    }

    // A side on which the whole task is missing shows nothing.
    bool wholeTask = false;
    const MrgLines &tasks = merge::mergeState().TaskList;
    if (const TMrgCommon *task = lineAt(tasks, aTaskRow)) {
        // Only the rows are cleared and Present is left as it was. The Result has its own list,
        // built before this point, and is not affected.
        if (task->TaskSides()->Task_BlankLines_Left)
            left.details.Props.clear();
        if (task->TaskSides()->Task_BlankLines_Right)
            right.details.Props.clear();
        if (task->TaskSides()->Task_BlankLines_Base)
            base.details.Props.clear();
        // Keeps the rows uncoloured for modes "A" and "D". Otherwise a branch could be compared
        // with an ancestor list that was just cleared, and each row with a value would count as
        // changed.
        wholeTask = task->vMode == QLatin1String("A") || task->vMode == QLatin1String("D");
    }
    for (DetailLineProps *props :
         { &left.details.Props, &right.details.Props, &base.details.Props, &result })
        flattenTexts(*props);
    return AlignTaskLineDetails(left.details, right.details, base.details, result, wholeTask);
}

} // namespace merge_views
