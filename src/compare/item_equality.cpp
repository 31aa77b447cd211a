/*
 * Decides whether two items of a project are equal: two logic lines of one kind, or two rows of
 * one section. AreSectionItemsEqual picks an ItemRule by kind or section, compares the listed
 * fields of the two records, and lets the mark rule say whether that settles the answer. If it
 * does not, the Select checks or the logic-line comparison may follow. The merge and the compare
 * program have separate field lists for many kinds, chosen by the lists setting of the caller's
 * tables. The records are found by position in the arrays of the two sides and are not changed.
 */
#include "compare/item_equality.h"

#include "compare/data_source_items.h"
#include "compare/logic_line_comparison.h"
#include "compare/variable_comparison.h"
#include "foundation/control_type_names.h"
#include "model/interned_texts.h"
#include "model/project_store.h"
#include "text/model_types.h"
#include "text/side_addressing.h"

#include <vector>

namespace compare {

using namespace records;
using model::TComp_Data;

namespace {

// The two sides of one call.
struct SidePair
{
    model::SideRef left;
    model::SideRef right;
    bool byISN = true; // referenced expressions and tables compared by their platform ids
    // The caller's DecideByFields: a Call's condition is then compared as stored.
    bool decideByFields = false;
    // Points at the caller's tables for the length of one call. Null is allowed and makes
    // sameDefinitionTasks compare by value.
    const ItemFieldTables *tables = nullptr;
};

// One compared field of a row type.
template<class Row> struct FieldRule
{
    const char *name;
    // A plain function pointer keeps the rule tables constexpr. A lambda used here cannot capture,
    // so whatever a rule needs beyond the two rows has to come in through SidePair.
    bool (*same)(const Row &, const Row &, const SidePair &);
};

// The plain rule: the values are equal (integers, characters, flags and exact texts alike).
#define SAME(field)                                                                                \
    FieldRule<Row>                                                                                 \
    {                                                                                              \
#field, [](const Row &l, const Row &r, const SidePair &) { return l.field == r.field; }    \
    }
// A comment number: the two sides' comment texts are equal.
#define SAME_COMMENT(field)                                                                        \
    FieldRule<Row>                                                                                 \
    {                                                                                              \
#field, [](const Row &l, const Row &r, const SidePair &s) {                                \
            return model::GetCommentText(s.left, l.field)                                      \
                == model::GetCommentText(s.right, r.field);                                    \
        }       \
    }
// The platform-id field when referenced expressions are compared by ISN, else the other one.
#define SAME_BY_ISN_ELSE(isnField, otherField)                                                      \
    FieldRule<Row>                                                                                  \
    {                                                                                               \
#isnField,                                                                                  \
            [](const Row &l, const Row &r,                                                          \
               const SidePair &                                                                     \
                   s) { return s.byISN ? l.isnField == r.isnField : l.otherField == r.otherField; } \
    }

namespace select_line {
using Row = TOperation_Select;
// The line's own settings (condition, differential update, toolkit index) are compared too: a
// branch that changes one of them changes the line, and the merge must carry it.
constexpr FieldRule<Row> fields[] = {
    SAME(Select_MOD),   SAME(Field_ISN),   SAME(IS_Prm),         SAME(Magic_Component_ID),
    SAME(Range_Min),    SAME(Range_Max),   SAME(Locate_Min),     SAME(Locate_Max),
    SAME(ASS),          SAME(DisplayName), SAME(ExposedToRoute), SAME(ExposedToClient),
    SAME(Changed_Name), SAME(Flow_CND),    SAME(Diff_Update),    SAME(DitIndexForToolkit),
};
// The compare program weighs the selection itself; the line's own settings that its texts do
// not show are left out.
constexpr FieldRule<Row> compareFields[] = {
    SAME(Select_MOD), SAME(IS_Prm),    SAME(Magic_Component_ID),
    SAME(Range_Min),  SAME(Range_Max), SAME(Locate_Min),
    SAME(Locate_Max), SAME(ASS),       SAME(Changed_Name),
};
} // namespace select_line

namespace update_line {
using Row = TOperation_Update;
// Shared by the merge and the compare program, but with different follow-ups: the merge stops
// after the mark rule, while the compare program goes on to the logic lines.
constexpr FieldRule<Row> fields[] = {
    SAME(v10_VariableID), SAME(v10_ParentID), SAME(Disabled),    SAME(Expression),
    SAME(Flow_CND),       SAME(ForcedUpdate), SAME(Incremental),
};
} // namespace update_line

namespace verify_line {
using Row = TOperation_Verify;
constexpr FieldRule<Row> fields[] = {
    SAME(Mode),
    SAME(Disabled),
    SAME(Expression),
    SAME(Display),
    SAME(Text),
    SAME(Buttons),
    SAME(TitleTxt),
    SAME(DefaultButton),
    SAME(DefaultButtonExp),
    SAME(Image),
    SAME(TitleExpr),
    SAME(v10_ReturnParentID),
    SAME(v10_ReturnVariableID),
};
// Has AppendToErrorLog on top of the fields listed above. In the merge, a line that differs in
// that field alone passes the field test, and the logic-line comparison that follows decides,
// unless the line is marked M.
constexpr FieldRule<Row> compareFields[] = {
    SAME(Mode),
    SAME(Disabled),
    SAME(Expression),
    SAME(Display),
    SAME(Text),
    SAME(Buttons),
    SAME(TitleTxt),
    SAME(DefaultButton),
    SAME(DefaultButtonExp),
    SAME(Image),
    SAME(TitleExpr),
    SAME(AppendToErrorLog),
    SAME(v10_ReturnParentID),
    SAME(v10_ReturnVariableID),
};
} // namespace verify_line

namespace call_line {
using Row = TOperation_Call_Task;
// The merge compares each of these as stored. The compare program's list has the same fields, but
// puts its own rules in place of the lock, the condition and the route flag.
constexpr FieldRule<Row> fields[] = {
    SAME(Mode),
    SAME(Display),
    SAME(Lock),
    SAME(Wait),
    SAME(Sync_Upade),
    SAME(Remote_Service),
    SAME(Remote_Program),
    SAME(Remote_File),
    SAME(WSDL_File_Name),
    SAME(Remote_Priority),
    SAME(Call_CNV),
    SAME(Flow_CND),
    SAME(Flow_MOD),
    SAME(Flow_DIR),
    SAME(Magic_Component_v10_ID),
    SAME(v10_ReturnParentID),
    SAME(v10_ReturnVariableID),
    SAME(ReturnedContext_v10_ID),
    SAME(ReturnedContext_v10_ParentID),
    SAME(CallObject_v10ID),
    SAME(IsRoute),
    SAME(RoutePath),
    SAME(Destination),
    SAME(Disabled),
};

// The lock matters only to a call that passes arguments.
constexpr FieldRule<Row> lockWithArguments { "Lock",
                                             [](const Row &l, const Row &r, const SidePair &) {
                                                 // The left line is the one asked for arguments. If
                                                 // it has none, two differing locks still count as
                                                 // equal.
                                                 return !l.HasArguments || l.Lock == r.Lock;
                                             } };

// The condition by the expression it names, unless the caller decides by the stored values.
// A condition that names no expression (yes, no) is compared as stored, so that a call whose
// condition went from yes to no still differs.
constexpr FieldRule<Row> conditionByExpression {
    "Flow_CND",
    [](const Row &l, const Row &r, const SidePair &s) {
        // Under this flag a stored 12 and a stored 15 differ even if both lead to the same
        // expression number.
        if (s.decideByFields)
            return l.Flow_CND == r.Flow_CND;
        // Each ISN is resolved within its own side, program and task, so the results are
        // expression numbers that can be compared although the stored values may differ.
        const int left
            = text::GetExpressionIDByFlowISN(s.left, l.Program_ID, l.Task_ID, l.Flow_CND);
        const int right
            = text::GetExpressionIDByFlowISN(s.right, r.Program_ID, r.Task_ID, r.Flow_CND);
        // One resolved condition is enough to compare by number: 3 against 3 is equal whatever is
        // stored, and 3 against 0 differs. When neither resolves, the stored values decide below.
        if (left > 0 || right > 0)
            return left == right;
        return l.Flow_CND == r.Flow_CND;
    }
};

// Older exports leave the route flag out where it is off; newer ones write "N".
constexpr FieldRule<Row> routeFlag { "IsRoute", [](const Row &l, const Row &r, const SidePair &) {
                                        // Trimming serves just to recognise a blank flag; another
                                        // value is compared untrimmed. So an empty flag and N are
                                        // equal, while an empty flag and Y differ.
                                        const auto flag = [](const QString &aFlag) {
                                            return aFlag.trimmed().isEmpty() ? QStringLiteral("N")
                                                                             : aFlag;
                                        };
                                        return flag(l.IsRoute) == flag(r.IsRoute);
                                    } };

constexpr FieldRule<Row> compareFields[] = {
    SAME(Mode),
    SAME(Display),
    lockWithArguments,
    SAME(Wait),
    SAME(Sync_Upade),
    SAME(Remote_Service),
    SAME(Remote_Program),
    SAME(Remote_File),
    SAME(WSDL_File_Name),
    SAME(Remote_Priority),
    SAME(Call_CNV),
    conditionByExpression,
    SAME(Flow_MOD),
    SAME(Flow_DIR),
    SAME(Magic_Component_v10_ID),
    SAME(v10_ReturnParentID),
    SAME(v10_ReturnVariableID),
    SAME(ReturnedContext_v10_ID),
    SAME(ReturnedContext_v10_ParentID),
    SAME(CallObject_v10ID),
    routeFlag,
    SAME(RoutePath),
    SAME(Destination),
    SAME(Disabled),
};
} // namespace call_line

namespace invoke_line {
using Row = TOperation_Invoke;
// Both programs use this one list for Invoke lines and go on to the logic lines afterwards, so a
// field added here affects the merge and the compare alike.
constexpr FieldRule<Row> fields[] = {
    SAME(OperationType),
    SAME(Command_expr),
    SAME(TaskID_Obj),
    SAME(TXT),
    SAME(Flow_CND),
    SAME(Option),
    SAME(Remote_Service),
    SAME(Remote_Program),
    SAME(PropertyName),
    SAME(Disabled),
    SAME(CabinetName_exp),
    SAME(ProgramName_exp),
    SAME(v10_ResultParentID),
    SAME(v10_ResultVariableID),
    SAME(v10_FaultParentID),
    SAME(v10_FaultVariableID),
    SAME(v10_ReturnValueParentID),
    SAME(v10_ReturnValueVariableID),
    SAME(v10_ReturnCodeParentID),
    SAME(v10_ReturnCodeVariableID),
    SAME(v10_ObjectParentID),
    SAME(v10_ObjectVariableID),
    SAME(v10_HeadersVariableID),
    SAME(v10_HeadersParentID),
    SAME(SoapAction),
    SAME(ReturnValueDotNetType),
    SAME(SnippetLanguage),
    SAME(FunctionName),
    SAME(WSDL_URL),
};
} // namespace invoke_line

namespace evaluate_line {
using Row = TOperation_Evaluate;
// Used by the merge. The compare program has no field list for Evaluate and goes straight to the
// logic lines.
constexpr FieldRule<Row> fields[] = {
    SAME(Expression), SAME(v10_ReturnParentID), SAME(v10_ReturnVariableID),
    SAME(Flow_CND),   SAME(Disabled),
};
} // namespace evaluate_line

namespace block_line {
using Row = TOperation_Block;
// In the merge the opening line also answers for the disabled state of its End Block, so a change
// at the end makes both lines differ in their fields.
constexpr FieldRule<Row> fields[] = { SAME(Mode), SAME(Disabled), SAME(Disabled_End_Block) };
// The End Block line reads the same Operations_Block record as its opening line, but looks at its
// own flag alone.
constexpr FieldRule<Row> endFields[] = { SAME(Disabled_End_Block) };
// The compare program leaves both disabled flags out of the field test; a Block line whose Mode
// agrees goes on to the logic lines unless it is marked M.
constexpr FieldRule<Row> compareFields[] = { SAME(Mode) };
} // namespace block_line

namespace link_line {
using Row = TOperation_Link;
constexpr FieldRule<Row> fields[] = {
    SAME(Mode),
    SAME(Table_v10ID),
    SAME(Magic_Component_ID),
    SAME(Magic_Component_v10_ID),
    SAME(Table_Changed_Name),
    SAME(Direction),
    SAME(Flow_CND),
    SAME(Key_ISN),
    SAME(Evaluate_Condition),
    SAME(v10_ReturnParentID),
    SAME(v10_ReturnVariableID),
};
// Leaves out Magic_Component_v10_ID, which the merge's list has; the remaining fields are the same
// in both.
constexpr FieldRule<Row> compareFields[] = {
    SAME(Mode),
    SAME(Table_v10ID),
    SAME(Magic_Component_ID),
    SAME(Table_Changed_Name),
    SAME(Direction),
    SAME(Flow_CND),
    SAME(Key_ISN),
    SAME(Evaluate_Condition),
    SAME(v10_ReturnParentID),
    SAME(v10_ReturnVariableID),
};
} // namespace link_line

// The definition tasks of a form line's form (when it names one) and I/O file (likewise): by
// value in a program that keeps unique ISNs, else each resolved in its own project.
template<class Row> bool sameDefinitionTasks(const Row &l, const Row &r, const SidePair &s)
{
    // The left line's program decides for both sides whether the task numbers may be compared
    // directly. If that program is not found, the caller's taskReferencesEqual is used when there
    // is one, and plain values otherwise.
    const model::TProgram *program = text::programRecord(s.left, l.Program_ID);
    const bool byValue = (program != nullptr && program->HasUniqueISN) || s.tables == nullptr
        || !s.tables->taskReferencesEqual;
    const auto same = [&](int aLeft, int aRight) {
        return byValue ? aLeft == aRight
                       : s.tables->taskReferencesEqual(l.Program_ID, r.Program_ID, aLeft, aRight,
                                                       l.Task_ID, r.Task_ID);
    };
    // Asking the left line is enough: the lists that use this rule compare v10_ID and IO_File
    // before it, so both sides hold the same values by the time it runs. A line that names no form
    // skips this test, and its form task does not count.
    if (l.v10_ID > 0 && !same(l.Form_Definition_Task, r.Form_Definition_Task))
        return false;
    // Without an I/O file its definition task has no bearing, so whatever is stored there is
    // passed over.
    return l.IO_File <= 0 || same(l.IO_File_Definition_Task, r.IO_File_Definition_Task);
}

namespace output_form_line {
using Row = TOperation_Output_Form;
// The merge compares the form's definition task by its stored number and does not look at the
// definition task of the I/O file.
constexpr FieldRule<Row> fields[] = {
    SAME(Form_Definition_Task),
    SAME(v10_ID),
    SAME(IO_File),
    SAME(Disabled),
};
// The two ids come before sameDefinitionTasks, which reads them from the left line alone. Since
// the comparison stops at the first difference, the order also spares the task lookups for lines
// whose ids differ.
constexpr FieldRule<Row> compareFields[] = {
    SAME(v10_ID),
    SAME(IO_File),
    FieldRule<Row> { "Form_Definition_Task", sameDefinitionTasks<Row> },
};
} // namespace output_form_line

namespace input_form_line {
using Row = TOperation_Input_Form;
// The merge tells forms apart by Form, the compare program by v10_ID together with the I/O file.
constexpr FieldRule<Row> fields[] = { SAME(Form_Definition_Task), SAME(Form), SAME(Disabled) };
constexpr FieldRule<Row> compareFields[] = {
    SAME(v10_ID),
    SAME(IO_File),
    FieldRule<Row> { "Form_Definition_Task", sameDefinitionTasks<Row> },
};
} // namespace input_form_line

namespace raise_event_line {
using Row = TOperation_Raise_Event;
constexpr FieldRule<Row> fields[] = {
    SAME(Event_Type),
    SAME(Event_Action),
    SAME(Key_Action),
    SAME(Event_Expression),
    SAME(COMP_EVNT_ISN),
    SAME(User_Event),
    SAME(User_Event_Definition_Task),
    SAME(Disabled),
    SAME(Magic_Component_v10_ID),
};
// Names the user event by its v10 ids, where the merge's list uses User_Event and
// User_Event_Definition_Task. Disabled is not in this list.
constexpr FieldRule<Row> compareFields[] = {
    SAME(Event_Type),    SAME(Event_Action),       SAME(Key_Action),   SAME(Event_Expression),
    SAME(COMP_EVNT_ISN), SAME(EventParent_v10_ID), SAME(Event_v10_ID), SAME(Magic_Component_v10_ID),
};
} // namespace raise_event_line

namespace declare_line {
using Row = TOperation_Declare;
// Which table number counts depends on byISN, and that flag is set from a different option in the
// merge than in the compare program.
constexpr FieldRule<Row> fields[] = {
    SAME_BY_ISN_ELSE(Table_v10ID, Table_ID),
    SAME(Magic_Component_ID),
};
} // namespace declare_line

namespace io_device {
using Row = TIOFile;
constexpr FieldRule<Row> fields[] = {
    SAME(Name),
    SAME(Rows),
    SAME(PaperSize),
    SAME(PageHeaderFormDefinitionTask),
    SAME(PageHeaderForm),
    SAME(PageFooterFormDefinitionTask),
    SAME(PageFooterForm),
    SAME(Copies),
    SAME(Copies_Expression),
    SAME(Orientation),
    SAME(PDF),
    SAME(PrintPreview),
    SAME(IONameToUse),
    SAME(CharacterSetToUse),
    SAME(VisualToLogicalTranslation),
    SAME(FlipLines),
};
} // namespace io_device

namespace db_table {
using Row = TDBTable;
// Two rules switch with byISN. Tables with DBTable_v10ID 40 on both sides but DBTable_ID 3 and 5
// agree on that rule when compared by ISN, and differ when not.
constexpr FieldRule<Row> fields[] = {
    SAME_BY_ISN_ELSE(DBTable_v10ID, DBTable_ID),
    SAME(Access),
    SAME(Share),
    SAME(Open),
    SAME(Cache),
    SAME(IdentifyRowModifications),
    SAME_BY_ISN_ELSE(XMLVar_eDevID, XMLVar_AA),
    SAME(Expression),
};
} // namespace db_table

namespace event_item {
using Row = TEvent;
constexpr FieldRule<Row> fields[] = {
    SAME(Description),    SAME(Trigger_Type), SAME(Trigger_Key),
    SAME(Trigger_Action), SAME(Trigger_Time), SAME(Trigger_Expression),
    SAME(Force_Exit),     SAME(Public_Name),  SAME(Expose),
    SAME(Comment),        SAME(ParametersNo),
};
} // namespace event_item

namespace sort_item {
using Row = TSort_Variable;
// The variable is the one field tested here; differences in the rest of a sort row are left to the
// logic-line comparison that its rule runs next.
constexpr FieldRule<Row> fields[] = { SAME(Variable_ID) };
} // namespace sort_item

namespace range_item {
using Row = TRange_Field;
// As for sort rows, anything beyond the variable is left to the logic-line comparison.
constexpr FieldRule<Row> fields[] = { SAME(Variable_ID) };
} // namespace range_item

namespace model_item {
using Row = TModel;
// The comment is compared by its text because its number has a meaning only within its own side:
// the same words may be stored under different numbers left and right.
constexpr FieldRule<Row> fields[] = {
    SAME(Desc),
    SAME(MClass),
    SAME(Attribute),
    SAME(Cell_Model),
    SAME(Cell_Model_Magic_Component_ID),
    SAME(Folder),
    SAME(Pub_name),
    SAME_COMMENT(Comment),
};
} // namespace model_item

namespace help_item {
using Row = THelp;
constexpr FieldRule<Row> fields[] = {
    SAME(Desc), SAME(HType), SAME(Text), SAME(Folder), SAME(Public_Name), SAME_COMMENT(Comment),
};
} // namespace help_item

namespace right_item {
using Row = TRight;
constexpr FieldRule<Row> fields[] = {
    SAME(Name),        SAME(Key),         SAME(Folder),
    SAME(Public_Name), SAME(PublicRight), SAME_COMMENT(Comment),
};
} // namespace right_item

namespace component_item {
using Row = TMagic_Component;
constexpr FieldRule<Row> fields[] = {
    SAME(Component_Name), SAME(Component_Description), SAME(Folder),   SAME(CabinetFile),
    SAME(ComponentType),  SAME(ProjectFile),           SAME(HelpFile), SAME(HelpKey),
    SAME(AssemblyName),   SAME(AssemblyPath),          SAME(Comments),
};
} // namespace component_item

namespace menu_argument_item {
using Row = TMenu_Arguments;
// These two fields settle the answer for a menu argument; its rule returns the field result
// without regard to the mark.
constexpr FieldRule<Row> fields[] = { SAME(Arg_Var), SAME(Skip) };
} // namespace menu_argument_item

namespace form_item {
using Row = TDisplay;
// No logic-line comparison follows for a form, so a difference outside these three fields does not
// show in this test.
constexpr FieldRule<Row> fields[] = { SAME(DClass), SAME(Name), SAME(Area) };
} // namespace form_item

namespace tag_item {
using Row = TTag;
// The merge's list compares the variable by its two ids whatever byISN says; the list below makes
// that depend on the setting.
constexpr FieldRule<Row> fields[] = {
    SAME(Tag_Name),         SAME(Tag_Name_Exp), SAME(Tag_Expr),       SAME(Tag_Picture),
    SAME(Tag_Picture_Expr), SAME(v10_ParentID), SAME(v10_VariableID),
};
// The variable by its ids when items are keyed by ISN, else by its name.
constexpr FieldRule<Row> compareFields[] = {
    SAME(Tag_Name),
    SAME(Tag_Name_Exp),
    SAME(Tag_Expr),
    SAME(Tag_Picture),
    SAME(Tag_Picture_Expr),
    FieldRule<Row> { "v10_VariableID",
                     [](const Row &l, const Row &r, const SidePair &s) {
                         // Without ISN keys a variable that has new ids but kept its name is still
                         // the same variable. With them, a renamed variable is the same one as
                         // long as both ids agree.
                         return s.byISN ? l.v10_ParentID == r.v10_ParentID
                                 && l.v10_VariableID == r.v10_VariableID
                                        : l.Field_Name == r.Field_Name;
                     } },
    SAME(Tag_Picture_Expr),
};
} // namespace tag_item

#undef SAME
#undef SAME_COMMENT
#undef SAME_BY_ISN_ELSE

// The member pointer picks the array, so one function serves the record types of every rule. Null
// stands for a side without data or a position out of range, and callers must test for it before
// reading the row.
template<class Row>
const Row *rowAt(const TComp_Data *aSide, std::vector<Row> TComp_Data::*aArray, int aIndex)
{
    if (aSide == nullptr)
        return nullptr;
    const std::vector<Row> &rows = aSide->*aArray;
    if (aIndex < 0 || aIndex >= static_cast<int>(rows.size()))
        return nullptr;
    return &rows[static_cast<std::size_t>(aIndex)];
}

// The listed fields of the two rows are all equal. A row that is not found differs from a
// found one; two rows that are both not found have nothing that differs.
template<class Row, std::size_t N>
bool fieldsEqual(std::vector<Row> TComp_Data::*aArray, const FieldRule<Row> (&aFields)[N],
                 const SidePair &aSides, int aLeftIndex, int aRightIndex)
{
    const Row *left = rowAt(aSides.left.data, aArray, aLeftIndex);
    const Row *right = rowAt(aSides.right.data, aArray, aRightIndex);
    // At least one pointer is null at this point, so they are equal exactly when both are.
    if (left == nullptr || right == nullptr)
        return left == right;
    // Stops at the first difference, so the rules after it do not run, lookups included.
    for (const FieldRule<Row> &field : aFields) {
        if (!field.same(*left, *right, aSides))
            return false;
    }
    return true;
}

// What is done after the field comparison.
enum class After { FieldResult, MarkRule, MarkRuleThenLogicLines, LogicLinesOnly };

// The mark rule: the outcome of the field comparison as the result, and whether the
// comparison goes on.
struct MarkOutcome
{
    // Is true whenever goOn is true. A false result comes with goOn false and ends the comparison
    // as unequal.
    bool result = true;
    bool goOn = true;
};

// Turns the field result into a decision by the mark. Equal fields give equal, and end the
// comparison for a moved line, marked M. Unequal fields end it as different if the caller decides
// by fields or the mark is M or C. With another mark a field difference does not count by itself:
// the later checks decide, and where a rule has none the items pass as equal.
MarkOutcome applyMarkRule(bool aFieldsEqual, const QString &aMark, bool aDecideByFields)
{
    const bool moved = aMark == QLatin1String("M");
    if (aFieldsEqual)
        return { true, !moved };
    if (aDecideByFields || moved || aMark == QLatin1String("C"))
        return { false, false };
    return { true, true };
}

// The Select-line checks that follow equal fields: the selected virtual variables' own fields,
// type texts and pictures, their property lists, and the recompile references.
bool selectLineChecks(const SidePair &aSides, int aLeftIndex, int aRightIndex,
                      bool aRecompileReferences)
{
    const TOperation_Select *left
        = rowAt(aSides.left.data, &TComp_Data::Operations_Select, aLeftIndex);
    const TOperation_Select *right
        = rowAt(aSides.right.data, &TComp_Data::Operations_Select, aRightIndex);
    // Follows the same convention as the field comparison: two missing rows are equal, one missing
    // row is a difference.
    if (left == nullptr || right == nullptr)
        return left == right;
    const TOperation_Select &L = *left;
    const TOperation_Select &R = *right;
    const model::SideRef ls = aSides.left;
    const model::SideRef rs = aSides.right;
    // The left line decides whether the virtual-variable checks run. Lines of another mode skip
    // them and go straight to the recompile references.
    const bool isVirtual = L.Select_MOD == QLatin1Char('V');

    if (isVirtual) {
        // The selected variable is looked up on each side by that side's own program, task and
        // field ISN, as its row number may differ between the two.
        const int leftRow
            = text::FindVirtualFieldIndexByISN(ls, L.Program_ID, L.Task_ID, L.Field_ISN);
        const int rightRow
            = text::FindVirtualFieldIndexByISN(rs, R.Program_ID, R.Task_ID, R.Field_ISN);
        const TVirtual_Field *lv = rowAt(ls.data, &TComp_Data::Virtuals, leftRow);
        const TVirtual_Field *rv = rowAt(rs.data, &TComp_Data::Virtuals, rightRow);
        // If the variable is missing on one side, or on both, its fields, type and picture are not
        // compared. The property comparison below runs all the same.
        if (lv != nullptr && rv != nullptr) {
            if (lv->Field_Name != rv->Field_Name || lv->Model != rv->Model
                || lv->Magic_Component_ID != rv->Magic_Component_ID
                || lv->Cell_Model != rv->Cell_Model
                || lv->Cell_Model_Magic_Component_ID != rv->Cell_Model_Magic_Component_ID
                || lv->FClassID != rv->FClassID)
                return false;

            // Builds the type text and the picture of the variable for one side, so that both
            // sides go through the same steps before the two pairs are compared.
            const auto typeAndPicture
                = [&](const model::SideRef &aSide, const TOperation_Select &aLine,
                      const TVirtual_Field &aVariable) {
                      const int fieldID = text::GetVirtualFieldIDFromV10ID(
                          aSide, aLine.Program_ID, aLine.Task_ID, aLine.Field_ISN);
                      const QString attribute
                          = model::GetVirtualAttributeName(aSide, aVariable.AttributeID);
                      QString type;
                      // Reading the left variable's Model for both sides works because the test
                      // above has already returned for differing models. Model 0 takes the type
                      // text from the variable itself; another value takes it from the side's
                      // model and translates it.
                      if (lv->Model == 0) {
                          type = text::GetVirtualFieldTypeText(aSide, aLine.Program_ID,
                                                               aLine.Task_ID, attribute, fieldID);
                      } else {
                          const int modelID = text::GetVirtualFieldModelByISN(
                              aSide, aLine.Program_ID, aLine.Task_ID, aLine.Field_ISN);
                          type = foundation::TranslateMagicName(
                              text::GetModelTypeText(aSide, modelID, attribute), 0);
                      }
                      return std::pair(type,
                                       text::GetVirtualFieldPicture(aSide, aLine.Program_ID,
                                                                    aLine.Task_ID, fieldID));
                  };
            if (typeAndPicture(ls, L, *lv) != typeAndPicture(rs, R, *rv))
                return false;
        }
        // Mind the sense of the result: true from CompareVariableProperties means that the
        // properties differ, so it makes the lines unequal.
        if (CompareVariableProperties(ls, rs, L.Program_ID, L.Task_ID, L.Field_ISN, R.Program_ID,
                                      R.Task_ID, R.Field_ISN))
            return false;
    }
    // The merge asks for the recompile references and the compare program does not, so a
    // difference in them is seen by the merge alone.
    return !aRecompileReferences || AreRecompileReferencesEqual(L, R);
}

// One row of the kind and section tables: how the fields are compared, and what follows.
struct ItemRule
{
    // Takes the two sides and the left and right positions. It is null in a rule marked
    // LogicLinesOnly, so after has to be looked at before this is called.
    bool (*fields)(const SidePair &, int, int);
    After after;
};

// Makes a lambda without captures, which converts to the plain function pointer in ItemRule. The
// array and the field table must be of the same row type; a mismatch does not compile, because
// fieldsEqual deduces one Row from both.
#define FIELDS(array, table)                                                                       \
    [](const SidePair &s, int l, int r) { return fieldsEqual(&TComp_Data::array, table, s, l, r); }

// The merge's choice of field list and follow-up for a logic-line kind. A kind without an entry
// returns false and leaves aRule as it was; the caller then takes the two lines as equal.
bool kindRule(TOperationType aKind, ItemRule &aRule)
{
    switch (aKind) {
    case otSelect:
        aRule = { FIELDS(Operations_Select, select_line::fields), After::MarkRule };
        return true;
    // No logic-line comparison follows an Update line in the merge. A field difference under a
    // mark other than M or C therefore counts as equal unless the caller decides by fields.
    case otUpdate:
        aRule = { FIELDS(Operations_Update, update_line::fields), After::MarkRule };
        return true;
    case otVerify:
        aRule = { FIELDS(Operations_Verify, verify_line::fields), After::MarkRuleThenLogicLines };
        return true;
    case otCallTask:
        aRule = { FIELDS(Operations_Call_Task, call_line::fields), After::MarkRuleThenLogicLines };
        return true;
    case otInvoke:
        aRule = { FIELDS(Operations_Invoke, invoke_line::fields), After::MarkRuleThenLogicLines };
        return true;
    case otEvaluate:
        aRule
            = { FIELDS(Operations_Evaluate, evaluate_line::fields), After::MarkRuleThenLogicLines };
        return true;
    case otBlock:
        aRule = { FIELDS(Operations_Block, block_line::fields), After::MarkRuleThenLogicLines };
        return true;
    // An End Block has its own entry in the merge and ends with the mark rule; the compare program
    // has none for it.
    case otEndBlock:
        aRule = { FIELDS(Operations_Block, block_line::endFields), After::MarkRule };
        return true;
    case otLink:
        aRule = { FIELDS(Operations_Link, link_line::fields), After::MarkRuleThenLogicLines };
        return true;
    case otOutputForm:
        aRule = { FIELDS(Operations_Output_Form, output_form_line::fields),
                  After::MarkRuleThenLogicLines };
        return true;
    case otInputForm:
        aRule = { FIELDS(Operations_Input_Form, input_form_line::fields),
                  After::MarkRuleThenLogicLines };
        return true;
    case otRaiseEvent:
        aRule = { FIELDS(Operations_Raise_Event, raise_event_line::fields),
                  After::MarkRuleThenLogicLines };
        return true;
    case otDeclare:
        aRule = { FIELDS(Operations_Declare, declare_line::fields), After::MarkRuleThenLogicLines };
        return true;
    default:
        return false;
    }
}

// The compare program's lists. A kind it has no list for is equal when the kinds agree (an End
// Block among them); an Evaluate line is left to the logic-line comparison alone.
bool compareKindRule(TOperationType aKind, ItemRule &aRule)
{
    switch (aKind) {
    // The logic-line comparison is not run for Select lines; selectLineChecks takes its place in
    // both programs.
    case otSelect:
        aRule = { FIELDS(Operations_Select, select_line::compareFields), After::MarkRule };
        return true;
    case otUpdate:
        aRule = { FIELDS(Operations_Update, update_line::fields), After::MarkRuleThenLogicLines };
        return true;
    case otVerify:
        aRule = { FIELDS(Operations_Verify, verify_line::compareFields),
                  After::MarkRuleThenLogicLines };
        return true;
    case otCallTask:
        aRule = { FIELDS(Operations_Call_Task, call_line::compareFields),
                  After::MarkRuleThenLogicLines };
        return true;
    case otInvoke:
        aRule = { FIELDS(Operations_Invoke, invoke_line::fields), After::MarkRuleThenLogicLines };
        return true;
    case otEvaluate:
        // There are no fields to test here, hence the null pointer. LogicLinesOnly makes the
        // caller turn off before it would call it.
        aRule = { nullptr, After::LogicLinesOnly };
        return true;
    case otBlock:
        aRule = { FIELDS(Operations_Block, block_line::compareFields),
                  After::MarkRuleThenLogicLines };
        return true;
    case otLink:
        aRule
            = { FIELDS(Operations_Link, link_line::compareFields), After::MarkRuleThenLogicLines };
        return true;
    case otOutputForm:
        aRule = { FIELDS(Operations_Output_Form, output_form_line::compareFields),
                  After::MarkRuleThenLogicLines };
        return true;
    case otInputForm:
        aRule = { FIELDS(Operations_Input_Form, input_form_line::compareFields),
                  After::MarkRuleThenLogicLines };
        return true;
    case otRaiseEvent:
        aRule = { FIELDS(Operations_Raise_Event, raise_event_line::compareFields),
                  After::MarkRuleThenLogicLines };
        return true;
    case otDeclare:
        aRule = { FIELDS(Operations_Declare, declare_line::fields), After::MarkRuleThenLogicLines };
        return true;
    default:
        return false;
    }
}

// The data repository's items are compared by their own test.
template<const QString *Section> bool dataSourceFields(const SidePair &s, int l, int r)
{
    // The section is a template argument because the rule is a plain function pointer and has no
    // room for a value. Each section thus gets its own function, which passes its name on to the
    // item test.
    return AreDataSourceItemsEqual(*Section, l, r, { s.left, s.right });
}

// Finds the rule of a section by its name. Apart from tags, the merge and the compare program
// share one table; a name not listed gives false, which the caller takes as equal.
bool sectionRule(const QString &aSection, ItemRule &aRule, bool aCompareLists)
{
    // Must come before the search, since the table below also has a tags entry, with the merge's
    // fields, and would return that one.
    if (aCompareLists && aSection == kTagsSection) {
        aRule = { FIELDS(Tags_Table, tag_item::compareFields), After::MarkRule };
        return true;
    }
    struct Entry
    {
        const QString *name;
        ItemRule rule;
    };
    // Built once, at the first call, and then reused. The entries hold the addresses of the
    // section names, so those constants must outlive the table.
    static const Entry entries[] = {
        { &kIODeviceSection,
          { FIELDS(IOFiles, io_device::fields), After::MarkRuleThenLogicLines } },
        { &kDBTableSection, { FIELDS(DBTables, db_table::fields), After::MarkRule } },
        { &kEventSection, { FIELDS(Events, event_item::fields), After::MarkRuleThenLogicLines } },
        { &kSortSection,
          { FIELDS(Sort_Variables, sort_item::fields), After::MarkRuleThenLogicLines } },
        { &kRangeVariablesSection,
          { FIELDS(Range_Fields, range_item::fields), After::MarkRuleThenLogicLines } },
        { &kDataSourceSection,
          { dataSourceFields<&kDataSourceSection>, After::MarkRuleThenLogicLines } },
        { &kIndexesSection, { dataSourceFields<&kIndexesSection>, After::FieldResult } },
        { &kForeignKeysSection, { dataSourceFields<&kForeignKeysSection>, After::FieldResult } },
        { &kColumnsSection, { dataSourceFields<&kColumnsSection>, After::MarkRule } },
        { &kRelationshipsSection,
          { dataSourceFields<&kRelationshipsSection>, After::FieldResult } },
        { &kRelationshipFieldsSection,
          { dataSourceFields<&kRelationshipFieldsSection>, After::FieldResult } },
        { &kModelsSection, { FIELDS(Models, model_item::fields), After::MarkRuleThenLogicLines } },
        { &kHelpsSection, { FIELDS(Help, help_item::fields), After::MarkRuleThenLogicLines } },
        { &kRightsSection, { FIELDS(Rights, right_item::fields), After::MarkRuleThenLogicLines } },
        { &kComponentsSection,
          { FIELDS(Magic_Components, component_item::fields), After::MarkRuleThenLogicLines } },
        { &kMenuArgumentsSection,
          { FIELDS(Menu_Arguments, menu_argument_item::fields), After::FieldResult } },
        { &kFormSection, { FIELDS(Displays, form_item::fields), After::MarkRule } },
        { &kTagsSection, { FIELDS(Tags_Table, tag_item::fields), After::MarkRule } },
    };
    for (const Entry &entry : entries) {
        // Compares the text of the names, not their addresses, so a copy of a section name finds
        // its entry too.
        if (*entry.name == aSection) {
            aRule = entry.rule;
            return true;
        }
    }
    return false;
}

#undef FIELDS

} // namespace

