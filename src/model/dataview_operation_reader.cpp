/*
 * Turns the operation elements of a task's logic lines into rows of the loading workspace, one
 * array per kind of operation. A reader blanks the row at its array's fill counter, stamps it with
 * the current program, task, logic unit and line, fills it from the element's attributes and
 * children, and raises the counter last. The readers depend on state set before the call: the
 * current ids, the line number and the main source context. Links and Selects also depend on
 * document order, because a Link leaves a link context that the Selects after it copy, until the
 * link's end puts the main source back.
 */
#include "model/dataview_operation_reader.h"

#include "foundation/text_helpers.h"
#include "foundation/variable_letters.h"
#include "foundation/version_rules.h"
#include "model/component_reader.h"
#include "model/data_source_reader.h"
#include "model/loaded_lookups.h"
#include "model/loading/workspace.h"
#include "model/operation_rows.h"
#include "model/reading_conventions.h"
#include "model/store.h"
#include "model/task_context.h"
#include "model/xml_names.h"
#include "model/xml_read.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace model {

namespace {

using foundation::TPropertyClass;

quint8 disabledValue(const pugi::xml_node &aNode)
{
    return quint8(TPropertyClass::ByteValueOrZero(propertyNumber(aNode)));
}

// The bytes are decoded as UTF-8. A null pugixml attribute has the value "", so it gives an empty
// string and needs no check of its own.
QString attrText(const pugi::xml_attribute &aAttribute)
{
    return QString::fromUtf8(aAttribute.value());
}

int attrNumber(const pugi::xml_attribute &aAttribute)
{
    return BytesToIntOrZero(aAttribute.value());
}

// A new blank row at the array's fill counter; the caller counts it when it is complete.
template<typename Row> Row &newRow(std::vector<Row> &aRows, int aCounter)
{
    // The reference points into the vector, so nothing may add rows to the same array while a
    // reader still holds it. The slot is blanked because the fill counter, not the vector's size,
    // says which rows count, and a slot at the counter may hold older content.
    Row &row = rowAt(aRows, aCounter);
    row = Row {};
    return row;
}

// The columns every operation row takes from the logic reader's context and from its line.
template<typename Row> void writeCommonColumns(Row &aRow, const pugi::xml_node &aElement)
{
    // Program, task, logic unit and line come from the workspace, not from the element, so the
    // caller must have set them for this line before it calls a reader.
    const LoadingWorkspace &state = loadingWorkspace();
    const ProgramReadingState &r = state.reading.program;
    aRow.Program_ID = state.counters.programs.CurrentProgramID;
    aRow.Task_ID = state.counters.programs.CurrentTaskID;
    aRow.Break_ID = r.CurrentLogicUnitID;
    aRow.Operation_ID = r.CurrentLineNumber;
    // The row types differ in their columns. The requires test is made at compile time for each
    // row type, so a type without Break_Level or XMLNode still compiles and simply skips the
    // assignment.
    if constexpr (requires { aRow.Break_Level = QString(); })
        aRow.Break_Level = r.CurrentLogicUnitKind;
    // Keeps the parent of the operation element, not the operation element itself. The node is a
    // non-owning pugixml handle, so it is usable only while the document is loaded; the parent of
    // an empty node is again an empty node.
    if constexpr (requires { aRow.XMLNode = pugi::xml_node(); })
        aRow.XMLNode = aElement.parent();
}

// Condition and Disabled children, which most operations share; false for any other child.
template<typename Row> bool readFlowChild(Row &aRow, const pugi::xml_node &aChild, XmlName aName)
{
    // True means that the child has been used up, and the callers then skip it, so Condition and
    // Disabled do not also land in the row's property list.
    if (aName == XmlName::Condition)
        aRow.Flow_CND = ParseYNOrNumber(propertyValue(aChild));
    else if (aName == XmlName::Disabled)
        aRow.Disabled = disabledValue(aChild);
    else
        return false;
    return true;
}

template<typename Row> bool readFlowChild(Row &aRow, const pugi::xml_node &aChild)
{
    // For callers that compare names as text. The Select reader looks up the name once and passes
    // it in, because it also switches on it.
    return readFlowChild(aRow, aChild, NameOf(aChild));
}

// True only for task 0 of a program marked Main_Program. The range check has to come before the
// index: a negative program id cast to size_t would become a huge position.
bool isMainProgramTopTask()
{
    const LoadingWorkspace &state = loadingWorkspace();
    const ProgramFillCounters &n = state.counters.programs;
    if (n.CurrentTaskID != 0 || n.CurrentProgramID < 0
        || std::size_t(n.CurrentProgramID) >= state.current.Programs.size())
        return false;
    return state.current.Programs[std::size_t(n.CurrentProgramID)].Main_Program;
}

// The variable number of a new Select: the running count of the current nesting level,
// raised by 1, as its letter name gives it back (so a number beyond the letter names gives 0).
int nextVariableNumber()
{
    ProgramReadingState &r = loadingWorkspace().reading.program;
    // At least one level must exist, since the clamp below needs an upper bound that is not under
    // its lower bound of 0.
    if (r.VariableCountStack.empty())
        r.VariableCountStack.resize(1);
    // A level outside the stack uses the nearest existing one: with three levels, a levelTop of 5
    // counts on level 2 and a levelTop of -1 on level 0.
    const std::size_t level
        = std::size_t(std::clamp(r.levelTop, 0, int(r.VariableCountStack.size()) - 1));
    // The count may start from a total read from the file: it stops at the limit instead of
    // overflowing (a number beyond the letter names gives 0 anyway).
    int &count = r.VariableCountStack[level].running;
    if (count < std::numeric_limits<int>::max())
        ++count;
    // The letter names run from A (1) to ZZZ (26 * 26 * 26); a number past them has none and
    // reads back as 0.
    constexpr int kLastLetterName = 26 * 26 * 26;
    // The limit is 17576: that count is returned as it is, while 17577 gives 0. The stored count
    // is not reset by this and goes on rising. A negative starting total also gives 0 until the
    // count reaches 1.
    return count >= 1 && count <= kLastLetterName ? count : 0;
}

// The task's sort segments that sort by the Select get its letter name.
void nameSortSegments(const records::TOperation_Select &aSelect, const QString &aLetters)
{
    LoadingWorkspace &state = loadingWorkspace();
    const ProgramReadingState &r = state.reading.program;
    // From 13.10 on, a sort segment names the Select by its FieldID; before that, by the Select's
    // position in the task. The position is right only because the caller raises taskSelectCount
    // before calling this.
    const int key = foundation::SourceVersionFlags().SourceIsV1310OrLater ? aSelect.v10_Field_ID
                                                                          : r.taskSelectCount;
    std::vector<records::TSort_Variable> &rows = state.current.Sort_Variables;
    // The end is the smaller of the counter and the vector's size, so rows beyond the fill counter
    // are not touched and the loop cannot run past the vector.
    const int end = std::min(state.counters.programs.Sort_Variables, int(rows.size()));
    // Starting at firstSortVariableRow saves walking the rows before it. There is no break after a
    // match, so several segments on the same variable all get the name.
    for (int i = std::max(r.firstSortVariableRow, 0); i < end; ++i) {
        records::TSort_Variable &row = rows[std::size_t(i)];
        if (row.Program_ID == aSelect.Program_ID && row.Task_ID == aSelect.Task_ID
            && row.Variable_ID == key)
            row.Variable_AA = aLetters;
    }
}

// A parameter of the task's first logic unit: the task declares parameters, and the Select is
// connected to the parameter-attributes element at its position.
void connectParameter(records::TOperation_Select &aSelect)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramReadingState &r = state.reading.program;
    // Raised even when there is no attributes element or it is too short, so the count stays equal
    // to the parameter's position in the task.
    const int count = ++r.taskParameterCount;
    withCurrentTaskOrProgramRow([](auto &row) { row.Parameters_Defined = true; });
    if (!r.ReturnValueAttributesNode || ElementChildCount(r.ReturnValueAttributesNode) < count)
        return;
    int position = 0;
    // Only element nodes are counted, so comments or text between them do not shift the positions.
    // The third parameter gets the third child element, and with only two elements the check above
    // has already returned.
    for (pugi::xml_node child : r.ReturnValueAttributesNode.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (++position == count) {
            aSelect.ConnectedParameterAttrNode = child;
            return;
        }
    }
}

