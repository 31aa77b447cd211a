/*
 * Turns vectors of section rows into MrgLines, one line per row and in the same order. A converter
 * picks a FrameRule, convertRows copies the shared frame fields by that rule and then runs the
 * converter's lambda, which fills the section's own part and may overwrite the frame. The lambdas
 * copy fields through SAME and POOLED, which expect the row to be called r and the part s. Program
 * names, argument texts and relationships are looked up in the project data of a side, so that
 * data and the current program index must be set before those conversions. The two Build functions
 * at the end write into the shared merge state and working sets instead of returning lines.
 */
#include "merge/merge_line_conversion.h"

#include "compare/catalog_comparison.h"
#include "compare/comparison_store.h"
#include "compare/relationship_comparison.h"
#include "foundation/merge_options.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "model/project_store.h"
#include "text/expression_text.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"

#include <array>
#include <cstdint>

namespace merge {

using namespace records;

namespace {

// Which frame fields a converter leaves out. The frame is the same for every section; only
// these few choices differ between converters.
struct FrameRule
{
    // False where the section keeps its text in its own part or has none to show; the line's
    // Display_Text then stays as constructed.
    bool displayText = true;
    // Covers both the program and the task id; they are copied or left out together.
    bool programTask = true;
    // False leaves the line's IndexToData as constructed, even when the row has such a field.
    bool indexToData = true;
    // Has an effect just for row types with an XMLNode member; other rows compile and skip the
    // copy.
    bool xmlNode = true;
    // Works the other way round from the flags above: true suppresses the copy, so the line keeps
    // its initial Level.
    bool levelZero = false;
};

// The default rule: copy whatever frame fields the row type has. Converters that need no exception
// share it.
constexpr FrameRule kFullFrame {};

// Copies the frame fields that the row has. Rows spell some fields differently (Display_text,
// ProgramID, LineBgColor); each spelling maps to the one field of the line.
template<typename R> void copyFrame(const R &r, TMrgCommon &l, const FrameRule &rule)
{
    // The requires tests are resolved at compile time for the row type R. A row type without the
    // member simply drops the copy, so renaming a field in a row record can silently stop it from
    // reaching the line.
    if (!rule.levelZero) {
        if constexpr (requires { r.Level; })
            l.Level = r.Level;
    }
    // The spellings are tried in this order and the first one present wins; a row type with both
    // Display_text and Display_Expression would give the line its Display_text.
    if (rule.displayText) {
        if constexpr (requires { r.Display_text; })
            l.Display_Text = r.Display_text;
        else if constexpr (requires { r.Display_Text; })
            l.Display_Text = r.Display_Text;
        else if constexpr (requires { r.Display_Expression; })
            l.Display_Text = r.Display_Expression;
    }
    // Program and task ids are tested separately, so a row type may spell one with an underscore
    // and the other without, or have just one of them.
    if (rule.programTask) {
        if constexpr (requires { r.Program_ID; })
            l.Program_ID = r.Program_ID;
        else if constexpr (requires { r.ProgramID; })
            l.Program_ID = r.ProgramID;
        if constexpr (requires { r.Task_ID; })
            l.Task_ID = r.Task_ID;
        else if constexpr (requires { r.TaskID; })
            l.Task_ID = r.TaskID;
    }
    // These fields are copied without a test or a rule: a row type that lacks one of them does not
    // compile. That makes them the minimum a new row type must offer to be converted here.
    l.BlankLine = r.BlankLine;
    l.NodePointer = r.NodePointer;
    // Unlike the optional fields, a colour is required: a row type without LineBGColor must have
    // LineBgColor, or the else branch fails to compile.
    if constexpr (requires { r.LineBGColor; })
        l.LineBGColor = r.LineBGColor;
    else
        l.LineBGColor = r.LineBgColor;
    l.FlowISN = r.FlowISN;
    l.vMode = r.vMode;
    l.vMode_toShow = r.vMode_toShow;
    if (rule.indexToData) {
        if constexpr (requires { r.IndexToData; })
            l.IndexToData = r.IndexToData;
    }
    if (rule.xmlNode) {
        if constexpr (requires { r.XMLNode; })
            l.XMLNode = r.XMLNode;
    }
}

// One line per row: the frame, then the section's own fields. aFill gets the row's position.
template<typename R, typename Fill>
MrgLines convertRows(const std::vector<R> &aRecords, const FrameRule &aRule, Fill aFill)
{
    // Blank rows are converted like any other, so line i still belongs to row i. Lists that were
    // padded to line up with each other stay lined up after the conversion.
    MrgLines lines;
    lines.rows().reserve(aRecords.size());
    for (std::size_t i = 0; i < aRecords.size(); ++i) {
        TMrgCommon line;
        // The frame goes first so that aFill can replace a frame value. ConvertLogicToMrgLines
        // relies on it when it puts Operation_Index into IndexToData; in the reverse order the
        // frame's own index could overwrite it.
        copyFrame(aRecords[i], line, aRule);
        aFill(aRecords[i], line, static_cast<int>(i));
        lines.rows().push_back(std::move(line));
    }
    return lines;
}

// A sub-record field taken from the row's field of the same name.
#define SAME(F) s.F = r.F

// The pooled texts of one conversion. A converted list holds the same few texts on many rows,
// most often as one shared text or a text of a table: a text met before at the same characters
// takes the pooled text it got then, without a look-up in the pool. The rows outlive the
// conversion, so no characters it met move or go while it runs.
class ConversionTexts
{
public:
    // Returns the pooled form of aText. The cache is direct-mapped: the address of the characters
    // picks one slot, and a different text in that slot is replaced. A replaced text costs another
    // pool look-up when it comes back, but the result is the same.
    PooledText operator()(const QString &aText)
    {
        // An empty text gets a default PooledText at once, without taking a slot from a real text.
        if (aText.isEmpty())
            return {};
        const auto place = reinterpret_cast<std::uintptr_t>(aText.constData());
        // The low three bits are dropped because they differ little between allocated addresses.
        // For example 0x1000 gives 512 % 256 = slot 0 and 0x1008 gives 513 % 256 = slot 1, while
        // 0x1800 gives 768 % 256 = slot 0 again and pushes out the first.
        Seen &seen = m_seen[(place >> 3) % m_seen.size()];
        // Address and length must both match, since two texts can start at the same characters and
        // differ in length. The characters themselves are not compared, which holds only while the
        // rows stay unchanged.
        if (seen.characters != aText.constData() || seen.size != aText.size())
            seen = { aText.constData(), aText.size(), PooledText(aText) };
        return seen.text;
    }

