// The item equality test over a fixture holding one operation of each kind and one item per
// section: every listed field alone flips equality, fields outside the lists do not, the ISN
// switch, comments by text, the mark rule, the Select-line checks and indexes outside arrays.
#include "compare/comparison_store.h"
#include "compare/data_source_items.h"
#include "compare/item_equality.h"
#include "first_slots.h"
#include "foundation/interned_names.h"
#include "item_fixture.h"

#include <functional>

using namespace compare;
using namespace compare_test;

namespace {

// One row of a table-driven test: which comparison to run and which single change to make before
// running it.
struct ItemCase
{
    const char *name;
    // An operation case sets the kind and leaves the section empty; a section case uses otNone
    // here and is selected by its section name alone.
    TOperationType kind;
    QString section;
    // Handed to makeSides, which applies it to one side only, so the pair differs in exactly what
    // this function touches.
    std::function<void(TComp_Data &)> change;
};

// Compares row 0 of slot 0 with row 0 of slot 1, using the same kind and section for both. With
// the default mark "C" and aDecideByFields off, a pair with equal fields must also have equal keys
// to count as equal, so the default call is the strictest one; the mark rule test varies both
// arguments.
bool equalAtZero(const foundation::CompareOptions &aOptions, TOperationType aKind,
                 const QString &aSection, const QString &aMark = QStringLiteral("C"),
                 bool aDecideByFields = false)
{
    // The two empty braces are the logic line columns, which matter for remark lines; those are
    // tested with a direct call instead. The first two zeros are the left and right row indexes.
    return AreSectionItemsEqual(aOptions, compare_test::FirstTwoSlots(), aKind, aKind, aSection,
                                aSection, {}, {}, 0, 0, 0, 0, aMark, aDecideByFields);
}

// Builds an operation case from bare identifiers, so the failure name always matches the field
// really changed: OP(otBlock, Operations_Block, Mode) is reported as "otBlock.Mode". The change
// goes to element 0, so the fixture must have put a row into the named array.
#define OP(kind, array, field)                                                                     \
    ItemCase                                                                                       \
    {                                                                                              \
#kind "." #field, kind, QString(), [](TComp_Data & d) { perturb(d.array[0].field); }       \
    }
// The section counterpart of OP. The name is made from the spelling of the constant and not its
// value, so a tag case reads "kTagsSection.Tag_Name".
#define SECTION(section, array, field)                                                             \
    ItemCase                                                                                       \
    {                                                                                              \
#section "." #field, otNone, section, [](TComp_Data & d) { perturb(d.array[0].field); }    \
    }

// Every field of the kind and section lists, each changed alone on the right side.
std::vector<ItemCase> listedFieldCases()
{
    // Two tests read this table: one expects a difference after each change, the other uses the
    // rows to decide which kinds and sections to check on identical sides. Removing the last row
    // of a kind therefore drops it from both. otBlock and otEndBlock share the Operations_Block
    // array, but only Disabled_End_Block is listed for the end of a block. The two form operations
    // differ as well: output is listed with v10_ID and input with Form.
    return {
        OP(otSelect, Operations_Select, Select_MOD),
        OP(otSelect, Operations_Select, Field_ISN),
        OP(otSelect, Operations_Select, IS_Prm),
        OP(otSelect, Operations_Select, Magic_Component_ID),
        OP(otSelect, Operations_Select, Range_Min),
        OP(otSelect, Operations_Select, Range_Max),
        OP(otSelect, Operations_Select, Locate_Min),
        OP(otSelect, Operations_Select, Locate_Max),
        OP(otSelect, Operations_Select, ASS),
        OP(otSelect, Operations_Select, DisplayName),
        OP(otSelect, Operations_Select, ExposedToRoute),
        OP(otSelect, Operations_Select, ExposedToClient),
        OP(otSelect, Operations_Select, Changed_Name),
        OP(otSelect, Operations_Select, Flow_CND),
        OP(otSelect, Operations_Select, Diff_Update),
        OP(otSelect, Operations_Select, DitIndexForToolkit),
        OP(otUpdate, Operations_Update, v10_VariableID),
        OP(otUpdate, Operations_Update, v10_ParentID),
        OP(otUpdate, Operations_Update, Disabled),
        OP(otUpdate, Operations_Update, Expression),
        OP(otUpdate, Operations_Update, Flow_CND),
        OP(otUpdate, Operations_Update, ForcedUpdate),
        OP(otUpdate, Operations_Update, Incremental),
        OP(otVerify, Operations_Verify, Mode),
        OP(otVerify, Operations_Verify, Disabled),
        OP(otVerify, Operations_Verify, Expression),
        OP(otVerify, Operations_Verify, Display),
        OP(otVerify, Operations_Verify, Text),
        OP(otVerify, Operations_Verify, Buttons),
        OP(otVerify, Operations_Verify, TitleTxt),
        OP(otVerify, Operations_Verify, DefaultButton),
        OP(otVerify, Operations_Verify, DefaultButtonExp),
        OP(otVerify, Operations_Verify, Image),
        OP(otVerify, Operations_Verify, TitleExpr),
        OP(otVerify, Operations_Verify, v10_ReturnParentID),
        OP(otVerify, Operations_Verify, v10_ReturnVariableID),
        OP(otCallTask, Operations_Call_Task, Mode),
        OP(otCallTask, Operations_Call_Task, Display),
        OP(otCallTask, Operations_Call_Task, Lock),
        OP(otCallTask, Operations_Call_Task, Wait),
        OP(otCallTask, Operations_Call_Task, Sync_Upade),
        OP(otCallTask, Operations_Call_Task, Remote_Service),
        OP(otCallTask, Operations_Call_Task, Remote_Program),
        OP(otCallTask, Operations_Call_Task, Remote_File),
        OP(otCallTask, Operations_Call_Task, WSDL_File_Name),
        OP(otCallTask, Operations_Call_Task, Remote_Priority),
        OP(otCallTask, Operations_Call_Task, Call_CNV),
        OP(otCallTask, Operations_Call_Task, Flow_CND),
        OP(otCallTask, Operations_Call_Task, Flow_MOD),
        OP(otCallTask, Operations_Call_Task, Flow_DIR),
        OP(otCallTask, Operations_Call_Task, Magic_Component_v10_ID),
        OP(otCallTask, Operations_Call_Task, v10_ReturnParentID),
        OP(otCallTask, Operations_Call_Task, v10_ReturnVariableID),
        OP(otCallTask, Operations_Call_Task, ReturnedContext_v10_ID),
        OP(otCallTask, Operations_Call_Task, ReturnedContext_v10_ParentID),
        OP(otCallTask, Operations_Call_Task, CallObject_v10ID),
        OP(otCallTask, Operations_Call_Task, IsRoute),
        OP(otCallTask, Operations_Call_Task, RoutePath),
        OP(otCallTask, Operations_Call_Task, Destination),
        OP(otCallTask, Operations_Call_Task, Disabled),
        OP(otInvoke, Operations_Invoke, OperationType),
        OP(otInvoke, Operations_Invoke, Command_expr),
        OP(otInvoke, Operations_Invoke, TaskID_Obj),
        OP(otInvoke, Operations_Invoke, TXT),
        OP(otInvoke, Operations_Invoke, Flow_CND),
        OP(otInvoke, Operations_Invoke, Option),
        OP(otInvoke, Operations_Invoke, Remote_Service),
        OP(otInvoke, Operations_Invoke, Remote_Program),
        OP(otInvoke, Operations_Invoke, PropertyName),
        OP(otInvoke, Operations_Invoke, Disabled),
        OP(otInvoke, Operations_Invoke, CabinetName_exp),
        OP(otInvoke, Operations_Invoke, ProgramName_exp),
        OP(otInvoke, Operations_Invoke, v10_ResultParentID),
        OP(otInvoke, Operations_Invoke, v10_ResultVariableID),
        OP(otInvoke, Operations_Invoke, v10_FaultParentID),
        OP(otInvoke, Operations_Invoke, v10_FaultVariableID),
        OP(otInvoke, Operations_Invoke, v10_ReturnValueParentID),
        OP(otInvoke, Operations_Invoke, v10_ReturnValueVariableID),
        OP(otInvoke, Operations_Invoke, v10_ReturnCodeParentID),
        OP(otInvoke, Operations_Invoke, v10_ReturnCodeVariableID),
        OP(otInvoke, Operations_Invoke, v10_ObjectParentID),
        OP(otInvoke, Operations_Invoke, v10_ObjectVariableID),
        OP(otInvoke, Operations_Invoke, v10_HeadersVariableID),
        OP(otInvoke, Operations_Invoke, v10_HeadersParentID),
        OP(otInvoke, Operations_Invoke, SoapAction),
        OP(otInvoke, Operations_Invoke, ReturnValueDotNetType),
        OP(otInvoke, Operations_Invoke, SnippetLanguage),
        OP(otInvoke, Operations_Invoke, FunctionName),
        OP(otInvoke, Operations_Invoke, WSDL_URL),
        OP(otEvaluate, Operations_Evaluate, Expression),
        OP(otEvaluate, Operations_Evaluate, v10_ReturnParentID),
        OP(otEvaluate, Operations_Evaluate, v10_ReturnVariableID),
        OP(otEvaluate, Operations_Evaluate, Flow_CND),
        OP(otEvaluate, Operations_Evaluate, Disabled),
        OP(otBlock, Operations_Block, Mode),
        OP(otBlock, Operations_Block, Disabled),
        OP(otBlock, Operations_Block, Disabled_End_Block),
        OP(otEndBlock, Operations_Block, Disabled_End_Block),
        OP(otLink, Operations_Link, Mode),
        OP(otLink, Operations_Link, Table_v10ID),
        OP(otLink, Operations_Link, Magic_Component_ID),
        OP(otLink, Operations_Link, Magic_Component_v10_ID),
        OP(otLink, Operations_Link, Table_Changed_Name),
        OP(otLink, Operations_Link, Direction),
        OP(otLink, Operations_Link, Flow_CND),
        OP(otLink, Operations_Link, Key_ISN),
        OP(otLink, Operations_Link, Evaluate_Condition),
        OP(otLink, Operations_Link, v10_ReturnParentID),
        OP(otLink, Operations_Link, v10_ReturnVariableID),
        OP(otOutputForm, Operations_Output_Form, Form_Definition_Task),
        OP(otOutputForm, Operations_Output_Form, v10_ID),
        OP(otOutputForm, Operations_Output_Form, IO_File),
        OP(otOutputForm, Operations_Output_Form, Disabled),
        OP(otInputForm, Operations_Input_Form, Form_Definition_Task),
        OP(otInputForm, Operations_Input_Form, Form),
        OP(otInputForm, Operations_Input_Form, Disabled),
        OP(otRaiseEvent, Operations_Raise_Event, Event_Type),
        OP(otRaiseEvent, Operations_Raise_Event, Event_Action),
        OP(otRaiseEvent, Operations_Raise_Event, Key_Action),
        OP(otRaiseEvent, Operations_Raise_Event, Event_Expression),
        OP(otRaiseEvent, Operations_Raise_Event, COMP_EVNT_ISN),
        OP(otRaiseEvent, Operations_Raise_Event, User_Event),
        OP(otRaiseEvent, Operations_Raise_Event, User_Event_Definition_Task),
        OP(otRaiseEvent, Operations_Raise_Event, Disabled),
        OP(otRaiseEvent, Operations_Raise_Event, Magic_Component_v10_ID),
        OP(otDeclare, Operations_Declare, Table_v10ID),
        OP(otDeclare, Operations_Declare, Magic_Component_ID),
        SECTION(kIODeviceSection, IOFiles, Name),
        SECTION(kIODeviceSection, IOFiles, Rows),
        SECTION(kIODeviceSection, IOFiles, PaperSize),
        SECTION(kIODeviceSection, IOFiles, PageHeaderFormDefinitionTask),
        SECTION(kIODeviceSection, IOFiles, PageHeaderForm),
        SECTION(kIODeviceSection, IOFiles, PageFooterFormDefinitionTask),
        SECTION(kIODeviceSection, IOFiles, PageFooterForm),
        SECTION(kIODeviceSection, IOFiles, Copies),
        SECTION(kIODeviceSection, IOFiles, Copies_Expression),
        SECTION(kIODeviceSection, IOFiles, Orientation),
        SECTION(kIODeviceSection, IOFiles, PDF),
        SECTION(kIODeviceSection, IOFiles, PrintPreview),
        SECTION(kIODeviceSection, IOFiles, IONameToUse),
        SECTION(kIODeviceSection, IOFiles, CharacterSetToUse),
        SECTION(kIODeviceSection, IOFiles, VisualToLogicalTranslation),
        SECTION(kIODeviceSection, IOFiles, FlipLines),
        SECTION(kDBTableSection, DBTables, DBTable_v10ID),
        SECTION(kDBTableSection, DBTables, Access),
        SECTION(kDBTableSection, DBTables, Share),
        SECTION(kDBTableSection, DBTables, Open),
        SECTION(kDBTableSection, DBTables, Cache),
        SECTION(kDBTableSection, DBTables, IdentifyRowModifications),
        SECTION(kDBTableSection, DBTables, XMLVar_eDevID),
        SECTION(kDBTableSection, DBTables, Expression),
        SECTION(kEventSection, Events, Description),
        SECTION(kEventSection, Events, Trigger_Type),
        SECTION(kEventSection, Events, Trigger_Key),
        SECTION(kEventSection, Events, Trigger_Action),
        SECTION(kEventSection, Events, Trigger_Time),
        SECTION(kEventSection, Events, Trigger_Expression),
        SECTION(kEventSection, Events, Force_Exit),
        SECTION(kEventSection, Events, Public_Name),
        SECTION(kEventSection, Events, Expose),
        SECTION(kEventSection, Events, Comment),
        SECTION(kEventSection, Events, ParametersNo),
        SECTION(kSortSection, Sort_Variables, Variable_ID),
        SECTION(kRangeVariablesSection, Range_Fields, Variable_ID),
        SECTION(kDataSourceSection, Tables, Desc),
        SECTION(kIndexesSection, Table_Keys, Name),
        SECTION(kForeignKeysSection, Table_Foreign_Keys, Referenced_Key_ISN),
        SECTION(kColumnsSection, Table_Fields, Model),
        SECTION(kRelationshipsSection, DataRelationships, RelType),
        SECTION(kRelationshipFieldsSection, DataRelationshipFields, SourceCriteria),
        SECTION(kModelsSection, Models, Desc),
        SECTION(kModelsSection, Models, MClass),
        SECTION(kModelsSection, Models, Attribute),
        SECTION(kModelsSection, Models, Cell_Model),
        SECTION(kModelsSection, Models, Cell_Model_Magic_Component_ID),
        SECTION(kModelsSection, Models, Folder),
        SECTION(kModelsSection, Models, Pub_name),
        SECTION(kHelpsSection, Help, Desc),
        SECTION(kHelpsSection, Help, HType),
        SECTION(kHelpsSection, Help, Text),
        SECTION(kHelpsSection, Help, Folder),
        SECTION(kHelpsSection, Help, Public_Name),
        SECTION(kRightsSection, Rights, Name),
        SECTION(kRightsSection, Rights, Key),
        SECTION(kRightsSection, Rights, Folder),
        SECTION(kRightsSection, Rights, Public_Name),
        SECTION(kRightsSection, Rights, PublicRight),
        SECTION(kComponentsSection, Magic_Components, Component_Name),
        SECTION(kComponentsSection, Magic_Components, Component_Description),
        SECTION(kComponentsSection, Magic_Components, Folder),
        SECTION(kComponentsSection, Magic_Components, CabinetFile),
        SECTION(kComponentsSection, Magic_Components, ComponentType),
        SECTION(kComponentsSection, Magic_Components, ProjectFile),
        SECTION(kComponentsSection, Magic_Components, HelpFile),
        SECTION(kComponentsSection, Magic_Components, HelpKey),
        SECTION(kComponentsSection, Magic_Components, AssemblyName),
        SECTION(kComponentsSection, Magic_Components, AssemblyPath),
        SECTION(kComponentsSection, Magic_Components, Comments),
        SECTION(kMenuArgumentsSection, Menu_Arguments, Arg_Var),
        SECTION(kMenuArgumentsSection, Menu_Arguments, Skip),
        SECTION(kFormSection, Displays, DClass),
        SECTION(kFormSection, Displays, Name),
        SECTION(kFormSection, Displays, Area),
        SECTION(kTagsSection, Tags_Table, Tag_Name),
        SECTION(kTagsSection, Tags_Table, Tag_Name_Exp),
        SECTION(kTagsSection, Tags_Table, Tag_Expr),
        SECTION(kTagsSection, Tags_Table, Tag_Picture),
        SECTION(kTagsSection, Tags_Table, Tag_Picture_Expr),
        SECTION(kTagsSection, Tags_Table, v10_ParentID),
        SECTION(kTagsSection, Tags_Table, v10_VariableID),
    };
}

// Fields that no list names and no key holds: changing them leaves the pair equal.
std::vector<ItemCase> unlistedFieldCases()
{
    // These cases run with mark "C", so a field that took part in the key would fail here even if
    // no field list named it. DBTable_ID, XMLVar_AA and the Table_ID of a declare stay without
    // effect only while references are compared by ISN; with that option off they do count, as the
    // ISN switch test shows. A field that is added to a comparison has to move from this table to
    // the one above.
    return {
        OP(otSelect, Operations_Select, FlowISN),
        OP(otSelect, Operations_Select, Operation_ID),
        OP(otUpdate, Operations_Update, Field),
        OP(otCallTask, Operations_Call_Task, Return), // both not empty: same return variable
        OP(otCallTask, Operations_Call_Task, Operation_ID),
        OP(otEvaluate, Operations_Evaluate, FlowISN),
        OP(otLink, Operations_Link, Table_ID),
        OP(otOutputForm, Operations_Output_Form, Form),
        OP(otInputForm, Operations_Input_Form, IO_File_Definition_Task),
        OP(otDeclare, Operations_Declare, Table_ID), // compared by ISN
        SECTION(kIODeviceSection, IOFiles, FlowISN),
        SECTION(kDBTableSection, DBTables, DBTable_ID), // compared by ISN
        SECTION(kDBTableSection, DBTables, XMLVar_AA),
        SECTION(kEventSection, Events, v10_ID),
        SECTION(kSortSection, Sort_Variables, Variable_AA),
        SECTION(kRangeVariablesSection, Range_Fields, Variable_AA),
        SECTION(kModelsSection, Models, ID),
        SECTION(kHelpsSection, Help, Help_ID),
        SECTION(kRightsSection, Rights, Right_ID),
        SECTION(kComponentsSection, Magic_Components, Component_ID),
        SECTION(kFormSection, Displays, Width),
        SECTION(kTagsSection, Tags_Table, Tag_ISN),
    };
}

#undef OP
#undef SECTION

// Gives these tests their own suite name; the sides, the options and the helpers that fill and
// store them are inherited.
class ItemEqualityTest : public ItemFixture
{
};

// Gives the next test its meaning: if a kind already differed on identical sides, expecting a
// difference after a change would succeed for the wrong reason.
TEST_F(ItemEqualityTest, IdenticalSidesAreEqualForEveryKindAndSection)
{
    // One pair of sides serves all cases, because the loop only reads them.
    makeSides();
    for (const ItemCase &c : listedFieldCases())
        EXPECT_TRUE(equalAtZero(compareOptions, c.kind, c.section)) << c.name;
}

// Only one field is changed per case, so a field missing from the comparison cannot be hidden by
// another that differs.
TEST_F(ItemEqualityTest, EachListedFieldAloneMakesThePairDiffer)
{
    for (const ItemCase &c : listedFieldCases()) {
        // The framework calls SetUp once per test, not once per loop pass. Calling it again gives
        // every case fresh sides, so that changes do not add up over the table.
        SetUp();
        makeSides(c.change);
        EXPECT_FALSE(equalAtZero(compareOptions, c.kind, c.section)) << c.name;
    }
}

// Guards against comparing too much: numbers that merely identify or place a row, such as
// Operation_ID or Right_ID, may differ between two sides without making the items differ.
TEST_F(ItemEqualityTest, FieldsOutsideTheListsAndKeysLeaveThePairEqual)
{
    for (const ItemCase &c : unlistedFieldCases()) {
        SetUp();
        makeSides(c.change);
        EXPECT_TRUE(equalAtZero(compareOptions, c.kind, c.section)) << c.name;
    }
}

// Covers the two ends of the decision: a kind or section with nothing to compare counts as equal,
// and two different kinds count as different before any field matters.
TEST_F(ItemEqualityTest, KindsAndSectionsWithoutAListAreEqualAndDifferentKindsDiffer)
{
    // The sides are deliberately not identical, but the changed Call row belongs to none of the
    // kinds and sections asked about below.
    makeSides([](TComp_Data &d) { perturb(d.Operations_Call_Task[0].Call_Object); });
    // Rows 5 and 9 lie beyond the fixture's single rows and are not even the same index, yet the
    // answer is equal because these kinds have no fields to look up.
    for (TOperationType kind : { otExit, otEndLink, otBrowse, otReference })
        EXPECT_TRUE(AreSectionItemsEqual(compareOptions, compare_test::FirstTwoSlots(), kind, kind,
                                         {}, {}, {}, {}, 5, 9, 0, 0))
            << int(kind);
    EXPECT_TRUE(equalAtZero(compareOptions, otNone, QStringLiteral("NO_SUCH_SECTION")));
    EXPECT_TRUE(equalAtZero(compareOptions, otNone, QStringLiteral("iodevice")));
    // Row 0 exists on both sides for both kinds, so it is the mismatch of kinds that decides here.
    EXPECT_FALSE(AreSectionItemsEqual(compareOptions, compare_test::FirstTwoSlots(), otEvaluate,
                                      otUpdate, {}, {}, {}, {}, 0, 0, 0, 0));
    EXPECT_FALSE(AreSectionItemsEqual(compareOptions, compare_test::FirstTwoSlots(), otNone,
                                      otRemark, {}, {}, {}, {}, 0, 0, 0, 0));
}

// Letter case, a trailing space and a leading space each make a difference, so no trimming or case
// folding may be added to the text comparison.
TEST_F(ItemEqualityTest, TextsCompareExactly)
{
    const std::vector<std::pair<const char *, const char *>> cases = {
        { "Printer", "printer" },
        { "Printer", "Printer " },
        { "Printer", " Printer" },
    };
    for (const auto &[left, right] : cases) {
        SetUp();
        makeSides([&](TComp_Data &d) { d.IOFiles[0].Name = QString::fromLatin1(right); });
        // makeSides changes just the right side, so the left text is written straight into slot 0
        // after both sides are stored.
        side(0).IOFiles[0].Name = QString::fromLatin1(left);
        EXPECT_FALSE(equalAtZero(compareOptions, otNone, kIODeviceSection)) << left << "|" << right;
    }
}

// Remarks are compared through the column texts passed in by the caller, not through rows in the
// slots, so no sides are built here.
TEST_F(ItemEqualityTest, RemarkLinesCompareTheirFourthAndFifthColumnsOnly)
{
    TLogicLineColumn left;
    left.Column1 = QStringLiteral("1");
    left.Column4 = QStringLiteral("Remark");
    left.Column5 = QStringLiteral("text");
    struct Case
    {
        const char *name;
        std::function<void(TLogicLineColumn &)> change;
        bool equal;
    };
    const std::vector<Case> cases = {
        { "other columns",
          [](TLogicLineColumn &c) {
              c.Column1 = "2";
              c.Column6 = "x";
          },
          true },
        { "column 4", [](TLogicLineColumn &c) { c.Column4 = "remark"; }, false },
        { "column 5", [](TLogicLineColumn &c) { c.Column5 = "text "; }, false },
    };
    for (const Case &c : cases) {
        // Starting from a copy of the left line leaves the case's own change as the only
        // difference.
        TLogicLineColumn right = left;
        c.change(right);
        EXPECT_EQ(AreSectionItemsEqual(compareOptions, compare_test::FirstTwoSlots(), otRemark,
                                       otRemark, {}, {}, left, right, 0, 0, 0, 0),
                  c.equal)
            << c.name;
    }
}

// A reference is held in two ways, by ISN and by number or letter, and the option selects which
// one counts. By ISN, DBTable_v10ID is compared and DBTable_ID is ignored; by content it is the
// reverse. Each direction is tested both ways, so comparing both forms at once, or neither, would
// fail.
TEST_F(ItemEqualityTest, ReferencedTablesFollowTheIsnSwitch)
{
    struct Case
    {
        const char *name;
        bool byISN;
        TOperationType kind;
        QString section;
        std::function<void(TComp_Data &)> change;
        bool equal;
    };
    // The "ignored" cases expect equal and the "compared" cases expect a difference. Cases that
    // expect equal may change two fields at once, since either one being compared would already
    // fail them; cases that expect a difference change one field, so that it alone is responsible.
    const std::vector<Case> cases = {
        { "ISN: DBTable_ID and XMLVar_AA ignored", true, otNone, kDBTableSection,
          [](TComp_Data &d) {
              perturb(d.DBTables[0].DBTable_ID);
              perturb(d.DBTables[0].XMLVar_AA);
          },
          true },
        { "ISN: DBTable_v10ID compared", true, otNone, kDBTableSection,
          [](TComp_Data &d) { perturb(d.DBTables[0].DBTable_v10ID); }, false },
        { "Content: DBTable_v10ID and XMLVar_eDevID ignored", false, otNone, kDBTableSection,
          [](TComp_Data &d) {
              perturb(d.DBTables[0].DBTable_v10ID);
              perturb(d.DBTables[0].XMLVar_eDevID);
          },
          true },
        { "Content: DBTable_ID compared", false, otNone, kDBTableSection,
          [](TComp_Data &d) { perturb(d.DBTables[0].DBTable_ID); }, false },
        { "Content: XMLVar_AA compared", false, otNone, kDBTableSection,
          [](TComp_Data &d) { perturb(d.DBTables[0].XMLVar_AA); }, false },
        { "ISN: declared Table_ID ignored", true, otDeclare, QString(),
          [](TComp_Data &d) { perturb(d.Operations_Declare[0].Table_ID); }, true },
        { "Content: declared Table_ID compared", false, otDeclare, QString(),
          [](TComp_Data &d) { perturb(d.Operations_Declare[0].Table_ID); }, false },
    };
    for (const Case &c : cases) {
        SetUp();
        // Set in every pass, so no case depends on the option value left by the case before it.
        compareOptions.rbCompareUsedExpressionsByISN = c.byISN;
        makeSides(c.change);
        EXPECT_EQ(equalAtZero(compareOptions, c.kind, c.section), c.equal) << c.name;
    }
}

// Replaces the comment list of a stored side. A row's Comment number is the position in this list,
// counted from 0, so the order of aTexts decides which text a number refers to.
void setComments(TComp_Data &aSide, const QStringList &aTexts)
{
    // A new handle drops the rows held before; without it the new texts would come after the old
    // ones and the numbers would point elsewhere.
    aSide.gCommentsList = ArrayHandle<TCommentRecord>();
    for (const QString &t : aTexts)
        aSide.gCommentsList.rows().push_back({ t });
}

// A Comment number has meaning only within its own slot. The comparison must look up each number
// in the list of its own side and compare the texts found, never the numbers themselves.
TEST_F(ItemEqualityTest, CommentsCompareByTheirTextsInEachSlot)
{
    struct Section
    {
        QString name;
        // Returns a reference to the number so that the test can set it on either side through the
        // same function.
        std::function<int &(TComp_Data &)> comment;
    };
    const std::vector<Section> sections = {
        { kModelsSection, [](TComp_Data &d) -> int & { return d.Models[0].Comment; } },
        { kHelpsSection, [](TComp_Data &d) -> int & { return d.Help[0].Comment; } },
        { kRightsSection, [](TComp_Data &d) -> int & { return d.Rights[0].Comment; } },
        { kDataSourceSection, [](TComp_Data &d) -> int & { return d.Tables[0].Comment; } },
        { kIndexesSection, [](TComp_Data &d) -> int & { return d.Table_Keys[0].Comment; } },
        { kForeignKeysSection,
          [](TComp_Data &d) -> int & { return d.Table_Foreign_Keys[0].Comment; } },
        { kColumnsSection, [](TComp_Data &d) -> int & { return d.Table_Fields[0].Comment; } },
    };
    for (const Section &section : sections) {
        SetUp();
        makeSides();
        setComments(side(0), { QString(), QStringLiteral("kept") });
        // The extra text shifts "kept" from position 1 to position 2. Position 0 is blank in both
        // lists and is not used by the checks.
        setComments(side(1), { QString(), QStringLiteral("changed"), QStringLiteral("kept") });
        // Left number 1 and right number 2 both lead to "kept", so the items are equal despite
        // different numbers.
        section.comment(side(0)) = 1;
        section.comment(side(1)) = 2;
        EXPECT_TRUE(equalAtZero(compareOptions, otNone, section.name))
            << "same text, other numbers: " << qPrintable(section.name);
        // Now both numbers are 1, but they lead to "kept" on the left and "changed" on the right.
        // Comparing numbers, or using one side's list for both, would wrongly report equal.
        section.comment(side(1)) = 1;
        EXPECT_FALSE(equalAtZero(compareOptions, otNone, section.name))
            << "same number, other texts: " << qPrintable(section.name);
    }
}

// Shows how the field result, the mark and the key work together. With "C", equal fields are
// followed by the key comparison; with "M", equal fields end the matter as equal and differing
// fields as different. With another mark a field difference does not decide and the key does,
// unless the caller asks for a decision by fields.
TEST_F(ItemEqualityTest, TheMarkRuleDecidesWhetherTheLogicLineComparisonRuns)
{
    struct Case
    {
        const char *name;
        TOperationType kind;
        QString section;
        std::function<void(TComp_Data &)> change;
        const char *mark;
        // When true, a field difference decides even under a mark that would otherwise pass it on
        // to the key.
        bool decideByFields;
        bool equal;
    };
    // Call_Object is in the Call key but not in the Call field list; Mode is the other way round.
    const auto keyOnly = [](TComp_Data &d) { perturb(d.Operations_Call_Task[0].Call_Object); };
    // Mode is absent from the key, so this change can only be noticed by the field comparison.
    const auto fieldOnly = [](TComp_Data &d) { perturb(d.Operations_Call_Task[0].Mode); };
    // The call cases trace the rule for operations: keyOnly gives different under "C" but equal
    // under "M", and fieldOnly gives different under "M" but equal under "X". The last two show
    // that sections do not all behave alike: for an index the field result stands whatever the
    // mark, while a changed table Access passes under "X".
    const std::vector<Case> cases = {
        { "C: equal fields, differing key", otCallTask, {}, keyOnly, "C", false, false },
        { "M: equal fields stop before the key", otCallTask, {}, keyOnly, "M", false, true },
        { "M: differing fields", otCallTask, {}, fieldOnly, "M", false, false },
        { "other mark: differing fields go on to the key",
          otCallTask,
          {},
          fieldOnly,
          "X",
          false,
          true },
        { "other mark, decided by fields", otCallTask, {}, fieldOnly, "X", true, false },
        { "other mark: field result ignores the mark", otNone, kIndexesSection,
          [](TComp_Data &d) { perturb(d.Table_Keys[0].Name); }, "X", false, false },
        { "other mark: mark rule alone lets the pair pass", otNone, kDBTableSection,
          [](TComp_Data &d) { perturb(d.DBTables[0].Access); }, "X", false, true },
    };
    for (const Case &c : cases) {
        SetUp();
        makeSides(c.change);
        EXPECT_EQ(equalAtZero(compareOptions, c.kind, c.section, QString::fromLatin1(c.mark),
                              c.decideByFields),
                  c.equal)
            << c.name;
    }
}

// A row that cannot be found is treated as absent and not as an error. Absent on one side makes
// the pair differ, absent on both makes it equal, and a negative index or an empty slot must be
// handled like an index past the end.
TEST_F(ItemEqualityTest, ARowOutsideItsArrayIsNotFound)
{
    makeSides();
    struct Case
    {
        int leftIndex;
        int rightIndex;
        // Only the left slot varies; the right side is always read from slot 1.
        int leftSlot;
        bool equal;
    };
    // Each array holds one row, so only index 0 exists. 0/1 and 1/0 miss one side, -1 tests the
    // lower bound, 3/7 misses both sides and so counts as equal, and the last case reads a left
    // slot that was never filled.
    const std::vector<Case> cases = {
        { 0, 1, 0, false }, { 1, 0, 0, false },  { -1, 0, 0, false },
        { 3, 7, 0, true },  { 0, 0, 40, false },
    };
    // Operations and sections are mixed because each looks up its row in its own array and so
    // needs its own bounds check.
    const std::vector<std::pair<TOperationType, QString>> kinds = {
        { otSelect, {} },
        { otUpdate, {} },
        { otCallTask, {} },
        { otInvoke, {} },
        { otDeclare, {} },
        { otEndBlock, {} },
        { otNone, kIODeviceSection },
        { otNone, kModelsSection },
        { otNone, kTagsSection },
        { otNone, kDataSourceSection },
    };
    for (const auto &[kind, section] : kinds) {
        for (const Case &c : cases) {
            // The pair of sides is put together by hand because the usual helper is tied to slots
            // 0 and 1.
            EXPECT_EQ(AreSectionItemsEqual(compareOptions,
                                           { model::SideInSlot(c.leftSlot), model::SideInSlot(1) },
                                           kind, kind, section, section, {}, {}, c.leftIndex,
                                           c.rightIndex, 0, 0, QStringLiteral("C")),
                      c.equal)
                << int(kind) << qPrintable(section) << " " << c.leftIndex << "/" << c.rightIndex
                << " slot " << c.leftSlot;
        }
    }
}

// A virtual Select line on variable ISN 3 with one property.
void addVariable(TComp_Data &d, bool aWithVariable = true)
{
    // The line is made virtual even when no variable follows, which gives the "missing variable"
    // cases a Select line that refers to nothing.
    d.Operations_Select[0].Select_MOD = QLatin1Char('V');
    if (!aWithVariable)
        return;
    TVirtual_Field v;
    v.Program_ID = 1;
    v.Task_ID = 1;
    // Field_ID is the link between the variable and its property: both rows carry program 1, task
    // 1 and field 1. It is independent of the ISN, which is 3.
    v.Field_ID = 1;
    v.ISN = 3;
    v.Field_Name = QStringLiteral("Total");
    d.Virtuals.push_back(v);
    TVirtual_Field_Property p;
    p.Program_ID = 1;
    p.Task_ID = 1;
    p.Field_ID = 1;
    p.Value = QStringLiteral("20");
    // Properties are recognised by interned id, so the name has to go through the same lookup on
    // both sides.
    p.PropertyNameID = foundation::GetDisplayItemPropertyID(QStringLiteral("Width"));
    d.Virtual_Props.push_back(p);
}

// A Select line of a virtual variable is more than its own row: the variable it refers to and that
// variable's properties are compared too. The later cases cover the recompile reference lists kept
// in the Select row itself.
TEST_F(ItemEqualityTest, VirtualSelectLinesCompareTheirVariablesAndRecompileReferences)
{
    struct Case
    {
        const char *name;
        // Unlike the other tables, a case here changes both sides, because the variable has to be
        // added to each before one of them can be altered.
        std::function<void(TComp_Data &)> left;
        std::function<void(TComp_Data &)> right;
        bool equal;
    };
    // The lambda supplies the default second argument; addVariable itself could not be stored,
    // since a std::function calling it with one argument does not see defaults.
    const auto variable = [](TComp_Data &d) { addVariable(d); };
    // A missing variable is judged by properties only: the value "20" against nothing differs, but
    // once that value is blank the pair is equal, even though the left variable still has the name
    // "Total". A blank value thus counts the same as no property. When both variables exist,
    // however, a different name or model is enough to differ.
    const std::vector<Case> cases = {
        { "same variable", variable, variable, true },
        { "variable name", variable,
          [](TComp_Data &d) {
              addVariable(d);
              d.Virtuals[0].Field_Name = "Sum";
          },
          false },
        { "variable model", variable,
          [](TComp_Data &d) {
              addVariable(d);
              d.Virtuals[0].Cell_Model = 4;
          },
          false },
        { "property value", variable,
          [](TComp_Data &d) {
              addVariable(d);
              d.Virtual_Props[0].Value = "21";
          },
          false },
        { "property blank on the right only", variable,
          [](TComp_Data &d) {
              addVariable(d);
              d.Virtual_Props[0].Value = QString();
          },
          false },
        { "variable missing on the right, the left one has a property", variable,
          [](TComp_Data &d) { addVariable(d, false); }, false },
        { "variable missing on the right, the left one has no property value",
          [](TComp_Data &d) {
              addVariable(d);
              d.Virtual_Props[0].Value = QString();
          },
          [](TComp_Data &d) { addVariable(d, false); }, true },
        { "recompile references in another order",
          [](TComp_Data &d) {
              // Both lists hold references 1 and 2, but they are compared by position, so 1 meets
              // 2 and the lines differ.
              d.Operations_Select[0].INT_DSP_INFO = { { 1, {} }, { 2, {} } };
          },
          [](TComp_Data &d) {
              d.Operations_Select[0].INT_DSP_INFO = { { 2, {} }, { 1, {} } };
          },
          false },
        { "one more recompile reference", [](TComp_Data &) {},
          [](TComp_Data &d) {
              d.Operations_Select[0].INT_TABBING_ORDER_INFO = { { 1, {} } };
          },
          false },
        { "recompile references of a real column",
          [](TComp_Data &d) {
              // addVariable is not called, so the line keeps the fixture's own Select_MOD; the
              // reference lists are compared without a virtual variable being involved.
              d.Operations_Select[0].INT_RCMP_INFO = { { 5, {} } };
          },
          [](TComp_Data &d) {
              d.Operations_Select[0].INT_RCMP_INFO = { { 6, {} } };
          },
          false },
    };
    for (const Case &c : cases) {
        SetUp();
        // makeSides is not used because it changes one side only. Each side is instead filled,
        // changed and stored in turn, and the change comes before storeInto so that the rows it
        // adds are stored with the rest.
        fillSide(current());
        c.left(current());
        storeInto(0);
        // The current data is filled again for the right side, so the right change starts from the
        // same base rows as the left one.
        fillSide(current());
        c.right(current());
        storeInto(1);
        EXPECT_EQ(equalAtZero(compareOptions, otSelect, {}), c.equal) << c.name;
    }
}

} // namespace