// Returns the row's own list for the element name, or nullptr for any other name.
// ReadSelectOperationXML uses the nullptr to tell an ordinary property from a list. The pointer
// goes into the row and is good only as long as the row stays in place.
std::vector<TRecompileReference> *recompileList(records::TOperation_Select &aSelect, XmlName aList)
{
    switch (aList) {
    case XmlName::INT_RCMP_INFO:
        return &aSelect.INT_RCMP_INFO;
    case XmlName::INT_DSP_INFO:
        return &aSelect.INT_DSP_INFO;
    case XmlName::INT_DIT_INFO:
        return &aSelect.INT_DIT_INFO;
    case XmlName::INT_OLESUBFORM_INFO:
        return &aSelect.INT_OLESUBFORM_INFO;
    case XmlName::INT_TABBING_ORDER_INFO:
        return &aSelect.INT_TABBING_ORDER_INFO;
    default:
        return nullptr;
    }
}

} // namespace

// Reads one Select in two stages: first the element itself, then the values that depend on where
// the Select stands, namely its variable number, the open link, the sort segments and the
// parameter position. The second stage changes running counts, so each Select must be read once
// and in document order.
void ReadSelectOperationXML(const pugi::xml_node &aSelect)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramReadingState &r = state.reading.program;
    ProgramFillCounters &n = state.counters.programs;
    records::TOperation_Select &row = newRow(state.current.Operations_Select, n.Operations_Select);
    writeCommonColumns(row, aSelect);
    for (pugi::xml_attribute attribute : aSelect.attributes()) {
        if (std::strcmp(attribute.name(), "FieldID") == 0)
            row.v10_Field_ID = attrNumber(attribute);
        else if (std::strcmp(attribute.name(), "FlowIsn") == 0)
            row.FlowISN = attrNumber(attribute);
    }

    // Only remembered here. The parameter is connected after the loop, and then only in logic unit
    // 1.
    bool isParameter = false;
    {
        OperationPropertyList properties(otSelect, row.Properties);
        for (pugi::xml_node child : aSelect.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const XmlName name = NameOf(child);
            // Has to run before the switch, which has no cases for Condition and Disabled and
            // would send them to the property list.
            if (readFlowChild(row, child, name))
                continue;
            switch (name) {
            case XmlName::ASS:
                row.ASS = propertyNumber(child);
                break;
            case XmlName::Column:
                row.Field_ISN = propertyNumber(child);
                break;
            case XmlName::Type:
                row.Select_MOD = XMLPropertyFirstChar(child);
                break;
            case XmlName::IsParameter:
                row.IS_Prm = XMLPropertyFirstChar(child);
                // Looks at the first attribute whatever its name is, so the flag depends on the
                // order of attributes if the element has more than one.
                isParameter = SameName(child.first_attribute().value(), "Y");
                break;
            case XmlName::DIFF_UPDATE:
                row.Diff_Update = XMLPropertyFirstChar(child);
                break;
            case XmlName::UnderscoreDitIndexForToolkit:
                row.DitIndexForToolkit = propertyNumber(child);
                break;
            case XmlName::Locate:
                row.Locate_Min = AttrInt(child, "MIN");
                row.Locate_Max = AttrInt(child, "MAX");
                break;
            case XmlName::Range:
                row.Range_Min = AttrInt(child, "MIN");
                row.Range_Max = AttrInt(child, "MAX");
                break;
            case XmlName::REAL_VNAME_TXT:
                row.Changed_Name = propertyValue(child);
                break;
            case XmlName::DisplayName:
                row.DisplayName = propertyValue(child);
                break;
            default:
                // The line's exposure settings are listed with its properties and compared as
                // part of the line: a branch that changes one changes the line.
                if (std::strcmp(child.name(), "ExposedToRoute") == 0)
                    row.ExposedToRoute = propertyValue(child);
                else if (std::strcmp(child.name(), "ExposedToClient") == 0)
                    row.ExposedToClient = propertyValue(child);
                // This test is not part of the if chain above it, so the two exposure settings
                // reach it as well and are stored twice: in their own column and in the property
                // list.
                if (recompileList(row, name))
                    ReadRecompileInfoXML(row, child);
                else
                    properties.add(child);
                break;
            }
        }
    }

    // The variable's number and letter name.
    row.Variable_AA_ID = nextVariableNumber();
    const QString letters = foundation::GetVariableLetters(row.Variable_AA_ID);
    // Must come before nameSortSegments, which compares this count with the segments of sources
    // before 13.10: the count has to include the Select being read.
    ++r.taskSelectCount;

    // Counting.
    if (row.Select_MOD == u'V')
        ++state.current.SelectVirtualTotal;
    else
        ++state.current.SelectRealTotal;
    // Main program variables are counted one by one only while TotalVariablesGiven is false, so a
    // total that is already there is not raised again. The check against the limit prevents signed
    // overflow.
    if (foundation::SourceVersionFlags().SourceIsV1310OrLater && !r.TotalVariablesGiven
        && isMainProgramTopTask() && state.current.MAIN_PRG_VARS < std::numeric_limits<int>::max())
        ++state.current.MAIN_PRG_VARS;

    // The current link: its table for a column, its mode and row for every Select.
    const TLinkContext &link = r.CurrentLinkContext;
    // Only a Select of mode R takes the table and index of the link context. Other modes keep the
    // blank row's values here, but still get the link's mode and row below.
    if (row.Select_MOD == u'R') {
        row.Table_ID = link.Table_ID;
        row.Table_ISN = link.Table_v10_ID;
        row.Magic_Component_ID = TPropertyClass::NonNegative(link.Magic_Component_ID);
        row.Magic_Component_v10_ID = link.Magic_Component_v10_ID;
        row.Index_ISN = link.Key_ISN;
    }
    row.Link_Type = FirstCharOrBlank(link.Mode);
    row.OperationLink_index = link.LinkRow;

    nameSortSegments(row, letters);
    // Parameters in later logic units keep their IS_Prm column but neither raise the parameter
    // count nor get an attributes node.
    if (isParameter && r.CurrentLogicUnitID == 1)
        connectParameter(row);
    ++n.Operations_Select;
}