// The positions refer to the array that belongs to the kind or section, each on its own side.
// LeftSection alone chooses the section rule; RightSection is just passed on to the logic-line
// comparison. If aLogicLines is set, it takes the place of that comparison wherever a rule asks
// for it.
bool AreSectionItemsEqual(const foundation::CompareOptions &aOptions, const ComparedSides &aSides,
                          TOperationType LeftKind, TOperationType RightKind,
                          const QString &LeftSection, const QString &RightSection,
                          const TLogicLineColumn &LeftColumns, const TLogicLineColumn &RightColumns,
                          int LeftIndex, int RightIndex, int LeftHeaderIndex, int RightHeaderIndex,
                          const QString &Mark, bool DecideByFields,
                          const std::function<bool()> &aLogicLines, const ItemFieldTables &aTables)
{
    const bool compareLists = aTables.lists == ItemFieldTables::Lists::Compare;
    SidePair sides;
    sides.left = aSides.left;
    sides.right = aSides.right;
    // The compare program keys its items by ISN with "Compare by ISN"; the merge by how it
    // compares the expressions a line uses.
    sides.byISN = compareLists ? aOptions.cbCompareWithISN : aOptions.rbCompareUsedExpressionsByISN;
    sides.decideByFields = DecideByFields;
    sides.tables = &aTables;

    // This test comes first because the left kind chooses the array for both positions; with
    // differing kinds the right position would be read from the wrong array.
    if (LeftKind != RightKind)
        return false;
    // Kept as a lambda so that the comparison runs just on the paths that need it.
    const auto logicLines = [&] {
        if (aLogicLines)
            return aLogicLines();
        return CompareLogicLines(aOptions, LeftKind, RightKind, LeftSection, RightSection,
                                 LeftIndex, RightIndex, LeftHeaderIndex, RightHeaderIndex,
                                 sides.left, sides.right);
    };
    // Without a kind and a section there is no rule to look up, so the logic lines decide alone
    // and the mark has no say.
    if (LeftKind == otNone && LeftSection.isEmpty())
        return logicLines();
    // A remark is compared by the text of two display columns. Neither its record nor the mark is
    // looked at.
    if (LeftKind == otRemark)
        return LeftColumns.Column4 == RightColumns.Column4
            && LeftColumns.Column5 == RightColumns.Column5;

    ItemRule rule {};
    // With no kind the section chooses the rule. A kind comes before the section, so a logic line
    // does not get a section rule even when LeftSection is filled.
    const bool listed = LeftKind == otNone ? sectionRule(LeftSection, rule, compareLists)
        : compareLists                     ? compareKindRule(LeftKind, rule)
                                           : kindRule(LeftKind, rule);
    // An item without a rule has nothing that could differ. The compare program's End Block lines
    // end here, equal because their kinds agree.
    if (!listed)
        return true;
    // Has to stay ahead of the call to rule.fields, which is null for such a rule.
    if (rule.after == After::LogicLinesOnly)
        return logicLines();

    const bool equalFields = rule.fields(sides, LeftIndex, RightIndex);
    // The mark and DecideByFields have no effect on these sections: the fields are the final word.
    if (rule.after == After::FieldResult)
        return equalFields;
    // Take an Update line in the merge whose Expression is 4 on the left and 6 on the right.
    // Marked C it comes back as false with goOn false, so the lines differ. With an empty mark and
    // DecideByFields off, it goes on and ends as equal.
    const MarkOutcome outcome = applyMarkRule(equalFields, Mark, DecideByFields);
    if (!outcome.goOn)
        return outcome.result;
    // The Select checks run whenever the mark rule lets the comparison go on, which includes
    // unequal fields under a mark other than C or M.
    if (LeftKind == otSelect)
        return outcome.result && selectLineChecks(sides, LeftIndex, RightIndex, !compareLists);
    if (rule.after == After::MarkRuleThenLogicLines)
        return logicLines();
    // Reached by rules that end with the mark rule. Since goOn was true, the result is true as
    // well.
    return outcome.result;
}

} // namespace compare