    // Sends the thirteen columns through the same cache, so a text that recurs in another column
    // or row at the same address is found again. A column added to the record has to be added here
    // too, or it is lost in the conversion.
    TMrgLogicColumns columns(const TLogicLineColumn &c)
    {
        TMrgLogicColumns kept;
        kept.Column1 = (*this)(c.Column1);
        kept.Column2 = (*this)(c.Column2);
        kept.Column3 = (*this)(c.Column3);
        kept.Column4 = (*this)(c.Column4);
        kept.Column5 = (*this)(c.Column5);
        kept.Column6 = (*this)(c.Column6);
        kept.Column7 = (*this)(c.Column7);
        kept.Column8 = (*this)(c.Column8);
        kept.Column9 = (*this)(c.Column9);
        kept.Column10 = (*this)(c.Column10);
        kept.Column11 = (*this)(c.Column11);
        kept.Column12 = (*this)(c.Column12);
        kept.Column13 = (*this)(c.Column13);
        return kept;
    }

private:
    // One cache slot. A fresh slot has a null address and size 0, which no non-empty text matches,
    // so the first use of a slot leads to the pool.
    struct Seen
    {
        // Kept for comparison alone; it is not read through and does not own the characters.
        const QChar *characters = nullptr;
        qsizetype size = 0;
        PooledText text;
    };
    // Held inside the object, so a conversion that creates one on its stack starts with empty
    // slots and takes no heap memory for the table.
    std::array<Seen, 256> m_seen {};
};

// A pooled sub-record field taken from the row's field of the same name.
#define POOLED(F) s.F = texts(r.F)

// The fields that the data-view and the logic sub-records take alike.
void fillCodeLine(const TCodeView_Logic &r, TMrgDataView &s, ConversionTexts &texts)
{
    // The part is a TMrgDataView for both callers; which section it belongs to depends on whether
    // the caller took it from DataView() or Logic(). Fields that just one of the two keeps are set
    // by that caller after this call.
    SAME(Break_Level_index);
    POOLED(Break_Level);
    POOLED(Break_Level_level);
    POOLED(Break_Level_typ);
    s.Break_Level_Id = r.Break_Level_ID;
    SAME(FieldID);
    SAME(Operation_ID);
    SAME(OpType);
    SAME(VariableType);
    SAME(OpInvokeType);
    s.Display_Text = r.Display_text;
    SAME(NodePointer);
    s.Columns = texts.columns(r.Columns);
    SAME(IndentNo);
    SAME(Marked);
    SAME(HotTrackColumn);
    SAME(isVirtualAParameter);
    SAME(Select_Mode);
    SAME(DisabledOperation);
    SAME(FieldISN);
    SAME(TableComponentID);
}

// Maps a merge side to the project data loaded in the matching slot. A side other than left, right
// or base yields null, and callers have to test for it.
const model::TComp_Data *sideSlot(TMrgSide aSide)
{
    switch (aSide) {
    case msLeft:
        return model::sideData(LeftProjectSlot);
    case msRight:
        return model::sideData(RightProjectSlot);
    case msBase:
        return model::sideData(BaseProjectSlot);
    default:
        return nullptr;
    }
}

// Finds the current program of a side. The one CurrentProgramIndex is applied to whichever side is
// asked for, so the same position must mean the same program on all sides.
const TProgram *sideProgram(TMrgSide aSide)
{
    const model::TComp_Data *data = sideSlot(aSide);
    // Null data, a negative index or an index past the side's list means that the side has no such
    // program. With 5 programs, index 4 is the last one accepted and 5 gives null.
    const int index = mergeState().CurrentProgramIndex;
    if (!data || index < 0 || index >= static_cast<int>(data->Programs.size()))
        return nullptr;
    // Points into the side's Programs vector, so the pointer must not be kept across a change of
    // that vector. The three getters below read one field from it and drop it.
    return &data->Programs[static_cast<std::size_t>(index)];
}

// Case-sensitive, as QString::contains is by default.
bool contains(const QString &aText, const char *aPart)
{
    return aText.contains(QLatin1String(aPart));
}

} // namespace

// Empty when the side has no current program, which a caller cannot tell from a program without a
// name.
QString GetSideProgramName(TMrgSide aSide)
{
    const TProgram *program = sideProgram(aSide);
    return program ? program->Name : QString();
}

// Empty when the side has no current program, under the same conditions as the name.
QString GetSideProgramTaskType(TMrgSide aSide)
{
    const TProgram *program = sideProgram(aSide);
    return program ? QString(program->Task_Type) : QString();
}

// Reads ISN_2 of the program record, and gives 0 when the side has no current program.
int GetSideProgramISN(TMrgSide aSide)
{
    const TProgram *program = sideProgram(aSide);
    return program ? program->ISN_2 : 0;
}

// Gives one line more than aRecords has rows: the program itself comes first, so row i ends up at
// line i + 1. An empty aRecords still gives that one line. Code that pairs lines with rows has to
// allow for the shift.
MrgLines ConvertTasksToMrgLines(const std::vector<TCompareTask> &aRecords, TMrgSide aSide)
{
    // The side's own id and ISN fields; the other two sides' stay 0.
    int TMrgTaskSides::*sideID = nullptr;
    // Pointers to members let the lambda below write the side's fields without repeating the
    // switch for every row. Both are set together or both stay null, so testing one of them is
    // enough.
    int TMrgTaskSides::*sideISN = nullptr;
    switch (aSide) {
    case msLeft:
        sideID = &TMrgTaskSides::Task_ID_Left;
        sideISN = &TMrgTaskSides::Task_ISN_Left;
        break;
    case msRight:
        sideID = &TMrgTaskSides::Task_ID_Right;
        sideISN = &TMrgTaskSides::Task_ISN_Right;
        break;
    case msBase:
        sideID = &TMrgTaskSides::Task_ID_Base;
        sideISN = &TMrgTaskSides::Task_ISN_Base;
        break;
    default:
        break;
    }

    // The program line carries no row frame; besides the name and type it has the program's ISN,
    // as FlowISN and, for a known side, as that side's task ISN.
    TMrgCommon header;
    header.FlowISN = GetSideProgramISN(aSide);
    {
        // The part is filled in its own scope so that the reference is gone before the line is
        // changed further and moved.
        TMrgTask &task = header.Task().edit();
        task.TaskName = GetSideProgramName(aSide);
        task.TaskType = GetSideProgramTaskType(aSide);
    }
    // For any other side the member pointer is null and must not be applied to the part.
    if (sideISN)
        header.TaskSides().edit().*sideISN = header.FlowISN;

    // The task name goes into the task part, so the line's own text is left alone, and no data
    // index is taken over either.
    FrameRule rule;
    rule.displayText = false;
    rule.indexToData = false;
    MrgLines lines = convertRows(aRecords, rule, [&](const TCompareTask &r, TMrgCommon &l, int) {
        TMrgTask &s = l.Task().edit();
        SAME(TaskMagicID);
        SAME(TaskName);
        SAME(TaskType);
        // Creates the side part just for a known side; for another side the line carries the task
        // fields alone.
        if (sideID) {
            TMrgTaskSides &sides = l.TaskSides().edit();
            sides.*sideID = r.TaskID;
            sides.*sideISN = r.FlowISN;
        }
    });
    // Inserted after the conversion because convertRows starts a new list of its own. The
    // insertion moves the task lines back by one place.
    lines.rows().insert(lines.rows().begin(), std::move(header));
    return lines;
}

// The part keeps its own copies of several frame fields, such as Level, NodePointer, FlowISN and
// vMode. A change made later to the frame alone does not reach those copies.
MrgLines ConvertTaskPropertiesToMrgLines(const std::vector<TCompareProperty> &aRecords)
{
    FrameRule rule;
    // Text, ids, data index and XML node stay out of the frame; the program and task ids are kept
    // in the part instead, as PrgID and TaskID.
    rule.displayText = rule.programTask = rule.indexToData = rule.xmlNode = false;
    // One cache per call, and it must stay that way. If it lived longer, the characters of a freed
    // row could give their address to another text of the same length, and the cache would answer
    // with the old text.
    ConversionTexts texts;
    return convertRows(aRecords, rule, [&texts](const TCompareProperty &r, TMrgCommon &l, int) {
        TMrgTaskProp &s = l.TaskProp().edit();
        SAME(Level);
        POOLED(PropName);
        POOLED(PropValue);
        SAME(PropertyType);
        SAME(PropertyIndex);
        SAME(NodePointer);
        POOLED(vMode);
        SAME(LineBGColor);
        SAME(BlankLine);
        SAME(FlowISN);
        POOLED(vMode_toShow);
        SAME(ExprID);
        SAME(ExprISN);
        SAME(Expression);
        s.PrgID = r.ProgramID;
        SAME(TaskID);
        POOLED(PropName_toShow);
        POOLED(PropValue_toShow);
        SAME(PropValueForCompare);
        SAME(ComparePropValueForCompare);
    });
}

// Takes the same row type as the logic but fills the DataView part, with the table and key ISN as
// its additions to the common fields.
MrgLines ConvertDataViewToMrgLines(const std::vector<TCodeView_Logic> &aRecords)
{
    // Only the logic keeps the unit-header fields, the comment and the parameters.
    ConversionTexts texts;
    return convertRows(aRecords, kFullFrame,
                       [&texts](const TCodeView_Logic &r, TMrgCommon &l, int) {
                           // Replaces any index that the frame brought along: for these rows the
                           // position in the data is the operation's index.
                           l.IndexToData = r.Operation_Index;
                           TMrgDataView &s = l.DataView().edit();
                           fillCodeLine(r, s, texts);
                           SAME(TableISN);
                           SAME(Key_ISN);
                       });
}

// Differs from the data view in the part it fills and in the extra fields set after fillCodeLine.
MrgLines ConvertLogicToMrgLines(const std::vector<TCodeView_Logic> &aRecords)
{
    ConversionTexts texts;
    return convertRows(aRecords, kFullFrame,
                       [&texts](const TCodeView_Logic &r, TMrgCommon &l, int) {
                           l.IndexToData = r.Operation_Index;
                           // Kept on the line itself, not in the logic part, so it can be read
                           // without that part.
                           l.HasArguments = r.HasArguments;
                           TMrgDataView &s = l.Logic().edit();
                           fillCodeLine(r, s, texts);
                           SAME(LogicUnitHeader);
                           SAME(TXT);
                           SAME(EventHandler);
                           SAME(Comment);
                           SAME(ParametersInfo);
                       });
}

// ChangeSide goes onto the line, while the expression and its id go into the part.
MrgLines ConvertExpressionsToMrgLines(const std::vector<TPrgTaskExpressions_Array> &aRecords)
{
    return convertRows(aRecords, kFullFrame,
                       [](const TPrgTaskExpressions_Array &r, TMrgCommon &l, int) {
                           l.ChangeSide = r.ChangeSide;
                           TMrgExpr &s = l.Expr().edit();
                           SAME(Expression);
                           SAME(ExprID);
                       });
}

// The row's Comment becomes the part's Comments, so SAME cannot be used for it.
MrgLines ConvertEventsToMrgLines(const std::vector<TcodeView_PrgTaskEvent_Array> &aRecords)
{
    return convertRows(aRecords, kFullFrame,
                       [](const TcodeView_PrgTaskEvent_Array &r, TMrgCommon &l, int) {
                           TMrgEvent &s = l.Event().edit();
                           SAME(EventID);
                           SAME(EventDescription);
                           SAME(TriggerType);
                           SAME(TriggerType_toShow);
                           SAME(Trigger);
                           SAME(Parameters);
                           SAME(ForceExit);
                           SAME(ArgsNo);
                           SAME(PublicName);
                           SAME(Expose);
                           s.Comments = r.Comment;
                       });
}

// The whole frame is taken over and the device fields keep their names, so a new device field
// needs just one more SAME line here.
MrgLines ConvertIODevicesToMrgLines(const std::vector<TcodeView_PrgTaskIOFile_Array> &aRecords)
{
    return convertRows(aRecords, kFullFrame,
                       [](const TcodeView_PrgTaskIOFile_Array &r, TMrgCommon &l, int) {
                           TMrgIODevice &s = l.IODevice().edit();
                           SAME(IOFileID);
                           SAME(IOFileName);
                           SAME(Media);
                           SAME(Printer);
                           SAME(Access);
                           SAME(Format);
                           SAME(ExpVar);
                           SAME(PDlg);
                           SAME(Rows);
                       });
}

// Level is left at its initial value even though the rest of the frame is copied.
MrgLines ConvertDBTablesToMrgLines(const std::vector<TCodeView_PrgTaskDBTable_Array> &aRecords)
{
    FrameRule rule;
    rule.levelZero = true;
    return convertRows(aRecords, rule,
                       [](const TCodeView_PrgTaskDBTable_Array &r, TMrgCommon &l, int pos) {
                           // The component id is kept twice, on the line and again in the part
                           // below, and both come from the same row field.
                           l.MagicComponentID = r.Table_Magic_Component_v10_ID;
                           TMrgDBTable &s = l.DBTable().edit();
                           // Numbered by position in the list, from 1: the row at position 2 gets
                           // 3. Blank rows count as well, so the number is the place in the
                           // compared list.
                           s.SeqNo = pos + 1;
                           SAME(TableID);
                           SAME(TableName);
                           SAME(Access);
                           SAME(Share);
                           SAME(Open);
                           SAME(Expr);
                           SAME(Expr_details);
                           SAME(IdentifyRowModifications);
                           SAME(XMLVar_AA);
                           SAME(XMLVar_Name);
                           SAME(Cache);
                           SAME(Table_v10ID);
                           SAME(Table_Magic_Component_ID);
                           SAME(Table_Magic_Component_v10_ID);
                           SAME(IsXML);
                           SAME(IsJSON);
                       });
}

// A sort segment's fields go into the part unchanged, under the same names as in the row.
MrgLines ConvertSortsToMrgLines(const std::vector<TcodeView_PrgTaskSort_Array> &aRecords)
{
    return convertRows(aRecords, kFullFrame,
                       [](const TcodeView_PrgTaskSort_Array &r, TMrgCommon &l, int) {
                           TMrgSort &s = l.Sort().edit();
                           SAME(SegmentID);
                           SAME(Variable_ID);
                           SAME(Var_Real);
                           SAME(Variable_AA);
                           SAME(Size);
                           SAME(Direction);
                       });
}

// Besides the text, the part keeps what the display needs, such as BoldFont, MultiLine and
// NodeHeight, and the ISNs of the field, its parent and the expression.
MrgLines ConvertSQLCommandsToMrgLines(const std::vector<TSQLCommand_array> &aRecords)
{
    return convertRows(aRecords, kFullFrame, [](const TSQLCommand_array &r, TMrgCommon &l, int) {
        TMrgSQL &s = l.SQL().edit();
        SAME(PropName);
        SAME(PropValue);
        SAME(Arg_ID);
        // The SQL argument alignment finds the statement, argument and heading lines by it.
        SAME(ArgumentType);
        SAME(BoldFont);
        SAME(CompareISNs);
        SAME(FieldISN);
        SAME(ParentISN);
        SAME(ExprISN);
        SAME(MultiLine);
        SAME(NodeHeight);
    });
}

MrgLines ConvertRangesToMrgLines(const std::vector<TCodeView_PrgTaskRange_Array> &aRecords)
{
    return convertRows(aRecords, kFullFrame,
                       [](const TCodeView_PrgTaskRange_Array &r, TMrgCommon &l, int) {
                           TMrgRange &s = l.Range().edit();
                           SAME(PropName);
                           SAME(PropValue);
                           SAME(PropertyType);
                           SAME(PropertyIndex);
                           SAME(MultiLine);
                           SAME(DataType);
                           SAME(VariableISN);
                           SAME(VariableParentISN);
                           // Range rows supply no segment number here, so the field is set to a
                           // fixed 0.
                           s.SegmentID = 0;
                       });
}

// The list level of a form; the form's properties and tags are converted by the two functions that
// follow. HasChangedDetails is carried along so that the line tells of changes below it.
MrgLines ConvertFormsToMrgLines(const std::vector<TForm_Array> &aRecords)
{
    return convertRows(aRecords, kFullFrame, [](const TForm_Array &r, TMrgCommon &l, int) {
        TMrgForm &s = l.Form().edit();
        SAME(FormIndex);
        SAME(Display_ID);
        SAME(FormName);
        SAME(FormClass);
        SAME(FormArea);
        SAME(FormModel);
        SAME(FormInterfaceType);
        SAME(HasChangedDetails);
        SAME(EmptyForm);
        // Renamed on the way: the row's TableISN is the part's TableControlISN.
        s.TableControlISN = r.TableISN;
    });
}

// The property name and value are in the part, so the line gets no display text. The shown value
// and the value for comparison are separate fields and both are kept.
MrgLines ConvertFormPropertiesToMrgLines(const std::vector<TFormProperty> &aRecords)
{
    FrameRule rule;
    rule.displayText = rule.xmlNode = false;
    return convertRows(aRecords, rule, [](const TFormProperty &r, TMrgCommon &l, int) {
        TMrgFormProperty &s = l.FormProperty().edit();
        SAME(Display_ID);
        SAME(PropertyNameID);
        SAME(PropName);
        SAME(PropValue);
        SAME(PropValueForCompare);
        SAME(ComparePropValueForCompare);
        SAME(Expression);
        SAME(Index);
        SAME(vDataSource);
        SAME(vColumn);
        SAME(Magic_Component_ID);
    });
}

MrgLines ConvertFormTagsToMrgLines(const std::vector<TCompareTag> &aRecords)
{
    return convertRows(aRecords, kFullFrame, [](const TCompareTag &r, TMrgCommon &l, int pos) {
        // The position counted from 1, blank rows included, so the first tag line has Seq 1.
        l.Seq = pos + 1;
        TMrgFormTag &s = l.FormTag().edit();
        SAME(Display_ID);
        SAME(TagNo);
        SAME(Tag_Name);
        SAME(Tag_Name_Exp);
        SAME(Tag_ISN);
        SAME(Tag_Expr);
        SAME(Tag_Picture);
        SAME(Tag_Picture_Expr);
        SAME(Field_Name);
        SAME(Virtual_ID);
        SAME(Table_ID);
        SAME(Table_Field_ISN);
        SAME(v10_ParentID);
        SAME(v10_VariableID);
        SAME(IndexToData);
        SAME(LineToSelect);
    });
}

// Splits a web service argument name into direction, header flag, remote name and namespace. For
// "ns":header_x__out, quotes included, the quote-colon pair is at 3, so RemoteName is
// header_x__out, NameSpace is the two characters ns, Mode is Out and Header is true. Parts that
// are not found stay empty.
WebServiceArgumentName ParseWebServiceArgumentName(const QString &aName)
{
    WebServiceArgumentName parts;
    // In is the answer when neither marker occurs. The two tests do not interfere, because
    // "__inout" does not contain "__out"; a name with both markers ends as Out, the later test.
    parts.Mode = QStringLiteral("In");
    if (contains(aName, "__inout"))
        parts.Mode = QStringLiteral("InOut");
    if (contains(aName, "__out"))
        parts.Mode = QStringLiteral("Out");
    parts.Header = contains(aName, "header_");
    const QLatin1String quoteColon("\":");
    // The first quote-colon pair decides; everything after it is the remote name, so mid skips two
    // characters.
    const int remote = aName.indexOf(quoteColon);
    if (remote >= 0)
        parts.RemoteName = aName.mid(remote + 2);
    const int quote = aName.indexOf(QLatin1Char('"'));
    // A name with two quotes in a row anywhere gives no namespace, though its remote name is still
    // set above.
    if (quote >= 0 && !contains(aName, "\"\"")) {
        // The search starts at the opening quote itself. In a name like ":x the pair is found at
        // that very quote, so end equals quote and nothing lies between them.
        const int end = aName.indexOf(quoteColon, quote);
        // Without a quote-colon pair after the quote there is no namespace to cut out.
        if (end > quote)
            parts.NameSpace = aName.mid(quote + 1, end - quote - 1);
    }
    return parts;
}

// One converter for the arguments of every kind of call; aArgumentType is stamped on the lines and
// decides how name and description are read. aSlot must be the project slot the rows came from,
// since variables and expressions are looked up there.
MrgLines ConvertArgumentsToMrgLines(const std::vector<TCodeView_Argument> &aRecords,
                                    TArgumentType aArgumentType, int aSlot)
{
    return convertRows(aRecords, kFullFrame, [&](const TCodeView_Argument &r, TMrgCommon &l, int) {
        l.ArgumentType = aArgumentType;
        TMrgArgument &s = l.Argument().edit();
        s.ID = r.Arg_ID;
        s.Name = r.Arg_Name;
        s.Variable = r.Arg_Var;
        s.VarISN = r.ArgVar_v10ID;
        s.VarParentISN = r.ArgVar_v10ParentID;
        s.Expression = r.Arg_Expr_ID;
        s.Skip = r.Arg_Skip;
        s.Model = r.Arg_ModelISN;
        s.Magic_Component_ID = r.Arg_ModelCompISN;
        s.Attribute = r.Arg_Attribute;
        s.Picture = r.Arg_Picture;
        SAME(DotNetType);
        SAME(DotNetReference);
        SAME(Comment);
        // Expression keeps the row's reference, while Expression_toShow gets the id that the
        // lookup returns for it. Without a positive reference there is no lookup and the field
        // keeps its initial value.
        if (r.Arg_Expr_ID > 0)
            s.Expression_toShow = text::GetExpressionIDByFlowISN(
                model::SideInSlot(aSlot), r.Program_ID, r.Task_ID, r.Arg_Expr_ID);

        // Sets the description from the argument name for the listed kinds. Web service arguments
        // have their name taken apart instead and get their description further down, as do the
        // kinds that fall to default.
        switch (aArgumentType) {
        case atCallOp:
        case atRaiseEventOp:
        case atInvokeUDP:
        case atInvokeDotNet:
        case atSubForm:
            s.Description = r.Arg_Name;
            break;
        case atInvokeWSL: {
            const WebServiceArgumentName parts = ParseWebServiceArgumentName(r.Arg_Name);
            s.Mode = parts.Mode;
            s.Header = parts.Header;
            // Empty parts are not written, so the fields stay as they were constructed.
            if (!parts.RemoteName.isEmpty())
                s.RemoteName = parts.RemoteName;
            if (!parts.NameSpace.isEmpty())
                s.NameSpace = parts.NameSpace;
            break;
        }
        default:
            break;
        }

        // The fallback for kinds without a description and for arguments with an empty name. A
        // variable has precedence: once Arg_Var is filled, the expression is not tried, even if
        // the variable lookup yields an empty name.
        if (s.Description.isEmpty()) {
            if (!r.Arg_Var.isEmpty()) {
                s.Description
                    = text::GetVariableName(model::SideInSlot(aSlot), r.Program_ID, r.Task_ID,
                                            r.ArgVar_v10ID, r.ArgVar_v10ParentID);
            } else if (s.Expression_toShow > 0) {
                // The text is looked up by the id found above, not by the row's reference. Its
                // literals are then translated with the same side, program and task, as the ids
                // inside it have a meaning only there.
                const QString expression = text::GetExpressionText(
                    model::SideInSlot(aSlot), r.Program_ID, r.Task_ID, s.Expression_toShow);
                s.Description = text::TranslateExpressionLiterals(
                    model::SideInSlot(aSlot), expression, r.Program_ID, r.Task_ID);
            }
        }
    });
}

MrgLines ConvertModelsToMrgLines(const std::vector<TCompareModel> &aRecords)
{
    // The model's id is its part's ID: an extras part for it alone would cost every model line
    // of every side more than the part that holds it.
    return convertRows(aRecords, kFullFrame, [](const TCompareModel &r, TMrgCommon &l, int) {
        // The object pointer is copied as a plain value to the line, not to the model part.
        l.ObjectP = r.ObjectP;
        TMrgModel &s = l.Model().edit();
        SAME(ID);
        SAME(Name);
        SAME(MClass);
        SAME(Attribute);
        SAME(Picture);
        SAME(Folder);
        SAME(Public_Name);
        SAME(Comment);
    });
}

MrgLines ConvertDataSourcesToMrgLines(const std::vector<TDataSource> &aRecords)
{
    FrameRule rule;
    rule.indexToData = false;
    return convertRows(aRecords, rule, [](const TDataSource &r, TMrgCommon &l, int) {
        l.DataSource_id = r.DataSourceID;
        // The description serves as the data source name in the extras and is stored a second time
        // as Desc in the part.
        l.setExtra(&records::TMrgLineExtras::DataSource_name, r.Desc);
        l.DataSource_IsXML = r.IsXML;
        // Marks filler rows on the line, in addition to the BlankLine flag that the frame brings.
        l.PaddingLine = r.PaddingLine;
        TMrgDataSources &s = l.DS().edit();
        SAME(Display_Text);
        SAME(DataSourceID);
        SAME(Desc);
        SAME(Name);
        SAME(DBName);
        SAME(Folder);
        SAME(Public_Name);
        SAME(HeaderLine);
        SAME(IsInnerDataSource);
    });
}

// aDataSourceID is written to every line because it is passed in by the caller and not read from
// the property rows; rows of different data sources must therefore be converted in separate calls.
MrgLines ConvertDataSourcePropertiesToMrgLines(const std::vector<TCompareProperty> &aRecords,
                                               int aDataSourceID)
{
    FrameRule rule;
    // The texts are kept in the part, so the frame gets none; the program and task ids are copied
    // if the row type has them.
    rule.displayText = rule.indexToData = rule.xmlNode = false;
    return convertRows(aRecords, rule, [&](const TCompareProperty &r, TMrgCommon &l, int) {
        l.DataSource_id = aDataSourceID;
        TMrgDataSourcesProperty &s = l.DSProperty().edit();
        SAME(PropName);
        SAME(PropValue);
        SAME(SectionHeader);
        SAME(PropertyType);
        SAME(PropertyIndex);
        SAME(ExprID);
        SAME(ExprISN);
        SAME(Expression);
        SAME(PropName_toShow);
        SAME(PropValue_toShow);
        SAME(PropValueForCompare);
        SAME(ComparePropValueForCompare);
        SAME(PropertyNameID);
        SAME(SourceTable);
        SAME(SourceTable_MagicComponent);
        SAME(Trigger_Type);
        SAME(SkipCoverting_PropValue_toShow);
    });
}

MrgLines ConvertColumnsToMrgLines(const std::vector<TColumn> &aRecords)
{
    FrameRule rule;
    rule.levelZero = true;
    return convertRows(aRecords, rule, [](const TColumn &r, TMrgCommon &l, int) {
        // The row's TableID becomes the line's DataSource_id, which ties the column to its data
        // source. Indexes and foreign keys do the same.
        l.DataSource_id = r.TableID;
        TMrgDataSourcesColumn &s = l.DSColumn().edit();
        SAME(ColumnID);
        SAME(Name);
        SAME(Model);
        SAME(Magic_Component_ID);
        SAME(Attribute);
        SAME(Picture);
        SAME(Comment);
        SAME(HasChangedProperties);
    });
}

// Built like the columns: Level stays at its initial value and the owner's id comes from TableID.
MrgLines ConvertIndexesToMrgLines(const std::vector<TIndex> &aRecords)
{
    FrameRule rule;
    rule.levelZero = true;
    return convertRows(aRecords, rule, [](const TIndex &r, TMrgCommon &l, int) {
        l.DataSource_id = r.TableID;
        TMrgDataSourcesIndex &s = l.DSIndex().edit();
        SAME(IndexID);
        SAME(Name);
        SAME(IndexType);
        SAME(Primary);
        SAME(Comment);
        SAME(HasChangedDetails);
    });
}

MrgLines ConvertForeignKeysToMrgLines(const std::vector<TForeignKey> &aRecords)
{
    FrameRule rule;
    rule.levelZero = true;
    // In contrast to columns and indexes, the data index is withheld here as well.
    rule.indexToData = false;
    return convertRows(aRecords, rule, [](const TForeignKey &r, TMrgCommon &l, int) {
        l.DataSource_id = r.TableID;
        TMrgDataSourcesForeignKey &s = l.DSForeignKey().edit();
        SAME(FIndexID);
        SAME(Name);
        SAME(Referenced_Table_ISN);
        SAME(Referenced_Table_ID);
        SAME(Referenced_Table_Name);
        SAME(Referenced_Key_ISN);
        SAME(Referenced_Key_ID);
        SAME(Referenced_Key_Name);
        SAME(Magic_Component_ID);
        SAME(Comment);
        SAME(CreateInDB);
        SAME(HasChangedDetails);
    });
}

// The help's id is stored twice, in the extras for access by line and in the part.
MrgLines ConvertHelpsToMrgLines(const std::vector<TCompareHelp> &aRecords)
{
    return convertRows(aRecords, kFullFrame, [](const TCompareHelp &r, TMrgCommon &l, int) {
        l.setExtra(&records::TMrgLineExtras::HelpID, r.ID);
        TMrgHelp &s = l.Help().edit();
        SAME(ID);
        SAME(Name);
        SAME(HType);
        SAME(Folder);
        SAME(Public_Name);
        SAME(Text);
        SAME(Model_ID);
        SAME(Magic_Component_ID);
        SAME(Comment);
        SAME(FontID);
        SAME(Right_Create);
        SAME(Right_Query);
        SAME(Right_Modify);
        SAME(Right_Delete);
    });
}

MrgLines ConvertRightsToMrgLines(const std::vector<TCompareRight> &aRecords)
{
    return convertRows(aRecords, kFullFrame, [](const TCompareRight &r, TMrgCommon &l, int) {
        l.setExtra(&records::TMrgLineExtras::RightID, r.Right_ID);
        TMrgRight &s = l.Right().edit();
        SAME(Right_ID);
        SAME(Name);
        SAME(Key);
        SAME(Folder);
        // The spelling differs in the row, so the copy is written out.
        s.Public_Name = r.Public_name;
        SAME(PublicRight);
        SAME(Comment);
    });
}

MrgLines ConvertMenusToMrgLines(const std::vector<TCompareMenu> &aRecords)
{
    // The menu text belongs to the menu part only.
    FrameRule rule;
    rule.displayText = false;
    return convertRows(aRecords, rule, [](const TCompareMenu &r, TMrgCommon &l, int) {
        // Both ids are needed on the line, that of the menu and that of the entry in it; the part
        // holds them too, along with the parent entry's id.
        l.setExtra(&records::TMrgLineExtras::MainMenuID, r.Main_Menu_ID);
        l.setExtra(&records::TMrgLineExtras::MenuEntryID, r.Menu_Entry_ID);
        TMrgMenu &s = l.Menu().edit();
        SAME(Main_Menu_ID);
        SAME(Parent_Menu_Entry_ID);
        SAME(Menu_Entry_ID);
        SAME(MType);
        SAME(Name);
        SAME(Flag);
        SAME(Desc);
        SAME(Rights);
        SAME(Rights_Magic_Component_ID);
        SAME(Help);
        SAME(Prompt);
        SAME(Call_Program);
        SAME(Ext);
        SAME(Prg_Magic_Component_ID);
        SAME(Help_Magic_Component_ID);
        SAME(Prompt_Magic_Component_ID);
        SAME(Destination_Context);
        SAME(Display_Text);
        SAME(MType_desc);
        SAME(ConnectedIndexNo);
        SAME(OriginalIndexNo);
        SAME(HeaderMarkedForChangedSubs);
        SAME(Comment);
        SAME(NoOfSubItems);
        SAME(AccessKey);
    });
}

MrgLines ConvertCRRToMrgLines(const std::vector<TCompareCRR> &aRecords)
{
    FrameRule rule;
    rule.levelZero = true;
    return convertRows(aRecords, rule, [](const TCompareCRR &r, TMrgCommon &l, int) {
        // The id is kept in the extras and in the part from the same row field, so both must be
        // changed together if one ever is.
        l.setExtra(&records::TMrgLineExtras::CRRID, r.ID);
        TMrgCRR &s = l.CRR().edit();
        SAME(ID);
        SAME(Name);
        SAME(Description);
        SAME(ComponentType);
        SAME(Folder);
        SAME(MciFile);
        SAME(CabinetFile);
        SAME(ProjectFile);
        SAME(HelpFile);
        SAME(HelpKey);
        SAME(AssemblyName);
        SAME(AssemblyPath);
        SAME(EndPointUrl);
        SAME(Comments);
    });
}

MrgLines ConvertProgsToMrgLines(const std::vector<TCompareProg> &aRecords)
{
    return convertRows(aRecords, kFullFrame, [](const TCompareProg &r, TMrgCommon &l, int) {
        TMrgProg &s = l.Prog().edit();
        SAME(ID);
        SAME(ISN);
        // The row's Name is called ProgramName in the part; the two ids and the folder fields keep
        // their names.
        s.ProgramName = r.Name;
        SAME(FolderISN);
        SAME(Folder);
    });
}

MrgLines ConvertFoldersToMrgLines(const std::vector<TCompareFolder> &aRecords)
{
    return convertRows(aRecords, kFullFrame, [](const TCompareFolder &r, TMrgCommon &l, int) {
        // The generic id column of the line also serves folders.
        l.setExtra(&records::TMrgLineExtras::ModelID, r.ID);
        TMrgFolder &s = l.Folder().edit();
        SAME(ID);
        SAME(Name);
        // The folder's own ISN goes into FolderISN. In a program line the field of that name
        // refers to the folder the program is in.
        s.FolderISN = r.ISN;
    });
}

MrgLines ConvertProjectPropertiesToMrgLines(const std::vector<TCompareProjectProperty> &aRecords)
{
    // Header lines and property lines pass through the same conversion; IsHeaderLine in the part
    // tells them apart.
    return convertRows(aRecords, kFullFrame,
                       [](const TCompareProjectProperty &r, TMrgCommon &l, int) {
                           TMrgProjProps &s = l.ProjProps().edit();
                           SAME(ID);
                           SAME(Header);
                           SAME(IsHeaderLine);
                           SAME(PropertyName);
                           SAME(PropertyValue);
                           SAME(Arg_Val);
                           SAME(Arg_Obj);
                           SAME(Arg_Comp);
                       });
}

MrgLines ConvertAliasesToMrgLines(const std::vector<TCompareAliases> &aRecords)
{
    return convertRows(aRecords, kFullFrame, [](const TCompareAliases &r, TMrgCommon &l, int) {
        // Aliases share the generic id column with folders, so an id read from it has a meaning
        // only together with the line's section.
        l.setExtra(&records::TMrgLineExtras::ModelID, r.ID);
        TMrgAlias &s = l.Alias().edit();
        SAME(ID);
        SAME(ISN);
        SAME(Name);
        SAME(DotNetType);
    });
}

#undef SAME

// The rows hold just an index, so the relationship record is fetched from the project data that
// aHeader.Project names. That data must be the same as when the header was filled, or the indexes
// point at other records.
MrgLines ConvertRelationshipsToMrgLines(const TCompareHeader &aHeader)
{
    const model::TComp_Data *data = model::sideData(aHeader.Project);
    return convertRows(aHeader.Data, kFullFrame, [&](const TCompareData &r, TMrgCommon &l, int) {
        // A blank row, a missing project or an index outside the list leaves the line with its
        // frame and no relationship. The line is still kept, so both sides stay aligned.
        if (r.BlankLine || !data || r.IndexToData < 0
            || r.IndexToData >= static_cast<int>(data->DataRelationships.size()))
            return;
        l.Relationship() = data->DataRelationships[static_cast<std::size_t>(r.IndexToData)];
    });
}

// Gives the task list a single line that stands for the current program, with the first task's XML
// node of the three sides when a callback is given. Name and type come from the left side, and are
// empty if it has no such program.
void BuildOneLineTaskList(const SideFirstTaskNodeFn &aFirstTaskNode)
{
    MrgLines &list = mergeState().TaskList;
    // A list that already has lines is left as it is, so calling this again changes nothing; to
    // rebuild, the list has to be emptied first.
    if (!list.empty())
        return;
    TMrgCommon line;
    line.Program_ID = mergeState().CurrentProgramIndex;
    TMrgTask &task = line.Task().edit();
    task.TaskName = GetSideProgramName(msLeft);
    task.TaskType = GetSideProgramTaskType(msLeft);
    // An empty std::function throws when called, so the side part is created just when there is a
    // callback to fill it.
    if (aFirstTaskNode) {
        TMrgTaskSides &sides = line.TaskSides().edit();
        sides.TaskXMLNode_Left = aFirstTaskNode(msLeft);
        sides.TaskXMLNode_Right = aFirstTaskNode(msRight);
        sides.TaskXMLNode_Base = aFirstTaskNode(msBase);
    }
    list.rows().push_back(std::move(line));
}

// Makes the three-way folder lines out of two two-way comparisons, ancestor against left and
// ancestor against right, and puts them in the working sets. Data sources get their relationships
// treated the same way; for any other repository the relationship set is not touched.
void BuildFolderAndRelationshipMrgLines(TRepository aRepository,
                                        const foundation::MergeOptions &aOptions)
{
    const int kind = static_cast<int>(aRepository);
    const bool relationships = aRepository == rpDataSources;

    MrgLines folders[3]; // Left, Right, Base
    // In the same order as the folders: 0 left, 1 right, 2 ancestor.
    MrgLines links[3];
    // Compares the ancestor (left) with one branch (right); the ancestor's lines are taken from
    // the first comparison.
    const auto compareWith = [&](int aBranchSlot, int aBranch) {
        // Both lists are filled afresh for each branch, so the second comparison does not start
        // from rows that the first one has aligned.
        const compare::ComparedRows<TCompareFolder> compared = compare::CompareFolders(
            compare::FillFolders(kind, model::SideInSlot(BaseProjectSlot)),
            compare::FillFolders(kind, model::SideInSlot(aBranchSlot)), aOptions);
        if (aBranch == 0)
            folders[2] = ConvertFoldersToMrgLines(compared.left);
        folders[aBranch] = ConvertFoldersToMrgLines(compared.right);
        if (relationships) {
            TCompareHeader base { sRelationships, BaseProjectSlot,
                                  compare::FillRelationshipCompareData(
                                      model::SideInSlot(BaseProjectSlot), 0) };
            TCompareHeader branch { sRelationships, aBranchSlot,
                                    compare::FillRelationshipCompareData(
                                        model::SideInSlot(aBranchSlot), 0) };
            // The comparison is given the two headers themselves, and its outcome is read from
            // them; converting them before this call would give uncompared lines.
            compare::CompareRelationships(
                base, branch, aOptions, false,
                { model::SideInSlot(BaseProjectSlot), model::SideInSlot(aBranchSlot) });
            if (aBranch == 0)
                links[2] = ConvertRelationshipsToMrgLines(base);
            links[aBranch] = ConvertRelationshipsToMrgLines(branch);
        }
    };
    compareWith(LeftProjectSlot, 0);
    compareWith(RightProjectSlot, 1);

    // The sets are replaced as a whole after both comparisons are done, so no set holds the left
    // lines of this run beside the right lines of an earlier one.
    SectionArrays *folderSet = WorkingSet(sFolders);
    folderSet->Left = folders[0];
    folderSet->Right = folders[1];
    folderSet->Base = folders[2];
    if (relationships) {
        SectionArrays *linkSet = WorkingSet(sRelationships);
        linkSet->Left = links[0];
        linkSet->Right = links[1];
        linkSet->Base = links[2];
    }
}

// A linear search through the program list of slot 0; the first entry with the ISN wins if there
// are several. The result 0 means not found, so callers should test for it before using the id.
int FindProgramIDByISN(int aISN)
{
    for (const TSinglePrg &entry : model::projectStore().singleProgramLists[0])
        if (entry.ISN == aISN)
            return entry.ProgramID;
    return 0;
}

} // namespace merge