// Replaces the whole list on the row, so a second element of the same name overwrites the first
// instead of adding to it. An element that is not one of the five lists is ignored.
void ReadRecompileInfoXML(records::TOperation_Select &aSelect, const pugi::xml_node &aList)
{
    std::vector<TRecompileReference> *field = recompileList(aSelect, NameOf(aList));
    if (!field)
        return;
    // The number of child elements is the most entries there can be, so the vector gets its size
    // once and does not grow during the loop.
    std::vector<TRecompileReference> entries(std::size_t(ElementChildCount(aList)));
    std::size_t filled = 0;
    for (pugi::xml_node child : aList.children()) {
        if (child.type() != pugi::node_element || !NameIs(child, "v") || !child.first_child())
            continue;
        // Keeps the index inside the vector should the element count and this walk ever disagree.
        if (filled >= entries.size())
            break;
        TRecompileReference &entry = entries[filled++];
        // A value that is not an integer reads as 0 and keeps its position, so the entries
        // stay in step with their elements.
        entry.Reference = BytesToIntOrZero(child.text().get());
        entry.XMLNode = child;
    }
    *field = std::move(entries);
}

void ReadRemarkOperationXML(const pugi::xml_node &aRemark)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    records::TOperation_Remark &row = newRow(state.current.Operations_Remark, n.Operations_Remark);
    writeCommonColumns(row, aRemark);
    row.FlowISN = AttrInt(aRemark, "FlowIsn");
    // There is no node type check because pugixml gives text and comment nodes an empty name,
    // which matches neither test. Other children are dropped: a remark fills no property list
    // here.
    for (pugi::xml_node child : aRemark.children()) {
        if (NameIs(child, "Text"))
            row.Remark = propertyValue(child);
        else if (NameIs(child, "Disabled"))
            row.Disabled = disabledValue(child);
    }
    ++n.Operations_Remark;
}

void ReadUpdateOperationXML(const pugi::xml_node &aUpdate)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    records::TOperation_Update &row = newRow(state.current.Operations_Update, n.Operations_Update);
    writeCommonColumns(row, aUpdate);
    row.FlowISN = AttrInt(aUpdate, "FlowIsn");
    // The default owner applies unless a Parent child replaces it. The value is held in a local
    // and written after the loop, so the order of the children does not matter.
    int parent = DefaultParentOwner();
    {
        OperationPropertyList properties(otUpdate, row.Properties);
        for (pugi::xml_node child : aUpdate.children()) {
            if (child.type() != pugi::node_element || readFlowChild(row, child))
                continue;
            const QString value = propertyValue(child);
            if (NameIs(child, "Variable"))
                row.Field = value;
            else if (NameIs(child, "WithValue"))
                row.Expression = TextToIntOrZero(value);
            else if (NameIs(child, "Parent"))
                parent = TextToIntOrZero(value);
            else if (NameIs(child, "FieldID"))
                row.v10_VariableID = TextToIntOrZero(value);
            else if (NameIs(child, "ForcedUpdate"))
                row.ForcedUpdate = value;
            else if (NameIs(child, "Incremental"))
                row.Incremental = value;
            else
                properties.add(child);
        }
    }
    // A Parent that is 0, negative or not a number also replaces the default, and then
    // v10_ParentID keeps its blank value.
    if (parent > 0)
        row.v10_ParentID = parent;
    ++n.Operations_Update;
}

void ReadEvaluateOperationXML(const pugi::xml_node &aEvaluate)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    records::TOperation_Evaluate &row
        = newRow(state.current.Operations_Evaluate, n.Operations_Evaluate);
    writeCommonColumns(row, aEvaluate);
    row.FlowISN = AttrInt(aEvaluate, "FlowIsn");
    // Unlike an update, which starts from DefaultParentOwner, an evaluate starts from the current
    // owner's ISN and passes the result through ApplyParentRule at the end.
    int parent = GetCurrentOwnerISN();
    {
        OperationPropertyList properties(otEvaluate, row.Properties);
        for (pugi::xml_node child : aEvaluate.children()) {
            if (child.type() != pugi::node_element || readFlowChild(row, child))
                continue;
            const QString value = propertyValue(child);
            if (NameIs(child, "Expression"))
                row.Expression = TextToIntOrZero(value);
            else if (NameIs(child, "ReturnValue"))
                row.Return = value;
            else if (NameIs(child, "Parent"))
                parent = TextToIntOrZero(value);
            else if (NameIs(child, "FieldID"))
                row.v10_ReturnVariableID = TextToIntOrZero(value);
            else
                properties.add(child);
        }
    }
    // The rule is applied once, after the loop, to the default as well as to a Parent read from
    // the file.
    row.v10_ReturnParentID = ApplyParentRule(parent);
    ++n.Operations_Evaluate;
}

void ReadBlockOperationXML(const pugi::xml_node &aBlock)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramReadingState &r = state.reading.program;
    ProgramFillCounters &n = state.counters.programs;
    records::TOperation_Block &row = newRow(state.current.Operations_Block, n.Operations_Block);
    writeCommonColumns(row, aBlock);
    row.FlowISN = AttrInt(aBlock, "FlowIsn");
    row.End_Blk = AttrInt(aBlock, "EndBlock");
    row.Mode = FirstCharOrBlank(AttrBytes(aBlock, "Type"));
    {
        OperationPropertyList properties(otBlock, row.Properties);
        for (pugi::xml_node child : aBlock.children()) {
            // The order of the two tests matters: readFlowChild also stores what it recognizes, so
            // it is called only for elements, and only what it declines becomes a property.
            if (child.type() == pugi::node_element && !readFlowChild(row, child))
                properties.add(child);
        }
    }
    // Where the block ends, until its END_BLK says: EndBlock counts the task's lines, the
    // operation ids the unit's (or, on a second walk of the data view, the data view's).
    if (r.rewalkingDataView) {
        row.End_Block_Operation_ID = row.End_Blk;
    } else {
        // Summed wide: EndBlock is read from the file and may be anything.
        const qint64 end = qint64(row.End_Blk) + r.CurrentLineNumber - r.TaskLineCount;
        if (end > 0 && end <= std::numeric_limits<int>::max())
            row.End_Block_Operation_ID = int(end);
    }
    // Pushes this row's own index, so it must happen before the counter is raised. Blocks of other
    // modes are not pushed.
    if (row.Mode == u'I' || row.Mode == u'L')
        r.OpenBlockStack.push_back(n.Operations_Block);
    ++n.Operations_Block;
}

void ReadVerifyOperationXML(const pugi::xml_node &aVerify)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    records::TOperation_Verify &row = newRow(state.current.Operations_Verify, n.Operations_Verify);
    writeCommonColumns(row, aVerify);
    // Set before the children are read, so that a RetValParent child can replace it. That value is
    // stored as read, without ApplyParentRule and even when it is 0.
    row.v10_ReturnParentID = DefaultParentOwner();
    for (pugi::xml_attribute attribute : aVerify.attributes()) {
        const char *name = attribute.name();
        const QString value = attrText(attribute);
        if (std::strcmp(name, "FlowIsn") == 0)
            row.FlowISN = TextToIntOrZero(value);
        else if (std::strcmp(name, "Exp") == 0)
            row.Expression = TextToIntOrZero(value);
        else if (std::strcmp(name, "Mode") == 0)
            row.Mode = FirstCharOrBlank(value);
        else if (std::strcmp(name, "VR_DISP") == 0)
            row.Display = FirstCharOrBlank(value);
        else if (std::strcmp(name, "TXT") == 0)
            row.Text = value;
        else if (std::strcmp(name, "Buttons") == 0)
            row.Buttons = FirstCharOrBlank(value);
        else if (std::strcmp(name, "TitleTxt") == 0)
            row.TitleTxt = QString(FirstCharOrBlank(value));
        else if (std::strcmp(name, "DefaultButton") == 0)
            row.DefaultButton = value;
        else if (std::strcmp(name, "DefaultButtonExp") == 0)
            row.DefaultButtonExp = TextToIntOrZero(value);
        else if (std::strcmp(name, "Image") == 0)
            row.Image = FirstCharOrBlank(value);
        else if (std::strcmp(name, "TitleExp") == 0)
            row.TitleExpr = TextToIntOrZero(value);
    }
    {
        OperationPropertyList properties(otVerify, row.Properties);
        for (pugi::xml_node child : aVerify.children()) {
            if (child.type() != pugi::node_element || readFlowChild(row, child))
                continue;
            const QString value = propertyValue(child);
            if (NameIs(child, "AppendToErrorLog"))
                row.AppendToErrorLog = FirstCharOrBlank(value);
            else if (NameIs(child, "RetValParent"))
                row.v10_ReturnParentID = TextToIntOrZero(value);
            else if (NameIs(child, "RetValVar"))
                row.v10_ReturnVariableID = TextToIntOrZero(value);
            else
                properties.add(child);
        }
    }
    ++n.Operations_Verify;
}

void ReadLinkOperationXML(const pugi::xml_node &aLink)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramReadingState &r = state.reading.program;
    ProgramFillCounters &n = state.counters.programs;
    records::TOperation_Link &row = newRow(state.current.Operations_Link, n.Operations_Link);
    writeCommonColumns(row, aLink);
    // The row keeps only the first character of the mode, while the link context takes the full
    // text. The parent is held as text so that a missing or empty attribute can be told from a
    // written 0.
    QString mode;
    QString parent;
    for (pugi::xml_attribute attribute : aLink.attributes()) {
        const char *name = attribute.name();
        const QString value = attrText(attribute);
        if (std::strcmp(name, "FlowIsn") == 0)
            row.FlowISN = TextToIntOrZero(value);
        else if (std::strcmp(name, "Key") == 0)
            row.Key_ISN = TextToIntOrZero(value);
        else if (std::strcmp(name, "Direction") == 0)
            row.Direction = FirstCharOrBlank(value);
        else if (std::strcmp(name, "VIEWS") == 0)
            row.Views = TextToIntOrZero(value);
        else if (std::strcmp(name, "VIEW") == 0)
            row.View = TextToIntOrZero(value);
        else if (std::strcmp(name, "Mode") == 0) {
            row.Mode = FirstCharOrBlank(value);
            mode = value;
        } else if (std::strcmp(name, "ReturnValue") == 0)
            row.Return_Value = value;
        else if (std::strcmp(name, "EVL_CND") == 0)
            row.Evaluate_Condition = FirstCharOrBlank(value);
        else if (std::strcmp(name, "Parent") == 0)
            parent = value;
        else if (std::strcmp(name, "FieldID") == 0)
            row.v10_ReturnVariableID = TextToIntOrZero(value);
    }
    // Only a written parent goes through ApplyParentRule; the default owner is stored as it is.
    row.v10_ReturnParentID
        = parent.isEmpty() ? DefaultParentOwner() : ApplyParentRule(TextToIntOrZero(parent));

    int componentAsWritten = 0;
    {
        OperationPropertyList properties(otLink, row.Properties);
        // This loop handles Condition itself and does not call readFlowChild, so a Disabled child
        // of a link goes to the property list like any other unrecognized child.
        for (pugi::xml_node child : aLink.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (NameIs(child, "DB")) {
                // Both forms of the component are needed: the number as written goes to the v10
                // column and the context, the resolved id to Magic_Component_ID. The component
                // must be resolved first, because the table is looked up within it.
                componentAsWritten = AttrInt(child, "comp");
                row.Magic_Component_ID = ResolveLoadedComponentID(componentAsWritten, 0);
                row.Magic_Component_v10_ID = TPropertyClass::NonNegative(componentAsWritten);
                row.Table_v10ID = AttrInt(child, "obj");
                row.Table_ID = ResolveLoadedTableID(row.Table_v10ID, row.Magic_Component_ID);
            } else if (NameIs(child, "CLS"))
                row.CLS = propertyNumber(child);
            else if (NameIs(child, "VLD"))
                row.Validation = propertyValue(child);
            else if (NameIs(child, "DBNAME"))
                row.Table_Changed_Name = propertyValue(child);
            else if (NameIs(child, "Condition"))
                row.Flow_CND = ParseYNOrNumber(propertyValue(child));
            else
                properties.add(child);
        }
    }

    // Built after the children, since the table comes from the DB child, and before the counter is
    // raised, so the last value is this link's own row index. Selects read from here on copy this
    // context.
    r.CurrentLinkContext = TLinkContext { row.Table_ID,
                                          row.Table_v10ID,
                                          row.Key_ISN,
                                          row.Magic_Component_ID,
                                          TPropertyClass::NonNegative(componentAsWritten),
                                          mode,
                                          n.Operations_Link };
    ++n.Operations_Link;
}

void CloseDataViewLinkXML(const pugi::xml_node &aEndLink)
{
    LoadingWorkspace &state = loadingWorkspace();
    const ProgramFillCounters &n = state.counters.programs;
    std::vector<records::TOperation_Link> &links = state.current.Operations_Link;
    // Gives -1 when there are no links. The link read last is the one that is closed, so links are
    // expected to follow one another and not to be nested.
    const int last = std::min(n.Operations_Link, int(links.size())) - 1;
    // An END_LINK without a link of its own task closes nothing: a link of an earlier task
    // keeps its end.
    if (last >= 0) {
        records::TOperation_Link &row = links[std::size_t(last)];
        if (row.Program_ID == n.CurrentProgramID && row.Task_ID == n.CurrentTaskID) {
            // CurrentLineNumber is by now the number of the ending line, not of the line that
            // opened the link.
            row.End_Link_Operation_ID = state.reading.program.CurrentLineNumber;
            row.End_Link_FlowISN = AttrInt(aEndLink, "FlowIsn");
            row.XMLNode_EndLink = aEndLink.parent();
        }
    }
    // Runs even when no link was closed, so the Selects that follow belong to the main source in
    // either case.
    RestoreMainLinkContext();
}

// Makes the task's main source the context for the next Selects: its table and component with key
// 0, an empty mode and link row 0. MainSourceContext must already be set for the task, or the
// values of an earlier one would be copied.
void RestoreMainLinkContext()
{
    ProgramReadingState &r = loadingWorkspace().reading.program;
    const TMainSourceContext &main = r.MainSourceContext;
    r.CurrentLinkContext = TLinkContext { main.Table_ID,
                                          main.Table_v10_ID,
                                          0,
                                          main.Magic_Component_ID,
                                          main.Magic_Component_v10_ID,
                                          QString(),
                                          0 };
}

void ReadDataViewSourceXML(const pugi::xml_node &aSource)
{
    // A source of type D gets no row at all, and the declare counter stays where it is.
    if (AttrText(aSource, "Type") == QLatin1String("D"))
        return;
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    records::TOperation_Declare &row
        = newRow(state.current.Operations_Declare, n.Operations_Declare);
    writeCommonColumns(row, aSource);
    row.FlowISN = AttrInt(aSource, "FlowIsn");

    // IDX is matched against the table's v10_ID from 13.10 on and against its Declaration_Index
    // before that. The task's DBTables rows must therefore have been read already.
    const int index = AttrInt(aSource, "IDX");
    const bool byID = foundation::SourceVersionFlags().SourceIsV1310OrLater;
    const std::vector<records::TDBTable> &tables = state.current.DBTables;
    const int end = std::min(n.DBTables, int(tables.size()));
    for (int i = 0; i < end; ++i) {
        const records::TDBTable &table = tables[std::size_t(i)];
        if (table.Program_ID != row.Program_ID || table.Task_ID != row.Task_ID
            || (byID ? table.v10_ID : table.Declaration_Index) != index)
            continue;
        // The position in DBTables is kept along with copies of the table and component ids. The
        // first match wins; without a match these columns stay blank, but the row is still
        // counted.
        row.Index_To_DBTables_Table_Declaration = i;
        row.Table_ID = table.DBTable_ID;
        row.Magic_Component_ID = table.Magic_Component_ID;
        row.Magic_Component_v10_ID = table.Magic_Component_v10_ID;
        row.Table_v10ID = table.DBTable_v10ID;
        break;
    }
    ++n.Operations_Declare;
}

// Adds a row that has no element of its own: the ids and line come from the reading state, and the
// empty node passed on leads to an empty parent node.
void AddOperationReference()
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    records::TOperation_Reference &row
        = newRow(state.current.Operations_Reference, n.Operations_Reference);
    writeCommonColumns(row, pugi::xml_node());
    // Raised before use, so a referenceNumber of 0 gives the first row Seq_No 1. The number is not
    // reset here, so it runs on until other code sets it back.
    row.Seq_No = ++state.reading.program.referenceNumber;
    ++n.Operations_Reference;
}

} // namespace model
